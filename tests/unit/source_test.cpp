#include "source/source.h"
#include "predefined/predefines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "ausgelassen.h"
#include "files/dateiabgleich.h"
#include "lauf_ende_helfer.h"
#include "test_dateien.h"

namespace {

using NBasis::TUrsprung;

// Names the test's work directory to the child of a death test.
constexpr const char* kpcOrdnerVariable = "VELQOR_TEST_QUELLORDNER";

// A fresh work directory per test, holding the files the test writes. The
// child of a death test runs the test again from its start and ends by exit
// or a signal, without its TearDown: it works in its parent's directory,
// emptied first, and makes none that it would leave behind.
class SourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stAlterWorkDir = sOptions.stWorkDir;
    if (const char* kpcGeerbt = std::getenv(kpcOrdnerVariable)) {
      stVerzeichnis = kpcGeerbt;
      vfnOrdnerLeeren(stVerzeichnis);
    } else {
      char vorlage[] = "/tmp/velqor_source_XXXXXX";
      ASSERT_NE(mkdtemp(vorlage), nullptr);
      stVerzeichnis = std::string(vorlage) + "/";
      bEigenerOrdner = true;
      setenv(kpcOrdnerVariable, stVerzeichnis.c_str(), 1);
    }
    sOptions.stWorkDir = stVerzeichnis;
    NDatei::vfnLeserZuruecksetzen();
  }
  void TearDown() override {
    sOptions.stWorkDir = stAlterWorkDir;
    // #define and #undef change the global symbol set.
    NVordefiniert::vfnVordefiniertZuruecksetzen();
    if (!bEigenerOrdner) return;
    unsetenv(kpcOrdnerVariable);
    vfnOrdnerEntfernen(stVerzeichnis);
    bEigenerOrdner = false;
  }
  // A row of a table of cases in this process, from the state a fresh one
  // starts the test in.
  void vmfFrischeZeile() {
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
  }
  void vfnDatei(const std::string& name, const std::string& inhalt) {
    std::ofstream(stVerzeichnis + name, std::ios::binary) << inhalt;
  }
  void vfnLies(const std::string& name, NDatei::EDateiOptionen modus = NDatei::eDateiQuelle) {
    NDatei::vfnEinlesenDatei(quelle, name, modus);
  }
  std::string stVerzeichnis;
  bool bEigenerOrdner = false;  // made here, not inherited from the parent of a death test
  std::string stAlterWorkDir;
  NBasis::SQuelltext quelle;
  std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  std::vector<TUrsprung>& vcUrsprung = quelle.vcUrsprung;
  std::vector<unsigned>& vcRoh = quelle.vcRohLaengen;
};

// Runs the reader in a child whose console goes to the error stream, so that
// the death test can match the message.
void vfnLiesMitMeldungAufStderr(const std::string& name, NDatei::EDateiOptionen modus) {
  std::cout.rdbuf(std::cerr.rdbuf());
  NBasis::SQuelltext quelle;
  NDatei::vfnEinlesenDatei(quelle, name, modus);
}

// Waits until the system clock has passed the last change of the file: the
// reader keeps a file for the next #include of it only then (a file changed
// within the clock's present tick could change again unseen).
void vfnAltern(const std::string& stPfad) {
  struct stat sInfo;
  ASSERT_EQ(::stat(stPfad.c_str(), &sInfo), 0);
  for (;;) {
    struct timespec tJetzt {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &tJetzt);
    if (tJetzt.tv_sec > sInfo.st_ctim.tv_sec ||
        (tJetzt.tv_sec == sInfo.st_ctim.tv_sec && tJetzt.tv_nsec > sInfo.st_ctim.tv_nsec))
      return;
    ::usleep(1000);
  }
}

struct SLesefall {
  const char* name;
  std::map<std::string, std::string> dateien;  // "main" is read
  std::vector<std::string> zeilen;
  std::vector<TUrsprung> ursprung;
  std::vector<unsigned> roh;
};

