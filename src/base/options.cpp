#include "base/options.h"

#include <new>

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

namespace NBasis {

std::string stfnPfad(const std::string& stName) { return sOptions.stWorkDir + stName; }

void vfnOptionenZuruecksetzen() {
  // The record cannot be copied (it is the one instance); it is rebuilt in place.
  sOptions.~SOptions();
  new (&sOptions) SOptions();
}

}  // namespace NBasis
