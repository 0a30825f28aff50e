// Messages, language and error reporting.
//
// Every user-visible message is written in German in the code; that German
// text is also the key into the English catalogues. The one message object
// `cMsg` holds the chosen language and, in English mode, eight catalogues.
// All errors end the process through vfnAnwenderFehler, vfnInternalError or
// vfnExit; nothing else in the compiler prints an error frame or exits.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NMeldungen {

// One catalogue: German text (exact bytes) to English text.
struct SMeldung {
  std::map<std::string, std::string> mpText;
};

// Catalogue numbers, the index into CMeldungen::vcKataloge.
enum EKatalog : int {
  eKatGrammatik = 0,
  eKatSyntax = 1,
  eKatUser = 2,
  eKatDatei = 3,
  eKatLaufzeit = 4,
  eKatMakro = 5,
  eKatWebServer = 6,
  eKatProfiler = 7,
  eKatAnzahl = 8
};

class CMeldungen {
 public:
  std::string stSprache;              // empty: German
  std::vector<SMeldung> vcKataloge;   // empty in German mode, 8 in English mode

  int imfOpen(const std::string& language);
  // The lookup behind the accessors. German: the text itself. English: the
  // row of catalogue `index` (a known slip of a row key counts as that row);
  // without a row, a notice on the console and the German text. An index
  // beyond the catalogues ends the process with status 7.
  std::string stmfHoleMeldung(int index, const std::string& text);

  std::string stmfGrammatik(const std::string& text) { return stmfHoleMeldung(eKatGrammatik, text); }
  std::string stmfSyntax(const std::string& text) { return stmfHoleMeldung(eKatSyntax, text); }
  std::string stmfUser(const std::string& text) { return stmfHoleMeldung(eKatUser, text); }
  std::string stmfDatei(const std::string& text) { return stmfHoleMeldung(eKatDatei, text); }
  std::string stmfLaufzeit(const std::string& text) { return stmfHoleMeldung(eKatLaufzeit, text); }
  std::string stmfMakro(const std::string& text) { return stmfHoleMeldung(eKatMakro, text); }
  std::string stmfWebServer(const std::string& text) { return stmfHoleMeldung(eKatWebServer, text); }
  std::string stmfProfiler(const std::string& text) { return stmfHoleMeldung(eKatProfiler, text); }
};

extern CMeldungen cMsg;

// Back to German without catalogues, as at start-up.
void vfnMeldungenZuruecksetzen();

// "de" changes nothing; any other value goes to cMsg.imfOpen. Returns 1.
int ifnInitMeldungen(const std::string& language);
// Loads catalogue n (0..7) into vc (which it first brings to 8 entries).
int ifnGetUSAErrors(std::vector<SMeldung>& vc, int n);