TEST_F(SourceTest, LinesOriginsAndRawLengths) {
  const std::vector<SLesefall> faelle = {
      {"plain lines end in an empty line",
       {{"main", "a\nb\n"}},
       {"a", "b", ""},
       {{0, "main"}, {1, "main"}, {2, "main"}},
       {1, 1, 0}},
      {"carriage returns are removed",
       {{"main", "a\r\nb\r\n"}},
       {"a", "b", ""},
       {{0, "main"}, {1, "main"}, {2, "main"}},
       {1, 1, 0}},
      {"an empty file gives one empty line", {{"main", ""}}, {""}, {{0, "main"}}, {0}},
      {"braces join without separator",
       {{"main", "if a then {\nb = 1\n} endif\nx"}},
       {"if a then {b = 1} endif", "x"},
       {{0, "main"}, {3, "main"}},
       {11, 5, 7, 1}},
      {"two backslashes continue a line", {{"main", "a = 1 +\\\\\n2"}}, {"a = 1 +2"}, {{0, "main"}}, {7, 1}},
      {"a comment inside braces is wrapped",
       {{"main", "x = {\n// note\n}"}},
       {"x = {/*// note*/}"},
       {{0, "main"}},
       {5, 11, 1}},
      {"a brace in a comment does not close",
       {{"main", "x = {\n// }\n}"}},
       {"x = {/*// }*/}"},
       {{0, "main"}},
       {5, 8, 1}},
      {"ifdef of a defined symbol",
       {{"main", "#ifdef OSX\nx = 1\n#endif"}},
       {"//#ifdef OSX", "x = 1", "//#endif"},
       {{0, "main"}, {1, "main"}, {2, "main"}},
       {10, 5, 6}},
      {"ifdef of an undefined symbol skips",
       {{"main", "#ifdef NOTDEFINED\nx = 1\n#endif"}},
       {"//#ifdef NOTDEFINED", "//x = 1", "//#endif"},
       {{0, "main"}, {1, "main"}, {2, "main"}},
       {17, 5, 6}},
      {"ifndef of a defined symbol skips",
       {{"main", "#ifndef OSX\nx = 1\n#endif\ny"}},
       {"//#ifndef OSX", "//x = 1", "//#endif", "y"},
       {{0, "main"}, {1, "main"}, {2, "main"}, {3, "main"}},
       {11, 5, 6, 1}},
      {"a brace in a directive line starts a join",
       {{"main", "#define SRC_BRACE {\ny = 1\n}"}},
       {"//#define SRC_BRACE {", "y = 1}"},
       {{0, "main"}, {1, "main"}},
       {19, 5, 1}},
      {"skipped lines inside a join leave no entry",
       {{"main", "x = {\n#ifdef NOTDEFINED\ny\n#endif\n}"}},
       {"x = {}"},
       {{0, "main"}},
       {5, 17, 1, 6, 1}},
      {"include at statement level comes before its comment entry",
       {{"main", "a\n#include sub.txt\nb"}, {"sub.txt", "s1\ns2"}},
       {"a", "s1", "s2", "//#include sub.txt", "b"},
       {{0, "main"}, {0, "sub.txt"}, {1, "sub.txt"}, {1, "main"}, {2, "main"}},
       {1, 2, 2, 16, 1}},
      {"include inside a join comes before the statement",
       {{"main", "x = {\n#include sub.txt\n}"}, {"sub.txt", "s1\ns2"}},
       {"s1", "s2", "x = {}"},
       {{0, "sub.txt"}, {1, "sub.txt"}, {0, "main"}},
       {5, 16, 2, 2, 1}},
      {"a directive after cut backslashes ends the join",
       {{"main", "a \\\\\n#define SRC_CUT\nb"}},
       {"a ", "b"},
       {{0, "main"}, {2, "main"}},
       {2, 15, 1}},
      {"backslashes followed by blanks inside braces are cut",
       {{"main", "x = { \\\\ \ny}"}},
       {"x = {  y}"},
       {{0, "main"}},
       {7, 2}},
      {"a backslash at the end of the file stays", {{"main", "a \\\\"}}, {"a \\\\"}, {{0, "main"}}, {2}},
      {"a byte-order mark is no text",
       {{"main", "\xEF\xBB\xBF[Zarvo]\nb"}},
       {"[Zarvo]", "b"},
       {{0, "main"}, {1, "main"}},
       {7, 1}},
      {"an included file skips its byte-order mark too",
       {{"main", "#include sub\nb"}, {"sub", "\xEF\xBB\xBF#define SRC_BOM\ns"}},
       {"//#define SRC_BOM", "s", "//#include sub", "b"},
       {{0, "sub"}, {1, "sub"}, {0, "main"}, {1, "main"}},
       {15, 1, 12, 1}},
      {"a byte-order mark later in the file is text",
       {{"main", "a\n\xEF\xBB\xBF"}},
       {"a", "\xEF\xBB\xBF"},
       {{0, "main"}, {1, "main"}},
       {1, 3}},
      {"carriage returns alone end the lines",
       {{"main", "a\rif b then {\rc = 1\r} endif\r"}},
       {"a", "if b then {c = 1} endif", ""},
       {{0, "main"}, {1, "main"}, {4, "main"}},
       {1, 11, 5, 7, 0}},
      {"with a line feed anywhere carriage returns are only removed",
       {{"main", "a\rb\nc\r"}},
       {"ab", "c"},
       {{0, "main"}, {1, "main"}},
       {2, 1}},
  };
  for (const SLesefall& f : faelle) {
    SCOPED_TRACE(f.name);
    vcZeilen.clear();
    vcUrsprung.clear();
    vcRoh.clear();
    for (const auto& d : f.dateien) vfnDatei(d.first, d.second);
    vfnLies("main");
    EXPECT_EQ(vcZeilen, f.zeilen);
    EXPECT_EQ(vcUrsprung, f.ursprung);
    EXPECT_EQ(vcRoh, f.roh);
  }
}

// The statement driver and the web compiler place a column by the raw
// lengths of the statement's own file, whatever was read in between. There
// the #include line inside the braces counts 0: it adds no text to the
// statement.
TEST_F(SourceTest, EachFileKeepsItsOwnRawLengths) {
  vfnDatei("main", "x = {\n#include sub.txt\n}\n// c\\\\\ny");
  vfnDatei("sub.txt", "s1\ns22");
  vfnLies("main");
  EXPECT_EQ(vcRoh, (std::vector<unsigned>{5, 16, 2, 3, 1, 4, 1}));
  ASSERT_NE(quelle.pvcmfRohLaengen("main"), nullptr);
  EXPECT_EQ(*quelle.pvcmfRohLaengen("main"), (std::vector<unsigned>{5, 0, 1, 4, 1}));
  ASSERT_NE(quelle.pvcmfRohLaengen("sub.txt"), nullptr);
  EXPECT_EQ(*quelle.pvcmfRohLaengen("sub.txt"), (std::vector<unsigned>{2, 3}));
  EXPECT_EQ(quelle.pvcmfRohLaengen("other.txt"), nullptr);
}

TEST_F(SourceTest, ReaderAppendsAndNeverClears) {
  vfnDatei("main", "x");
  vcZeilen = {"old"};
  vcUrsprung = {{5, "old"}};
  vcRoh = {9};
  vfnLies("main");
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"old", "x"}));
  EXPECT_EQ(vcUrsprung.back(), TUrsprung(0, "main"));
  EXPECT_EQ(vcRoh, (std::vector<unsigned>{9, 1}));
}

TEST_F(SourceTest, EtsExportIsReadAsRawLines) {
  vfnDatei("export.esf", "#include nothing.txt\r\nx = {\r\n#ifdef A\n}\\\\\n");
  vfnLies("export.esf", NDatei::eDateiETS);
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"#include nothing.txt", "x = {", "#ifdef A", "}\\\\", ""}));
  EXPECT_EQ(vcRoh, (std::vector<unsigned>{20, 5, 8, 3, 0}));
  EXPECT_EQ(vcUrsprung[4], TUrsprung(4, "export.esf"));
  // An export saved with a byte-order mark and old line ends reads the same.
  vcZeilen.clear();
  vfnDatei("mac.esf", "\xEF\xBB\xBF" "a\rb");
  vfnLies("mac.esf", NDatei::eDateiETS);
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"a", "b"}));
}

