// Type inference and checks: after all statements have been evaluated,
// every object's bit length and calculation type are settled from the
// signature table. A call takes its type from its arguments, an argument
// takes the type its function demands.
//
// The inference of an object first infers its parameters (depth first),
// then derives its own type and its arguments' types. An object shared by
// many expressions is reached once for every path to it. To keep that
// linear, an object whose last inference changed nothing, and below which
// nothing changed since, is not inferred again: running it again from an
// unchanged state would do nothing either. A change to an object marks it
// and every object above it as to be inferred again.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/passes/passes.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/signatures.h"

namespace NVelqor {
namespace {

using NEibHelfer::EBitLen;
using NEibHelfer::ECalcType;
using NEibHelfer::TEibTyp;
using NMeldungen::cMsg;

const TEibTyp ktB01(NEibHelfer::eBit1, NEibHelfer::eCalcBit);

TEibTyp tfnTyp(const CObjekt& objekt) { return TEibTyp(objekt.eBitLen, objekt.eCalcTyp); }

// What the inference may change on an object.
struct SStand {
  EBitLen eBitLen;
  ECalcType eCalcTyp;
  bool bBitLenFest;
  bool bCalcTypFest;
  bool bTypKomplett;
  int uStringLen;
  bool operator==(const SStand& s) const {
    return eBitLen == s.eBitLen && eCalcTyp == s.eCalcTyp && bBitLenFest == s.bBitLenFest &&
           bCalcTypFest == s.bCalcTypFest && bTypKomplett == s.bTypKomplett && uStringLen == s.uStringLen;
  }
};

SStand sfnStand(const CObjekt& o) {
  return SStand{o.eBitLen, o.eCalcTyp, o.bBitLenFest, o.bCalcTypFest, o.bTypKomplett, o.uStringLen};
}

// The object a parameter stands for in the end: an address call that the
// minimisation replaces by its argument is checked as that argument, so
// that it hides no type conflict the argument written directly would show.
CObjekt* pfnGesehen(CObjekt* pParam) {
  if (pParam != nullptr && pParam->eTyp == NEibHelfer::eObjAddress && pParam->pErsatz != nullptr)
    return pParam->pErsatz;
  return pParam;
}

// Length of a string parameter for the length rules: its own length, else
// the full length of its string type.
int ifnStringLaenge(const CObjekt& param) {
  if (param.uStringLen != 0 || param.eCalcTyp != NEibHelfer::eCalcString) return param.uStringLen;
  if (param.eBitLen == NEibHelfer::eBit14Byte) return 14;
  if (param.eBitLen == NEibHelfer::eBit1400Byte) return 1400;
  return 0;
}

// One run of the inference over the graph. Remembers, per object, whether
// inferring it again would change nothing ("sauber").
class CTypLauf {
 public:
  // The objects of the vector have their state in a list by place; others
  // (parameters that left the vector, a single object) in a table.
  explicit CTypLauf(const std::vector<CObjekt*>& vc) : vcObjekte(vc), vcInfo(vc.size()) {
    CObjektVektor::vfnPositionenMerken(vc);
  }
  void vmfKonvertiere(CObjekt& objekt);
  // Every object of the vector, in its order.
  void vmfAlle();
  // The default type of each object of the vector; a change marks the
  // object and what reads it as to be inferred again.
  void vmfVorgaben();

