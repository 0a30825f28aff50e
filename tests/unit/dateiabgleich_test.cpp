#include "files/dateiabgleich.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"
#include "test_dateien.h"

namespace {

// Each test works in a folder of its own, named after the test, so that the
// child of a death test (which runs the test from its start) finds the same
// folder.
class DateiAbgleich : public ::testing::Test {
 protected:
  std::string stOrdner;  // with a trailing "/"
  std::string stAlteArbeit;

  void SetUp() override {
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    stOrdner = ::testing::TempDir() + "velqor_abgleich_" + pInfo->name() + "/";
    vfnOrdnerEntfernen(stOrdner);
    ::mkdir(stOrdner.c_str(), 0755);
    stAlteArbeit = sOptions.stWorkDir;
    sOptions.stWorkDir = stOrdner;
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
  }
  void TearDown() override {
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
    sOptions.stWorkDir = stAlteArbeit;
    vfnOrdnerEntfernen(stOrdner);
  }
  void vfnDatei(const std::string& stName) const { std::ofstream(stOrdner + stName) << "x\n"; }
};

using TNamen = std::vector<std::pair<std::string, std::string>>;  // source, name

struct SAbgleichFall {
  const char* name;
  std::function<void(const std::string& stOrdner)> anlegen;
  TNamen ausgaben;
  TNamen eingaben;
  const char* meldung;  // nullptr: no clash
};

void vfnAbgleichen(const TNamen& ausgaben, const TNamen& eingaben) {
  for (const auto& a : ausgaben) NAusgabe::vfnAusgabeAnkuendigen(a.first, a.second);
  for (const auto& e : eingaben) NAusgabe::vfnEingabeAnkuendigen(e.first, e.second);
  NAusgabe::vfnDateienAbgleichen();
}

// Two names are one file by identity where it exists (links, hard links,
// other spellings), else by the path they resolve to; devices never clash.
TEST_F(DateiAbgleich, NamesOfOneFileClash) {
  const auto datei = [](const std::string& stPfad) { std::ofstream(stPfad) << "x\n"; };
  const std::vector<SAbgleichFall> faelle = {
      {"one name", [&](const std::string& d) { datei(d + "a"); }, {{"--output", "a"}}, {{"--config", "a"}},
       "Ausgabedatei von --output >[^<]*/a< ist zugleich Eingabedatei von --config >[^<]*/a<"},
      {"a symbolic link to the input",
       [&](const std::string& d) {
         datei(d + "a");
         ::symlink("a", (d + "l").c_str());
       },
       {{"--output", "l"}}, {{"--config", "a"}}, "Ausgabedatei von --output >[^<]*/l< ist zugleich Eingabedatei"},
      {"a hard link to the input",
       [&](const std::string& d) {
         datei(d + "a");
         ::link((d + "a").c_str(), (d + "h").c_str());
       },
       {{"--asignmenttable", "h"}}, {{"--importESF", "a"}}, "Ausgabedatei von --asignmenttable"},
      {"two spellings of a file not yet there", [](const std::string& d) { ::mkdir((d + "sub").c_str(), 0755); },
       {{"--output", "x"}, {"--json", "sub/../x"}}, {},
       "Ausgabedatei von --output >[^<]*/x< ist zugleich Ausgabedatei von --json >[^<]*/sub/../x<"},
      {"a link to a file not yet there and that file",
       [](const std::string& d) { ::symlink("neu", (d + "l").c_str()); },
       {{"--debugtable", "l"}, {"--eventlog", "neu"}}, {}, "Ausgabedatei von --debugtable"},
      {"an input not yet there", [](const std::string&) {}, {{"--output", "./e.esf"}}, {{"[ETS-ESF]", "e.esf"}},
       "ist zugleich Eingabedatei von \\[ETS-ESF\\]"},
      {"an input that is a dangling link to where the output will be",
       [](const std::string& d) { ::symlink("neu", (d + "l").c_str()); }, {{"--output", "neu"}},
       {{"[MacroLibs]", "l"}},
       "Ausgabedatei von --output >[^<]*/neu< ist zugleich Eingabedatei von \\[MacroLibs\\] >[^<]*/l<"},
      {"an input not yet there through a folder and \"..\"",
       [](const std::string& d) { ::mkdir((d + "a").c_str(), 0755); }, {{"--output", "x"}}, {{"--config", "a/../x"}},
       "Ausgabedatei von --output >[^<]*/x< ist zugleich Eingabedatei von --config >[^<]*/a/\\.\\./x<"},
      {"an input not yet there spelled with \"./\"", [](const std::string&) {}, {{"--output", "x"}},
       {{"--config", "./x"}}, "ist zugleich Eingabedatei von --config >[^<]*/\\./x<"},
      {"an output through \"..\" and an input not yet there",
       [](const std::string& d) { ::mkdir((d + "sub").c_str(), 0755); }, {{"--output", "sub/../x"}},
       {{"[ETS-ESF]", "x"}}, "Ausgabedatei von --output >[^<]*/sub/\\.\\./x< ist zugleich Eingabedatei von \\[ETS-ESF\\]"},
      {"the first of two spellings of an input not yet there is named", [](const std::string&) {},
       {{"--output", "x"}}, {{"--config", "./x"}, {"[MacroLibs]", "x"}},
       "ist zugleich Eingabedatei von --config >[^<]*/\\./x<"},
      {"an input and an output ending in \"..\", neither there", [](const std::string&) {},
       {{"--output", "neu/x/.."}}, {{"--config", "neu/y/.."}},
       "ist zugleich Eingabedatei von --config >[^<]*/neu/y/\\.\\.<"},
      {"an input not yet there of the same last name in another folder",
       [](const std::string& d) { ::mkdir((d + "sub").c_str(), 0755); }, {{"--output", "x"}},
       {{"--config", "sub/x"}, {"[MacroLibs]", "sub/../sub/x"}}, nullptr},
      {"two files", [&](const std::string& d) { datei(d + "a"); datei(d + "b"); }, {{"--output", "a"}},
       {{"--config", "b"}}, nullptr},
      {"a device named twice",
       [](const std::string& d) {
         ::symlink("/dev/null", (d + "n").c_str());
         ::symlink("/dev/null", (d + "m").c_str());
       },
       {{"--debugtable", "n"}, {"--eventlog", "m"}}, {}, nullptr},
  };
  for (const SAbgleichFall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each row in this process, from the state a fresh one starts the test in.
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    f.anlegen(stOrdner);
    if (f.meldung != nullptr) {
      std::string stKonsole;
      EXPECT_EQ(ifnStatusImLauf([&] { vfnAbgleichen(f.ausgaben, f.eingaben); }, &stKonsole), 26);
      EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, f.meldung)) << stKonsole;
    } else {
      vfnAbgleichen(f.ausgaben, f.eingaben);
      NAusgabe::vfnDateiAbgleichZuruecksetzen();
    }
    vfnOrdnerLeeren(stOrdner);
  }
}

