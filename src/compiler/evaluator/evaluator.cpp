// Evaluator frame: the dispatch over node ids, the error context, the
// linking of new objects, and the statement-level cases (untagged nodes,
// assignments and declarations, statement lists, start and line rules,
// blocks, if statements without endif).
#include "compiler/evaluator/evaluator.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/grammar/subtree.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "predefined/predefines.h"

namespace NInternals {

// The variables whose declared value is being evaluated, innermost last
// (a function macro's lines may declare variables inside a value).
std::vector<const NVelqor::CObjekt*> vcInDeklaration;

}  // namespace NInternals

namespace NVelqor {

namespace {

using NEibHelfer::EProcObjectType;
using NMeldungen::cMsg;

const TKnoten& knotenVon(const TKnotenConstIter& it) { return *it; }

// The error context of one evaluation level.
template <typename TFehler>
[[noreturn]] void vfnMitKontext(const TFehler& e, const std::string& stWork) {
  TFehler neu = e;
  if (!stWork.empty()) neu.stMeldung += " in >" + stWork + "< ";
  throw neu;
}

bool bfnNurLeerzeichen(const std::string& st) {
  return std::all_of(st.begin(), st.end(), [](char c) { return static_cast<unsigned char>(c) == ' '; });
}

// Operands of an assignment or declaration: the target, the value, then
// only comments.
void vfnPruefeOperanden(const TKnoten& knoten) {
  const auto& kinder = knoten.children;
  bool bGut = kinder.size() >= 2;
  for (std::size_t i = 2; bGut && i < kinder.size(); ++i) bGut = ifnKnotenID(kinder[i]) == eKommentar;
  if (!bGut) NMeldungen::vfnWirfSyntax(NMeldungen::eFehler5, cMsg.stmfSyntax("Deklaration erwartet: x=y"));
}

// Name of the last predefined statement (NAME=value), empty when none.
std::string stfnLetzterVordefinierterName() {
  if (NVordefiniert::vcAusdruecke.empty()) return std::string();
  const std::string& st = NVordefiniert::vcAusdruecke.back();
  return st.substr(0, st.find('='));
}

// A variable that becomes a parameter inside the value of the declaration
// of pDeklariert closes a cycle of definitions when pDeklariert can be
// reached from it through parameter lists («a = a + 1», or «b = a + 1»
// after «a = b + 1»). Found here, as the parameter is linked, no later
// walk over the parameter lists can run into the cycle.
//
// A second definition that the declaration refuses once its value is
// evaluated (a predefined name, or a variable of the program or of a macro
// defined before) is not searched: that refusal (24 or 35) ends the run
// before any walk over the graph meets the cycle, and it is the error the
// user has to see.
bool bfnNeudefinitionAbgelehnt(const CObjekt* pDeklariert) {
  if (pDeklariert->stFunktional.empty()) return false;
  if (pDeklariert->bVordefiniert) return true;
  const int iModus = cParserZustand.iModus;
  return (iModus == eModusProgramm || iModus == eModusMakro) && pDeklariert->eTyp == NEibHelfer::eObjVariable;
}

void vfnPruefeZirkulaer(const CObjekt* pVariable, const CObjekt* pDeklariert) {
  if (bfnNeudefinitionAbgelehnt(pDeklariert)) return;
  bool bZirkulaer = pVariable == pDeklariert;
  if (!bZirkulaer && pDeklariert->bAlsParameter) {
    std::vector<const CObjekt*> vcStapel(pVariable->vcParameter.begin(), pVariable->vcParameter.end());
    std::unordered_set<const CObjekt*> besucht;
    while (!vcStapel.empty() && !bZirkulaer) {
      const CObjekt* p = vcStapel.back();
      vcStapel.pop_back();
      bZirkulaer = p == pDeklariert;
      if (p == nullptr || !besucht.insert(p).second) continue;
      vcStapel.insert(vcStapel.end(), p->vcParameter.begin(), p->vcParameter.end());
    }
  }
  if (bZirkulaer) {
    NMeldungen::vfnWirfSyntax(NMeldungen::EMeldungenID(36), cMsg.stmfSyntax("Zirkuläre Definition der Variable") +
                                                                ": >" + pDeklariert->stName + "<");
  }
}

// Keeps the declared variable on the stack while its value is evaluated.
struct SInDeklaration {
  explicit SInDeklaration(const CObjekt* p) { NInternals::vcInDeklaration.push_back(p); }
  ~SInDeklaration() { NInternals::vcInDeklaration.pop_back(); }
  SInDeklaration(const SInDeklaration&) = delete;
  SInDeklaration& operator=(const SInDeklaration&) = delete;
};

// Assignment inside a then or else branch: an object of kind 61 with the
// target and the value as parameters.
std::string stfnZuweisungImZweig(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r,
                                 std::string& stWork) {
  unsigned uStatus = 0;
  const std::string stSchluessel = r.stmfVermeideDoppeltes(it, vcObjekte, r.eParentTyp, uStatus);
  vfnPruefeOperanden(knotenVon(it));
  CObjekt* pSetze = vcObjekte.pmfNeuAnhaengen();
  const unsigned uSetze = static_cast<unsigned>(vcObjekte.size() - 1);
  r.vmfVerbinde(vcObjekte, uSetze);
  pSetze->stName = stWork;
  pSetze->eTyp = NEibHelfer::eObjZuweisungZweig;

  const SRahmen kind = r.smfOperand(NEibHelfer::eObjZuweisungZweig, uSetze, false);
  const auto itZiel = knotenVon(it).children.begin();
  stWork = kind.stmfAuswerten(itZiel, vcObjekte) + stWork;
  const std::size_t uVorWert = vcObjekte.size();
  stWork += kind.stmfAuswerten(itZiel + 1, vcObjekte) + "--Set";

  // An asynchronous value completes later and then triggers the assignment
  // itself, outside the gate.
  if (pSetze->vcParameter.size() >= 2 && NVelqor::bfnFlag(eFlagAsync, pSetze->vcParameter[1]->eTyp)) {
    pSetze->vcParameter[1]->vmfNeueAbhaengigkeit(pSetze);
    pSetze->pTor = nullptr;
  }
  pSetze->vmfSetzeFunktional(stWork);
  if (!stSchluessel.empty()) NInternals::mpParserObjekt[stSchluessel] = pSetze;
  // The assignment follows the objects its value created.
  if (vcObjekte.size() > uVorWert) {
    const std::size_t uJetzt = vcObjekte.umfPosition(pSetze);
    if (uJetzt < vcObjekte.size()) vcObjekte.vmfTausche(uJetzt, vcObjekte.size() - 1);
  }
  return stWork;
}

// Declaration name = value outside a branch.
std::string stfnDeklaration(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r,
                            std::string& stWork) {
  vfnPruefeOperanden(knotenVon(it));
  const auto itZiel = knotenVon(it).children.begin();
  const std::string stName = stfnKnotenText(*itZiel);
  const int iModus = cParserZustand.iModus;
  const bool bVordefiniertModus = iModus == eModusVordefiniert;

  // The last predefined statement is parsed after the program, still in the
  // program's mode (main has then stored the object count).
  const bool bLetzteVordefinierte = iModus == eModusProgramm && cParserZustand.uVerschiebeAnfang != 0;
  if ((bVordefiniertModus || bLetzteVordefinierte) && sOptions.bOldTable) {
    // The old table repeats names of the current one, its version entry
    // included; the first definition stands and the repetition is passed over.
    const auto itVar = NInternals::mpVariablen.find(stName);
    if (itVar != NInternals::mpVariablen.end() && itVar->second != nullptr && itVar->second->bVordefiniert &&
        !itVar->second->stFunktional.empty()) {
      return stWork;
    }
  }
  // The last predefined statement is parsed after the program (and after
  // the web interface, when main has stored the object count); a program
  // that defines its name is told so at its own line.
  if ((iModus == eModusProgramm || iModus == eModusMakro) && cParserZustand.uVerschiebeAnfang == 0 &&
      stName == stfnLetzterVordefinierterName()) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler24,
                              cMsg.stmfSyntax("Vordefinierte Variable kann nicht neu definiert werden") + ": >" +
                                  stName + "<");
  }

