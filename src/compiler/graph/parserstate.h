// Parser state: where the statement under evaluation comes from and in
// which mode the compiler parses. One global record; the statement driver
// writes the statement members, main and the function-macro expansion the
// mode, main the object counts that the ordering pass reads.
#pragma once

#include <cstdint>
#include <string>

namespace NVelqor {

// Parse modes (iModus).
enum EParseModus : std::int32_t {
  eModusNichts = 0,         // nothing parsed yet
  eModusProgramm = 1,       // user program
  eModusMakro = 2,          // lines of an expanded function macro
  eModusVordefiniert = 3,   // predefined statements
  eModusImport = 4          // ESF import and its generated statements
};

struct CParserZustand {
  std::int32_t iZeile = 0;                 // |origin line number| of the current statement
  bool bMakroZeile = false;                // the statement was produced by a macro
  std::string stDatei;                     // file name of the statement's origin
  std::uint32_t uMakroZeilen = 0;          // lines of the latest [Macros] expansion
  std::uint32_t uZeilenIndex = 0;          // index of the line within its section range
  std::int32_t iModus = eModusNichts;      // EParseModus
  std::int32_t iMakroTiefe = 0;            // nesting of function-macro expansions
  std::uint32_t uObjekteVorProgramm = 0;   // objects before the user program
  std::uint32_t uVerschiebeAnfang = 0;     // objects after the web phase
  std::uint32_t uVerschiebeEnde = 0;       // set by main to uVerschiebeAnfang
};

extern CParserZustand cParserZustand;

// Back to the zeroed record of start-up.
void vfnParserZustandZuruecksetzen();

}  // namespace NVelqor
