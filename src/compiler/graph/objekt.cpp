#include "compiler/graph/objekt.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "compiler/catalogue/catalogue.h"
#include "diagnostics/messages.h"
#include "types/sektionen.h"

namespace NInternals {

NVelqor::CNamenTabelle mpVariablen;
NVelqor::CFunktionalTabelle mpFunktionale;
std::map<std::string, NVelqor::CObjekt*> mpParserObjekt;
std::map<std::string, NVelqor::CObjekt*> mpSzenen;
std::map<std::string, NVelqor::CObjekt*> mpSingulaerObjekt;
NVelqor::CObjektIndex mpIndex;
std::map<std::string, std::string> mpKonstanteU08;
std::map<std::string, std::string> mpKonstanteX16;
std::map<std::string, std::string> mpKonstanteX32;
std::map<std::string, std::string> mpKonstanteF;
std::map<std::string, std::string> mpKonstanteCXX;
std::map<std::string, NVelqor::CObjekt*> mpCOKonstante;
unsigned uDummyCount = 0;

namespace {

// Shared tail of the two lookups for a key that is not registered.
unsigned ufnNeuesObjektAnhaengen(NVelqor::TObjektVektor& vcObjekte) {
  vcObjekte.pmfNeuAnhaengen();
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

void CObjekt::vmfSetzeFunktional(const CText& stText) {
  if (stText == stName) {
    if (eTyp == NEibHelfer::eObjGruppenadresse && stFunktional.empty()) stFunktional = stText;
  } else if (!stFunktional.empty()) {
    // A further definition of the same object.
    const std::string kstVordefiniert = "Vordefinierte Variable kann nicht neu definiert werden";
    if (bfnLetzteVordefinierteAnweisung() && eTyp == NEibHelfer::eObjVariable) {
      // The user program already defined the name that the last predefined
      // statement declares. That list is parsed where a thrown syntax error
      // counts as an internal one, so the user error is reported here. Its
      // constant is no name: a program may use the same constant.
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler24,
                                    NMeldungen::cMsg.stmfSyntax(kstVordefiniert) + ": >" + stName + "<");
    }
    if (bVordefiniert) {
      if (cParserZustand.iModus == eModusVordefiniert) NMeldungen::vfnInternalError(NMeldungen::eIntern121);
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler24, NMeldungen::cMsg.stmfSyntax(kstVordefiniert));
    }
    stFunktional += "|";
    stFunktional += stText.str();
    if ((cParserZustand.iModus == eModusProgramm || cParserZustand.iModus == eModusMakro) &&
        eTyp == NEibHelfer::eObjVariable) {
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler35,
                                NMeldungen::cMsg.stmfSyntax("Deklaration der Variable muss eindeutig sein"));
    }
  } else {
    stFunktional = stText;
    static const std::string kstOhne;
    NInternals::mpFunktionale.rmfEintrag(eTyp == NEibHelfer::eObjInput ? kstOhne : stName, stFunktional) = this;
  }
  if (eTyp == NEibHelfer::eObjKonstante) stWert = stName;
}

void CObjekt::vmfSetzeFunktional(const std::string& stText) {
  // Every use of a variable records its own name, which records nothing
  // (as above): no text is made for it.
  if (stText == stName && !(eTyp == NEibHelfer::eObjGruppenadresse && stFunktional.empty())) {
    if (eTyp == NEibHelfer::eObjKonstante) stWert = stName;
    return;
  }
  vmfSetzeFunktional(CText(stText));
}

void CObjekt::vmfNeuerParameter(CObjekt* pObjekt) { vcParameter.push_back(pObjekt); }

void CObjekt::vmfNeuesLeerObjekt(CObjekt* pObjekt) { vcLeerObjekte.push_back(pObjekt); }

namespace {

// Numbers of the graph searches: an object whose mark holds the number of
// the running search has been reached by it.
std::uint64_t uSuchNummer = 0;

}  // namespace

std::uint64_t CObjekt::ufnNeueSuche() { return ++uSuchNummer; }

