// End-to-end cases: runs the built velqor on every row of tests/cases/*.cases
// and compares exit status, console text and the files written.
//
// A case file is the table of one feature; each row becomes the test
// <table>.<row> (the table is the file name without ".cases"). Marker lines
// start in column 0: "=== <row>" opens a row, "--- <kind> ..." opens a text
// block. A block's text is every line up to the next marker line, blank lines
// and trailing blanks included, each line ended by "\n" ("noeol" drops the
// last one). So rows follow each other without blank lines in between.
//
// The preamble (before the first row) is written once per file:
//   # ...                          comment
//   args: <words>                  arguments of every row that names none
//   --- banner [<variant>]         console text before a row's console block
//   --- closing ok [<variant>]     console text after it when velqor exits 0
//   --- closing error [<variant>]  ... when it exits with any other status
// A row starts with lines of its own, then its blocks:
//   # ...                          comment
//   args: <words>                  the command line; words are split at
//                                  blanks, "..." or '...' keep blanks; the
//                                  runner adds --workdir <work dir>/ unless
//                                  a word starts with --workdir
//   workdir: none                  add no --workdir
//   status: <n>                    expected exit status (default 0)
//   --- file <path>                a file present before the run
//   --- expect <path>              a file that must exist afterwards, exact
//   --- expect <path> parts        a file that must hold each part, exact;
//                                  parts are separated by lines "%%"
//   --- console [<variant>] [nobanner] [noclosing] [bare]
//                                  the exact console text, framed by the
//                                  banner and closing of the variant (bare:
//                                  neither); "@WORK@" is the work dir + "/"
//   --- console has                lines that must each appear in the console
//   --- stderr                     the exact text on standard error ("@WORK@"
//                                  as above); without it, standard error is
//                                  not compared
// "file" and "expect" take "from <fixture>": the text is then the file
// tests/cases/fixtures/<fixture> followed by the block's lines. "file" takes
// "repeat": every "{{<n>|<text>}}" in the block becomes <text> written <n>
// times (huge generated inputs without huge case files). Every row runs
// in a fresh temporary work dir with stdin from /dev/null; a file written
// there that no "expect" names fails the row.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "case_paths.h"

namespace {

namespace fs = std::filesystem;

struct SDatei {
  std::string stPfad;
  std::string stText;
  bool bTeile = false;       // "parts": each part must occur in the file
  bool bWiederholt = false;  // "repeat": stText still holds its {{<n>|<text>}} blocks
};

struct SFall {
  std::string stTabelle;
  std::string stName;
  std::string stDatei;  // the case file and the line of "=== <name>"
  int iZeile = 0;
  std::vector<std::string> vcArgs;
  bool bWorkDir = true;
  int iStatus = 0;
  std::vector<SDatei> vcEingaben;
  std::vector<SDatei> vcErwartet;
  bool bKonsole = false;
  std::string stKonsole;  // framed already
  std::vector<std::string> vcKonsoleEnthaelt;
  bool bFehlerAus = false;
  std::string stFehlerAus;
};

// ---------------------------------------------------------------- reading

[[noreturn]] void vfnFormatfehler(const std::string& stWo, const std::string& stText) {
  throw std::runtime_error(stWo + ": " + stText);
}

std::string stfnLiesDatei(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) throw std::runtime_error("cannot read " + pfad.string());
  std::ostringstream aus;
  aus << ein.rdbuf();
  return aus.str();
}

std::vector<std::string> vcfnWoerter(const std::string& st) {
  std::istringstream ein(st);
  std::vector<std::string> vc;
  for (std::string stWort; ein >> stWort;) vc.push_back(stWort);
  return vc;
}

// Shell-like words: blanks separate them, "..." and '...' keep blanks; inside
// double quotes a backslash takes the next character as it is.
std::vector<std::string> vcfnArgumente(const std::string& st, const std::string& stWo) {
  std::vector<std::string> vc;
  size_t i = 0;
  while (true) {
    while (i < st.size() && (st[i] == ' ' || st[i] == '\t')) ++i;
    if (i >= st.size()) return vc;
    std::string stWort;
    while (i < st.size() && st[i] != ' ' && st[i] != '\t') {
      const char c = st[i++];
      if (c != '"' && c != '\'') {
        stWort += c;
        continue;
      }
      while (i < st.size() && st[i] != c) {
        if (c == '"' && st[i] == '\\' && i + 1 < st.size()) ++i;
        stWort += st[i++];
      }
      if (i >= st.size()) vfnFormatfehler(stWo, "unclosed quote in arguments");
      ++i;
    }
    vc.push_back(stWort);
  }
}

