// Value types of the controller language: bit length and calculation type,
// the type keywords, value ranges and the text and number helpers.
#pragma once

#include <string>
#include <utility>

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

// The id of a built-in function or object kind (operator, constant,
// imported group address, if gate ...). The catalogue names the ids.
enum EProcObjectType : int {
  // ---- Object kinds that the built-in catalogue names (begin) ----
  eObjKonstante = 6,          // a constant object
  eObjInput = 14,             // implicit read of a group address (`input`)
  eObjMsgOut = 15,            // message-output companion of a call
  eObjThenTor = 25,           // the then gate of an `if` (id of `if`)
  eObjComObject = 26,         // a declared variable (id of `comobject`)
  eObjElseTor = 47,           // the else gate of an `if`
  eObjGAVariable = 51,        // imported group address or typed group-address literal
  eObjZuweisung = 61,         // an assignment inside a then or else branch
  eObjKNXSecureGeraet = 216,  // a KNX Secure device
  eObjGAKontext = 0xfff8,     // parent kind: first argument in group-address context
  eObjTopLevel = 0xffff,      // parent kind: top of a statement outside any branch
  // ---- Object kinds that the built-in catalogue names (end) ----
  eObjUndef = 0
};

// A value range as text: for strings the bounds are lengths in bytes.
struct SWerte {
  std::string stMin;
  std::string stMax;
};

}  // namespace NEibHelfer