// The export is read piece by piece; its lines are those of the whole text
// taken apart at once: the byte-order mark skipped, a file without line
// feeds split at its carriage returns, any other split at its line feeds
// with every carriage return removed. Generated texts, some larger than a
// piece, with line ends, carriage returns and marks at every place.
TEST_F(SourceTest, EtsExportLinesAsTheWholeTextGivesThem) {
  const auto vcfnPlain = [](std::string st) {
    if (st.compare(0, 3, "\xEF\xBB\xBF") == 0) st.erase(0, 3);
    const char cEnde = st.find('\n') == std::string::npos && st.find('\r') != std::string::npos ? '\r' : '\n';
    std::vector<std::string> vc(1);
    for (char c : st) {
      if (c == cEnde) {
        vc.emplace_back();
      } else if (c != '\r') {
        vc.back() += c;
      }
    }
    return vc;
  };
  std::mt19937 zufall(5);
  const auto ufnBis = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall); };
  std::vector<std::string> vcTexte = {"", "\xEF\xBB\xBF", "\xEF\xBB", "\xEF\xBB\xBF\n", "\r", "\n", "a\rb\r",
                                      "\r\n", "\xEF\xBB\xBF\xEF\xBB\xBFx", "a\r\rb\nc\r"};
  // Carriage returns all through the first piece, the first line feed after
  // it; a line longer than two pieces.
  std::string stLang;
  for (int i = 0; i < 400000; ++i) stLang += "ab\r";
  vcTexte.push_back(stLang + "\nc\r\nd");
  vcTexte.push_back("\xEF\xBB\xBF" + stLang + "\n" + std::string(std::size_t{5} << 19, 'x') + "\r\n\r\n");
  for (int iText = 0; iText < 24; ++iText) {
    // Some texts longer than the piece the reader takes at a time.
    const std::size_t uLaenge = iText % 6 == 0 ? (std::size_t{1} << 20) + ufnBis(1u << 21) : ufnBis(5000);
    const bool bNurWagenruecklauf = iText % 5 == 1;
    std::string st = iText % 4 == 2 ? "\xEF\xBB\xBF" : "";
    while (st.size() < uLaenge) {
      const std::size_t u = ufnBis(40);
      if (u == 0) {
        st += bNurWagenruecklauf ? "\r" : "\r\n";
      } else if (u == 1) {
        st += bNurWagenruecklauf ? "\r" : "\n";
      } else if (u == 2) {
        st += std::string(ufnBis(3000), 'x');
      } else {
        st += "ab\t.\xFC\"c"[ufnBis(8)];
      }
    }
    vcTexte.push_back(st);
  }
  for (std::size_t i = 0; i < vcTexte.size(); ++i) {
    vfnDatei("export.esf", vcTexte[i]);
    NDatei::vfnLeserZuruecksetzen();
    quelle = NBasis::SQuelltext();
    vfnLies("export.esf", NDatei::eDateiETS);
    EXPECT_EQ(vcZeilen, vcfnPlain(vcTexte[i])) << "text " << i << " of " << vcTexte[i].size() << " bytes";
  }
}

TEST_F(SourceTest, DefineAndUndefChangeTheSymbolsForLaterFiles) {
  // "#define A B" defines "AB"; two defines need two undefs.
  vfnDatei("def", "#define SRC_X Y\n#define SRC_D\n#define SRC_D\n#undef SRC_D");
  vfnDatei("use", "#ifdef SRC_X Y\na\n#endif\n#ifdef SRC_D\nb\n#endif\n#undef SRC_D\n#ifdef SRC_D\nc\n#endif");
  vfnLies("def");
  vcZeilen.clear();
  vfnLies("use");
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"//#ifdef SRC_X Y", "a", "//#endif", "//#ifdef SRC_D", "b", "//#endif",
                                                "//#undef SRC_D", "//#ifdef SRC_D", "//c", "//#endif"}));
}

TEST_F(SourceTest, VersionCheckPassesForOwnVersion) {
  vfnDatei("main", "#break_if_older_version 5.401\n#break_if_older_version 5.4\nx");
  vfnLies("main");
  EXPECT_EQ(vcZeilen.back(), "x");
}

struct SFehlerfall {
  const char* name;
  std::map<std::string, std::string> dateien;
  int status;
  NDatei::EDateiOptionen modus;
};

TEST_F(SourceTest, FaultsEndTheProcessWithTheirNumber) {
  const std::vector<SFehlerfall> faelle = {
      {"missing file", {}, 2, NDatei::eDateiQuelle},
      {"include of the work directory itself", {{"main", "#include ."}}, 2, NDatei::eDateiQuelle},
      {"missing include", {{"main", "#include nope.txt"}}, 2, NDatei::eDateiQuelle},
      {"quoted include name", {{"main", "#include \"sub.txt\""}, {"sub.txt", "x"}}, 2, NDatei::eDateiQuelle},
      {"blank after backslashes", {{"main", "a \\\\ \nb"}}, 31, NDatei::eDateiQuelle},
      {"single backslash", {{"main", "a \\\nb"}}, 31, NDatei::eDateiQuelle},
      {"lone backslash", {{"main", "\\\nb"}}, 31, NDatei::eDateiQuelle},
      {"lone closing brace", {{"main", "a\n}"}}, 64, NDatei::eDateiQuelle},
      {"brace open at end of file", {{"main", "x = {\ny"}}, 65, NDatei::eDateiQuelle},
      {"brace of a skipped line stays open",
       {{"main", "#ifdef NOTDEFINED\nx = {\n#endif\ny = 1"}},
       65,
       NDatei::eDateiQuelle},
      {"empty line under an open directive brace", {{"main", "#define SRC_E {\n\nx"}}, 65, NDatei::eDateiQuelle},
      {"newer version required", {{"main", "#break_if_older_version 5.5"}}, 89, NDatei::eDateiQuelle},
      {"version in a macro library", {{"main", "#break_if_older_version 6"}}, 89, NDatei::eDateiMakroLib},
      {"version not a number", {{"main", "#break_if_older_version 5.4x"}}, 80, NDatei::eDateiQuelle},
      {"version empty", {{"main", "#break_if_older_version"}}, 80, NDatei::eDateiQuelle},
      {"nested ifdef", {{"main", "#ifdef A\n#ifdef B\n#endif\n#endif"}}, 90, NDatei::eDateiQuelle},
      {"endif alone", {{"main", "#endif"}}, 90, NDatei::eDateiQuelle},
      {"missing endif", {{"main", "#ifdef A\nx"}}, 93, NDatei::eDateiQuelle},
      {"missing endif in an included file",
       {{"main", "#include sub\nx"}, {"sub", "#ifndef A"}},
       93,
       NDatei::eDateiQuelle},
      {"file includes itself", {{"main", "a\n#include main"}}, 84, NDatei::eDateiQuelle},
      {"include cycle", {{"main", "#include b"}, {"b", "x = {\n#include main\n}"}}, 84, NDatei::eDateiQuelle},
      {"include cycle through another path", {{"main", "#include ./main"}}, 84, NDatei::eDateiQuelle},
      // The system would read the name up to the byte: sub.
      {"include name with a NUL byte", {{"main", std::string("#include sub\0x", 14)}, {"sub", "x"}}, 18,
       NDatei::eDateiQuelle},
  };
  // Each case in this process, from the state of a fresh reader.
  for (const SFehlerfall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const auto& d : f.dateien) vfnDatei(d.first, d.second);
    EXPECT_EQ(ifnStatusImLauf([&] { vfnLies("main", f.modus); }), f.status);
    for (const auto& d : f.dateien) std::remove((stVerzeichnis + d.first).c_str());
    quelle = NBasis::SQuelltext();
    NDatei::vfnLeserZuruecksetzen();
    NVordefiniert::vfnVordefiniertZuruecksetzen();
  }
}

