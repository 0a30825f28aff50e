// Test helpers of the macro expander: a fresh work directory and empty
// macro tables per test, libraries written to disk and loaded through the
// source reader, and a child process for the calls that end the run.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "lauf_ende_helfer.h"
#include "macros/makrointern.h"
#include "test_dateien.h"

namespace NMakroTest {

// What a function that ends the process left behind.
struct SEnde {
  int iStatus = -1;  // exit status; 250 when the function came back
  std::string stKonsole;
};

// Runs fn in a forked child whose console goes into a file, as --streamout
// sends it, and returns the exit status and the console text.
inline SEnde sfnImKind(const std::function<void()>& fn) {
  char vorlage[] = "/tmp/velqor_makro_kind_XXXXXX";
  const int fd = mkstemp(vorlage);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  close(fd);
  const std::string stPfad = vorlage;
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    static std::ofstream datei(stPfad, std::ios::out | std::ios::trunc | std::ios::binary);
    sOptions.pCoutBuf = std::cout.rdbuf();
    std::cout.rdbuf(datei.rdbuf());
    fn();
    std::cout.flush();
    _exit(250);
  }
  SEnde ende;
  int iWait = 0;
  EXPECT_EQ(waitpid(pid, &iWait, 0), pid);
  if (WIFEXITED(iWait)) ende.iStatus = WEXITSTATUS(iWait);
  std::ifstream ein(stPfad, std::ios::binary);
  ende.stKonsole.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  std::remove(stPfad.c_str());
  return ende;
}

// The same in this process: the end of the run taken back
// (ifnStatusImLauf), the console and the error stream caught; status 0
// when the function came back.
inline SEnde sfnImLauf(const std::function<void()>& fn) {
  SEnde ende;
  ende.iStatus = ifnStatusImLauf(fn, &ende.stKonsole);
  return ende;
}

// Every entry of the expansion log as its text, in order.
inline std::vector<std::string> vcfnLog() {
  std::vector<std::string> vc;
  for (int k = 0; k < NMakro::ifnLogGroesse(); ++k) vc.push_back(NMakro::stfnMeldeMakroFehler(-1 - k));
  return vc;
}

// The console text of a macro error: frame, text, number, failure line.
inline std::string stfnMakrofehler(const std::string& stOrt, const std::string& stText, int iNummer) {
  return "\n Makrofehler in Zeile: " + stOrt + "\n  " + stText + "\n ID:" + std::to_string(iNummer) +
         "\n Velqor wurde mit Fehler beendet.\n";
}

// The console text of a user error.
inline std::string stfnAnwenderfehler(const std::string& stText, int iNummer) {
  return "\n \n!! Anwendungsfehler !!\n  " + stText + "\n EC:" + std::to_string(iNummer) +
         "\n\n Velqor wurde mit Fehler beendet.\n";
}

// The console text of an internal error.
inline std::string stfnInternerFehler(int iNummer) {
  return "\n Internal Error\n Please report this bug\n EC:" + std::to_string(iNummer) +
         "\n\n Velqor wurde mit Fehler beendet.\n";
}

// Empty macro tables, German messages and a fresh work directory per test;
// everything is put back afterwards.
class MakroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char vorlage[] = "/tmp/velqor_makro_XXXXXX";
    stOrdner = std::string(mkdtemp(vorlage)) + "/";
    stAlterWorkDir_ = sOptions.stWorkDir;
    stAlteMakroOut_ = sOptions.stMacroOut;
    stAlteFunkOut_ = sOptions.stMacroFuncOut;
    stAltesProgramm_ = sOptions.stProgramm;
    stAlteVersion_ = sOptions.stVersion;
    stAlteSprache_ = NMeldungen::cMsg.stSprache;
    vcAlteKataloge_ = NMeldungen::cMsg.vcKataloge;
    sOptions.stWorkDir = stOrdner;
    sOptions.stMacroOut = "tmpMacroOut.txt";
    sOptions.stMacroFuncOut = "tmpMacroFuncOut.txt";
    sOptions.stProgramm = "Velqor";
    sOptions.stVersion = "v5.401 (Macintosh OSX 64 Bit Version)";
    NMeldungen::cMsg.stSprache.clear();
    NMeldungen::cMsg.vcKataloge.clear();
    NMakro::vfnMakroZuruecksetzen();
  }
  void TearDown() override {
    NMakro::vfnMakroZuruecksetzen();
    sOptions.stWorkDir = stAlterWorkDir_;
    sOptions.stMacroOut = stAlteMakroOut_;
    sOptions.stMacroFuncOut = stAlteFunkOut_;
    sOptions.stProgramm = stAltesProgramm_;
    sOptions.stVersion = stAlteVersion_;
    NMeldungen::cMsg.stSprache = stAlteSprache_;
    NMeldungen::cMsg.vcKataloge = vcAlteKataloge_;
    vfnOrdnerEntfernen(stOrdner);
  }

  void vfnDatei(const std::string& stName, const std::string& stInhalt) const {
    std::ofstream(stOrdner + stName, std::ios::binary) << stInhalt;
  }
  std::string stfnDatei(const std::string& stName) const {
    std::ifstream ein(stOrdner + stName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  }
  bool bfnDateiDa(const std::string& stName) const { return std::ifstream(stOrdner + stName).good(); }

  // Writes the library and loads it as [MacroLibs] would list it.
  void vfnLade(const std::string& stInhalt, const std::string& stName = "lib.mac") const {
    vfnDatei(stName, stInhalt);
    NMakro::ifnLadeMakroLibs({stName});
  }
  // The same in a child: what loading a faulty library prints.
  SEnde sfnLadeImKind(const std::string& stInhalt) const {
    vfnDatei("lib.mac", stInhalt);
    return sfnImKind([] { NMakro::ifnLadeMakroLibs({"lib.mac"}); });
  }
  // The same in this process.
  SEnde sfnLadeImLauf(const std::string& stInhalt) const {
    vfnDatei("lib.mac", stInhalt);
    return sfnImLauf([] { NMakro::ifnLadeMakroLibs({"lib.mac"}); });
  }

  // Before each row of a table whose rows end the run in this process: the
  // fixture as a fresh process sets it up (vfnWieImNeuenProzess), in a
  // work directory of its own.
  void vfnNeuBeginnen() {
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
  }

  std::string stOrdner;

 private:
  std::string stAlterWorkDir_, stAlteMakroOut_, stAlteFunkOut_, stAltesProgramm_, stAlteVersion_, stAlteSprache_;
  std::vector<NMeldungen::SMeldung> vcAlteKataloge_;
};

}  // namespace NMakroTest
