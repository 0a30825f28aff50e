// The ordering pass: puts the object vector into the order in which the
// objects go into the object file. The position of an object is its object
// number, so this pass fixes the numbering of the whole program.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/passes/passes.h"
#include "diagnostics/messages.h"
#include "base/options.h"

namespace NVelqor {
namespace {

using NEibHelfer::EProcObjectType;
using NInternals::TFlagTabelle;

bool bfnIn(const TFlagTabelle& mpTabelle, EProcObjectType eTyp) { return mpTabelle.count(eTyp) != 0; }

// The flags of the catalogue that the ordering asks of every object, by
// kind: one look into a small table instead of a map search each. Made
// from the catalogue tables when the pass starts; a kind beyond the table
// is looked up in the catalogue table itself.
class CArtMerkmale {
 public:
  enum EMerkmal : unsigned char {
    eKeinGTE = 1,
    eParameterfreiKeinUmsort = 2,
    eParameterfrei = 4,
    eParameterVorne = 8,
    eMSGOut = 16,
    eAsync = 32,
    eReSort = 64
  };

  CArtMerkmale() : vcBits(kuArten, 0) {
    for (const SQuelle& q : kaQuellen) {
      for (const auto& eintrag : *q.pmpTabelle) {
        const unsigned u = static_cast<unsigned>(eintrag.first);
        if (u < kuArten) vcBits[u] = static_cast<unsigned char>(vcBits[u] | q.eMerkmal);
      }
    }
  }
  bool bmfHat(EProcObjectType eTyp, EMerkmal eMerkmal) const {
    const unsigned u = static_cast<unsigned>(eTyp);
    if (u < kuArten) return (vcBits[u] & eMerkmal) != 0;
    for (const SQuelle& q : kaQuellen)
      if (q.eMerkmal == eMerkmal) return bfnIn(*q.pmpTabelle, eTyp);
    return false;
  }
  bool bmfHat(const CObjekt* pObjekt, EMerkmal eMerkmal) const {
    return pObjekt != nullptr && bmfHat(pObjekt->eTyp, eMerkmal);
  }

 private:
  // Every kind the evaluator makes lies below this.
  static constexpr unsigned kuArten = 0x10000;
  struct SQuelle {
    const TFlagTabelle* pmpTabelle;
    EMerkmal eMerkmal;
  };
  static constexpr std::size_t kuQuellen = 7;
  const SQuelle kaQuellen[kuQuellen] = {
      {&NInternals::mpKeinGTE, eKeinGTE},           {&NInternals::mpParameterfreiKeinUmsort, eParameterfreiKeinUmsort},
      {&NInternals::mpParameterfrei, eParameterfrei}, {&NInternals::mpParameterVorne, eParameterVorne},
      {&NInternals::mpMSGOut, eMSGOut},             {&NInternals::mpAsync, eAsync},
      {&NInternals::mpReSort, eReSort}};
  std::vector<unsigned char> vcBits;
};

void vfnIndexNeu(const TObjektVektor& vcObjekte) {
  NInternals::mpIndex.clear();
  NInternals::mpIndex.reserve(vcObjekte.size());
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) NInternals::mpIndex[vcObjekte[i]] = static_cast<int>(i);
}

// While the steps below move objects, each object notes its place (see
// CObjektVektor::vfnPositionenMerken); NInternals::mpIndex is built once
// the order is final. Position of an object, -1 when it is not in the
// vector.
int ifnPosition(const TObjektVektor& vcObjekte, const CObjekt* pObjekt) {
  const std::size_t u = CObjektVektor::ufnGemerktePosition(vcObjekte, pObjekt);
  return u < vcObjekte.size() ? static_cast<int>(u) : -1;
}

void vfnTausche(TObjektVektor& vcObjekte, std::size_t a, std::size_t b) {
  std::swap(vcObjekte[a], vcObjekte[b]);
  if (vcObjekte[a] != nullptr) CObjektVektor::vfnMerken(vcObjekte[a], a);
  if (vcObjekte[b] != nullptr) CObjektVektor::vfnMerken(vcObjekte[b], b);
}

// Step 5: each object that has later duplicates (represented by empty
// objects) takes the place of the last of them; then the empty objects and
// null entries leave the vector.
void vfnTeileAusdruecke(TObjektVektor& vcObjekte) {
  std::vector<int> vcPositionen;
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) {
    CObjekt* pObjekt = vcObjekte[i];
    if (pObjekt == nullptr || pObjekt->vcLeerObjekte.empty()) continue;
    vcPositionen.clear();
    for (const CObjekt* pLeer : pObjekt->vcLeerObjekte) {
      const int iPos = ifnPosition(vcObjekte, pLeer);
      if (iPos >= 0) vcPositionen.push_back(iPos);
    }
    pObjekt->vcLeerObjekte.clear();
    if (vcPositionen.empty()) continue;
    const int iLetzte = *std::max_element(vcPositionen.begin(), vcPositionen.end());
    vfnTausche(vcObjekte, i, static_cast<std::size_t>(iLetzte));
  }
  vcObjekte.erase(std::remove(vcObjekte.begin(), vcObjekte.end(), nullptr), vcObjekte.end());
  vcObjekte.erase(std::remove_if(vcObjekte.begin(), vcObjekte.end(),
                                 [](const CObjekt* p) { return p->bmfIstLeerObjekt(); }),
                  vcObjekte.end());
}

