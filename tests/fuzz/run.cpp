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
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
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

// What differs between the run here and the run of the program: empty
// when they are the same.
std::string stfnVergleich(const NFuzz::SLauf& hier, const NFuzz::SLauf& prozess) {
  std::string stBericht;
  bfnGleich("status", std::to_string(hier.iStatus), std::to_string(prozess.iStatus), stBericht);
  bfnGleich("console", hier.stKonsole, prozess.stKonsole, stBericht);
  bfnGleich("error stream", hier.stFehlerstrom, prozess.stFehlerstrom, stBericht);
  std::string stNamenHier, stNamenProzess;
  for (const auto& datei : hier.mpDateien) stNamenHier += datei.first + " ";
  for (const auto& datei : prozess.mpDateien) stNamenProzess += datei.first + " ";
  if (bfnGleich("files written", stNamenHier, stNamenProzess, stBericht)) {
    for (const auto& datei : hier.mpDateien)
      bfnGleich(datei.first, datei.second, prozess.mpDateien.at(datei.first), stBericht);
  }
  return stBericht;
}

// One seed of the check: its run here, kept until the program's run of it
// in the same place has ended, then what differs.
struct SSaatPruefung {
  EEingang eEingang;
  const TDatei* pSaat = nullptr;
  NFuzz::SLauf hier;
  int iStatusHier = 0;
  std::size_t uPlatz = 0;
  std::string stBericht;
};

// The seed checks whose program runs are under way, by process id; as
// many places as cores, so that the program runs go on side by side while
// the runs here follow each other in this one process.
class CPruefLaeufe {
 public:
  explicit CPruefLaeufe(std::string stVelqor) : stVelqor_(std::move(stVelqor)) {
    const unsigned uKerne = std::thread::hardware_concurrency();
    for (std::size_t u = std::max(1u, uKerne); u > 0; --u) vcFrei_.push_back(u - 1);
  }

  // The run of the seed here in a free place, then the program's run of
  // it there started.
  void vmfStarten(SSaatPruefung& pruefung) {
    while (vcFrei_.empty()) vmfEinenAbholen();
    pruefung.uPlatz = vcFrei_.back();
    vcFrei_.pop_back();
    pruefung.hier = NFuzz::sfnLauf(pruefung.eEingang, pruefung.pSaat->second, true, pruefung.uPlatz);
    const int iProzess = NFuzz::ifnProzessStarten(stVelqor_, pruefung.eEingang, pruefung.pSaat->second, pruefung.uPlatz);
    if (iProzess >= 0) {
      mpOffen_[iProzess] = &pruefung;
      return;
    }
    NFuzz::SLauf prozess;
    prozess.iStatus = -1;
    vmfFertig(pruefung, prozess);
  }

  void vmfAlleAbholen() {
    while (!mpOffen_.empty()) vmfEinenAbholen();
  }

 private:
  // Waits for one program run to end and compares it.
  void vmfEinenAbholen() {
    int iWarten = 0;
    const pid_t pid = ::waitpid(-1, &iWarten, 0);
    if (pid < 0 && errno == EINTR) return;
    if (pid < 0) {
      std::printf("the runs of the program under way were lost\n");
      std::exit(1);
    }
    const auto it = mpOffen_.find(static_cast<int>(pid));
    if (it == mpOffen_.end()) return;
    SSaatPruefung& pruefung = *it->second;
    mpOffen_.erase(it);
    vmfFertig(pruefung, NFuzz::sfnProzessErgebnis(iWarten, pruefung.uPlatz));
  }

  void vmfFertig(SSaatPruefung& pruefung, const NFuzz::SLauf& prozess) {
    pruefung.stBericht = stfnVergleich(pruefung.hier, prozess);
    pruefung.iStatusHier = pruefung.hier.iStatus;
    pruefung.hier = NFuzz::SLauf();
    vcFrei_.push_back(pruefung.uPlatz);
  }

  std::string stVelqor_;
  std::vector<std::size_t> vcFrei_;
  std::map<int, SSaatPruefung*> mpOffen_;
};

int ifnPruefen(const std::string& stVelqor, const std::string& stFaelle, const std::string& stSaat) {
  std::vector<std::vector<TDatei>> vcSaaten;
  std::vector<std::vector<SSaatPruefung>> vcPruefungen;
  for (int i = 0; i < NFuzz::eEingangAnzahl; ++i) {
    vcSaaten.push_back(vcfnSaat(EEingang(i), stFaelle, stSaat));
    vcPruefungen.emplace_back(vcSaaten.back().size());
  }
  CPruefLaeufe laeufe(stVelqor);
  for (int i = 0; i < NFuzz::eEingangAnzahl; ++i) {
    for (std::size_t u = 0; u < vcSaaten[i].size(); ++u) {
      vcPruefungen[i][u].eEingang = EEingang(i);
      vcPruefungen[i][u].pSaat = &vcSaaten[i][u];
      laeufe.vmfStarten(vcPruefungen[i][u]);
    }
  }
  laeufe.vmfAlleAbholen();
  int iFehler = 0;
  int iLaeufe = 0;
  for (int i = 0; i < NFuzz::eEingangAnzahl; ++i) {
    const EEingang eEingang = EEingang(i);
    if (vcSaaten[i].empty()) {
      std::printf("%s: no seeds\n", NFuzz::kpcfnName(eEingang));
      ++iFehler;
    }
    for (const SSaatPruefung& pruefung : vcPruefungen[i]) {
      ++iLaeufe;
      if (pruefung.stBericht.empty()) continue;
      ++iFehler;
      std::printf("%s %s (status %d):\n%s", NFuzz::kpcfnName(eEingang), pruefung.pSaat->first.c_str(),
                  pruefung.iStatusHier, pruefung.stBericht.c_str());
    }
    std::printf("%s: %zu seeds\n", NFuzz::kpcfnName(eEingang), vcSaaten[i].size());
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
