// Test helper: the end of a run caught in the test's own process. Every
// error exit goes through the diagnostics module, which throws the status
// back (NMeldungen::vfnLaufEndeWerfen) instead of ending the process, so a
// test of many error cases needs no child process per case (a death test
// under "threadsafe" starts the whole test binary again for each one).
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "diagnostics/messages.h"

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