// Step 7: calls that no argument triggers drop out of their arguments'
// dependency lists; parameter-free calls go directly before their last
// dependent.
void vfnParameterfreie(TObjektVektor& vcObjekte, const CArtMerkmale& merkmale) {
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) {
    CObjekt* pObjekt = vcObjekte[i];
    if (merkmale.bmfHat(pObjekt, CArtMerkmale::eParameterfreiKeinUmsort)) {
      for (CObjekt* pParam : pObjekt->vcParameter) {
        if (pParam == nullptr) continue;
        CObjektListe& vcAbh = pParam->vcAbhaengigkeiten;
        vcAbh.erase(std::remove(vcAbh.begin(), vcAbh.end(), pObjekt), vcAbh.end());
      }
    } else if (merkmale.bmfHat(pObjekt, CArtMerkmale::eParameterfrei) && !pObjekt->vcAbhaengigkeiten.empty()) {
      int iLetzte = -1;
      for (const CObjekt* pAbh : pObjekt->vcAbhaengigkeiten) iLetzte = std::max(iLetzte, ifnPosition(vcObjekte, pAbh));
      if (iLetzte < 0 || static_cast<std::size_t>(iLetzte) < i + 2) continue;
      const std::size_t uZiel = static_cast<std::size_t>(iLetzte) - 1;
      std::rotate(vcObjekte.begin() + static_cast<std::ptrdiff_t>(i),
                  vcObjekte.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  vcObjekte.begin() + static_cast<std::ptrdiff_t>(uZiel) + 1);
      for (std::size_t k = i; k <= uZiel; ++k) CObjektVektor::vfnMerken(vcObjekte[k], k);
    }
  }
}

