// Evaluator case of the if statement: a then gate (kind 25) and, with an
// else part, an else gate (kind 47), each with its own copy of the
// condition; the branch statements become dependents of their gate.
#include <string>

#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/subtree.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

using NEibHelfer::EProcObjectType;
using NMeldungen::cMsg;

// The kinds an else gate's condition may not contain, in the order they are
// looked for.
constexpr EProcObjectType kaeElseVerboten[] = {NEibHelfer::eObjChange, NEibHelfer::eObjEvent, NEibHelfer::eObjEventRead,
                                               NEibHelfer::eObjEventResponse, NEibHelfer::eObjEventWrite};

CObjekt* pfnNeuesTor(TObjektVektor& vcObjekte, EProcObjectType eTyp, const char* kstName, unsigned& uTor) {
  CObjekt* pTor = vcObjekte.pmfNeuAnhaengen();
  uTor = static_cast<unsigned>(vcObjekte.size() - 1);
  pTor->eTyp = eTyp;
  pTor->stName = kstName;
  pTor->bmfSetzeTyp(NEibHelfer::TEibTyp(NEibHelfer::eBit1, NEibHelfer::eCalcBit));
  return pTor;
}

// Position of the child in front of the keyword, searched from uStart.
bool bfnFinde(const TKnoten& knoten, const char* kstSchluessel, unsigned uStart, unsigned& uVor) {
  unsigned uIndex = uStart;
  std::string stText;
  int iID = 0;
  if (ifnFindeParserNode(knoten, kstSchluessel, uIndex, stText, iID) == 0) return false;
  uVor = uIndex;
  return true;
}

TKnotenConstIter itfnKind(const TKnoten& knoten, unsigned uIndex) {
  return knoten.children.begin() + static_cast<long>(uIndex);
}

// The condition below a gate. At statement level it stands on its own; in
// a branch its objects join the enclosing gate and parent list.
std::string stfnBedingung(const TKnoten& knoten, TObjektVektor& vcObjekte, EProcObjectType eTorTyp, unsigned uTor,
                          const SRahmen& e, unsigned& uBedingung) {
  if (!bfnFinde(knoten, "then", 0, uBedingung)) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler51, cMsg.stmfSyntax("Die Bedingung des if-Ausdrucks fehlt!"));
  }
  const bool bOben = e.eParentTyp == keStatementEbene;
  const SRahmen bedingung{eTorTyp, uTor, true, true, false, bOben ? -1 : e.iSlot, !bOben, bOben ? -1 : e.iTor};
  return bedingung.stmfAuswerten(itfnKind(knoten, uBedingung), vcObjekte);
}

// Appends the three parts; the middle one is computed before anything is
// appended, as a sum of the three would be.
void vfnAnhaengen(std::string& st, const char* kstVor, const std::string& stMitte, const char* kstNach) {
  st += kstVor;
  st += stMitte;
  st += kstNach;
}

bool bfnDirekterParameter(const CObjekt& cObjekt, EProcObjectType eTyp1, EProcObjectType eTyp2) {
  for (const CObjekt* p : cObjekt.vcParameter) {
    if (p != nullptr && (p->eTyp == eTyp1 || p->eTyp == eTyp2)) return true;
  }
  return false;
}

}  // namespace

void vfnZweigRegeln(const CObjekt& cTor) {
  for (const CObjekt* pD : cTor.vcAbhaengigkeiten) {
    if (bfnDirekterParameter(*pD, NEibHelfer::eObjAfter, NEibHelfer::eObjAfterc)) {
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler33, cMsg.stmfSyntax("Keine after-Funktion im then/else Zweig "));
    }
    if (bfnDirekterParameter(*pD, NEibHelfer::eObjDelay, NEibHelfer::eObjDelayc)) {
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler46, cMsg.stmfSyntax("Keine delay-Funktion im then/else Zweig "));
    }
    if (pD->bmfTesteParameterRekursiv(NEibHelfer::eObjEval)) {
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler75, cMsg.stmfSyntax("Keine eval-Funktion im then/else Zweig "));
    }
  }
}

namespace {

// Functions that their gate triggers directly are pulled up to it.
void vfnHochziehen(CObjekt& cTor) {
  cTor.vmfRekursivEinhaengenBisIf(eFlagRekursiv);
}

void vfnTorAbschliessen(TObjektVektor& vcObjekte, unsigned uTor, const std::string& stFunktional, const SRahmen& e) {
  CObjekt* pTor = vcObjekte[uTor];
  pTor->vmfSetzeFunktional(stFunktional);
  e.vmfVerbinde(vcObjekte, uTor);
  vfnZweigRegeln(*pTor);
  vfnHochziehen(*pTor);
}

}  // namespace

void vfnElseAbhaengigkeit(const CObjekt& cElse) {
  for (const EProcObjectType eVerboten : kaeElseVerboten) {
    if (!cElse.bmfTesteParameterRekursiv(eVerboten)) continue;
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler49,
                              cMsg.stmfSyntax("Else-Zweig darf nicht abhängig von folgender Funktion sein:") + "\"" +
                                  stfnFunktionsName(eVerboten) + "\"");
  }
}

std::string stfnIfFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& e,
                       std::string& stWorkText) {
  const TKnoten& knoten = *itKnoten;

  unsigned uThen = 0;
  pfnNeuesTor(vcObjekte, NEibHelfer::eObjThen, "if_then", uThen);
  stWorkText = "if_then";
  unsigned uBedingung = 0;
  vfnAnhaengen(stWorkText, " ", stfnBedingung(knoten, vcObjekte, NEibHelfer::eObjThen, uThen, e, uBedingung), "");

  unsigned uThenTeil = 0;
  const bool bElse = bfnFinde(knoten, "else", uBedingung + 2, uThenTeil);
  if (!bElse && !bfnFinde(knoten, "endif", uBedingung + 2, uThenTeil)) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler51, cMsg.stmfSyntax("Keine Anweisung im then-Zweig vorhanden"));
  }
  vfnAnhaengen(stWorkText, " then ",
               SRahmen{NEibHelfer::eObjThen, uThen, false, false, true, e.iSlot, false, static_cast<int>(uThen)}
                   .stmfAuswerten(itfnKind(knoten, uThenTeil), vcObjekte),
               " endif ");
  vfnTorAbschliessen(vcObjekte, uThen, stWorkText, e);
  if (!bElse) return stWorkText;

  const std::string stThenText = stWorkText;
  stWorkText = "if_else";
  unsigned uElse = 0;
  CObjekt* pElse = pfnNeuesTor(vcObjekte, NEibHelfer::eObjElse, "if_else", uElse);
  vfnAnhaengen(stWorkText, " ", stfnBedingung(knoten, vcObjekte, NEibHelfer::eObjElse, uElse, e, uBedingung), "");
  vfnElseAbhaengigkeit(*pElse);

  unsigned uVorElse = 0;
  bfnFinde(knoten, "else", uBedingung + 2, uVorElse);
  unsigned uElseTeil = 0;
  if (!bfnFinde(knoten, "endif", uVorElse + 1, uElseTeil)) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler51, cMsg.stmfSyntax("Keine Anweisung im else-Zweig vorhanden"));
  }
  vfnAnhaengen(stWorkText, " then ",
               SRahmen{NEibHelfer::eObjElse, uElse, false, false, true, -1, false, static_cast<int>(uElse)}
                   .stmfAuswerten(itfnKind(knoten, uElseTeil), vcObjekte),
               " endif ");
  vfnTorAbschliessen(vcObjekte, uElse, stWorkText, e);
  stWorkText = stThenText;
  return stWorkText;
}

}  // namespace NVelqor
