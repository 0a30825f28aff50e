// The call case of the evaluator: resolution of the name, the call object
// and its linking, the general argument loop with its argument-kind and
// constant-argument checks, and the completion that every call object
// passes (message-output companion, scene registration, first parameter of
// the event functions, replacement, result type).
#include "compiler/evaluator/evaluator_calls.h"

#include <algorithm>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/subtree.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/signatures.h"

namespace NVelqor {

namespace {

using NEibHelfer::EProcObjectType;

// Kinds the call case treats apart.

const char* const kstSzenenPraefix = "presetscene - ";

std::size_t ufnKinder(const TKnotenConstIter& itKnoten) { return ufnKinderAnzahl(*itKnoten); }

// The name of the call object's first parameter, for the scene keys. The
// argument count of scene and presetscene guarantees that one exists.
const std::string& kstfnErsterParameterName(const CObjekt& aufruf) {
  if (aufruf.vcParameter.empty() || aufruf.vcParameter.front() == nullptr) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern137);
  }
  return aufruf.vcParameter.front()->stName;
}

[[noreturn]] void vfnUnerlaubterArgumenttyp() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler48, NMeldungen::cMsg.stmfSyntax("Unerlaubter Argumenttyp in "));
}

// Whether the name is a numeric constant of one of the four tables that a
// constant argument may name (string constants do not count) and has the
// value object that takes the argument's place.
bool bfnNumerischeKonstante(const std::string& stName) {
  const bool bInTabelle = NInternals::mpKonstanteU08.count(stName) != 0 ||
                          NInternals::mpKonstanteF.count(stName) != 0 ||
                          NInternals::mpKonstanteX16.count(stName) != 0 ||
                          NInternals::mpKonstanteX32.count(stName) != 0;
  if (!bInTabelle) return false;
  const auto it = NInternals::mpCOKonstante.find(stName);
  return it != NInternals::mpCOKonstante.end() && it->second != nullptr;
}

// The steps that follow each argument of the general loop: kind check,
// scene dummy variable, constant argument.
void vfnNachArgument(SAufruf& aufruf, const TKnotenConstIter& itArgument, int iPosition) {
  vfnCheckeArgTyp(aufruf.eID, itArgument, iPosition);

  if (aufruf.eID == NEibHelfer::eObjScene && iPosition >= 1 && ifnKnotenID(*itArgument) == eVariable) {
    aufruf.pAufruf->vmfNeuerParameter(
        pfnNeueDummyVariable(aufruf, "dummySzeneVar", NEibHelfer::eCalcBit, NEibHelfer::eBit1));
  }

  const std::string stQuelle = stfnKnotenText(*itArgument);
  if (ifnCheckeKonstArgument(aufruf.eID, iPosition, stQuelle, bfnNumerischeKonstante) == 1) {
    // The constant's own value object takes the place of the variable that
    // the argument's evaluation has just linked.
    CObjektListe& vcParameter = aufruf.pAufruf->vcParameter;
    if (vcParameter.empty()) NMeldungen::vfnInternalError(NMeldungen::eIntern137);
    vcParameter.back() = NInternals::mpCOKonstante.at(stQuelle);
  }
}

// The general argument loop: every call but the time switches and the
// timers.
void vfnAllgemeineArgumente(SAufruf& aufruf) {
  aufruf.stText += "(";
  const bool bNichtFrei = !bfnFlag(eFlagParameterfrei, aufruf.eID);
  int iPosition = 0;
  const auto fnArgument = [&](const TKnotenConstIter& it) {
    SArgumentLink link{aufruf.eID, true, bNichtFrei, false, -1, false};
    if (iPosition == 0) {
      if (bfnFlag(eFlagParameter1GA, aufruf.eID)) link.eParentTyp = NEibHelfer::eObjGAArgument;
    } else {
      link.iSlot = aufruf.rahmen.iSlot;
      link.bEltern = aufruf.rahmen.bEltern;
    }
    const std::string stArgument = stfnArgument(aufruf, it, link);
    if (iPosition != 0) aufruf.stText += ",";
    aufruf.stText += stArgument;
    vfnNachArgument(aufruf, it, iPosition);
    ++iPosition;
  };
  for (auto it = aufruf.itKnoten->children.begin(); it != aufruf.itKnoten->children.end(); ++it) {
    // The arguments that the parse left behind the kept ones, read in turn.
    if (it->value.bmfRest()) {
      vfnRestLesen(*it, fnArgument);
    } else {
      fnArgument(it);
    }
  }
}

