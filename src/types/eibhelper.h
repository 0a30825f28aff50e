// Value types of the controller language: bit length and calculation type,
// the type keywords, value ranges and the text and number helpers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "types/objektarten.h"

namespace NEibHelfer {

// Storage width of a value. The numbers are written into output records.
enum EBitLen : int {
  eBitUndef = 0,
  eBit1 = 1,
  eBit2 = 2,
  eBit4 = 3,
  eBit8 = 4,
  eBit16 = 5,
  eBit24 = 6,
  eBit32 = 7,
  eBit40 = 8,    // 5 byte
  eBit48 = 9,
  eBit64 = 10,
  eBit14Byte = 11,
  eBit1400Byte = 12,
  eBitNoRet = 256
};

// How a value is computed. The numbers are written into output records.
enum ECalcType : int {
  eCalcUndef = 0,
  eCalcBit = 1,
  eCalcUnsigned = 2,
  eCalcSigned = 3,
  eCalcFloat = 4,
  eCalcChar = 5,
  eCalcString = 6,
  eCalcTime = 7,
  eCalcDate = 8,
  eCalcDateTime = 9
};

// A value type: bit length first. 0 in a member means that half is open.
using TEibTyp = std::pair<EBitLen, ECalcType>;

const TEibTyp ktEibUndef(eBitUndef, eCalcUndef);
const TEibTyp ktEibNoRet(eBitNoRet, eCalcUndef);

// A value range as text: for strings the bounds are lengths in bytes.
struct SWerte {
  std::string stMin;
  std::string stMax;
};

// The five positions of a Modbus setting group.
enum EModBusKonf : int {
  eModBusPos0 = 0,
  eModBusPos1 = 1,
  eModBusPos2 = 2,
  eModBusPos3 = 3,
  eModBusPos4 = 4
};

// ---- Type keywords ("u08", "s16", "f32", "c14", "%" ...) ----

// Bit length of a keyword: the code after its first letter, case ignored;
// "%" is 8 bit; an unknown code is 0. Shorter than two characters (and not
// "%") ends the process with internal error 111.
EBitLen efnBitLaengeDatentyp(const std::string& stTyp);
// Calculation type of a keyword's first letter, case ignored; "%" is
// unsigned; an unknown letter is 0. Shorter than two characters (and not
// "%") ends the process with internal error 112.
ECalcType efnCalcDatentyp(const std::string& stTyp);
// The calculation type a value of this bit length gets by default (0: none).
ECalcType ktfnDefaultCalcType(EBitLen eLen);
// Bit code of a bit length ("08", "1400" ...), "XX" when it has none.
std::string kstfnEibBitLaenge(EBitLen eLen);
// Letter of a calculation type ("u", "dt" for date and time), "YY" else.
std::string kstfnCalcTyp(ECalcType eCalc);
// Calculation type for an output record: "Unknown" for bit length 0, the
// type's letter ("Charakter" for 5, "y" for 9), else the letter of the bit
// length's default and "b" when there is none.
std::string kstfnCalcTypKlartext(ECalcType eCalc, EBitLen eLen);
// A value type as keyword-like text for messages: "u08", "dt64", "YYXX".
std::string kstfnEibTyp(const TEibTyp& tTyp);

// ---- ESF "Typ" texts ("EIS 5 Wert (2 Byte)", "DPT 9 ...") ----

// Bit length from the piece after the first parenthesis; 0 when unknown.
EBitLen efnEibBitLaenge(std::string stTyp);
// Calculation type from the family word (EIS/DPT) and number; 0 when unknown.
ECalcType efnCalcTyp(std::string stTyp);

// ---- Literal range checks ----

// Checks that the number written in stWert lies in [stMin, stMax], reading
// value and bounds as T (int, long long, unsigned long long, long double,
// double; bounds inclusive). Above: CRuntimeError 16, below: 17, both with
// " [min:max]" appended. A value that is no number of type T is refused the
// same way (17 when it starts with "-", else 16). Bounds that cannot be read
// leave the value unchecked (notice at verbose level 3 and up).
template <typename T>
void vtfnCheckeWerteBereich(const std::string& stWert, SWerte sBereich);
// String form: compares the byte length of stWert. Longer than stMax (unless
// stMax is "0": no limit) is CRuntimeError 34, shorter than stMin 17, both
// without range suffix. A bound that cannot be read checks nothing on its side.
template <>
void vtfnCheckeWerteBereich<std::string>(const std::string& stWert, SWerte sBereich);
// As vtfnCheckeWerteBereich, for texts that may as well be a name (a
// variable instead of a literal): such a text is let through unchecked, with
// the notice at verbose level 3 and up.
template <typename T>
void vtfnCheckeWerteBereichOderName(const std::string& stWert, SWerte sBereich);

extern template void vtfnCheckeWerteBereich<int>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereich<long long>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereich<unsigned long long>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereich<long double>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereich<double>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereichOderName<int>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereichOderName<long long>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereichOderName<unsigned long long>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereichOderName<long double>(const std::string&, SWerte);
extern template void vtfnCheckeWerteBereichOderName<double>(const std::string&, SWerte);

// ---- KNX Secure and Modbus settings ----

// A KNX Secure key: exactly 32 hex digits (else CSyntaxError 121, or 122
// ending in " => ****": no message shows a key); returned lower-case.
std::string zfnSecureKey(std::string stKey);
// A comma list of decimal device addresses 0..65535 as "0x%04x" items joined
// by ","; a bad item is CSyntaxError 124. The empty text gives "".
std::string zfnSichereGeraeteKommunikation(const std::string& stListe);
// Value type of a Modbus setting position; false (outputs untouched) for a
// position outside 0..4.
bool bfnModbusKonfiguration(EModBusKonf ePos, ECalcType& eCalc, EBitLen& eLen);

// ---- Text and number helpers ----

// UTF-8 text to at most 14 bytes of ISO 8859-1 in `out` (cut at a decoded
// NUL). A malformed sequence or a character above U+00FF: CSyntaxError 120,
// with `out` holding what was converted before it. Returns true.
bool boolStringUTF8toC14(std::string& out, std::string stText);
// UTF-8 to ISO 8859-1. On return *puOutLen holds the bytes written and
// *puInLen the input bytes consumed. Returns 0, or -2 on a malformed sequence
// or a character above U+00FF (*puInLen then is its offset).
int UTF8Toisolat1(unsigned char* pOut, std::uint64_t* puOutLen, const unsigned char* pIn,
                  std::uint64_t* puInLen);
// UTF-8 to ISO 8859-15, dropping what has no form there; writes a NUL after
// the result (pOut needs uLen + 1 bytes). Returns the bytes written.
std::uint64_t utf8_to_latin9(char* pOut, const char* pIn, std::uint64_t uLen);
// File names are used as UTF-8 bytes: returns a copy.
std::string zfnStringUTF8to8859ifWindowsVersion(const std::string& stText);
// The text as a message shows it: every NUL byte as "\0".
std::string stfnNulSichtbar(const std::string& stText);
// Characters of a NUL-terminated text; two high-bit bytes in a row count once.
std::uint32_t ufnStrLen(const char* pText);
// Bytes before the NUL.
std::uint64_t ufnByteLaenge(const char* pText);
// Not empty and decimal digits only.
bool bIstNumerisch(const std::string& stText);
// Decimal digits, carriage returns and line feeds only (true for "").
bool bfnIstGueltigeDezimalzahl(const std::string& stText);
// The leading signed decimal number (white space skipped); 0 when there is
// none; beyond the 64-bit range the nearest 64-bit limit.
std::int64_t ifnDezimalStringZuZahl(const std::string& stText);

}  // namespace NEibHelfer