 private:
  // Numbers of the lists below fit 32 bits: the objects of a program are
  // far fewer, and so are the edges (one per parameter).
  static constexpr std::uint32_t kuKeine = UINT32_MAX;
  // 16 bytes an object: the state of the whole program stays small.
  struct SInfo {
    bool bSauber = false;    // inferring it again changes nothing
    bool bOffen = false;     // its inference is in progress (on the stack)
    bool bErfasst = false;   // its inputs have been linked to it
    bool bSzeneErfasst = false;  // presetscene: its scene's parameters too
    std::uint32_t uTiefe = 0;  // its place on the stack while open
    // Objects whose state its inference reads beyond its parameters (a
    // scene's parameters), and those that read its state: lists through
    // vcKanten.
    std::uint32_t uEingaben = kuKeine;
    std::uint32_t uNutzer = kuKeine;
  };
  struct SKante {
    CObjekt* pObjekt;
    std::uint32_t uNaechste;
  };
  const std::vector<CObjekt*>& vcObjekte;
  std::vector<SInfo> vcInfo;
  std::unordered_map<const CObjekt*, SInfo> mpInfo;
  // One edge for each parameter, their number not known beforehand
  // (counting them would read every object once more): a list that grows
  // in pieces, without copies and without room to spare.
  std::deque<SKante> vcKanten;

  SInfo& rmfInfo(const CObjekt* p) {
    const std::size_t u = CObjektVektor::ufnGemerktePosition(vcObjekte, p);
    return u < vcInfo.size() ? vcInfo[u] : mpInfo[p];
  }
  struct SRahmen {
    CObjekt* pObjekt;
    std::size_t uNaechster;  // next parameter to infer
    unsigned long uAenderungenVorher;
  };

  std::vector<SRahmen> vcStapel;
  unsigned long uAenderungen = 0;
  // Working lists, kept from object to object: the types of an object and
  // its parameters, and the objects a change reaches.
  std::vector<TEibTyp> vcTypen;
  std::vector<CObjekt*> vcOffen;

  // The number of the edge just appended.
  std::uint32_t umfNeueKante(CObjekt* pObjekt, std::uint32_t uNaechste) {
    vcKanten.push_back(SKante{pObjekt, uNaechste});
    return static_cast<std::uint32_t>(vcKanten.size() - 1);
  }

