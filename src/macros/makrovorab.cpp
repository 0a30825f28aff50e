// The macro libraries read ahead of the macro phase. The driver needs to
// know every file a run reads before it writes the first output (the
// group-address table comes before the macro phase); the libraries are read
// then, in their order and right after the ETS export, as the size and line
// limits count them. What the read prints and the error it ends with are
// kept and shown where the macro phase loads the library, so the run's
// console and its first error stay what they were.
#include <utility>
#include <vector>

#include "diagnostics/messages.h"
#include "macros/makrointern.h"
#include "source/source.h"

namespace NMakroIntern {

namespace {

struct SVorab {
  std::string stLib;
  NBasis::SQuelltext text;
  NMeldungen::SAufgefangen aufgefangen;
};

std::vector<SVorab> vcVorab;  // in their order, up to the first that failed
std::size_t uNaechste = 0;    // the next one the loader takes

}  // namespace

bool bfnVorabGelesen(const std::string& stLib, NBasis::SQuelltext& lib) {
  if (uNaechste >= vcVorab.size() || vcVorab[uNaechste].stLib != stLib) return false;
  SVorab& vorab = vcVorab[uNaechste++];
  NMeldungen::vfnAufgefangenZeigen(vorab.aufgefangen);
  lib = std::move(vorab.text);
  return true;
}

}  // namespace NMakroIntern

namespace NMakro {

void vfnMakroLibsVorablesen(const std::vector<std::string>& vcLibs) {
  using namespace NMakroIntern;
  vfnVorablesenZuruecksetzen();
  for (const std::string& stLib : vcLibs) {
    if (stLib.empty()) continue;
    vcVorab.emplace_back();
    SVorab& vorab = vcVorab.back();
    vorab.stLib = stLib;
    vorab.aufgefangen = NMeldungen::sfnAufgefangen(
        [&vorab] { NDatei::vfnEinlesenDatei(vorab.text, vorab.stLib, NDatei::eDateiMakroLib); });
    // The loader ends the run there: no later library is read.
    if (vorab.aufgefangen.iStatus != 0) break;
  }
}

void vfnVorablesenZuruecksetzen() {
  NMakroIntern::vcVorab.clear();
  NMakroIntern::uNaechste = 0;
}

}  // namespace NMakro
