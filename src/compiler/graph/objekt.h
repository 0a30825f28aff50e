// The object graph of a compiled program: one CObjekt per variable,
// constant, imported group address, operator, built-in call, if gate and
// the other auxiliary objects of the evaluator; the object vector that holds
// them (an object's index is its number in every output file); the two
// lookups by name; the parser state the evaluator reads; and the symbol
// tables of the evaluator.
#pragma once

#include "compiler/graph/funktional.h"
#include "compiler/graph/kompakt.h"
#include "compiler/graph/namen.h"
#include "compiler/graph/objektindex.h"
#include "compiler/graph/parserstate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "types/eibhelper.h"

namespace NVelqor {

class CObjekt;
class CObjektVektor;
enum EFlag : int;  // a flag table of the catalogue
using TObjektVektor = CObjektVektor;
// Each object of one graph to its copy in another (CObjektVektor::vmfKopieVon).
using TObjektZuordnung = std::unordered_map<const CObjekt*, CObjekt*>;
// The copy of the object, or the object itself when the map has none.
CObjekt* pfnAbbild(CObjekt* pObjekt, const TObjektZuordnung& mpZuordnung);

// One object of the compiled program. A plain class: the objects of a
// compilation are made by the store of its object vector (CObjektVektor),
// start with the values below and live as long as that vector, so a pointer
// to one stays valid for the whole run, also after the passes have taken it
// out of the order.
class CObjekt {
 public:
  NEibHelfer::EProcObjectType eTyp = NEibHelfer::eObjOhneTyp;      // kind: built-in id or special kind
  NEibHelfer::EBitLen eBitLen = NEibHelfer::eBitUndef;  // 0 = open
  NEibHelfer::ECalcType eCalcTyp = NEibHelfer::eCalcUndef;  // 0 = open
  int uStringLen = 0;          // length of a string value
  CWertText stWert;          // value text of a constant, with its type suffix
  std::string stName;        // variable name, literal text, function name ...
  CText stFunktional;        // defining text(s), further ones joined by "|"
  CObjektListe vcParameter;                 // operands and arguments, in source order
  CObjekt* pErsatz = nullptr;               // replacement for the minimisation
  CObjektListe vcEltern;                    // parents it was hooked under, no duplicates
  // Objects evaluated after this one, acyclic. While statements are
  // evaluated it grows only through vmfNeueAbhaengigkeit, which keeps the
  // reverse links of the objects of a store; the passes edit it freely.
  CObjektListe vcAbhaengigkeiten;
  CObjektListe vcLeerObjekte;               // empty objects standing for shared uses
  CEigenschaften mpEigenschaften;           // ESF properties by column name
  CObjekt* pTor = nullptr;     // the if or else gate it was created under
  bool bBitLenFest = false;    // bit length given by bmfSetzeTyp
  bool bCalcTypFest = false;   // calculation type given by bmfSetzeTyp
  bool bTypKomplett = false;   // both halves given
  bool bVordefiniert = false;  // declared by a predefined statement
  bool bInitGA = false;        // group address read at start-up
  // A variable some object took as a parameter: only such a variable can be
  // reached from another definition, so only its declaration needs the
  // evaluator's search for a cycle of definitions.
  bool bAlsParameter = false;

