// Compile-speed benchmark: generates programs of several shapes and sizes,
// compiles each one several times with the velqor binary and, when given,
// with an older binary for comparison, and prints per program the median
// time, the peak memory, and per shape the growth of the time for a tenfold
// size. The two binaries run alternately (new, old, new, old ...), so a
// change of the machine's load falls on both alike; the table gives the
// ratio of the two medians and the median of the ratios of each pair of
// runs, and says whether both runs wrote the same files.
//
//   velqor_bench [--runs N] [--timeout S] [--only SHAPE[,SHAPE...]] [--keep DIR] VELQOR [OLDER_VELQOR]
//
// Each run is a fresh process «velqor -c program.vq» (the ETS import:
// «velqor -i export.esf -a table.txt») in a directory of its own; time is wall-clock time from start to exit, peak memory the child's
// maximum resident set. A first run of each binary is not timed: it warms
// the file cache and gives the files that are compared. Programs that take
// less than 50 ms get five times the runs.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "makro_programm.h"

namespace {

// ---- Programs ----

// The constant part of every program: the statements go between.
std::string stfnProgramm(const std::string& stAnweisungen) {
  return "[Zarvo]\n" + stAnweisungen + "[Output]\nprog.zarvo\n";
}

// Objects made by the predefined statements of every program.
constexpr long klGrundObjekte = 528;

// Realistic statements: group addresses, declarations, operators, if/else
// blocks with bus writes, time and conversion calls. One unit makes 56
// objects; its group addresses are its own.
std::string stfnEinheit(long i) {
  const std::string n = std::to_string(i);
  const std::string h = std::to_string((i / 256) % 32);
  const std::string u = std::to_string(i % 256);
  auto ga = [&](int iMitte, const char* kstTyp) { return "'" + h + "/" + std::to_string(iMitte) + "/" + u + "'" + kstTyp; };
  std::string s;
  s += "licht" + n + " = " + ga(0, "b01") + "\n";
  s += "taster" + n + " = " + ga(1, "b01") + "\n";
  s += "dimm" + n + " = " + ga(2, "u08") + "\n";
  s += "ist" + n + " = " + ga(3, "f16") + "\n";
  s += "soll" + n + " = 20u08 + " + std::to_string(i % 7) + "u08\n";
  s += "nacht" + n + " = hour() >= 22u08 or hour() < 6u08\n";
  s += "stufe" + n + " = 0u08\n";
  s += "if change(taster" + n + ") then licht" + n + " = !licht" + n + " endif\n";
  s += "if nacht" + n + " and ist" + n + " < 18f16 then write(" + ga(4, "u08") + ", dimm" + n + " + 10u08) else write(" +
       ga(4, "u08") + ", 0u08) endif\n";
  s += "mittel" + n + " = (dimm" + n + " + soll" + n + ") / 2u08\n";
  s += "if mittel" + n + " > soll" + n + " then stufe" + n + " = mittel" + n + " - soll" + n + " endif\n";
  s += "alarm" + n + " = ist" + n + " > 30f16 and !nacht" + n + "\n";
  s += "if alarm" + n + " then write(" + ga(5, "b01") + ", 1b01) endif\n";
  s += "text" + n + " = convert(mittel" + n + ", $$c14)\n";
  s += "grenze" + n + " = max(dimm" + n + ", soll" + n + ")\n";
  return s;
}

std::string stfnRealistisch(long lObjekte) {
  std::string s;
  for (long i = 0; i < std::max(1L, (lObjekte - klGrundObjekte) / 56); ++i) s += stfnEinheit(i);
  return stfnProgramm(s);
}

// A chain of statements, each using the one before: two objects each.
std::string stfnKette(long lObjekte) {
  std::string s = "a0 = 1u08\n";
  for (long i = 1; i < (lObjekte - klGrundObjekte) / 2; ++i)
    s += "a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " + 1u08\n";
  return stfnProgramm(s);
}

// One variable read by every other statement: two objects each.
std::string stfnFaecher(long lObjekte) {
  std::string s = "c = 1u08\n";
  for (long i = 1; i < (lObjekte - klGrundObjekte) / 2; ++i) s += "f" + std::to_string(i) + " = c * 2u08\n";
  return stfnProgramm(s);
}

// Many if/else blocks: seven objects per block with its declaration.
std::string stfnIfElse(long lObjekte) {
  std::string s;
  for (long i = 0; i < (lObjekte - klGrundObjekte) / 7; ++i) {
    const std::string n = std::to_string(i);
    s += "e" + n + " = 0u08\n";
    s += "if e" + n + " > 5u08 then e" + n + " = 1u08 else e" + n + " = 2u08 endif\n";
  }
  return stfnProgramm(s);
}

// One long expression «s = v + v + ...» of about lBytes bytes.
std::string stfnAusdruck(long lBytes) {
  std::string s = "v = 1u08\ns = v";
  while (static_cast<long>(s.size()) < lBytes) s += " + v";
  return stfnProgramm(s + "\n");
}

// One line of «;»-separated declarations of about lBytes bytes.
std::string stfnZeile(long lBytes) {
  std::string s;
  for (long i = 0; static_cast<long>(s.size()) < lBytes; ++i) {
    char ac[64];
    std::snprintf(ac, sizeof ac, "status_of_the_room_light_%06ld = 1u08; ", i);
    s += ac;
  }
  return stfnProgramm(s + "x = 1u08\n");
}

// Parentheses nested lTiefe deep around one name.
std::string stfnKlammern(long lTiefe) {
  return stfnProgramm("v = 1u08\ns = " + std::string(static_cast<std::size_t>(lTiefe), '(') + "v + 1u08" +
                      std::string(static_cast<std::size_t>(lTiefe), ')') + "\n");
}

// if statements nested lTiefe deep in one statement.
std::string stfnIfs(long lTiefe) {
  std::string s = "v = 1u08\nw = 0u08\n";
  for (long i = 0; i < lTiefe; ++i) s += "if v > 0u08 then ";
  s += "w = 1u08";
  for (long i = 0; i < lTiefe; ++i) s += " endif";
  return stfnProgramm(s + "\n");
}

// A sum of lTerme terms.
std::string stfnSumme(long lTerme) {
  std::string s = "v = 1u08\ns = v";
  for (long i = 1; i < lTerme; ++i) s += "+v";
  return stfnProgramm(s + "\n");
}

// The empty program: start-up and the predefined objects alone.
std::string stfnLeer(long) { return stfnProgramm(""); }

// ---- Programs of several files ----

// The files of one program, written into the run directory; the compiler is
// started there with the arguments of its case (by default «-c program.vq»).
using TDateien = std::vector<std::pair<std::string, std::string>>;

TDateien vcfnNurQuelle(const std::string& stQuelle) { return TDateien{{"program.vq", stQuelle}}; }

// lAufrufe calls of the macros of a realistic library (bench/makro_programm.h).
TDateien vcfnMakros(long lAufrufe) {
  return TDateien{{"lib.mac", NBenchMakro::stfnBibliothek()},
                  {"program.vq", NBenchMakro::stfnProgramm(static_cast<int>(lAufrufe), "lib.mac")}};
}

// A web interface of lSeiten pages with 100 elements each (20 lines of 5
// elements of several kinds), as bench/web.sh writes it.
TDateien vcfnWeb(long lSeiten) {
  std::string s = "[Zarvo]\nMAX = 100u08\n[WebServer]\n";
  for (long p = 1; p <= lSeiten; ++p) {
    s += "page(" + std::to_string(p) + ")[$Gruppe " + std::to_string(p / 10) + "$,$Seite " + std::to_string(p) + "$]\n";
    for (int z = 0; z < 20; ++z) {
      s += "button(" + std::to_string(z) + ")[light]$Licht$ pbutton(MAX)[switch,1]$Schalter$ ";
      s += "mbutton(1)[$Aus$,$Ein$,$Auto$][blind]$Modus$ slider(2)[light]$Dimmer$$%$ ";
      s += "weboutput(3)[single,icon]\n";
    }
  }
  return vcfnNurQuelle(s + "[Output]\nprog.zarvo\n");
}

// Row i of a generated ETS export: its address a/b/c and its name.
std::string stfnEtsAdresse(long i) {
  return std::to_string(i / 2048 % 32) + "/" + std::to_string(i / 256 % 8) + "/" + std::to_string(i % 256);
}

std::string stfnEtsName(long i) {
  static const char* const kastRaum[] = {"Wohnzimmer", "Kueche", "Bad", "Schlafzimmer", "Flur", "Buero", "Kind 1",
                                         "Kind 2", "Keller", "Garage"};
  static const char* const kastFunktion[] = {"Licht", "Dimmen", "Helligkeit", "Jalousie Auf/Ab", "Lamelle",
                                             "Ist-Temperatur", "Soll-Temperatur", "Stellwert", "Fenster", "Praesenz"};
  return std::string(kastRaum[i / 10 % 10]) + " " + kastFunktion[i % 10] + " " + std::to_string(i / 100);
}

// A group-address export of lZeilen rows as the ETS writes it: a title line,
// CRLF line ends, rows ending in a tab, the usual type texts, and every
// 100th row with a KNX Secure key and its devices. It is imported without a
// program (each row makes two objects, so a program could hold at most
// some 32,000 of them), and the group-address table is written.
TDateien vcfnEts(long lZeilen) {
  static const char* const kastHaupt[] = {"Licht", "Heizung", "Jalousie", "Zentral"};
  static const char* const kastMitte[] = {"EG", "1.OG", "2.OG", "KG", "DG", "Garten", "Garage", "Aussen"};
  static const char* const kastTyp[] = {"EIS 1 'Schalten' (1 Bit)", "EIS 2 'Dimmen' (4 Bit)",
                                        "EIS 6 'Relativwert' (8 Bit)", "EIS 5 'Wert' (2 Byte)",
                                        "DPT 9 (2 Byte)",          "DPT 5 (1 Byte)",
                                        "DPT 1 (1 Bit)",           "EIS 1 'Schalten' (1 Bit)",
                                        "DPT 14 (4 Byte)",         "EIS 14 'Zaehler' (1 Byte)"};
  std::string e = "Projekt Benchmark - Gruppenadressen\r\n\r\n";
  for (long i = 0; i < lZeilen; ++i) {
    e += std::string(kastHaupt[i / 2048 % 4]) + "." + kastMitte[i / 256 % 8] + "." + stfnEtsAdresse(i) + "\t";
    e += stfnEtsName(i) + "\t" + kastTyp[i % 10] + "\t" + (i % 3 == 0 ? "Hoch" : "Niedrig") + "\t";
    if (i % 100 == 99) e += "00112233445566778899AABBCCDDEEFF\t4353,4354\t";
    e += "\r\n";
  }
  return TDateien{{"export.esf", e}};
}

// ---- Macro and include shapes whose cost once grew faster than their input ----

// A macro of lNamen bytes of name with 1,000 locals that no body line uses,
// called once.
TDateien vcfnLokaleNamen(long lNamen) {
  const std::string stName = "m" + std::string(static_cast<std::size_t>(lNamen), 'n');
  std::string stLib = ":begin " + stName + "(a)\n";
  for (int i = 0; i < 1000; ++i) stLib += ":var v" + std::to_string(i) + "x@\n";
  stLib += "// a\n:end\n";
  return TDateien{{"lib.mac", stLib},
                  {"program.vq", "[MacroLibs]\nlib.mac\n[Zarvo]\nx = 1u08\n[Macros]\n" + stName +
                                     "(1)\n[Output]\nprog.zarvo\n"}};
}

// One macro with lLokale locals, never called.
TDateien vcfnVieleLokale(long lLokale) {
  std::string stLib = ":begin m(a)\n";
  for (long i = 0; i < lLokale; ++i) stLib += ":var v" + std::to_string(i) + "x@\n";
  stLib += "// a\n:end\n";
  return TDateien{{"lib.mac", stLib},
                  {"program.vq", "[MacroLibs]\nlib.mac\n[Zarvo]\nx = 1u08\n[Output]\nprog.zarvo\n"}};
}

// A macro that writes an #addto [Macros] block calling itself, in a source
// of lZeilen empty #addto [InitGA] copies: it ends at the limit of rounds
// (error 37).
TDateien vcfnSelbstNaehrend(long lZeilen) {
  std::string s = "[MacroLibs]\nlib.mac\n[Zarvo]\nx = 1u08\n[Macros]\ns(1)\n";
  s.reserve(s.size() + 16 * static_cast<std::size_t>(lZeilen) + 32);
  for (long i = 0; i < lZeilen; ++i) s += "#addto [InitGA]\n";
  return TDateien{{"lib.mac", ":begin s(n)\n#addto [Macros]\ns(n)\n:end\n"}, {"program.vq", s + "[Output]\nprog.zarvo\n"}};
}

// lBloecke #addto [Macros] blocks of one call each.
TDateien vcfnVieleBloecke(long lBloecke) {
  std::string s = "[MacroLibs]\nlib.mac\n[Zarvo]\nx = 1u08\n[Macros]\nk(0)\n";
  for (long i = 1; i < lBloecke; ++i) s += "#addto [Macros]\nk(" + std::to_string(i) + ")\n";
  return TDateien{{"lib.mac", ":begin k(n)\n// n\n:end\n"}, {"program.vq", s + "[Output]\nprog.zarvo\n"}};
}

// lIncludes #include lines of one empty file.
TDateien vcfnVieleIncludes(long lIncludes) {
  std::string s = "[Zarvo]\nx = 1u08\n";
  for (long i = 0; i < lIncludes; ++i) s += "#include leer.txt\n";
  return TDateien{{"leer.txt", ""}, {"program.vq", s + "[Output]\nprog.zarvo\n"}};
}

// lIncludes #include lines, each of an empty file of its own.
TDateien vcfnVerschiedeneIncludes(long lIncludes) {
  std::string s = "[Zarvo]\nx = 1u08\n";
  TDateien vc;
  for (long i = 0; i < lIncludes; ++i) {
    const std::string stName = "i" + std::to_string(i) + ".txt";
    s += "#include " + stName + "\n";
    vc.push_back({stName, ""});
  }
  vc.push_back({"program.vq", s + "[Output]\nprog.zarvo\n"});
  return vc;
}

// lLibs macro libraries of one macro each, every one listed once.
TDateien vcfnVerschiedeneLibs(long lLibs) {
  std::string s = "[MacroLibs]\n";
  TDateien vc;
  for (long i = 0; i < lLibs; ++i) {
    const std::string stName = "l" + std::to_string(i) + ".mac";
    s += stName + "\n";
    vc.push_back({stName, ":begin m" + std::to_string(i) + "(a)\n// a\n:end\n"});
  }
  vc.push_back({"program.vq", s + "[Zarvo]\nx = 1u08\n[Output]\nprog.zarvo\n"});
  return vc;
}

// One empty macro library listed lMal times.
TDateien vcfnEineLibOft(long lMal) {
  std::string s = "[MacroLibs]\n";
  s.reserve(s.size() + 6 * static_cast<std::size_t>(lMal) + 64);
  for (long i = 0; i < lMal; ++i) s += "a.mac\n";
  return TDateien{{"a.mac", ""}, {"program.vq", s + "[Zarvo]\nx = 1u08\n[Output]\nprog.zarvo\n"}};
}

// lLibs macro libraries that do not exist, each listed once: the first
// ends the run (status 2), and the files the others include are only
// learned.
TDateien vcfnFehlendeLibs(long lLibs) {
  std::string s = "[MacroLibs]\n";
  s.reserve(s.size() + 40 * static_cast<std::size_t>(lLibs) + 64);
  for (long i = 0; i < lLibs; ++i) s += "missing_library_number_" + std::to_string(i) + ".mac\n";
  return TDateien{{"program.vq", s + "[Zarvo]\na = 1u08\n[Output]\nprog.zarvo\n"}};
}

// An [Output] section of lNamen names of files that do not exist, in a
// source that heads [Zarvo] twice: the run ends early (error 94), and its
// --streamout log is compared with every name first.
TDateien vcfnFruehesEnde(long lNamen) {
  std::string s = "[Zarvo]\na = 1u08\n[Output]\n";
  s.reserve(s.size() + 40 * static_cast<std::size_t>(lNamen) + 64);
  for (long i = 0; i < lNamen; ++i) s += "missing_output_name_number_" + std::to_string(i) + ".zarvo\n";
  return TDateien{{"program.vq", s + "[Zarvo]\nb = 1u08\n"}};
}

// lZeilen comment lines (a power of ten from 100 on) reached through a
// tree of includes: each file includes the level below ten times, the
// leaves hold ten lines. At a million lines the source is past the limit
// of lines (status 2).
TDateien vcfnIncludeBaum(long lZeilen) {
  std::string stBlatt;
  for (int i = 0; i < 10; ++i) stBlatt += "// c\n";
  TDateien vc{{"f1.txt", stBlatt}};
  int iEbene = 1;
  for (long l = 10; l < lZeilen; l *= 10) {
    std::string st;
    for (int i = 0; i < 10; ++i) st += "#include f" + std::to_string(iEbene) + ".txt\n";
    vc.push_back({"f" + std::to_string(++iEbene) + ".txt", st});
  }
  vc.push_back({"program.vq", "[Zarvo]\nx = 1u08\n#include f" + std::to_string(iEbene) +
                                  ".txt\n[Output]\nprog.zarvo\n"});
  return vc;
}

// lZeilen comment lines in the source itself, to set the others against.
std::string stfnKommentarZeilen(long lZeilen) {
  std::string s = "x = 1u08\n";
  for (long i = 0; i < lZeilen; ++i) s += "// c\n";
  return stfnProgramm(s);
}

struct SFall {
  std::string stForm;     // shape
  std::string stGroesse;  // size as shown
  long lWert;             // size as the generator takes it
  std::function<TDateien(long)> fErzeuge;
  long lVergleich;  // the row ten times smaller in the same shape, 0: none
  const char* kstEinheit = nullptr;  // unit of lWert for the peak memory per unit, nullptr: none
  std::vector<std::string> vcArgumente{"-c", "program.vq"};
  int iErwartet = 0;  // the exit status the program is made to end with
};

std::vector<SFall> vcfnFaelle() {
  std::vector<SFall> vc;
  auto dazu = [&](const std::string& f, const std::string& g, long w, std::function<std::string(long)> e, long l) {
    vc.push_back(SFall{f, g, w, [e](long lWert) { return vcfnNurQuelle(e(lWert)); }, l});
  };
  auto dateien = [&](const std::string& f, const std::string& g, long w, std::function<TDateien(long)> e, long l,
                     const char* kstEinheit) { vc.push_back(SFall{f, g, w, e, l, kstEinheit}); };
  auto import = [&](const std::string& g, long w, long l) {
    vc.push_back(SFall{"ets import", g, w, vcfnEts, l, "row", {"-i", "export.esf", "-a", "table.txt"}});
  };
  dazu("empty", "no statement", 0, stfnLeer, 0);
  dazu("realistic", "1,000 obj", 1000, stfnRealistisch, 0);
  dazu("realistic", "6,500 obj", 6500, stfnRealistisch, 0);
  dazu("realistic", "10,000 obj", 10000, stfnRealistisch, 1000);
  dazu("realistic", "65,000 obj", 65000, stfnRealistisch, 6500);
  dazu("chain", "6,500 obj", 6500, stfnKette, 0);
  dazu("chain", "65,000 obj", 65000, stfnKette, 6500);
  dazu("fan-out", "6,500 obj", 6500, stfnFaecher, 0);
  dazu("fan-out", "65,000 obj", 65000, stfnFaecher, 6500);
  dazu("if/else", "6,500 obj", 6500, stfnIfElse, 0);
  dazu("if/else", "65,000 obj", 65000, stfnIfElse, 6500);
  dazu("expression", "3.2 KB", 3200, stfnAusdruck, 0);
  dazu("expression", "32 KB", 32000, stfnAusdruck, 3200);
  dazu("expression", "128 KB", 128000, stfnAusdruck, 0);
  dazu("line", "100 KB", 100000, stfnZeile, 0);
  dazu("line", "1 MB", 1000000, stfnZeile, 100000);
  dazu("parentheses", "100 deep", 100, stfnKlammern, 0);
  dazu("nested if", "100 deep", 100, stfnIfs, 0);
  dazu("parentheses", "100,000 deep", 100000, stfnKlammern, 0);
  dazu("nested if", "100,000 deep", 100000, stfnIfs, 0);
  dazu("sum", "100,000 terms", 100000, stfnSumme, 0);
  dateien("macros", "600 calls", 600, vcfnMakros, 0, nullptr);
  dateien("macros", "6,000 calls", 6000, vcfnMakros, 600, nullptr);
  dateien("web", "99x100 elements", 99, vcfnWeb, 0, nullptr);
  import("6,000 rows", 6000, 0);
  import("15,000 rows", 15000, 0);
  import("30,000 rows", 30000, 0);
  import("60,000 rows", 60000, 6000);
  // Shapes of the macro expander and the include reader, each at two sizes.
  auto mitStatus = [&](const std::string& f, const std::string& g, long w, std::function<TDateien(long)> e, long l,
                    int iStatus) { vc.push_back(SFall{f, g, w, e, l, nullptr, {"-c", "program.vq"}, iStatus}); };
  dazu("comments", "99,000 lines", 99000, stfnKommentarZeilen, 0);
  dazu("comments", "990,000 lines", 990000, stfnKommentarZeilen, 99000);
  dateien("local names", "100 KB name", 100000, vcfnLokaleNamen, 0, nullptr);
  dateien("local names", "1 MB name", 1000000, vcfnLokaleNamen, 100000, nullptr);
  dateien("many locals", "10,000 locals", 10000, vcfnVieleLokale, 0, nullptr);
  dateien("many locals", "100,000 locals", 100000, vcfnVieleLokale, 10000, nullptr);
  mitStatus("self-feeding", "99,000 copies", 99000, vcfnSelbstNaehrend, 0, 37);
  mitStatus("self-feeding", "990,000 copies", 990000, vcfnSelbstNaehrend, 99000, 37);
  dateien("many blocks", "45,000 blocks", 45000, vcfnVieleBloecke, 0, nullptr);
  dateien("many blocks", "450,000 blocks", 450000, vcfnVieleBloecke, 45000, nullptr);
  dateien("includes", "50,000 includes", 50000, vcfnVieleIncludes, 0, nullptr);
  dateien("includes", "500,000 includes", 500000, vcfnVieleIncludes, 50000, nullptr);
  mitStatus("include tree", "100,000 lines", 100000, vcfnIncludeBaum, 0, 0);
  mitStatus("include tree", "1,000,000 lines", 1000000, vcfnIncludeBaum, 100000, 2);
  dateien("distinct includes", "10,000 files", 10000, vcfnVerschiedeneIncludes, 0, nullptr);
  dateien("distinct includes", "100,000 files", 100000, vcfnVerschiedeneIncludes, 10000, nullptr);
  dateien("distinct libraries", "8,000 libraries", 8000, vcfnVerschiedeneLibs, 0, nullptr);
  dateien("distinct libraries", "80,000 libraries", 80000, vcfnVerschiedeneLibs, 8000, nullptr);
  dateien("one library listed", "99,000 times", 99000, vcfnEineLibOft, 0, nullptr);
  dateien("one library listed", "990,000 times", 990000, vcfnEineLibOft, 99000, nullptr);
  // Names of files that do not exist, each at two sizes.
  auto namen = [&](const std::string& f, const std::string& g, long w, std::function<TDateien(long)> e, long l,
                   std::vector<std::string> vcArgumente, int iStatus) {
    vc.push_back(SFall{f, g, w, e, l, "name", std::move(vcArgumente), iStatus});
  };
  namen("missing libraries", "20,000 names", 20000, vcfnFehlendeLibs, 0, {"-c", "program.vq"}, 2);
  namen("missing libraries", "200,000 names", 200000, vcfnFehlendeLibs, 20000, {"-c", "program.vq"}, 2);
  namen("early end log", "20,000 names", 20000, vcfnFruehesEnde, 0, {"-c", "program.vq", "--streamout", "log.txt"}, 94);
  namen("early end log", "200,000 names", 200000, vcfnFruehesEnde, 20000,
        {"-c", "program.vq", "--streamout", "log.txt"}, 94);
  return vc;
}

// ---- Runs ----

struct SLauf {
  double dSekunden = 0;
  long lSpitzeKB = 0;
  int iStatus = 0;       // exit status, 128 + signal, -1 timed out
  std::string stKonsole;
};

volatile sig_atomic_t iKindProzess = 0;
volatile sig_atomic_t bZeitUm = 0;

void vfnZeitUm(int) {
  bZeitUm = 1;
  if (iKindProzess > 0) kill(static_cast<pid_t>(iKindProzess), SIGKILL);
}

// The compiler runs as the grandchild of the benchmark: the child is the
// benchmark itself started anew as a small launcher ("--launch"), which
// starts the compiler, waits for it and reports status, time and peak
// memory. Peak memory is the high-water mark of a process and its forks, so
// the compiler must not be forked from the benchmark that holds the
// generated programs and results. The launcher sleeps in the wait until the
// compiler ends (a timer kills it at the time limit), so the time has no
// polling steps in it.
int ifnStarter(const std::string& stVerzeichnis, double dZeitlimit, char** ppArgumente) {
  const std::string stKonsole = stVerzeichnis + "/console.txt";
  struct sigaction aktion {};
  aktion.sa_handler = vfnZeitUm;
  sigaction(SIGALRM, &aktion, nullptr);
  const auto tStart = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    if (chdir(stVerzeichnis.c_str()) != 0) _exit(126);
    const int fd = open(stKonsole.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    dup2(fd, 2);
    const int iNull = open("/dev/null", O_RDONLY);
    if (iNull >= 0) dup2(iNull, 0);
    execv(ppArgumente[0], ppArgumente);
    _exit(127);
  }
  iKindProzess = pid;
  itimerval zeit{};
  zeit.it_value.tv_sec = static_cast<long>(dZeitlimit);
  zeit.it_value.tv_usec = static_cast<long>((dZeitlimit - std::floor(dZeitlimit)) * 1e6);
  setitimer(ITIMER_REAL, &zeit, nullptr);
  int iStatus = 0;
  struct rusage nutzung {};
  while (wait4(pid, &iStatus, 0, &nutzung) < 0 && errno == EINTR) {
  }
  const double dSekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
  int iErgebnis = 0;
  if (bZeitUm) {
    iErgebnis = -1;
  } else if (WIFEXITED(iStatus)) {
    iErgebnis = WEXITSTATUS(iStatus);
  } else {
    iErgebnis = 128 + WTERMSIG(iStatus);
  }
  std::printf("%d %ld %.6f\n", iErgebnis, static_cast<long>(nutzung.ru_maxrss), dSekunden);
  return 0;
}

std::string stfnSelbst;  // path of this program, for the launcher

SLauf sfnStarte(const std::string& stVelqor, const std::vector<std::string>& vcArgumente,
                const std::string& stVerzeichnis, double dZeitlimit) {
  SLauf lauf;
  int aiRohr[2];
  if (pipe(aiRohr) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  const std::string stZeit = std::to_string(dZeitlimit);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    close(aiRohr[0]);
    dup2(aiRohr[1], 1);
    std::vector<const char*> vcArgv{stfnSelbst.c_str(), "--launch", stVerzeichnis.c_str(), stZeit.c_str(),
                                    stVelqor.c_str()};
    for (const std::string& st : vcArgumente) vcArgv.push_back(st.c_str());
    vcArgv.push_back(nullptr);
    execv(stfnSelbst.c_str(), const_cast<char* const*>(vcArgv.data()));
    _exit(127);
  }
  close(aiRohr[1]);
  std::string stAntwort;
  char ac[256];
  ssize_t n = 0;
  while ((n = read(aiRohr[0], ac, sizeof ac)) > 0) stAntwort.append(ac, static_cast<std::size_t>(n));
  close(aiRohr[0]);
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  std::istringstream is(stAntwort);
  if (!(is >> lauf.iStatus >> lauf.lSpitzeKB >> lauf.dSekunden)) {
    std::cerr << "velqor_bench: the launcher failed\n";
    std::exit(2);
  }
  std::ifstream in(stVerzeichnis + "/console.txt", std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  lauf.stKonsole = os.str();
  return lauf;
}

std::string stfnLies(const std::string& stPfad) {
  std::ifstream in(stPfad, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

void vfnSchreibe(const std::string& stPfad, const std::string& stText) {
  std::ofstream out(stPfad, std::ios::binary);
  out << stText;
}

// The files a run wrote into its directory (all but the inputs and the
// console), by name.
std::map<std::string, std::string> mpfnAusgaben(const std::string& stVerzeichnis, const TDateien& vcEingaben) {
  std::set<std::string> setNicht{"console.txt"};
  for (const auto& datei : vcEingaben) setNicht.insert(datei.first);
  std::map<std::string, std::string> mp;
  if (DIR* pOrdner = opendir(stVerzeichnis.c_str())) {
    while (const dirent* pEintrag = readdir(pOrdner)) {
      const std::string stName = pEintrag->d_name;
      if (stName == "." || stName == ".." || setNicht.count(stName) != 0) continue;
      mp[stName] = stfnLies(stVerzeichnis + "/" + stName);
    }
    closedir(pOrdner);
  }
  return mp;
}

// The object count of the usage table ("Summe |  N"), -1 when none.
long lfnObjekte(const std::string& stKonsole) {
  const std::size_t u = stKonsole.rfind("Summe |");
  if (u == std::string::npos) return -1;
  return std::strtol(stKonsole.c_str() + u + 7, nullptr, 10);
}

double dfnMedian(std::vector<double> vc) {
  std::sort(vc.begin(), vc.end());
  if (vc.empty()) return 0;
  return vc.size() % 2 == 1 ? vc[vc.size() / 2] : (vc[vc.size() / 2 - 1] + vc[vc.size() / 2]) / 2;
}

struct SMessung {
  bool bDa = false;
  std::vector<double> vcZeiten;
  double dMedian = 0;
  long lSpitzeKB = 0;
  int iStatus = 0;
  bool bErwartet = true;  // ended with the status its program is made for
  long lObjekte = -1;
  std::map<std::string, std::string> mpAusgaben;  // only until they have been compared

  void vmfLauf(const SLauf& lauf, bool bGezaehlt) {
    if (bGezaehlt) vcZeiten.push_back(lauf.dSekunden);
    lSpitzeKB = std::max(lSpitzeKB, lauf.lSpitzeKB);
  }
};

std::string stfnZeit(const SMessung& m) {
  if (!m.bDa) return "";
  std::ostringstream os;
  if (m.iStatus == -1) {
    os << "> " << std::fixed << std::setprecision(0) << m.dMedian << " s";
  } else {
    os << std::fixed << std::setprecision(m.dMedian < 0.1 ? 4 : 3) << m.dMedian << " s";
  }
  return os.str();
}

std::string stfnStatus(const SMessung& m) {
  if (!m.bDa) return "";
  if (m.iStatus == -1) return "timeout";
  if (m.iStatus > 128) return "signal " + std::to_string(m.iStatus - 128);
  return std::to_string(m.iStatus);
}

std::string stfnMB(const SMessung& m) {
  if (!m.bDa) return "";
  std::ostringstream os;
  os << std::fixed << std::setprecision(1) << m.lSpitzeKB / 1024.0 << " MB";
  return os.str();
}

std::string stfnFaktor(double d) {
  std::ostringstream os;
  os << std::fixed << std::setprecision(2) << d << "x";
  return os.str();
}

std::string stfnLast() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  if (!(in >> a >> b >> c)) return "unknown";
  return a + " " + b + " " + c;
}

// The first run of each binary (not timed; its files are compared), then
// the timed runs, new and old alternately. A program that failed to finish
// or took more than 20 s in its first run is not run again: that run is its
// time.
void vfnMiss(const std::vector<std::string>& vcBinaer, const std::vector<std::string>& vcVerzeichnis,
             const SFall& fall, const TDateien& vcDateien, int iLaeufe, double dZeitlimit,
             std::vector<SMessung>& vcMessung) {
  vcMessung.assign(vcBinaer.size(), SMessung());
  bool bWiederholen = true;
  bool bKurz = true;
  std::vector<SLauf> vcErste(vcBinaer.size());
  for (std::size_t b = 0; b < vcBinaer.size(); ++b) {
    mkdir(vcVerzeichnis[b].c_str(), 0755);
    for (const auto& datei : vcDateien) vfnSchreibe(vcVerzeichnis[b] + "/" + datei.first, datei.second);
    SMessung& m = vcMessung[b];
    m.bDa = true;
    const SLauf lauf = sfnStarte(vcBinaer[b], fall.vcArgumente, vcVerzeichnis[b], dZeitlimit);
    m.iStatus = lauf.iStatus;
    m.bErwartet = lauf.iStatus == fall.iErwartet;
    m.lObjekte = lfnObjekte(lauf.stKonsole);
    m.mpAusgaben = mpfnAusgaben(vcVerzeichnis[b], vcDateien);
    const bool bLang = lauf.iStatus == -1 || lauf.dSekunden > 20;
    m.vmfLauf(lauf, bLang);
    vcErste[b] = lauf;
    bWiederholen = bWiederholen && !bLang;
    bKurz = bKurz && lauf.dSekunden < 0.05;
  }
  const int iAnzahl = !bWiederholen ? 0 : bKurz ? 5 * iLaeufe : iLaeufe;
  // Not run again because the other binary took long: the first run is
  // this one's time too.
  for (std::size_t b = 0; b < vcBinaer.size() && !bWiederholen; ++b)
    if (vcMessung[b].vcZeiten.empty()) vcMessung[b].vcZeiten.push_back(vcErste[b].dSekunden);
  for (int i = 0; i < iAnzahl; ++i) {
    for (std::size_t b = 0; b < vcBinaer.size(); ++b) vcMessung[b].vmfLauf(sfnStarte(vcBinaer[b], fall.vcArgumente, vcVerzeichnis[b], dZeitlimit), true);
  }
  for (SMessung& m : vcMessung) m.dMedian = dfnMedian(m.vcZeiten);
}

std::string stfnSpalte(const std::string& st, std::size_t uBreite, bool bRechts = true) {
  if (st.size() >= uBreite) return st;
  return bRechts ? std::string(uBreite - st.size(), ' ') + st : st + std::string(uBreite - st.size(), ' ');
}

bool bfnGewaehlt(const std::string& stNur, const std::string& stForm) {
  if (stNur.empty()) return true;
  std::stringstream ss(stNur);
  std::string st;
  while (std::getline(ss, st, ','))
    if (st == stForm) return true;
  return false;
}

[[noreturn]] void vfnGebrauch() {
  std::cerr << "usage: velqor_bench [--runs N] [--timeout S] [--only SHAPE[,SHAPE...]] [--keep DIR] VELQOR "
               "[OLDER_VELQOR]\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "--launch") return ifnStarter(argv[2], std::atof(argv[3]), argv + 4);
  {
    char* pSelbst = realpath("/proc/self/exe", nullptr);
    if (pSelbst == nullptr) {
      std::perror("/proc/self/exe");
      return 2;
    }
    stfnSelbst = pSelbst;
    std::free(pSelbst);
  }
  int iLaeufe = 9;
  double dZeitlimit = 120;
  std::string stNur, stBehalten;
  std::vector<std::string> vcBinaer;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--timeout" || a == "--only" || a == "--keep") && i + 1 >= argc) vfnGebrauch();
    if (a == "--runs") {
      iLaeufe = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--timeout") {
      dZeitlimit = std::atof(argv[++i]);
    } else if (a == "--only") {
      stNur = argv[++i];
    } else if (a == "--keep") {
      stBehalten = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      vfnGebrauch();
    } else {
      vcBinaer.push_back(a);
    }
  }
  if (vcBinaer.empty() || vcBinaer.size() > 2) vfnGebrauch();
  for (std::string& st : vcBinaer) {
    char* pVoll = realpath(st.c_str(), nullptr);
    if (pVoll == nullptr) {
      std::cerr << "velqor_bench: " << st << " not found\n";
      return 2;
    }
    st = pVoll;
    std::free(pVoll);
  }
  const bool bVergleich = vcBinaer.size() == 2;

  std::string stWurzel = stBehalten;
  if (stWurzel.empty()) {
    char acVorlage[] = "/tmp/velqor_bench.XXXXXX";
    if (mkdtemp(acVorlage) == nullptr) {
      std::perror("mkdtemp");
      return 2;
    }
    stWurzel = acVorlage;
  } else {
    mkdir(stWurzel.c_str(), 0755);
  }

  std::cout << "velqor_bench: " << iLaeufe << " timed runs per program and binary (five times that below 50 ms)"
            << (bVergleich ? ", new and old alternately" : "") << "; median wall-clock time, peak resident memory\n";
  std::cout << "  new: " << vcBinaer[0] << "\n";
  if (bVergleich) std::cout << "  old: " << vcBinaer[1] << "\n";
  std::cout << "  load average at start: " << stfnLast() << "\n\n";
  std::cout << stfnSpalte("shape", 12, false) << stfnSpalte("size", 16) << stfnSpalte("objects", 9)
            << stfnSpalte("status", 8) << stfnSpalte("time", 11) << stfnSpalte("memory", 10)
            << stfnSpalte("x10 growth", 11);
  if (bVergleich) {
    std::cout << " |" << stfnSpalte("old status", 11) << stfnSpalte("old time", 11) << stfnSpalte("old memory", 11)
              << stfnSpalte("x10 growth", 11) << stfnSpalte("speed-up", 10) << stfnSpalte("paired", 9)
              << stfnSpalte("same files", 11);
  }
  std::cout << "\n" << std::flush;

  std::map<std::pair<std::string, long>, std::vector<SMessung>> mpErgebnis;
  std::vector<std::string> vcNotizen;
  int iNr = 0;
  for (const SFall& fall : vcfnFaelle()) {
    if (!bfnGewaehlt(stNur, fall.stForm)) continue;
    const TDateien vcDateien = fall.fErzeuge(fall.lWert);
    const std::string stVerzeichnis = stWurzel + "/" + std::to_string(++iNr);
    mkdir(stVerzeichnis.c_str(), 0755);
    std::vector<std::string> vcVerzeichnis{stVerzeichnis + "/new"};
    if (bVergleich) vcVerzeichnis.push_back(stVerzeichnis + "/old");
    std::vector<SMessung> vcMessung;
    vfnMiss(vcBinaer, vcVerzeichnis, fall, vcDateien, iLaeufe, dZeitlimit, vcMessung);
    const bool bGleich = bVergleich && vcMessung[0].mpAusgaben == vcMessung[1].mpAusgaben;
    for (SMessung& m : vcMessung) m.mpAusgaben.clear();
    mpErgebnis[{fall.stForm, fall.lWert}] = vcMessung;
    const SMessung& neu = vcMessung[0];

    auto wachstum = [&](std::size_t b) -> std::string {
      if (fall.lVergleich == 0) return "";
      const auto it = mpErgebnis.find({fall.stForm, fall.lVergleich});
      if (it == mpErgebnis.end()) return "";
      const SMessung& klein = it->second[b];
      const SMessung& gross = vcMessung[b];
      if (!klein.bErwartet || !gross.bErwartet || klein.dMedian <= 0) return "";
      std::ostringstream os;
      os << std::fixed << std::setprecision(1) << gross.dMedian / klein.dMedian << "x";
      return os.str();
    };
    std::cout << stfnSpalte(fall.stForm, 12, false) << stfnSpalte(fall.stGroesse, 16)
              << stfnSpalte(neu.lObjekte >= 0 ? std::to_string(neu.lObjekte) : "-", 9) << stfnSpalte(stfnStatus(neu), 8)
              << stfnSpalte(stfnZeit(neu), 11) << stfnSpalte(stfnMB(neu), 10) << stfnSpalte(wachstum(0), 11);
    if (bVergleich) {
      const SMessung& alt = vcMessung[1];
      std::string stSchneller, stPaare, stGleich;
      if (neu.dMedian > 0 && alt.iStatus != -1) {
        stSchneller = stfnFaktor(alt.dMedian / neu.dMedian);
        std::vector<double> vcVerhaeltnis;
        for (std::size_t i = 0; i < neu.vcZeiten.size() && i < alt.vcZeiten.size(); ++i)
          if (neu.vcZeiten[i] > 0) vcVerhaeltnis.push_back(alt.vcZeiten[i] / neu.vcZeiten[i]);
        if (!vcVerhaeltnis.empty()) stPaare = stfnFaktor(dfnMedian(vcVerhaeltnis));
      } else if (alt.iStatus == -1) {
        stSchneller = "> " + std::to_string(static_cast<long>(alt.dMedian / std::max(neu.dMedian, 1e-3))) + "x";
      }
      if (neu.iStatus == 0 && alt.iStatus == 0) stGleich = bGleich ? "yes" : "NO";
      std::cout << " |" << stfnSpalte(stfnStatus(alt), 11) << stfnSpalte(stfnZeit(alt), 11)
                << stfnSpalte(stfnMB(alt), 11) << stfnSpalte(wachstum(1), 11) << stfnSpalte(stSchneller, 10)
                << stfnSpalte(stPaare, 9) << stfnSpalte(stGleich, 11);
    }
    std::cout << "\n" << std::flush;
    if (fall.kstEinheit != nullptr && fall.lWert > 0) {
      std::ostringstream os;
      os << fall.stForm << ", " << fall.stGroesse << ": peak memory per " << fall.kstEinheit << " " << std::fixed
         << std::setprecision(2) << neu.lSpitzeKB / static_cast<double>(fall.lWert) << " KB";
      if (bVergleich)
        os << " (old " << vcMessung[1].lSpitzeKB / static_cast<double>(fall.lWert) << " KB)";
      vcNotizen.push_back(os.str());
    }
  }
  std::cout << "\n";
  for (const std::string& st : vcNotizen) std::cout << st << "\n";
  std::cout << "load average at end: " << stfnLast() << "\n";
  if (stBehalten.empty()) {
    const std::string stBefehl = "rm -rf '" + stWurzel + "'";
    if (std::system(stBefehl.c_str()) != 0) std::cerr << "velqor_bench: could not remove " << stWurzel << "\n";
  } else {
    std::cout << "\nprograms and outputs kept in " << stWurzel << "\n";
  }
  return 0;
}
