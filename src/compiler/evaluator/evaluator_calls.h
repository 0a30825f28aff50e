// The call case of the evaluator: a node «name(arguments)» or
// «address(arguments)» becomes the object of a built-in call, linked to its
// arguments, its companions and its generated dummy variables. Names that
// are no visible built-in function go to the function-macro expansion.
//
// The case is split over three sources: evaluator_calls.cpp (resolution,
// the general argument loop, argument kinds, constant arguments and the
// common completion), evaluator_time.cpp (the time and date switches) and
// evaluator_timers.cpp (after, delay, cycle, afterc, delayc and initga).
#pragma once

#include <string>

#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"
#include "types/eibhelper.h"

namespace NVelqor {

// Argument-kind check of the argument node at the 0-based position of a
// call of the function eID: CSyntaxError 18 "Ungültiger Datentyp" when the
// catalogue does not admit the node's kind there.
void vfnCheckeArgTyp(NEibHelfer::EProcObjectType eID, const TKnotenConstIter& itArgument, int iPosition);

// Marks an imported group address to be read at start-up: true, and the
// object's bInitGA set, when it has kind 51 and its name is the text exactly.
bool bfnInitGAMarkieren(CObjekt& objekt, const std::string& stAdresse);

// Gives a freshly built call object the value type that the signature
// table derives for it while its arguments' types are still open.
void vfnFunktionsRueckgabeSetzen(CObjekt& objekt);

// ---- Shared by the sources of the call case ----

// One call under evaluation: the frame's arguments and what the case has
// found out so far.
struct SAufruf {
  SAufruf(const TKnotenConstIter& itK, TObjektVektor& vcO, const SRahmen& r, std::string& stT)
      : itKnoten(itK), objekte(vcO), rahmen(r), stText(stT) {}

  const TKnotenConstIter& itKnoten;
  TObjektVektor& objekte;
  const SRahmen rahmen;  // the arguments the case received
  std::string& stText;  // the working text, growing into the call text

  std::string stName;  // the lowered name
  NEibHelfer::EProcObjectType eID = NEibHelfer::eObjOhneTyp;
  unsigned uAufruf = 0;        // index of the call object
  CObjekt* pAufruf = nullptr;  // the call object
  std::string stTeilSchluessel;  // key of the call in NInternals::mpParserObjekt
};

// The link flags of one argument evaluation.
struct SArgumentLink {
  NEibHelfer::EProcObjectType eParentTyp;
  bool bParameter;
  bool bParentAbhaengig;
  bool bVomParentAbhaengig;
  int iSlot;
  bool bEltern;
};

// Evaluates one argument node below the call object (or, for initga, below
// the call's own parent) and returns its canonical text.
std::string stfnArgument(SAufruf& aufruf, const TKnotenConstIter& itArgument, const SArgumentLink& link);

// Makes the next dummy variable: kind 6, the counter's value in decimal
// followed by stEndung, the given value type; returns it.
CObjekt* pfnNeueDummyVariable(SAufruf& aufruf, const std::string& stEndung, NEibHelfer::ECalcType eCalc,
                              NEibHelfer::EBitLen eBit);

// Range check of an argument's source text. A decimal integer outside the
// range is CRuntimeError 16 (above) or 17 (below); any other text (a name,
// an expression, a suffixed literal) is not checked.
void vfnCheckeArgumentBereich(const std::string& stText, const char* kstMin, const char* kstMax);

// The time and date switches (wtime ... day): true when the name is one of
// them and its arguments have been evaluated.
bool bfnZeitFunktion(SAufruf& aufruf);
// after, delay, cycle, afterc and delayc: arguments and dummy variables.
void vfnZeitgeberArgumente(SAufruf& aufruf);
// initga: no call object; marks the group address and returns the text.
std::string stfnInitGA(SAufruf& aufruf);

// The object at the end of the replacement chain that starts at pObjekt
// (pObjekt itself when it has no replacement).
CObjekt* pfnErsatzEnde(CObjekt* pObjekt);

}  // namespace NVelqor
