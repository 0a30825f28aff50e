#include <filesystem>
#include "output/eiboutput.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "test_dateien.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "files/ausgabeart.h"
#include "files/ausgabedatei.h"
#include "files/signale.h"
#include "lauf_ende_helfer.h"

namespace {

// Each test works in a folder of its own, named after the test, so that the
// child of a death test (which runs the test from its start) finds the same
// folder as the parent.
class AusgabeTest : public ::testing::Test {
 protected:
  std::string stOrdner;  // with a trailing "/"
  std::string stAlteArbeit, stAltesProgramm, stAlteVersion;

  void SetUp() override {
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    stOrdner = ::testing::TempDir() + "velqor_ausgabe_" + pInfo->name() + "/";
    vfnOrdnerLeeren();
    ::mkdir(stOrdner.c_str(), 0755);
    stAlteArbeit = sOptions.stWorkDir;
    stAltesProgramm = sOptions.stProgramm;
    stAlteVersion = sOptions.stVersion;
    sOptions.stWorkDir = stOrdner;
    sOptions.stProgramm = "Velqor";
    sOptions.stVersion = "v5.401 (Macintosh OSX 64 Bit Version)";
  }
  void TearDown() override {
    NAusgabe::vfnTemporaereDateienEntfernen();
    sOptions.stWorkDir = stAlteArbeit;
    sOptions.stProgramm = stAltesProgramm;
    sOptions.stVersion = stAlteVersion;
    vfnOrdnerLeeren();
  }

  std::set<std::string> setfnDateien() const { return setfnDateienIn(stOrdner); }
  void vfnOrdnerLeeren() const {
    for (const std::string& st : setfnDateien()) std::remove((stOrdner + st).c_str());
    ::rmdir(stOrdner.c_str());
  }
  std::string stfnLies(const std::string& stName) const {
    std::ifstream ifDatei(stOrdner + stName, std::ios::binary);
    std::ostringstream oss;
    oss << ifDatei.rdbuf();
    return oss.str();
  }
  void vfnSchreibe(const std::string& stName, const std::string& stInhalt) const {
    std::ofstream(stOrdner + stName, std::ios::binary) << stInhalt;
  }
};

const char* const kstKopf =
    "#\n"
    "# Eib-Configuration by Velqor v5.401 (Macintosh OSX 64 Bit Version)\n"
    "#\n";

// ---- ifnAusgabeAnlegen / ifnAusgabeAbschliessen ----

TEST_F(AusgabeTest, FileGetsHeaderAndAppearsWhenFinished) {
  std::ofstream ofDatei;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofDatei, false), 1);
  const std::string stNachAnlegen = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(stNachAnlegen, "");
  EXPECT_TRUE(ofDatei.good());
  // Not in place while it is written.
  EXPECT_EQ(setfnDateien().count("objekte.txt"), 0u);
  ofDatei << "OBJ:0x0000\n";

  ::testing::internal::CaptureStdout();
  EXPECT_EQ(NAusgabe::ifnAusgabeAbschliessen(ofDatei), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"objekte.txt\" wurde geschrieben\n");
  // Finished: the stream writes into the file no more.
  ofDatei << "OBJ:0x0001\n" << std::flush;
  EXPECT_FALSE(ofDatei.good());
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"objekte.txt"});
  EXPECT_EQ(stfnLies("objekte.txt"), std::string(kstKopf) + "OBJ:0x0000\n");
}

TEST_F(AusgabeTest, NoHeaderFlagLeavesTheFileToItsContent) {
  std::ofstream ofLeer;
  std::ofstream ofZeile;
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeAnlegen("tmpAssign.txt", ofLeer, true);
  NAusgabe::ifnAusgabeAnlegen("log.txt", ofZeile, true);
  ofZeile << "fff9\tSonnenstandberechnung\n";
  NAusgabe::ifnAusgabeAbschliessen(ofZeile);
  NAusgabe::ifnAusgabeAbschliessen(ofLeer);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " Datei: \"log.txt\" wurde geschrieben\n Datei: \"tmpAssign.txt\" wurde geschrieben\n");
  EXPECT_EQ(stfnLies("tmpAssign.txt"), "");
  EXPECT_EQ(stfnLies("log.txt"), "fff9\tSonnenstandberechnung\n");
  EXPECT_EQ(setfnDateien(), (std::set<std::string>{"log.txt", "tmpAssign.txt"}));
}

TEST_F(AusgabeTest, NameIsTakenBelowTheWorkDirectory) {
  ::mkdir((stOrdner + "unter").c_str(), 0755);
  sOptions.stWorkDir = stOrdner + "unter/pre_";
  std::ofstream ofDatei;
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeAnlegen("debug.txt", ofDatei, false);
  NAusgabe::ifnAusgabeAbschliessen(ofDatei);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"debug.txt\" wurde geschrieben\n");
  EXPECT_EQ(stfnLies("unter/pre_debug.txt"), kstKopf);
  std::remove((stOrdner + "unter/pre_debug.txt").c_str());
  ::rmdir((stOrdner + "unter").c_str());
}

