// Fixed tables read by position or key: the source section names, the
// column names of an ESF group-address export and the value range of every
// data-type keyword.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "types/eibhelper.h"

namespace NInternals {

// Positions of vcSektionen; every section reader takes its name by position.
enum ESektion : int {
  eSekEtsEsf = 0,
  eSekShowEtsAdressen = 1,
  eSekZarvo = 2,
  eSekOutput = 3,
  eSekLocation = 4,
  eSekMacros = 5,
  eSekMacroLibs = 6,
  eSekMailConf = 7,
  eSekWebServer = 8,
  eSekRS232 = 9,
  eSekPerformance = 10,
  eSekFTP = 11,
  eSekInitGA = 12,
  eSekNTP = 13,
  eSekPorts = 14,
  eSekModBusTCP = 15,
  eSekKNXDevices = 16
};

// Positions of vcEIBEigenschaften, the columns of an ESF export row.
enum EEibEigenschaft : int {
  eEigHauptgruppe = 0,
  eEigMittelgruppe = 1,
  eEigAdresse = 2,
  eEigName = 3,
  eEigTyp = 4,
  eEigPrio = 5,
  eEigSchluessel = 6,
  eEigSichereGeraete = 7
};

// The 17 section names, as between the brackets of a section header.
extern std::vector<std::string> vcSektionen;
// The 8 ESF column names; also the keys of an imported address's properties.
extern std::vector<std::string> vcEIBEigenschaften;
// Type keyword to its value range (for "c" keywords: string length in bytes).
// Its key set is the list of the language's type keywords; look up with find.
extern std::map<std::string, NEibHelfer::SWerte> mpDatenbereich;

// Fills the three tables once; later calls do nothing.
void vfnInitSektionen();

}  // namespace NInternals
