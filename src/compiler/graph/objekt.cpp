#include "compiler/graph/objekt.h"

#include <algorithm>
#include <unordered_set>

#include "compiler/catalogue/catalogue.h"
#include "diagnostics/messages.h"
#include "types/sektionen.h"

namespace NInternals {

std::map<std::string, NVelqor::CObjekt*> mpVariablen;
std::map<std::string, NVelqor::CObjekt*> mpFunktionale;
std::map<std::string, NVelqor::CObjekt*> mpParserObjekt;
std::map<std::string, NVelqor::CObjekt*> mpSzenen;
std::map<std::string, NVelqor::CObjekt*> mpSingulaerObjekt;
std::map<NVelqor::CObjekt*, int> mpIndex;
std::map<std::string, std::string> mpKonstanteU08;
std::map<std::string, std::string> mpKonstanteX16;
std::map<std::string, std::string> mpKonstanteX32;
std::map<std::string, std::string> mpKonstanteF;
std::map<std::string, std::string> mpKonstanteCXX;
std::map<std::string, NVelqor::CObjekt*> mpCOKonstante;
unsigned uDummyCount = 0;

namespace {

// Last known position of an object, to spare the name lookups a walk over
// the whole vector. A hint is only trusted after it has been checked
// against the vector, so moves and inserts by other code do no harm.
std::map<const NVelqor::CObjekt*, std::size_t> mpPositionsHinweis;

// Position of the object in the vector (every object stands in it at most
// once), or the vector's size when it is not in it.
unsigned ufnPosition(const NVelqor::CObjekt* pObjekt, const NVelqor::TObjektVektor& vcObjekte) {
  auto it = mpPositionsHinweis.find(pObjekt);
  if (it != mpPositionsHinweis.end() && it->second < vcObjekte.size() && vcObjekte[it->second] == pObjekt) {
    return static_cast<unsigned>(it->second);
  }
  auto itObjekt = std::find(vcObjekte.begin(), vcObjekte.end(), pObjekt);
  const std::size_t uPos = static_cast<std::size_t>(itObjekt - vcObjekte.begin());
  if (itObjekt != vcObjekte.end()) mpPositionsHinweis[pObjekt] = uPos;
  return static_cast<unsigned>(uPos);
}

// Shared tail of the two lookups for a key that is not registered.
unsigned ufnNeuesObjektAnhaengen(NVelqor::TObjektVektor& vcObjekte) {
  vcObjekte.push_back(new NVelqor::CObjekt());
  return static_cast<unsigned>(vcObjekte.size() - 1);
}

}  // namespace
}  // namespace NInternals

namespace NVelqor {


namespace {

// After the web interface main stores the object count in
// uVerschiebeAnfang and then evaluates only the last predefined statement
// (the compiler version), so a non-zero count tells that this statement is
// the one under evaluation.
bool bfnLetzteVordefinierteAnweisung() { return cParserZustand.uVerschiebeAnfang != 0; }

[[noreturn]] void vfnFalscherDatentyp(const char* kstText) {
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler12, NMeldungen::cMsg.stmfLaufzeit(kstText));
}

}  // namespace

bool CObjekt::bmfSetzeTyp(const NEibHelfer::TEibTyp& tTyp) {
  const NEibHelfer::EBitLen eBit = tTyp.first;
  const NEibHelfer::ECalcType eCalc = tTyp.second;
  bool bGesetzt = false;
  if (eBit != NEibHelfer::eBitUndef) {
    // A bit length can be given once; the same value again is allowed.
    if (eBitLen != NEibHelfer::eBitUndef && eBitLen != eBit) vfnFalscherDatentyp("Falscher Datentyp");
    eBitLen = eBit;
    bBitLenFest = true;
    bGesetzt = true;
  }
  if (eTyp == NEibHelfer::eObjKonstante && eCalc != NEibHelfer::eCalcUndef && eCalc != eCalcTyp) {
    vfnFalscherDatentyp("Falscher Datentyp");
  }
  if (eCalc != NEibHelfer::eCalcUndef) {
    if (bCalcTypFest && eCalcTyp != eCalc) vfnFalscherDatentyp("Falscher Datentyp oder nicht konstant ");
    eCalcTyp = eCalc;
    bCalcTypFest = true;
    bGesetzt = true;
    if (bBitLenFest) bTypKomplett = true;
  } else if (bBitLenFest && bCalcTypFest) {
    bTypKomplett = true;
  }
  return bGesetzt;
}