TEST_F(AusgabeTest, FinishedFileReplacesTheOneOfAnEarlierRun) {
  vfnSchreibe("objekte.txt", "alter Inhalt, der länger ist als der neue\n");
  std::ofstream ofDatei;
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofDatei, true);
  ofDatei << "neu\n";
  NAusgabe::ifnAusgabeAbschliessen(ofDatei);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(stfnLies("objekte.txt"), "neu\n");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"objekte.txt"});
}

TEST_F(AusgabeTest, MissingDirectoryEndsWithStatus8) {
  std::ofstream ofDatei;
  EXPECT_EXIT(NAusgabe::ifnAusgabeAnlegen("fehlt/objekte.txt", ofDatei, false), ::testing::ExitedWithCode(8), "");
  EXPECT_TRUE(setfnDateien().empty());
}

// A folder in the way is found when the file is created, before any content.
TEST_F(AusgabeTest, NameOfAnExistingFolderEndsWithStatus8AtCreation) {
  ASSERT_TRUE(std::filesystem::create_directory(stOrdner + "objekte.txt"));
  std::ofstream ofDatei;
  EXPECT_EXIT(NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofDatei, false), ::testing::ExitedWithCode(8), "");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"objekte.txt"});
}

TEST_F(AusgabeTest, StreamThatIsAlreadyOpenEndsWithStatus8) {
  std::ofstream ofDatei(stOrdner + "anderes.txt");
  EXPECT_EXIT(NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofDatei, false), ::testing::ExitedWithCode(8), "");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"anderes.txt"});
}

TEST_F(AusgabeTest, FinishingAStreamThatWasNotCreatedEndsWithStatus8) {
  std::ofstream ofDatei;
  EXPECT_EXIT(NAusgabe::ifnAusgabeAbschliessen(ofDatei), ::testing::ExitedWithCode(8), "");
}

// A run that fails while a file is being written leaves no part of it, and
// the file of an earlier run stays as it was.
TEST_F(AusgabeTest, FailedRunLeavesNoHalfWrittenFile) {
  std::ofstream ofDatei;
  EXPECT_EXIT(
      {
        NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofDatei, false);
        ofDatei << "OBJ:0x0000\n" << std::flush;
        NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103, "Gruppenadresse wurde doppelt definiert:1/2/3");
      },
      ::testing::ExitedWithCode(103), "");
  EXPECT_TRUE(setfnDateien().empty());
}

TEST_F(AusgabeTest, FailedRunKeepsTheFileOfAnEarlierRun) {
  vfnSchreibe("objekte.txt", "fertige Datei\n");
  vfnSchreibe("debug.txt", "alte Tabelle\n");
  std::ofstream ofObjekte;
  std::ofstream ofDebug;
  EXPECT_EXIT(
      {
        NAusgabe::ifnAusgabeAnlegen("debug.txt", ofDebug, false);
        NAusgabe::ifnAusgabeAbschliessen(ofDebug);
        NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofObjekte, false);
        ofObjekte << "OBJ:0x0000\n" << std::flush;
        NMeldungen::vfnInternalError(NMeldungen::eIntern117);
      },
      ::testing::ExitedWithCode(117), "");
  EXPECT_EQ(setfnDateien(), (std::set<std::string>{"debug.txt", "objekte.txt"}));
  EXPECT_EQ(stfnLies("objekte.txt"), "fertige Datei\n");
  // The table finished before the failure is in place.
  EXPECT_EQ(stfnLies("debug.txt"), kstKopf);
}

// ---- What stands at an output's name ----

struct SVerknuepfungsFall {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // link name -> what it points to, made in order
  std::string ziel;                                         // the file that gets the content
  bool zielVorhanden;                                       // the target exists before, mode 0640
};

// A symbolic link named as an output keeps pointing where it did; the file
// it leads to gets the new content (and keeps its permissions).
TEST_F(AusgabeTest, LinkKeepsPointingAndItsTargetGetsTheContent) {
  const std::vector<SVerknuepfungsFall> faelle = {
      {"link to a file", {{"ausgabe.txt", "ziel.txt"}}, "ziel.txt", true},
      {"link into a folder", {{"ausgabe.txt", "unter/ziel.txt"}}, "unter/ziel.txt", true},
      {"link to a link", {{"mitte.txt", "ziel.txt"}, {"ausgabe.txt", "mitte.txt"}}, "ziel.txt", true},
      {"link to a file not yet there", {{"ausgabe.txt", "unter/ziel.txt"}}, "unter/ziel.txt", false},
  };
  for (const SVerknuepfungsFall& f : faelle) {
    SCOPED_TRACE(f.name);
    ::mkdir((stOrdner + "unter").c_str(), 0755);
    if (f.zielVorhanden) {
      vfnSchreibe(f.ziel, "alter Inhalt\n");
      ::chmod((stOrdner + f.ziel).c_str(), 0640);
    }
    for (const auto& link : f.links) ASSERT_EQ(::symlink(link.second.c_str(), (stOrdner + link.first).c_str()), 0);
    std::ofstream ofDatei;
    ::testing::internal::CaptureStdout();
    NAusgabe::ifnAusgabeAnlegen("ausgabe.txt", ofDatei, true);
    ofDatei << "neu\n";
    NAusgabe::ifnAusgabeAbschliessen(ofDatei);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(stfnLies(f.ziel), "neu\n");
    for (const auto& link : f.links) {
      char acZiel[256] = {};
      ASSERT_GT(::readlink((stOrdner + link.first).c_str(), acZiel, sizeof acZiel - 1), 0) << link.first;
      EXPECT_EQ(std::string(acZiel), link.second);
    }
    struct stat sInfo;
    ASSERT_EQ(::stat((stOrdner + f.ziel).c_str(), &sInfo), 0);
    if (f.zielVorhanden) {
      EXPECT_EQ(sInfo.st_mode & 0777, 0640u);
    }
    // Nothing else was left beside the target.
    EXPECT_EQ(setfnDateienIn(stOrdner + "unter").size(), f.ziel.rfind("unter/", 0) == 0 ? 1u : 0u);
    ::vfnOrdnerLeeren(stOrdner);
  }
}