// Step 8: the block [uVerschiebeAnfang, uVerschiebeEnde) goes to
// uObjekteVorProgramm; the marks then frame the block at its new place.
void vfnBlockVerschieben(TObjektVektor& vcObjekte) {
  CParserZustand& z = cParserZustand;
  const std::size_t uGroesse = vcObjekte.size();
  const std::size_t uAnfang = std::min<std::size_t>(z.uVerschiebeAnfang, uGroesse);
  const std::size_t uEnde = std::max(uAnfang, std::min<std::size_t>(z.uVerschiebeEnde, uGroesse));
  const std::vector<CObjekt*> vcBlock(vcObjekte.begin() + static_cast<std::ptrdiff_t>(uAnfang),
                              vcObjekte.begin() + static_cast<std::ptrdiff_t>(uEnde));
  if (!vcBlock.empty()) {
    vcObjekte.erase(vcObjekte.begin() + static_cast<std::ptrdiff_t>(uAnfang),
                    vcObjekte.begin() + static_cast<std::ptrdiff_t>(uEnde));
    const std::size_t uZiel = std::min<std::size_t>(z.uObjekteVorProgramm, vcObjekte.size());
    vcObjekte.insert(vcObjekte.begin() + static_cast<std::ptrdiff_t>(uZiel), vcBlock.begin(), vcBlock.end());
  }
  z.uVerschiebeAnfang = z.uObjekteVorProgramm;
  z.uVerschiebeEnde = z.uObjekteVorProgramm + static_cast<unsigned>(vcBlock.size());
}

// Steps 11 and 13 send an object to the end unless it completes later by
// itself (asynchronous and not re-sorted).
bool bfnNichtAsynchronVerbleibend(const CArtMerkmale& merkmale, EProcObjectType eTyp) {
  return !merkmale.bmfHat(eTyp, CArtMerkmale::eAsync) || merkmale.bmfHat(eTyp, CArtMerkmale::eReSort);
}

// The classes of the steps from 9 on, by the kind alone.
enum EKlasse : std::uint8_t {
  eKlasseGruppenadresse = 1,  // to the front of the program
  eKlasseVorne = 2,           // to the front after them
  eKlasseEnde = 4,            // parameter-free calls to the end
  eKlasseMeldung = 8          // message outputs to the very end
};

std::uint8_t ufnKlasse(const CArtMerkmale& merkmale, EProcObjectType eTyp) {
  std::uint8_t u = 0;
  if (eTyp == NEibHelfer::eObjGruppenadresse) u |= eKlasseGruppenadresse;
  if (merkmale.bmfHat(eTyp, CArtMerkmale::eParameterVorne)) u |= eKlasseVorne;
  const bool bAnsEnde = bfnNichtAsynchronVerbleibend(merkmale, eTyp);
  if (bAnsEnde && merkmale.bmfHat(eTyp, CArtMerkmale::eParameterfrei) && !merkmale.bmfHat(eTyp, CArtMerkmale::eMSGOut))
    u |= eKlasseEnde;
  if (bAnsEnde && eTyp == NEibHelfer::eObjMeldungAusgabe) u |= eKlasseMeldung;
  return u;
}

// Steps 9 to 13: group addresses, then the kinds that go in front, to the
// front of the program; parameter-free calls, then message outputs, to the
// end; each group and the rest keep their order. One stable partition after
// the other is one stable sort by the last step's class, then the one
// before, and so on: the objects are counted by that key and put into their
// places in one walk, each object's kind read once.
void vfnNachKlassen(TObjektVektor& vcObjekte, const CArtMerkmale& merkmale) {
  CParserZustand& z = cParserZustand;
  const std::size_t n = vcObjekte.size();
  const std::size_t uVor = std::min<std::size_t>(z.uObjekteVorProgramm, n);
  // Key: message output (8), parameter-free to the end (4), and the group
  // of the steps in front: 0 before the program, then 1 group address,
  // 2 in front, 3 the rest of the program.
  std::vector<std::uint8_t> vcSchluessel(n);
  std::size_t auBeginn[17] = {};
  std::size_t uGA = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t uKlasse = ufnKlasse(merkmale, vcObjekte[i]->eTyp);
    std::uint8_t uGruppe = 0;
    if (i >= uVor) {
      uGruppe = (uKlasse & eKlasseGruppenadresse) ? 1 : (uKlasse & eKlasseVorne) ? 2 : 3;
      if (uGruppe == 1) ++uGA;
    }
    const std::uint8_t uSchluessel = static_cast<std::uint8_t>(((uKlasse & eKlasseMeldung) ? 8 : 0) |
                                                               ((uKlasse & eKlasseEnde) ? 4 : 0) | uGruppe);
    vcSchluessel[i] = uSchluessel;
    ++auBeginn[uSchluessel + 1];
  }
  for (std::size_t k = 1; k < 17; ++k) auBeginn[k] += auBeginn[k - 1];
  const std::vector<CObjekt*> vcVorher(vcObjekte.begin(), vcObjekte.end());
  for (std::size_t i = 0; i < n; ++i) vcObjekte[auBeginn[vcSchluessel[i]]++] = vcVorher[i];
  z.uObjekteVorProgramm += static_cast<unsigned>(uGA);
}