  SRahmen{NEibHelfer::eObjVariable, 0, false, false, false, r.iSlot, false, r.iTor}.stmfAuswerten(itZiel, vcObjekte);
  if (NInternals::mpVariablen.count(stName) == 0) {
    NMeldungen::vfnInternalError(bVordefiniertModus ? NMeldungen::eIntern121 : NMeldungen::eIntern115);
  }
  const unsigned uVar = ufnHoleIndex(stName, vcObjekte, true);
  if (uVar >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern115);
  CObjekt* pVar = vcObjekte[uVar];
  pVar->stName = stName;
  if (bVordefiniertModus) pVar->bVordefiniert = true;
  r.vmfVerbinde(vcObjekte, uVar);

  std::string stWert;
  {
    const SInDeklaration inDeklaration(pVar);
    stWert = r.smfOperand(NEibHelfer::eObjVariable, uVar, true).stmfAuswerten(itZiel + 1, vcObjekte);
  }
  stWork = stName + stWork + stWert;
  pVar->vmfSetzeFunktional(stWork);
  vfnKonstanteEintragen(stName, *pVar);
  return stWork;
}

std::string stfnZuweisungFall(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r,
                              std::string& stWork) {
  if (r.eParentTyp == NEibHelfer::eObjThen || r.eParentTyp == NEibHelfer::eObjElse) return stfnZuweisungImZweig(it, vcObjekte, r, stWork);
  if (cParserZustand.iModus == eModusImport) {
    // A generated import statement: only the group address after "=" counts.
    vfnPruefeOperanden(knotenVon(it));
    stWork += SRahmen{NEibHelfer::eObjVariable, 0, false, false, false, -1, false, r.iTor}.stmfAuswerten(
        knotenVon(it).children.begin() + 1, vcObjekte);
    return stWork;
  }
  return stfnDeklaration(it, vcObjekte, r, stWork);
}