// Where an output goes is found by one walk when it is opened, and the
// file is created and renamed there: what changes on the way afterwards
// changes nothing. A link put at the name is replaced by the rename, a
// folder on the way swapped for a link still gets the file, and a link of
// the user's that points elsewhere now leaves its earlier target the file.
TEST_F(AusgabeTest, WhatChangesOnTheWayAfterTheWalkChangesNothing) {
  struct SWegFall {
    const char* name;
    const char* ausgabe;                                 // the output's name
    void (*vorher)(const std::string& stOrdner);         // before the output is opened
    void (*danach)(const std::string& stOrdner);         // between its opening and its end
    const char* ziel;                                    // where the content is then
    std::vector<std::string> unberuehrt;                 // files that keep "victim\n" or stay missing
  };
  const std::vector<SWegFall> faelle = {
      {"a link put at the name", "ausgabe.txt", [](const std::string&) {},
       [](const std::string& d) { ::symlink("opfer.txt", (d + "ausgabe.txt").c_str()); }, "ausgabe.txt",
       {"opfer.txt"}},
      {"a folder on the way swapped for a link", "unter/ausgabe.txt",
       [](const std::string& d) { ::mkdir((d + "unter").c_str(), 0755); },
       [](const std::string& d) {
         ::rename((d + "unter").c_str(), (d + "alt").c_str());
         ::mkdir((d + "woanders").c_str(), 0755);
         ::symlink("woanders", (d + "unter").c_str());
       },
       "alt/ausgabe.txt", {"woanders/ausgabe.txt"}},
      {"the user's link pointed elsewhere", "ausgabe.txt",
       [](const std::string& d) { ::symlink("ziel.txt", (d + "ausgabe.txt").c_str()); },
       [](const std::string& d) {
         ::unlink((d + "ausgabe.txt").c_str());
         ::symlink("opfer.txt", (d + "ausgabe.txt").c_str());
       },
       "ziel.txt", {"opfer.txt"}},
  };
  for (const SWegFall& f : faelle) {
    SCOPED_TRACE(f.name);
    vfnSchreibe("opfer.txt", "victim\n");
    f.vorher(stOrdner);
    std::ofstream ofDatei;
    ::testing::internal::CaptureStdout();
    NAusgabe::ifnAusgabeAnlegen(f.ausgabe, ofDatei, true);
    f.danach(stOrdner);
    ofDatei << "neu\n";
    NAusgabe::ifnAusgabeAbschliessen(ofDatei);
    ::testing::internal::GetCapturedStdout();
    struct stat sInfo;
    ASSERT_EQ(::lstat((stOrdner + f.ziel).c_str(), &sInfo), 0);
    EXPECT_TRUE(S_ISREG(sInfo.st_mode));
    EXPECT_EQ(stfnLies(f.ziel), "neu\n");
    for (const std::string& st : f.unberuehrt) {
      if (st == "opfer.txt") {
        EXPECT_EQ(stfnLies(st), "victim\n");
      } else {
        EXPECT_NE(::access((stOrdner + st).c_str(), F_OK), 0) << st;
      }
    }
    ::vfnOrdnerLeeren(stOrdner);
  }
}