  // bWeitere: an input beyond the parameters, noted in the object's list.
  void vmfEingabe(CObjekt& objekt, SInfo& info, CObjekt* pEingabe, bool bWeitere);
  bool bmfBetreten(CObjekt& objekt);
  void vmfAbschliessen(CObjekt& objekt, unsigned long uAenderungenVorher);
  [[noreturn]] void vmfZyklus(const CObjekt& param);
  void vmfGeaendert(CObjekt& objekt);
  bool bmfSetzeTyp(CObjekt& objekt, const TEibTyp& tTyp);
  void vmfSetzeStringLen(CObjekt& objekt, int iLaenge);
  void vmfErmittle(CObjekt& objekt);
  void vmfErmittleOhneDekoration(CObjekt& objekt, int& iArgument, bool& bErgebnis);
  void vmfStringLaenge(CObjekt& objekt);
  void vmfSzenenVorgabe(CObjekt& objekt);
};

// The state of pEingabe is read by objekt's inference: a change to it must
// mark objekt as to be inferred again.
void CTypLauf::vmfEingabe(CObjekt& objekt, SInfo& info, CObjekt* pEingabe, bool bWeitere) {
  if (bWeitere) info.uEingaben = umfNeueKante(pEingabe, info.uEingaben);
  SInfo& infoEingabe = rmfInfo(pEingabe);
  infoEingabe.uNutzer = umfNeueKante(&objekt, infoEingabe.uNutzer);
}

void CTypLauf::vmfGeaendert(CObjekt& objekt) {
  ++uAenderungen;
  // An object that is not "sauber" has no "sauber" user: stop there.
  vcOffen.assign(1, &objekt);
  while (!vcOffen.empty()) {
    CObjekt* p = vcOffen.back();
    vcOffen.pop_back();
    SInfo& info = rmfInfo(p);
    if (!info.bSauber && p != &objekt) continue;
    info.bSauber = false;
    for (std::size_t k = info.uNutzer; k != kuKeine; k = vcKanten[k].uNaechste) {
      CObjekt* pNutzer = vcKanten[k].pObjekt;
      if (rmfInfo(pNutzer).bSauber) vcOffen.push_back(pNutzer);
    }
  }
}

bool CTypLauf::bmfSetzeTyp(CObjekt& objekt, const TEibTyp& tTyp) {
  const SStand sVorher = sfnStand(objekt);
  const bool bGesetzt = objekt.bmfSetzeTyp(tTyp);
  if (!(sfnStand(objekt) == sVorher)) vmfGeaendert(objekt);
  return bGesetzt;
}

void CTypLauf::vmfSetzeStringLen(CObjekt& objekt, int iLaenge) {
  if (objekt.uStringLen == iLaenge) return;
  objekt.uStringLen = iLaenge;
  vmfGeaendert(objekt);
}

[[noreturn]] void CTypLauf::vmfZyklus(const CObjekt& param) {
  // Name the variable of the cycle if it has one: that is what the user
  // wrote twice.
  const CObjekt* pName = &param;
  for (std::size_t k = rmfInfo(&param).uTiefe; k < vcStapel.size(); ++k) {
    if (vcStapel[k].pObjekt->eTyp == NEibHelfer::eObjVariable) {
      pName = vcStapel[k].pObjekt;
      break;
    }
  }
  NMeldungen::vfnWirfSyntax(keFehlerZirkulaer, stfnZirkulaereDefinition(pName->stName));
}

// Steps that come before the parameters. Returns true when the object was
// put on the stack to have its parameters inferred.
bool CTypLauf::bmfBetreten(CObjekt& objekt) {
  SInfo& info = rmfInfo(&objekt);
  const bool bDollar = !objekt.stName.empty() && objekt.stName[0] == '$';
  if (!info.bErfasst) {
    info.bErfasst = true;
    if (bDollar) {
      if (!objekt.vcParameter.empty() && objekt.vcParameter[0] != nullptr)
        vmfEingabe(objekt, info, objekt.vcParameter[0], false);
    } else {
      for (CObjekt* pParam : objekt.vcParameter)
        if (pParam != nullptr) vmfEingabe(objekt, info, pParam, false);
    }
  }

  if (bDollar) {
    // String constants and the "$" variables of generated import statements
    // are not inferred; an open one takes its first parameter's type.
    const unsigned long uVorher = uAenderungen;
    if (objekt.eBitLen == NEibHelfer::eBitUndef && !objekt.vcParameter.empty() &&
        objekt.vcParameter[0] != nullptr)
      bmfSetzeTyp(objekt, tfnTyp(*objekt.vcParameter[0]));
    vmfAbschliessen(objekt, uVorher);
    return false;
  }

  if (objekt.eTyp == NEibHelfer::eObjVariable && objekt.vcParameter.empty())
    NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler11,
                                cMsg.stmfLaufzeit("Variable nicht definiert") + ": >" + objekt.stName + "<");
  if (objekt.vcParameter.empty() && !objekt.bBitLenFest && ifnArgumentAnzahl(objekt.stName) > 0)
    NMeldungen::vfnInternalError(NMeldungen::eIntern107);

