// The categories of the usage profile, in reporting order: the object kinds
// that belong to each (repeats kept as listed) and the calculation types
// that qualify (none listed: any).
#include <iterator>

#include "output/profile.h"

namespace NInternalsAusgabe {

namespace {

// wtime.., cwtime.., date.., gettime, getdate, gettimedate, changehour,
// changeminute, changesecond, utctime, presun, sun, elevation, azimuth,
// cycle, settime, setdate
const int kaSchaltuhr[] = {9, 10, 11, 33, 35, 37, 116, 117, 118, 152, 161, 13, 80, 81, 57, 34, 36};
// delay, after, afterc, delayc
const int kaTimer[] = {79, 136, 0xfff9, 0xfffa};
// timebufferconfig
const int kaTimeBuffer[] = {164};
// stringcast, stringset, stringcast, size, split, encode, addition
const int kaStringOp[] = {92, 124, 92, 87, 74, 181, 23};
// resolve, readtcp, sendtcp, sendudp, sendtcparray, sendudparray,
// connecttcp, sendhtmlmail, sendmail, sendftp, flushftp, ping
const int kaTCPIP[] = {78, 112, 113, 77, 140, 141, 114, 135, 82, 159, 160, 142};
// find
const int kaStringFind[] = {75};
// timebufferstore, timebufferread, writeflash, readflash, timebufferstore, timebufferread
const int kaFlash[] = {166, 167, 126, 127, 166, 167};
// addition, multiplication, unary minus, min, max, average, division, pow,
// log, sin, cos, exp, abs, tan, sqrt, asin, acos, atan, subtraction
const int kaFloat[] = {23, 24, 29, 40, 41, 42, 43, 52, 53, 62, 63, 66, 65, 67, 68, 69, 70, 71, 72};
// then gate, else gate
const int kaIf[] = {25, 47};
// input object, readknx
const int kaGA[] = {14, 129};
// message-output companion, write, eventread, eventwrite, writeresponse,
// eventresponse, gaimage, presetscene, storescene, eibtelegramm, KNX Secure device
const int kaBus[] = {15, 46, 137, 139, 45, 138, 134, 149, 54, 31, 216};
// comobject variable
const int kaString[] = {26};

// Calculation types: c (string) and character; f.
const int kaCalcText[] = {NEibHelfer::eCalcString, NEibHelfer::eCalcChar};
const int kaCalcFloat[] = {NEibHelfer::eCalcFloat};

}  // namespace

const SProfilKategorie kaProfilKategorien[] = {
    {"Schaltuhr", kaSchaltuhr, std::size(kaSchaltuhr), nullptr, 0},
    {"Timer", kaTimer, std::size(kaTimer), nullptr, 0},
    {"Timebuffer", kaTimeBuffer, std::size(kaTimeBuffer), nullptr, 0},
    {"String Operationen", kaStringOp, std::size(kaStringOp), kaCalcText, std::size(kaCalcText)},
    {"TCP/IP/UDP Operationen", kaTCPIP, std::size(kaTCPIP), nullptr, 0},
    {"Stringsuche", kaStringFind, std::size(kaStringFind), nullptr, 0},
    {"Flash", kaFlash, std::size(kaFlash), nullptr, 0},
    {"Fliesskommaoperationen", kaFloat, std::size(kaFloat), kaCalcFloat, std::size(kaCalcFloat)},
    {"if/else", kaIf, std::size(kaIf), nullptr, 0},
    {"Gruppenaddressen", kaGA, std::size(kaGA), nullptr, 0},
    {"KNX Busoperationen", kaBus, std::size(kaBus), nullptr, 0},
    {"Stringvariablen", kaString, std::size(kaString), kaCalcText, std::size(kaCalcText)},
};
const std::size_t kuProfilKategorien = std::size(kaProfilKategorien);

}  // namespace NInternalsAusgabe