// Steps that only calls of the general loop take before the completion: the
// message-output companion with the scene registration, and the name of a
// presetscene call.
void vfnMeldungAusgabe(SAufruf& aufruf) {
  CObjekt& c = *aufruf.pAufruf;
  if (bfnFlag(eFlagMSGOut, aufruf.eID)) {
    if (aufruf.eID == NEibHelfer::eObjScene) {
      const std::string stZeile = stfnErmittleZeile(*aufruf.itKnoten);
      NInternals::mpSzenen[kstSzenenPraefix + kstfnErsterParameterName(c)] = &c;
      if (NInternals::mpSingulaerObjekt.count(stZeile) != 0) {
        NMeldungen::vfnWirfSyntax(NMeldungen::eFehler63,
                                  NMeldungen::cMsg.stmfSyntax("Szene wurde doppelt definiert:"));
      }
      NInternals::mpSingulaerObjekt[stZeile] = &c;
    }
    CObjekt* pAusgabe = aufruf.objekte.pmfNeuAnhaengen();
    pAusgabe->stName = aufruf.stText + ")--MsgOut";
    pAusgabe->eTyp = NEibHelfer::eObjMeldungAusgabe;
    c.vmfNeueAbhaengigkeit(pAusgabe);
    pAusgabe->vmfNeuerParameter(&c);
  }
  if (aufruf.eID == NEibHelfer::eObjPresetScene) c.stName = kstSzenenPraefix + kstfnErsterParameterName(c);
}

// A not as first parameter of read or of an event function: the not is
// dropped in favour of what it negates, which must be a bus read.
void vfnNichtRegel(CObjekt& nicht) {
  if (nicht.vcParameter.empty() || nicht.vcParameter.front() == nullptr) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern137);
  }
  CObjekt* pInnen = nicht.vcParameter.front();
  nicht.pErsatz = pfnErsatzEnde(pInnen);
  if (pInnen->eTyp != NEibHelfer::eObjInput && pInnen->eTyp != NEibHelfer::eObjReadKnx &&
      pInnen->eTyp != NEibHelfer::eObjAddress) {
    vfnUnerlaubterArgumenttyp();
  }
}

bool bfnEventFunktion(EProcObjectType eID) {
  return eID == NEibHelfer::eObjEvent || eID == NEibHelfer::eObjEventRead || eID == NEibHelfer::eObjEventResponse || eID == NEibHelfer::eObjEventWrite;
}

void vfnEventParameter(CObjekt& p) {
  switch (static_cast<int>(p.eTyp)) {
    case NEibHelfer::eObjInput:
    case NEibHelfer::eObjReadUdp:
    case NEibHelfer::eObjReadTcp:
    case NEibHelfer::eObjReadRs232:
    case NEibHelfer::eObjReadKnx:
    case NEibHelfer::eObjReadRawKnx:
      return;
    case NEibHelfer::eObjAddress:
      // The address call stays as the input object of its address instead
      // of being replaced by it.
      p.eTyp = NEibHelfer::eObjInput;
      if (p.pErsatz == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern141);
      p.pErsatz = nullptr;
      return;
    case NEibHelfer::eObjNicht:
      vfnNichtRegel(p);
      return;
    default:
      vfnUnerlaubterArgumenttyp();
  }
}

// The common completion of every call object.
std::string stfnAbschluss(SAufruf& aufruf) {
  CObjekt& c = *aufruf.pAufruf;
  aufruf.stText += ")";
  c.vmfSetzeFunktional(aufruf.stText);

  CObjekt* pErster = c.vcParameter.empty() ? nullptr : c.vcParameter.front();
  if (bfnEventFunktion(aufruf.eID) && pErster != nullptr) vfnEventParameter(*pErster);
  if (aufruf.eID == NEibHelfer::eObjRead && pErster != nullptr && pErster->eTyp == NEibHelfer::eObjNicht) vfnNichtRegel(*pErster);

  if (bfnFlag(eFlagErsetzung, aufruf.eID)) {
    if (pErster == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern137);
    c.pErsatz = pfnErsatzEnde(pErster);
  }

  NInternals::mpParserObjekt[aufruf.stTeilSchluessel] = &c;
  vfnFunktionsRueckgabeSetzen(c);
  return aufruf.stText;
}

}  // namespace

std::string stfnArgument(SAufruf& aufruf, const TKnotenConstIter& itArgument, const SArgumentLink& link) {
  const unsigned uParent = aufruf.pAufruf != nullptr ? aufruf.uAufruf : aufruf.rahmen.uParent;
  const SRahmen argument{link.eParentTyp, uParent, link.bParameter, link.bParentAbhaengig,
                         link.bVomParentAbhaengig, link.iSlot, link.bEltern, aufruf.rahmen.iTor};
  return argument.stmfAuswerten(itArgument, aufruf.objekte);
}

CObjekt* pfnNeueDummyVariable(SAufruf& aufruf, const std::string& stEndung, NEibHelfer::ECalcType eCalc,
                              NEibHelfer::EBitLen eBit) {
  const std::string stName = std::to_string(NInternals::uDummyCount++) + stEndung;
  aufruf.pAufruf->vmfNeueVariable(stName, aufruf.objekte, NEibHelfer::eObjKonstante, eCalc, eBit, true, -1);
  return NInternals::mpVariablen.at(stName);
}

