// Default types for group addresses and input objects, and the
// minimisation that merges every replaced object into its replacement.
// Nothing re-orders the vector after the minimisation: the positions it
// leaves are the object numbers of the object file.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/passes/passes.h"
#include "diagnostics/messages.h"

namespace NVelqor {
namespace {

using NEibHelfer::EBitLen;
// The dependency and the parameter list of an object.
using TListe = decltype(CObjekt::vcAbhaengigkeiten);
static_assert(std::is_same<TListe, decltype(CObjekt::vcParameter)>::value, "one list type");

// The end of a replacement chain (A replaced by B, B by C gives C), so that
// no reference is rewritten to an object that leaves the vector itself. A
// chain that runs in a circle ends at the object that closes it.
CObjekt* pfnErsatzEnde(CObjekt* pObjekt) {
  std::unordered_set<const CObjekt*> setGesehen;
  while (pObjekt->pErsatz != nullptr && setGesehen.insert(pObjekt).second) pObjekt = pObjekt->pErsatz;
  return pObjekt;
}

// Objects that refer to an object through their parameter or dependency
// lists, so that a replacement touches only those.
using TVerweise = std::unordered_map<const CObjekt*, std::vector<CObjekt*>>;

// Only references to objects that are replaced are ever asked for.
void vfnVerweisEintragen(TVerweise& mpVerweise, const CObjekt* pZiel, CObjekt* pVon) {
  if (pZiel == nullptr || pZiel->pErsatz == nullptr) return;
  std::vector<CObjekt*>& vc = mpVerweise[pZiel];
  if (vc.empty() || vc.back() != pVon) vc.push_back(pVon);
}

// Marks the place of a removed entry in a list with an index until the
// gaps are closed; it is no object of the program.
CObjekt* pfnLuecke() {
  static CObjekt luecke;
  return &luecke;
}

// A long list under edit: the positions of every entry, so that
// finding, replacing and removing an entry cost what the entry's own
// positions cost, not the list's length. A removed entry leaves a gap
// (pfnLuecke) until vmfVerdichten.
class CListenIndex {
 public:
  explicit CListenIndex(TListe& vc) : vcListe(vc) {
    for (std::size_t u = 0; u < vc.size(); ++u) mpPositionen[vc[u]].push_back(static_cast<std::uint32_t>(u));
  }

  bool bmfEnthaelt(const CObjekt* p) const { return mpPositionen.count(p) != 0; }

  void vmfAnhaengen(CObjekt* p) {
    mpPositionen[p].push_back(static_cast<std::uint32_t>(vcListe.size()));
    vcListe.push_back(p);
  }

  void vmfEntferneAlle(const CObjekt* p) {
    const auto it = mpPositionen.find(p);
    if (it == mpPositionen.end()) return;
    for (const std::uint32_t u : it->second) vcListe[u] = pfnLuecke();
    mpPositionen.erase(it);
  }

  // The first pAlt becomes pNeu unless pNeu is there already; every other
  // pAlt goes.
  void vmfErsetzeErstes(const CObjekt* pAlt, CObjekt* pNeu) {
    const auto it = mpPositionen.find(pAlt);
    if (it == mpPositionen.end()) return;
    if (!bmfEnthaelt(pNeu)) {
      const std::uint32_t uErste = it->second.front();
      it->second.erase(it->second.begin());
      vcListe[uErste] = pNeu;
      mpPositionen[pNeu].push_back(uErste);
    }
    vmfEntferneAlle(pAlt);
  }

  // Every pAlt becomes pNeu, in its place. Only for parameter lists: the
  // positions of pNeu are no longer ascending after it, which only the
  // first-entry rule of a dependency list needs.
  void vmfErsetzeAlle(const CObjekt* pAlt, CObjekt* pNeu) {
    const auto it = mpPositionen.find(pAlt);
    if (it == mpPositionen.end()) return;
    std::vector<std::uint32_t> vcOrte = std::move(it->second);
    mpPositionen.erase(it);
    for (const std::uint32_t u : vcOrte) vcListe[u] = pNeu;
    std::vector<std::uint32_t>& vcNeu = mpPositionen[pNeu];
    vcNeu.insert(vcNeu.end(), vcOrte.begin(), vcOrte.end());
  }

  void vmfVerdichten() { vcListe.erase(std::remove(vcListe.begin(), vcListe.end(), pfnLuecke()), vcListe.end()); }