// Every input is a regular file or a pipe, within the size limit of all
// files read in one run together; anything else ends the run with status 2
// and a message that says why.
struct SUngeeignetFall {
  const char* name;
  std::function<void(const std::string& stVerzeichnis)> anlegen;  // makes "main" and what it needs
  const char* meldung;                                             // the reason, after the path
};

void vfnGroesse(const std::string& stPfad, std::size_t uBytes) {
  std::ofstream(stPfad, std::ios::binary).close();
  ASSERT_EQ(::truncate(stPfad.c_str(), static_cast<off_t>(uBytes)), 0);
}

TEST_F(SourceTest, OnlyRegularFilesWithinTheSizeLimitAreRead) {
  const auto datei = [](const std::string& stPfad, const std::string& stInhalt) {
    std::ofstream(stPfad, std::ios::binary) << stInhalt;
  };
  const std::vector<SUngeeignetFall> faelle = {
      {"a directory", [](const std::string& d) { ::mkdir((d + "main").c_str(), 0700); },
       "\" ist ein Verzeichnis, keine Datei"},
      {"an included directory",
       [&](const std::string& d) {
         datei(d + "main", "#include sub");
         ::mkdir((d + "sub").c_str(), 0700);
       },
       "sub\" ist ein Verzeichnis, keine Datei"},
      {"a device through a link", [](const std::string& d) { ::symlink("/dev/zero", (d + "main").c_str()); },
       "\" ist keine gewöhnliche Datei"},
      {"a socket, which cannot even be opened",
       [](const std::string& d) {
         const int iSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un sAdresse{};
         sAdresse.sun_family = AF_UNIX;
         std::snprintf(sAdresse.sun_path, sizeof sAdresse.sun_path, "%smain", d.c_str());
         ASSERT_EQ(::bind(iSocket, reinterpret_cast<sockaddr*>(&sAdresse), sizeof sAdresse), 0);
         ::close(iSocket);
       },
       "\" ist keine gewöhnliche Datei"},
      // A regular file whose reading fails (even for root, unlike a file
      // without read permission).
      {"a file that fails while it is read",
       [](const std::string& d) { ::symlink("/proc/self/mem", (d + "main").c_str()); },
       "\" kann nicht gelesen werden"},
      {"one byte beyond the limit",
       [](const std::string& d) { vfnGroesse(d + "main", NDatei::kuHoechstGroesse + 1); },
       "\" ist zu groß: alle gelesenen Dateien zusammen höchstens 16 MiB"},
      {"the limit counts all files of the run",
       [&](const std::string& d) {
         datei(d + "main", "#include big\n#include big");
         vfnGroesse(d + "big", NDatei::kuHoechstGroesse / 2);
         vfnAltern(d + "big");
       },
       "big\" ist zu groß: alle gelesenen Dateien zusammen höchstens 16 MiB"},
  };
  for (const SUngeeignetFall& f : faelle) {
    SCOPED_TRACE(f.name);
    vmfFrischeZeile();
    f.anlegen(stVerzeichnis);
    std::string stKonsole;
    const int iStatus = ifnStatusImLauf(
        [] {
          NBasis::SQuelltext quelle;
          NDatei::vfnEinlesenDatei(quelle, "main", NDatei::eDateiQuelle);
        },
        &stKonsole);
    EXPECT_EQ(iStatus, 2);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, std::string("^Datei: \"/tmp/velqor_source_[^\"]*") + f.meldung + "\n"))
        << stKonsole;
    vfnOrdnerLeeren(stVerzeichnis);
  }
}

// A named pipe at stPfad and its writer, a child process that writes the
// text once a reader has opened the pipe, then ends. Returns the writer.
pid_t pidfnRohrMitSchreiber(const std::string& stPfad, const std::string& stText) {
  EXPECT_EQ(::mkfifo(stPfad.c_str(), 0600), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int iFd = ::open(stPfad.c_str(), O_WRONLY);
    for (std::size_t u = 0; iFd >= 0 && u < stText.size();) {
      const ssize_t iStueck = ::write(iFd, stText.data() + u, stText.size() - u);
      if (iStueck <= 0) break;
      u += static_cast<std::size_t>(iStueck);
    }
    ::_exit(0);
  }
  return pid;
}

// A pipe is read to the end its writer gives it, as a file is: the source,
// an included file, the ETS export; a named pipe waits for its writer.
TEST_F(SourceTest, APipeIsReadLikeAFile) {
  struct SRohrFall {
    const char* name;
    const char* rohr;                 // the pipe's name; its writer writes "a\nb"
    std::string haupt;                // "" when the pipe itself is read as "main"
    NDatei::EDateiOptionen modus;
    std::vector<std::string> zeilen;
  };
  const std::vector<SRohrFall> faelle = {
      {"the source", "main", "", NDatei::eDateiQuelle, {"a", "b"}},
      {"an included file", "sub", "#include sub\nc", NDatei::eDateiQuelle, {"a", "b", "//#include sub", "c"}},
      {"the ETS export", "main", "", NDatei::eDateiETS, {"a", "b"}},
  };
  for (const SRohrFall& f : faelle) {
    SCOPED_TRACE(f.name);
    quelle = NBasis::SQuelltext();
    if (!f.haupt.empty()) vfnDatei("main", f.haupt);
    const pid_t pidSchreiber = pidfnRohrMitSchreiber(stVerzeichnis + f.rohr, "a\nb");
    vfnLies("main", f.modus);
    int iStatus = 0;
    EXPECT_EQ(::waitpid(pidSchreiber, &iStatus, 0), pidSchreiber);
    EXPECT_EQ(vcZeilen, f.zeilen);
    std::remove((stVerzeichnis + "main").c_str());
    std::remove((stVerzeichnis + "sub").c_str());
  }
}

// A pipe counts against the size limit like a file; its writer is stopped
// one byte past it.
TEST_F(SourceTest, APipeBeyondTheSizeLimitIsRefused) {
  const std::string stPfad = stVerzeichnis + "main";
  EXPECT_EXIT(
      {
        pidfnRohrMitSchreiber(stPfad, std::string(NDatei::kuHoechstGroesse + 1, 'a'));
        vfnLiesMitMeldungAufStderr("main", NDatei::eDateiQuelle);
      },
      ::testing::ExitedWithCode(2),
      "^Datei: \"/tmp/velqor_source_[^\"]*main\" ist zu groß: alle gelesenen Dateien zusammen höchstens 16 MiB\n");
}

