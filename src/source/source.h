// Source input: the one reader of every text file the compiler takes in,
// with its preprocessor, and the small line functions it and others use.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/quelltext.h"

namespace NDatei {

// What is being read. The mode changes the wording of messages only, with
// one exception: the ETS export is taken as raw lines (no directives, no
// joining, no brace counting).
enum EDateiOptionen : int {
  eDateiETS = 0,      // the ETS group-address export
  eDateiQuelle = 1,   // the program source and every #include file
  eDateiMakroLib = 2  // a macro library: reader messages name the library
};

// Reads work directory + stDatei and appends to the source text: one entry
// of vcZeilen and vcUrsprung per statement (physical or joined line), per
// empty line and per directive or skipped line ("//" + line); one entry of
// vcRohLaengen, and of the file's own list in mpRohLaengen, per physical
// line read (in the file's own list a directive or skipped line inside a
// joined statement counts 0: it adds no text to the statement). Never
// clears anything. This is the only place that opens a source, include,
// macro-library or ETS file. A UTF-8 byte-order mark at the
// start of a file is skipped; a file without line feeds but with carriage
// returns is split at them; elsewhere carriage returns are removed. A
// regular file included again is taken from the bytes of its last reading
// while its path names the same file, unchanged (one status query instead
// of reading it); it counts against every limit each time all the same.
// Every fault ends the process (2 for a file that cannot be read, else the
// user error).
void vfnEinlesenDatei(NBasis::SQuelltext& quelle, const std::string& stDatei, EDateiOptionen eModus);

// Learns the files that work directory + stDatei includes, directly or
// through the files they include, without reading any of them for the run:
// each name of an #include line is announced as an input of the run
// (NAusgabe::vfnEingabeAnkuendigen, source "#include"), whatever
// conditional directive stands around the line, and the file it names is
// scanned in turn. A file that cannot be read (missing, no regular file, a
// pipe, beyond a budget of the scans as large as the size limit of the
// run) is passed over; each file is scanned once per run, and a name that
// the output comparison found to name nothing is not even opened. Nothing
// is printed, nothing counts against the limits of the run, nothing ends
// it. For a run that is about to end before it read its libraries: the
// files it can learn of, which no output may replace.
// Returns whether everything reachable from the file was learned: false
// when a file on the way exists but could not be learned whole (it cannot
// be opened or read, as for want of permission, or it is beyond the
// budget) or is a pipe, whose bytes belong to the reading of the run. A
// name that names nothing, a folder, a device or a socket hold nothing to
// learn (the reader refuses them). A file scanned before gives the answer
// it gave then.
bool bfnIncludesErkunden(const std::string& stDatei);

// Learns the files that the source at work directory + stDatei names,
// without reading it for the run: its lines, and in place of each
// #include line the lines of the file it names (in turn with theirs),
// whatever conditional directive stands around the line, go into vcZeilen
// as they stand (no line joined, no directive carried out). Each name of an
// #include line is announced as an input of the run, as
// bfnIncludesErkunden does. An include of a file being spliced, or nested
// deeper than kuHoechstTiefe, is passed over: the reader never gets past
// it. Returns whether the lines are complete: false when a file on the way
// exists but could not be read whole (as for bfnIncludesErkunden: no
// permission, a pipe, beyond the budget of the scans), or when the lines
// grow past the reader's limits of lines or of generated text. Nothing is
// printed, nothing counts against the limits of the run, nothing ends it.
// For a run that is about to end before it read its source.
bool bfnQuelleErkunden(const std::string& stDatei, std::vector<std::string>& vcZeilen);

// The lines of the ETS export, read piece by piece as vfnEinlesenDatei
// reads every input (the size limit, the byte-order mark) and with the same
// line ends: a line ends at a line feed, the text after the last line feed
// is a line too; a file without line feeds but with carriage returns has
// its lines end at them, elsewhere every carriage return is removed. Only
// the lines not handed out yet are held (a file of carriage-return lines is
// read whole before its first line). Faults end the run as there.
class CExportZeilen {
 public:
  explicit CExportZeilen(const std::string& stDatei);
  ~CExportZeilen();
  CExportZeilen(const CExportZeilen&) = delete;
  CExportZeilen& operator=(const CExportZeilen&) = delete;