// A relative path that stays inside the directory it is joined to.
void vfnPruefePfad(const std::string& stPfad, const std::string& stWo) {
  const fs::path pfad(stPfad);
  bool bGut = !stPfad.empty() && pfad.is_relative();
  for (const auto& teil : pfad) bGut = bGut && teil != "..";
  if (!bGut) vfnFormatfehler(stWo, "path must be relative and stay below its folder: " + stPfad);
}

// Walks the "{{<n>|<text>}}" blocks of a "repeat" text: fnStueck(piece, n)
// for every stretch of plain text (n = 1) and for every block, in order.
// A malformed block is a format error.
template <typename F>
void vfnWiederholungen(std::string_view sv, const std::string& stWo, F fnStueck) {
  std::size_t uPos = 0;
  for (std::size_t uAuf; (uAuf = sv.find("{{", uPos)) != std::string_view::npos;) {
    const std::size_t uStrich = sv.find('|', uAuf);
    const std::size_t uZu = sv.find("}}", uAuf);
    if (uStrich == std::string_view::npos || uZu == std::string_view::npos || uStrich > uZu)
      vfnFormatfehler(stWo, "expected {{<count>|<text>}}");
    const std::string stAnzahl(sv.substr(uAuf + 2, uStrich - uAuf - 2));
    if (stAnzahl.empty() || stAnzahl.find_first_not_of("0123456789") != std::string::npos || stAnzahl.size() > 7)
      vfnFormatfehler(stWo, "bad repeat count " + stAnzahl);
    fnStueck(sv.substr(uPos, uAuf - uPos), 1ul);
    fnStueck(sv.substr(uStrich + 1, uZu - uStrich - 1), std::stoul(stAnzahl));
    uPos = uZu + 2;
  }
  fnStueck(sv.substr(uPos), 1ul);
}

// The text with every "{{<n>|<text>}}" replaced by <text> written <n> times,
// built in one allocation. Done only when the row runs: the texts reach
// megabytes, and every test process reads every table.
std::string stfnWiederholt(const std::string& st, const std::string& stWo) {
  std::size_t uGroesse = 0;
  vfnWiederholungen(st, stWo, [&](std::string_view sv, unsigned long u) { uGroesse += sv.size() * u; });
  std::string stAus;
  stAus.reserve(uGroesse);
  vfnWiederholungen(st, stWo, [&](std::string_view sv, unsigned long u) {
    for (; u > 0; --u) stAus.append(sv);
  });
  return stAus;
}

struct SBlock {
  std::vector<std::string> vcKopf;  // the words after "---"
  std::string stWo;
  std::string stText;
};

struct SRahmen {
  std::map<std::string, std::string> mapBanner;    // variant -> text
  std::map<std::string, std::string> mapSchlussOk;
  std::map<std::string, std::string> mapSchlussFehler;
};

class CTabellenLeser {
 public:
  CTabellenLeser(const fs::path& pfad, const fs::path& pfadFixtures)
      : m_pfad(pfad), m_pfadFixtures(pfadFixtures), m_stTabelle(pfad.stem().string()) {}

  std::vector<SFall> vcfnLies() {
    std::istringstream ein(stfnLiesDatei(m_pfad));
    int iZeile = 0;
    for (std::string st; std::getline(ein, st);) {
      ++iZeile;
      const std::string stWo = m_pfad.filename().string() + ":" + std::to_string(iZeile);
      if (st.rfind("=== ", 0) == 0 || st == "===") {
        vfnBlockEnde();
        vfnFallEnde();
        vfnFallBeginn(st.substr(3), stWo, iZeile);
      } else if (st.rfind("--- ", 0) == 0 || st == "---") {
        vfnBlockEnde();
        m_pBlock = SBlock{vcfnWoerter(st.substr(3)), stWo, ""};
        if (m_pBlock->vcKopf.empty()) vfnFormatfehler(stWo, "block without a kind");
      } else if (m_pBlock) {
        m_pBlock->stText += st + "\n";
      } else {
        vfnKopfzeile(st, stWo);
      }
    }
    vfnBlockEnde();
    vfnFallEnde();
    return std::move(m_vcFaelle);
  }