// An input that named nothing is asked for again once the run has created
// a file of its last name, also through a link: it names that file now, and
// an output that is that file by another name (a hard link) clashes with
// it. A file of another name leaves it as it was.
TEST_F(DateiAbgleich, AnInputNamesTheFileTheRunCreatedAfterIt) {
  struct SAnlegeFall {
    const char* name;
    std::function<void(const std::string& stOrdner)> vorher;
    const char* stEingabe;   // announced and compared before the file is there
    const char* stAngelegt;  // the name the run creates the file "neu" through
    const char* meldung;     // nullptr: no clash
  };
  const auto verknuepfung = [](const std::string& d) { ::symlink("neu", (d + "l").c_str()); };
  const std::vector<SAnlegeFall> faelle = {
      {"created under the input's name", [](const std::string&) {}, "neu", "neu",
       "Ausgabedatei von --output >[^<]*/h< ist zugleich Eingabedatei von \\[MacroLibs\\] >[^<]*/neu<"},
      {"created through a link", verknuepfung, "neu", "l",
       "Ausgabedatei von --output >[^<]*/h< ist zugleich Eingabedatei von \\[MacroLibs\\] >[^<]*/neu<"},
      {"the input a link to it", verknuepfung, "l", "neu",
       "Ausgabedatei von --output >[^<]*/h< ist zugleich Eingabedatei von \\[MacroLibs\\] >[^<]*/l<"},
      {"the input another spelling of it", [](const std::string&) {}, "./neu", "neu",
       "ist zugleich Eingabedatei von \\[MacroLibs\\] >[^<]*/\\./neu<"},
      {"the input of another name", [](const std::string&) {}, "alt", "neu", nullptr},
  };
  for (const SAnlegeFall& f : faelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    f.vorher(stOrdner);
    std::string stKonsole;
    const int iStatus = ifnStatusImLauf(
        [&] {
          NAusgabe::vfnAusgabeAnkuendigen("--json", "x.json");
          NAusgabe::vfnEingabeAnkuendigen("[MacroLibs]", f.stEingabe);
          NAusgabe::vfnDateienAbgleichen();
          std::ofstream(stOrdner + f.stAngelegt) << "x\n";
          NAusgabe::vfnDateiAngelegt(NAusgabe::sfnAusgabeOrt(stOrdner + f.stAngelegt).stName);
          ASSERT_EQ(::link((stOrdner + "neu").c_str(), (stOrdner + "h").c_str()), 0);
          NAusgabe::vfnAusgabeAnkuendigen("--output", "h");
          NAusgabe::vfnDateienAbgleichen();
        },
        &stKonsole);
    EXPECT_EQ(iStatus, f.meldung != nullptr ? 26 : 0) << stKonsole;
    if (f.meldung != nullptr) {
      EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, f.meldung)) << stKonsole;
    }
    vfnOrdnerLeeren(stOrdner);
  }
}

