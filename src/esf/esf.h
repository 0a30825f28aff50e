// The group-address import as the driver sees it: the ETS export becomes
// group-address objects and generated statements, and [KNXDevices] is read.
// Not built yet: the phase imports nothing and names no table.
#pragma once

#include <string>
#include <vector>

#include "base/quelltext.h"
#include "compiler/graph/objekt.h"

namespace NEsf {

// The writer of the group-address table (import list, objects, table name),
// which the driver hands in from the output module.
using TAdressTabelle = int (*)(const std::vector<unsigned>& vcImport, const NVelqor::TObjektVektor& vcObjekte,
                               std::string stName);

// The import phase, after the source is read and split (the source text is
// empty without --config): reads the export named by --importESF or
// [ETS-ESF], appends one object per group address to the object vector and
// its number to vcImport, sets stAdressTabelle to the table named by
// --addresstable or [ShowETSAdresses] and writes it a first time with
// pfnTabelle, parses the generated statements and reads [KNXDevices].
// Returns 1.
int ifnImportPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport,
                   std::string& stAdressTabelle, TAdressTabelle pfnTabelle);

}  // namespace NEsf