// Statements of a node that wraps one statement with its comments: each
// result that is not empty, followed by stTrenner.
void vfnUmhuellteAnweisung(const TKnoten& knoten, TObjektVektor& vcObjekte, const SRahmen& r,
                           const std::string& stTrenner, std::string& stWork) {
  for (auto itKind = knoten.children.begin(); itKind != knoten.children.end(); ++itKind) {
    const std::string st = r.stmfAuswerten(itKind, vcObjekte);
    if (!st.empty()) stWork += st + stTrenner;
  }
}

bool bfnIstUmhuellung(const TKnoten& knoten) {
  return ifnKnotenID(knoten) == eAnweisung && knoten.value.begin() == knoten.value.end();
}

// The children of a statement list from uAb on, appended to stWork with ";"
// between them.
void vfnListenKinder(const TKnoten& knoten, std::size_t uAb, TObjektVektor& vcObjekte, const SRahmen& r,
                     std::string& stWork) {
  const auto fnKind = [&](const TKnotenConstIter& itKind, std::size_t i) {
    if (i > 0) stWork += ";";
    if (bfnIstUmhuellung(*itKind)) {
      vfnUmhuellteAnweisung(*itKind, vcObjekte, r, ";", stWork);
    } else {
      stWork += r.stmfAuswerten(itKind, vcObjekte);
    }
  };
  const auto& kinder = knoten.children;
  for (std::size_t i = uAb; i < kinder.size(); ++i) {
    const auto itKind = kinder.begin() + static_cast<std::ptrdiff_t>(i);
    // The statements that the parse left behind the kept ones, read in turn.
    if (itKind->value.bmfRest()) {
      vfnRestLesen(*itKind, [&](const TKnotenConstIter& itRest) { fnKind(itRest, i); });
    } else {
      fnKind(itKind, i);
    }
  }
}

bool bfnListe(const TKnoten& knoten) { return ifnKnotenID(knoten) == eAnweisungsListe; }