// The include scan asks whether a path is an input found to name nothing
// (no such file, or a folder on its way missing), so as not to open it.
TEST_F(DateiAbgleich, AnInputThatNamesNothingIsKnownAsSuch) {
  struct SNichtsFall {
    const char* name;
    std::function<void(const std::string& stOrdner)> anlegen;
    const char* stName;
    bool bAngekuendigt;
    bool bNichts;
  };
  const std::vector<SNichtsFall> faelle = {
      {"no such file", [](const std::string&) {}, "fehlt", true, true},
      {"a folder on its way missing", [](const std::string&) {}, "ordner/x", true, true},
      {"a file on its way", [](const std::string& d) { std::ofstream(d + "f") << "x\n"; }, "f/x", true, true},
      {"a dangling link", [](const std::string& d) { ::symlink("nirgends", (d + "l").c_str()); }, "l", true, true},
      {"a file", [](const std::string& d) { std::ofstream(d + "a") << "x\n"; }, "a", true, false},
      {"a folder", [](const std::string& d) { ::mkdir((d + "o").c_str(), 0755); }, "o", true, false},
      {"a name never announced", [](const std::string&) {}, "fehlt", false, false},
  };
  for (const SNichtsFall& f : faelle) {
    SCOPED_TRACE(f.name);
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
    f.anlegen(stOrdner);
    if (f.bAngekuendigt) NAusgabe::vfnEingabeAnkuendigen("#include", f.stName);
    EXPECT_EQ(NAusgabe::bfnNenntNichts(stOrdner + f.stName), f.bNichts);
    vfnOrdnerLeeren(stOrdner);
  }
  // A file the run creates under another name changes nothing; under its
  // name, the input names that file.
  NAusgabe::vfnDateiAbgleichZuruecksetzen();
  NAusgabe::vfnEingabeAnkuendigen("#include", "neu");
  EXPECT_TRUE(NAusgabe::bfnNenntNichts(stOrdner + "neu"));
  vfnDatei("anders");
  NAusgabe::vfnDateiAngelegt("anders");
  EXPECT_TRUE(NAusgabe::bfnNenntNichts(stOrdner + "neu"));
  vfnDatei("neu");
  NAusgabe::vfnDateiAngelegt("neu");
  EXPECT_FALSE(NAusgabe::bfnNenntNichts(stOrdner + "neu"));
}

// A file the reader opens is compared with the outputs announced at once;
// it is named by the source that announced it, else as an #include.
TEST_F(DateiAbgleich, AnOpenedInputIsComparedWithTheOutputs) {
  vfnDatei("lib.mac");
  vfnDatei("sub.txt");
  struct stat sLib;
  struct stat sSub;
  ASSERT_EQ(::stat((stOrdner + "lib.mac").c_str(), &sLib), 0);
  ASSERT_EQ(::stat((stOrdner + "sub.txt").c_str(), &sSub), 0);
  NAusgabe::vfnAusgabeAnkuendigen("--output", "prog.zarvo");
  NAusgabe::vfnEingabeGeoeffnet(stOrdner + "sub.txt", sSub);
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        NAusgabe::vfnAusgabeAnkuendigen("--macroout", "lib.mac");
        NAusgabe::vfnEingabeAnkuendigen("[MacroLibs]", "lib.mac");
        NAusgabe::vfnEingabeGeoeffnet(stOrdner + "lib.mac", sLib);
      },
      ::testing::ExitedWithCode(26),
      "Ausgabedatei von --macroout >[^<]*< ist zugleich Eingabedatei von \\[MacroLibs\\]");
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        NAusgabe::vfnAusgabeAnkuendigen("[Output]", "sub.txt");
        NAusgabe::vfnDateienAbgleichen();
      },
      ::testing::ExitedWithCode(26), "Ausgabedatei von \\[Output\\] >[^<]*< ist zugleich Eingabedatei von #include");
}

