/*
 * Holds the default option values, the global option object and output stream, the program texts,
 * and the step that gives standard output its saved buffer back.
 */
#include "driver/options.h"

#include <iostream>

// Defaults before any option is read; iSortMax 9 makes the --sortaddresstable check accept columns
// -9..9.
SOptions::SOptions()
    : uVerbose(0),
      stAssignmentTable("tmpAssign.txt"),
      stMacroOut("tmpMacroOut.txt"),
      stMacroFuncOut("tmpMacroFuncOut.txt"),
      uInterfaceRestart(0),
      vcPerformance{"20", "250", "15", "60000"},
      vcPorts{"4806", "4807", "4809", "502"},
      iTimeout(150),
      dLongitude(11.07),
      dLatitude(49.68),
      bLanLog(true),
      iSortMax(9),
      uMaxObjects(65364),
      bDeveloperMode(false),
      bNoDupe(true),
      bOldTable(false),
      bDebugWebDesign(false),
      pStreamBuf(nullptr),
      pCoutBuf(nullptr) {}

SOptions sOptions;
std::ofstream gofFilestr;

namespace NDriver {

// Kept on purpose on every platform: the files written carry this text and
// the programming environment reads it.
const char* const kstVersion = "v5.401 (Macintosh OSX 64 Bit Version)";
const char* const kstProgramm = "Velqor";
const char* const kstPredefDatei = "VelqorPredefines.txt";

void vfnSetzeProgrammTexte() {
  sOptions.stVersion = kstVersion;
  sOptions.stProgramm = kstProgramm;
  sOptions.uVerbose = 0;
  sOptions.stPredef = kstPredefDatei;
}

// Acts only when a buffer was saved; clearing the pointer makes a second call do nothing, and
// clear() drops error flags the stream took while redirected.
void vfnKonsoleZurueck() {
  if (sOptions.pCoutBuf != nullptr) {
    std::cout.rdbuf(sOptions.pCoutBuf);
    std::cout.clear();
    sOptions.pCoutBuf = nullptr;
  }
}

}  // namespace NDriver