 private:
  TListe& vcListe;
  std::unordered_map<const CObjekt*, std::vector<std::uint32_t>> mpPositionen;
};

// The replacements of the minimisation, one after the other, with the
// result of vfnErsetze for each. A short list is edited as vfnErsetze
// edits it; a list that is or grows longer than kuKurz gets an index, so
// that an object that many replaced objects refer to, or that replaces
// many, costs no more per replacement than a short one.
class CErsetzer {
 public:
  static constexpr std::size_t kuKurz = 16;

  // vfnErsetze(objekt, pAlt, pNeu) for an objekt that is neither of both.
  void vmfVerweisErsetzen(CObjekt& objekt, CObjekt* pAlt, CObjekt* pNeu) {
    TListe& vcAbh = objekt.vcAbhaengigkeiten;
    if (CListenIndex* pIndex = pmfIndex(vcAbh, 0)) {
      pIndex->vmfErsetzeErstes(pAlt, pNeu);
    } else {
      const auto itErstes = std::find(vcAbh.begin(), vcAbh.end(), pAlt);
      if (itErstes != vcAbh.end()) {
        if (std::find(vcAbh.begin(), vcAbh.end(), pNeu) == vcAbh.end()) *itErstes = pNeu;
        vcAbh.erase(std::remove(vcAbh.begin(), vcAbh.end(), pAlt), vcAbh.end());
      }
    }
    if (CListenIndex* pIndex = pmfIndex(objekt.vcParameter, 0)) {
      pIndex->vmfErsetzeAlle(pAlt, pNeu);
    } else {
      std::replace(objekt.vcParameter.begin(), objekt.vcParameter.end(), pAlt, pNeu);
    }
  }

  // vfnErsetze(*pNeu, pAlt, pNeu): the replacement takes over the
  // dependents (in their order, those it has not yet) and the gate.
  void vmfUebernehmen(CObjekt* pAlt, CObjekt* pNeu) {
    TListe& vcAbh = pNeu->vcAbhaengigkeiten;
    CListenIndex* pIndex = pmfIndex(vcAbh, pAlt->vcAbhaengigkeiten.size());
    if (pIndex == nullptr) {
      vfnErsetze(*pNeu, pAlt, pNeu);
      return;
    }
    for (CObjekt* pAbh : pAlt->vcAbhaengigkeiten)
      if (pAbh != pfnLuecke() && pAbh != pNeu && !pIndex->bmfEnthaelt(pAbh)) pIndex->vmfAnhaengen(pAbh);
    pIndex->vmfEntferneAlle(pAlt);
    pNeu->pTor = pAlt->pTor;
  }

  // The dependents of an object as they stand now.
  template <typename F>
  static void vfnJederAbhaengige(const CObjekt& objekt, F f) {
    for (CObjekt* p : objekt.vcAbhaengigkeiten)
      if (p != pfnLuecke()) f(p);
  }

  // Closes the gaps that the indexed lists hold.
  void vmfAbschliessen() {
    for (auto& eintrag : mpIndexe) eintrag.second.vmfVerdichten();
    mpIndexe.clear();
  }

 private:
  std::unordered_map<const TListe*, CListenIndex> mpIndexe;

