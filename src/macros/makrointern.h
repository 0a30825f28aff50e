// Inside of the macro expander: the macro record, the macro table and the
// logs. Only the module's own sources and its tests include this header;
// every other module goes through macro.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "diagnostics/messages.h"
#include "macros/macro.h"

namespace NMakroIntern {

using NMakro::TUrsprung;

class CLokalEnden;

// One macro definition of a library.
class CMakro {
 public:
  std::string stName;                  // first piece of the head
  std::string stDatei;                 // library name as listed in [MacroLibs]
  std::vector<TUrsprung> vcPosition;   // origin of every body line, then of the :end line
  std::vector<std::string> vcZeilen;   // body lines; for :return the text after the keyword
  int iReturnZeile = -1;               // index of the return line, -1 for an empty body
  std::vector<std::string> vcParameter;
  std::vector<std::string> vcLokal;    // local names with their trailing "@"

  // One piece of a body line as the template holds it: a text copied as it
  // stands, the argument of parameter uIndex, or the generated name of local
  // uIndex.
  struct SStueck {
    enum EArt : unsigned char { eText, eArgument, eLokal };
    EArt eArt;
    std::size_t uIndex;
    std::string stText;
  };
  // The body lines split once, when the record is built: a call joins the
  // pieces of each line with its own arguments and local names.
  std::vector<std::vector<SStueck>> vcVorlage;

  // Fills vcZeilen, iReturnZeile, stName, vcParameter and vcLokal from the
  // parts of a definition and returns the name. A malformed head or local
  // raises CMakroError 42, 43, 50, 81 or 82 (line value 0; the loader
  // locates it).
  std::string stmfErzeugeMakro(const std::vector<std::string>& vcRumpf, const std::string& stKopf, int iReturn,
                               const std::vector<std::string>& vcLokalRoh);

  // Splits vcZeilen into vcVorlage as a call would: the locals are marked
  // first, then each line is cut at " +-*/(){}!<>=_,;", tab and carriage
  // return (each a piece of its own) and at "^" (which goes); a piece equal
  // to a parameter name (the later of two equal ones) stands for its
  // argument. stmfErzeugeMakro calls it, with the locals' index it checked
  // them with.
  void vmfVorlageBauen(const CLokalEnden& lokalEnden);

  // Splits a call «name(arg, ...)» into its arguments; bName tells whether
  // the name is this macro's, pbDollarOffen (when given) whether a "$" text
  // of the arguments is still open at the end of the call. CMakroError 42
  // when something other than "(" follows the name.
  std::vector<std::string> vcmfSplitKopf(const std::string& stAufruf, bool& bName,
                                         bool* pbDollarOffen = nullptr) const;

  // The split alone, for a macro that is offered a call of another name: a
  // malformed call raises CMakroError 42 naming this macro.
  void vmfPruefeAufruf(const std::string& stAufruf) const;

  // The lines of one call: empty when the name is another macro's,
  // otherwise one line per body line with the arguments substituted and
  // every local renamed. CMakroError 42 (malformed call), 43 (argument
  // count) or 4 (a "$" text of the call not closed). Advances uDummyCount
  // once per local. Every line counts against the budget of generated text
  // before it is built.
  std::vector<std::string> operator()(const std::string& stAufruf) const;

  // "<line of body line i in its file, from 1>] in <file>"; internal error
  // 131 when i lies beyond the body.
  std::string stmfFehler(std::size_t i) const;
};

// The locals of one macro (each with its only "@" at its end) ordered by
// their text read backwards. One local holds another exactly when it ends
// with it; the locals that end with a local follow it in this order, so
// both questions below cost a sort and a walk instead of every pair.
class CLokalEnden {
 public:
  // Keeps a reference to vcLokal, which must outlive the object.
  explicit CLokalEnden(const std::vector<std::string>& vcLokal);

  // The first pair (uA, uB) in the order uA < uB, then uB, of locals of
  // which one ends with the other (or equals it); false when there is none.
  bool bmfErstesPaar(std::size_t& uA, std::size_t& uB) const;

  // The local whose "@" stands at st[uAt], or -1 when none ends there. No
  // two locals may end with one another (bmfErstesPaar finds none).
  int imfEndetBei(const std::string& st, std::size_t uAt) const;

