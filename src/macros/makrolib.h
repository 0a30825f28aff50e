// Macro expander: loads the macro libraries of [MacroLibs], expands the
// calls of the [Macros] blocks into statements for [Zarvo], expands the
// macros that statements call like functions, keeps the expansion log that
// locates an error in a generated line, and writes the two expansion files.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace NMakro {

// Origin of a line: 0-based line number in its file (negative for a line
// that a [Macros] block generated: -1 - k leads to log entry k) and the file.
using TUrsprung = std::pair<int, std::string>;

// Loads every library of the list, in order, into the macro table (an empty
// name is skipped). A file that cannot be read ends the run with status 2; a
// malformed definition with its macro error, a name defined twice with user
// error 45 (119 for a stray ":end"). Returns 0 for an empty list, else 1.
int ifnLadeMakroLibs(const std::vector<std::string>& vcLibs);

// Expands one [Macros] block: vcBlock holds one entry per source line of
// the block ("" for comment and blank lines), vcUrsprung the origin of each
// of those lines. Appends the generated lines to vcAus, one log entry per
// line, and writes vcAus to the macro output file as copy iKopie (0 for
// [Macros] itself, k + 1 for its k-th #addto copy). A line that names no
// macro is user error 44; a malformed call ends the run with its macro
// error. Returns 1.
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

// Writes the function-macro file when any line was recorded; returns 1.
int ifnSchreibeExpandierteMakros();

// Trims the text in place; true when it then reads "__EMPTY()", the line a
// macro generates where it stands for no statement.
bool bfnIstLeerMakro(std::string& stText);

}  // namespace NMakro

namespace NDatei {

// Writes one [Macros] block to work directory + macro output name. The first
// block written in a run creates the file with its three header lines; a
// copy (iKopie > 0) adds its "#addto [Macros] - No. n" banner; every line
// follows a line break. The file is replaced whole, so it is never left half
// written. Status 8 when it cannot be written. Returns 1.
int ifnSchreibeMakros(const std::vector<std::string>& vcZeilen, int iKopie);

// Writes work directory + function-macro name: three header lines, then
// every recorded line after a line break. Status 8 when it cannot be
// written. Returns 1.
int ifnSchreibeExpandierteFunktionsMakros(const std::vector<std::string>& vcZeilen);

}  // namespace NDatei