 private:
  void vfnFallBeginn(const std::string& stRest, const std::string& stWo, int iZeile) {
    const std::vector<std::string> vc = vcfnWoerter(stRest);
    if (vc.size() != 1) vfnFormatfehler(stWo, "a row is opened by \"=== <name>\"");
    const std::string& stName = vc[0];
    const bool bBezeichner = std::all_of(stName.begin(), stName.end(), [](unsigned char c) {
      return std::isalnum(c) || c == '_';
    });
    if (!bBezeichner) vfnFormatfehler(stWo, "row name may hold only letters, digits and '_': " + stName);
    if (!m_setNamen.insert(stName).second) vfnFormatfehler(stWo, "row " + stName + " is named twice");
    m_pFall = SFall{};
    m_pFall->stTabelle = m_stTabelle;
    m_pFall->stName = stName;
    m_pFall->stDatei = m_pfad.string();
    m_pFall->iZeile = iZeile;
    m_pFall->vcArgs = m_vcStandardArgs;
  }

  void vfnKopfzeile(const std::string& st, const std::string& stWo) {
    const size_t iAnfang = st.find_first_not_of(" \t");
    if (iAnfang == std::string::npos || st[iAnfang] == '#') return;
    const size_t iDoppelpunkt = st.find(':');
    if (iDoppelpunkt == std::string::npos) vfnFormatfehler(stWo, "expected \"key: value\", got: " + st);
    const std::string stSchluessel = st.substr(iAnfang, iDoppelpunkt - iAnfang);
    const std::string stWert = st.substr(iDoppelpunkt + 1);
    if (stSchluessel == "args") {
      (m_pFall ? m_pFall->vcArgs : m_vcStandardArgs) = vcfnArgumente(stWert, stWo);
    } else if (stSchluessel == "status" && m_pFall) {
      const std::vector<std::string> vc = vcfnWoerter(stWert);
      size_t iEnde = 0;
      try {
        if (vc.size() == 1) m_pFall->iStatus = std::stoi(vc[0], &iEnde);
      } catch (const std::exception&) {
      }
      if (vc.size() != 1 || iEnde != vc[0].size() || m_pFall->iStatus < 0 || m_pFall->iStatus > 255)
        vfnFormatfehler(stWo, "status must be a number 0..255");
    } else if (stSchluessel == "workdir" && m_pFall && vcfnWoerter(stWert) == std::vector<std::string>{"none"}) {
      m_pFall->bWorkDir = false;
    } else {
      vfnFormatfehler(stWo, "unknown line here: " + st);
    }
  }

  // Takes stWort out of the words of a block head; true if it was there.
  static bool bfnNimmWort(std::vector<std::string>& vc, const std::string& stWort) {
    const auto it = std::find(vc.begin(), vc.end(), stWort);
    if (it == vc.end()) return false;
    vc.erase(it);
    return true;
  }