bool CObjekt::bmfKenntAbhaengigen(const CObjekt* pObjekt) const {
  // The reverse links are asked when they are the shorter list; a link
  // they know is confirmed in the dependency list itself (searched from its
  // end, where a repeated link stands).
  if (bImSpeicher && pObjekt->bImSpeicher && !pObjekt->bVorgaengerUnvollstaendig &&
      pObjekt->vcVorgaenger.size() < vcAbhaengigkeiten.size()) {
    if (std::find(pObjekt->vcVorgaenger.rbegin(), pObjekt->vcVorgaenger.rend(), this) == pObjekt->vcVorgaenger.rend())
      return false;
  }
  return std::find(vcAbhaengigkeiten.rbegin(), vcAbhaengigkeiten.rend(), pObjekt) != vcAbhaengigkeiten.rend();
}

// Whether pVon reaches this object through dependency lists, searched from
// both ends at once: forward from pVon over the dependency lists, backward
// from this object over the reverse links, one object from each side in
// turn. Whichever side runs out first decides "no"; a meeting of the two is
// confirmed by the plain forward search. Only for objects of a store with
// complete reverse links; otherwise the caller searches forward.
bool CObjekt::bmfErreichtVonSchnell(const CObjekt* pVon) const {
  // Nothing leads to an object that no object lists.
  if (vcVorgaenger.empty() && !bVorgaengerUnvollstaendig) return false;
  const std::uint64_t uVor = ++uSuchNummer;
  const std::uint64_t uZurueck = ++uSuchNummer;
  // The lists of the two searches, kept for the next search.
  static std::vector<const CObjekt*> vcVorne, vcHinten;
  vcVorne.assign(1, pVon);
  vcHinten.assign(1, this);
  std::size_t uVorne = 0, uHinten = 0;
  pVon->uMarke = uVor;
  uMarke = uZurueck;
  bool bTreffen = false;
  while (!bTreffen) {
    if (uVorne == vcVorne.size() || uHinten == vcHinten.size()) return false;
    const CObjekt* pV = vcVorne[uVorne++];
    for (const CObjekt* p : pV->vcAbhaengigkeiten) {
      if (p->uMarke == uZurueck) {
        bTreffen = true;
        break;
      }
      if (p->uMarke != uVor) {
        p->uMarke = uVor;
        vcVorne.push_back(p);
      }
    }
    if (bTreffen) break;
    const CObjekt* pH = vcHinten[uHinten++];
    if (!pH->bImSpeicher || pH->bVorgaengerUnvollstaendig) return pVon->bmfTesteRekursion(this);
    for (const CObjekt* p : pH->vcVorgaenger) {
      if (p->uMarke == uVor) {
        bTreffen = true;
        break;
      }
      if (p->uMarke != uZurueck) {
        p->uMarke = uZurueck;
        vcHinten.push_back(p);
      }
    }
  }
  return pVon->bmfTesteRekursion(this);
}

void CObjekt::vmfNeueAbhaengigkeit(CObjekt* pObjekt) {
  if (bmfKenntAbhaengigen(pObjekt)) return;
  // Dropped without a message when it would let this object reach itself,
  // that is when the new dependent already reaches this object.
  if (pObjekt == this) return;
  const bool bSchnell = bImSpeicher && pObjekt->bImSpeicher && !bVorgaengerUnvollstaendig;
  if (bSchnell ? bmfErreichtVonSchnell(pObjekt) : pObjekt->bmfTesteRekursion(this)) return;
  vcAbhaengigkeiten.push_back(pObjekt);
  if (bImSpeicher && pObjekt->bImSpeicher) {
    pObjekt->vcVorgaenger.push_back(this);
  } else {
    pObjekt->bVorgaengerUnvollstaendig = true;
  }
}