// In a folder that is sticky and writable by others, another user's file
// at an output's name is neither written into nor replaced: there when the
// walk looks, the output cannot be created; put there while the run writes
// it, it cannot be written (status 8 both). That file keeps its content,
// owner and mode, and no temporary file is left. The user's own file there
// and the folder owner's are replaced.
TEST_F(AusgabeTest, AnotherUsersFileAtTheNameInASharedFolderIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  constexpr uid_t kuFremd = 65534;
  constexpr uid_t kuBesitzer = 65533;  // the shared folder's owner
  const std::string stGeteilt = stOrdner + "geteilt/";
  ::mkdir(stGeteilt.c_str(), 0777);
  ::chmod(stGeteilt.c_str(), 01777);
  ASSERT_EQ(::chown(stGeteilt.c_str(), kuBesitzer, kuBesitzer), 0);
  const std::string stName = stGeteilt + "aus.txt";
  const auto vfnHinstellen = [&](uid_t uBesitzer) {
    std::ofstream(stName) << "kept\n";
    ::chmod(stName.c_str(), 0666);
    ASSERT_EQ(::chown(stName.c_str(), uBesitzer, uBesitzer), 0);
  };
  struct SFall {
    const char* name;
    uid_t uBesitzer;
    bool bVorDemGang;  // there when the walk looks, else put there while the run writes
    int iStatus;
  };
  const SFall faelle[] = {
      {"another user's file, there at the walk", kuFremd, true, 8},
      {"another user's file, put there while the run writes", kuFremd, false, 8},
      {"the folder owner's file, there at the walk", kuBesitzer, true, 0},
      {"the folder owner's file, put there while the run writes", kuBesitzer, false, 0},
      {"the user's own file, put there while the run writes", 0, false, 0},
  };
  for (const SFall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.bVorDemGang) vfnHinstellen(f.uBesitzer);
    std::ofstream ofDatei;
    EXPECT_EQ(ifnStatusImLauf([&] {
                NAusgabe::ifnAusgabeAnlegen("geteilt/aus.txt", ofDatei, true);
                if (!f.bVorDemGang) vfnHinstellen(f.uBesitzer);
                ofDatei << "neu\n";
                NAusgabe::ifnAusgabeAbschliessen(ofDatei);
              }),
              f.iStatus);
    struct stat sInfo;
    ASSERT_EQ(::lstat(stName.c_str(), &sInfo), 0);
    if (f.iStatus != 0) {
      EXPECT_EQ(stfnLies("geteilt/aus.txt"), "kept\n");
      EXPECT_EQ(sInfo.st_uid, f.uBesitzer);
      EXPECT_EQ(sInfo.st_mode & 07777, 0666u);
    } else {
      EXPECT_EQ(stfnLies("geteilt/aus.txt"), "neu\n");
      EXPECT_EQ(sInfo.st_uid, 0u);
    }
    EXPECT_EQ(setfnDateienIn(stGeteilt), std::set<std::string>{"aus.txt"});
    ::unlink(stName.c_str());
  }
  ::rmdir(stGeteilt.c_str());
}

// A file that replaces another takes its permissions, but its set-user-ID
// and set-group-ID bits only where that file belongs to the user running:
// root's new file never runs with another user's bits. Root replaces
// another user's file in a plain folder open to all, and the folder
// owner's in a sticky one.
TEST_F(AusgabeTest, SetIdBitsComeOnlyFromTheUsersOwnFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  constexpr uid_t kuFremd = 65534;
  struct SFall {
    const char* name;
    mode_t uOrdner;  // the folder's mode; a sticky one belongs to kuFremd, else to root
    uid_t uBesitzer;
    mode_t uVorher;
    mode_t uNachher;
  };
  const SFall faelle[] = {
      {"another user's set-user-ID file in a plain folder", 0777, kuFremd, 04777, 0777},
      {"another user's set-group-ID file in a plain folder", 0777, kuFremd, 02777, 0777},
      {"another user's file with both bits", 0777, kuFremd, 06755, 0755},
      {"the sticky folder owner's set-user-ID file", 01777, kuFremd, 04777, 0777},
      {"another user's plain file", 0777, kuFremd, 0666, 0666},
      {"the user's own set-user-ID file", 0777, 0, 04755, 04755},
  };
  const std::string stUnter = stOrdner + "f/";
  for (const SFall& f : faelle) {
    SCOPED_TRACE(f.name);
    ::mkdir(stUnter.c_str(), 0700);
    ::chmod(stUnter.c_str(), f.uOrdner);
    ASSERT_EQ(::chown(stUnter.c_str(), (f.uOrdner & S_ISVTX) != 0 ? kuFremd : 0, 0), 0);
    vfnSchreibe("f/aus.x", "earlier\n");
    ASSERT_EQ(::chown((stUnter + "aus.x").c_str(), f.uBesitzer, f.uBesitzer), 0);
    ASSERT_EQ(::chmod((stUnter + "aus.x").c_str(), f.uVorher), 0);
    std::ofstream ofDatei;
    EXPECT_EQ(ifnStatusImLauf([&] {
                NAusgabe::ifnAusgabeAnlegen("f/aus.x", ofDatei, true);
                ofDatei << "neu\n";
                NAusgabe::ifnAusgabeAbschliessen(ofDatei);
              }),
              0);
    struct stat sInfo;
    ASSERT_EQ(::lstat((stUnter + "aus.x").c_str(), &sInfo), 0);
    EXPECT_EQ(sInfo.st_uid, 0u);
    EXPECT_EQ(sInfo.st_mode & 07777, f.uNachher) << std::oct << (sInfo.st_mode & 07777);
    EXPECT_EQ(stfnLies("f/aus.x"), "neu\n");
    ::vfnOrdnerEntfernen(stUnter);
  }
}