  void vfnBlockEnde() {
    if (!m_pBlock) return;
    SBlock sBlock = std::move(*m_pBlock);
    m_pBlock.reset();
    std::vector<std::string> vc(sBlock.vcKopf.begin() + 1, sBlock.vcKopf.end());
    const std::string& stArt = sBlock.vcKopf[0];
    const std::string& stWo = sBlock.stWo;
    if (bfnNimmWort(vc, "noeol")) {
      if (sBlock.stText.empty()) vfnFormatfehler(stWo, "noeol on an empty block");
      sBlock.stText.pop_back();
    }
    const auto it = std::find(vc.begin(), vc.end(), "from");
    if (it != vc.end()) {
      if (stArt != "file" && stArt != "expect") vfnFormatfehler(stWo, "only file and expect take \"from\"");
      if (it + 1 == vc.end()) vfnFormatfehler(stWo, "\"from\" needs a fixture name");
      vfnPruefePfad(*(it + 1), stWo);
      const fs::path pfadFixture = m_pfadFixtures / *(it + 1);
      if (!fs::is_regular_file(pfadFixture)) vfnFormatfehler(stWo, "no fixture " + pfadFixture.string());
      sBlock.stText = stfnLiesDatei(pfadFixture) + sBlock.stText;
      vc.erase(it, it + 2);
    }

    // A "repeat" block is checked now and expanded when its row runs.
    const bool bWiederholt = bfnNimmWort(vc, "repeat");
    if (bWiederholt) {
      if (stArt != "file") vfnFormatfehler(stWo, "only file takes \"repeat\"");
      vfnWiederholungen(sBlock.stText, stWo, [](std::string_view, unsigned long) {});
    }

    if (!m_pFall) {
      vfnRahmenblock(stArt, vc, sBlock);
      return;
    }
    SFall& sFall = *m_pFall;
    if (stArt == "file" || stArt == "expect") {
      SDatei sDatei;
      sDatei.bTeile = stArt == "expect" && bfnNimmWort(vc, "parts");
      if (vc.size() != 1) vfnFormatfehler(stWo, "expected \"--- " + stArt + " <path> ...\"");
      vfnPruefePfad(vc[0], stWo);
      sDatei.stPfad = fs::path(vc[0]).lexically_normal().generic_string();
      sDatei.stText = std::move(sBlock.stText);
      sDatei.bWiederholt = bWiederholt;
      auto& vcZiel = stArt == "file" ? sFall.vcEingaben : sFall.vcErwartet;
      for (const SDatei& s : vcZiel)
        if (s.stPfad == sDatei.stPfad) vfnFormatfehler(stWo, sDatei.stPfad + " is named twice");
      vcZiel.push_back(std::move(sDatei));
    } else if (stArt == "stderr") {
      if (!vc.empty()) vfnFormatfehler(stWo, "unknown words after stderr");
      if (sFall.bFehlerAus) vfnFormatfehler(stWo, "a row has one stderr block");
      sFall.bFehlerAus = true;
      sFall.stFehlerAus = std::move(sBlock.stText);
    } else if (stArt == "console" && vc == std::vector<std::string>{"has"}) {
      std::istringstream ein(sBlock.stText);
      for (std::string st; std::getline(ein, st);) sFall.vcKonsoleEnthaelt.push_back(st);
    } else if (stArt == "console") {
      if (sFall.bKonsole) vfnFormatfehler(stWo, "a row has one console block");
      const bool bBare = bfnNimmWort(vc, "bare");
      const bool bOhneBanner = bBare | bfnNimmWort(vc, "nobanner");
      const bool bOhneSchluss = bBare | bfnNimmWort(vc, "noclosing");
      if (vc.size() > 1) vfnFormatfehler(stWo, "unknown words after console");
      const std::string stVariante = vc.empty() ? "" : vc[0];
      m_sKonsole = SKonsole{stWo, stVariante, bOhneBanner, bOhneSchluss};
      sFall.bKonsole = true;
      sFall.stKonsole = std::move(sBlock.stText);
    } else {
      vfnFormatfehler(stWo, "unknown block kind in a row: " + stArt);
    }
  }

  void vfnRahmenblock(const std::string& stArt, const std::vector<std::string>& vc, SBlock& sBlock) {
    std::map<std::string, std::string>* pZiel = nullptr;
    std::vector<std::string> vcRest = vc;
    if (stArt == "banner") {
      pZiel = &m_sRahmen.mapBanner;
    } else if (stArt == "closing" && !vc.empty() && (vc[0] == "ok" || vc[0] == "error")) {
      pZiel = vc[0] == "ok" ? &m_sRahmen.mapSchlussOk : &m_sRahmen.mapSchlussFehler;
      vcRest.erase(vcRest.begin());
    } else {
      vfnFormatfehler(sBlock.stWo, "before the first row only banner and closing ok|error blocks may stand");
    }
    if (vcRest.size() > 1) vfnFormatfehler(sBlock.stWo, "one variant name at most");
    (*pZiel)[vcRest.empty() ? "" : vcRest[0]] = std::move(sBlock.stText);
  }

  static const std::string& stfnRahmenteil(const std::map<std::string, std::string>& map, const std::string& stVariante,
                                           const std::string& stWas, const std::string& stWo) {
    const auto it = map.find(stVariante);
    if (it == map.end())
      vfnFormatfehler(stWo, "no " + stWas + (stVariante.empty() ? "" : " " + stVariante) + " in the preamble");
    return it->second;
  }

  void vfnFallEnde() {
    if (!m_pFall) return;
    SFall& sFall = *m_pFall;
    if (sFall.bKonsole) {
      const SKonsole& s = m_sKonsole;
      if (!s.bOhneBanner)
        sFall.stKonsole = stfnRahmenteil(m_sRahmen.mapBanner, s.stVariante, "banner", s.stWo) + sFall.stKonsole;
      if (!s.bOhneSchluss)
        sFall.stKonsole += sFall.iStatus == 0
                               ? stfnRahmenteil(m_sRahmen.mapSchlussOk, s.stVariante, "closing ok", s.stWo)
                               : stfnRahmenteil(m_sRahmen.mapSchlussFehler, s.stVariante, "closing error", s.stWo);
    }
    m_vcFaelle.push_back(std::move(sFall));
    m_pFall.reset();
  }