  // The index of the list, made when the list with uZuwachs more entries
  // would be longer than a short one; nullptr for a short list.
  CListenIndex* pmfIndex(TListe& vc, std::size_t uZuwachs) {
    const auto it = mpIndexe.find(&vc);
    if (it != mpIndexe.end()) return &it->second;
    if (vc.size() + uZuwachs <= kuKurz) return nullptr;
    return &mpIndexe.emplace(&vc, CListenIndex(vc)).first->second;
  }
};

}  // namespace

void vfnDefaultEibTyp(CObjekt& objekt) {
  if (objekt.eCalcTyp != NEibHelfer::eCalcUndef) return;
  if (objekt.eTyp == NEibHelfer::eObjGruppenadresse) {
    objekt.eCalcTyp = NEibHelfer::ktfnDefaultCalcType(objekt.eBitLen);
  } else if (objekt.eTyp == NEibHelfer::eObjInput) {
    if (objekt.vcParameter.empty() || objekt.vcParameter[0] == nullptr)
      NMeldungen::vfnInternalError(NMeldungen::eIntern140);
    const CObjekt& param = *objekt.vcParameter[0];
    objekt.eBitLen = param.eBitLen;
    // Bit-sized and 14-byte values always compute as their length's default.
    const bool bDefault = param.eCalcTyp == NEibHelfer::eCalcUndef || param.eBitLen < NEibHelfer::eBit8 ||
                          param.eBitLen == NEibHelfer::eBit14Byte;
    objekt.eCalcTyp = bDefault ? NEibHelfer::ktfnDefaultCalcType(param.eBitLen) : param.eCalcTyp;
  }
}

void vfnDefaultEibTypen(TObjektVektor& vcObjekte) {
  for (CObjekt* pObjekt : vcObjekte)
    if (pObjekt != nullptr) vfnDefaultEibTyp(*pObjekt);
}

void vfnErsetze(CObjekt& objekt, CObjekt* pAlt, CObjekt* pNeu) {
  if (&objekt == pAlt) return;
  TListe& vcAbh = objekt.vcAbhaengigkeiten;
  if (&objekt == pNeu) {
    // The replacement takes over the dependents and the gate of the
    // replaced object.
    std::unordered_set<const CObjekt*> setSchon(vcAbh.begin(), vcAbh.end());
    for (CObjekt* pAbh : pAlt->vcAbhaengigkeiten)
      if (pAbh != pNeu && setSchon.insert(pAbh).second) vcAbh.push_back(pAbh);
    vcAbh.erase(std::remove(vcAbh.begin(), vcAbh.end(), pAlt), vcAbh.end());
    objekt.pTor = pAlt->pTor;
    return;
  }
  // The first reference takes the replacement's place, unless the list
  // names the replacement already; further ones go.
  const auto itErstes = std::find(vcAbh.begin(), vcAbh.end(), pAlt);
  if (itErstes != vcAbh.end()) {
    const bool bSchonDa = std::find(vcAbh.begin(), vcAbh.end(), pNeu) != vcAbh.end();
    if (!bSchonDa) *itErstes = pNeu;
    vcAbh.erase(std::remove(vcAbh.begin(), vcAbh.end(), pAlt), vcAbh.end());
  }
  std::replace(objekt.vcParameter.begin(), objekt.vcParameter.end(), pAlt, pNeu);
}

void vfnMinimiereBaum(TObjektVektor& vcObjekte) {
  // The index the ordering made for this very order needs nothing.
  if (!NInternals::mpIndex.bmfWieVektor(vcObjekte))
    for (std::size_t i = 0; i < vcObjekte.size(); ++i) NInternals::mpIndex[vcObjekte[i]] = static_cast<int>(i);
  if (std::none_of(vcObjekte.begin(), vcObjekte.end(),
                   [](const CObjekt* p) { return p != nullptr && p->pErsatz != nullptr; })) {
    return;  // nothing is replaced: the vector and its index stay
  }

  CObjektVektor::vfnPositionenMerken(vcObjekte);
  auto bImVektor = [&](const CObjekt* p) { return CObjektVektor::ufnGemerktePosition(vcObjekte, p) < vcObjekte.size(); };
  TVerweise mpVerweise;
  for (CObjekt* pObjekt : vcObjekte) {
    if (pObjekt == nullptr) continue;
    for (const CObjekt* p : pObjekt->vcAbhaengigkeiten) vfnVerweisEintragen(mpVerweise, p, pObjekt);
    for (const CObjekt* p : pObjekt->vcParameter) vfnVerweisEintragen(mpVerweise, p, pObjekt);
  }

  // One replacement after the other, in ascending position. Only the
  // replacement itself and the objects that refer to the replaced one can
  // change; every other object of the vector would be left as it is.
  CErsetzer ersetzer;
  for (CObjekt* pAlt : vcObjekte) {
    if (pAlt == nullptr || pAlt->pErsatz == nullptr) continue;
    CObjekt* pNeu = pfnErsatzEnde(pAlt);
    if (pNeu == pAlt) continue;
    const auto itVerweise = mpVerweise.find(pAlt);
    if (itVerweise != mpVerweise.end()) {
      const std::vector<CObjekt*> vcVon = std::move(itVerweise->second);
      mpVerweise.erase(itVerweise);
      for (CObjekt* pVon : vcVon) {
        if (pVon == pNeu || pVon == pAlt) continue;
        ersetzer.vmfVerweisErsetzen(*pVon, pAlt, pNeu);
        vfnVerweisEintragen(mpVerweise, pNeu, pVon);
      }
    }
    if (bImVektor(pNeu)) {
      ersetzer.vmfUebernehmen(pAlt, pNeu);
      CErsetzer::vfnJederAbhaengige(*pAlt, [&](const CObjekt* pAbh) { vfnVerweisEintragen(mpVerweise, pAbh, pNeu); });
    }
  }
  ersetzer.vmfAbschliessen();

  vcObjekte.erase(std::remove_if(vcObjekte.begin(), vcObjekte.end(),
                                 [](const CObjekt* p) { return p != nullptr && p->pErsatz != nullptr; }),
                  vcObjekte.end());
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) NInternals::mpIndex[vcObjekte[i]] = static_cast<int>(i);
}

}  // namespace NVelqor