  SInfo& infoJetzt = rmfInfo(&objekt);
  infoJetzt.bOffen = true;
  infoJetzt.uTiefe = static_cast<std::uint32_t>(vcStapel.size());
  vcStapel.push_back(SRahmen{&objekt, 0, uAenderungen});
  return true;
}

// After the object's own steps: it is "sauber" when nothing changed during
// its inference and everything it reads is "sauber" too.
void CTypLauf::vmfAbschliessen(CObjekt& objekt, unsigned long uAenderungenVorher) {
  SInfo& info = rmfInfo(&objekt);
  info.bOffen = false;
  bool bSauber = uAenderungen == uAenderungenVorher;
  // The inputs: the parameters (a "$" object only its first one), then
  // those noted beyond them.
  const bool bDollar = !objekt.stName.empty() && objekt.stName[0] == '$';
  const std::size_t uParameter = bDollar ? std::min<std::size_t>(1, objekt.vcParameter.size()) : objekt.vcParameter.size();
  for (std::size_t k = 0; bSauber && info.bErfasst && k < uParameter; ++k) {
    const CObjekt* pParam = objekt.vcParameter[k];
    if (pParam != nullptr) bSauber = rmfInfo(pParam).bSauber;
  }
  for (std::size_t k = info.uEingaben; bSauber && k != kuKeine; k = vcKanten[k].uNaechste)
    bSauber = rmfInfo(vcKanten[k].pObjekt).bSauber;
  info.bSauber = bSauber;
}

void CTypLauf::vmfKonvertiere(CObjekt& start) {
  if (rmfInfo(&start).bSauber) return;
  if (!bmfBetreten(start)) return;
  while (!vcStapel.empty()) {
    SRahmen& rahmen = vcStapel.back();
    CObjekt& objekt = *rahmen.pObjekt;
    if (rahmen.uNaechster < objekt.vcParameter.size()) {
      CObjekt* pParam = objekt.vcParameter[rahmen.uNaechster++];
      if (pParam == nullptr) continue;
      const SInfo& infoParam = rmfInfo(pParam);
      if (infoParam.bSauber) continue;
      if (infoParam.bOffen) vmfZyklus(*pParam);
      bmfBetreten(*pParam);  // may invalidate rahmen
      continue;
    }
    const unsigned long uVorher = rahmen.uAenderungenVorher;
    vcStapel.pop_back();
    vmfErmittle(objekt);
    vmfAbschliessen(objekt, uVorher);
  }
}

// Steps after the parameters, with the object's own errors decorated by
// its functional text (and the argument they concern).
void CTypLauf::vmfErmittle(CObjekt& objekt) {
  int iArgument = -1;
  bool bErgebnis = true;
  try {
    vmfErmittleOhneDekoration(objekt, iArgument, bErgebnis);
  } catch (const NMeldungen::CSyntaxError& e) {
    NMeldungen::vfnWirfSyntax(e.eID, e.stMeldung + objekt.stFunktional);
  } catch (const NMeldungen::CRuntimeError& e) {
    if (e.eID == NMeldungen::eFehler96) throw;
    const std::string stSchluss = ": >" + objekt.stFunktional + "<";
    const int iAnzahl = static_cast<int>(objekt.vcParameter.size());
    // No argument position exists while the result is derived.
    if (e.eID == NMeldungen::eFehler14 || iAnzahl == 0 || bErgebnis)
      NMeldungen::vfnWirfLaufzeit(e.eID, e.stMeldung + stSchluss);
    int iPosition = iArgument + 1;
    if (e.eID != NMeldungen::eFehler95 && e.eID != NMeldungen::eFehler97 &&
        (objekt.eTyp == NEibHelfer::eObjZeitschalter || objekt.eTyp == NEibHelfer::eObjZyklZeitschalter))
      iPosition = iAnzahl - iArgument;
    NMeldungen::vfnWirfLaufzeit(e.eID, e.stMeldung + " " + std::to_string(iPosition) +
                                           cMsg.stmfLaufzeit("-tes Argument von ") + stSchluss);
  }
}

void CTypLauf::vmfErmittleOhneDekoration(CObjekt& objekt, int& iArgument, bool& bErgebnis) {
  const std::size_t uAnzahl = objekt.vcParameter.size();
  vcTypen.clear();
  vcTypen.push_back(tfnTyp(objekt));
  for (CObjekt* pParam : objekt.vcParameter)
    vcTypen.push_back(pParam != nullptr ? tfnTyp(*pfnGesehen(pParam)) : NEibHelfer::ktEibUndef);

  bErgebnis = true;
  if (bmfSetzeTyp(objekt, NEibHelfer::efnErmittleRueckgabe(objekt.eTyp, vcTypen.data(), vcTypen.size())))
    vcTypen[0] = tfnTyp(objekt);
  bErgebnis = false;

  for (std::size_t i = 0; i < uAnzahl; ++i) {
    iArgument = static_cast<int>(i);
    const TEibTyp t =
        NEibHelfer::efnErmittleParameterTypen(objekt.eTyp, vcTypen.data(), vcTypen.size(), static_cast<unsigned>(i));
    if (t == vcTypen[i + 1] || t == NEibHelfer::ktEibUndef) continue;
    CObjekt* pParam = pfnGesehen(objekt.vcParameter[i]);
    if (pParam == nullptr) continue;
    if (pParam->eCalcTyp != NEibHelfer::eCalcUndef)
      NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler40,
                                  cMsg.stmfSyntax("Unerlaubter Argumenttyp in ") + ": " + pParam->stName + " -> ");
    bmfSetzeTyp(*pParam, t);
    vcTypen[i + 1] = t;
    if (sOptions.uVerbose != 0)
      std::cout << cMsg.stmfUser("Warnung: Es wird eine implizite Konvertierung vorgenommen") << "\n  =>  "
                << pParam->stName << " -> \"" << NEibHelfer::kstfnEibTyp(tfnTyp(*pParam)) << "\" in >"
                << objekt.stName << "<" << "\n";
  }
  iArgument = static_cast<int>(uAnzahl) - 1;