 private:
  struct SEintrag {
    std::string stRueckwaerts;  // the local read backwards, "@" first
    std::size_t uIndex;         // its place in vcLokal
  };
  const std::vector<std::string>& vcLokal_;
  std::vector<SEintrag> vcSortiert_;  // by stRueckwaerts, then uIndex
};

// The macro table of the run, keyed by name in byte order.
extern std::map<std::string, CMakro> mpMakros;
// Numbers the generated names of locals over the whole run. 64 bits: 32
// would wrap within one run (8,193 calls of a macro of 2^19 locals), and two
// calls would then define one name.
extern std::uint64_t uDummyCount;
// One entry of the expansion log: what locates a generated line. Its text
// is composed only when an error asks for it (NMakro::stfnMeldeMakroFehler),
// so an entry costs the generated line and a few words, not a copy of the
// body line.
struct SLogEintrag {
  const CMakro* pMakro;          // the macro; the table never moves a record
  std::size_t uZeile;            // the body line that gave the line
  std::string stErzeugt;         // the generated line
  const std::string* pstDatei;   // the file of the [Macros] block; nullptr for a function macro
};
// The expansion log: one entry per generated line, in order.
extern std::vector<SLogEintrag> vcMakroMeldung;
// The lines recorded for the function-macro file.
extern std::vector<std::string> vcExpandierteFunktionsMakros;
// A generated line that stands for no statement.
extern const std::string __NIX;

// What a generated line counts at least against the budget of generated
// text: keeping a line (in the program, the expansion log and the expansion
// files) costs more than its few bytes, and a macro of many empty lines
// would otherwise hold far more than the budget says.
constexpr std::size_t kuMindestZeile = 32;

// Deepest nesting of function-macro expansions; a call that would open one
// more is a macro error instead of a stack overflow.
constexpr int kiMaxMakroTiefe = 64;

// Enters the definitions of one library's delivered lines (with their
// origins, parallel) into mpMakros. Every error ends the process. Returns 1.
int ifnMakroFabrik(const std::vector<std::string>& vcZeilen, std::map<std::string, CMakro>& mpTabelle,
                   const std::string& stLib, const std::vector<TUrsprung>& vcUrsprung);

// The library's text as NMakro::bfnMakroLibsVorablesen read it, for the
// loader, when the library is the next one read ahead, after what its read
// printed is shown; its read failed: the error is reported now (does not
// return). nullptr when it was not read ahead.
std::shared_ptr<const NBasis::SQuelltext> pfnVorabGelesen(const std::string& stLib);

// The name of a call as the split sees it: the text before the first "(",
// ")", "\"", "," or "$", without its leading blanks and tabs.
std::string stfnAufrufName(const std::string& stAufruf);

// The evaluation of a call whose name is no built-in function (node and
// frame as the call case received them; stWorkText holds the lowered name).
// The macro's lines are parsed and evaluated, the return line with the
// call's own frame, every other line as a statement of its own; returns
// "Mak:" + name + "==>" + the text of the return expression. An unknown name
// and a line that does not parse are CSyntaxError 6.
std::string stfnFunktionsMakro(const NVelqor::TKnotenConstIter& itKnoten, NVelqor::TObjektVektor& objekte,
                               const NVelqor::SRahmen& rahmen, std::string& stWorkText);

// Reports a macro error at the origin and ends the run with its number. A
// line that a [Macros] block generated (negative line number) is named by
// its log entry.
[[noreturn]] void vfnMakroFehlerMelden(NMeldungen::EOrtArt eArt, const TUrsprung& ursprung,
                                       const NMeldungen::CMakroError& e);

// Closes the macro output file, so the next block written creates it anew.
void vfnMakroDateiVergessen();

}  // namespace NMakroIntern

namespace NDatei {

// Writes one [Macros] block to work directory + macro output name. The first
// block written in a run creates the file with its three header lines; the
// n-th #addto [Macros] block of the run (iKopie = n > 0) adds its
// "#addto [Macros] - No. n" banner; every line follows a line break. The
// first block creates the file through the safe writer, which keeps it open;
// the later ones are appended, each whole or not at all. Status 8 when it
// cannot be written. Returns 1.
int ifnSchreibeMakros(const std::vector<std::string>& vcZeilen, int iKopie);

// Closes the macro output file after the last block (status 8 when that
// fails); the next block written creates it anew.
void vfnMakroDateiSchliessen();

// Writes work directory + function-macro name: three header lines, then
// every recorded line after a line break. Status 8 when it cannot be
// written. Returns 1.
int ifnSchreibeExpandierteFunktionsMakros(const std::vector<std::string>& vcZeilen);

}  // namespace NDatei