// The --streamout log is opened at the place its walk found: a link put at
// its name since is not followed (it cannot be opened), and a folder on the
// way swapped for a link still gets the log.
TEST_F(AusgabeTest, TheLogIsOpenedWhereItsWalkEnded) {
  vfnSchreibe("opfer.txt", "victim\n");
  bool bEigener = false;
  {
    const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(stOrdner + "log.txt");
    ASSERT_EQ(::symlink("opfer.txt", (stOrdner + "log.txt").c_str()), 0);
    EXPECT_EQ(NAusgabe::ifnLogOeffnen(ort, bEigener), -1);
    EXPECT_EQ(stfnLies("opfer.txt"), "victim\n");
    ::unlink((stOrdner + "log.txt").c_str());
  }
  ::mkdir((stOrdner + "unter").c_str(), 0755);
  const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(stOrdner + "unter/log.txt");
  ::rename((stOrdner + "unter").c_str(), (stOrdner + "alt").c_str());
  ::symlink(".", (stOrdner + "unter").c_str());
  const int iFd = NAusgabe::ifnLogOeffnen(ort, bEigener);
  ASSERT_GE(iFd, 0);
  EXPECT_TRUE(bEigener);
  EXPECT_EQ(::write(iFd, "log\n", 4), 4);
  ::close(iFd);
  EXPECT_EQ(stfnLies("alt/log.txt"), "log\n");
  EXPECT_NE(::access((stOrdner + "log.txt").c_str(), F_OK), 0);
  ::vfnOrdnerLeeren(stOrdner);
}

// A device node of the test's own (safe to touch, unlike the system's).
bool bfnGeraet(const std::string& stPfad, unsigned uNummer) {
  return ::mknod(stPfad.c_str(), S_IFCHR | 0666, makedev(1, uNummer)) == 0;
}

// A device named as an output is written through and stays a device.
TEST_F(AusgabeTest, DeviceIsWrittenThroughAndStaysADevice) {
  if (!bfnGeraet(stOrdner + "null", 3)) GTEST_SKIP() << "device nodes cannot be made here";
  std::ofstream ofDatei;
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeAnlegen("null", ofDatei, false);
  NAusgabe::ifnAusgabeAbschliessen(ofDatei);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"null\" wurde geschrieben\n");
  struct stat sInfo;
  ASSERT_EQ(::lstat((stOrdner + "null").c_str(), &sInfo), 0);
  EXPECT_TRUE(S_ISCHR(sInfo.st_mode));
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"null"});
}

// A write that fails (a full disk, here a device that is always full) ends
// the run with status 8 and leaves nothing behind.
TEST_F(AusgabeTest, FailedWriteEndsWithStatus8) {
  if (!bfnGeraet(stOrdner + "voll", 7)) GTEST_SKIP() << "device nodes cannot be made here";
  std::ofstream ofVoll;
  EXPECT_EXIT(
      {
        NAusgabe::ifnAusgabeAnlegen("voll", ofVoll, false);
        ofVoll << std::string(100000, 'x');
        NAusgabe::ifnAusgabeAbschliessen(ofVoll);
      },
      ::testing::ExitedWithCode(8), "");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"voll"});
}

// Whether process pid waits in the opening of a pipe for the other end,
// as the kernel tells it (false where it does not tell).
bool bfnWartetAufPipe(pid_t pid) {
  std::ifstream ifKanal("/proc/" + std::to_string(static_cast<long>(pid)) + "/wchan");
  std::string stKanal;
  ifKanal >> stKanal;
  return stKanal == "wait_for_partner";
}

// A reader of the FIFO stPfad in a child, which opens it only once this
// process waits in the opening of its writer (at most 20 s; where the
// kernel does not tell, the reader opens it after that, which proves the
// same whichever comes first), reads it to its end and leaves what it got
// in stGelesen. The child has a minute in all.
pid_t pidfnSpaeterLeser(const std::string& stPfad, const std::string& stGelesen) {
  const pid_t pidSchreiber = ::getpid();
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(60);
  for (int i = 0; i < 2000 && !bfnWartetAufPipe(pidSchreiber); ++i) ::usleep(10000);
  const int iLeser = ::open(stPfad.c_str(), O_RDONLY | O_CLOEXEC);
  std::string stText;
  char acPuffer[4096];
  ssize_t iGelesen;
  while (iLeser >= 0 && (iGelesen = ::read(iLeser, acPuffer, sizeof acPuffer)) != 0) {
    if (iGelesen > 0) stText.append(acPuffer, static_cast<std::size_t>(iGelesen));
    else if (errno != EINTR) break;
  }
  std::ofstream(stGelesen, std::ios::binary) << stText;
  ::_exit(iLeser >= 0 ? 0 : 1);
}

