// Data of the value-type module.
#include "types/typtabellen.h"

namespace NEibHelferInternals {

using namespace NEibHelfer;

// Maps each lower-case ESF length text to its bit length; several texts share a length, so "8 bit"
// and "1 byte" both give eBit8, and "112 bit" and "14 byte" both give eBit14Byte.
const SEsfLaenge kaEsfLaengen[] = {
    {"1 bit", eBit1},        {"2 bit", eBit2},    {"4 bit", eBit4},    {"8 bit", eBit8},
    {"16 bit", eBit16},      {"24 bit", eBit24},  {"32 bit", eBit32},  {"64 bit", eBit64},
    {"112 bit", eBit14Byte}, {"1 byte", eBit8},   {"2 byte", eBit16},  {"3 byte", eBit24},
    {"4 byte", eBit32},      {"5 byte", eBit40},  {"6 byte", eBit48},  {"8 byte", eBit64},
    {"14 byte", eBit14Byte},
};
// The count comes from the array itself, so adding a row needs no other change.
const std::size_t kuEsfLaengen = sizeof(kaEsfLaengen) / sizeof(kaEsfLaengen[0]);

// Each number word gives two calculation types, first under EIS and then under DPT, with
// eCalcUndef where a scheme has none. Numbers 17 and 18 have no row.
const SEisDpt kaEisDpt[] = {
    {"1", eCalcBit, eCalcBit},
    {"2", eCalcBit, eCalcBit},
    {"3", eCalcTime, eCalcBit},
    {"4", eCalcDate, eCalcUnsigned},
    {"5", eCalcFloat, eCalcUndef},
    {"6", eCalcUnsigned, eCalcSigned},
    {"7", eCalcBit, eCalcUnsigned},
    {"8", eCalcBit, eCalcSigned},
    {"9", eCalcFloat, eCalcFloat},
    {"10", eCalcUnsigned, eCalcTime},
    {"11", eCalcUnsigned, eCalcDate},
    {"12", eCalcUnsigned, eCalcUnsigned},
    {"13", eCalcChar, eCalcSigned},
    {"14", eCalcUnsigned, eCalcFloat},
    {"15", eCalcString, eCalcUndef},
    {"16", eCalcUndef, eCalcString},
    {"19", eCalcUndef, eCalcDateTime},
};
const std::size_t kuEisDpt = sizeof(kaEisDpt) / sizeof(kaEisDpt[0]);

// Position k holds the default calculation type for bit-length index k. For example, position 4 (8
// bit) gives eCalcUnsigned.
const ECalcType kaDefaultCalc[kiBitLenGrenze] = {
    eCalcUndef,     // 0 open
    eCalcBit,       // 1 bit
    eCalcBit,       // 2 bit
    eCalcBit,       // 4 bit
    eCalcUnsigned,  // 8 bit
    eCalcFloat,     // 16 bit
    eCalcTime,      // 24 bit
    eCalcUnsigned,  // 32 bit
    eCalcUndef,     // 5 byte
    eCalcUndef,     // 48 bit
    eCalcDateTime,  // 64 bit
    eCalcString,    // 14 byte
    eCalcString,    // 1400 byte
};

// 48 bit is read from "48" but printed as "XX", kept on purpose: the
// controller's records expect it.
const char* const kaBitCodeText[kiBitLenGrenze] = {
    "XX", "01", "02", "04", "08", "16", "24", "32", "XX", "XX", "64", "14", "1400",
};

// Positions 0 and 5 both print as "YY" in messages.
const char* const kaCalcText[kiCalcGrenze] = {
    "YY", "b", "u", "s", "f", "YY", "c", "t", "d", "dt",
};

// Unlike kaCalcText, position 5 reads "Charakter" and position 9 reads "y".
const char* const kaCalcKlartext[kiCalcGrenze] = {
    "", "b", "u", "s", "f", "Charakter", "c", "t", "d", "y",
};

// Position 0 and position 4 are both 32 bit, the first unsigned and the last float.
const SModBusTyp kaModBusTypen[kiModBusPositionen] = {
    {eCalcUnsigned, eBit32}, {eCalcUnsigned, eBit8}, {eCalcUnsigned, eBit8},
    {eCalcUnsigned, eBit8},  {eCalcFloat, eBit32},
};

}  // namespace NEibHelferInternals