  struct SKonsole {
    std::string stWo;
    std::string stVariante;
    bool bOhneBanner = false;
    bool bOhneSchluss = false;
  };

  fs::path m_pfad;
  fs::path m_pfadFixtures;
  std::string m_stTabelle;
  std::vector<std::string> m_vcStandardArgs;
  SRahmen m_sRahmen;
  std::set<std::string> m_setNamen;
  std::optional<SFall> m_pFall;
  std::optional<SBlock> m_pBlock;
  SKonsole m_sKonsole;
  std::vector<SFall> m_vcFaelle;
};

// ---------------------------------------------------------------- running

struct SLauf {
  int iStatus = -1;
  std::string stAus;
  std::string stFehlerAus;
  std::string stAbbruch;  // why the run did not end normally, if it did not
};

// Runs velqor in stOrdner with stdin from /dev/null and collects both output
// streams. A run that has not ended after a minute is killed.
SLauf sfnStarte(const std::vector<std::string>& vcArgs, const std::string& stOrdner) {
  SLauf sLauf;
  int aiAus[2], aiFehler[2];
  if (::pipe2(aiAus, O_CLOEXEC) != 0 || ::pipe2(aiFehler, O_CLOEXEC) != 0) {
    sLauf.stAbbruch = "pipe failed";
    return sLauf;
  }
  std::vector<char*> vcArgv;
  for (const std::string& st : vcArgs) vcArgv.push_back(const_cast<char*>(st.c_str()));
  vcArgv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int iNull = ::open("/dev/null", O_RDONLY);
    if (::chdir(stOrdner.c_str()) != 0 || iNull < 0 || ::dup2(iNull, 0) < 0 || ::dup2(aiAus[1], 1) < 0 ||
        ::dup2(aiFehler[1], 2) < 0)
      ::_exit(126);
    ::execv(vcArgv[0], vcArgv.data());
    ::_exit(127);
  }
  ::close(aiAus[1]);
  ::close(aiFehler[1]);
  if (pid < 0) {
    ::close(aiAus[0]);
    ::close(aiFehler[0]);
    sLauf.stAbbruch = "fork failed";
    return sLauf;
  }
  const auto tEnde = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pollfd aPoll[2] = {{aiAus[0], POLLIN, 0}, {aiFehler[0], POLLIN, 0}};
  std::string* apZiel[2] = {&sLauf.stAus, &sLauf.stFehlerAus};
  int iOffen = 2;
  while (iOffen > 0) {
    const auto iRest =
        std::chrono::duration_cast<std::chrono::milliseconds>(tEnde - std::chrono::steady_clock::now()).count();
    if (iRest <= 0) {
      ::kill(pid, SIGKILL);
      sLauf.stAbbruch = "velqor did not end within 60 s and was killed";
      break;
    }
    if (::poll(aPoll, 2, static_cast<int>(iRest)) < 0) {
      if (errno == EINTR) continue;
      ::kill(pid, SIGKILL);
      sLauf.stAbbruch = "poll failed";
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (aPoll[i].fd < 0 || aPoll[i].revents == 0) continue;
      char acPuffer[65536];
      const ssize_t iGelesen = ::read(aPoll[i].fd, acPuffer, sizeof acPuffer);
      if (iGelesen > 0) {
        apZiel[i]->append(acPuffer, static_cast<size_t>(iGelesen));
      } else if (iGelesen == 0 || errno != EINTR) {
        ::close(aPoll[i].fd);
        aPoll[i].fd = -1;
        --iOffen;
      }
    }
  }
  for (const pollfd& s : aPoll)
    if (s.fd >= 0) ::close(s.fd);
  int iWarte = 0;
  while (::waitpid(pid, &iWarte, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(iWarte)) {
    sLauf.iStatus = WEXITSTATUS(iWarte);
    if ((sLauf.iStatus == 126 || sLauf.iStatus == 127) && sLauf.stAbbruch.empty() && sLauf.stAus.empty())
      sLauf.stAbbruch = "velqor could not be started in the work dir: " + vcArgs[0];
  } else if (WIFSIGNALED(iWarte)) {
    sLauf.iStatus = 128 + WTERMSIG(iWarte);
    if (sLauf.stAbbruch.empty()) sLauf.stAbbruch = "velqor was ended by signal " + std::to_string(WTERMSIG(iWarte));
  }
  return sLauf;
}

