// Test helper: the end of a run caught in the test's own process. Every
// error exit goes through the diagnostics module, which throws the status
// back (NMeldungen::vfnLaufEndeWerfen) instead of ending the process, so a
// test of many error cases needs no child process per case (a death test
// under "threadsafe" starts the whole test binary again for each one).
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "diagnostics/messages.h"
#include "driver/startup.h"

// The status with which fn ends the run (its error frame and failure line
// printed, the hooks run), 0 when it returns. What it prints on standard
// output and the error stream goes into pstKonsole when one is given.
template <typename F>
int ifnStatusImLauf(F fn, std::string* pstKonsole = nullptr) {
  struct SUmleitung {
    std::stringbuf puffer;
    std::streambuf* pAltOut;
    std::streambuf* pAltErr;
    SUmleitung() : pAltOut(std::cout.rdbuf(&puffer)), pAltErr(std::cerr.rdbuf(&puffer)) {
      NMeldungen::vfnLaufEndeWerfen(true);
    }
    ~SUmleitung() {
      NMeldungen::vfnLaufEndeWerfen(false);
      std::cout.rdbuf(pAltOut);
      std::cerr.rdbuf(pAltErr);
      std::cout.clear();
      std::cerr.clear();
    }
  } umleitung;
  int iStatus = 0;
  try {
    fn();
  } catch (const NMeldungen::CLaufEnde& ende) {
    iStatus = ende.iStatus;
  }
  std::cout.flush();
  if (pstKonsole != nullptr) *pstKonsole = umleitung.puffer.str();
  return iStatus;
}

// What a death test checks of the error stream, on the text caught above:
// whether the regex (read as EXPECT_EXIT reads it) matches somewhere in it.
inline bool bfnEnthaeltMuster(const std::string& stText, const std::string& stMuster) {
  return ::testing::Matcher<const std::string&>(::testing::ContainsRegex(stMuster)).Matches(stText);
}

// Before each row of a table whose rows end the run: the state in which a
// fresh process starts a test (every module's run state as after start-up,
// the options record as constructed, German messages), as the child of a
// death test had it, so that no row depends on what an earlier one left.
// The fixture's SetUp and what the test does before its rows come after it.
inline void vfnWieImNeuenProzess() { NStart::vfnLaufZuruecksetzen(); }

// ifnStatusImLauf from that state, for a test without a fixture.
template <typename F>
int ifnStatusImNeuenLauf(F fn, std::string* pstKonsole = nullptr) {
  vfnWieImNeuenProzess();
  return ifnStatusImLauf(fn, pstKonsole);
}