// A named pipe at an output's name is opened as any writer of a pipe opens
// it: the run waits for a reader that comes late, and that reader gets the
// whole file, to its end once the run lets go of the pipe.
TEST_F(AusgabeTest, ANamedPipeWaitsForItsReader) {
  ASSERT_EQ(::mkfifo((stOrdner + "rohr").c_str(), 0600), 0);
  const pid_t pidLeser = pidfnSpaeterLeser(stOrdner + "rohr", stOrdner + "gelesen.txt");
  ASSERT_GT(pidLeser, 0);
  std::ofstream ofDatei;
  const int iStatus = ifnStatusImLauf([&] {
    NAusgabe::ifnAusgabeAnlegen("rohr", ofDatei, false);
    ofDatei << "OBJ:0x0000\n";
    NAusgabe::ifnAusgabeAbschliessen(ofDatei);
  });
  EXPECT_EQ(iStatus, 0);
  NAusgabe::vfnTemporaereDateienEntfernen();
  if (iStatus != 0) ::kill(pidLeser, SIGKILL);
  int iLeserStatus = 0;
  ASSERT_EQ(::waitpid(pidLeser, &iLeserStatus, 0), pidLeser);
  EXPECT_TRUE(WIFEXITED(iLeserStatus) && WEXITSTATUS(iLeserStatus) == 0) << "reader status " << iLeserStatus;
  EXPECT_EQ(stfnLies("gelesen.txt"), std::string(kstKopf) + "OBJ:0x0000\n");
}

// A named pipe that the run writes twice (the group-address table) is
// opened once: the second writing goes on through the writer the run
// holds. Its reader gone in between, that writing fails at once (status
// 8) instead of waiting for another reader. Run in a child, whose SIGPIPE
// is ignored as in a run, with a time limit.
TEST_F(AusgabeTest, ANamedPipeWrittenTwiceIsOpenedOnce) {
  ASSERT_EQ(::mkfifo((stOrdner + "rohr").c_str(), 0600), 0);
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    NAusgabe::vfnSignaleEinrichten();
    std::cout.rdbuf(nullptr);
    const int iLeser = ::open((stOrdner + "rohr").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::ofstream ofErste, ofZweite;
    NAusgabe::ifnAusgabeAnlegen("rohr", ofErste, true);
    ofErste << "erste\n";
    NAusgabe::ifnAusgabeAbschliessen(ofErste);
    char acPuffer[16];
    if (iLeser < 0 || ::read(iLeser, acPuffer, sizeof acPuffer) != 6) ::_exit(251);
    ::close(iLeser);
    NAusgabe::ifnAusgabeAnlegen("rohr", ofZweite, true);
    ofZweite << "zweite\n";
    NAusgabe::ifnAusgabeAbschliessen(ofZweite);
    ::_exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "status " << iStatus << " (SIGALRM: it waited for a reader)";
  EXPECT_EQ(WEXITSTATUS(iStatus), 8);
}

// ---- ifnAusgabeVordefiniert ----

const char* const kstVordefKopf =
    "#\n"
    "# Eib-ETS3 Predefined Variables included in Velqor v5.401 (Macintosh OSX 64 Bit Version)\n"
    "#\n"
    "# Name \t Value\n";

TEST_F(AusgabeTest, PredefinedFileListsNameAndValue) {
  const std::vector<std::string> vcAnweisungen{"SHUTDOWN=0b01", "CRLF=tostring(0xd,0xa)", "A=b=c", "GLEICH==",
                                               "VelqorVersion=5.401f32"};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(NAusgabe::ifnAusgabeVordefiniert("VelqorPredefines.txt", vcAnweisungen), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"VelqorPredefines.txt\" wurde geschrieben");
  EXPECT_EQ(stfnLies("VelqorPredefines.txt"), std::string(kstVordefKopf) +
                                                  "SHUTDOWN\t0b01\n"
                                                  "CRLF\ttostring(0xd,0xa)\n"
                                                  "A\tb=c\n"
                                                  "GLEICH\t=\n"
                                                  "VelqorVersion\t5.401f32\n");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"VelqorPredefines.txt"});
}

TEST_F(AusgabeTest, PredefinedFileOfAnEmptyListHoldsTheHeader) {
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeVordefiniert("pre.txt", {});
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(stfnLies("pre.txt"), kstVordefKopf);
}

TEST_F(AusgabeTest, PredefinedStatementWithoutNameOrValueIsInternal122) {
  for (const char* kstAnweisung : {"OHNEGLEICH", "=5", "X=", "", "="}) {
    SCOPED_TRACE(kstAnweisung);
    // Each row in this process, in an emptied folder, from the state a
    // fresh one starts the test in.
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    vfnSchreibe("pre.txt", "alte Liste\n");
    const std::vector<std::string> vcAnweisungen{"EIN=1b01", kstAnweisung};
    EXPECT_EQ(ifnStatusImLauf([&] { NAusgabe::ifnAusgabeVordefiniert("pre.txt", vcAnweisungen); }), 122);
    EXPECT_EQ(setfnDateien(), std::set<std::string>{"pre.txt"});
    EXPECT_EQ(stfnLies("pre.txt"), "alte Liste\n");
  }
}

TEST_F(AusgabeTest, PredefinedFileInAMissingDirectoryEndsWithStatus8) {
  EXPECT_EXIT(NAusgabe::ifnAusgabeVordefiniert("fehlt/pre.txt", {"EIN=1b01"}), ::testing::ExitedWithCode(8), "");
  EXPECT_TRUE(setfnDateien().empty());
}