bool CObjekt::bmfIstLeerObjekt() const { return eTyp == NEibHelfer::eObjLeer; }

void CObjekt::vmfSetzeFunktional(const std::string& stText) {
  if (stText == stName) {
    if (eTyp == NEibHelfer::eObjGruppenadresse && stFunktional.empty()) stFunktional = stText;
  } else if (!stFunktional.empty()) {
    // A further definition of the same object.
    const std::string kstVordefiniert = "Vordefinierte Variable kann nicht neu definiert werden";
    if (bfnLetzteVordefinierteAnweisung()) {
      // The user program already defined the name that the last predefined
      // statement declares. That list is parsed where a thrown syntax error
      // counts as an internal one, so the user error is reported here.
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler24,
                                    NMeldungen::cMsg.stmfSyntax(kstVordefiniert) + ": >" + stName + "<");
    }
    if (bVordefiniert) {
      if (cParserZustand.iModus == eModusVordefiniert) NMeldungen::vfnInternalError(NMeldungen::eIntern121);
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler24, NMeldungen::cMsg.stmfSyntax(kstVordefiniert));
    }
    stFunktional += "|";
    stFunktional += stText;
    if ((cParserZustand.iModus == eModusProgramm || cParserZustand.iModus == eModusMakro) &&
        eTyp == NEibHelfer::eObjVariable) {
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler35,
                                NMeldungen::cMsg.stmfSyntax("Deklaration der Variable muss eindeutig sein"));
    }
  } else {
    stFunktional = stText;
    NInternals::mpFunktionale[eTyp == NEibHelfer::eObjInput ? stFunktional : stName + stFunktional] = this;
  }
  if (eTyp == NEibHelfer::eObjKonstante) stWert = stName;
}

void CObjekt::vmfNeuerParameter(CObjekt* pObjekt) { vcParameter.push_back(pObjekt); }

void CObjekt::vmfNeuesLeerObjekt(CObjekt* pObjekt) { vcLeerObjekte.push_back(pObjekt); }

void CObjekt::vmfNeueAbhaengigkeit(CObjekt* pObjekt) {
  if (std::find(vcAbhaengigkeiten.begin(), vcAbhaengigkeiten.end(), pObjekt) != vcAbhaengigkeiten.end()) return;
  // Dropped without a message when it would let this object reach itself,
  // that is when the new dependent already reaches this object. Searching
  // from the dependent keeps long chains of statements linear.
  if (pObjekt == this || pObjekt->bmfTesteRekursion(this)) return;
  vcAbhaengigkeiten.push_back(pObjekt);
}

bool CObjekt::bmfTesteRekursion(const CObjekt* pObjekt) const {
  // Reachability through the dependency lists. Objects already searched are
  // not searched again: the answer is the same, and shared branches of the
  // graph cost no more than once.
  std::unordered_set<const CObjekt*> setBesucht;
  std::vector<const CObjekt*> vcOffen{this};
  while (!vcOffen.empty()) {
    const CObjekt* pAktuell = vcOffen.back();
    vcOffen.pop_back();
    for (const CObjekt* pAbh : pAktuell->vcAbhaengigkeiten) {
      if (pAbh == pObjekt) return true;
      if (setBesucht.insert(pAbh).second) vcOffen.push_back(pAbh);
    }
  }
  return false;
}

bool CObjekt::bmfTesteParameterRekursiv(NEibHelfer::EProcObjectType eSuchTyp) const {
  std::unordered_set<const CObjekt*> setBesucht{this};
  std::vector<const CObjekt*> vcOffen{this};
  while (!vcOffen.empty()) {
    const CObjekt* pAktuell = vcOffen.back();
    vcOffen.pop_back();
    if (pAktuell->eTyp == eSuchTyp) return true;
    for (const CObjekt* pParam : pAktuell->vcParameter) {
      if (setBesucht.insert(pParam).second) vcOffen.push_back(pParam);
    }
  }
  return false;
}