  // The next line, valid until the next call; false after the last one.
  bool bmfNaechste(std::string_view& svZeile);

 private:
  static constexpr std::size_t kuStueck = std::size_t{1} << 20;
  std::string stPfad_;
  int iFd_;                           // -1 once the whole file is read
  std::unique_ptr<char[]> pPuffer_;   // the text read and not handed out yet
  std::size_t uLaenge_ = 0;           // its length
  std::size_t uPlatz_ = 0;            // the room of the buffer
  std::size_t uPos_ = 0;              // where the next line begins in it
  std::size_t uSauber_ = 0;           // how far its carriage returns are gone
  std::size_t uGesucht_ = 0;          // how far it holds no line end (no line
                                      // feed while the line end is open)
  char cEnde_ = 0;                    // the line end, once known
  bool bBomOffen_ = true;             // the byte-order mark is still to look for
  bool bFertig_ = false;

  // Drops the lines handed out and reads the next piece.
  void vmfNachlesen();
  // One read into the room after the text.
  void vmfLesen();
};

// Limits of the reader, far above real projects. Only regular files and
// pipes are read; all files read in one run (source, includes, ETS export,
// macro libraries) together hold at most kuHoechstGroesse bytes; the files
// whose lines the run keeps (source, includes, macro libraries) together
// hold at most kuHoechstZeilen lines, since a kept line costs far more than
// its bytes (a line is one ended by a line feed, or the text after the last
// one: the empty line read after a final line feed is none); #include
// nests at most kuHoechstTiefe files deep (the source itself counts as
// one). A file beyond them ends the run: status 2 for a file that is no
// readable regular file or pipe, too large or of too many lines, error 84
// for an include nested too deep.
constexpr std::size_t kuHoechstGroesse = std::size_t{16} << 20;
constexpr std::size_t kuHoechstZeilen = 1000000;
constexpr std::size_t kuHoechstTiefe = 100;

// Forgets the files being read, the bytes read and the text generated so
// far, and the files that the run read or announced for the comparison with
// its outputs (a fresh run).
void vfnLeserZuruecksetzen();

// Text that the run generates beyond the files it reads has a budget of its
// own: the lines of every #include (each time the file is included), the
// lines that macros generate ([Macros] calls, the blocks of "#addto
// [Macros]" that macros write, function macros) and the texts that function
// macros leave in the statements that call them. Together at most
// kuHoechstErzeugt bytes, a line counted with its line end (a line that
// macros generate counts at least 32 bytes).
constexpr std::size_t kuHoechstErzeugt = std::size_t{16} << 20;

// Who generated a text, for the error that names it.
enum EErzeuger : int {
  eErzeugerInclude = 0,  // an #include: stName is the file name as written
  eErzeugerMakro = 1     // a macro: stName is the macro's name
};

// Counts uBytes more of generated text. Past the budget the run ends with
// user error 37 naming the macro or file and the limit. Callers count a text
// before they build it, so nothing beyond the budget is ever held.
void vfnErzeugt(std::size_t uBytes, EErzeuger eVon, const std::string& stName);

// Nothing generated yet, as at the start of a run.
void vfnErzeugtZuruecksetzen();

// Another budget (0: kuHoechstErzeugt again), kept until it is set again.
// For the fuzzer, whose inputs of a few KB reach the budget easily: each
// such run generates the budget's worth of text, and at 16 MiB it would
// spend its time there.
void vfnErzeugtGrenzeSetzen(std::size_t uBytes);

// True for a line of blanks and tabs, then "//", then anything.
bool bfnGanzzeilenKommentar(const std::string& stZeile);

// "{" minus "}" outside double-quoted strings; a full-line comment counts 0.
int ifnOffeneKlammer(const std::string& stZeile);

// A full-line comment becomes "/*" + line + "*/"; any other line is copied.
std::string stfnKommentarWandeln(const std::string& stZeile);

// Removes the white space at both ends, in place.
void vfnEntferneLeerzeichen(std::string& stText);

// A copy of the line with braces replaced by blanks; a brace after a
// backslash stays, and a full-line comment is copied unchanged.
std::string stfnGeschweifteKlammerEntfernen(const std::string& stZeile);

}  // namespace NDatei