  vmfStringLaenge(objekt);
  if (objekt.eTyp == NEibHelfer::eObjPresetScene) vmfSzenenVorgabe(objekt);
}

void CTypLauf::vmfStringLaenge(CObjekt& objekt) {
  if (objekt.eCalcTyp != NEibHelfer::eCalcString) return;
  int iRegel = 0;
  if (ifnStringLenRegel(objekt.eTyp, iRegel) == 0) return;
  int iLaenge = 0;
  if (iRegel == -1) {
    for (CObjekt* pParam : objekt.vcParameter)
      if (pParam != nullptr) iLaenge = std::max(iLaenge, ifnStringLaenge(*pfnGesehen(pParam)));
  } else if (iRegel < -1) {
    iLaenge = -iRegel;
  } else if (static_cast<std::size_t>(iRegel) < objekt.vcParameter.size() &&
             objekt.vcParameter[static_cast<std::size_t>(iRegel)] != nullptr) {
    const CObjekt& param = *pfnGesehen(objekt.vcParameter[static_cast<std::size_t>(iRegel)]);
    const bool bVoll1400 = param.uStringLen == 0 && param.eCalcTyp == NEibHelfer::eCalcString &&
                           param.eBitLen == NEibHelfer::eBit1400Byte;
    iLaenge = bVoll1400 ? 0 : ifnStringLaenge(param);
  }
  // 0 stands for the full 1400 bytes.
  if (iLaenge == 1400) iLaenge = 0;
  vmfSetzeStringLen(objekt, iLaenge);
}

