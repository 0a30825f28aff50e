// Default types for group addresses and input objects, and the
// minimisation that merges every replaced object into its replacement.
// Nothing re-orders the vector after the minimisation: the positions it
// leaves are the object numbers of the object file.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/passes/passes.h"
#include "diagnostics/messages.h"

namespace NVelqor {
namespace {

using NEibHelfer::EBitLen;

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

}  // namespace

void vfnDefaultEibTypen(TObjektVektor& vcObjekte) {
  for (CObjekt* pObjekt : vcObjekte) {
    if (pObjekt == nullptr || pObjekt->eCalcTyp != NEibHelfer::eCalcUndef) continue;
    if (pObjekt->eTyp == NEibHelfer::eObjGruppenadresse) {
      pObjekt->eCalcTyp = NEibHelfer::ktfnDefaultCalcType(pObjekt->eBitLen);
    } else if (pObjekt->eTyp == NEibHelfer::eObjInput) {
      if (pObjekt->vcParameter.empty() || pObjekt->vcParameter[0] == nullptr)
        NMeldungen::vfnInternalError(NMeldungen::eIntern140);
      const CObjekt& param = *pObjekt->vcParameter[0];
      pObjekt->eBitLen = param.eBitLen;
      // Bit-sized and 14-byte values always compute as their length's default.
      const bool bDefault = param.eCalcTyp == NEibHelfer::eCalcUndef || param.eBitLen < NEibHelfer::eBit8 ||
                            param.eBitLen == NEibHelfer::eBit14Byte;
      pObjekt->eCalcTyp = bDefault ? NEibHelfer::ktfnDefaultCalcType(param.eBitLen) : param.eCalcTyp;
    }
  }
}

void vfnErsetze(CObjekt& objekt, CObjekt* pAlt, CObjekt* pNeu) {
  if (&objekt == pAlt) return;
  CObjektListe& vcAbh = objekt.vcAbhaengigkeiten;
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
        vfnErsetze(*pVon, pAlt, pNeu);
        vfnVerweisEintragen(mpVerweise, pNeu, pVon);
      }
    }
    if (bImVektor(pNeu)) {
      vfnErsetze(*pNeu, pAlt, pNeu);
      for (const CObjekt* pAbh : pAlt->vcAbhaengigkeiten) vfnVerweisEintragen(mpVerweise, pAbh, pNeu);
    }
  }

  vcObjekte.erase(std::remove_if(vcObjekte.begin(), vcObjekte.end(),
                                 [](const CObjekt* p) { return p != nullptr && p->pErsatz != nullptr; }),
                  vcObjekte.end());
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) NInternals::mpIndex[vcObjekte[i]] = static_cast<int>(i);
}

}  // namespace NVelqor