// User-error and exception numbers; each enumerator is its own number.
enum EMeldungenID : int {
  eFehler5 = 5, eFehler6 = 6, eFehler9 = 9, eFehler10 = 10, eFehler11 = 11,
  eFehler12 = 12, eFehler13 = 13, eFehler14 = 14, eFehler15 = 15, eFehler16 = 16,
  eFehler17 = 17, eFehler18 = 18, eFehler19 = 19, eFehler22 = 22, eFehler23 = 23,
  eFehler24 = 24, eFehler25 = 25, eFehler26 = 26, eFehler27 = 27, eFehler28 = 28, eFehler29 = 29,
  eFehler30 = 30, eFehler31 = 31, eFehler32 = 32, eFehler33 = 33, eFehler34 = 34,
  eFehler35 = 35, eFehler36 = 36, eFehler37 = 37, eFehler38 = 38, eFehler39 = 39, eFehler40 = 40, eFehler41 = 41,
  eFehler42 = 42, eFehler43 = 43, eFehler44 = 44, eFehler45 = 45, eFehler46 = 46,
  eFehler47 = 47, eFehler48 = 48, eFehler49 = 49, eFehler50 = 50, eFehler51 = 51,
  eFehler52 = 52, eFehler53 = 53, eFehler54 = 54, eFehler55 = 55, eFehler56 = 56,
  eFehler57 = 57, eFehler58 = 58, eFehler59 = 59, eFehler60 = 60, eFehler61 = 61,
  eFehler62 = 62, eFehler63 = 63, eFehler64 = 64, eFehler65 = 65, eFehler66 = 66,
  eFehler67 = 67, eFehler68 = 68, eFehler69 = 69, eFehler70 = 70, eFehler71 = 71,
  eFehler72 = 72, eFehler73 = 73, eFehler74 = 74, eFehler75 = 75, eFehler76 = 76,
  eFehler77 = 77, eFehler78 = 78, eFehler79 = 79, eFehler80 = 80, eFehler81 = 81, eFehler82 = 82,
  eFehler83 = 83, eFehler84 = 84, eFehler85 = 85, eFehler86 = 86, eFehler87 = 87, eFehler88 = 88,
  eFehler89 = 89, eFehler90 = 90, eFehler91 = 91, eFehler92 = 92, eFehler93 = 93,
  eFehler94 = 94, eFehler95 = 95, eFehler96 = 96, eFehler97 = 97, eFehler98 = 98,
  eFehler99 = 99, eFehler100 = 100, eFehler101 = 101, eFehler103 = 103,
  eFehler104 = 104, eFehler106 = 106, eFehler107 = 107, eFehler108 = 108,
  eFehler109 = 109, eFehler110 = 110, eFehler111 = 111, eFehler112 = 112,
  eFehler113 = 113, eFehler114 = 114, eFehler116 = 116, eFehler117 = 117,
  eFehler118 = 118, eFehler119 = 119, eFehler120 = 120, eFehler121 = 121,
  eFehler122 = 122, eFehler123 = 123, eFehler124 = 124
};

// Internal-error numbers (broken assumptions of the code), 101 to 157.
enum EInternalErrorsID : int {
  eIntern101 = 101, eIntern102, eIntern103, eIntern104, eIntern105, eIntern106,
  eIntern107, eIntern108, eIntern109, eIntern110, eIntern111, eIntern112,
  eIntern113, eIntern114, eIntern115, eIntern116, eIntern117, eIntern118,
  eIntern119, eIntern120, eIntern121, eIntern122, eIntern123, eIntern124,
  eIntern127 = 127, eIntern128, eIntern129, eIntern131 = 131, eIntern132,
  eIntern133, eIntern134, eIntern135, eIntern136, eIntern137, eIntern138,
  eIntern140 = 140, eIntern141, eIntern144 = 144, eIntern145, eIntern146,
  eIntern147, eIntern148, eIntern149, eIntern150, eIntern151, eIntern152,
  eIntern155 = 155, eIntern156, eIntern157
};

// Exit statuses that are not error numbers.
enum EExitStatus : int {
  eExitOk = 0,
  eExitDateiFehlt = 2,        // a file to be read is missing, unreadable, no regular file or pipe, or too large
  eExitImportDoppelt = 3,     // ESF: bad KNX Secure row or name imported twice
  eExitSyntax = 4,            // statement or web syntax error
  eExitKatalog = 7,           // catalogue index not loaded
  eExitAnlegen = 8,           // output file cannot be created or written, or the console failed
  eExitEsfAdresse = 9,        // malformed group address in the ESF export
  eExitKommandozeile = 21     // bad command line
};

// Exceptions: plain classes, no base, no virtuals. The raiser fills the
// already translated text and the number, then throws by value.
class CSyntaxError {
 public:
  std::string stMeldung;
  EMeldungenID eID = EMeldungenID(0);
};
class CRuntimeError {
 public:
  std::string stMeldung;
  EMeldungenID eID = EMeldungenID(0);
};
class CWarnung {
 public:
  std::string stMeldung;
  EMeldungenID eID = EMeldungenID(0);
};
class CMakroError {
 public:
  std::string stMeldung;
  EMeldungenID eID = EMeldungenID(0);
  int iZeile = 0;  // zero-based line within the macro or library
};