TEST_F(SourceTest, AFileOfExactlyTheLimitIsRead) {
  vfnGroesse(stVerzeichnis + "main", NDatei::kuHoechstGroesse);
  vfnLies("main");
  ASSERT_EQ(vcZeilen.size(), 1u);
  EXPECT_EQ(vcZeilen[0].size(), NDatei::kuHoechstGroesse);
}

// The source, its includes and the macro libraries hold at most a million
// lines together, counted as they stand in the files: one per line feed and
// one for text after the last line feed. The empty line the reader delivers
// after a final line feed is no line of the file. One line more is refused,
// naming the file that brings the total past the limit; a file read again
// counts again. The lines are counted before a file is read: where all are
// taken, the "#endif" that opens the last file read ends the run (error 90),
// so no case keeps a million lines. The ends of the runs are taken back in
// this process.
TEST_F(SourceTest, TheLineLimitCountsTheLinesThatStandInTheFiles) {
  struct SZeilenFall {
    const char* name;
    std::string haupt;       // "main", read as the source
    std::string neben;       // "sub", included by main
    std::string bibliothek;  // "lib", a macro library read after main
    bool zuViel;             // refused; else all lines are taken
    const char* datei;       // the file refused, or the one that holds the "#endif"
  };
  const std::size_t uMillion = NDatei::kuHoechstZeilen;
  const std::string stEndif = "#endif\n";
  const auto stfnLeer = [](std::size_t uZeilen) { return std::string(uZeilen, '\n'); };
  const std::vector<SZeilenFall> faelle = {
      {"one line feed more", stEndif + stfnLeer(uMillion), "", "", true, "main"},
      {"one line more without a line feed", stEndif + stfnLeer(uMillion - 1) + "x", "", "", true, "main"},
      {"one line more in an included file", "#include sub\n", stEndif + stfnLeer(uMillion - 1), "", true, "sub"},
      {"one line more in a macro library", "x\n", "", stEndif + stfnLeer(uMillion - 1), true, "lib"},
      {"an included file counts each time it is read", "#include sub\n#include sub\n" + stfnLeer(uMillion - 3), "s\n",
       "", true, "sub"},
      {"a million lines, each ended by a line feed", stEndif + stfnLeer(uMillion - 1), "", "", false, "main"},
      {"a million lines, the last without a line feed", stEndif + stfnLeer(uMillion - 2) + "x", "", "", false,
       "main"},
      // 2 + 2 + 999,996: a byte-order mark is no line, and carriage returns
      // end the lines of a file without line feeds.
      {"the source, an include and a library together", "#include sub\nx", "\xEF\xBB\xBF" "a\rb\r",
       stEndif + stfnLeer(uMillion - 5), false, "lib"},
  };
  for (const SZeilenFall& f : faelle) {
    SCOPED_TRACE(f.name);
    vfnDatei("main", f.haupt);
    vfnDatei("sub", f.neben);
    vfnDatei("lib", f.bibliothek);
    // Old enough to be read again from the bytes kept.
    vfnAltern(stVerzeichnis + "sub");
    NDatei::vfnLeserZuruecksetzen();
    std::string stKonsole;
    const int iStatus = ifnStatusImLauf(
        [&] {
          NBasis::SQuelltext quelleFall;
          NDatei::vfnEinlesenDatei(quelleFall, "main", NDatei::eDateiQuelle);
          if (!f.bibliothek.empty()) NDatei::vfnEinlesenDatei(quelleFall, "lib", NDatei::eDateiMakroLib);
        },
        &stKonsole);
    const std::string stErwartet =
        f.zuViel ? "Datei: \"" + stVerzeichnis + f.datei +
                       "\" hat zu viele Zeilen: alle gelesenen Dateien zusammen höchstens 1000000 Zeilen\n"
                 : std::string("#endif ohne vorangehendes #ifdef\nSyntaxfehler in Zeile:[1] in der Datei \"") +
                       f.datei + "\"";
    EXPECT_EQ(iStatus, f.zuViel ? 2 : 90);
    EXPECT_NE(stKonsole.find(stErwartet), std::string::npos) << stKonsole;
  }
}

// An include chain nests at most kuHoechstTiefe files deep, the source
// itself counted; one more stops with error 84 at the line that includes it.
TEST_F(SourceTest, IncludesNestUpToTheDepthLimit) {
  const std::size_t uTiefe = NDatei::kuHoechstTiefe;
  for (std::size_t i = 1; i < uTiefe; ++i)
    vfnDatei("i" + std::to_string(i), "x" + std::to_string(i) + "\n#include i" + std::to_string(i + 1));
  vfnDatei("i" + std::to_string(uTiefe), "last");
  vfnDatei("main", "#include i1");
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("main", NDatei::eDateiQuelle), ::testing::ExitedWithCode(84),
              "#include zu tief verschachtelt \\(höchstens 100 Dateien\\): i100\nSyntaxfehler in Zeile:\\[2\\] in "
              "der Datei \"i99\"");
  // Without the outermost file the chain is exactly at the limit.
  vfnLies("i1");
  ASSERT_EQ(vcZeilen.size(), 2 * uTiefe - 1);
  EXPECT_EQ(vcZeilen[uTiefe - 1], "last");
}

