// Sections of the source: the split into named ranges and #addto copies
// (kept in the source text), the collectors of [MacroLibs], [Macros] and
// [WebServer], and the two operations that change the source lines during
// macro expansion.
#pragma once

#include <string>
#include <vector>

#include "base/quelltext.h"
#include "types/verdeckt.h"

namespace NVelqor {

// Splits the lines of the source text into sections and copies and records
// their ranges in it (mpBereiche is not cleared here; mpKopien gets an entry
// for every known section name), prints the ranges at verbose level 4 and
// up. A section header found twice is user error 94. Returns 1.
int ifnParseSektionen(NBasis::SQuelltext& quelle);

// Appends the library names of [MacroLibs] (every line that is neither a
// comment nor blank, whole). 0 when there is no such section, else 1. A
// name with a NUL byte is user error 18 (vfnOhneNul).
int ifnMakroLibs(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcLibs);

// An entry of a section with a NUL byte, which would cut a file name where
// the system reads it (another file would be read or written) or go into
// the object file as it is: user error 18 naming the section and the entry,
// the byte shown as "\0", the whole entry as "****" when bVerdeckt (a
// password).
void vfnOhneNul(const std::string& stSektion, const std::string& stEintrag, bool bVerdeckt = false);

// Collectors of the series Name, Name_0, Name_1 ...: k starts at -1. Each
// call appends the lines of the next existing member, advances k past it and
// returns the index of its first source line; 0 when the series is over.
// [Macros]: one entry per line, "" for a comment or blank line.
int ifnMakros(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcBlock, int& k);
// [WebServer]: every line unchanged.
int ifnWebServer(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcBlock, int& k);

// Moves the lines of the "#addto [Zarvo]" blocks after the first [Zarvo]
// header to the top of [Zarvo], with their origins, and splits anew when a
// block was found. User error 85 when the header is the last line. Returns 0.
int ifnAddtoZARVOAktiveren(NBasis::SQuelltext& quelle);

// Inserts the expansion of one [Macros] member at the end of [Zarvo] (before
// the next header-like line, else before the last line) and splits anew.
// The j-th inserted line gets the origin line number -1 - (iLogBasis + j),
// where iLogBasis is the number of expansion-log entries before this member
// was expanded, and the file name of the last origin before the insertion.
// Returns 1, or 0 for an empty expansion or no [Zarvo] header; user error 85
// when the header is the last line.
int ifnAnhangSektionZARVO(NBasis::SQuelltext& quelle, const std::vector<std::string>& vcExpansion, int iLogBasis);

// The lines of a section's range, for the readers; empty when it is absent.
// False when the section (or copy) has no range.
bool bfnSektionsZeilen(const NBasis::SQuelltext& quelle, const std::string& stSektion,
                       std::vector<std::string>& vcZeilen);

// A line that, once among the source lines, could start or end a range or be
// taken for a header by the two merging operations: "[" or "#addto" after
// any blanks, or "-]" at its start. Lines without it can be inserted into
// [Zarvo] without changing any other section.
bool bfnWirktAufSektionen(const std::string& stZeile);

// A line that begins, at its first character, with a block comment ("/*" up
// to the first "*/" of the line) or a line comment ("//").
bool bfnBeginntMitKommentar(const std::string& stZeile);


}  // namespace NVelqor