  // Gives the value type half by half; a half that is 0 is left alone.
  // True when the argument had a non-zero half. Conflicts raise
  // CRuntimeError 12.
  bool bmfSetzeTyp(const NEibHelfer::TEibTyp& tTyp);
  // True for an empty object standing for a shared subexpression.
  bool bmfIstLeerObjekt() const;
  // Records a definition text. The first one becomes the functional text
  // and is registered in NInternals::mpFunktionale; further ones are joined
  // with "|". The object's own name records nothing (except the first time
  // on a group-address variable). Redefining a predefined name is
  // CSyntaxError 24 (internal error 121 while the predefined statements are
  // parsed, user error 24 when the last predefined statement meets a name
  // the program defined); a second declaration of a variable in the program
  // or a function macro is CSyntaxError 35. A constant's value text becomes
  // its name.
  void vmfSetzeFunktional(const CText& stText);
  void vmfSetzeFunktional(const std::string& stText);
  void vmfSetzeFunktional(const char* kstText) { vmfSetzeFunktional(std::string(kstText)); }
  // Appends a parameter; duplicates are allowed.
  void vmfNeuerParameter(CObjekt* pObjekt);
  // Appends an empty object that stands for a later use of this one.
  void vmfNeuesLeerObjekt(CObjekt* pObjekt);
  // Makes pObjekt a dependent of this one unless that closes a cycle; such a
  // dependency is dropped without a message.
  void vmfNeueAbhaengigkeit(CObjekt* pObjekt);
  // True when pObjekt is reachable from this object through dependencies.
  bool bmfTesteRekursion(const CObjekt* pObjekt) const;
  // True when this object or any object below it in the parameter lists has
  // the kind.
  bool bmfTesteParameterRekursiv(NEibHelfer::EProcObjectType eSuchTyp) const;
  // On a gate: every object of the kind found below the gate's dependents
  // becomes a dependent of the gate. Nested gates end the search.
  void vmfRekursivEinhaengenBisIf(NEibHelfer::EProcObjectType eSuchTyp);
  // The same for every kind that is a key of the table, in ascending order,
  // as one call per kind would do it, with one search for all kinds.
  void vmfRekursivEinhaengenBisIf(const std::map<NEibHelfer::EProcObjectType, bool>& mpArten);
  // The same for the kinds of a flag table of the catalogue, looked up by
  // their flags.
  void vmfRekursivEinhaengenBisIf(EFlag eFlag);
  // Search of this object as a dependent of the gate pTorObjekt: appends the
  // objects of the kind to vcGefunden.
  void vmfRekursivEinhaengenBisIf(NEibHelfer::EProcObjectType eSuchTyp, std::vector<CObjekt*>& vcGefunden,
                                  const CObjekt* pTorObjekt);
  // Search below this object's parameters (gates do not stop it).
  void vmfRekursivEinhaengen(NEibHelfer::EProcObjectType eSuchTyp, std::vector<CObjekt*>& vcGefunden,
                             const CObjekt* pTorObjekt);
  // Value text of a constant without its type suffix; empty for others.
  std::string kstmfWert() const;
  // Creates and registers a named object unless the name is registered.
  // Position -1 appends, otherwise the object is inserted at that index.
  // With bAnlegen false an unknown name is CSyntaxError 15. Does not use
  // the object it is called on.
  void vmfNeueVariable(const std::string& stVarName, TObjektVektor& vcObjekte, NEibHelfer::EProcObjectType eNeuTyp,
                       NEibHelfer::ECalcType eCalc, NEibHelfer::EBitLen eBit, bool bAnlegen, int iPosition);

 private:
  friend class CObjektVektor;
  friend class CObjektSpeicher;

  // Bookkeeping of the graph, not part of the object's meaning; kept small
  // (a program at the object limit has some 65,000 objects).
  // Made by a store: the reverse links below are kept for it.
  bool bImSpeicher = false;
  // A dependency was added to or from an object that is in no store: the
  // reverse links of this one may be incomplete.
  bool bVorgaengerUnvollstaendig = false;
  // Where the object stood in the object vector when last seen there.
  mutable std::uint32_t uPositionsHinweis = 0;
  // Objects that list this one as a dependent (kept by vmfNeueAbhaengigkeit),
  // so that a new dependency is checked from whichever side is smaller.
  CObjektListe vcVorgaenger;
  // Mark of the graph searches: the number of the last search that reached
  // the object. The search from both ends numbers its forward and its
  // backward side apart, and it ends where they meet, so one mark serves
  // both sides.
  mutable std::uint64_t uMarke = 0;

  // The number of a new search: an object whose mark holds it has been
  // reached by that search.
  static std::uint64_t ufnNeueSuche();

  bool bmfKenntAbhaengigen(const CObjekt* pObjekt) const;
  // The search of the two calls above for the kinds bGesucht accepts.
  void vmfRekursivEinhaengenBisIfWo(const std::function<bool(NEibHelfer::EProcObjectType)>& bGesucht);
  bool bmfErreichtVonSchnell(const CObjekt* pVon) const;
};

// Owns the objects of one compilation: they are made here, keep their
// address for the store's whole life and are freed together with it, in
// blocks, never one by one.
class CObjektSpeicher {
 public:
  CObjektSpeicher() = default;
  CObjektSpeicher(const CObjektSpeicher&) = delete;
  CObjektSpeicher& operator=(const CObjektSpeicher&) = delete;
  CObjektSpeicher(CObjektSpeicher&&) = default;
  CObjektSpeicher& operator=(CObjektSpeicher&&) = default;