void vfnCheckeArgumentBereich(const std::string& stText, const char* kstMin, const char* kstMax) {
  const NEibHelfer::SWerte sBereich{kstMin, kstMax};
  const std::size_t uZiffern = (!stText.empty() && (stText[0] == '-' || stText[0] == '+')) ? 1 : 0;
  const bool bGanzzahl =
      stText.size() > uZiffern && std::all_of(stText.begin() + static_cast<long>(uZiffern), stText.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
  // A decimal integer too long for an int is out of range on the side of its
  // sign rather than passed unchecked.
  if (bGanzzahl) {
    NEibHelfer::vtfnCheckeWerteBereich<int>(stText, sBereich);
  } else {
    NEibHelfer::vtfnCheckeWerteBereichOderName<int>(stText, sBereich);
  }
}

CObjekt* pfnErsatzEnde(CObjekt* pObjekt) {
  std::vector<const CObjekt*> vcBesucht;
  while (pObjekt->pErsatz != nullptr && pObjekt->pErsatz != pObjekt) {
    // A chain that closes a cycle ends at the first object met again.
    if (std::find(vcBesucht.begin(), vcBesucht.end(), pObjekt) != vcBesucht.end()) break;
    vcBesucht.push_back(pObjekt);
    pObjekt = pObjekt->pErsatz;
  }
  return pObjekt;
}

void vfnCheckeArgTyp(NEibHelfer::EProcObjectType eID, const TKnotenConstIter& itArgument, int iPosition) {
  vfnCheckeArgArt(eID, ifnKnotenID(*itArgument), iPosition);
}

bool bfnInitGAMarkieren(CObjekt& objekt, const std::string& stAdresse) {
  if (objekt.eTyp != NEibHelfer::eObjGruppenadresse || objekt.stName != stAdresse) return false;
  objekt.bInitGA = true;
  return true;
}

void vfnFunktionsRueckgabeSetzen(CObjekt& objekt) {
  // Kept from call to call: every call of the program comes here.
  static std::vector<NEibHelfer::TEibTyp> vcTypen;
  vcTypen.assign(objekt.vcParameter.size() + 1, NEibHelfer::ktEibUndef);
  objekt.bmfSetzeTyp(NEibHelfer::efnErmittleRueckgabe(objekt.eTyp, vcTypen.data(), vcTypen.size()));
}

std::string stfnAufrufFall(const TKnotenConstIter& itKnoten, TObjektVektor& objekte, const SRahmen& r,
                           std::string& stWorkText) {
  SAufruf aufruf(itKnoten, objekte, r, stWorkText);

  // Resolution: the lowered name is the working text from here on.
  EProcObjectType eID = NEibHelfer::eObjOhneTyp;
  const int iEingebaut = ifnEingebauteFunktion(stWorkText, aufruf.stName, eID);
  stWorkText = aufruf.stName;
  if (iEingebaut == 0) {
    return pfnFunktionsMakro()(itKnoten, objekte, r, stWorkText);
  }
  aufruf.eID = eID;

  if (bfnFlag(eFlagKeinToplevel, eID) && r.eParentTyp == NEibHelfer::eObjOhneTyp) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler106,
                              NMeldungen::cMsg.stmfSyntax("Funktion darf nur im then-Zweig stehen: "));
  }

  unsigned uStatus = 0;
  const std::string stTeilText = r.stmfVermeideDoppeltes(itKnoten, objekte, eID, uStatus);
  if (uStatus == objekte.size() + 3) {
    stWorkText = stTeilText;
    return stWorkText;
  }
  aufruf.stTeilSchluessel = stTeilText;

  if (eID == NEibHelfer::eObjInitga) return stfnInitGA(aufruf);

  aufruf.pAufruf = objekte.pmfNeuAnhaengen();
  aufruf.uAufruf = static_cast<unsigned>(objekte.size() - 1);
  aufruf.pAufruf->eTyp = eID;
  aufruf.pAufruf->stName = aufruf.stName;

  vfnCheckeArgumentAnzahl(aufruf.stName, ufnKinder(itKnoten));
  r.vmfVerbinde(objekte, aufruf.uAufruf);

  if ((eID == NEibHelfer::eObjReadRs232 || eID == NEibHelfer::eObjSendRs232) && (sOptions.stInterface.empty() || sOptions.stInterface == "GM")) {
    NMeldungen::vfnAnwenderFehler(
        NMeldungen::eFehler67,
        NMeldungen::cMsg.stmfLaufzeit("Die RS232-Schnittstelle des Zarvos wird von der FT1.2 Schnittstelle "
                                      "bereits belegt. Ändern Sie bitte Ihre Konfiguration."));
  }

  if (bfnZeitFunktion(aufruf)) return stfnAbschluss(aufruf);

  if (eID == NEibHelfer::eObjAfter || eID == NEibHelfer::eObjDelay || eID == NEibHelfer::eObjCycle || eID == NEibHelfer::eObjAfterc ||
      eID == NEibHelfer::eObjDelayc) {
    vfnZeitgeberArgumente(aufruf);
    return stfnAbschluss(aufruf);
  }

  vfnAllgemeineArgumente(aufruf);
  vfnMeldungAusgabe(aufruf);
  return stfnAbschluss(aufruf);
}

}  // namespace NVelqor