// ---- Signals ----

// A signal that ends the run while files are being written removes the
// unfinished ones (a finished file stays) and ends the process with the
// signal itself.
TEST_F(AusgabeTest, ASignalThatEndsTheRunRemovesTheUnfinishedFiles) {
  struct SSignalFall {
    const char* name;
    void (*ende)();
    int iSignal;
  };
  const SSignalFall faelle[] = {
      {"SIGTERM", [] { ::raise(SIGTERM); }, SIGTERM},
      {"SIGINT from outside", [] { ::kill(::getpid(), SIGINT); }, SIGINT},
      {"SIGHUP", [] { ::raise(SIGHUP); }, SIGHUP},
      {"abort, as after an exception nobody catches", [] { std::abort(); }, SIGABRT},
  };
  for (const SSignalFall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // A run started in the foreground (the test may run as a background
      // job, which starts with SIGINT ignored; such a signal stays ignored).
      ::signal(f.iSignal, SIG_DFL);
      NAusgabe::vfnSignaleEinrichten();
      std::ofstream ofFertig, ofObjekte, ofTabelle;
      std::cout.rdbuf(nullptr);
      NAusgabe::ifnAusgabeAnlegen("fertig.txt", ofFertig, true);
      NAusgabe::ifnAusgabeAbschliessen(ofFertig);
      NAusgabe::ifnAusgabeAnlegen("objekte.txt", ofObjekte, false);
      NAusgabe::ifnAusgabeAnlegen("tabelle.txt", ofTabelle, true);
      ofObjekte << "OBJ:0x0000\n" << std::flush;
      f.ende();
      ::_exit(250);
    }
    int iStatus = 0;
    ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(iStatus)) << "status " << iStatus;
    EXPECT_EQ(WTERMSIG(iStatus), f.iSignal);
    EXPECT_EQ(setfnDateien(), std::set<std::string>{"fertig.txt"});
    std::remove((stOrdner + "fertig.txt").c_str());
  }
}

// The number the run's next temporary file takes: the one after that of
// an output opened and finished here.
unsigned long ulfnNaechsteNummer(const std::string& stOrdner) {
  std::ofstream ofProbe;
  NAusgabe::ifnAusgabeAnlegen("probe.txt", ofProbe, true);
  unsigned long ulNummer = 0;
  const std::string stVorn = "probe.txt." + std::to_string(static_cast<long>(::getpid())) + ".";
  for (const std::string& st : setfnDateienIn(stOrdner))
    if (st.compare(0, stVorn.size(), stVorn) == 0) ulNummer = std::stoul(st.substr(stVorn.size()));
  NAusgabe::ifnAusgabeAbschliessen(ofProbe);
  return ulNummer + 1;
}

// Follows the child, stopped at its start, through its system calls; at
// each stop, as a call is entered or as it returns, bfnHalt(the stop, the
// number of the call) may act, and returns true once it has sent the
// child its signal: from then on the child runs free. Every signal the
// child gets is delivered. The child's status; bGesendet tells whether the
// signal was sent.
template <typename F>
int ifnVerfolgen(pid_t pid, F bfnHalt, bool& bGesendet) {
  bGesendet = false;
  int iStatus = 0;
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int iWeiter = 0;
  unsigned long long ulAufruf = ~0ull;  // the call entered last
  for (;;) {
    if (::ptrace(bGesendet ? PTRACE_CONT : PTRACE_SYSCALL, pid, nullptr, iWeiter) != 0) break;
    iWeiter = 0;
    if (::waitpid(pid, &iStatus, 0) != pid || !WIFSTOPPED(iStatus)) break;
    if (WSTOPSIG(iStatus) != (SIGTRAP | 0x80)) {
      iWeiter = WSTOPSIG(iStatus);
      continue;
    }
    struct __ptrace_syscall_info sAufruf;
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof sAufruf, &sAufruf) <= 0) continue;
    if (sAufruf.op == PTRACE_SYSCALL_INFO_ENTRY) ulAufruf = sAufruf.entry.nr;
    bGesendet = bfnHalt(sAufruf, ulAufruf);
  }
  return iStatus;
}

// Sends iSignal to the child as it enters its first create of a file that
// must be new; see ifnVerfolgen.
int ifnBeimAnlegenSignal(pid_t pid, int iSignal, bool& bGesendet) {
  return ifnVerfolgen(
      pid,
      [&](const struct __ptrace_syscall_info& sAufruf, unsigned long long ulAufruf) {
        if (sAufruf.op != PTRACE_SYSCALL_INFO_ENTRY || ulAufruf != SYS_openat ||
            (sAufruf.entry.args[2] & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL))
          return false;
        ::kill(pid, iSignal);
        return true;
      },
      bGesendet);
}