// The include scan tells whether it learned everything reachable from a
// file: a file that is there but cannot be read whole (no permission,
// beyond the budget of the scans) or a pipe spoils the answer for every
// file it is reachable from; a name that names nothing, a folder, a device
// or a socket hold nothing to learn. A file scanned before gives the answer
// it gave then, also when another file's scan reached it first.
TEST_F(SourceTest, TheIncludeScanTellsWhetherItLearnedEverything) {
  struct SErkundenFall {
    const char* name;
    std::function<void(const std::string& stVerzeichnis)> anlegen;
    std::vector<std::pair<const char*, bool>> aufrufe;  // the file scanned, and the answer, in this order
    bool bNichtAlsRoot = false;                          // root reads a file without read permission
  };
  const auto datei = [](const std::string& stPfad, const std::string& stInhalt) {
    std::ofstream(stPfad, std::ios::binary) << stInhalt;
  };
  const auto rohr = [](const std::string& stPfad) { ASSERT_EQ(::mkfifo(stPfad.c_str(), 0600), 0); };
  const std::vector<SErkundenFall> faelle = {
      {"a file that is not there", [](const std::string&) {}, {{"lib", true}, {"lib", true}}},
      {"includes of names that name nothing",
       [&](const std::string& d) {
         datei(d + "lib", "#include fehlt\n#include ordner/x\n#include lib/x\n");
       },
       {{"lib", true}}},
      {"includes of a folder, a device and a socket",
       [&](const std::string& d) {
         datei(d + "lib", "#include ordner\n#include geraet\n#include sockel\n");
         ::mkdir((d + "ordner").c_str(), 0700);
         ::symlink("/dev/null", (d + "geraet").c_str());
         const int iSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un sAdresse{};
         sAdresse.sun_family = AF_UNIX;
         std::snprintf(sAdresse.sun_path, sizeof sAdresse.sun_path, "%ssockel", d.c_str());
         ASSERT_EQ(::bind(iSocket, reinterpret_cast<sockaddr*>(&sAdresse), sizeof sAdresse), 0);
         ::close(iSocket);
       },
       {{"lib", true}}},
      {"a pipe", [&](const std::string& d) { rohr(d + "lib"); }, {{"lib", false}, {"lib", false}}},
      {"a pipe included through another file",
       [&](const std::string& d) {
         datei(d + "lib", "#include a\n");
         datei(d + "a", "#include rohr\n");
         rohr(d + "rohr");
       },
       {{"lib", false}, {"a", false}, {"lib", false}}},
      {"a file beyond the budget",
       [&](const std::string& d) {
         datei(d + "lib", "#include gross\n");
         vfnGroesse(d + "gross", NDatei::kuHoechstGroesse + 1);
       },
       {{"lib", false}}},
      {"the budget spent by an earlier scan",
       [&](const std::string& d) {
         vfnGroesse(d + "voll", NDatei::kuHoechstGroesse);
         datei(d + "lib", "#include fehlt\n");
       },
       {{"voll", true}, {"lib", false}}},
      {"a file without read permission",
       [&](const std::string& d) {
         datei(d + "lib", "#include geheim\n");
         datei(d + "geheim", "");
         ::chmod((d + "geheim").c_str(), 0);
       },
       {{"lib", false}},
       true},
      {"files that include each other, all read",
       [&](const std::string& d) {
         datei(d + "lib", "#include a\n#include b\n");
         datei(d + "a", "#include b\n#include lib\n");
         datei(d + "b", "");
       },
       {{"lib", true}, {"a", true}, {"b", true}}},
      {"files that include each other and a pipe",
       [&](const std::string& d) {
         datei(d + "lib", "#include a\n");
         datei(d + "a", "#include lib\n#include rohr\n");
         rohr(d + "rohr");
       },
       {{"a", false}, {"lib", false}}},
      {"a file read whole within a scan that was not",
       [&](const std::string& d) {
         datei(d + "lib", "#include a\n#include rohr\n");
         datei(d + "a", "#include b\n");
         datei(d + "b", "");
         rohr(d + "rohr");
       },
       {{"lib", false}, {"a", true}, {"b", true}}},
  };
  for (const SErkundenFall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.bNichtAlsRoot && ::geteuid() == 0) {
      vfnZeileAusgelassen(f.name, "root reads a file whatever its mode");
      continue;
    }
    vmfFrischeZeile();
    f.anlegen(stVerzeichnis);
    for (const auto& [stDatei, bVollstaendig] : f.aufrufe)
      EXPECT_EQ(NDatei::bfnIncludesErkunden(stDatei), bVollstaendig) << stDatei;
    vfnOrdnerLeeren(stVerzeichnis);
  }
}

// The scan of a source the run has not read: its lines, with the lines of
// each included file in place of the #include line whatever #ifdef stands
// around it, every include announced as an input. An include cycle and
// nesting past the reader's depth stop there, as the reader never gets past
// them. A file that is there but cannot be read whole, a pipe, or lines past
// the reader's limits of lines or of generated text leave the scan
// incomplete.
TEST_F(SourceTest, TheSourceScanSplicesEveryIncludedFile) {
  struct SQuellFall {
    const char* name;
    std::function<void(const std::string& stVerzeichnis)> anlegen;
    bool bVollstaendig;
    std::vector<std::string> zeilen;       // the lines, when complete
    std::vector<const char*> bekannt = {};  // names the scan made known
    bool bNichtAlsRoot = false;             // root reads a file without read permission
  };
  const auto datei = [](const std::string& stPfad, const std::string& stInhalt) {
    std::ofstream(stPfad, std::ios::binary) << stInhalt;
  };
  const auto rohr = [](const std::string& stPfad) { ASSERT_EQ(::mkfifo(stPfad.c_str(), 0600), 0); };
  // A chain one file deeper than the reader reads: main, i1 .. i100.
  std::vector<std::string> vcKette{"m"};
  for (std::size_t u = 1; u < NDatei::kuHoechstTiefe; ++u) vcKette.push_back("i" + std::to_string(u));
  const std::vector<SQuellFall> faelle = {
      {"includes whatever #ifdef stands around them",
       [&](const std::string& d) {
         datei(d + "main", "a\n#ifdef NEVER\n #include sub\n#endif\n#include sub\nb");
         datei(d + "sub", "[Output]\r\nprog.zarvo");
       },
       true,
       {"a", "#ifdef NEVER", "[Output]", "prog.zarvo", "#endif", "[Output]", "prog.zarvo", "b"},
       {"sub"}},
      {"includes of names that name nothing, a folder and a device",
       [&](const std::string& d) {
         datei(d + "main", "#include fehlt\n#include ordner\n#include geraet\nb");
         ::mkdir((d + "ordner").c_str(), 0700);
         ::symlink("/dev/null", (d + "geraet").c_str());
       },
       true,
       {"b"},
       {"fehlt"}},
      {"a cycle of includes",
       [&](const std::string& d) {
         datei(d + "main", "#include a\n#include a");
         datei(d + "a", "x\n#include main\n#include ./a");
       },
       true,
       {"x", "x"}},
      {"nesting past the reader's depth",
       [&](const std::string& d) {
         datei(d + "main", "m\n#include i1");
         for (std::size_t u = 1; u < NDatei::kuHoechstTiefe; ++u)
           datei(d + "i" + std::to_string(u), "i" + std::to_string(u) + "\n#include i" + std::to_string(u + 1));
         datei(d + "i" + std::to_string(NDatei::kuHoechstTiefe), "last");
       },
       true,
       vcKette},
      {"a pipe as the source", [&](const std::string& d) { rohr(d + "main"); }, false, {}},
      {"an included pipe",
       [&](const std::string& d) {
         datei(d + "main", "#include sub");
         datei(d + "sub", "#ifdef NEVER\n#include rohr\n#endif");
         rohr(d + "rohr");
       },
       false,
       {}},
      {"an include without read permission",
       [&](const std::string& d) {
         datei(d + "main", "#include geheim");
         datei(d + "geheim", "");
         ::chmod((d + "geheim").c_str(), 0);
       },
       false,
       {},
       {},
       true},
      {"an include beyond the budget of the scans",
       [&](const std::string& d) {
         datei(d + "main", "#include gross");
         vfnGroesse(d + "gross", NDatei::kuHoechstGroesse);
       },
       false,
       {}},
      {"more generated text than the reader takes",
       [&](const std::string& d) {
         datei(d + "main", "#include halb\n#include halb");
         vfnGroesse(d + "halb", NDatei::kuHoechstErzeugt / 2 + 1);
       },
       false,
       {}},
      {"more lines than the reader takes",
       [&](const std::string& d) {
         const std::string stHaelfte(NDatei::kuHoechstZeilen / 2, '\n');
         datei(d + "main", "#include a");
         datei(d + "a", "#include b\n" + stHaelfte);
         datei(d + "b", stHaelfte);
       },
       false,
       {}},
      {"includes that double at each level, stopped by the limit of generated text",
       [&](const std::string& d) {
         datei(d + "main", "#include d1");
         // Each file holds 16 KB: the limit is reached after about 2^10 of them.
         const std::string stFuellung(16000, '/');
         for (int i = 1; i < 40; ++i)
           datei(d + "d" + std::to_string(i),
                 "#include d" + std::to_string(i + 1) + "\n#include d" + std::to_string(i + 1) + "\n" + stFuellung);
         datei(d + "d40", "x");
       },
       false,
       {}},
  };
  for (const SQuellFall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.bNichtAlsRoot && ::geteuid() == 0) {
      vfnZeileAusgelassen(f.name, "root reads a file whatever its mode");
      continue;
    }
    vmfFrischeZeile();
    f.anlegen(stVerzeichnis);
    std::vector<std::string> vcErkundet;
    EXPECT_EQ(NDatei::bfnQuelleErkunden("main", vcErkundet), f.bVollstaendig);
    if (f.bVollstaendig) {
      EXPECT_EQ(vcErkundet, f.zeilen);
    }
    for (const char* kstName : f.bekannt) EXPECT_TRUE(NAusgabe::bfnBekannteDatei(NAusgabe::sfnAusgabeOrt(NBasis::stfnPfad(kstName)))) << kstName;
    vfnOrdnerLeeren(stVerzeichnis);
  }
}

