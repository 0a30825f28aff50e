// Object kinds: the id of every built-in function and of every object the
// evaluator makes that no written call names (operators, gates, constants,
// variables, group addresses ...). The one list of names for these ids: the
// built-in catalogue checks at start-up that every keyword named below
// stands for the id given here, and the evaluator's operator table maps
// the operators to them.
#pragma once

#include <cstddef>

namespace NEibHelfer {

enum EProcObjectType : int {
  eObjUndef = 0,
  eObjKonstante = 6,           // constant
  eObjZeitschalter = 9,        // wtime, htime, mtime, stime
  eObjZyklZeitschalter = 10,   // cwtime, chtime, cmtime, cstime
  eObjInput = 14,              // implicit read of a group address (hidden keyword input)
  eObjMeldungAusgabe = 15,     // message-output companion
  eObjAnd = 16,                // and, &&
  eObjOr = 17,                 // or, ||
  eObjGleich = 18,             // ==
  eObjGroesser = 19,           // >
  eObjGroesserGleich = 20,     // >=, =>
  eObjKleiner = 21,            // <
  eObjKleinerGleich = 22,      // <=, =<
  eObjAdd = 23,                // +, add
  eObjMult = 24,               // *, mult
  eObjThen = 25,               // then gate (keyword if)
  eObjVariable = 26,           // declared variable (keyword comobject)
  eObjNicht = 27,              // unary !
  eObjUngleich = 28,           // !=
  eObjMinus = 29,              // unary -
  eObjDiv = 43,                // /, div
  eObjRead = 44,
  eObjWriteResponse = 45,
  eObjWrite = 46,
  eObjElse = 47,               // else gate
  eObjScene = 50,
  eObjGruppenadresse = 51,     // group-address variable
  eObjStoreScene = 54,
  eObjCallScene = 55,
  eObjChange = 56,
  eObjCycle = 57,
  eObjEvent = 60,
  eObjZuweisungZweig = 61,     // assignment in a branch
  eObjSub = 72,                // binary -
  eObjXor = 73,                // xor
  eObjReadUdp = 76,
  eObjSendUdp = 77,
  eObjDelay = 79,
  eObjReadTcp = 112,
  eObjReadRs232 = 122,
  eObjSendRs232 = 123,
  eObjEval = 125,
  eObjReadKnx = 129,
  eObjAfter = 136,
  eObjEventRead = 137,
  eObjEventResponse = 138,
  eObjEventWrite = 139,
  eObjPing = 142,
  eObjReadRawKnx = 144,
  eObjPresetScene = 149,
  eObjSecureGeraet = 216,      // KNX Secure device
  eObjGAArgument = 0xfff8,     // group-address argument context
  eObjAfterc = 0xfff9,
  eObjDelayc = 0xfffa,
  eObjInitga = 0xfffb,
  eObjGetaddress = 0xfffc,
  eObjAddress = 0xfffd,
  eObjLeer = 0xfffe,           // empty object
  eObjOhneTyp = 0xffff         // no kind yet
};

// Tables by kind are lists with one place per kind: every kind is below 256
// or one of the sixteen from 0xfff0 up. ufnArtPlatz gives the place of a
// kind, or kuArtPlaetze for any other number (which no table row names).
constexpr std::size_t kuArtPlaetze = 256 + 16;
constexpr std::size_t ufnArtPlatz(EProcObjectType eArt) {
  const int i = static_cast<int>(eArt);
  if (i >= 0 && i < 256) return static_cast<std::size_t>(i);
  if (i >= 0xfff0 && i <= 0xffff) return 256 + static_cast<std::size_t>(i - 0xfff0);
  return kuArtPlaetze;
}

}  // namespace NEibHelfer
