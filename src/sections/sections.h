// Sections of the source: the split into named ranges and #addto copies
// (kept in the source text), the collectors of [MacroLibs], [Macros] and
// [WebServer], and the two operations that change the source lines during
// macro expansion.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/quelltext.h"
#include "types/verdeckt.h"

namespace NInternalsSektionen {
struct SMakroBloecke;
}  // namespace NInternalsSektionen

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

// A file that the lines of the source name: the section ("[Output]"), the
// name, and whether it is a macro library.
struct SDateiNennung {
  std::string stSektion;
  std::string stName;
  bool bBibliothek = false;  // a macro library ([MacroLibs])
};
// Every file name that [Output], [ShowETSAdresses], [ETS-ESF] and
// [MacroLibs] give in the source lines as they stand (the statements read,
// or the raw lines of a scan), split or not: every line of each of their
// ranges that is neither a comment nor blank, also where a section is
// headed twice or the lines end within it. A name with a NUL byte, which
// every reader refuses, is none. It errs on the side of too many: for a run
// that ends before its sections are read, the files that the log of its
// console must not replace. Never ends the run.
std::vector<SDateiNennung> vcfnGenannteDateien(const std::vector<std::string>& vcZeilen);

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

// One [Macros] block as the macro phase takes it.
struct SMakroBlock {
  // One entry per line of the block, "" for a comment or blank line.
  std::vector<std::string> vcZeilen;
  // The origin of each of those lines.
  std::vector<NBasis::TUrsprung> vcUrsprung;
  // The origin of its header line (negative: a macro wrote it).
  NBasis::TUrsprung kopf;
  // [Macros] itself, not an #addto copy.
  bool bHaupt = false;
};

// The [Macros] blocks of a run and what they do to the source, in the order
// of the macro phase: take the next block, merge the #addto [Zarvo] blocks,
// let the block be expanded, add its lines to [Zarvo]; after the last block
// the source stands as if every step had been applied to it and split anew.
//
// Every block is taken once: [Macros] itself first, then the copies in the
// order of the source as it stands when the next one is taken, so a copy
// that a macro wrote (it lands at the end of [Zarvo]) comes before the
// copies after [Zarvo]. The generated lines are kept beside the source and
// put in at the end, so a block costs its own lines and those it produced,
// not a pass over the source. Only where a range of [Macros] in the source
// runs across the [Zarvo] header or a copy stands in the ranges the
// generated lines join, and at verbose level 4 (which shows the ranges
// after every split), is every step applied to the source and the source
// split anew.
class CMakroBloecke {
 public:
  explicit CMakroBloecke(NBasis::SQuelltext& quelle);
  ~CMakroBloecke();
  CMakroBloecke(const CMakroBloecke&) = delete;
  CMakroBloecke& operator=(const CMakroBloecke&) = delete;

  // The next block not taken yet; false when there is none.
  bool bmfNaechster(SMakroBlock& block);
  // Before the block taken last is expanded: the lines of the #addto
  // [Zarvo] blocks go to the top of [Zarvo] (as ifnAddtoZARVOAktiveren).
  // User error 85 when the [Zarvo] header is the last line.
  void vmfZusammenfuehren();
  // Its expansion joins [Zarvo] (as ifnAnhangSektionZARVO, numbered from
  // iLogBasis). User error 94 when a generated header doubles a section.
  void vmfAnhaengen(std::vector<std::string>&& vcExpansion, int iLogBasis);
  // After the last block: the source with every generated line, split.
  void vmfAbschliessen();

 private:
  std::unique_ptr<NInternalsSektionen::SMakroBloecke> pZustand_;
};

}  // namespace NVelqor

namespace NInternalsSektionen {

// The rules of the two merging operations, any blanks first: the [Zarvo]
// header, the header of an #addto [Zarvo] block (nothing but blanks after
// it), and a header-like line ("[" or "#addto").
bool bfnZarvoKopf(const std::string& st);
bool bfnZarvoBlockKopf(const std::string& st);
bool bfnKopfAehnlich(const std::string& st);
// Empty or blanks only.
bool bfnLeerOderBlanks(const std::string& st);
// The position in vcSektionen of every section name.
std::map<std::string, std::size_t> mpfnSektionsNummern();
// The section whose head the line is, as its position in vcSektionen that
// mpNummer gives: a section header «[Name]» at the first character, or the
// header of an #addto copy (bKopie). mpNummer.size() for any other line.
std::size_t ufnKopfSektion(const std::string& st, const std::map<std::string, std::size_t>& mpNummer, bool& bKopie);
// Index of the first [Zarvo] header of the merging rules; the size when
// there is none.
std::size_t ufnZarvoKopf(const std::vector<std::string>& vcZeilen);
// The range entries of a [Macros] block: "" for a comment or blank line.
std::string stfnMakroEintrag(const std::string& st);
// Clears the ranges and splits the source anew.
void vfnNeuAufteilen(NBasis::SQuelltext& quelle);
// User error 94 for the section at position uSektion of vcSektionen.
[[noreturn]] void vfnDoppelteSektion(std::size_t uSektion);

}  // namespace NInternalsSektionen
