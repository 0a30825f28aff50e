// velqor_fuzz_run: the fuzz entries without a fuzzer, built with the
// normal compiler (and in the sanitizer build).
//
//   velqor_fuzz_run ENTRY PATH...
//       runs every input once (a folder: every file in it) and prints its
//       exit status; how `make fuzz` replays its findings (with the
//       fuzzer's budget of generated text)
//   velqor_fuzz_run ENTRY --files DIR INPUT
//       writes the files the input stands for into DIR and prints the
//       command line that compiles them there
//   velqor_fuzz_run --seeds CASES SEEDS OUT
//       writes the seeds of every entry into OUT/<entry>/: those of the
//       case tables in CASES and the hand-made ones of SEEDS/<entry>/
//   velqor_fuzz_run --check VELQOR CASES SEEDS
//       runs every seed of every entry in this one process and each once
//       more through the program VELQOR in a process of its own; any
//       difference in status, console or files written fails (a module
//       whose state outlives the run, an end of a run not taken back)
//
// ENTRY is source, ets, library or web (see harness.h).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "source/source.h"

namespace {

using NFuzz::EEingang;
using NFuzz::TDatei;

std::string stfnLesen(const std::string& stPfad) {
  std::ifstream ein(stPfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The files named, a folder standing for the files in it (sorted).
std::vector<std::string> vcfnEingaben(const std::vector<std::string>& vcPfade) {
  std::vector<std::string> vc;
  for (const std::string& stPfad : vcPfade) {
    struct stat info;
    if (::stat(stPfad.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      vc.push_back(stPfad);
      continue;
    }
    std::vector<std::string> vcOrdner;
    if (DIR* pOrdner = ::opendir(stPfad.c_str())) {
      while (const dirent* pEintrag = ::readdir(pOrdner)) {
        const std::string stName = pEintrag->d_name;
        if (stName[0] != '.') vcOrdner.push_back(stPfad + "/" + stName);
      }
      ::closedir(pOrdner);
    }
    std::sort(vcOrdner.begin(), vcOrdner.end());
    vc.insert(vc.end(), vcOrdner.begin(), vcOrdner.end());
  }
  return vc;
}

// The seeds of an entry: the case tables', then the hand-made ones.
std::vector<TDatei> vcfnSaat(EEingang eEingang, const std::string& stFaelle, const std::string& stSaat) {
  std::vector<TDatei> vc = NFuzz::vcfnSaatAusFaellen(eEingang, stFaelle);
  const std::string stOrdner = stSaat + "/" + NFuzz::kpcfnName(eEingang);
  struct stat info;
  if (::stat(stOrdner.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return vc;
  for (const std::string& stPfad : vcfnEingaben({stOrdner}))
    vc.emplace_back(stPfad.substr(stPfad.rfind('/') + 1), stfnLesen(stPfad));
  return vc;
}

int ifnAbspielen(EEingang eEingang, const std::vector<std::string>& vcPfade) {
  NDatei::vfnErzeugtGrenzeSetzen(NFuzz::kuErzeugtBeimFuzzen);
  for (const std::string& stPfad : vcfnEingaben(vcPfade)) {
    std::printf("%s: ", stPfad.c_str());
    std::fflush(stdout);
    const NFuzz::SLauf lauf = NFuzz::sfnLauf(eEingang, stfnLesen(stPfad), false);
    std::printf("status %d\n", lauf.iStatus);
  }
  return 0;
}

int ifnSaatSchreiben(const std::string& stFaelle, const std::string& stSaat, const std::string& stZiel) {
  ::mkdir(stZiel.c_str(), 0755);
  for (int i = 0; i < NFuzz::eEingangAnzahl; ++i) {
    const EEingang eEingang = EEingang(i);
    const std::string stOrdner = stZiel + "/" + NFuzz::kpcfnName(eEingang);
    ::mkdir(stOrdner.c_str(), 0755);
    const std::vector<TDatei> vcSaat = vcfnSaat(eEingang, stFaelle, stSaat);
    for (const TDatei& saat : vcSaat) std::ofstream(stOrdner + "/" + saat.first, std::ios::binary) << saat.second;
    std::printf("%s: %zu seeds\n", NFuzz::kpcfnName(eEingang), vcSaat.size());
  }
  return 0;
}

// The first place where two texts differ, for the report.
std::string stfnUnterschied(const std::string& stA, const std::string& stB) {
  const auto paar = std::mismatch(stA.begin(), stA.end(), stB.begin(), stB.end());
  const std::size_t u = static_cast<std::size_t>(paar.first - stA.begin());
  const std::size_t uVon = u < 40 ? 0 : u - 40;
  return "at byte " + std::to_string(u) + ":\n  here:    \"" + stA.substr(uVon, 120) + "\"\n  process: \"" +
         stB.substr(uVon, 120) + "\"";
}

bool bfnGleich(const std::string& stWas, const std::string& stHier, const std::string& stProzess, std::string& stBericht) {
  if (stHier == stProzess) return true;
  stBericht += "  " + stWas + " differs " + stfnUnterschied(stHier, stProzess) + "\n";
  return false;
}

int ifnPruefen(const std::string& stVelqor, const std::string& stFaelle, const std::string& stSaat) {
  int iFehler = 0;
  int iLaeufe = 0;
  for (int i = 0; i < NFuzz::eEingangAnzahl; ++i) {
    const EEingang eEingang = EEingang(i);
    const std::vector<TDatei> vcSaat = vcfnSaat(eEingang, stFaelle, stSaat);
    if (vcSaat.empty()) {
      std::printf("%s: no seeds\n", NFuzz::kpcfnName(eEingang));
      ++iFehler;
    }
    for (const TDatei& saat : vcSaat) {
      const NFuzz::SLauf hier = NFuzz::sfnLauf(eEingang, saat.second, true);
      const NFuzz::SLauf prozess = NFuzz::sfnProzessLauf(stVelqor, eEingang, saat.second);
      ++iLaeufe;
      std::string stBericht;
      bool bGleich = bfnGleich("status", std::to_string(hier.iStatus), std::to_string(prozess.iStatus), stBericht);
      bGleich = bfnGleich("console", hier.stKonsole, prozess.stKonsole, stBericht) && bGleich;
      bGleich = bfnGleich("error stream", hier.stFehlerstrom, prozess.stFehlerstrom, stBericht) && bGleich;
      std::string stNamenHier, stNamenProzess;
      for (const auto& datei : hier.mpDateien) stNamenHier += datei.first + " ";
      for (const auto& datei : prozess.mpDateien) stNamenProzess += datei.first + " ";
      if (bfnGleich("files written", stNamenHier, stNamenProzess, stBericht)) {
        for (const auto& datei : hier.mpDateien)
          bGleich = bfnGleich(datei.first, datei.second, prozess.mpDateien.at(datei.first), stBericht) && bGleich;
      } else {
        bGleich = false;
      }
      if (!bGleich) {
        ++iFehler;
        std::printf("%s %s (status %d):\n%s", NFuzz::kpcfnName(eEingang), saat.first.c_str(), hier.iStatus,
                    stBericht.c_str());
      }
    }
    std::printf("%s: %zu seeds\n", NFuzz::kpcfnName(eEingang), vcSaat.size());
  }
  std::printf("%d passed, %d failed\n", iLaeufe - iFehler, iFehler);
  return iFehler == 0 ? 0 : 1;
}

int ifnGebrauch() {
  std::fprintf(stderr,
               "usage: velqor_fuzz_run ENTRY PATH...\n"
               "       velqor_fuzz_run ENTRY --files DIR INPUT\n"
               "       velqor_fuzz_run --seeds CASES SEEDS OUT\n"
               "       velqor_fuzz_run --check VELQOR CASES SEEDS\n"
               "ENTRY: source, ets, library or web\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> vcArg(argv + 1, argv + argc);
  if (vcArg.size() == 4 && vcArg[0] == "--seeds") return ifnSaatSchreiben(vcArg[1], vcArg[2], vcArg[3]);
  if (vcArg.size() == 4 && vcArg[0] == "--check") return ifnPruefen(vcArg[1], vcArg[2], vcArg[3]);
  EEingang eEingang;
  if (vcArg.size() < 2 || !NFuzz::bfnEingang(vcArg[0], eEingang)) return ifnGebrauch();
  if (vcArg[1] == "--files") {
    if (vcArg.size() != 4) return ifnGebrauch();
    ::mkdir(vcArg[2].c_str(), 0755);
    std::printf("%s\n", NFuzz::stfnDateienAblegen(eEingang, stfnLesen(vcArg[3]), vcArg[2]).c_str());
    return 0;
  }
  return ifnAbspielen(eEingang, std::vector<std::string>(vcArg.begin() + 1, vcArg.end()));
}