// Small raisers so every throw site reads as one line.
[[noreturn]] void vfnWirfSyntax(EMeldungenID id, const std::string& text);
[[noreturn]] void vfnWirfLaufzeit(EMeldungenID id, const std::string& text);
[[noreturn]] void vfnWirfMakro(EMeldungenID id, const std::string& text, int iZeile);

// ---- Error frames ----
// Every error that ends the process is printed by one of the functions
// below and ends through vfnExit; nothing else prints an error frame. The
// texts handed in are already translated.

// Where an error lies in the source.
enum EOrtArt : int {
  eOrtAnweisung = 0,  // a statement of [Zarvo] or of a copy
  eOrtWebServer = 1,  // a line of [WebServer] or of a copy
  eOrtMakroLib = 2,   // a line of a macro library
  eOrtMakro = 3       // a line of a [Macros] block or of a function macro's expansion
};
struct SOrt {
  EOrtArt eArt = eOrtAnweisung;
  int iZeile = 0;           // origin line number counted from 0; negative: a line the macro expander produced
  std::string stDatei;      // the origin's file name, as given
  std::string stText;       // the statement or line as it was parsed
  std::string stMakroSatz;  // for a macro-generated line: the text that locates it in the expansion log
  // 0, or the 1-based number of the physical line a joined statement is
  // shown to reach: the line that holds the stop of a syntax error, the
  // last line of a [WebServer] statement with an error.
  std::size_t uBisZeile = 0;
};

// Where the grammar stopped in a line that it did not accept.
struct SStopp {
  std::size_t uSpalte = 0;    // column of the stop within the physical line that holds it
  std::string stRest;         // the text from the stop to the end
  std::size_t uLaenge = 0;    // the length the grammar accepted (shown for a macro-generated line)
  std::string stGrund;        // why it stopped, already translated; empty when the rest tells nothing
};

// Whether a statement's error was raised as a syntax or a runtime error (a
// warning raised as an exception counts as a syntax error).
enum EFehlerArt : int { eArtSyntax = 0, eArtLaufzeit = 1 };

