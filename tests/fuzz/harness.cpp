#include "harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "diagnostics/messages.h"
#include "driver/startup.h"
#include "driver/velqor.h"

namespace NFuzz {
namespace {

const char* const kapcNamen[eEingangAnzahl] = {"source", "ets", "library", "web"};

// A place for a run: a scratch folder of this process, and the work
// directory in it (with "/" at the end).
struct SPlatz {
  std::string stOrdner;
  std::string stArbeit;
};
// Place 0 is made by vfnVorbereiten, the others when first asked for.
std::vector<SPlatz> vcPlaetze;
// The folder the scratch folders are made in.
std::string stWurzel;

// ---- Inputs ----

// The marker line that starts a further file of a source input.
const char kacDateiMarke[] = "--- file ";

// A plain file name: letters, digits, '.', '_' and '-', no leading '.', at
// most 64 characters. Keeps every input inside the work directory.
bool bfnSchlichterName(const std::string& stName) {
  if (stName.empty() || stName.size() > 64 || stName[0] == '.') return false;
  for (char c : stName) {
    const bool bErlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
    if (!bErlaubt) return false;
  }
  return true;
}

// A source input: main.txt up to the first marker line with a plain name,
// then one file per marker line. A later file of a name already given
// starts that file anew; a marker line with another name stays text.
std::vector<TDatei> vcfnQuellDateien(const std::string& stEingabe) {
  std::vector<TDatei> vcDateien{{"main.txt", ""}};
  std::size_t uAktuell = 0;
  std::size_t uPos = 0;
  while (uPos < stEingabe.size()) {
    std::size_t uEnde = stEingabe.find('\n', uPos);
    uEnde = uEnde == std::string::npos ? stEingabe.size() : uEnde + 1;
    const std::string stZeile = stEingabe.substr(uPos, uEnde - uPos);
    uPos = uEnde;
    if (stZeile.compare(0, sizeof kacDateiMarke - 1, kacDateiMarke) == 0) {
      std::string stName = stZeile.substr(sizeof kacDateiMarke - 1);
      while (!stName.empty() && (stName.back() == '\n' || stName.back() == '\r')) stName.pop_back();
      if (bfnSchlichterName(stName)) {
        uAktuell = 0;
        while (uAktuell < vcDateien.size() && vcDateien[uAktuell].first != stName) ++uAktuell;
        if (uAktuell == vcDateien.size()) vcDateien.emplace_back(stName, "");
        vcDateien[uAktuell].second.clear();
        continue;
      }
    }
    vcDateien[uAktuell].second += stZeile;
  }
  return vcDateien;
}

// The fixed source around an ETS export: import, the address table, and a
// program that reads none of the addresses, so every export that imports
// goes on to the object file.
const char kacEtsQuelle[] =
    "[ETS-ESF]\n"
    "export.esf\n"
    "[ShowETSAdresses]\n"
    "table.txt\n"
    "[Zarvo]\n"
    "a = 1u08\n"
    "[Output]\n"
    "prog.zarvo\n";

// The fixed source around a [WebServer] text: constants of every kind that
// web elements can name, and the text included into the section.
const char kacWebQuelle[] =
    "[Zarvo]\n"
    "ID = 42u08\n"
    "LEN = 100u16\n"
    "GROSS = 100000u32\n"
    "KOMMA = 1.5f16\n"
    "TEXT = $Haus$\n"
    "[WebServer]\n"
    "#include web.txt\n"
    "[Output]\n"
    "prog.zarvo\n";

// What the library's first macro heads are called with: a new name first
// (the usual name-and-address macro defines it), then declared addresses.
const char* const kapcArgumente[] = {"p2", "p3", "p4", "p5", "p6", "p7", "p8"};
const char kacBibliothekKopf[] =
    "[MacroLibs]\n"
    "lib.mac\n"
    "[Zarvo]\n"
    "p2 = '1/1/2'b01\n"
    "p3 = '1/1/3'b01\n"
    "p4 = '1/1/4'u08\n"
    "p5 = '1/1/5'u08\n"
    "p6 = '1/1/6'u16\n"
    "p7 = '1/1/7'f16\n"
    "p8 = '1/1/8'b01\n";
constexpr std::size_t kuHoechstKoepfe = 8;

// A macro head ":begin name(a, b)": the name and the number of parameters;
// false for a line that is no head of a plain name.
bool bfnMakroKopf(const std::string& stZeile, std::string& stName, std::size_t& uParameter) {
  std::size_t u = stZeile.find_first_not_of(" \t");
  if (u == std::string::npos || stZeile.compare(u, 6, ":begin") != 0) return false;
  const std::size_t uAuf = stZeile.find('(', u + 6);
  const std::size_t uZu = stZeile.rfind(')');
  if (uAuf == std::string::npos || uZu == std::string::npos || uZu < uAuf) return false;
  stName = stZeile.substr(u + 6, uAuf - u - 6);
  const std::size_t uVon = stName.find_first_not_of(" \t");
  if (uVon == std::string::npos) return false;
  stName = stName.substr(uVon, stName.find_last_not_of(" \t") + 1 - uVon);
  for (char c : stName) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  const std::string stListe = stZeile.substr(uAuf + 1, uZu - uAuf - 1);
  uParameter = stListe.find_first_not_of(" \t") == std::string::npos
                   ? 0
                   : static_cast<std::size_t>(std::count(stListe.begin(), stListe.end(), ',')) + 1;
  return true;
}

std::string stfnAufruf(const std::string& stName, std::size_t uParameter, const std::string& stErstes) {
  std::string st = stName + "(";
  for (std::size_t i = 0; i < uParameter; ++i) {
    if (i > 0) st += ", ";
    st += i == 0 && !stErstes.empty() ? stErstes : kapcArgumente[(i + 6) % 7];
  }
  return st + ")";
}

// The fixed source around a macro library: it calls the library's first
// macros in [Macros], and the first one also as a function when the library
// has a return line.
std::string stfnBibliothekQuelle(const std::string& stBibliothek) {
  std::vector<std::pair<std::string, std::size_t>> vcKoepfe;
  std::istringstream ein(stBibliothek);
  std::string stZeile;
  while (vcKoepfe.size() < kuHoechstKoepfe && std::getline(ein, stZeile)) {
    std::string stName;
    std::size_t uParameter = 0;
    if (bfnMakroKopf(stZeile, stName, uParameter)) vcKoepfe.emplace_back(stName, uParameter);
  }
  std::string stQuelle = kacBibliothekKopf;
  if (!vcKoepfe.empty() && stBibliothek.find(":return") != std::string::npos)
    stQuelle += "fz = " + stfnAufruf(vcKoepfe[0].first, vcKoepfe[0].second, "p4") + "\n";
  stQuelle += "[Macros]\n";
  for (std::size_t i = 0; i < vcKoepfe.size(); ++i)
    stQuelle += stfnAufruf(vcKoepfe[i].first, vcKoepfe[i].second, "n" + std::to_string(i + 1)) + "\n";
  return stQuelle + "[Output]\nprog.zarvo\n";
}

// ---- The work directory ----

void vfnSchreiben(const std::string& stPfad, const std::string& stInhalt) {
  std::ofstream aus(stPfad, std::ios::binary | std::ios::trunc);
  aus.write(stInhalt.data(), static_cast<std::streamsize>(stInhalt.size()));
  if (!aus) {
    std::fprintf(stderr, "velqor fuzz: cannot write %s\n", stPfad.c_str());
    std::abort();
  }
}

std::string stfnLesen(const std::string& stPfad) {
  std::ifstream ein(stPfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The names in a folder, without "." and "..".
std::vector<std::string> vcfnEintraege(const std::string& stPfad) {
  std::vector<std::string> vc;
  DIR* pOrdner = ::opendir(stPfad.c_str());
  if (pOrdner == nullptr) return vc;
  while (const dirent* pEintrag = ::readdir(pOrdner)) {
    const std::string stName = pEintrag->d_name;
    if (stName != "." && stName != "..") vc.push_back(stName);
  }
  ::closedir(pOrdner);
  return vc;
}

// Empties a folder; folders in it go with their content.
void vfnLeeren(const std::string& stPfad) {
  for (const std::string& stName : vcfnEintraege(stPfad)) {
    const std::string stVoll = stPfad + "/" + stName;
    if (::unlink(stVoll.c_str()) != 0) {
      vfnLeeren(stVoll);
      ::rmdir(stVoll.c_str());
    }
  }
}

void vfnAufraeumen() {
  for (const SPlatz& platz : vcPlaetze) {
    vfnLeeren(platz.stOrdner);
    ::rmdir(platz.stOrdner.c_str());
  }
}

// A new scratch folder in the root, with its work directory one level
// down: an output name of the input that climbs out of the work directory
// once (the compiler writes where the names say) still lands in the
// place's own folder. No deeper: the compiler resolves the path of every
// file it reads or writes, folder by folder.
SPlatz sfnNeuerPlatz() {
  std::string stVorlage = stWurzel + "/velqor-fuzz.XXXXXX";
  if (::mkdtemp(&stVorlage[0]) == nullptr) {
    std::fprintf(stderr, "velqor fuzz: cannot make a folder in %s\n", stWurzel.c_str());
    std::abort();
  }
  SPlatz platz{stVorlage, stVorlage + "/w/"};
  ::mkdir(platz.stArbeit.c_str(), 0700);
  return platz;
}

SPlatz sfnPlatz(std::size_t uPlatz) {
  while (vcPlaetze.size() <= uPlatz) vcPlaetze.push_back(sfnNeuerPlatz());
  return vcPlaetze[uPlatz];
}

// Standard output and the error stream in memory for the time of a run.
class CKonsole {
 public:
  CKonsole() : pAltOut_(std::cout.rdbuf(&out_)), pAltErr_(std::cerr.rdbuf(&err_)) {}
  ~CKonsole() {
    std::cout.rdbuf(pAltOut_);
    std::cerr.rdbuf(pAltErr_);
    std::cout.clear();
    std::cerr.clear();
  }
  CKonsole(const CKonsole&) = delete;
  CKonsole& operator=(const CKonsole&) = delete;
  std::string stmfOut() const { return out_.str(); }
  std::string stmfErr() const { return err_.str(); }

 private:
  std::stringbuf out_;
  std::stringbuf err_;
  std::streambuf* pAltOut_;
  std::streambuf* pAltErr_;
};

}  // namespace

const char* kpcfnName(EEingang eEingang) { return kapcNamen[eEingang]; }

bool bfnEingang(const std::string& stName, EEingang& eEingang) {
  for (int i = 0; i < eEingangAnzahl; ++i) {
    if (stName == kapcNamen[i]) {
      eEingang = EEingang(i);
      return true;
    }
  }
  return false;
}

std::vector<TDatei> vcfnDateien(EEingang eEingang, const std::string& stEingabe) {
  switch (eEingang) {
    case eEts: return {{"main.txt", kacEtsQuelle}, {"export.esf", stEingabe}};
    case eBibliothek: return {{"main.txt", stfnBibliothekQuelle(stEingabe)}, {"lib.mac", stEingabe}};
    case eWeb: return {{"main.txt", kacWebQuelle}, {"web.txt", stEingabe}};
    default: return vcfnQuellDateien(stEingabe);
  }
}

std::vector<std::string> vcfnArgumente(EEingang eEingang) {
  std::vector<std::string> vc{"--config", "main.txt"};
  // The ETS entry also sorts the address table; the web entry prints the
  // grid of every page.
  if (eEingang == eEts) vc.insert(vc.end(), {"--sortaddresstable", "3", "1"});
  if (eEingang == eWeb) vc.push_back("--debugwebdesign");
  return vc;
}

void vfnVorbereiten() {
  if (!vcPlaetze.empty()) return;
  const char* pcWurzel = std::getenv("VELQOR_FUZZ_SCRATCH");
  if (pcWurzel == nullptr || *pcWurzel == '\0') pcWurzel = std::getenv("TMPDIR");
  if (pcWurzel == nullptr || *pcWurzel == '\0') pcWurzel = "/tmp";
  stWurzel = pcWurzel;
  std::atexit(vfnAufraeumen);
  sfnPlatz(0);
#ifdef __GLIBC__
  // As velqor's main: freed memory is kept for the next run.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
  NStart::vfnStartup();
  NMeldungen::vfnLaufEndeWerfen(true);
  // The predefined statements are the same in every run: parsed once.
  NStart::vfnVordefiniertMerken(true);
}

namespace {

// The input's files in the work directory and the command line, whose
// pointers stay valid while the result lives.
struct SAufruf {
  std::vector<std::string> vcArgumente;
  std::vector<char*> vcArgv;
};

void vfnAufrufBauen(EEingang eEingang, const std::string& stEingabe, const std::string& stArbeit, SAufruf& aufruf) {
  for (const TDatei& datei : vcfnDateien(eEingang, stEingabe)) vfnSchreiben(stArbeit + datei.first, datei.second);
  aufruf.vcArgumente = {"velqor"};
  const std::vector<std::string> vcEintrag = vcfnArgumente(eEingang);
  aufruf.vcArgumente.insert(aufruf.vcArgumente.end(), vcEintrag.begin(), vcEintrag.end());
  aufruf.vcArgumente.insert(aufruf.vcArgumente.end(), {"--workdir", stArbeit});
  for (std::string& st : aufruf.vcArgumente) aufruf.vcArgv.push_back(&st[0]);
  aufruf.vcArgv.push_back(nullptr);
}

// Collects the work directory into the result when asked, then empties
// the place's folder, also of what a run wrote above the work directory.
void vfnNachLauf(SLauf& lauf, bool bDateien, const SPlatz& platz) {
  const std::string& stArbeit = platz.stArbeit;
  if (bDateien) {
    for (const std::string& stName : vcfnEintraege(stArbeit)) lauf.mpDateien[stName] = stfnLesen(stArbeit + stName);
  }
  for (const std::string& stName : vcfnEintraege(platz.stOrdner)) {
    const std::string stVoll = platz.stOrdner + "/" + stName;
    if (stVoll + "/" == stArbeit) continue;
    if (::unlink(stVoll.c_str()) != 0) {
      vfnLeeren(stVoll);
      ::rmdir(stVoll.c_str());
    }
  }
  vfnLeeren(stArbeit);
}

}  // namespace

SLauf sfnLauf(EEingang eEingang, const std::string& stEingabe, bool bDateien, std::size_t uPlatz) {
  vfnVorbereiten();
  const SPlatz platz = sfnPlatz(uPlatz);
  SAufruf aufruf;
  vfnAufrufBauen(eEingang, stEingabe, platz.stArbeit, aufruf);
  SLauf lauf;
  {
    const CKonsole konsole;
    try {
      lauf.iStatus = NDriver::ifnVelqor(static_cast<int>(aufruf.vcArgumente.size()), aufruf.vcArgv.data());
    } catch (const NMeldungen::CLaufEnde& ende) {
      lauf.iStatus = ende.iStatus;
    }
    std::cout.flush();
    lauf.stKonsole = konsole.stmfOut();
    lauf.stFehlerstrom = konsole.stmfErr();
  }
  NStart::vfnLaufZuruecksetzen();
  vfnNachLauf(lauf, bDateien, platz);
  return lauf;
}

int ifnProzessStarten(const std::string& stVelqor, EEingang eEingang, const std::string& stEingabe,
                      std::size_t uPlatz) {
  vfnVorbereiten();
  const SPlatz platz = sfnPlatz(uPlatz);
  SAufruf aufruf;
  vfnAufrufBauen(eEingang, stEingabe, platz.stArbeit, aufruf);
  const std::string stOut = platz.stOrdner + "/stdout";
  const std::string stErr = platz.stOrdner + "/stderr";
  std::cout.flush();
  std::fflush(nullptr);
  // Spawned, not forked: a fork would copy the page tables of this
  // process's heap and mark every page of it for copy on write, which the
  // next run here then pays for page by page.
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 1, stOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&aktionen, 2, stErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (::posix_spawn(&pid, stVelqor.c_str(), &aktionen, nullptr, aufruf.vcArgv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&aktionen);
  if (pid >= 0) return static_cast<int>(pid);
  SLauf lauf;
  vfnNachLauf(lauf, false, platz);
  return -1;
}

SLauf sfnProzessErgebnis(int iWarten, std::size_t uPlatz) {
  const SPlatz platz = sfnPlatz(uPlatz);
  SLauf lauf;
  lauf.iStatus = WIFEXITED(iWarten) ? WEXITSTATUS(iWarten) : 128 + WTERMSIG(iWarten);
  lauf.stKonsole = stfnLesen(platz.stOrdner + "/stdout");
  lauf.stFehlerstrom = stfnLesen(platz.stOrdner + "/stderr");
  vfnNachLauf(lauf, true, platz);
  return lauf;
}

SLauf sfnProzessLauf(const std::string& stVelqor, EEingang eEingang, const std::string& stEingabe) {
  const int iProzess = ifnProzessStarten(stVelqor, eEingang, stEingabe, 0);
  int iWarten = 0;
  if (iProzess >= 0 && ::waitpid(iProzess, &iWarten, 0) == iProzess) return sfnProzessErgebnis(iWarten, 0);
  SLauf lauf;
  lauf.iStatus = -1;
  vfnNachLauf(lauf, true, sfnPlatz(0));
  return lauf;
}

std::string stfnDateienAblegen(EEingang eEingang, const std::string& stEingabe, const std::string& stZiel) {
  std::string stZeile = "velqor";
  for (const TDatei& datei : vcfnDateien(eEingang, stEingabe)) vfnSchreiben(stZiel + "/" + datei.first, datei.second);
  for (const std::string& st : vcfnArgumente(eEingang)) stZeile += " " + st;
  return stZeile + " --workdir " + stZiel + "/";
}

}  // namespace NFuzz