std::string stfnListenFall(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r,
                           std::string& stWork) {
  stWork.clear();
  const TKnoten& knoten = knotenVon(it);
  if (knoten.children.empty() || !bfnListe(knoten.children.front())) {
    vfnListenKinder(knoten, 0, vcObjekte, r, stWork);
    return stWork;
  }
  // A run of ";" nests one list in the next, as deep as the run is long:
  // the lists below the first one are taken from a list of their own. Their
  // working texts are empty while their first child is evaluated, so they
  // add no error context then. A stub that the parse left for the bottom of
  // a long run holds the statement and reads as the lowest of those lists.
  std::vector<const TKnoten*> vcListen{&knoten};
  while (!vcListen.back()->children.empty() && bfnListe(vcListen.back()->children.front()) &&
         !vcListen.back()->children.front().children.empty() &&
         bfnListe(vcListen.back()->children.front().children.front())) {
    vcListen.push_back(&vcListen.back()->children.front());
  }
  // The lowest list of the run is evaluated on its own.
  std::string stText = r.stmfAuswerten(vcListen.back()->children.begin(), vcObjekte);
  for (std::size_t k = vcListen.size(); k-- > 0;) {
    if (k == 0) {
      stWork = stText;
      vfnListenKinder(*vcListen[0], 1, vcObjekte, r, stWork);
      break;
    }
    std::string stEbene = stText;
    try {
      vfnListenKinder(*vcListen[k], 1, vcObjekte, r, stEbene);
    } catch (const NMeldungen::CSyntaxError& e) {
      if (e.eID == NMeldungen::eFehler51) throw;
      vfnMitKontext(e, stEbene);
    } catch (const NMeldungen::CRuntimeError& e) {
      vfnMitKontext(e, stEbene);
    }
    stText = stEbene;
  }
  return stWork;
}

// Position of the first child (comments passed over) whose text is exactly
// stZeichen; the number of children when there is none.
std::size_t ufnFindeZeichen(const TKnoten& knoten, const char* kstZeichen) {
  const auto& kinder = knoten.children;
  for (std::size_t i = 0; i < kinder.size(); ++i) {
    if (ifnKnotenID(kinder[i]) == eKommentar) continue;
    if (svfnKnotenText(kinder[i]) == kstZeichen) return i;
  }
  return kinder.size();
}

std::string stfnBlockFall(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r,
                          std::string& stWork) {
  stWork = "{";
  const TKnoten& knoten = knotenVon(it);
  if (knoten.children.empty()) NMeldungen::vfnWirfSyntax(NMeldungen::eFehler51, cMsg.stmfSyntax("\"endif\" fehlt."));
  const std::size_t uListe = ufnFindeZeichen(knoten, ";");
  if (uListe > 0 && uListe < knoten.children.size()) {
    stWork += r.stmfAuswerten(knoten.children.begin() + static_cast<long>(uListe), vcObjekte) + "}";
    return stWork;
  }
  const std::size_t uZu = ufnFindeZeichen(knoten, "}");
  if (uZu > 0 && uZu < knoten.children.size()) {
    const auto itInhalt = knoten.children.begin() + static_cast<long>(uZu - 1);
    if (bfnIstUmhuellung(*itInhalt)) {
      vfnUmhuellteAnweisung(*itInhalt, vcObjekte, r, " }", stWork);
    } else {
      stWork += r.stmfAuswerten(itInhalt, vcObjekte) + "}";
    }
  }
  return stWork;
}