// An output that is the file or pipe the console goes to (standard output,
// the --streamout log) clashes; a device there stays allowed, and the log
// itself may be standard output.
TEST_F(DateiAbgleich, AnOutputIsNeverTheConsole) {
  vfnDatei("aus.txt");
  ::mkfifo((stOrdner + "rohr").c_str(), 0600);
  // In the child of a death test: standard output on the file, then the
  // comparison of names given without the work directory.
  const auto vfnMitStandardausgabe = [](const std::string& stDatei, const TNamen& ausgaben, bool bLog) {
    const int iFd = ::open(stDatei.c_str(), O_WRONLY);
    if (iFd < 0 || ::dup2(iFd, STDOUT_FILENO) < 0) std::_Exit(99);
    ::close(iFd);
    sOptions.stWorkDir.clear();
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
    if (bLog) NAusgabe::vfnKonsoleAnkuendigen("--streamout", stDatei);
    for (const auto& a : ausgaben) NAusgabe::vfnAusgabeAnkuendigen(a.first, a.second);
    NAusgabe::vfnDateienAbgleichen();
  };
  const std::string stAus = stOrdner + "aus.txt";
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        vfnMitStandardausgabe(stAus, {{"--output", stAus}}, false);
      },
      ::testing::ExitedWithCode(26), "Ausgabedatei von --output >[^<]*/aus.txt< ist zugleich die Standardausgabe");
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        vfnMitStandardausgabe("/dev/null", {{"--output", "/dev/stdout"}}, false);
        vfnMitStandardausgabe(stAus, {}, true);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // A pipe named by the log and by another output.
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        NAusgabe::vfnKonsoleAnkuendigen("--streamout", "rohr");
        NAusgabe::vfnAusgabeAnkuendigen("--debugtable", "rohr");
        NAusgabe::vfnDateienAbgleichen();
      },
      ::testing::ExitedWithCode(26), "Ausgabedatei von --streamout >[^<]*< ist zugleich Ausgabedatei von --debugtable");
}

// Standard error is the console as standard output is: an output that is
// the file or pipe it goes to clashes (a file would be renamed over its
// earlier text), a device there stays allowed.
TEST_F(DateiAbgleich, AnOutputIsNeverStandardError) {
  vfnDatei("fehler.log");
  ASSERT_EQ(::mkfifo((stOrdner + "rohr").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", (stOrdner + "geraet").c_str()), 0);
  struct SFehlerFall {
    const char* name;
    const char* stZiel;  // where standard error goes, named as the output
    int iStatus;
  };
  const std::vector<SFehlerFall> faelle = {
      {"a file", "fehler.log", 26},
      {"a pipe", "rohr", 26},
      {"a device", "geraet", 0},
  };
  for (const SFehlerFall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Both ends of the pipe in one descriptor: the open waits for no one.
    const int iFd = ::open((stOrdner + f.stZiel).c_str(), O_RDWR);
    ASSERT_GE(iFd, 0);
    const int iFehler = ::dup(STDERR_FILENO);
    ASSERT_GE(::dup2(iFd, STDERR_FILENO), 0);
    std::string stKonsole;
    const int iStatus = ifnStatusImLauf(
        [&] {
          NAusgabe::vfnAusgabeAnkuendigen("--output", f.stZiel);
          NAusgabe::vfnDateienAbgleichen();
        },
        &stKonsole);
    ::dup2(iFehler, STDERR_FILENO);
    ::close(iFehler);
    ::close(iFd);
    EXPECT_EQ(iStatus, f.iStatus) << stKonsole;
    if (f.iStatus != 0) {
      EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, "Ausgabedatei von --output >[^<]*< ist zugleich die Standardfehlerausgabe"))
          << stKonsole;
    }
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
  }
}

}  // namespace