// A statement error: an exception that the evaluation of a statement raised,
// with its number. Prints the statement's line, text and file (for a
// macro-generated line the locating text) and the message, then " ID:" and
// the number, and ends with the number; a [WebServer] line ends with 4.
// Without a location (pOrt nullptr: a check over the whole object graph)
// it prints the kind and the message only.
[[noreturn]] void vfnAnweisungsFehler(const SOrt* pOrt, EFehlerArt eArt, const std::string& stMeldung, int iNummer);
// A syntax error in a section: the grammar did not accept the line. Prints
// the line, text and file, the physical line and column of the stop, the
// rest of the line and, when it is known, the reason on a line of its own,
// then " ID:4", and ends with 4.
[[noreturn]] void vfnSektionsSyntaxFehler(const SOrt& ort, const SStopp& stopp);
// A macro error: "Makrofehler in Zeile: [n]", the library or the file (for
// a line a [Macros] block generated, with a negative line number: its log
// entry, stMakroSatz), the message and " ID:" with the number; ends with
// the number.
[[noreturn]] void vfnMakroFehler(const SOrt& ort, const std::string& stMeldung, int iNummer);
// Reports a user error (text already translated) and exits with `id`.
[[noreturn]] void vfnAnwenderFehler(EMeldungenID id, std::string text);
// Reports an internal error and exits with `id`.
[[noreturn]] void vfnInternalError(EInternalErrorsID id);
// Faulty data in an imported file (a malformed group address ends with 9, a
// bad KNX Secure row with 3): the text, a line break, "ID:" and the status.
[[noreturn]] void vfnDatenFehler(const std::string& stText, int iStatus);
// A file to be read that cannot be opened: "Datei: \"" + path + "\" nicht
// gefunden"; exits with 2.
[[noreturn]] void vfnDateiFehlt(const std::string& stPfad);
// Why a file to be read was refused.
enum EDateiMangel : int {
  eMangelVerzeichnis = 0,  // a directory
  eMangelKeineDatei = 1,   // a device or socket: no regular file or pipe
  eMangelNichtLesbar = 2,  // no permission, or reading failed
  eMangelZuGross = 3,      // beyond the reader's size limit
  eMangelZuVieleZeilen = 4  // beyond the reader's limit of lines
};
// A file to be read that is no readable regular file or pipe within the size limit:
// "Datei: \"" + path + "\" " and the reason; exits with 2 like a missing file.
[[noreturn]] void vfnDateiUngeeignet(const std::string& stPfad, EDateiMangel eMangel);
// A file that cannot be created (opened for writing): on a line of its own,
// "Datei: " + path + " konnte nicht angelegt werden", an empty line, "EC:8",
// then the failure line; exits with 8.
[[noreturn]] void vfnDateiNichtAngelegt(const std::string& path);
// The same for a file whose name is not known at that point (a writer
// handed a stream that no opener prepared): "Datei" without the path.
[[noreturn]] void vfnDateiNichtAngelegt();
// A file that was opened but could not be written to its end (a full disk
// or device, a pipe whose reader has gone, a close or rename that fails):
// the same with " konnte nicht geschrieben werden"; exits with 8.
[[noreturn]] void vfnDateiNichtGeschrieben(const std::string& path);
// The console (standard output, or the --streamout file) lost text: a
// note on the error stream, then the failure exit with status 8.
[[noreturn]] void vfnKonsoleFehlgeschlagen();
// A command-line error: the library's text, a line break, " EC:21" (no
// line break, no failure line). Returns the status 21 for main to return.
int ifnKommandozeilenFehler(const std::string& text);
// Prints the failure line and exits with `status`: first the hooks of step
// eEndeVorSchlusszeile, then the failure line, then the hooks of step
// eEndeNachSchlusszeile, then exit.
[[noreturn]] void vfnExit(int status);
// Ends a run that has done its work and closed its console: the process
// ends with `status` without freeing what the run built, which the system
// takes back at once (freeing the objects of a large program one by one
// took about a tenth of its compile). A build that defines
// VELQOR_FREE_AT_EXIT (the sanitizer build) returns instead, so that the
// run unwinds and frees everything where the leak checker sees it.
void vfnLaufFertig(int status);

// What has to happen when an error ends the process belongs to the modules
// above this one (unfinished output files are removed before the failure
// line, the console gets its own buffer back after it); they register it
// here. Hooks run in the order of registration; registering one twice
// runs it once.
enum EEndeSchritt : int {
  eEndeVorSchlusszeile = 0,   // before the failure line is printed
  eEndeNachSchlusszeile = 1   // after it, right before the process ends
};
using TEndeHook = void (*)();
void vfnBeimEnde(EEndeSchritt eSchritt, TEndeHook pfnHook);
// Runs the hooks of one step (the error exits do it themselves).
void vfnEndeHooks(EEndeSchritt eSchritt);

// The end of a run taken back: once vfnLaufEndeWerfen(true) was called,
// every end of a run throws this where it would end the process (an error
// exit after its hooks and failure line, vfnLaufFertig after success), so
// that the run unwinds back to a harness that runs the compiler many times
// in one process (tests/fuzz). Code that catches every exception lets it
// through.
class CLaufEnde {
 public:
  int iStatus = 0;
};
void vfnLaufEndeWerfen(bool bWerfen);

// A step done ahead of its place in the run (the driver reads the macro
// libraries before the first output is written) shows its text and its
// error at that place, as if it ran there. What it left behind:
struct SAufgefangen {
  std::string stKonsole;  // all it printed, the frame of its error included
  int iStatus = 0;        // the status of the error exit it took; 0: none
};
// Runs fn with the console captured and every error exit deferred: an
// error prints its frame into the capture and ends fn there, without the
// exit hooks, the failure line or the end of the run.
SAufgefangen sfnAufgefangen(const std::function<void()>& fn);
// Prints what such a step printed and, when it took an error exit,
// completes that exit now (hooks, failure line, end with its status).
void vfnAufgefangenZeigen(const SAufgefangen& aufgefangen);

}  // namespace NMeldungen
