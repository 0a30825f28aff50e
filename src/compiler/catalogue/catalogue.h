// The built-in function catalogue: every built-in function of the statement
// language by its lower-case keyword, with its id (the object kind of each
// call), its argument count, its scheduling flags, the string-length rule of
// its result, the argument positions that must be constants and the grammar
// node kinds its arguments may have.
//
// The tables are filled once by NInternals::vfnInitKatalog() during start-up
// and never change afterwards. Other modules read them only through the
// reading functions of NVelqor below.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "compiler/grammar/typid.h"
#include "types/eibhelper.h"

namespace NInternals {

// A flag table: an id is flagged when it is present; every value is true.
using TFlagTabelle = std::map<NEibHelfer::EProcObjectType, bool>;

// keyword -> id, the 219 keywords of the statement language.
extern std::map<std::string, NEibHelfer::EProcObjectType> mpFunktionsliste;
// keywords that name an id but may not be written as a call (`input`).
extern std::map<std::string, NEibHelfer::EProcObjectType> mpVersteckteFunktionsliste;
// keyword -> argument count: n >= 0 exactly n, -n at least n, no entry no check.
extern std::map<std::string, int> mpFunktionsArgumente;

// The eleven flag tables, keyed by id.
extern TFlagTabelle mpParameterfreiKeinUmsort;  // no argument triggers the call
extern TFlagTabelle mpParameterfrei;            // call not listed by its arguments
extern TFlagTabelle mpParameterVorne;           // moved to the front of the objects
extern TFlagTabelle mpParameter1GA;             // first argument is a group address
extern TFlagTabelle mpKeinToplevel;             // only inside a then or else branch
extern TFlagTabelle mpKeinGTE;                  // never gets the enclosing gate
extern TFlagTabelle mpErsetzung;                // replaced by its first argument
extern TFlagTabelle mpMSGOut;                   // gets a message-output companion
extern TFlagTabelle mpAsync;                    // completes later; triggers its assignment
extern TFlagTabelle mpRekursiv;                 // triggered directly by its gate
extern TFlagTabelle mpReSort;                   // async, yet moved to the end

// id -> string-length rule of the result: -1 longest parameter, n >= 0 the
// length of parameter n, n <= -2 the fixed length -n.
extern std::map<NEibHelfer::EProcObjectType, int> mpStringLen;
// id -> 0-based argument positions that must be constants.
extern std::map<NEibHelfer::EProcObjectType, std::vector<int>> mpKonstParameter;
// id -> (position, or -1 for every position without a row) -> admitted kinds.
extern std::map<NEibHelfer::EProcObjectType, std::map<int, std::vector<NVelqor::ETypID>>> mpParameter;

// ---- The data rows from which the tables are filled ----

// Flag bits of a keyword row: bit n stands for flag table n of NVelqor::EFlag.
constexpr unsigned kuPfKU = 1u << 0;       // ParameterfreiKeinUmsort
constexpr unsigned kuPfrei = 1u << 1;      // Parameterfrei
constexpr unsigned kuPVorne = 1u << 2;     // ParameterVorne
constexpr unsigned kuP1GA = 1u << 3;       // Parameter1GA
constexpr unsigned kuKeinTop = 1u << 4;    // KeinToplevel
constexpr unsigned kuKeinGTE = 1u << 5;    // KeinGTE
constexpr unsigned kuErsetz = 1u << 6;     // Ersetzung
constexpr unsigned kuMSGOut = 1u << 7;     // MSGOut
constexpr unsigned kuAsync = 1u << 8;      // Async
constexpr unsigned kuRekursiv = 1u << 9;   // Rekursiv
constexpr unsigned kuReSort = 1u << 10;    // ReSort
constexpr unsigned kuVersteckt = 1u << 16; // hidden keyword (not a flag table)

// Marks "no count entry" and "no string-length rule" in a row.
constexpr int kiOhne = -0x7fffffff;
// The count "at least n" as it is stored.
constexpr int kifMindestens(int n) { return -n; }

// One keyword registration.
struct SFunktionsZeile {
  const char* kstName;   // the keyword, lower case
  int iID;               // NEibHelfer::EProcObjectType
  int iAnzahl;           // argument count as stored, or kiOhne
  unsigned uFlags;       // kuPfKU | ...
  int iStringLen;        // string-length rule, or kiOhne
  int iKonstAnzahl;      // number of constant positions (0 to 2)
  int aiKonst[2];        // the constant positions, in stored order
};

// One row of argument kinds: function id, position (-1: every other).
struct SArgArtZeile {
  int iID;
  int iPosition;
  int iArtAnzahl;
  NVelqor::ETypID aeArten[6];
};

// The keyword registrations in their fixed order (219 rows).
extern const SFunktionsZeile kaFunktionsZeilen[];
extern const std::size_t kuFunktionsZeilen;
// Ids that never get the enclosing gate, entered before the first keyword.
extern const int kaKeinGTEBasis[];
extern const std::size_t kuKeinGTEBasis;
// The argument-kind rows, in map order.
extern const SArgArtZeile kaArgArtZeilen[];
extern const std::size_t kuArgArtZeilen;

// A keyword and the id that the object-kind header gives it.
struct SArtName {
  NEibHelfer::EProcObjectType eID;
  const char* kstName;  // the keyword, lower case
};
// Every kind of the object-kind header that a keyword names.
extern const SArtName kaArtNamen[];
extern const std::size_t kuArtNamen;
// The first row whose keyword the catalogue does not know or registers with
// another id, or -1 when all agree.
long ifnArtNamenAbweichung(const SArtName* paZeilen, std::size_t uZeilen);

// Fills the catalogue tables from the rows above; later calls do nothing.
// The names of the object-kind header are checked against them: a kind
// whose keyword stands for another id is internal error 133.
void vfnInitKatalog();

}  // namespace NInternals