  // A new object with the starting values of CObjekt.
  CObjekt* pmfNeu();
  // Number of objects made.
  std::size_t umfAnzahl() const { return uAnzahl; }
  // The i-th object made (i below umfAnzahl()).
  CObjekt* pmfObjekt(std::size_t i) const { return &vcBloecke[i / kuBlock][i % kuBlock]; }
  // The number i of an object this store made, umfAnzahl() for any other.
  std::size_t umfNummer(const CObjekt* pObjekt) const;

 private:
  static constexpr std::size_t kuBlock = 512;
  std::vector<std::unique_ptr<CObjekt[]>> vcBloecke;
  std::size_t uAnzahl = 0;
};

// The object vector: the objects of a program in their order (an object's
// index is its number in every output file) together with the store that
// owns them. Every object made for the program comes from pmfNeu (or one of
// the helpers below) and stays alive until the vector is destroyed, also
// when the passes take it out of the order. The order is a plain vector of
// pointers; the vector cannot be copied (it owns its objects), a plain
// std::vector<CObjekt*> serves as a copy of the order.
class CObjektVektor : public std::vector<CObjekt*> {
 public:
  using std::vector<CObjekt*>::vector;
  CObjektVektor() = default;
  CObjektVektor(const CObjektVektor&) = delete;
  CObjektVektor& operator=(const CObjektVektor&) = delete;
  CObjektVektor(CObjektVektor&&) = default;
  CObjektVektor& operator=(CObjektVektor&&) = default;

  // A new object owned by this vector, not yet in the order.
  CObjekt* pmfNeu() { return speicher.pmfNeu(); }
  // A new object appended to the order.
  CObjekt* pmfNeuAnhaengen();
  // Appends or inserts an object at uPosition, shifting the ones behind it.
  void vmfEinfuegen(std::size_t uPosition, CObjekt* pObjekt);
  // Exchanges the objects at two positions.
  void vmfTausche(std::size_t a, std::size_t b);
  // Position of the object in the order (every object stands in it at most
  // once), or the size when it is not in it.
  std::size_t umfPosition(const CObjekt* pObjekt) const;

  // For passes that look up many positions while they reorder a vector of
  // objects: every object notes its position in vc, and then the noted
  // position of an object is found without a search; vc.size() when the
  // object is not (or no longer) at its noted position. A pass that moves
  // objects notes their new places with vfnMerken.
  static void vfnPositionenMerken(const std::vector<CObjekt*>& vc);
  static void vfnMerken(const CObjekt* pObjekt, std::size_t uPosition) {
    pObjekt->uPositionsHinweis = static_cast<std::uint32_t>(uPosition);
  }
  static std::size_t ufnGemerktePosition(const std::vector<CObjekt*>& vc, const CObjekt* pObjekt) {
    const std::size_t u = pObjekt == nullptr ? vc.size() : pObjekt->uPositionsHinweis;
    return u < vc.size() && vc[u] == pObjekt ? u : vc.size();
  }
  // Number of objects the store made.
  std::size_t umfImSpeicher() const { return speicher.umfAnzahl(); }
  // Makes this empty vector a copy of the other: a new object for every
  // object the other's store made (in the order or not), equal to it but
  // for every pointer to an object of the other, which names that object's
  // copy, and the other's order. mpZuordnung gets each object's copy.
  // Whoever adds a member that points to an object maps it here too.
  void vmfKopieVon(const CObjektVektor& quelle, TObjektZuordnung& mpZuordnung);

  // The object limit checked while the objects are made: user error 29, as
  // the object file would give it, once more objects than
  // SOptions::uMaxObjects are certain to reach the object file. Cheap while
  // the order holds no more objects than the limit.
  void vmfObjektGrenzePruefen() {
    if (size() > uNaechsteZaehlung) vmfObjektGrenzeZaehlen();
  }
  // Ends with that error as vmfObjektGrenzePruefen would, if it would, when
  // it is called after each of uNeue more objects that reach the object
  // file are appended (and nothing else changes); otherwise changes nothing.
  void vmfObjektGrenzeVorausPruefen(std::size_t uNeue) const;