std::string CObjekt::kstmfWert() const {
  if (eTyp != NEibHelfer::eObjKonstante) return std::string();
  return stfnOhneTypSuffix(stWert);
}

void CObjekt::vmfNeueVariable(const std::string& stVarName, TObjektVektor& vcObjekte,
                              NEibHelfer::EProcObjectType eNeuTyp, NEibHelfer::ECalcType eCalc,
                              NEibHelfer::EBitLen eBit, bool bAnlegen, int iPosition) {
  if (NInternals::mpVariablen.count(stVarName) != 0) return;
  if (!bAnlegen) {
    NMeldungen::vfnWirfSyntax(
        NMeldungen::eFehler15,
        NMeldungen::cMsg.stmfSyntax("EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise."));
  }
  // A position behind the end would be no place in the vector.
  if (iPosition < -1 || (iPosition >= 0 && static_cast<std::size_t>(iPosition) > vcObjekte.size())) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern138);
  }
  CObjekt* pNeu = new CObjekt();
  if (iPosition == -1) {
    vcObjekte.push_back(pNeu);
  } else {
    vcObjekte.insert(vcObjekte.begin() + iPosition, pNeu);
  }
  NInternals::mpVariablen[stVarName] = pNeu;
  pNeu->stName = stVarName;
  pNeu->bmfSetzeTyp(NEibHelfer::TEibTyp(eBit, eCalc));
  pNeu->eTyp = eNeuTyp;
}

unsigned ufnHoleIndex(const std::string& stVarName, TObjektVektor& vcObjekte, bool bMussExistieren) {
  auto it = NInternals::mpVariablen.find(stVarName);
  if (it != NInternals::mpVariablen.end()) return NInternals::ufnPosition(it->second, vcObjekte);
  if (bMussExistieren) {
    NMeldungen::vfnAnwenderFehler(
        NMeldungen::eFehler9,
        NMeldungen::cMsg.stmfSyntax("EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version") + ":>" + stVarName +
            "<");
  }
  return NInternals::ufnNeuesObjektAnhaengen(vcObjekte);
}

unsigned ufnHoleFunktionalIndex(const std::string& stText, TObjektVektor& vcObjekte, bool bMussExistieren) {
  auto it = NInternals::mpFunktionale.find(stText);
  if (it != NInternals::mpFunktionale.end()) return NInternals::ufnPosition(it->second, vcObjekte);
  if (bMussExistieren) NMeldungen::vfnInternalError(NMeldungen::eIntern103);
  return NInternals::ufnNeuesObjektAnhaengen(vcObjekte);
}

std::string stfnOhneTypSuffix(const std::string& stWert) {
  if (stWert.size() <= 3) return stWert;
  const std::string stSuffix = stfnKleinASCII(stWert.substr(stWert.size() - 3));
  if (NInternals::mpDatenbereich.count(stSuffix) == 0) return stWert;
  if (NEibHelfer::efnCalcDatentyp(stSuffix) == NEibHelfer::eCalcString) return stWert;
  return stWert.substr(0, stWert.size() - 3);
}

void vfnObjektTabellenZuruecksetzen() {
  for (auto* pmp : {&NInternals::mpVariablen, &NInternals::mpFunktionale, &NInternals::mpParserObjekt,
                    &NInternals::mpSzenen, &NInternals::mpSingulaerObjekt, &NInternals::mpCOKonstante}) {
    pmp->clear();
  }
  for (auto* pmp : {&NInternals::mpKonstanteU08, &NInternals::mpKonstanteX16, &NInternals::mpKonstanteX32,
                    &NInternals::mpKonstanteF, &NInternals::mpKonstanteCXX}) {
    pmp->clear();
  }
  NInternals::mpIndex.clear();
  NInternals::uDummyCount = 0;
}

}  // namespace NVelqor