TEST_F(SourceTest, TheSameFileMayBeIncludedTwice) {
  vfnDatei("main", "#include sub\n#include sub");
  vfnDatei("sub", "s");
  vfnLies("main");
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"s", "//#include sub", "s", "//#include sub"}));
}

// A file included again is read as it is then: its bytes are taken again
// only while it is the same file, unchanged. Each case reads "a", which
// includes "sub", changes "sub" and reads "b", which includes it too, in
// the same run.
TEST_F(SourceTest, AFileIncludedAgainIsReadAsItIsThen) {
  pid_t pidSchreiber = 0;
  struct SAenderung {
    const char* name;
    std::function<void(const std::string& stSub)> aendern;
    std::vector<std::string> zeilen;  // those of "b"
  };
  const auto vfnSchreiben = [](const std::string& stPfad, const std::string& stText) {
    std::ofstream(stPfad, std::ios::binary) << stText;
  };
  const std::vector<SAenderung> faelle = {
      {"unchanged", [](const std::string&) {}, {"s1", "s2", "//#include sub"}},
      {"other text of the same size under its old times",
       [&](const std::string& stSub) {
         struct stat sVorher;
         ASSERT_EQ(::stat(stSub.c_str(), &sVorher), 0);
         vfnSchreiben(stSub, "t1\nt2");
         const struct timespec atZeiten[2] = {sVorher.st_atim, sVorher.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, stSub.c_str(), atZeiten, 0), 0);
       },
       {"t1", "t2", "//#include sub"}},
      {"a longer text", [&](const std::string& stSub) { vfnSchreiben(stSub, "t1\nt2\nt3"); },
       {"t1", "t2", "t3", "//#include sub"}},
      {"another file moved to its name",
       [&](const std::string& stSub) {
         vfnSchreiben(stSub + ".neu", "u1");
         ASSERT_EQ(std::rename((stSub + ".neu").c_str(), stSub.c_str()), 0);
       },
       {"u1", "//#include sub"}},
      {"a named pipe in its place",
       [&](const std::string& stSub) {
         std::remove(stSub.c_str());
         pidSchreiber = pidfnRohrMitSchreiber(stSub, "p1\np2");
       },
       {"p1", "p2", "//#include sub"}},
  };
  vfnDatei("a", "#include sub");
  vfnDatei("b", "#include sub");
  for (const SAenderung& f : faelle) {
    SCOPED_TRACE(f.name);
    NDatei::vfnLeserZuruecksetzen();
    vfnDatei("sub", "s1\ns2");
    vfnAltern(stVerzeichnis + "sub");
    quelle = NBasis::SQuelltext();
    vfnLies("a");
    EXPECT_EQ(vcZeilen, (std::vector<std::string>{"s1", "s2", "//#include sub"}));
    f.aendern(stVerzeichnis + "sub");
    quelle = NBasis::SQuelltext();
    vfnLies("b");
    EXPECT_EQ(vcZeilen, f.zeilen);
    if (pidSchreiber != 0) {
      int iStatus = 0;
      EXPECT_EQ(::waitpid(pidSchreiber, &iStatus, 0), pidSchreiber);
      pidSchreiber = 0;
    }
    std::remove((stVerzeichnis + "sub").c_str());
  }
  // A file removed meanwhile is missing, as at its first #include.
  NDatei::vfnLeserZuruecksetzen();
  vfnDatei("sub", "s1");
  vfnAltern(stVerzeichnis + "sub");
  vfnLies("a");
  std::remove((stVerzeichnis + "sub").c_str());
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("b", NDatei::eDateiQuelle), ::testing::ExitedWithCode(2),
              "^Datei: \"/tmp/velqor_source_[^\"]*/sub\" nicht gefunden\n");
}

// Within one reading too: "a" changes while the reader waits for the pipe
// "p", whose writer changes it right after the reader opened the pipe. The
// next #include of "a" takes the new text, and with it the new symbol.
TEST_F(SourceTest, AFileIncludedAgainWithinOneReadingIsReadAsItIsThen) {
  vfnDatei("a", "#define V1\n");
  vfnAltern(stVerzeichnis + "a");
  vfnDatei("main", "#include a\n#include p\n#include a\n#ifdef V2\nzwei\n#endif\n");
  const std::string stRohr = stVerzeichnis + "p";
  ASSERT_EQ(::mkfifo(stRohr.c_str(), 0600), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The open waits for the reader, which has read "a" once by then.
    const int iFd = ::open(stRohr.c_str(), O_WRONLY);
    std::ofstream(stVerzeichnis + "a", std::ios::binary) << "#define V2\n";
    const char kacText[] = "// p\n";
    const bool bGut = iFd >= 0 && ::write(iFd, kacText, sizeof kacText - 1) == sizeof kacText - 1;
    ::_exit(bGut ? 0 : 1);
  }
  vfnLies("main");
  int iStatus = 0;
  ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
  EXPECT_EQ(iStatus, 0);
  EXPECT_NE(std::find(vcZeilen.begin(), vcZeilen.end(), "zwei"), vcZeilen.end());
}