 private:
  CObjektSpeicher speicher;
  // Order size above which the objects are counted next (objektgrenze.cpp).
  std::size_t uNaechsteZaehlung = 0;

  void vmfObjektGrenzeZaehlen();
};

// A value text without its type suffix: the last three characters go only
// when they are a numeric type keyword (u08, s16, f32 ...), in any letter
// case; 3.14 and 12 stay whole, 5u08 gives 5, -3s16 gives -3. String texts
// keep their c14 / c1400 endings. Used for the constant tables and the DEF
// field of the object records.
std::string stfnOhneTypSuffix(const std::string& stWert);

// Empties the symbol tables of NInternals below (and the dummy counter), as
// at start-up; the objects belong to their object vector.
void vfnObjektTabellenZuruecksetzen();

// The object registered under the variable name; nullptr when there is none.
CObjekt* pfnVariable(const std::string& stVarName);

// Object number of the variable registered under the name: its first
// position in the vector, or the vector's size when it is no longer in it.
// An unknown name is user error 9 with bMussExistieren, else a new unnamed
// object is appended and its index returned.
unsigned ufnHoleIndex(const std::string& stVarName, TObjektVektor& vcObjekte, bool bMussExistieren);
// The same for a functional text registered by vmfSetzeFunktional; an
// unknown text with bMussExistieren is internal error 103.
unsigned ufnHoleFunktionalIndex(const std::string& stText, TObjektVektor& vcObjekte, bool bMussExistieren);

}  // namespace NVelqor

// The evaluator's symbol tables: built empty, filled during evaluation,
// never cleared.
namespace NInternals {

extern NVelqor::CNamenTabelle mpVariablen;                          // variable name -> object
extern NVelqor::CFunktionalTabelle mpFunktionale;                  // (name +) functional text -> object
extern std::map<std::string, NVelqor::CObjekt*> mpParserObjekt;     // subtree text -> object
extern std::map<std::string, NVelqor::CObjekt*> mpSzenen;           // scene key -> object
extern std::map<std::string, NVelqor::CObjekt*> mpSingulaerObjekt;  // key of a one-off object -> object
extern NVelqor::CObjektIndex mpIndex;                               // object -> position, rebuilt by the passes
// Declared constants by value type: name -> value text without suffix.
extern std::map<std::string, std::string> mpKonstanteU08;
extern std::map<std::string, std::string> mpKonstanteX16;
extern std::map<std::string, std::string> mpKonstanteX32;
extern std::map<std::string, std::string> mpKonstanteF;
extern std::map<std::string, std::string> mpKonstanteCXX;
extern std::map<std::string, NVelqor::CObjekt*> mpCOKonstante;  // declared name -> its constant object
// Numbers the dummy variables the call case generates.
extern unsigned uDummyCount;

}  // namespace NInternals

namespace NVelqor {

// The symbol tables of NInternals above as one value, for a copy of the
// state of a compilation: the tables now, the tables with every object
// replaced by its copy, and the tables set from such a value.
struct SSymbolTabellen {
  CNamenTabelle mpVariablen;
  CFunktionalTabelle mpFunktionale;
  std::map<std::string, CObjekt*> mpParserObjekt;
  std::map<std::string, CObjekt*> mpSzenen;
  std::map<std::string, CObjekt*> mpSingulaerObjekt;
  CObjektIndex mpIndex;
  std::map<std::string, std::string> mpKonstanteU08;
  std::map<std::string, std::string> mpKonstanteX16;
  std::map<std::string, std::string> mpKonstanteX32;
  std::map<std::string, std::string> mpKonstanteF;
  std::map<std::string, std::string> mpKonstanteCXX;
  std::map<std::string, CObjekt*> mpCOKonstante;
  unsigned uDummyCount = 0;
};
SSymbolTabellen sfnSymbolTabellen();
SSymbolTabellen sfnAbgebildet(SSymbolTabellen tabellen, const TObjektZuordnung& mpZuordnung);
void vfnSymbolTabellenSetzen(SSymbolTabellen tabellen);

}  // namespace NVelqor
