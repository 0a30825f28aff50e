// The source text of one run, owned in one place: the statements the reader
// delivered with their origins, the raw length of every physical line read
// and, once the splitter has run, the ranges of the sections. The reader
// builds it; the section splitter, the statement driver, the macro expander
// and the web compiler take it by reference. Nothing else holds the lines.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace NBasis {

// Origin of a source line: 0-based line number in its file (negative for a
// line that the macro expander produced; it leads back to the expansion log)
// and the file name as given.
using TUrsprung = std::pair<int, std::string>;

// Lines [first, end) of the statement lines; a section's header line is not
// part of its range.
using TBereich = std::pair<std::size_t, std::size_t>;

struct SQuelltext {
  // One entry per statement (physical or joined line), per empty line and
  // per directive or skipped line ("//" + line).
  std::vector<std::string> vcZeilen;
  // Parallel to vcZeilen: where each entry comes from.
  std::vector<TUrsprung> vcUrsprung;
  // One entry per physical line read, in the order of reading (included
  // files in the middle); not parallel to vcZeilen.
  std::vector<unsigned> vcRohLaengen;
  // The same lengths per file, indexed by line number within the file: the
  // length each physical line adds to its statement, so that a column of a
  // joined statement leads to its line. A directive or skipped line inside a
  // joined statement adds nothing and counts 0 here.
  std::map<std::string, std::vector<unsigned>> mpRohLaengen;

  // Section ranges, filled by the section splitter: section name, or copy
  // name (name, "_", copy number from 0), to its range. Valid while the
  // lines are unchanged; whoever changes the lines splits anew.
  std::map<std::string, TBereich> mpBereiche;
  // Section name to the number of its #addto copies; every known name has
  // an entry once the splitter has run.
  std::map<std::string, int> mpKopien;

  // Appends one entry with its origin.
  void vmfZeile(const std::string& stText, const TUrsprung& ursprung);
  void vmfZeile(std::string&& stText, TUrsprung&& ursprung);
  // The raw lengths of the physical lines of one file, or nullptr when no
  // line of it was read.
  const std::vector<unsigned>* pvcmfRohLaengen(const std::string& stDatei) const;
  // The range of a section or copy: false when it has none.
  bool bmfBereich(const std::string& stSektion, TBereich& bereich) const;
  // The number of #addto copies of a section; 0 when it has no entry.
  int imfKopien(const std::string& stSektion) const;
};

}  // namespace NBasis