// Every regular file below stOrdner, as a path relative to it.
std::set<std::string> setfnDateien(const fs::path& pfadOrdner) {
  std::set<std::string> set;
  for (const auto& eintrag : fs::recursive_directory_iterator(pfadOrdner))
    if (eintrag.is_regular_file()) set.insert(eintrag.path().lexically_relative(pfadOrdner).generic_string());
  return set;
}

std::string stfnErsetze(std::string st, const std::string& stAlt, const std::string& stNeu) {
  for (size_t i = st.find(stAlt); i != std::string::npos; i = st.find(stAlt, i + stNeu.size()))
    st.replace(i, stAlt.size(), stNeu);
  return st;
}

// ---------------------------------------------------------------- reporting

std::vector<std::string> vcfnZeilen(const std::string& st) {
  std::vector<std::string> vc;
  size_t iAnfang = 0;
  while (iAnfang < st.size()) {
    const size_t iEnde = st.find('\n', iAnfang);
    if (iEnde == std::string::npos) {
      vc.push_back(st.substr(iAnfang));
      vc.push_back("\\ (no newline at end)");
      break;
    }
    vc.push_back(st.substr(iAnfang, iEnde - iAnfang));
    iAnfang = iEnde + 1;
  }
  return vc;
}

// A line as shown in a report: a "$" marks the end of a line that ends in
// blanks, which are otherwise invisible.
std::string stfnZeigbar(const std::string& st) {
  return (!st.empty() && (st.back() == ' ' || st.back() == '\t')) ? st + "$" : st;
}

// A line diff of want against got ("-" want only, "+" got only), with two
// lines of context around each change and at most 80 lines in all.
std::string stfnDiff(const std::string& stSoll, const std::string& stIst) {
  const std::vector<std::string> vcA = vcfnZeilen(stSoll), vcB = vcfnZeilen(stIst);
  size_t iVorne = 0;
  while (iVorne < vcA.size() && iVorne < vcB.size() && vcA[iVorne] == vcB[iVorne]) ++iVorne;
  size_t iHinten = 0;
  while (iHinten + iVorne < vcA.size() && iHinten + iVorne < vcB.size() &&
         vcA[vcA.size() - 1 - iHinten] == vcB[vcB.size() - 1 - iHinten])
    ++iHinten;
  const size_t n = vcA.size() - iVorne - iHinten, m = vcB.size() - iVorne - iHinten;
  // (prefix char, line) for the changed middle: a longest common subsequence
  // when it is small enough to compute, else all of want then all of got.
  std::vector<std::pair<char, std::string>> vcMitte;
  if (n * m <= 4000000) {
    std::vector<std::vector<unsigned>> vcL(n + 1, std::vector<unsigned>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        vcL[i][j] = vcA[iVorne + i] == vcB[iVorne + j] ? vcL[i + 1][j + 1] + 1 : std::max(vcL[i + 1][j], vcL[i][j + 1]);
    size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && vcA[iVorne + i] == vcB[iVorne + j]) {
        vcMitte.push_back({' ', vcA[iVorne + i++]});
        ++j;
      } else if (i < n && (j == m || vcL[i + 1][j] >= vcL[i][j + 1])) {
        vcMitte.push_back({'-', vcA[iVorne + i++]});
      } else {
        vcMitte.push_back({'+', vcB[iVorne + j++]});
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i) vcMitte.push_back({'-', vcA[iVorne + i]});
    for (size_t j = 0; j < m; ++j) vcMitte.push_back({'+', vcB[iVorne + j]});
  }
  std::vector<std::pair<char, std::string>> vcAlle;
  for (size_t i = 0; i < iVorne; ++i) vcAlle.push_back({' ', vcA[i]});
  vcAlle.insert(vcAlle.end(), vcMitte.begin(), vcMitte.end());
  for (size_t i = vcA.size() - iHinten; i < vcA.size(); ++i) vcAlle.push_back({' ', vcA[i]});

  std::vector<bool> vcZeigen(vcAlle.size(), false);
  for (size_t i = 0; i < vcAlle.size(); ++i)
    if (vcAlle[i].first != ' ')
      for (size_t k = i >= 2 ? i - 2 : 0; k <= i + 2 && k < vcAlle.size(); ++k) vcZeigen[k] = true;
  std::ostringstream aus;
  int iGezeigt = 0;
  bool bLuecke = false;
  size_t iSollZeile = 1;  // line of want at entry i
  for (size_t i = 0; i < vcAlle.size(); iSollZeile += vcAlle[i++].first != '+') {
    if (!vcZeigen[i]) {
      bLuecke = true;
      continue;
    }
    if (iGezeigt == 80) {
      aus << "  ...\n";
      break;
    }
    if (bLuecke) aus << "  @@ want line " << iSollZeile << "\n";
    bLuecke = false;
    aus << "  " << vcAlle[i].first << stfnZeigbar(vcAlle[i].second) << "\n";
    ++iGezeigt;
  }
  return aus.str();
}