bool CObjekt::bmfTesteRekursion(const CObjekt* pObjekt) const {
  // Reachability through the dependency lists. Objects already searched are
  // not searched again: the answer is the same, and shared branches of the
  // graph cost no more than once.
  const std::uint64_t uNummer = ++uSuchNummer;
  std::vector<const CObjekt*> vcOffen{this};
  while (!vcOffen.empty()) {
    const CObjekt* pAktuell = vcOffen.back();
    vcOffen.pop_back();
    for (const CObjekt* pAbh : pAktuell->vcAbhaengigkeiten) {
      if (pAbh == pObjekt) return true;
      if (pAbh != nullptr && pAbh->uMarke != uNummer) {
        pAbh->uMarke = uNummer;
        vcOffen.push_back(pAbh);
      }
    }
  }
  return false;
}

bool CObjekt::bmfTesteParameterRekursiv(NEibHelfer::EProcObjectType eSuchTyp) const {
  const std::uint64_t uNummer = ++uSuchNummer;
  uMarke = uNummer;
  // Kept from search to search (the search calls nothing that searches).
  static std::vector<const CObjekt*> vcOffen;
  vcOffen.assign(1, this);
  while (!vcOffen.empty()) {
    const CObjekt* pAktuell = vcOffen.back();
    vcOffen.pop_back();
    if (pAktuell->eTyp == eSuchTyp) return true;
    for (const CObjekt* pParam : pAktuell->vcParameter) {
      if (pParam != nullptr && pParam->uMarke != uNummer) {
        pParam->uMarke = uNummer;
        vcOffen.push_back(pParam);
      }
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
  auto it = NInternals::mpVariablen.find(stVarName);
  if (it != NInternals::mpVariablen.end()) return;
  if (!bAnlegen) {
    NMeldungen::vfnWirfSyntax(
        NMeldungen::eFehler15,
        NMeldungen::cMsg.stmfSyntax("EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise."));
  }
  // A position behind the end would be no place in the vector.
  if (iPosition < -1 || (iPosition >= 0 && static_cast<std::size_t>(iPosition) > vcObjekte.size())) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern138);
  }
  CObjekt* pNeu = vcObjekte.pmfNeu();
  vcObjekte.vmfEinfuegen(iPosition == -1 ? vcObjekte.size() : static_cast<std::size_t>(iPosition), pNeu);
  NInternals::mpVariablen.emplace(stVarName, pNeu);
  pNeu->stName = stVarName;
  pNeu->bmfSetzeTyp(NEibHelfer::TEibTyp(eBit, eCalc));
  pNeu->eTyp = eNeuTyp;
}

CObjekt* pfnVariable(const std::string& stVarName) {
  const auto it = NInternals::mpVariablen.find(stVarName);
  return it == NInternals::mpVariablen.end() ? nullptr : it->second;
}

unsigned ufnHoleIndex(const std::string& stVarName, TObjektVektor& vcObjekte, bool bMussExistieren) {
  auto it = NInternals::mpVariablen.find(stVarName);
  if (it != NInternals::mpVariablen.end()) return static_cast<unsigned>(vcObjekte.umfPosition(it->second));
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
  if (it != NInternals::mpFunktionale.end()) return static_cast<unsigned>(vcObjekte.umfPosition(it->second));
  if (bMussExistieren) NMeldungen::vfnInternalError(NMeldungen::eIntern103);
  return NInternals::ufnNeuesObjektAnhaengen(vcObjekte);
}

CObjekt* CObjektSpeicher::pmfNeu() {
  const std::size_t uImBlock = uAnzahl % kuBlock;
  if (uImBlock == 0) vcBloecke.push_back(std::unique_ptr<CObjekt[]>(new CObjekt[kuBlock]));
  ++uAnzahl;
  CObjekt* p = &vcBloecke.back()[uImBlock];
  p->bImSpeicher = true;
  return p;
}

CObjekt* CObjektVektor::pmfNeuAnhaengen() {
  CObjekt* p = pmfNeu();
  vmfEinfuegen(size(), p);
  return p;
}

void CObjektVektor::vmfEinfuegen(std::size_t uPosition, CObjekt* pObjekt) {
  insert(begin() + static_cast<std::ptrdiff_t>(uPosition), pObjekt);
  // The objects behind it move one place back (as the insertion itself).
  for (std::size_t i = uPosition; i < size(); ++i) {
    if ((*this)[i] != nullptr) (*this)[i]->uPositionsHinweis = static_cast<std::uint32_t>(i);
  }
}

