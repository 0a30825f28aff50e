// The search that hooks the objects of one kind below an if gate directly
// under the gate. It reads the built-in catalogue, so it lives apart from
// the rest of the object class.
#include <algorithm>
#include <bitset>
#include <map>
#include <unordered_set>

#include "compiler/catalogue/catalogue.h"
#include "compiler/graph/objekt.h"

namespace NVelqor {
namespace {

using TBesucht = std::unordered_set<const CObjekt*>;

// Search below the parameters of pObjekt: each parameter of the kind is
// found, then its own parameters are searched the same way. An object whose
// parameters were searched once is not searched again: the second search
// would only find again what the first one found, and the result is used as
// a set of new dependencies whose order is that of the first finds.
void vfnSucheParameter(const CObjekt* pObjekt, NEibHelfer::EProcObjectType eSuchTyp,
                       std::vector<CObjekt*>& vcGefunden, const CObjekt* pTorObjekt, TBesucht& setDurchsucht) {
  if (!setDurchsucht.insert(pObjekt).second) return;
  // Depth first in parameter order, without recursion (long chains).
  std::vector<CObjekt*> vcOffen(pObjekt->vcParameter.rbegin(), pObjekt->vcParameter.rend());
  while (!vcOffen.empty()) {
    CObjekt* pParam = vcOffen.back();
    vcOffen.pop_back();
    if (pParam != pTorObjekt && pParam->eTyp == eSuchTyp) vcGefunden.push_back(pParam);
    if (setDurchsucht.insert(pParam).second) {
      vcOffen.insert(vcOffen.end(), pParam->vcParameter.rbegin(), pParam->vcParameter.rend());
    }
  }
}

// Search of one dependent of the gate: nested gates end it; kinds whose
// arguments never trigger them are taken but not descended into.
void vfnSucheAbhaengigen(CObjekt* pObjekt, NEibHelfer::EProcObjectType eSuchTyp, std::vector<CObjekt*>& vcGefunden,
                         const CObjekt* pTorObjekt, TBesucht& setDurchsucht) {
  if (pObjekt->eTyp == NEibHelfer::eObjThen || pObjekt->eTyp == NEibHelfer::eObjElse) return;
  if (pObjekt != pTorObjekt && pObjekt->eTyp == eSuchTyp) vcGefunden.push_back(pObjekt);
  auto it = NInternals::mpParameterfreiKeinUmsort.find(pObjekt->eTyp);
  if (it != NInternals::mpParameterfreiKeinUmsort.end() && it->second) return;
  vfnSucheParameter(pObjekt, eSuchTyp, vcGefunden, pTorObjekt, setDurchsucht);
}

}  // namespace

void CObjekt::vmfRekursivEinhaengenBisIf(NEibHelfer::EProcObjectType eSuchTyp) {
  std::vector<CObjekt*> vcGefunden;
  TBesucht setDurchsucht;
  // Copy: the dependency list grows while the finds are hooked in below.
  const std::vector<CObjekt*> vcAbhaengige = vcAbhaengigkeiten.vcmfKopie();
  for (CObjekt* pAbh : vcAbhaengige) vfnSucheAbhaengigen(pAbh, eSuchTyp, vcGefunden, this, setDurchsucht);
  for (CObjekt* pGefunden : vcGefunden) vmfNeueAbhaengigkeit(pGefunden);
}

void CObjekt::vmfRekursivEinhaengenBisIf(const std::map<NEibHelfer::EProcObjectType, bool>& mpArten) {
  if (mpArten.empty()) return;
  // The kinds by their place, for one look per object; a kind beyond the
  // places is looked up in the table.
  std::bitset<NEibHelfer::kuArtPlaetze> bsArten;
  bool bAndere = false;
  for (const auto& eintrag : mpArten) {
    const std::size_t u = NEibHelfer::ufnArtPlatz(eintrag.first);
    if (u < NEibHelfer::kuArtPlaetze) {
      bsArten.set(u);
    } else {
      bAndere = true;
    }
  }
  vmfRekursivEinhaengenBisIfWo([&](NEibHelfer::EProcObjectType eTyp) {
    const std::size_t u = NEibHelfer::ufnArtPlatz(eTyp);
    return u < NEibHelfer::kuArtPlaetze ? bsArten.test(u) : bAndere && mpArten.count(eTyp) != 0;
  });
}

void CObjekt::vmfRekursivEinhaengenBisIf(EFlag eFlag) {
  if (pmpfnFlagTabelle(eFlag)->empty()) return;
  vmfRekursivEinhaengenBisIfWo([eFlag](NEibHelfer::EProcObjectType eTyp) { return bfnFlag(eFlag, eTyp); });
}

void CObjekt::vmfRekursivEinhaengenBisIfWo(const std::function<bool(NEibHelfer::EProcObjectType)>& bArt) {
  // The search does not depend on the kind: one walk over the gate's
  // dependents notes every object of any of the kinds where the search of
  // its kind would find it. The objects that the call for one kind makes
  // dependents of the gate were reached by that same walk, so the calls for
  // the later kinds find nothing more below them.
  auto bGesucht = [&](const CObjekt* p) { return bArt(p->eTyp); };
  // The finds in the order of the walk; the kinds are taken in ascending
  // order below, each with its finds in that order.
  // The lists are kept from gate to gate: the evaluator searches below
  // every gate, and nothing the search calls searches again.
  static std::vector<CObjekt*> vcGefunden;
  vcGefunden.clear();
  auto vfnNotieren = [&](CObjekt* p) {
    if (p != this && bGesucht(p)) vcGefunden.push_back(p);
  };
  // Objects whose parameters were searched carry the number of this search.
  const std::uint64_t uSuche = ufnNeueSuche();
  auto bErstesMal = [&](const CObjekt* p) {
    if (p->uMarke == uSuche) return false;
    p->uMarke = uSuche;
    return true;
  };
  // The walk changes no dependency list; the finds join the gate's list
  // after it.
  static std::vector<CObjekt*> vcOffen;
  for (CObjekt* pAbh : vcAbhaengigkeiten) {
    if (pAbh->eTyp == NEibHelfer::eObjThen || pAbh->eTyp == NEibHelfer::eObjElse) continue;
    vfnNotieren(pAbh);
    auto it = NInternals::mpParameterfreiKeinUmsort.find(pAbh->eTyp);
    if (it != NInternals::mpParameterfreiKeinUmsort.end() && it->second) continue;
    if (!bErstesMal(pAbh)) continue;
    vcOffen.assign(pAbh->vcParameter.rbegin(), pAbh->vcParameter.rend());
    while (!vcOffen.empty()) {
      CObjekt* pParam = vcOffen.back();
      vcOffen.pop_back();
      vfnNotieren(pParam);
      if (bErstesMal(pParam)) vcOffen.insert(vcOffen.end(), pParam->vcParameter.rbegin(), pParam->vcParameter.rend());
    }
  }
  if (vcGefunden.size() > 1)
    std::stable_sort(vcGefunden.begin(), vcGefunden.end(),
                     [](const CObjekt* a, const CObjekt* b) { return a->eTyp < b->eTyp; });
  for (CObjekt* pGefunden : vcGefunden) vmfNeueAbhaengigkeit(pGefunden);
}

void CObjekt::vmfRekursivEinhaengenBisIf(NEibHelfer::EProcObjectType eSuchTyp, std::vector<CObjekt*>& vcGefunden,
                                         const CObjekt* pTorObjekt) {
  TBesucht setDurchsucht;
  vfnSucheAbhaengigen(this, eSuchTyp, vcGefunden, pTorObjekt, setDurchsucht);
}

void CObjekt::vmfRekursivEinhaengen(NEibHelfer::EProcObjectType eSuchTyp, std::vector<CObjekt*>& vcGefunden,
                                    const CObjekt* pTorObjekt) {
  TBesucht setDurchsucht;
  vfnSucheParameter(this, eSuchTyp, vcGefunden, pTorObjekt, setDurchsucht);
}

}  // namespace NVelqor