// The gate alignment with the question whether a kind never gets a gate.
template <typename TOhneTor>
void vfnTorAbgleichMit(CObjekt& objekt, TOhneTor fOhneTor) {
  if (fOhneTor(objekt.eTyp)) {
    objekt.pTor = nullptr;
    return;
  }
  if (objekt.eTyp == NEibHelfer::eObjThen || objekt.eTyp == NEibHelfer::eObjElse) {
    CObjektListe& vcAbh = objekt.vcAbhaengigkeiten;
    vcAbh.erase(std::remove_if(vcAbh.begin(), vcAbh.end(),
                               [&](const CObjekt* p) { return p != nullptr && fOhneTor(p->eTyp); }),
                vcAbh.end());
  }
}

}  // namespace

void vfnTorAbgleich(CObjekt& objekt) {
  vfnTorAbgleichMit(objekt, [](EProcObjectType eTyp) { return bfnIn(NInternals::mpKeinGTE, eTyp); });
}

void vfnSortiereBaum(TObjektVektor& vcObjekte) {
  if (sOptions.uVerbose != 0)
    std::cout << NMeldungen::cMsg.stmfUser("\n Der Op-Code für den Zarvo wird optimiert ... ") << std::flush;

  const CArtMerkmale merkmale;

  // The kinds become final (after and delay with a constant time become the
  // plain calls) in the same walk as the gate alignment, which looks at the
  // final kinds of a gate's dependents, also of those not reached yet.
  auto efnEndArt = [](EProcObjectType eTyp) {
    if (eTyp == NEibHelfer::eObjAfterc) return NEibHelfer::eObjAfter;
    if (eTyp == NEibHelfer::eObjDelayc) return NEibHelfer::eObjDelay;
    return eTyp;
  };
  auto ohneTor = [&](EProcObjectType eTyp) { return merkmale.bmfHat(efnEndArt(eTyp), CArtMerkmale::eKeinGTE); };
  for (CObjekt* p : vcObjekte) {
    if (p == nullptr) continue;
    p->eTyp = efnEndArt(p->eTyp);
    vfnTorAbgleichMit(*p, ohneTor);
  }

  if (sOptions.bNoDupe) {
    CObjektVektor::vfnPositionenMerken(vcObjekte);
    vfnTeileAusdruecke(vcObjekte);
  }
  // Without the sharing step the steps below still must not meet a hole.
  vcObjekte.erase(std::remove(vcObjekte.begin(), vcObjekte.end(), nullptr), vcObjekte.end());

  // The dependency lists are acyclic by construction (a dependency that
  // would close a cycle is never added). Should one still hold a cycle, the
  // swap loop of step 6 would never end; the edge that closes it is dropped
  // first, as it would have been when it was added.
  vfnZyklenUndOrdnung(vcObjekte);  // leaves every object's place noted
  vfnParameterfreie(vcObjekte, merkmale);

  vfnBlockVerschieben(vcObjekte);
  vfnNachKlassen(vcObjekte, merkmale);
  vfnIndexNeu(vcObjekte);

  if (sOptions.uVerbose != 0) std::cout << NMeldungen::cMsg.stmfUser(" Fertig.") << std::endl;
}

}  // namespace NVelqor
