// Private lookup tables of the value-type module: keyword bit codes, ESF
// length texts, EIS/DPT numbers, defaults and the printed texts.
#pragma once

#include <cstddef>

#include "types/eibhelper.h"

namespace NEibHelferInternals {

struct SBitCode {
  const char* pcCode;       // lower-case, after the keyword's letter
  NEibHelfer::EBitLen eLen;
};
extern const SBitCode kaBitCodes[];
extern const std::size_t kuBitCodes;

struct SCalcBuchstabe {
  char cBuchstabe;          // lower-case first letter of a keyword
  NEibHelfer::ECalcType eCalc;
};
extern const SCalcBuchstabe kaCalcBuchstaben[];
extern const std::size_t kuCalcBuchstaben;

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