// A child that writes ziel.txt in the test's folder, traced from its start
// (stopped until the tracer takes it; 77 where tracing is not allowed),
// with the handlers of a run.
pid_t pidfnVerfolgterSchreiber(const std::string& stOrdner, void (*vfnVorher)(const std::string& stOrdner)) {
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::signal(SIGTERM, SIG_DFL);
  NAusgabe::vfnSignaleEinrichten();
  std::cout.rdbuf(nullptr);
  vfnVorher(stOrdner);
  if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
  ::raise(SIGSTOP);
  std::ofstream ofZiel;
  NAusgabe::ifnAusgabeAnlegen("ziel.txt", ofZiel, true);
  ofZiel << "the run's\n";
  NAusgabe::ifnAusgabeAbschliessen(ofZiel);
  ::_exit(0);
}

// A signal that ends the run while it creates a temporary file removes only
// files that the run created: a file that stood at the name it tried (so
// that the create failed) stays. The signal is sent as the run enters that
// create, the moment a tracer can hold it at.
TEST_F(AusgabeTest, ASignalRemovesOnlyFilesTheRunCreated) {
  const pid_t pid = pidfnVerfolgterSchreiber(stOrdner, [](const std::string& stOrdner) {
    const unsigned long ulNummer = ulfnNaechsteNummer(stOrdner);
    const std::string stBelegt =
        "ziel.txt." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(ulNummer) + ".tmp";
    std::ofstream(stOrdner + stBelegt) << "not the run's\n";
  });
  int iStatus = 0;
  ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
  if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 77) GTEST_SKIP() << "the system lets no process be traced";
  ASSERT_TRUE(WIFSTOPPED(iStatus)) << "status " << iStatus;
  bool bGesendet = false;
  iStatus = ifnBeimAnlegenSignal(pid, SIGTERM, bGesendet);
  if (!bGesendet) GTEST_SKIP() << "the tracer cannot see the system calls";
  ASSERT_TRUE(WIFSIGNALED(iStatus)) << "status " << iStatus;
  EXPECT_EQ(WTERMSIG(iStatus), SIGTERM);
  const std::set<std::string> setDateien = setfnDateien();
  ASSERT_EQ(setDateien.size(), 2u) << ::testing::PrintToString(setDateien);
  EXPECT_EQ(setDateien.count("probe.txt"), 1u);
  for (const std::string& st : setDateien) {
    if (st != "probe.txt") {
      EXPECT_EQ(stfnLies(st), "not the run's\n") << st;
    }
  }
}

// A signal that ends the run right after the rename that put a file in
// place removes nothing at the temporary name, which is free again once
// the rename succeeded: what another may have put there stays. The tracer
// holds the rename as it returns, puts a file at that name and sends
// SIGTERM there.
TEST_F(AusgabeTest, ASignalAfterTheRenameRemovesNothingAtTheTemporaryName) {
  const pid_t pid = pidfnVerfolgterSchreiber(stOrdner, [](const std::string&) {});
  int iStatus = 0;
  ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
  if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 77) GTEST_SKIP() << "the system lets no process be traced";
  ASSERT_TRUE(WIFSTOPPED(iStatus)) << "status " << iStatus;
  std::string stTemporaer;
  const auto bfnUmbenennen = [](unsigned long long ulAufruf) {
#ifdef SYS_rename
    if (ulAufruf == SYS_rename) return true;
#endif
    return ulAufruf == SYS_renameat || ulAufruf == SYS_renameat2;
  };
  bool bGesendet = false;
  iStatus = ifnVerfolgen(
      pid,
      [&](const struct __ptrace_syscall_info& sAufruf, unsigned long long ulAufruf) {
        if (!bfnUmbenennen(ulAufruf)) return false;
        if (sAufruf.op == PTRACE_SYSCALL_INFO_ENTRY) {
          for (const std::string& st : setfnDateien())
            if (st.rfind("ziel.txt.", 0) == 0) stTemporaer = st;
          return false;
        }
        if (sAufruf.op != PTRACE_SYSCALL_INFO_EXIT || sAufruf.exit.is_error || stTemporaer.empty()) return false;
        vfnSchreibe(stTemporaer, "not the run's\n");
        ::kill(pid, SIGTERM);
        return true;
      },
      bGesendet);
  if (!bGesendet) GTEST_SKIP() << "the tracer cannot see the system calls";
  ASSERT_TRUE(WIFSIGNALED(iStatus)) << "status " << iStatus;
  EXPECT_EQ(WTERMSIG(iStatus), SIGTERM);
  EXPECT_EQ(setfnDateien(), (std::set<std::string>{"ziel.txt", stTemporaer}));
  EXPECT_EQ(stfnLies("ziel.txt"), "the run's\n");
  EXPECT_EQ(stfnLies(stTemporaer), "not the run's\n");
}

// A pipe whose reader has gone makes the write fail; it does not end the
// process.
TEST_F(AusgabeTest, ABrokenPipeIsAFailedWriteAndNoSignal) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    NAusgabe::vfnSignaleEinrichten();
    int aiRohr[2];
    if (::pipe(aiRohr) != 0) ::_exit(251);
    ::close(aiRohr[0]);
    const bool bFehlgeschlagen = ::write(aiRohr[1], "x", 1) < 0 && errno == EPIPE;
    ::_exit(bFehlgeschlagen ? 0 : 252);
  }
  int iStatus = 0;
  ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "status " << iStatus;
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

}  // namespace
