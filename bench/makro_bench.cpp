// Benchmark of the macro expander. It generates a library of realistic
// macros (bench/makro_programm.h) and [Macros] blocks of growing numbers of
// calls, loads the library and expands each block in process, and prints
// the time per size and the growth per tenfold size.
// A second series runs the whole macro phase on sources of 100 to 10,000
// "#addto [Macros]" blocks of a few calls each: every block is written to the
// macro output file and joins [Zarvo].
//
//   velqor_makro_bench                 time 1,000 / 10,000 / 100,000 calls,
//                                      then 100 / 1,000 / 10,000 blocks
//   velqor_makro_bench --write DIR N   write DIR/lib.mac and DIR/main.txt, a
//                                      whole program with N calls, to be
//                                      compiled with velqor --config main.txt
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "makro_programm.h"
#include "base/options.h"
#include "base/quelltext.h"
#include "driver/startup.h"
#include "driver/velqor.h"
#include "macros/makrointern.h"
#include "sections/sections.h"

namespace {

using NBenchMakro::kiVarianten;
using NBenchMakro::stfnAufruf;
using NBenchMakro::stfnBibliothek;
using NBenchMakro::stfnTasterZeile;
using NBenchMakro::vcfnBlock;

int ifnSchreiben(const std::string& stOrdner, int n) {
  std::ofstream(stOrdner + "/lib.mac", std::ios::binary) << stfnBibliothek();
  std::ofstream os(stOrdner + "/main.txt", std::ios::binary);
  os << NBenchMakro::stfnProgramm(n, "lib.mac");
  return os ? 0 : 1;
}

double dfnMillisekunden(int n) {
  NMakro::vfnMakroZuruecksetzen();
  const std::vector<std::string> vcBlock = vcfnBlock(n);
  std::vector<NMakro::TUrsprung> vcUrsprung;
  for (int i = 0; i < n; ++i) vcUrsprung.emplace_back(i + 10, "main.txt");
  std::vector<std::string> vcAus;
  const auto t0 = std::chrono::steady_clock::now();
  NMakro::ifnLadeMakroLibs({"lib.mac"});
  NMakro::ifnExpandMakros(vcBlock, vcAus, vcUrsprung, 0);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

const int kiAufrufeJeBlock = 5;

// A source of [MacroLibs], [Zarvo] with the buttons, [Macros] and n - 1
// copies "#addto [Macros]", each block with a few calls, and [Output].
NBasis::SQuelltext sfnQuelleMitBloecken(int n) {
  NBasis::SQuelltext q;
  int iZeile = 0;
  auto zeile = [&](const std::string& st) { q.vmfZeile(st, NBasis::TUrsprung(iZeile++, "main.txt")); };
  zeile("[MacroLibs]");
  zeile("lib.mac");
  zeile("[Zarvo]");
  const int iAufrufe = n * kiAufrufeJeBlock;
  for (int i = 0; i < iAufrufe; ++i)
    zeile(stfnTasterZeile(i));
  for (int b = 0; b < n; ++b) {
    zeile(b == 0 ? "[Macros]" : "#addto [Macros]");
    for (int i = b * kiAufrufeJeBlock; i < (b + 1) * kiAufrufeJeBlock; ++i) zeile(stfnAufruf(i));
  }
  zeile("[Output]");
  zeile("prog.zarvo");
  zeile("");
  return q;
}

double dfnMillisekundenBloecke(int n) {
  NMakro::vfnMakroZuruecksetzen();
  NBasis::SQuelltext q = sfnQuelleMitBloecken(n);
  NVelqor::ifnParseSektionen(q);
  const auto t0 = std::chrono::steady_clock::now();
  NMakro::ifnMakroPhase(q);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// Best of five runs of each size, silenced; prints one row per size and the
// growth per tenfold size.
void vfnReihe(const char* kstEinheit, const std::vector<int>& vcGroessen, double (*pfnLauf)(int)) {
  std::streambuf* pKonsole = std::cout.rdbuf();
  std::ostringstream gStumm;
  std::printf("%10s %12s %18s\n", kstEinheit, "ms (best)", "ms per 1000");
  double dVorher = 0;
  std::vector<double> vcWachstum;
  for (int n : vcGroessen) {
    double dBest = 1e300;
    for (int iLauf = 0; iLauf < 5; ++iLauf) {
      std::cout.rdbuf(gStumm.rdbuf());
      const double d = pfnLauf(n);
      std::cout.rdbuf(pKonsole);
      gStumm.str("");
      if (d < dBest) dBest = d;
    }
    std::printf("%10d %12.2f %18.3f\n", n, dBest, dBest * 1000.0 / n);
    if (dVorher > 0) vcWachstum.push_back(dBest / dVorher);
    dVorher = dBest;
  }
  std::printf("growth per tenfold size:");
  for (double d : vcWachstum) std::printf(" %.1f", d);
  std::printf(" (linear: 10)\n");
}

}  // namespace

int main(int argc, char** argv) {
  NDriver::vfnSetzeProgrammTexte();
  NStart::vfnStartup();
  if (argc == 4 && std::string(argv[1]) == "--write") return ifnSchreiben(argv[2], std::atoi(argv[3]));

  char vorlage[] = "/tmp/velqor_makro_bench_XXXXXX";
  const std::string stOrdner = std::string(mkdtemp(vorlage)) + "/";
  sOptions.stWorkDir = stOrdner;
  std::ofstream(stOrdner + "lib.mac", std::ios::binary) << stfnBibliothek();
  std::printf("macro expansion, library of %d macros (load + expand + write the macro output file)\n",
              7 * kiVarianten + 1);
  vfnReihe("calls", {1000, 10000, 100000}, &dfnMillisekunden);
  std::printf("\nmacro phase, #addto [Macros] blocks of %d calls (expand, write or append, join [Zarvo])\n",
              kiAufrufeJeBlock);
  vfnReihe("blocks", {100, 1000, 10000}, &dfnMillisekundenBloecke);
  std::system(("rm -rf '" + stOrdner + "'").c_str());
  return 0;
}
