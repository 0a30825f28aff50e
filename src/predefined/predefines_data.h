// The predefined statements as data rows, read only by the loader of
// predefines.cpp.
#pragma once

#include <cstddef>

namespace NInternals {

// One predefined statement. Rows of one group stand together; group 1 keeps
// its written order, every other group is sorted by the loader on its own.
struct SVordefZeile {
  unsigned uGruppe;
  const char* pcAnweisung;
};

struct SVordefTabelle {
  const SVordefZeile* pZeilen;
  std::size_t uAnzahl;
  // The version entry is built from these and appended after all groups.
  const char* pcVersionsNummer;
  const char* pcVersionsSuffix;
};

// Name part of both version entries.
extern const char* const kpcVordefVersionsName;
// The current table, groups 1 to 10.
extern const SVordefTabelle ksVordefAktuell;
// The old table of --oldtable, groups 1 to 5.
extern const SVordefTabelle ksVordefAlt;

}  // namespace NInternals