void CObjektVektor::vmfTausche(std::size_t a, std::size_t b) {
  std::swap((*this)[a], (*this)[b]);
  if ((*this)[a] != nullptr) (*this)[a]->uPositionsHinweis = static_cast<std::uint32_t>(a);
  if ((*this)[b] != nullptr) (*this)[b]->uPositionsHinweis = static_cast<std::uint32_t>(b);
}

void CObjektVektor::vfnPositionenMerken(const std::vector<CObjekt*>& vc) {
  // A place that is noted already is not written again: the objects it
  // would touch stay unchanged in the cache.
  for (std::size_t i = 0; i < vc.size(); ++i) {
    if (vc[i] != nullptr && vc[i]->uPositionsHinweis != i) vc[i]->uPositionsHinweis = static_cast<std::uint32_t>(i);
  }
}

std::size_t CObjektVektor::umfPosition(const CObjekt* pObjekt) const {
  // The hint is checked against the order, so moves by other code do no
  // harm; after a miss the object is searched and the hint renewed.
  const std::size_t uHinweis = pObjekt->uPositionsHinweis;
  if (uHinweis < size() && (*this)[uHinweis] == pObjekt) return uHinweis;
  const auto it = std::find(begin(), end(), pObjekt);
  const std::size_t uPos = static_cast<std::size_t>(it - begin());
  if (it != end()) pObjekt->uPositionsHinweis = static_cast<std::uint32_t>(uPos);
  return uPos;
}

CObjekt* pfnAbbild(CObjekt* pObjekt, const TObjektZuordnung& mpZuordnung) {
  const auto it = mpZuordnung.find(pObjekt);
  return it == mpZuordnung.end() ? pObjekt : it->second;
}

namespace {

template <typename TMap>
void vfnWerteAbbilden(TMap& mp, const TObjektZuordnung& mpZuordnung) {
  for (auto& eintrag : mp) eintrag.second = pfnAbbild(eintrag.second, mpZuordnung);
}

}  // namespace

std::size_t CObjektSpeicher::umfNummer(const CObjekt* pObjekt) const {
  const std::less<const CObjekt*> vor;
  for (std::size_t b = 0; b < vcBloecke.size(); ++b) {
    const CObjekt* pAnfang = vcBloecke[b].get();
    if (!vor(pObjekt, pAnfang) && vor(pObjekt, pAnfang + kuBlock)) {
      const std::size_t i = b * kuBlock + static_cast<std::size_t>(pObjekt - pAnfang);
      return i < uAnzahl ? i : uAnzahl;
    }
  }
  return uAnzahl;
}

void CObjektVektor::vmfKopieVon(const CObjektVektor& quelle, TObjektZuordnung& mpZuordnung) {
  const std::size_t uAnzahl = quelle.speicher.umfAnzahl();
  const std::size_t uErste = speicher.umfAnzahl();
  for (std::size_t i = 0; i < uAnzahl; ++i) *pmfNeu() = *quelle.speicher.pmfObjekt(i);
  // The copy of an object of the other store is found by its number there.
  const auto pfnNeu = [&](CObjekt* p) {
    const std::size_t i = p == nullptr ? uAnzahl : quelle.speicher.umfNummer(p);
    return i < uAnzahl ? speicher.pmfObjekt(uErste + i) : p;
  };
  const auto vfnListe = [&](auto& vc) {
    for (CObjekt*& p : vc) p = pfnNeu(p);
  };
  for (std::size_t i = 0; i < uAnzahl; ++i) {
    CObjekt& neu = *speicher.pmfObjekt(uErste + i);
    vfnListe(neu.vcParameter);
    neu.pErsatz = pfnNeu(neu.pErsatz);
    vfnListe(neu.vcEltern);
    vfnListe(neu.vcAbhaengigkeiten);
    vfnListe(neu.vcLeerObjekte);
    neu.pTor = pfnNeu(neu.pTor);
    vfnListe(neu.vcVorgaenger);
  }
  assign(quelle.begin(), quelle.end());
  vfnListe(*this);
  uNaechsteZaehlung = quelle.uNaechsteZaehlung;
  mpZuordnung.reserve(mpZuordnung.size() + uAnzahl);
  for (std::size_t i = 0; i < uAnzahl; ++i) mpZuordnung[quelle.speicher.pmfObjekt(i)] = speicher.pmfObjekt(uErste + i);
}

