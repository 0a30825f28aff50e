// The macro libraries read ahead of the macro phase. The driver needs to
// know every file a run reads before it writes the first output (the
// group-address table comes before the macro phase); the libraries are read
// then, in their order and right after the ETS export, as the size and line
// limits count them. What the read prints and the error it ends with are
// kept and shown where the macro phase loads the library, so the run's
// console and its first error stay what they were.
//
// A library listed many times is read at each listing (the preprocessor
// symbols may give it another text each time) but kept once while its
// reading gives the same result. After the first read that fails, the run
// ends at that library: the files it and the later libraries include are
// then only learned (NDatei::bfnIncludesErkunden), so that no output
// replaces one of them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "diagnostics/messages.h"
#include "macros/makrointern.h"
#include "source/source.h"

namespace NMakroIntern {

namespace {

// What one read of a library gave.
struct SVorab {
  std::shared_ptr<const NBasis::SQuelltext> pText;
  NMeldungen::SAufgefangen aufgefangen;

  bool bmfGleich(const NBasis::SQuelltext& text, const NMeldungen::SAufgefangen& anderes) const {
    return aufgefangen.iStatus == anderes.iStatus && aufgefangen.stKonsole == anderes.stKonsole &&
           pText->vcZeilen == text.vcZeilen && pText->vcUrsprung == text.vcUrsprung;
  }
};

// A library as it was listed (its name, kept in mpLetztes), and what its
// read gave.
struct SGelesen {
  const std::string* pstName;
  std::uint32_t uErgebnis;
};

constexpr std::uint32_t kuKeines = UINT32_MAX;  // no read yet
std::vector<SVorab> vcErgebnisse;  // each different result once
std::unordered_map<std::string, std::uint32_t> mpLetztes;  // library -> the result of its last read
std::vector<SGelesen> vcListe;  // the libraries read ahead, in their order, up to the first that failed
std::size_t uNaechste = 0;      // the next one the loader takes

// Reads one library, captured, and keeps its result (once when its last
// read gave the same). False when the read failed.
bool bfnVorablesen(const std::string& stLib) {
  auto pText = std::make_shared<NBasis::SQuelltext>();
  const NMeldungen::SAufgefangen aufgefangen =
      NMeldungen::sfnAufgefangen([&] { NDatei::vfnEinlesenDatei(*pText, stLib, NDatei::eDateiMakroLib); });
  auto& [stName, uLetztes] = *mpLetztes.emplace(stLib, kuKeines).first;
  if (uLetztes == kuKeines || !vcErgebnisse[uLetztes].bmfGleich(*pText, aufgefangen)) {
    uLetztes = static_cast<std::uint32_t>(vcErgebnisse.size());
    vcErgebnisse.push_back(SVorab{std::move(pText), aufgefangen});
  }
  vcListe.push_back(SGelesen{&stName, uLetztes});
  return aufgefangen.iStatus == 0;
}

}  // namespace

std::shared_ptr<const NBasis::SQuelltext> pfnVorabGelesen(const std::string& stLib) {
  if (uNaechste >= vcListe.size() || *vcListe[uNaechste].pstName != stLib) return nullptr;
  const SVorab& vorab = vcErgebnisse[vcListe[uNaechste++].uErgebnis];
  NMeldungen::vfnAufgefangenZeigen(vorab.aufgefangen);
  return vorab.pText;
}

}  // namespace NMakroIntern

namespace NMakro {

bool bfnMakroLibsVorablesen(const std::vector<std::string>& vcLibs) {
  using namespace NMakroIntern;
  vfnVorablesenZuruecksetzen();
  bool bGescheitert = false;
  bool bVollstaendig = true;
  for (const std::string& stLib : vcLibs) {
    if (stLib.empty()) continue;
    // The loader ends the run at the library that failed: the files from
    // there on are only learned. Each is scanned once, however often it is
    // listed.
    if (!bGescheitert) bGescheitert = !bfnVorablesen(stLib);
    if (bGescheitert && !NDatei::bfnIncludesErkunden(stLib)) bVollstaendig = false;
  }
  return bVollstaendig;
}

void vfnVorablesenZuruecksetzen() {
  using namespace NMakroIntern;
  vcListe.clear();
  vcErgebnisse.clear();
  mpLetztes.clear();
  uNaechste = 0;
}

}  // namespace NMakro
