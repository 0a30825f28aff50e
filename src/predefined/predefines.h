// Predefined constant statements, generated import statements and the
// preprocessor symbols. Every compilation begins by parsing the predefined
// statements; the option --oldtable appends the older list behind them.
#pragma once

#include <string>
#include <vector>

#include "types/eibhelper.h"

namespace NVordefiniert {

// The predefined statements, one "NAME=value" per entry, in parse order;
// the compiler-version entry is last (with --oldtable: the old one).
extern std::vector<std::string> vcAusdruecke;
// Import statements "$x_<bit length code>=<name>", each appended by
// vfnNeuerImport. Such a statement, evaluated in import mode, makes the
// input object of an imported group address; the ETS import makes the same
// objects directly (NVelqor::vfnImportEingaenge) and its tests compare the
// two on generated exports.
extern std::vector<std::string> vcImportAdressen;
// The preprocessor symbols currently defined; an entry may repeat and a
// symbol counts as defined while at least one entry equals it.
extern std::vector<std::string> vcDefines;

// Fills the tables. It has no data of its own; its one instance lives in
// the module and is built by vfnInit.
struct SVorbelegung {
  SVorbelegung();
  // Appends the old table behind the current one and "OSX" to the symbols.
  // Appends again on every call.
  void vmfVorbelegungAlt() const;
};

// Idempotent: the first call appends the 306 current statements and "OSX".
void vfnInit();

// For --oldtable: appends the 159 statements of the old table.
void vfnAlteKonstanten();

// Back to the state after start-up: the current statements, "OSX", no
// import statements (undoes --oldtable, #define and the import).
void vfnVordefiniertZuruecksetzen();

// Appends "$x_<bit length code>=<text>" to vcImportAdressen, text unchanged.
void vfnNeuerImport(std::string stText, NEibHelfer::EBitLen eBitLen);

}  // namespace NVordefiniert