SSymbolTabellen sfnSymbolTabellen() {
  using namespace NInternals;
  return SSymbolTabellen{mpVariablen,    mpFunktionale,  mpParserObjekt, mpSzenen,      mpSingulaerObjekt,
                         mpIndex,        mpKonstanteU08, mpKonstanteX16, mpKonstanteX32, mpKonstanteF,
                         mpKonstanteCXX, mpCOKonstante,  uDummyCount};
}

SSymbolTabellen sfnAbgebildet(SSymbolTabellen tabellen, const TObjektZuordnung& mpZuordnung) {
  vfnWerteAbbilden(tabellen.mpVariablen, mpZuordnung);
  vfnWerteAbbilden(tabellen.mpFunktionale, mpZuordnung);
  vfnWerteAbbilden(tabellen.mpParserObjekt, mpZuordnung);
  vfnWerteAbbilden(tabellen.mpSzenen, mpZuordnung);
  vfnWerteAbbilden(tabellen.mpSingulaerObjekt, mpZuordnung);
  vfnWerteAbbilden(tabellen.mpCOKonstante, mpZuordnung);
  CObjektIndex mpIndex;
  mpIndex.reserve(tabellen.mpIndex.size());
  for (const auto& eintrag : tabellen.mpIndex) {
    CObjekt* pAbbild = pfnAbbild(eintrag.first, mpZuordnung);
    if (mpIndex.find(pAbbild) == mpIndex.end()) mpIndex[pAbbild] = eintrag.second;
  }
  tabellen.mpIndex = std::move(mpIndex);
  return tabellen;
}

void vfnSymbolTabellenSetzen(SSymbolTabellen tabellen) {
  using namespace NInternals;
  mpVariablen = std::move(tabellen.mpVariablen);
  mpFunktionale = std::move(tabellen.mpFunktionale);
  mpParserObjekt = std::move(tabellen.mpParserObjekt);
  mpSzenen = std::move(tabellen.mpSzenen);
  mpSingulaerObjekt = std::move(tabellen.mpSingulaerObjekt);
  mpIndex = std::move(tabellen.mpIndex);
  mpKonstanteU08 = std::move(tabellen.mpKonstanteU08);
  mpKonstanteX16 = std::move(tabellen.mpKonstanteX16);
  mpKonstanteX32 = std::move(tabellen.mpKonstanteX32);
  mpKonstanteF = std::move(tabellen.mpKonstanteF);
  mpKonstanteCXX = std::move(tabellen.mpKonstanteCXX);
  mpCOKonstante = std::move(tabellen.mpCOKonstante);
  uDummyCount = tabellen.uDummyCount;
}

std::string stfnOhneTypSuffix(const std::string& stWert) {
  if (stWert.size() <= 3) return stWert;
  const std::string stSuffix = stfnKleinASCII(stWert.substr(stWert.size() - 3));
  if (NInternals::mpDatenbereich.count(stSuffix) == 0) return stWert;
  if (NEibHelfer::efnCalcDatentyp(stSuffix) == NEibHelfer::eCalcString) return stWert;
  return stWert.substr(0, stWert.size() - 3);
}

void vfnObjektTabellenZuruecksetzen() {
  NInternals::mpFunktionale.clear();
  NInternals::mpVariablen.clear();
  for (auto* pmp : {&NInternals::mpParserObjekt, &NInternals::mpSzenen,
                    &NInternals::mpSingulaerObjekt, &NInternals::mpCOKonstante}) {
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
