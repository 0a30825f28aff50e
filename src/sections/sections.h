// Sections of the source: the split into named ranges and #addto copies,
// the collectors of [MacroLibs], [Macros] and [WebServer], and the two
// operations that change the source lines during macro expansion.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "driver/source.h"

namespace NInternals {

// Lines [first, end) of the source-line vector; the header is not part of it.
using TBereich = std::pair<std::size_t, std::size_t>;

// Section name, or copy name (name, "_", copy number from 0), to its range.
// Valid only while the source lines are unchanged; rebuilt after each change.
extern std::map<std::string, TBereich> mpFormeln;
// Same keys: index of the range's first line (the line after the header).
extern std::map<std::string, int> mpFormelnDateiZeilenIndex;
// Section name to the number of its #addto copies; every name has an entry
// once the splitter has run.
extern std::map<std::string, int> mpAddSektionID;

}  // namespace NInternals

namespace NVelqor {

// Splits the lines into sections and copies (mpFormeln is not cleared here),
// prints the ranges at verbose level 4 and up. A section header found twice
// is user error 94. Returns 1. The readers of this module and of the
// configuration sections read the lines of this vector afterwards; it must
// outlive them.
int ifnParseSektionen(const std::vector<std::string>& vcZeilen);

// Appends the library names of [MacroLibs] (every line that is neither a
// comment nor blank, whole). 0 when there is no such section, else 1.
int ifnMakroLibs(std::vector<std::string>& vcLibs);

// Collectors of the series Name, Name_0, Name_1 ...: k starts at -1. Each
// call appends the lines of the next existing member, advances k past it and
// returns the index of its first source line; 0 when the series is over.
// [Macros]: one entry per line, "" for a comment or blank line.
int ifnMakros(std::vector<std::string>& vcBlock, int& k);
// [WebServer]: every line unchanged.
int ifnWebServer(std::vector<std::string>& vcBlock, int& k);

// Moves the lines of the "#addto [Zarvo]" blocks after the first [Zarvo]
// header to the top of [Zarvo], with their origins, and splits anew when a
// block was found. User error 85 when the header is the last line. Returns 0.
int ifnAddtoZARVOAktiveren(std::vector<std::string>& vcZeilen, std::vector<NDatei::TUrsprung>& vcUrsprung);

// Inserts the expansion of one [Macros] member at the end of [Zarvo] (before
// the next header-like line, else before the last line) and splits anew.
// The j-th inserted line gets the origin line number -1 - (iLogBasis + j),
// where iLogBasis is the number of expansion-log entries before this member
// was expanded, and the file name of the last origin before the insertion.
// Returns 1, or 0 for an empty expansion or no [Zarvo] header; user error 85
// when the header is the last line.
int ifnAnhangSektionZARVO(std::vector<std::string>& vcZeilen, const std::vector<std::string>& vcExpansion,
                          std::vector<NDatei::TUrsprung>& vcUrsprung, int iLogBasis);

// The lines of a section's range, for the readers; empty when it is absent.
// False when the section (or copy) has no range.
bool bfnSektionsZeilen(const std::string& stSektion, std::vector<std::string>& vcZeilen);

// A line that begins, at its first character, with a block comment ("/*" up
// to the first "*/" of the line) or a line comment ("//").
bool bfnBeginntMitKommentar(const std::string& stZeile);

}  // namespace NVelqor