std::string stfnFall(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& r, std::string& stWork) {
  const int iID = ifnKnotenID(knotenVon(it));
  switch (iID) {
    case eBeliebig:
      if (r.eParentTyp != keStatementEbene || !bfnNurLeerzeichen(stWork)) {
        NMeldungen::vfnInternalError(NMeldungen::eIntern127);
      }
      return stWork;
    case eGanzzahl: case eReal: case eGanzzahlTyp: case eRealTyp: case eProzent: case eStringKurz:
    case eString: case eIPAdresse: case eHexByte: case eHexTyp: case ePhysAdresse: case eStringLaenge:
      return stfnLiteralFall(it, vcObjekte, r, stWork);
    case eVariable: case eGAName: case ePrimaer: case eGALiteral: case eDollarName: case eGANameTyp:
    case eUnterstrichName:
      return stfnNamensFall(it, vcObjekte, r, stWork);
    case eUnaer: case eProdukt: case eSumme: case eVergleich: case eKonjunktion: case eAusdruck:
      return stfnOperatorFall(it, vcObjekte, r, stWork);
    case eFunktionsAufruf: case eAddressAufruf:
      return stfnAufrufFall(it, vcObjekte, r, stWork);
    case eZuweisung:
      return stfnZuweisungFall(it, vcObjekte, r, stWork);
    case eAnweisung:
      if (bfnIstUmhuellung(knotenVon(it))) {
        // A statement wrapped with its comments (no if): its parts in order;
        // the statement's text stands for the whole.
        for (auto itKind = knotenVon(it).children.begin(); itKind != knotenVon(it).children.end(); ++itKind) {
          const std::string stTeil = r.stmfAuswerten(itKind, vcObjekte);
          if (ifnKnotenID(*itKind) != eKommentar) stWork += stTeil;
        }
        return stWork;
      }
      return stfnIfFall(it, vcObjekte, r, stWork);
    case eKommentar: case eLeer:
      return stWork;
    case eAnweisungsListe:
      return stfnListenFall(it, vcObjekte, r, stWork);
    case eStart: case eZeile:
      for (auto itKind = knotenVon(it).children.begin(); itKind != knotenVon(it).children.end(); ++itKind) {
        r.stmfAuswerten(itKind, vcObjekte);
      }
      return stWork;
    case eIfElseOhneEndif: case eIfOhneEndif:
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler51, cMsg.stmfSyntax("\"endif\" fehlt."));
    case eBlock:
      return stfnBlockFall(it, vcObjekte, r, stWork);
    default:
      return stWork;  // ids above 37
  }
}

TFunktionsMakro pfnRegistriertesFunktionsMakro = &stfnKeinFunktionsMakro;

}  // namespace

std::string stfnKeinFunktionsMakro(const TKnotenConstIter& /*itKnoten*/, TObjektVektor& /*vcObjekte*/,
                                   const SRahmen& /*rahmen*/, std::string& /*stWorkText*/) {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6, NMeldungen::cMsg.stmfSyntax("Funktion unbekannt"));
}

void vfnFunktionsMakroSetzen(TFunktionsMakro pfnMakro) {
  pfnRegistriertesFunktionsMakro = pfnMakro != nullptr ? pfnMakro : &stfnKeinFunktionsMakro;
}

TFunktionsMakro pfnFunktionsMakro() { return pfnRegistriertesFunktionsMakro; }

void vfnEvaluatorZuruecksetzen() {
  NInternals::vcInDeklaration.clear();
}

std::string stfnBasisEvaluator(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                               NEibHelfer::EProcObjectType eParentTyp, unsigned uParent, bool bParameter,
                               bool bParentAbhaengig, bool bVomParentAbhaengig, int iSlot, bool bEltern, int iTor) {
  return SRahmen{eParentTyp, uParent, bParameter, bParentAbhaengig, bVomParentAbhaengig, iSlot, bEltern, iTor}
      .stmfAuswerten(itKnoten, vcObjekte);
}

void vfnObjektBaum(TObjektVektor& vcObjekte, unsigned uObjekt, unsigned uParent, bool bParameter,
                   bool bParentAbhaengig, bool bVomParentAbhaengig, int /*iSlot*/, bool bEltern, int iTor) {
  if (uObjekt >= vcObjekte.size() || uParent >= vcObjekte.size() ||
      (iTor != -1 && (iTor < 0 || static_cast<std::size_t>(iTor) >= vcObjekte.size()))) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern127);
  }
  CObjekt* pObjekt = vcObjekte[uObjekt];
  CObjekt* pParent = vcObjekte[uParent];
  if (bParameter) {
    if (pObjekt->eTyp == NEibHelfer::eObjVariable) {
      if (!NInternals::vcInDeklaration.empty()) vfnPruefeZirkulaer(pObjekt, NInternals::vcInDeklaration.back());
      pObjekt->bAlsParameter = true;
    }
    pParent->vmfNeuerParameter(pObjekt);
  }
  const EProcObjectType eTyp = pObjekt->eTyp;
  if (iTor != -1 && !bfnFlag(eFlagAsync, eTyp) && !bfnFlag(eFlagKeinGTE, eTyp) && eTyp != NEibHelfer::eObjKonstante &&
      eTyp != NEibHelfer::eObjInput && eTyp != NEibHelfer::eObjVariable && eTyp != NEibHelfer::eObjGruppenadresse) {
    if (pObjekt->pTor != nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern138);
    pObjekt->pTor = vcObjekte[static_cast<std::size_t>(iTor)];
    pObjekt->pTor->vmfNeueAbhaengigkeit(pObjekt);
  }
  if (bParentAbhaengig) pObjekt->vmfNeueAbhaengigkeit(pParent);
  if (bEltern && std::find(pObjekt->vcEltern.begin(), pObjekt->vcEltern.end(), pParent) == pObjekt->vcEltern.end()) {
    pObjekt->vcEltern.push_back(pParent);
  }
  if (bVomParentAbhaengig) pParent->vmfNeueAbhaengigkeit(pObjekt);
}

