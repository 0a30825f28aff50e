// The passes over the finished object graph, run by main after every
// statement has been evaluated, in this order: ordering, type check,
// default types, type check again, minimisation. Afterwards every object
// has its final position in the object vector (its object number) and
// NInternals::mpIndex maps each object to that position.
#pragma once

#include <string>
#include <vector>

#include "compiler/graph/objekt.h"
#include "diagnostics/messages.h"
#include "types/eibhelper.h"

namespace NVelqor {

// ---- Type inference and checks (passes_types.cpp) ----

// Settles and checks the value type of every object, in vector order. The
// first type error is printed with its number and ends the process with
// that number as exit status.
void vfnCheckeDatentypen(TObjektVektor& vcObjekte);

// The inference of every object in vector order, as vfnCheckeDatentypen
// runs it, but the first error is thrown instead of reported.
void vfnKonvertiereTypen(TObjektVektor& vcObjekte);

// The three steps main runs after the ordering: the type check, the default
// types (vfnDefaultEibTypen), the type check again. The second check goes on
// from the state the first one left: it infers again only the objects whose
// type a default changed and those that read them, which gives what a whole
// second run gives. The first error is reported as by vfnCheckeDatentypen.
void vfnCheckeMitVorgaben(TObjektVektor& vcObjekte);

// The same three steps with the first error thrown instead of reported.
void vfnKonvertiereMitVorgaben(TObjektVektor& vcObjekte);

// The inference of one object and of everything below it in the parameter
// lists. Throws NMeldungen::CSyntaxError or NMeldungen::CRuntimeError with
// the decorated texts; a parameter cycle is CSyntaxError 36 (see
// stfnZirkulaereDefinition).
void vfnKonvertiereTyp(CObjekt& objekt);

// Number and text of the circular-definition error: a variable whose value
// depends on itself. The evaluator's check (a CSyntaxError) and the type
// pass report the same error, so both take the text from here.
constexpr NMeldungen::EMeldungenID keFehlerZirkulaer = NMeldungen::eFehler36;
// The translated message "Zirkuläre Definition der Variable: >name<".
std::string stfnZirkulaereDefinition(const std::string& stName);

// ---- Ordering (passes_order.cpp, the dependency order and the cycle check in
// passes_dependency.cpp) ----

// Puts the object vector into its final order: every object before its
// dependents, then group addresses and eibtelegramm calls in front of the
// user program and the parameter-free calls and message outputs at the end.
// Also turns afterc/delayc into after/delay and runs the gate alignment.
// Rebuilds NInternals::mpIndex and moves the marks of cParserZustand.
void vfnSortiereBaum(TObjektVektor& vcObjekte);

// The step of vfnSortiereBaum that keeps the dependency lists free of
// cycles: a depth-first search from every object in vector order, through
// the lists in their order (objects outside the vector included), drops
// each entry that leads back to an object whose search is still open. On
// an acyclic graph nothing changes.
void vfnZyklenEntfernen(const std::vector<CObjekt*>& vcObjekte);

// Every object before the objects of its dependency list, each where the
// plain scan puts it: from the front, an object that has a dependent in
// front of it changes places with the foremost one and the scan goes on
// right behind that place. Objects that are not in the vector, and null
// entries of the lists, are passed over. The lists must be free of cycles.
void vfnAbhaengigkeitsOrdnung(std::vector<CObjekt*>& vcObjekte);
// The same, the places taken one by one for about uArbeit steps of work and
// then run-wise (the plain call chooses the budget from the size; the two
// ways give one order, and the tests run both). A vector that holds no
// object twice and no null entry has afterwards every place noted
// (CObjektVektor::vfnPositionenMerken).
void vfnAbhaengigkeitsOrdnung(std::vector<CObjekt*>& vcObjekte, std::size_t uArbeit);
// vfnZyklenEntfernen, then vfnAbhaengigkeitsOrdnung, with one copy of the
// dependency lists for both.
// Afterwards every object of the vector has its place noted
// (CObjektVektor::vfnPositionenMerken).
void vfnZyklenUndOrdnung(std::vector<CObjekt*>& vcObjekte);

// Gate alignment of one object: kinds that never get a gate lose theirs;
// an if or else gate drops such kinds from its dependency list.
void vfnTorAbgleich(CObjekt& objekt);

// ---- Default types and minimisation (passes_minimise.cpp) ----

// Gives group-address variables (kind 51) and input objects (kind 14)
// without a calculation type their default one. An input object without
// parameter is internal error 140.
void vfnDefaultEibTypen(TObjektVektor& vcObjekte);
// The same for one object.
void vfnDefaultEibTyp(CObjekt& objekt);

// Merges every object that has a replacement into it: references in all
// parameter and dependency lists are rewritten, the replaced objects leave
// the vector (they are not freed) and NInternals::mpIndex is rebuilt.
void vfnMinimiereBaum(TObjektVektor& vcObjekte);

// Brings objekt up to date for the replacement of pAlt by pNeu: the
// replacement takes over pAlt's dependents and gate, every other object
// refers to pNeu where it referred to pAlt. Dependency lists stay free of
// duplicates.
void vfnErsetze(CObjekt& objekt, CObjekt* pAlt, CObjekt* pNeu);

}  // namespace NVelqor
