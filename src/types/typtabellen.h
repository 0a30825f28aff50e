// Private lookup tables of the value-type module: keyword bit codes, ESF
// length texts, EIS/DPT numbers, defaults and the printed texts.
#pragma once

#include <cstddef>

#include "types/eibhelper.h"

namespace NEibHelferInternals {

// The type keywords of the language: a letter for the calculation type and
// a code for the bit length ("u08", "s16", "c1400" ...). The one table of
// them; the keyword readers of this module and the signature rows (read at
// compile time) both use it.
struct SBitCode {
  const char* pcCode;       // lower-case, after the keyword's letter
  NEibHelfer::EBitLen eLen;
};
inline constexpr SBitCode kaBitCodes[] = {
    {"01", NEibHelfer::eBit1},   {"02", NEibHelfer::eBit2},         {"04", NEibHelfer::eBit4},
    {"08", NEibHelfer::eBit8},   {"16", NEibHelfer::eBit16},        {"24", NEibHelfer::eBit24},
    {"32", NEibHelfer::eBit32},  {"48", NEibHelfer::eBit48},        {"64", NEibHelfer::eBit64},
    {"14", NEibHelfer::eBit14Byte}, {"1400", NEibHelfer::eBit1400Byte}, {"xx", NEibHelfer::eBit1400Byte},
};
inline constexpr std::size_t kuBitCodes = sizeof(kaBitCodes) / sizeof(kaBitCodes[0]);

struct SCalcBuchstabe {
  char cBuchstabe;          // lower-case first letter of a keyword
  NEibHelfer::ECalcType eCalc;
};
inline constexpr SCalcBuchstabe kaCalcBuchstaben[] = {
    {'d', NEibHelfer::eCalcDate},     {'t', NEibHelfer::eCalcTime},   {'y', NEibHelfer::eCalcDateTime},
    {'u', NEibHelfer::eCalcUnsigned}, {'s', NEibHelfer::eCalcSigned}, {'f', NEibHelfer::eCalcFloat},
    {'b', NEibHelfer::eCalcBit},      {'c', NEibHelfer::eCalcString},
};
inline constexpr std::size_t kuCalcBuchstaben = sizeof(kaCalcBuchstaben) / sizeof(kaCalcBuchstaben[0]);

struct SEsfLaenge {
  const char* pcText;       // lower-case length text of an ESF type
  NEibHelfer::EBitLen eLen;
};
extern const SEsfLaenge kaEsfLaengen[];
extern const std::size_t kuEsfLaengen;

struct SEisDpt {
  const char* pcNummer;     // the number word exactly as written
  NEibHelfer::ECalcType eEis;
  NEibHelfer::ECalcType eDpt;
};
extern const SEisDpt kaEisDpt[];
extern const std::size_t kuEisDpt;

// Indexed by bit length 0..12.
constexpr int kiBitLenGrenze = 13;
extern const NEibHelfer::ECalcType kaDefaultCalc[kiBitLenGrenze];
extern const char* const kaBitCodeText[kiBitLenGrenze];

// Indexed by calculation type 0..9.
constexpr int kiCalcGrenze = 10;
extern const char* const kaCalcText[kiCalcGrenze];       // messages
extern const char* const kaCalcKlartext[kiCalcGrenze];   // output records

struct SModBusTyp {
  NEibHelfer::ECalcType eCalc;
  NEibHelfer::EBitLen eLen;
};
constexpr int kiModBusPositionen = 5;
extern const SModBusTyp kaModBusTypen[kiModBusPositionen];

}  // namespace NEibHelferInternals
