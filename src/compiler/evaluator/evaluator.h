// Evaluator: turns the syntax tree of one statement into linked objects of
// the object graph. stfnBasisEvaluator is one recursive operation over the
// tree; it dispatches on the node id to the case of that node kind, and
// every case returns the canonical text of its node, from which the
// enclosing cases build their functional texts.
#pragma once

#include <map>
#include <string>

#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"
#include "compiler/graph/parserstate.h"
#include "types/eibhelper.h"

namespace NVelqor {

// Kind of the parent of a statement at the top level of a line, and of an
// object that has no kind yet.
constexpr NEibHelfer::EProcObjectType keStatementEbene = NEibHelfer::EProcObjectType(0xffff);

// Empties the evaluator's own table of the declarations under evaluation,
// as at start-up.
void vfnEvaluatorZuruecksetzen();
// Whether an object was used as a parameter is a mark on the object itself
// (CObjekt::bAlsParameter): a copy of the graph carries it along.

// Evaluation of one parsed statement: creates object 0 when the vector is
// still empty, then evaluates the tree at statement level.
void vfnEvaluator(const TParseInfo& info, TObjektVektor& vcObjekte);

// Evaluates the node and everything below it.
//  eParentTyp          kind of the enclosing node's object (0xffff at statement level)
//  uParent             number of the enclosing node's object (0 at statement level)
//  bParameter          the node's object becomes the next parameter of the parent
//  bParentAbhaengig    the parent becomes a dependent of the node's object
//  bVomParentAbhaengig the node's object becomes a dependent of the parent
//  iSlot               reuse slot, -1 throughout
//  bEltern             the parent is entered in the object's parent list
//  iTor                number of the gate whose branch is evaluated, -1 none
// Syntax and runtime errors leave with " in >" + the node's working text +
// "< " appended (except "endif" missing, code 51, which passes unchanged).
std::string stfnBasisEvaluator(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                               NEibHelfer::EProcObjectType eParentTyp, unsigned uParent, bool bParameter,
                               bool bParentAbhaengig, bool bVomParentAbhaengig, int iSlot, bool bEltern, int iTor);

// Links the object uObjekt under the parent uParent as the flags say:
// parameter, gate (unless its kind never gets one), dependencies both ways
// and the parent list.
void vfnObjektBaum(TObjektVektor& vcObjekte, unsigned uObjekt, unsigned uParent, bool bParameter,
                   bool bParentAbhaengig, bool bVomParentAbhaengig, int iSlot, bool bEltern, int iTor);

// Sharing check of a subexpression, over NInternals::mpParserObjekt and the
// option flag SOptions::bNoDupe. With n objects at the call, uStatus becomes
// n + 1 (not tried, result empty), n + 2 (looked up, not found, result the
// rebuilt text) or the new object count + 3 (shared: result the shared
// object's functional text).
std::string stfnVermeideDoppeltes(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                                  NEibHelfer::EProcObjectType eTyp, unsigned uParent, bool bParameter,
                                  bool bParentAbhaengig, bool bVomParentAbhaengig, unsigned& uStatus);

// The arguments of stfnBasisEvaluator that every case receives: where the
// node's object goes in the graph. Gathered so that a case can link its
// objects with them and evaluate its children with them unchanged or with a
// few of them changed.
struct SRahmen {
  NEibHelfer::EProcObjectType eParentTyp;
  unsigned uParent;
  bool bParameter;
  bool bParentAbhaengig;
  bool bVomParentAbhaengig;
  int iSlot;
  bool bEltern;
  int iTor;

  // Evaluates the node with this frame as its arguments.
  std::string stmfAuswerten(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte) const;
  // Links the object uObjekt under the frame's parent as its flags say.
  void vmfVerbinde(TObjektVektor& vcObjekte, unsigned uObjekt) const;
  // Sharing check of the node as an object of kind eTyp under the frame's
  // parent (see stfnVermeideDoppeltes).
  std::string stmfVermeideDoppeltes(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                                    NEibHelfer::EProcObjectType eTyp, unsigned& uStatus) const;
  // The frame of an operand of the new object uObjekt of kind eTyp: the
  // operand becomes its next parameter and, with bAbhaengig, makes it a
  // dependent; the gate stays, the other flags are off.
  SRahmen smfOperand(NEibHelfer::EProcObjectType eTyp, unsigned uObjekt, bool bAbhaengig) const;
};

// ---- The cases of the dispatch. Each receives the node, the object vector,
// the frame of stfnBasisEvaluator's arguments and the node's working text,
// which it keeps current (the error context reads it) and returns. ----

// Built-in calls and function macros (node ids 5 and 36).
std::string stfnAufrufFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                           std::string& stWorkText);
// if ... then ... [else ...] endif (node id 14 with the text "if").
std::string stfnIfFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                       std::string& stWorkText);
// Names, ETS names, group-address literals and the comment wrapper of a
// primary (node ids 3, 4, 6, 21, 22, 24, 33).
std::string stfnNamensFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                           std::string& stWorkText);
// Prefix and infix operators (node ids 7 to 12).
std::string stfnOperatorFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                             std::string& stWorkText);
// Literal constants (node ids 1, 2, 18, 19, 20, 25, 26, 27, 31, 32, 34, 37).
std::string stfnLiteralFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                            std::string& stWorkText);

// The three parts of a written group address ('a/b/c' with its quotes and
// type keyword) must lie in 0..31, 0..7 and 0..255: else CRuntimeError 16
// (17 for a negative part) naming the range of the part.
void vfnPruefeGruppenadresse(const std::string& stLiteral);

// ---- Function macros ----

// A call of a name that is no visible built-in function: the macro module
// registers its expansion at start-up (nullptr: the default again).
using TFunktionsMakro = std::string (*)(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte,
                                        const SRahmen& rahmen, std::string& stWorkText);
void vfnFunktionsMakroSetzen(TFunktionsMakro pfnMakro);
// The default: raises CSyntaxError 6 "Funktion unbekannt".
std::string stfnKeinFunktionsMakro(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& rahmen,
                                   std::string& stWorkText);
// The registered expansion (the default while none is registered).
TFunktionsMakro pfnFunktionsMakro();

// ---- Rules of the if statement ----

// What a branch may not hold, checked on its gate: a dependent that takes
// the result of after/afterc (CSyntaxError 33) or delay/delayc (46)
// directly as a parameter, or eval anywhere below it (75).
void vfnZweigRegeln(const CObjekt& cTor);
// An else gate whose condition contains change, event, eventread,
// eventresponse or eventwrite: CSyntaxError 49 naming the function.
void vfnElseAbhaengigkeit(const CObjekt& cElse);

// ---- Constants ----

// After a declaration: when the declared variable's first parameter is a
// constant of a recorded type, enter its value under the declared name in
// the constant table of that type and the constant in mpCOKonstante.
void vfnKonstanteEintragen(const std::string& stName, const CObjekt& cVariable);

// Whether the declared name is bound to a constant of the given type; if so
// its stored value text goes to stWert. The table is chosen by calculation
// type and bit length (u 8 bit; u/s 16 bit; u/s 32 bit; c; f); any other
// type gives false.
bool bfnIstKonstante(const std::string& stName, std::string& stWert, NEibHelfer::ECalcType eCalc,
                     NEibHelfer::EBitLen eBit);

}  // namespace NVelqor
