// The options record: every setting of one run, in one global instance. The
// bottom layer: every module may read it; the driver fills it from the
// command line, the section readers from the source's sections.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

struct SOptions {
  std::string stVersion;                 // set by main
  std::string stProgramm;                // set by main
  unsigned uVerbose;
  std::string stPredef;                  // set by main, --predef
  std::string stOutput;
  std::string stImportESF;
  std::string stAddressTable;
  std::string stAssignmentTable;
  std::string stDebugTable;
  std::string stInterface;
  std::string stInterfaceNat;
  std::string stWorkDir;                 // prefix of every file name, as given
  std::string stMacroOut;
  std::string stMacroFuncOut;
  std::string stEventlog;
  unsigned uInterfaceRestart;
  std::vector<std::string> vcMailConf;
  std::vector<std::string> vcRS232;
  std::vector<std::string> vcPerformance;
  std::vector<std::string> vcFTP;
  std::vector<std::string> vcNTP;
  std::vector<std::string> vcPorts;
  std::vector<std::string> vcModBusConf;
  int iTimeout;                          // ms between two telegrams, 0..500
  double dLongitude;
  double dLatitude;
  bool bLanLog;
  std::vector<int> vcSortAddressTable;
  int iSortMax;
  unsigned uMaxObjects;
  bool bDeveloperMode;
  bool bNoDupe;
  bool bOldTable;
  bool bDebugWebDesign;
  std::streambuf* pStreamBuf;
  std::streambuf* pCoutBuf;              // the console's own buffer while redirected
  std::string stJson;

  SOptions();
  SOptions(const SOptions&) = delete;
  SOptions& operator=(const SOptions&) = delete;
};

extern SOptions sOptions;

namespace NBasis {
// The work directory followed by the name: the path of every file the
// compiler reads or writes.
std::string stfnPfad(const std::string& stName);
// Back to the state of a fresh run (the defaults of the constructor).
void vfnOptionenZuruecksetzen();
}  // namespace NBasis
