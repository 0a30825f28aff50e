// Statement driver: feeds the statements of the program section, of its
// #addto copies and of the internal statement lists to the grammar, records
// each statement's origin in the parser state, hands every tree to the
// evaluation and reports every error of a statement with its line and file.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/quelltext.h"
#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"

namespace NVelqor {

// The calls the driver makes into other modules, passed in so that the core
// can be used (and tested) without them.
typedef void (*TAuswerter)(const TParseInfo& info, TObjektVektor& objekte);
// Locating text of a macro-generated line (its negative origin number leads
// to the expansion record): the macro module registers it at start-up.
typedef std::string (*TMakroMeldung)(int iZeile);
void vfnMakroMeldungSetzen(TMakroMeldung pfnMeldung);
// The registered one; nullptr while no macro module registered one.
TMakroMeldung pfnMakroMeldung();
struct SAnschluesse {
  TAuswerter pfnAuswerten = &vfnEvaluator;
  // None: a macro-generated line is internal error 132.
  TMakroMeldung pfnMakroMeldung = NVelqor::pfnMakroMeldung();
};

// Parses and evaluates the lines uErste up to, not including, uEnde of one
// section range: skips empty lines, sets the parser state per statement and
// reports a syntax error (status 4) or an evaluation error (its own code).
// A range beyond the lines is cut at their end.
void vfnParseBereich(const NBasis::SQuelltext& quelle, std::size_t uErste, std::size_t uEnde, TObjektVektor& objekte,
                     const SAnschluesse& anschluesse = SAnschluesse());

// The section stName and then its copies stName_0 .. stName_(n-1) in copy
// order, n being the copy count the splitter recorded in the source text; a
// missing copy is skipped. Returns 0, evaluating nothing, when the section
// itself is missing; 1 otherwise.
int ifnParseSektion(const NBasis::SQuelltext& quelle, const std::string& stName, TObjektVektor& objekte,
                    const SAnschluesse& anschluesse = SAnschluesse());

// Internal statement lists (predefined and generated import statements):
// the grammar alone, an incomplete parse is internal error 119, an error of
// the evaluation internal error 120. The parser state is left unchanged.
// Returns 1.
int ifnParseListe(const std::vector<std::string>& vcListe, TObjektVektor& objekte,
                  const SAnschluesse& anschluesse = SAnschluesse());

// The program: [Zarvo] and then its #addto copies in copy order, over the
// ranges of the section splitter. Returns 0 when there is no [Zarvo].
int ifnParse(const NBasis::SQuelltext& quelle, TObjektVektor& objekte);

// The column of a stop inside a statement that may have been joined from
// several physical lines. uIndex is the statement's index in the source
// text, uSpalte the stop position within the statement text. uFolgeZeilen
// becomes the number of physical lines passed over (0: the stop lies in the
// first line); the result is the column within the line that holds the
// stop. Uses the raw lengths of the statement's own file, and only those
// that exist.
std::size_t ufnSpalteImZeilenverbund(const NBasis::SQuelltext& quelle, std::size_t uIndex, std::size_t uSpalte,
                                     std::size_t& uFolgeZeilen);

}  // namespace NVelqor
