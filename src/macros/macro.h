// Macro expander: loads the macro libraries of [MacroLibs], expands the
// calls of the [Macros] blocks into statements for [Zarvo], expands the
// macros that statements call like functions, keeps the expansion log that
// locates an error in a generated line, and writes the two expansion files.
#pragma once

#include <string>
#include <vector>

#include "base/quelltext.h"

namespace NMakro {

using NBasis::TUrsprung;

// Registers the module's hooks with the compiler: the expansion of function
// macros in the evaluator and the locating text of macro-generated lines
// for the statement driver. Called once at start-up.
void vfnMakroAnmelden();

// The macro phase, after the group-address import and before the
// configuration sections: loads the libraries of [MacroLibs], then for each
// [Macros] block in turn (NVelqor::CMakroBloecke) merges the #addto [Zarvo]
// blocks, expands the block, writes it to the macro output file (the n-th
// #addto [Macros] block of the run as "No. n") and inserts its lines into
// [Zarvo], numbered so that they lead to their log entries. A block whose
// "#addto [Macros]" header a macro generated is one more round; beyond
// kiHoechstRunden of them the run ends with user error 37 naming the macro.
// Returns 1.
int ifnMakroPhase(NBasis::SQuelltext& quelle);

// The most "#addto [Macros]" blocks that macros may generate in one run: a
// macro that writes a block calling itself would go on for ever.
constexpr int kiHoechstRunden = 100;

// Loads every library of the list, in order, into the macro table (an empty
// name is skipped). A file that cannot be read ends the run with status 2; a
// malformed definition with its macro error, a name defined twice with user
// error 45 (119 for a stray ":end"). Returns 0 for an empty list, else 1.
int ifnLadeMakroLibs(const std::vector<std::string>& vcLibs);

// Reads every library of the list (an empty name is skipped) with the
// files it includes, in order, ahead of the macro phase: the driver does it
// once the ETS export is read and before the first output is written, so
// that those files are known to the comparison of the outputs with the
// inputs. The console is captured and an error of the read is kept instead
// of reported; from the library that failed on, the files the libraries
// include are only learned (NDatei::bfnIncludesErkunden), past every file
// that cannot be read. ifnLadeMakroLibs then takes the texts read here,
// shows what was captured and, where the read failed, reports that error,
// each at the place its own read would have had. False when a read failed
// and the scan past it could not learn every file those libraries include
// (a file it could not read, a pipe, its budget spent): the run will fail,
// and an output might replace a file it does not know.
bool bfnMakroLibsVorablesen(const std::vector<std::string>& vcLibs);
// Nothing read ahead (a fresh run).
void vfnVorablesenZuruecksetzen();

// Expands one [Macros] block: vcBlock holds one entry per source line of
// the block ("" for comment and blank lines), vcUrsprung the origin of each
// of those lines. Appends the generated lines to vcAus, one log entry per
// line, and writes vcAus to the macro output file as copy iKopie (0 for
// [Macros] itself, n for the n-th #addto [Macros] block of the run). A line
// that names no macro is user error 44; a malformed call ends the run with
// its macro error. Returns 1.
int ifnExpandMakros(const std::vector<std::string>& vcBlock, std::vector<std::string>& vcAus,
                    const std::vector<TUrsprung>& vcUrsprung, int iKopie);

// Expands a macro called like a function. stAufruf is the call text,
// ursprung the origin of the statement that holds it, iTiefe the number of
// function-macro expansions still open around this call. Returns 1 with the
// macro's lines appended to vcAus (one log entry each) and uReturn the index
// of the return line among them; a macro with an empty body gives no line.
// Returns 0, changing nothing, when no macro has the name. A malformed call,
// a wrong argument count or a nesting deeper than the limit ends the run
// with a macro error.
int ifnExpandFunktion(const std::string& stAufruf, std::vector<std::string>& vcAus, const TUrsprung& ursprung,
                      unsigned& uReturn, int iTiefe = 0);

// The log entry of a generated line with the (negative) line number n;
// internal error 132 for any number that leads to no entry.
std::string stfnMeldeMakroFehler(int n);

// Number of entries of the expansion log: the lines of the next [Macros]
// block get the line numbers -1 - (this count + j).
int ifnLogGroesse();

// Records a line for the function-macro file.
void vfnExpandierteFunktion(const std::string& stText);

// Writes the function-macro file when any line was recorded; returns 1. The
// driver calls it once, after the web-interface phase.
int ifnSchreibeExpandierteMakros();

// Trims the text in place; true when it then reads "__EMPTY()", the line a
// macro generates where it stands for no statement.
bool bfnIstLeerMakro(std::string& stText);

// Back to the state of a fresh run: no macro, empty logs, the counter of
// local names at 0, no macro output file written yet, no text generated.
void vfnMakroZuruecksetzen();

}  // namespace NMakro
