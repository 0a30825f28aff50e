// Benchmark of the macro expander. It generates a library of realistic
// macros (dimmers, switches, scenes, blinds, night switches, a staircase
// timer with a local counter, a function macro) and [Macros] blocks of
// growing numbers of calls, loads the library and expands each block in
// process, and prints the time per size and the growth per tenfold size.
//
//   velqor_makro_bench                 time 1,000 / 10,000 / 100,000 calls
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

#include "base/options.h"
#include "driver/startup.h"
#include "driver/velqor.h"
#include "macros/makrointern.h"

namespace {

const int kiVarianten = 5;

// The library: seven templates in five numbered variants each, and one
// function macro that every dimmer uses.
std::string stfnBibliothek() {
  std::ostringstream os;
  os << ":info Function macro: a brightness never below 10\n"
     << ":begin hell(x)\n:return max(x, 10u08)\n:end\n\n";
  for (int v = 1; v <= kiVarianten; ++v) {
    os << ":info Dimmer " << v << ": the button sets a brightness\n"
       << ":begin dimmer" << v << "(taste, ga, wert)\n"
       << "if change(taste) then write(ga, hell(wert)) endif\n:end\n"
       << ":begin schalten" << v << "(taste, ga)\n"
       << "if change(taste) then write(ga, taste) endif\n:end\n"
       << ":begin szene" << v << "(taste, ga, nr)\n"
       << "if change(taste) and taste then write(ga, nr) endif\n:end\n"
       << ":info Staircase light: on with the button, off after the time; counts the presses\n"
       << ":begin treppe" << v << "(taste, licht, dauer)\n"
       << ":var zaehler@\n:var aus@\n"
       << "zaehler@ = '9/" << v << "/0'u08\n"
       << "if change(taste) then zaehler@ = zaehler@ + 1u08 endif\n"
       << "aus@ = after(taste, dauer)\n"
       << "if taste then write(licht, EIN) endif\n"
       << "if aus@ then write(licht, AUS) endif\n:end\n"
       << ":begin jalousie" << v << "(auf, ab, ga)\n"
       << "if change(auf) and auf then write(ga, 0u08) endif\n"
       << "if change(ab) and ab then write(ga, 255u08) endif\n:end\n"
       << ":begin nacht" << v << "(ga)\n"
       << "if hour() >= 22u08 or hour() < 6u08 then write(ga, EIN) else write(ga, AUS) endif\n:end\n"
       << ":begin merker" << v << "(name, taste)\n"
       << "name = taste\n:end\n\n";
  }
  return os.str();
}

// A group address of its own for every call: 2/m/s.
std::string stfnAdresse(int i, const char* kstTyp) {
  return "'2/" + std::to_string((i / 250) % 8) + "/" + std::to_string(i % 250 + 1) + "'" + kstTyp;
}

std::string stfnTaster(int i) { return "T" + std::to_string(i); }

// Call i of a block, cycling over the templates and variants.
std::string stfnAufruf(int i) {
  const std::string v = std::to_string((i / 7) % kiVarianten + 1);
  const std::string t = stfnTaster(i);
  switch (i % 7) {
    case 0: return "dimmer" + v + "(" + t + ", " + stfnAdresse(i, "u08") + ", " + std::to_string(i % 200) + "u08)";
    case 1: return "schalten" + v + "(" + t + ", " + stfnAdresse(i, "b01") + ")";
    case 2: return "szene" + v + "(" + t + ", " + stfnAdresse(i, "u08") + ", " + std::to_string(i % 64) + "u08)";
    case 3: return "treppe" + v + "(" + t + ", " + stfnAdresse(i, "b01") + ", 120u64) // staircase";
    case 4: return "jalousie" + v + "(" + t + ", " + t + ", " + stfnAdresse(i, "u08") + ")";
    case 5: return "nacht" + v + "(" + stfnAdresse(i, "b01") + ")";
    default: return "merker" + v + "(M" + std::to_string(i) + ", " + t + ")";
  }
}

std::vector<std::string> vcfnBlock(int n) {
  std::vector<std::string> vc;
  vc.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) vc.push_back(stfnAufruf(i));
  return vc;
}

int ifnSchreiben(const std::string& stOrdner, int n) {
  std::ofstream(stOrdner + "/lib.mac", std::ios::binary) << stfnBibliothek();
  std::ofstream os(stOrdner + "/main.txt", std::ios::binary);
  os << "[MacroLibs]\nlib.mac\n[Zarvo]\n";
  for (int i = 0; i < n; ++i) os << stfnTaster(i) << " = '1/" << (i / 250) % 8 << "/" << i % 250 + 1 << "'b01\n";
  os << "[Macros]\n";
  for (const std::string& st : vcfnBlock(n)) os << st << "\n";
  os << "[Output]\nprog.zarvo\n";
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

}  // namespace

int main(int argc, char** argv) {
  NDriver::vfnSetzeProgrammTexte();
  NStart::vfnStartup();
  if (argc == 4 && std::string(argv[1]) == "--write") return ifnSchreiben(argv[2], std::atoi(argv[3]));

  char vorlage[] = "/tmp/velqor_makro_bench_XXXXXX";
  const std::string stOrdner = std::string(mkdtemp(vorlage)) + "/";
  sOptions.stWorkDir = stOrdner;
  std::ofstream(stOrdner + "lib.mac", std::ios::binary) << stfnBibliothek();
  std::streambuf* pKonsole = std::cout.rdbuf();
  std::ostringstream gStumm;

  std::printf("macro expansion, library of %d macros (load + expand + write the macro output file)\n",
              7 * kiVarianten + 1);
  std::printf("%10s %12s %18s\n", "calls", "ms (best)", "ms per 1000 calls");
  double dVorher = 0;
  std::vector<double> vcWachstum;
  for (int n : {1000, 10000, 100000}) {
    double dBest = 1e300;
    for (int iLauf = 0; iLauf < 5; ++iLauf) {
      std::cout.rdbuf(gStumm.rdbuf());
      const double d = dfnMillisekunden(n);
      std::cout.rdbuf(pKonsole);
      gStumm.str("");
      if (d < dBest) dBest = d;
    }
    std::printf("%10d %12.2f %18.3f\n", n, dBest, dBest * 1000.0 / n);
    if (dVorher > 0) vcWachstum.push_back(dBest / dVorher);
    dVorher = dBest;
  }
  std::printf("growth per tenfold number of calls:");
  for (double d : vcWachstum) std::printf(" %.1f", d);
  std::printf(" (linear: 10)\n");
  std::system(("rm -rf '" + stOrdner + "'").c_str());
  return 0;
}