// Every inclusion of a file is generated text and counts against the budget
// of generated text, each time it happens; the file that passes the budget
// ends the run with error 37, naming it and the limit. The source itself is
// no generated text.
TEST_F(SourceTest, IncludedTextCountsAgainstTheBudgetOfGeneratedText) {
  vfnDatei("main", "#include sub\n#include sub");
  vfnDatei("sub", "0123456789");
  vfnAltern(stVerzeichnis + "sub");
  NDatei::vfnErzeugt(NDatei::kuHoechstErzeugt - 20, NDatei::eErzeugerMakro, "vorher");
  vfnLies("main");
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"0123456789", "//#include sub", "0123456789", "//#include sub"}));
  vfnDatei("noch", "#include sub");
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("noch", NDatei::eDateiQuelle), ::testing::ExitedWithCode(37),
              "Zu viel erzeugter Text: Makros, #addto und #include erzeugen zusammen höchstens 16 MiB. #include der "
              "Datei \"sub\"");
}

// Another budget (the fuzzer's) holds until it is set back; a run's reset
// leaves it, and 0 restores the compiler's own.
TEST_F(SourceTest, AnotherBudgetOfGeneratedTextHoldsUntilSetBack) {
  vfnDatei("main", "#include sub");
  vfnDatei("sub", "0123456789");
  NDatei::vfnErzeugtGrenzeSetzen(9);
  NDatei::vfnErzeugtZuruecksetzen();
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("main", NDatei::eDateiQuelle), ::testing::ExitedWithCode(37),
              "#include der Datei \"sub\"");
  NDatei::vfnErzeugtGrenzeSetzen(0);
  NDatei::vfnErzeugt(NDatei::kuHoechstErzeugt - 10, NDatei::eErzeugerMakro, "vorher");
  vfnLies("main");
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"0123456789", "//#include sub"}));
}

TEST(LineFunctions, BraceCount) {
  const std::vector<std::pair<std::string, int>> faelle = {
      {"if a then {", 1}, {"} endif", -1},   {"{{}", 1},         {"// {", 0},
      {"   \t// }}", 0},  {"x = 1 // {", 1}, {"/* { */", 1},     {"x = \"{\"", 0},
      {"\"a\" {", 1},     {"", 0},           {"\"open { \n", 0}, {std::string("x\0//{", 5), 1}};
  for (const auto& f : faelle) EXPECT_EQ(NDatei::ifnOffeneKlammer(f.first), f.second) << f.first;
}

TEST(LineFunctions, CommentWrapping) {
  EXPECT_EQ(NDatei::stfnKommentarWandeln("  // note"), "/*  // note*/");
  EXPECT_EQ(NDatei::stfnKommentarWandeln("x = 1 // note"), "x = 1 // note");
  EXPECT_EQ(NDatei::stfnKommentarWandeln("/* c */"), "/* c */");
  EXPECT_EQ(NDatei::stfnKommentarWandeln(""), "");
}

TEST(LineFunctions, Trim) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"  a b \t", "a b"}, {" \t\r\n", ""}, {"", ""}, {"x", "x"}, {"\xE4 ", "\xE4"}, {"\v\fa  b\f", "a  b"}};
  for (auto f : faelle) {
    NDatei::vfnEntferneLeerzeichen(f.first);
    EXPECT_EQ(f.first, f.second);
  }
}

TEST(LineFunctions, BraceRemover) {
  EXPECT_EQ(NDatei::stfnGeschweifteKlammerEntfernen("{x}"), " x ");
  EXPECT_EQ(NDatei::stfnGeschweifteKlammerEntfernen("a{b}c"), "a b c");
  EXPECT_EQ(NDatei::stfnGeschweifteKlammerEntfernen("a\\{b"), "a\\{b");
  EXPECT_EQ(NDatei::stfnGeschweifteKlammerEntfernen("a\\b{"), "a\\b ");
  EXPECT_EQ(NDatei::stfnGeschweifteKlammerEntfernen("// {"), "// {");
}

}  // namespace

namespace {

TEST_F(SourceTest, MacroLibraryMessagesNameTheLibrary) {
  vfnDatei("lib.txt", "#break_if_older_version 9");
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("lib.txt", NDatei::eDateiMakroLib), ::testing::ExitedWithCode(89),
              std::string("Anwendungsfehler !!\n  Beim Lesen der Makrolib \"/tmp/velqor_source_[^/]*/") +
                  "lib.txt\" trat folgender Fehler auf:\n \n\n !!");
  vfnDatei("lib2.txt", "x = {");
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("lib2.txt", NDatei::eDateiMakroLib), ::testing::ExitedWithCode(65),
              std::string("Anwendungsfehler !!\n  Beim Lesen der Makrolib \"/tmp/velqor_source_[^/]*/") +
                  "lib2.txt\" trat folgender Fehler auf:\n Syntaxfehler in Zeile: \\[1\\]");
  // Conditionals carry no prefix.
  vfnDatei("lib3.txt", "#endif");
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("lib3.txt", NDatei::eDateiMakroLib), ::testing::ExitedWithCode(90),
              "Anwendungsfehler !!\n  #endif ohne vorangehendes #ifdef\nSyntaxfehler in Zeile:\\[1\\] in der Datei "
              "\"lib3.txt\"");
  // A file not found names the path without the prefix.
  EXPECT_EXIT(vfnLiesMitMeldungAufStderr("none.txt", NDatei::eDateiMakroLib), ::testing::ExitedWithCode(2),
              std::string("^Datei: \"/tmp/velqor_source_[^/]*/") + "none.txt\" nicht gefunden\n");
}

// The child of a death test writes into the test's directory, which the
// test removes; a directory of the child's own would stay behind, as the
// child ends without its TearDown.
TEST_F(SourceTest, TheChildOfADeathTestWorksInTheTestsDirectory) {
  EXPECT_EXIT(
      {
        vfnDatei("kind", "x");
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(setfnDateienIn(stVerzeichnis), std::set<std::string>{"kind"});
}

}  // namespace
