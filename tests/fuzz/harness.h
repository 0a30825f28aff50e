// The fuzz harness: runs the whole compiler inside this process on one
// input of one kind, thousands of times, every run from the state of a
// fresh process. Four entries, one per kind of input the compiler reads:
//
//   source   the source file with its sections; "--- file NAME" lines
//            start further files of the work directory (includes, macro
//            libraries, an ETS export), NAME a plain file name
//   ets      an ETS group-address export, under a fixed source
//   library  a macro library, under a fixed source that calls its macros
//   web      the text of a [WebServer] section, under a fixed source
//
// A run writes its inputs into a work directory of this process's own,
// runs the compiler's command line on them with the console in memory and
// takes the end of the run back (diagnostics' vfnAusgangSetzen), then puts
// every module back (NStart::vfnLaufZuruecksetzen) and empties the work
// directory. Used by the fuzzer entry (entry.cpp) and by the plain driver
// velqor_fuzz_run (run.cpp).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace NFuzz {

enum EEingang : int { eQuelle = 0, eEts = 1, eBibliothek = 2, eWeb = 3, eEingangAnzahl = 4 };

// "source", "ets", "library", "web": the entry's name on command lines and
// of its corpus folder.
const char* kpcfnName(EEingang eEingang);
// The entry of a name; false for an unknown name.
bool bfnEingang(const std::string& stName, EEingang& eEingang);

// A file of the work directory: name and content.
using TDatei = std::pair<std::string, std::string>;

// The files that an input of the entry stands for; the first one is the
// source the command line names.
std::vector<TDatei> vcfnDateien(EEingang eEingang, const std::string& stEingabe);
// The entry's command line after the program name, without --workdir.
std::vector<std::string> vcfnArgumente(EEingang eEingang);

// What one run left behind.
struct SLauf {
  int iStatus = 0;
  std::string stKonsole;                         // standard output
  std::string stFehlerstrom;                     // the error stream
  std::map<std::string, std::string> mpDateien;  // the work directory afterwards (when asked for)
};

// Once per process, before the first run: the start-up tables, the work
// directory (removed when the process ends) and the taken-back end of a
// run. The work directory lies in $VELQOR_FUZZ_SCRATCH, else in $TMPDIR or
// /tmp.
void vfnVorbereiten();
// The budget of generated text while fuzzing and when a finding is played
// again (the seed check keeps the compiler's own, as it compares with the
// program): an input of a few KB reaches any budget with a few doubling
// macros, and a run that generates 16 MiB takes a tenth of a second or
// more, so such inputs, which the fuzzer favours, would take its time.
constexpr std::size_t kuErzeugtBeimFuzzen = 256 * 1024;
// Runs take place in a work directory of this process's own. The seed
// check keeps several runs of the program going side by side, so there are
// places: place n is a scratch folder with its work directory, the same
// for every run in it, made when first asked for. Place 0 is made by
// vfnVorbereiten; the fuzzer uses it alone.
//
// One run of the entry on the input, in this process. With bDateien the
// files of the work directory are kept in the result.
SLauf sfnLauf(EEingang eEingang, const std::string& stEingabe, bool bDateien, std::size_t uPlatz = 0);
// The same run by the compiler program stVelqor in a process of its own,
// in the same work directory with the same command line: what a run in
// this process must equal.
SLauf sfnProzessLauf(const std::string& stVelqor, EEingang eEingang, const std::string& stEingabe);
// The same in two steps, so that runs in different places overlap: the
// process started in the place (its id, -1 when it could not be started),
// then, once the caller's waitpid has reported its end with iWarten, its
// result, which empties the place.
int ifnProzessStarten(const std::string& stVelqor, EEingang eEingang, const std::string& stEingabe,
                      std::size_t uPlatz);
SLauf sfnProzessErgebnis(int iWarten, std::size_t uPlatz);
// Writes the files of the input into the folder (which must exist) and
// returns the command line that compiles them there.
std::string stfnDateienAblegen(EEingang eEingang, const std::string& stEingabe, const std::string& stZiel);

// The seeds that the end-to-end case tables (every *.cases file of the
// folder) give the entry, by name: source gets each row's files (its
// main.txt first), ets each ETS export, library each macro library, web
// the [WebServer] section of each source. Rows whose source is generated
// ("repeat") are left out.
std::vector<TDatei> vcfnSaatAusFaellen(EEingang eEingang, const std::string& stFaelleOrdner);

}  // namespace NFuzz