// ---------------------------------------------------------------- the tests

class CFallTest : public ::testing::Test {
 public:
  explicit CFallTest(SFall sFall) : m_sFall(std::move(sFall)) {}

  void TestBody() override {
    char acVorlage[] = "/tmp/velqor-case.XXXXXX";
    ASSERT_NE(::mkdtemp(acVorlage), nullptr) << "cannot create a temporary directory";
    struct SAufraeumen {
      fs::path pfad;
      ~SAufraeumen() {
        std::error_code ec;
        fs::remove_all(pfad, ec);
      }
    } sAufraeumen{acVorlage};
    vfnPruefe(sAufraeumen.pfad, sAufraeumen.pfad.string() + "/");
  }

 private:
  void vfnPruefe(const fs::path& pfadWork, const std::string& stWork) {
    const SFall& s = m_sFall;
    for (const SDatei& sDatei : s.vcEingaben) {
      fs::create_directories((pfadWork / sDatei.stPfad).parent_path());
      std::ofstream aus(pfadWork / sDatei.stPfad, std::ios::binary);
      if (sDatei.bWiederholt)
        aus << stfnWiederholt(sDatei.stText, sDatei.stPfad);
      else
        aus << sDatei.stText;
      ASSERT_TRUE(aus.flush()) << "cannot write the input file " << sDatei.stPfad;
    }
    const std::set<std::string> setVorher = setfnDateien(pfadWork);

    std::vector<std::string> vcArgs{kstVelqor};
    vcArgs.insert(vcArgs.end(), s.vcArgs.begin(), s.vcArgs.end());
    const bool bWorkDirGenannt =
        std::any_of(s.vcArgs.begin(), s.vcArgs.end(), [](const std::string& st) { return st.rfind("--workdir", 0) == 0; });
    if (s.bWorkDir && !bWorkDirGenannt) {
      vcArgs.push_back("--workdir");
      vcArgs.push_back(stWork);
    }
    const SLauf sLauf = sfnStarte(vcArgs, stWork);

    bool bGut = sLauf.stAbbruch.empty();
    std::ostringstream aus;
    if (!sLauf.stAbbruch.empty()) aus << sLauf.stAbbruch << "\n";
    if (sLauf.iStatus != s.iStatus) {
      aus << "exit status: got " << sLauf.iStatus << ", want " << s.iStatus << "\n";
      bGut = false;
    }
    if (s.bKonsole) {
      const std::string stSoll = stfnErsetze(s.stKonsole, "@WORK@", stWork);
      if (stSoll != sLauf.stAus) {
        aus << "console text differs (- want, + got):\n" << stfnDiff(stSoll, sLauf.stAus);
        bGut = false;
      }
    }
    if (s.bFehlerAus) {
      const std::string stSoll = stfnErsetze(s.stFehlerAus, "@WORK@", stWork);
      if (stSoll != sLauf.stFehlerAus) {
        aus << "standard error differs (- want, + got):\n" << stfnDiff(stSoll, sLauf.stFehlerAus);
        bGut = false;
      }
    }
    for (const std::string& stZeile : s.vcKonsoleEnthaelt) {
      if (sLauf.stAus.find(stfnErsetze(stZeile, "@WORK@", stWork)) == std::string::npos) {
        aus << "console text lacks: " << stfnZeigbar(stZeile) << "\n";
        bGut = false;
      }
    }
    std::set<std::string> setErwartet;
    for (const SDatei& sDatei : s.vcErwartet) {
      setErwartet.insert(sDatei.stPfad);
      const fs::path pfad = pfadWork / sDatei.stPfad;
      if (!fs::is_regular_file(pfad)) {
        aus << "missing file: " << sDatei.stPfad << "\n";
        bGut = false;
        continue;
      }
      const std::string stIst = stfnLiesDatei(pfad);
      if (!sDatei.bTeile) {
        if (stIst != sDatei.stText) {
          aus << "file differs: " << sDatei.stPfad << " (- want, + got):\n" << stfnDiff(sDatei.stText, stIst);
          bGut = false;
        }
        continue;
      }
      std::istringstream ein(sDatei.stText);
      std::string stTeil;
      auto vfnTeil = [&]() {
        if (!stTeil.empty() && stIst.find(stTeil) == std::string::npos) {
          aus << "part not found in " << sDatei.stPfad << ":\n";
          for (const std::string& st : vcfnZeilen(stTeil)) aus << "  " << stfnZeigbar(st) << "\n";
          bGut = false;
        }
        stTeil.clear();
      };
      for (std::string st; std::getline(ein, st);) {
        if (st == "%%")
          vfnTeil();
        else
          stTeil += st + "\n";
      }
      vfnTeil();
    }
    for (const std::string& stDatei : setfnDateien(pfadWork)) {
      if (setVorher.count(stDatei) == 0 && setErwartet.count(stDatei) == 0) {
        aus << "unexpected file written: " << stDatei << "\n";
        bGut = false;
      }
    }
    if (!bGut) {
      aus << "--- console text of the run:\n" << sLauf.stAus;
      if (!sLauf.stFehlerAus.empty()) aus << "\n--- error output of the run:\n" << sLauf.stFehlerAus;
      ADD_FAILURE_AT(s.stDatei.c_str(), s.iZeile) << aus.str();
    }
  }