std::string stfnVermeideDoppeltes(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                                  NEibHelfer::EProcObjectType eTyp, unsigned uParent, bool bParameter,
                                  bool bParentAbhaengig, bool bVomParentAbhaengig, unsigned& uStatus) {
  return stfnVermeideDoppeltesT<CObjekt>(*itKnoten, vcObjekte, NInternals::mpParserObjekt, sOptions.bNoDupe,
                                         static_cast<int>(eTyp), uParent, bParameter, bParentAbhaengig,
                                         bVomParentAbhaengig, uStatus);
}

std::string SRahmen::stmfAuswerten(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte) const {
  // Every node is evaluated here, so a program ends as soon as its objects
  // pass the limit, however its statements and lines are cut.
  vcObjekte.vmfObjektGrenzePruefen();
  if (!bfnStrichpunktStumpf(*itKnoten)) vfnAufklappen(*itKnoten);
  std::string stWork = stfnKnotenText(*itKnoten);
  try {
    stWork = stfnFall(itKnoten, vcObjekte, *this, stWork);
  } catch (const NMeldungen::CSyntaxError& e) {
    if (e.eID == NMeldungen::eFehler51) throw NMeldungen::CSyntaxError(e);
    vfnMitKontext(e, stWork);
  } catch (const NMeldungen::CRuntimeError& e) {
    vfnMitKontext(e, stWork);
  }
  return stWork;
}

void SRahmen::vmfVerbinde(TObjektVektor& vcObjekte, unsigned uObjekt) const {
  vfnObjektBaum(vcObjekte, uObjekt, uParent, bParameter, bParentAbhaengig, bVomParentAbhaengig, iSlot, bEltern, iTor);
}

std::string SRahmen::stmfVermeideDoppeltes(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                                           NEibHelfer::EProcObjectType eTyp, unsigned& uStatus) const {
  return stfnVermeideDoppeltes(itKnoten, vcObjekte, eTyp, uParent, bParameter, bParentAbhaengig,
                               bVomParentAbhaengig, uStatus);
}

SRahmen SRahmen::smfOperand(NEibHelfer::EProcObjectType eTyp, unsigned uObjekt, bool bAbhaengig) const {
  return SRahmen{eTyp, uObjekt, true, bAbhaengig, false, -1, false, iTor};
}

void vfnEvaluator(const TParseInfo& info, TObjektVektor& vcObjekte) {
  if (vcObjekte.empty()) {
    // Object 0: the constant 0, made before the first statement.
    CObjekt* pNull = vcObjekte.pmfNeu();
    pNull->stName = "0";
    pNull->eTyp = NEibHelfer::eObjKonstante;
    pNull->eBitLen = NEibHelfer::eBit8;
    pNull->eCalcTyp = NEibHelfer::eCalcBit;
    pNull->bBitLenFest = true;
    pNull->bCalcTypFest = true;
    vcObjekte.vmfEinfuegen(0, pNull);
    pNull->vmfSetzeFunktional("0");
  }
  if (info.trees.empty()) return;
  stfnBasisEvaluator(info.trees.begin(), vcObjekte, keStatementEbene, 0, false, false, false, -1, false, -1);
}

}  // namespace NVelqor