namespace NVelqor {

// The eleven flag tables, in the order of their bits in a keyword row.
enum EFlag : int {
  eFlagParameterfreiKeinUmsort = 0,
  eFlagParameterfrei,
  eFlagParameterVorne,
  eFlagParameter1GA,
  eFlagKeinToplevel,
  eFlagKeinGTE,
  eFlagErsetzung,
  eFlagMSGOut,
  eFlagAsync,
  eFlagRekursiv,
  eFlagReSort,
  eFlagAnzahl
};

// Copy of the name with every ASCII letter A to Z turned into lower case;
// every other byte stays as it is.
std::string stfnKleinASCII(const std::string& stName);

// Resolves a call name as written. Returns 1 when it names a built-in call
// (a keyword that is not hidden): stName gets the lowered name and eID the id.
// Returns 0 for any other name (stName still gets the lowered name).
int ifnEingebauteFunktion(const std::string& stGeschrieben, std::string& stName,
                          NEibHelfer::EProcObjectType& eID);

// The id of the hidden keyword `input`, the kind of implicit group-address reads.
NEibHelfer::EProcObjectType efnInputID();

// The first keyword, in key order, that names the id (for messages).
// Internal error 133 when no keyword names it.
std::string stfnFunktionsName(NEibHelfer::EProcObjectType eID);

// Count check of a built-in call by its lowered name: CSyntaxError 10
// "Falsche Anzahl von Argumente von " when the number of written arguments
// does not fit the keyword's count.
void vfnCheckeArgumentAnzahl(const std::string& stName, std::size_t uArgumente);

// The stored count of a lowered name (negative: a lower bound); 0 without entry.
int ifnArgumentAnzahl(const std::string& stName);

// Flag test: whether the id is in the flag table.
bool bfnFlag(EFlag eFlag, NEibHelfer::EProcObjectType eID);
// The flag table itself, for readers that walk its ids in ascending order.
const NInternals::TFlagTabelle* pmpfnFlagTabelle(EFlag eFlag);

// The string-length rule of an id: 1 and iRegel set when it has one, else 0.
int ifnStringLenRegel(NEibHelfer::EProcObjectType eID, int& iRegel);

// What the string-length rule needs to know of one parameter of the object.
struct SStringParameter {
  NEibHelfer::TEibTyp tTyp;  // value type (bit length, calc type)
  int iStringLen;            // own string length, 0 when none
};

// Applies a string-length rule to the parameters of an object. The result is
// the object's string length, 0 standing for the default length 1400.
int ifnStringLaenge(int iRegel, const std::vector<SStringParameter>& vcParameter);

// Whether the argument at this 0-based position must be a constant.
bool bfnKonstParameter(NEibHelfer::EProcObjectType eID, int iPosition);

// Constant-argument test for one argument with its parse-node text. Returns
// 0 when the position needs no constant or the text is a plain number (no
// ASCII letter), 1 when the text names a numeric constant (the caller puts
// the constant's shared object in its place). bfnKonstante tells whether a
// name is a u08, float, x16 or x32 constant. Otherwise CRuntimeError 76
// "Konstantes Argument erwartet:" followed by " >", the text and "<".
int ifnCheckeKonstArgument(NEibHelfer::EProcObjectType eID, int iPosition, const std::string& stText,
                           const std::function<bool(const std::string&)>& bfnKonstante);

// Argument-kind test of one argument: its grammar node id (iKnotenID) at the
// 0-based position. CSyntaxError 18 "Ungültiger Datentyp" when the row does
// not admit it; internal error 124 when the id has rows but none for the
// position and no row -1. An id without rows admits everything.
void vfnCheckeArgArt(NEibHelfer::EProcObjectType eID, long iKnotenID, int iPosition);

}  // namespace NVelqor