  SFall m_sFall;
};

// A case file that cannot be read becomes one failing test named after it.
class CFormatfehlerTest : public ::testing::Test {
 public:
  explicit CFormatfehlerTest(std::string stText) : m_stText(std::move(stText)) {}
  void TestBody() override { ADD_FAILURE() << m_stText; }

 private:
  std::string m_stText;
};

// The one table whose rows the filter names ("table.row" or "table.*", as
// CTest runs a row), empty for any other filter: a run of one row reads
// only its table's file, not every table.
std::string stfnEinzigeTabelle() {
  const std::string stFilter = ::testing::GTEST_FLAG(filter);
  const std::size_t uPunkt = stFilter.find('.');
  if (uPunkt == std::string::npos || uPunkt == 0 || stFilter[0] == '-' ||
      stFilter.find(':') != std::string::npos || stFilter.find_first_of("*?") < uPunkt)
    return std::string();
  return stFilter.substr(0, uPunkt);
}

void vfnRegistriereFaelle() {
  const fs::path pfadFaelle = kstFaelleOrdner;
  std::vector<fs::path> vcDateien;
  const std::string stEinzige = stfnEinzigeTabelle();
  if (!stEinzige.empty() && fs::is_regular_file(pfadFaelle / (stEinzige + ".cases"))) {
    vcDateien.push_back(pfadFaelle / (stEinzige + ".cases"));
  } else {
    for (const auto& eintrag : fs::directory_iterator(pfadFaelle))
      if (eintrag.path().extension() == ".cases") vcDateien.push_back(eintrag.path());
  }
  std::sort(vcDateien.begin(), vcDateien.end());
  for (const fs::path& pfad : vcDateien) {
    std::vector<SFall> vcFaelle;
    try {
      vcFaelle = CTabellenLeser(pfad, pfadFaelle / "fixtures").vcfnLies();
    } catch (const std::exception& e) {
      const std::string stText = e.what();
      ::testing::RegisterTest(pfad.stem().string().c_str(), "case_file", nullptr, nullptr, __FILE__, __LINE__,
                              [stText]() -> ::testing::Test* { return new CFormatfehlerTest(stText); });
      continue;
    }
    for (SFall& sFall : vcFaelle) {
      const std::string stTabelle = sFall.stTabelle, stName = sFall.stName;
      ::testing::RegisterTest(stTabelle.c_str(), stName.c_str(), nullptr, nullptr, sFall.stDatei.c_str(), sFall.iZeile,
                              [sFall]() -> ::testing::Test* { return new CFallTest(sFall); });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vfnRegistriereFaelle();
  return RUN_ALL_TESTS();
}