// presetscene: its value/flag pairs must match the scene of the same name.
void CTypLauf::vmfSzenenVorgabe(CObjekt& objekt) {
  const std::string stSchluss = ": >" + objekt.stName + "<";
  const auto it = NInternals::mpSzenen.find(objekt.stName);
  if (it == NInternals::mpSzenen.end() || it->second == nullptr)
    NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler114,
                                cMsg.stmfLaufzeit("presetscene() hat keine passende scene()") + stSchluss);
  const CObjekt& szene = *it->second;
  // The check reads the scene's parameters: their changes concern it too.
  SInfo& info = rmfInfo(&objekt);
  if (!info.bSzeneErfasst) {
    info.bSzeneErfasst = true;
    for (CObjekt* pSzenenParam : szene.vcParameter)
      if (pSzenenParam != nullptr) vmfEingabe(objekt, info, pSzenenParam, true);
  }

  const std::size_t n = objekt.vcParameter.size();
  if (szene.vcParameter.size() + 1 < n)
    NMeldungen::vfnWirfLaufzeit(
        NMeldungen::eFehler97,
        cMsg.stmfLaufzeit("Zu viele Argumente in presetscene() - passt nicht zu scene()") + stSchluss);
  if (n <= 3) return;
  for (std::size_t k = 2; k + 1 < n; k += 2) {
    const CObjekt* pWert = objekt.vcParameter[k + 1];
    const CObjekt* pSzenenWert = szene.vcParameter[k];
    if (pWert != nullptr && pSzenenWert != nullptr && pSzenenWert->eCalcTyp != NEibHelfer::eCalcUndef &&
        (pWert->eCalcTyp != pSzenenWert->eCalcTyp || pWert->eBitLen != pSzenenWert->eBitLen))
      NMeldungen::vfnWirfLaufzeit(
          NMeldungen::eFehler97, cMsg.stmfLaufzeit("Argumenttyp von presetscene() passt nicht zu scene()") + stSchluss);
    if (k + 2 >= n)
      NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler95, cMsg.stmfLaufzeit("Zu wenig Argumente in ") + stSchluss);
    const CObjekt* pFlag = objekt.vcParameter[k + 2];
    if (pFlag == nullptr || tfnTyp(*pFlag) != ktB01)
      NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler96, std::to_string(k + 2) +
                                                              cMsg.stmfLaufzeit("-tes Argument von ") + stSchluss +
                                                              cMsg.stmfLaufzeit(" muss b01-Typ sein"));
  }
}

void CTypLauf::vmfAlle() {
  // The state of an object of the vector is found by its place: one that
  // needs nothing is passed over without reading the object itself.
  for (std::size_t i = 0; i < vcObjekte.size(); ++i)
    if (vcObjekte[i] != nullptr && !vcInfo[i].bSauber) vmfKonvertiere(*vcObjekte[i]);
}

void CTypLauf::vmfVorgaben() {
  for (CObjekt* p : vcObjekte) {
    // Only an open calculation type gets a default.
    if (p == nullptr || p->eCalcTyp != NEibHelfer::eCalcUndef) continue;
    const SStand sVorher = sfnStand(*p);
    vfnDefaultEibTyp(*p);
    if (!(sfnStand(*p) == sVorher)) vmfGeaendert(*p);
  }
}

template <typename F>
void vfnGemeldet(F fnLauf) {
  try {
    fnLauf();
  } catch (const NMeldungen::CRuntimeError& e) {
    NMeldungen::vfnAnweisungsFehler(nullptr, NMeldungen::eArtLaufzeit, e.stMeldung, e.eID);
  } catch (const NMeldungen::CSyntaxError& e) {
    NMeldungen::vfnAnweisungsFehler(nullptr, NMeldungen::eArtSyntax, e.stMeldung, e.eID);
  }
}

}  // namespace

std::string stfnZirkulaereDefinition(const std::string& stName) {
  return cMsg.stmfSyntax("Zirkuläre Definition der Variable") + ": >" + stName + "<";
}

void vfnKonvertiereTyp(CObjekt& objekt) {
  const std::vector<CObjekt*> vcKeine;
  CTypLauf lauf(vcKeine);
  lauf.vmfKonvertiere(objekt);
}

void vfnKonvertiereTypen(TObjektVektor& vcObjekte) {
  CTypLauf lauf(vcObjekte);
  lauf.vmfAlle();
}

void vfnCheckeDatentypen(TObjektVektor& vcObjekte) {
  vfnGemeldet([&] { vfnKonvertiereTypen(vcObjekte); });
}

void vfnKonvertiereMitVorgaben(TObjektVektor& vcObjekte) {
  CTypLauf lauf(vcObjekte);
  lauf.vmfAlle();
  lauf.vmfVorgaben();
  lauf.vmfAlle();
}

void vfnCheckeMitVorgaben(TObjektVektor& vcObjekte) {
  vfnGemeldet([&] { vfnKonvertiereMitVorgaben(vcObjekte); });
}
}  // namespace NVelqor
