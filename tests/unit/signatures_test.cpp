/*
 * Tests the type-class checks, the two signature routines efnErmittleRueckgabe and
 * efnErmittleParameterTypen, and the signature table sChecker itself. Types are written as short
 * keywords and parsed by tT and vcT, independently of the module's own parser. Each call goes
 * through sfnRufe, which turns thrown runtime and syntax errors into an SErgebnis; vfnPruefeFall
 * then compares that with an SFall built by sfnTyp or sfnFehler. Rules that no real row carries
 * are tested on a row that the SignaturTestZeile fixture enters and removes again. Internal errors
 * are checked through the status that ifnStatusImNeuenLauf returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"
#include "types/signatures.h"

namespace {

using NEibHelfer::EBitLen;
using NEibHelfer::ECalcType;
using NEibHelfer::EProcObjectType;
using NEibHelfer::TEibTyp;
using NEibHelferInternals::sChecker;
using NEibHelferInternals::SSignatur;

// The row of a kind that has one.
const SSignatur& rfnZeile(EProcObjectType e) {
  // A missing row is recorded as a failure, and a default row is returned so the test goes on
  // without dereferencing null.
  const SSignatur* p = sChecker.pmfZeile(e);
  if (p == nullptr) {
    ADD_FAILURE() << "kind " << int(e) << " has no row";
    static const SSignatur kLeer;
    return kLeer;
  }
  return *p;
}

// How many rows set the value the predicate asks for.
template <typename F>
std::size_t ufnZeilenMit(F f) {
  std::size_t u = 0;
  // Dereferences the row of every kind that vcmfArten lists, relying on each listed kind having
  // one.
  for (EProcObjectType e : sChecker.vcmfArten()) u += f(*sChecker.pmfZeile(e)) ? 1 : 0;
  return u;
}

// ---- Writing types in tests ---------------------------------------------
// Type keywords as in the language ("u08", "c1400"), "any" (0, 0), "none"
// (256, 0); "?16" is 16 bit with an open calculation type and "u?" an open
// bit length with calculation type u. Independent of the module's parser.
TEibTyp tT(const std::string& st) {
  // "any" and "none" skip the letter table; "none" uses bit code 256.
  if (st == "any") return TEibTyp(EBitLen(0), ECalcType(0));
  if (st == "none") return TEibTyp(EBitLen(256), ECalcType(0));
  // The letter's index is the calculation type: "?" is 0, u is 2, s is 3, c is 6 and so on. Index
  // 5 has no letter, and a space is rejected below.
  const std::string stLetters = "?busf ctdy";  // index = calculation type
  const std::size_t uCalc = stLetters.find(st[0]);
  if (uCalc == std::string::npos || st[0] == ' ') ADD_FAILURE() << "bad test type " << st;
  const std::string stCode = st.substr(1);
  // The code's index is the bit length, so "s16" gives (5, 3), "c1400" gives (12, 6) and "u?"
  // gives (0, 2).
  const char* kaCodes[] = {"?", "01", "02", "04", "08", "16", "24", "32", "40", "48", "64", "14", "1400"};
  for (int i = 0; i < 13; ++i)
    if (stCode == kaCodes[i]) return TEibTyp(EBitLen(i), ECalcType(uCalc == 0 ? 0 : uCalc));
  ADD_FAILURE() << "bad test type " << st;
  // An unknown code has already been reported as a failure; the default type only lets the test
  // continue.
  return TEibTyp();
}

// Splits on whitespace, so an empty string gives an empty vector, which is the shape used for "no
// types".
std::vector<TEibTyp> vcT(const std::string& stTypen) {
  std::istringstream is(stTypen);
  std::vector<TEibTyp> vc;
  std::string st;
  while (is >> st) vc.push_back(tT(st));
  return vc;
}

// Same type written back, for readable failure output.
std::string stfnT(const TEibTyp& t) {
  std::ostringstream os;
  os << "(" << int(t.first) << "," << int(t.second) << ")";
  return os.str();
}

// ---- Calling the routines ------------------------------------------------
// The outcome of one call: a type, or an error with number and text.
struct SErgebnis {
  TEibTyp tTyp;
  int iFehler = 0;    // 0: no error
  bool bSyntax = false;
  std::string stText;
};

// On an error tTyp keeps its default; other exception types escape and fail the test.
template <typename F>
SErgebnis sfnRufe(F fn) {
  SErgebnis s;
  try {
    s.tTyp = fn();
  } catch (const NMeldungen::CRuntimeError& e) {
    s.iFehler = e.eID;
    s.stText = e.stMeldung;
  } catch (const NMeldungen::CSyntaxError& e) {
    s.iFehler = e.eID;
    s.bSyntax = true;
    s.stText = e.stMeldung;
  }
  return s;
}

SErgebnis sfnRueckgabe(int iArt, const std::string& stTypen) {
  const std::vector<TEibTyp> vc = vcT(stTypen);
  return sfnRufe([&] { return NEibHelfer::efnErmittleRueckgabe(EProcObjectType(iArt), vc); });
}

SErgebnis sfnParameter(int iArt, const std::string& stTypen, unsigned uIndex) {
  const std::vector<TEibTyp> vc = vcT(stTypen);
  return sfnRufe(
      [&] { return NEibHelfer::efnErmittleParameterTypen(EProcObjectType(iArt), vc, uIndex); });
}

// Each text must equal the thrown message exactly, trailing space included, because vfnPruefeFall
// compares full texts.
const std::string kstDatentyp = "DatenTyp nicht möglich ";
const std::string kstAnzahl = "Falsche Anzahl von Argumente von ";
const std::string kstVerboten = "Unerlaubter Argumenttyp in ";
const std::string kstKeinWert = "Funktion oder Ausdruck hat keinen Rückgabewert";
const std::string kstUngleich =
    "Benutzten Sie Konvertierungsfunktionen:\n Datentyp der Parameter nicht gleich. "
    "Kontrollieren Sie auch die Zuweisung der Funktionsrückgabe.";
const std::string kstParamFalsch = "Datentyp des Parameter falsch.";

// One case: a kind, the type vector (element 0 the object's own type), for
// the parameter routine an index, and either the expected type or the error
// number with its full text.
struct SFall {
  // A label for the trace.
  const char* kstWas;
  int iArt;
  const char* kstTypen;
  // Used only by the parameter routine; result cases leave it 0.
  unsigned uIndex;
  const char* kstErwartet;  // type, or nullptr when an error is expected
  int iFehler;
  std::string stText;
};

// The expected type is compared through stfnT so that a mismatch prints both codes. An error case
// checks the number, the full text, and whether it was a syntax error.
void vfnPruefeFall(const SFall& f, const SErgebnis& s) {
  SCOPED_TRACE(std::string(f.kstWas) + " [" + f.kstTypen + "] index " + std::to_string(f.uIndex));
  if (f.kstErwartet != nullptr) {
    EXPECT_EQ(s.iFehler, 0) << s.stText;
    EXPECT_EQ(stfnT(s.tTyp), stfnT(tT(f.kstErwartet)));
    return;
  }
  EXPECT_EQ(s.iFehler, f.iFehler);
  EXPECT_EQ(s.stText, f.stText);
  // 10 and 40 are syntax errors, 13, 14 and 28 runtime errors.
  EXPECT_EQ(s.bSyntax, f.iFehler == 10 || f.iFehler == 40);
}

// The index defaults to 0 and comes last, so result cases can leave it out.
SFall sfnTyp(const char* kstWas, int iArt, const char* kstTypen, const char* kstErwartet,
             unsigned uIndex = 0) {
  return SFall{kstWas, iArt, kstTypen, uIndex, kstErwartet, 0, ""};
}
SFall sfnFehler(const char* kstWas, int iArt, const char* kstTypen, int iFehler,
                const std::string& stText, unsigned uIndex = 0) {
  return SFall{kstWas, iArt, kstTypen, uIndex, nullptr, iFehler, stText};
}

// stfnUngleich(2) gives the agreement text followed by " 2-tes Argument von ", the form
// vfnAbgleich-style errors take.
std::string stfnUngleich(int k) { return kstUngleich + " " + std::to_string(k) + "-tes Argument von "; }

// ---- Argument class checks ------------------------------------------------

TEST(SignaturKlassen, EachCheckAcceptsItsClassAndRejectsWith13) {
  using FCheck = void (*)(const TEibTyp&);
  struct SKlasse {
    const char* kstName;
    FCheck pfn;
    const char* kstGut;
    const char* kstSchlecht;
  };
  // Each class lists types that must pass and types that must be rejected. Both lists are parsed
  // by vcT, so every entry must be a valid test keyword.
  const SKlasse kaKlassen[] = {
      // The undefined type passes every check; none and the 2-bit and
      // 8-bit types pass the numeric check, which ignores the calculation
      // type.
      {"numeric", NEibHelfer::vfnCTyp, "any none b02 ?08 c08 u16 s24 f32 u64 ?64",
       "b01 b04 u40 u48 c14 c1400"},
      {"numeric or string", NEibHelfer::vfnCOrStringTyp, "any none b02 u08 f16 c14 c1400 u64",
       "b01 b04 u40 u48"},
      {"integer", NEibHelfer::vfnIntTyp, "any u08 s08 u16 s24 u32 s64",
       "u48 u40 f32 c14 b01 ?08 u? none"},
      {"unsigned", NEibHelfer::vfnUintTyp, "any u08 u16 u24 u32 u64", "s08 u48 f32 ?16 none"},
      {"s08", NEibHelfer::vfnS08Typ, "any s08", "u08 s16 ?08 none"},
      {"float", NEibHelfer::vfnFTyp, "any f16 f32 f64", "?32 u32 s16 c1400 none"},
      {"string", NEibHelfer::vfnStringTyp, "any c14 c1400 c08", "u08 ?14 none"},
  };
  for (const SKlasse& k : kaKlassen) {
    for (const TEibTyp& t : vcT(k.kstGut)) {
      SCOPED_TRACE(std::string(k.kstName) + " accepts " + stfnT(t));
      // The lambda returns t only so that sfnRufe has a TEibTyp result to store.
      EXPECT_EQ(sfnRufe([&] { k.pfn(t); return t; }).iFehler, 0);
    }
    for (const TEibTyp& t : vcT(k.kstSchlecht)) {
      SCOPED_TRACE(std::string(k.kstName) + " rejects " + stfnT(t));
      const SErgebnis s = sfnRufe([&] { k.pfn(t); return t; });
      // Every class check rejects with runtime error 13 and the same text.
      EXPECT_EQ(s.iFehler, 13);
      EXPECT_FALSE(s.bSyntax);
      EXPECT_EQ(s.stText, kstDatentyp);
    }
  }
}

TEST(SignaturKlassen, BitLengthChecksTreatCodesAboveTheSetAsPassing) {
  // The two length checks reject a fixed set of codes and let every other
  // code through, whatever its calculation type.
  for (int iCode : {13, 100, 255, 257}) {
    // Calculation type 3 is one the numeric checks would otherwise reject together with some
    // lengths, so passing shows that the length alone decides.
    const TEibTyp t(EBitLen(iCode), ECalcType(3));
    EXPECT_EQ(sfnRufe([&] { NEibHelfer::vfnCTyp(t); return t; }).iFehler, 0) << iCode;
    EXPECT_EQ(sfnRufe([&] { NEibHelfer::vfnCOrStringTyp(t); return t; }).iFehler, 0) << iCode;
  }
  const TEibTyp tNegativ(EBitLen(-1), ECalcType(0));
  // A negative bit code passes as well.
  EXPECT_EQ(sfnRufe([&] { NEibHelfer::vfnCTyp(tNegativ); return tNegativ; }).iFehler, 0);
}

// ---- Result-type resolution ------------------------------------------------

TEST(SignaturRueckgabe, RealRowsGiveTheirTypesAndErrors) {
  // Each case gives a kind, the type list with the own type first, and the expected outcome. "==
  // u08 ?08" passes because the lengths agree and one calculation type is open. "+ any u08" gives
  // any because the result is argument 1 even when that is undefined. For "and one argument",
  // count -2 needs at least two arguments, so error 10 is raised.
  const SFall kaFaelle[] = {
      // Comparisons: b01 when the arguments agree.
      sfnFehler("== u08 u16", 18, "any u08 u16", 14, stfnUngleich(2)),
      sfnTyp("== u08 ?08", 18, "any u08 ?08", "b01"),
      sfnFehler("== u08 s08", 18, "any u08 s08", 14, stfnUngleich(2)),
      sfnTyp("== c14 c14", 18, "any c14 c14", "b01"),
      sfnFehler("> c14 c14", 19, "any c14 c14", 13, kstDatentyp),
      sfnFehler("< with a string", 21, "any u08 c1400", 13, kstDatentyp),
      sfnTyp("!= any count", 28, "any u08 u08 u08", "b01"),
      // No value: only the disagreeing argument's bit length is looked at.
      sfnFehler("== u08 none", 18, "any u08 none", 28, kstKeinWert),
      sfnFehler("== none u08", 18, "any none u08", 14, stfnUngleich(2)),
      sfnTyp("== none none", 18, "any none none", "b01"),
      // Operators: type of argument 1, even when undefined.
      sfnTyp("+ u08 any", 23, "any u08 any", "u08"),
      sfnTyp("+ any u08", 23, "any any u08", "any"),
      sfnTyp("and ?16 u16 s16", 16, "any ?16 u16 s16", "?16"),
      sfnFehler("and third disagrees", 16, "any u08 u08 u16", 14, stfnUngleich(3)),
      sfnFehler("and one argument", 16, "any u08", 10, kstAnzahl),
      sfnTyp("and u08 u08 ?08", 16, "any u08 u08 ?08", "u08"),
      sfnTyp("+ c1400 c1400", 23, "any c1400 c1400", "c1400"),
      sfnFehler("+ c14 c1400", 23, "any c14 c1400", 14, stfnUngleich(2)),
      sfnFehler("* strings", 24, "any c1400 c1400", 13, kstDatentyp),
      sfnFehler("- binary b01", 72, "any b01 b01", 13, kstDatentyp),
      sfnTyp("or b01 b01", 17, "any b01 b01", "b01"),
      sfnTyp("/ u08 u08 u08", 43, "any u08 u08 u08", "u08"),
      sfnFehler("max c14", 41, "any c14 c14", 13, kstDatentyp),
      sfnFehler("min one argument", 40, "any u08", 10, kstAnzahl),
      sfnTyp("comobject one argument", 26, "any s16", "s16"),
      sfnFehler("comobject no argument", 26, "any", 10, kstAnzahl),
      // Arithmetic functions.
      sfnTyp("abs s16", 65, "any s16", "s16"),
      sfnFehler("abs c1400", 65, "any c1400", 13, kstDatentyp),
      sfnFehler("prefix - c1400", 29, "any c1400", 13, kstDatentyp),
      sfnFehler("abs two arguments", 65, "any s16 s16", 10, kstAnzahl),
      sfnTyp("floor f32", 90, "any f32", "f32"),
      sfnTyp("ceil f16", 91, "f16 f16", "f16"),
      sfnFehler("floor u08", 90, "any u08", 13, kstDatentyp),
      sfnFehler("floor ?32", 90, "any ?32", 13, kstDatentyp),
      sfnTyp("shift u08 s08", 173, "any u08 s08", "u08"),
      sfnTyp("shift u16 s08", 173, "any u16 s08", "u16"),
      sfnFehler("shift u16 u08", 173, "any u16 u08", 13, kstDatentyp),
      sfnFehler("shift s16 s08", 173, "any s16 s08", 13, kstDatentyp),
      sfnFehler("shift one argument", 173, "any u16", 10, kstAnzahl),
      sfnTyp("mod u08 u08", 89, "any u08 u08", "u08"),
      sfnFehler("mod u08 u16", 89, "any u08 u16", 14, stfnUngleich(2)),
      // Result follows argument 2 or the single argument.
      sfnTyp("convert", 30, "any u08 u16", "u16"),
      sfnFehler("convert three arguments", 30, "any u08 u16 u16", 10, kstAnzahl),
      sfnTyp("stringcast u16", 92, "any c1400 u16 u16", "u16"),
      sfnTyp("stringcast any", 92, "any c1400 any u16", "any"),
      sfnFehler("stringcast two", 92, "any c1400 u16", 10, kstAnzahl),
      sfnFehler("stringcast four", 92, "any c1400 u16 u16 u16", 10, kstAnzahl),
      sfnTyp("eval u16", 125, "any u16", "u16"),
      sfnFehler("eval two", 125, "any u16 u16", 10, kstAnzahl),
      sfnTyp("md5sum c14", 189, "any c14", "c14"),
      sfnTyp("md5sum c1400", 189, "any c1400", "c1400"),
      sfnFehler("md5sum none", 189, "any", 10, kstAnzahl),
      sfnFehler("md5sum two", 189, "any c14 c14", 10, kstAnzahl),
      sfnTyp("! b01", 27, "any b01", "b01"),
      // Declared return types.
      sfnTyp("read", 44, "any u16", "none"),
      sfnTyp("address", 0xfffd, "any u16", "any"),
      sfnTyp("getaddress", 0xfffc, "any u16", "u16"),
      sfnTyp("constant object", 6, "u08", "any"),
      sfnTyp("readknx", 129, "any u16 c1400", "c1400"),
      sfnTyp("if gate", 25, "any u08", "b01"),
      sfnTyp("blackout", 235, "any", "b01"),
      sfnTyp("scene", 50, "any u08 u08", "b24"),
      sfnTyp("eibtelegramm", 31, "any u16 u08 u08 u08", "any"),
      sfnTyp("gaimage", 134, "any u16", "c1400"),
      sfnTyp("write", 46, "any u16 u16", "none"),
      sfnFehler("write u16 s08", 46, "any u16 s08", 14, stfnUngleich(2)),
      sfnFehler("write none u08", 46, "any none u08", 14, stfnUngleich(2)),
      sfnTyp("hysteresis", 86, "any u16 u16 ?16", "b01"),
      sfnFehler("hysteresis strings", 86, "any c14 c14 c14", 13, kstDatentyp),
      sfnTyp("assignment", 61, "any u08 u08", "none"),
      sfnFehler("assignment disagrees", 61, "any u08 u16", 14, stfnUngleich(2)),
      sfnTyp("geteslider", 145, "any u08", "f32"),
      sfnTyp("getpslider", 104, "any u08 u08", "u08"),
      sfnTyp("setslider", 97, "any u08 u08 u08 u08", "none"),
      sfnTyp("webinput", 95, "any u08", "c1400"),
      sfnTyp("random", 85, "any u32", "u32"),
      sfnTyp("azimuth with arguments", 81, "any u08 u08", "f32"),
      sfnTyp("webtts", 234, "any c1400 c1400 c1400 c1400", "none"),
      sfnTyp("gettime", 33, "any t24", "none"),
      sfnTyp("settimedate", 38, "any", "y64"),
      sfnTyp("stopmqttbroker", 223, "any", "any"),
      sfnTyp("sendprowl", 195, "any", "s32"),
      sfnTyp("difftime", 196, "any", "s64"),
  };
  // Every case goes through the result routine only.
  for (const SFall& f : kaFaelle) vfnPruefeFall(f, sfnRueckgabe(f.iArt, f.kstTypen));
}

TEST(SignaturRueckgabe, EarlyCallWithUndefinedTypesNeverFailsAndGivesDeclaredTypes) {
  // The evaluator asks every new object with undefined types before any
  // argument is typed. No class check may fail then (shift, floor and ceil
  // included), and rules 11 and 13 give the declared return type.
  for (EProcObjectType eArt : sChecker.vcmfArten()) {
    // An all-undefined list of length |count| + 1 meets every count: exactly n arguments for n,
    // and n arguments for the minimum -n; count 0 gives just the own type.
    const SSignatur& z = rfnZeile(eArt);
    const int iAnzahl = z.iAnzahl;
    const std::vector<TEibTyp> vc(static_cast<std::size_t>(std::abs(iAnzahl)) + 1,
                                  NEibHelfer::ktEibUndef);
    SCOPED_TRACE("kind " + std::to_string(eArt));
    const SErgebnis s = sfnRufe([&] { return NEibHelfer::efnErmittleRueckgabe(eArt, vc); });
    EXPECT_EQ(s.iFehler, 0) << s.stText;
    // Only rules 11 and 13 give a declared type; every other rule returns argument 1 to 4, which
    // is undefined here, or nothing at all.
    const TEibTyp tErwartet = (z.iRueckgabeRegel == 11 || z.iRueckgabeRegel == 13)
                                  ? z.vcSignatur.at(0)
                                  : NEibHelfer::ktEibUndef;
    EXPECT_EQ(stfnT(s.tTyp), stfnT(tErwartet));
  }
}

// ---- Parameter-type resolution ---------------------------------------------

TEST(SignaturParameter, RealRowsDemandTheirTypes) {
  // Each case asks for the demanded type of argument uIndex + 1. Under rules 12 and 13 this is
  // declared parameter uIndex + 1. An index past the declared list gives error 10 with a positive
  // count and undefined with a minimum count. Limited kinds fail on any index once the list is
  // longer than the signature.
  const SFall kaFaelle[] = {
      // Declared parameters (result rules 12 and 13).
      sfnTyp("readflash 1", 127, "any any any", "any", 0),
      sfnTyp("readflash 2", 127, "any any any", "u16", 1),
      sfnFehler("readflash 3", 127, "any any any any", 10, kstAnzahl, 2),
      sfnTyp("readudp 1", 76, "any any any any any any", "u16", 0),
      sfnTyp("readudp 2", 76, "any any any any any any", "u32", 1),
      sfnTyp("readudp 3", 76, "any any any any any any", "any", 2),
      sfnTyp("readudp 4", 76, "any any any any any any", "any", 3),
      sfnTyp("readudp 5", 76, "any any any any any any", "any", 4),
      sfnTyp("wtime 3", 9, "any any any any any", "u08", 2),
      sfnTyp("wtime 4 beyond the count", 9, "any any any any any", "any", 3),
      sfnTyp("date 3", 11, "any any any any", "u08", 2),
      sfnTyp("delay 4", 79, "any b01 u64 u64 b01", "b01", 3),
      sfnFehler("delay 5", 79, "any b01 u64 u64 b01 b01", 10, kstAnzahl, 4),
      sfnFehler("afterc 5", 0xfff9, "any b01 u64 u64 b01 b01", 10, kstAnzahl, 4),
      sfnTyp("cycle 3", 57, "any u08 u08 u64", "u64", 2),
      sfnTyp("size 1", 87, "any c1400 c14", "c1400", 0),
      sfnTyp("size 2", 87, "any c1400 c14", "c14", 1),
      sfnFehler("size limited, index 0", 87, "any c1400 c14 c14", 10, kstAnzahl, 0),
      sfnFehler("size limited, index 1", 87, "any c1400 c14 c14", 10, kstAnzahl, 1),
      sfnFehler("hash limited", 208, "any u08 c1400 u16 u16", 10, kstAnzahl, 0),
      sfnTyp("hash 1", 208, "any u08 c1400 u16", "u08", 0),
      sfnFehler("base64encode limited", 217, "any c1400 u16 u16", 10, kstAnzahl, 0),
      sfnTyp("base64encode 2", 217, "any c1400 u16", "u16", 1),
      sfnFehler("subscribemqtt six", 225, "any any any any any any any", 10, kstAnzahl, 0),
      sfnTyp("subscribemqtt 5", 225, "any any any any any any", "c1400", 4),
      sfnTyp("subscribemqtt 4", 225, "any any any any any any", "any", 3),
      sfnFehler("readmodbus eight", 213, "any any any any any any any any any", 10, kstAnzahl, 0),
      sfnTyp("writemodbus 7", 214, "any any any any any any any any", "u08", 6),
      sfnTyp("timebuffervalue 4", 168, "any u08 u64 any u64", "u64", 3),
      sfnFehler("timebuffervalue 5", 168, "any u08 u64 any u64 u64", 10, kstAnzahl, 4),
      sfnFehler("sendtcparray 5", 140, "any any any any any any", 10, kstAnzahl, 4),
      sfnTyp("readtcp 5", 112, "any any any any any any", "any", 4),
      sfnTyp("sendftp 3", 159, "any any any any any", "c1400", 2),
      sfnTyp("sendftp 4", 159, "any any any any any", "any", 3),
      sfnTyp("link 6", 155, "any any any any any any any", "c1400", 5),
      sfnFehler("link 7", 155, "any any any any any any any any", 10, kstAnzahl, 6),
      sfnFehler("plink 7", 154, "any any any any any any any any", 10, kstAnzahl, 6),
      sfnFehler("webbutton 2", 83, "any u08 u08", 10, kstAnzahl, 1),
      sfnFehler("pbutton 3", 98, "any u08 u08 u08", 10, kstAnzahl, 2),
      sfnTyp("display 2", 84, "any any any any any any any any", "any", 1),
      sfnTyp("display 6", 84, "any any any any any any any any", "u08", 5),
      sfnTyp("display 7", 84, "any any any any any any any any", "any", 6),
      sfnTyp("pdisplay 7", 99, "any any any any any any any any any", "u08", 6),
      sfnTyp("pdisplay 8", 99, "any any any any any any any any any", "any", 7),
      sfnTyp("historybufferconfig 4", 236, "any any any any any any", "any", 3),
      sfnTyp("historybufferconfig 5", 236, "any any any any any any", "b01", 4),
      sfnTyp("scene 2", 50, "any any any any", "u08", 1),
      sfnTyp("scene 3", 50, "any any any any", "any", 2),
      sfnTyp("presetscene 3", 149, "any any any any any any any", "b01", 2),
      sfnTyp("presetscene 4", 149, "any any any any any any any", "any", 3),
      sfnTyp("presetscene 6", 149, "any any any any any any any", "any", 5),
      sfnTyp("toupper 1", 209, "any c14", "c1400", 0),
      sfnFehler("toupper 2", 209, "any c14 c14", 10, kstAnzahl, 1),
      sfnFehler("webchart 5", 88, "any any any any any any", 10, kstAnzahl, 4),
      sfnFehler("pchart 6", 100, "any any any any any any any", 10, kstAnzahl, 5),
      sfnFehler("readknx 3", 129, "any u16 c1400 u08", 10, kstAnzahl, 2),
      sfnTyp("readknx 1", 129, "any u08 c1400", "u16", 0),
      sfnTyp("if gate condition", 25, "b01 u08", "b01", 0),
      sfnTyp("tostring 2", 197, "any any any any", "u08", 1),
      sfnTyp("tostring 3", 197, "any any any any", "any", 2),
      sfnTyp("assignment left", 61, "none u08 any", "any", 0),
      sfnTyp("assignment right", 61, "none u08 any", "any", 1),
      // Argument rules under result rules 6 and 11.
      sfnTyp("write second from first", 46, "any u16 any", "u16", 1),
      sfnTyp("write first from itself", 46, "any u16 any", "u16", 0),
      sfnTyp("write u16 s08", 46, "any u16 s08", "any", 1),
      sfnTyp("and open length", 16, "any u? any", "u?", 1),
      sfnTyp("and first known is later", 16, "any ?16 s16", "s16", 0),
      sfnTyp("and no known argument", 16, "any ?16 ?16", "any", 0),
      sfnTyp("+ strings", 23, "any c14 any", "c14", 1),
      sfnFehler("mod f32", 89, "any f32 any", 13, kstDatentyp, 0),
      sfnFehler("mod f32 later", 89, "any any f32", 13, kstDatentyp, 0),
      sfnTyp("mod u08", 89, "any u08 any", "u08", 1),
      sfnTyp("mod open", 89, "any any any", "any", 1),
      sfnTyp("shift demands nothing", 173, "any u16 any", "any", 1),
      sfnTyp("floor demands its first known", 90, "any f32", "f32", 0),
      sfnTyp("md5sum demands nothing", 189, "any c14", "any", 0),
      sfnTyp("stringcast demands nothing", 92, "any any any any", "any", 0),
      sfnTyp("eibtelegramm", 31, "any any any any any any any", "any", 5),
      sfnTyp("stringformat", 128, "any any any any any", "any", 1),
      sfnTyp("sendrs232", 123, "any any any", "any", 0),
      sfnTyp("comparison", 19, "any u08 any", "u08", 1),
      sfnTyp("blackout", 235, "any u08", "any", 0),
      sfnTyp("getaddress", 0xfffc, "any u16", "any", 0),
      sfnTyp("address", 0xfffd, "any u16", "any", 0),
  };
  // Every case goes through the parameter routine with its own index.
  for (const SFall& f : kaFaelle) vfnPruefeFall(f, sfnParameter(f.iArt, f.kstTypen, f.uIndex));
}

// ---- Rules no row carries, on a row entered for the test -------------------

// Enters a row under a kind no row uses and removes it again.
class SignaturTestZeile : public ::testing::Test {
 protected:
  static constexpr int kiArt = 0x7ff0;
  // Resets the row, then marks it as present with a parameter rule and a count; bBegrenzt and
  // bKopie stay at their defaults. Each call replaces the previous row, so a test can switch rules
  // partway through.
  void vfnZeile(int iR, int iA, int iAnzahl, const char* kstSignatur) {
    SSignatur& z = sChecker.rmfZeile(EProcObjectType(kiArt));
    z = SSignatur();
    z.bDa = z.bParameterRegel = z.bAnzahl = true;
    z.iRueckgabeRegel = iR;
    z.iParameterRegel = iA;
    z.iAnzahl = iAnzahl;
    z.vcSignatur = vcT(kstSignatur);
  }
  // Removing the row keeps sChecker as the later tests expect it, for example the count of 222
  // kinds.
  void TearDown() override { sChecker.vmfEntfernen(EProcObjectType(kiArt)); }
};

// Each result rule is paired with argument rule 14 and count 0, which add no check of their own.
// None of these rules returns an argument or a declared type, so a list that passes yields any.
// Each bad list fails the class check at some element, for example b01 as the own type under rule
// 3.
TEST_F(SignaturTestZeile, ResultRulesWithClassChecksCoverTheOwnType) {
  struct SRegel {
    int iR;
    const char* kstGut;
    const char* kstSchlecht;
  };
  const SRegel kaRegeln[] = {
      {2, "f32 f32 any", "f32 f32 u08"},
      {3, "u08 u08 any", "b01 u08 u08"},
      {4, "c14 u08 c1400", "b04 c14"},
      {5, "c14 c1400 any", "u08 c14"},
      {16, "u08 s16 any", "f32 u08"},
      {18, "s64 u08", "u08 c14"},
      {19, "u08 u32 any", "s08 u08"},
      {20, "u64 u08", "u08 u40"},
  };
  for (const SRegel& r : kaRegeln) {
    vfnZeile(r.iR, 14, 0, "u08");
    SCOPED_TRACE("result rule " + std::to_string(r.iR));
    const SErgebnis sGut = sfnRueckgabe(kiArt, r.kstGut);
    EXPECT_EQ(sGut.iFehler, 0) << sGut.stText;
    EXPECT_EQ(stfnT(sGut.tTyp), stfnT(tT("any")));
    const SErgebnis sSchlecht = sfnRueckgabe(kiArt, r.kstSchlecht);
    EXPECT_EQ(sSchlecht.iFehler, 13);
    EXPECT_EQ(sSchlecht.stText, kstDatentyp);
  }
}

TEST_F(SignaturTestZeile, ArgumentRuleFiveAndSeventeenLeaveTheOwnTypeAlone) {
  // Rule 5 checks from position 1 only, so the own type u08 passes, but a u08 argument fails.
  vfnZeile(14, 5, 0, "any");
  vfnPruefeFall(sfnTyp("string args", kiArt, "u08 c14 c1400", "any"), sfnRueckgabe(kiArt, "u08 c14 c1400"));
  vfnPruefeFall(sfnFehler("no string", kiArt, "u08 c14 u08", 13, kstDatentyp),
                sfnRueckgabe(kiArt, "u08 c14 u08"));
  // Rule 17 needs position 1; with only the own type f32 nothing is checked. In "any u08 s08 s16",
  // position 3 fails the s08 check.
  vfnZeile(14, 17, 0, "any");
  vfnPruefeFall(sfnTyp("no argument", kiArt, "f32", "any"), sfnRueckgabe(kiArt, "f32"));
  vfnPruefeFall(sfnFehler("s08 after", kiArt, "any u08 s08 s16", 13, kstDatentyp),
                sfnRueckgabe(kiArt, "any u08 s08 s16"));
}

TEST_F(SignaturTestZeile, ArgumentRuleFifteenForbidsTheDeclaredFirstType) {
  // The declared parameter 1 is u08, so only an argument 1 of exactly u08 is forbidden; an
  // undefined argument 1 passes. The parameter routine runs the same check and then returns
  // undefined.
  vfnZeile(14, 15, 0, "any u08");
  const SFall kaFaelle[] = {
      sfnFehler("forbidden", kiArt, "any u08 u16", 40, kstVerboten),
      sfnTyp("other type", kiArt, "any u16 u08", "any"),
      sfnTyp("open type", kiArt, "any any u08", "any"),
      sfnTyp("no argument", kiArt, "any", "any"),
  };
  for (const SFall& f : kaFaelle) {
    vfnPruefeFall(f, sfnRueckgabe(kiArt, f.kstTypen));
    // The parameter routine is not asked about the list without arguments.
    if (std::string(f.kstTypen) != "any") vfnPruefeFall(f, sfnParameter(kiArt, f.kstTypen, 0));
  }
  // Without a declared parameter 1 nothing is forbidden.
  vfnZeile(14, 15, 0, "any");
  vfnPruefeFall(sfnTyp("no parameter", kiArt, "any u08", "any"), sfnRueckgabe(kiArt, "any u08"));
  vfnPruefeFall(sfnTyp("no parameter", kiArt, "any u08", "any"), sfnParameter(kiArt, "any u08", 0));
}

TEST_F(SignaturTestZeile, ArgumentRuleSixteenLetsLaterArgumentsFitTheirDeclaredType) {
  // Result rule 6 returns argument 1, the count -2 needs at least two arguments, and the signature
  // declares u16 at position 2 and ?08 at position 3. "any u08 s16" fails at 2 because s16 is not
  // u16. At position 3 the open calculation type of ?08 accepts both s08 and c1400. In the
  // four-argument list, position 4 lies past the declared list and fails. "none" at 2 raises error
  // 28 before the rule 16 branch is reached.
  vfnZeile(6, 16, -2, "any any u16 ?08");
  const std::string stFalsch2 = kstParamFalsch + " 2-tes Argument von ";
  const SFall kaRueckgabe[] = {
      sfnTyp("fits declared", kiArt, "any u08 u16", "u08"),
      sfnFehler("does not fit", kiArt, "any u08 s16", 14, stFalsch2),
      sfnTyp("declared open calc takes any length", kiArt, "any u16 u16 s08", "u16"),
      sfnTyp("declared open calc takes any type", kiArt, "any u16 u16 c1400", "u16"),
      sfnFehler("beyond the declared", kiArt, "any u08 u16 u08 s16", 14,
                kstParamFalsch + " 4-tes Argument von "),
      sfnFehler("no value", kiArt, "any u08 none", 28, kstKeinWert),
  };
  for (const SFall& f : kaRueckgabe) vfnPruefeFall(f, sfnRueckgabe(kiArt, f.kstTypen));
  // In "any f32 any" the first known argument is at position 1, so it must be an integer and f32
  // fails. In "any any f32" it is at position 2, so no integer check runs and index 0 receives
  // f32.
  const SFall kaParameter[] = {
      sfnTyp("argument 1 gets the first known", kiArt, "any any u16", "u16", 0),
      sfnTyp("only argument 1 gets a demand", kiArt, "any u16 any", "any", 1),
      sfnFehler("first known must be integer", kiArt, "any f32 any", 13, kstDatentyp, 1),
      sfnTyp("unless it is argument 2", kiArt, "any any f32", "f32", 0),
  };
  for (const SFall& f : kaParameter) vfnPruefeFall(f, sfnParameter(kiArt, f.kstTypen, f.uIndex));
}

TEST_F(SignaturTestZeile, ArgumentRuleNineteenAgreesLikeRuleOne) {
  // Rule 19 as an argument rule runs only the agreement and the demand; the unsigned class check
  // belongs to rule 19 only as a result rule.
  vfnZeile(14, 19, 0, "any");
  vfnPruefeFall(sfnFehler("disagree", kiArt, "any u08 u16", 14, stfnUngleich(2)),
                sfnRueckgabe(kiArt, "any u08 u16"));
  vfnPruefeFall(sfnTyp("demand", kiArt, "any u08 any", "u08", 1), sfnParameter(kiArt, "any u08 any", 1));
}

TEST_F(SignaturTestZeile, RowsThatCannotAnswerStayInsideTheirData) {
  // Result after a position the count does not guarantee; a declared return
  // type without any signature element.
  vfnZeile(8, 14, 0, "any");
  vfnPruefeFall(sfnTyp("argument 3 missing", kiArt, "any u08", "any"), sfnRueckgabe(kiArt, "any u08"));
  vfnZeile(13, 14, 0, "");
  vfnPruefeFall(sfnTyp("empty signature", kiArt, "any", "any"), sfnRueckgabe(kiArt, "any"));
  // The agreement demand for an index past the vector is no demand.
  vfnZeile(14, 1, 0, "any");
  vfnPruefeFall(sfnTyp("index past the vector", kiArt, "any u08", "any", 3),
                sfnParameter(kiArt, "any u08", 3));
}

// ---- Internal errors -------------------------------------------------------

// Each call ends the run in this process, from the state a fresh one
// starts the test in.
TEST(SignaturIntern, KindsWithoutRowAndUnanswerableCallsEndTheProcess) {
  // The own type and one argument, both undefined, so no class or agreement check can fail before
  // the internal error is reached.
  const std::vector<TEibTyp> vcEins(2, NEibHelfer::ktEibUndef);
  const EProcObjectType eInitga = EProcObjectType(0xfffb);
  EXPECT_EQ(ifnStatusImNeuenLauf([&] { NEibHelfer::efnErmittleRueckgabe(eInitga, vcEins); }), 110);
  // A kind without a row fails with 110 in the result routine and with 113 in the parameter
  // routine. An empty list for kind 16, whose result rule reads an argument, fails with 105.
  EXPECT_EQ(ifnStatusImNeuenLauf([&] { NEibHelfer::efnErmittleParameterTypen(eInitga, vcEins, 0); }), 113);
  EXPECT_EQ(
      ifnStatusImNeuenLauf([] { NEibHelfer::efnErmittleRueckgabe(EProcObjectType(16), std::vector<TEibTyp>()); }),
      105);
  // dayofweek declares no parameter and has the count 0.
  EXPECT_EQ(ifnStatusImNeuenLauf([&] { NEibHelfer::efnErmittleParameterTypen(EProcObjectType(106), vcEins, 0); }),
            106);
  // A fresh, empty table, so a copy from a kind without a row fails with 104.
  NEibHelferInternals::CSignaturTabelle sLeer;
  EXPECT_EQ(ifnStatusImNeuenLauf([&] { sLeer.vmfKopiere(EProcObjectType(16), EProcObjectType(17)); }), 104);
}

// ---- The table itself -------------------------------------------------------

TEST(SignaturTabelle, MapsHoldTheStatedNumberOfEntries) {
  // These totals fix the table's size; a row added or removed must update them and the group lists
  // below.
  EXPECT_EQ(sChecker.vcmfArten().size(), 222u);
  EXPECT_EQ(ufnZeilenMit([](const SSignatur& z) { return z.bParameterRegel; }), 220u);
  EXPECT_EQ(ufnZeilenMit([](const SSignatur& z) { return z.bKopie; }), 34u);
  EXPECT_EQ(ufnZeilenMit([](const SSignatur& z) { return z.bAnzahl; }), 221u);
  EXPECT_EQ(ufnZeilenMit([](const SSignatur& z) { return z.bBegrenzt; }), 7u);

  // The only kinds without a parameter rule, and the only kind without a count, given that the
  // totals above are 220 and 221 out of 222.
  EXPECT_FALSE(rfnZeile(EProcObjectType(235)).bParameterRegel);  // blackout
  EXPECT_FALSE(rfnZeile(EProcObjectType(143)).bParameterRegel);  // devicenr
  EXPECT_FALSE(rfnZeile(EProcObjectType(134)).bAnzahl);          // gaimage
  EXPECT_EQ(sChecker.pmfZeile(EProcObjectType(0xfffb)), nullptr);  // initga

  std::set<int> stBegrenzt;
  for (EProcObjectType e : sChecker.vcmfArten())
    if (rfnZeile(e).bBegrenzt) stBegrenzt.insert(e);
  // Exactly the seven limited kinds; copy targets never inherit the limit.
  EXPECT_EQ(stBegrenzt, (std::set<int>{87, 208, 213, 214, 217, 218, 225}));

  // Every row has at least its return type.
  for (EProcObjectType e : sChecker.vcmfArten()) EXPECT_FALSE(rfnZeile(e).vcSignatur.empty()) << e;
}

TEST(SignaturTabelle, EachGroupOfRowsIsComplete) {
  struct SGruppe {
    const char* kstName;
    std::vector<int> vcArten;
    std::size_t uAnzahl;
  };
  const SGruppe kaGruppen[] = {
      {"operators, gates and internal kinds",
       {16, 17, 73, 24, 23, 72, 18, 28, 19, 20, 21, 22, 25, 47, 26, 6, 15, 129, 51, 216, 14,
        0xfffd, 0xfffc, 44},
       24},
      {"flash, bus, encoding and hash",
       {127, 199, 126, 198, 128, 46, 45, 134, 86, 31, 181, 188, 193, 217, 219, 218, 203, 204, 189,
        208, 183, 49},
       22},
      {"string, scene, timer, event and arithmetic",
       {92, 124, 209, 210, 50, 54, 55, 149, 79, 136, 0xfffa, 0xfff9, 57, 56, 60, 150, 151, 187,
        190, 144, 137, 139, 138, 29, 235, 65, 89, 173, 90, 91},
       30},
      {"time, clock, MQTT, VPN and sun",
       {9, 10, 11, 106, 119, 121, 120, 116, 117, 118, 61, 222, 223, 224, 225, 226, 227, 130,
        131, 132, 133, 194, 195, 13, 161, 152, 162, 191, 196, 163, 192, 8, 107, 108, 109, 110},
       36},
      {"maths, clock and date, string, UDP and serial",
       {27, 111, 30, 52, 53, 62, 69, 63, 70, 68, 67, 71, 66, 64, 240, 32, 34, 33, 36, 35,
        201, 202, 37, 38, 40, 41, 42, 43, 74, 75, 239, 197, 87, 157, 76, 77, 141, 122, 123},
       39},
      {"TCP, FTP, Modbus and time buffers",
       {114, 142, 143, 115, 112, 113, 140, 158, 159, 160, 174, 176, 175, 211, 228, 212, 213,
        214, 215, 164, 165, 166, 167, 169, 168, 200},
       26},
      {"chart buffers and web elements",
       {170, 171, 236, 237, 85, 83, 103, 95, 98, 93, 101, 96, 97, 104, 105, 145, 146, 147, 148,
        84, 177, 154, 155, 156, 99},
       25},
      {"web charts, network services and parsers",
       {88, 100, 94, 102, 78, 125, 82, 135, 81, 80, 205, 220, 232, 233, 234, 229, 230, 206, 207,
        231},
       20},
  };
  // The sizes are checked on sets, so a duplicate inside a group fails its own count. The group
  // counts add up to 222, so a union of 222 also rules out overlap between groups. As each kind
  // has a row and the table has 222 kinds, the groups cover the table exactly.
  std::set<int> stAlle;
  for (const SGruppe& g : kaGruppen) {
    SCOPED_TRACE(g.kstName);
    const std::set<int> stGruppe(g.vcArten.begin(), g.vcArten.end());
    EXPECT_EQ(stGruppe.size(), g.uAnzahl);
    for (int iArt : stGruppe) {
      EXPECT_NE(sChecker.pmfZeile(EProcObjectType(iArt)), nullptr) << iArt;
      stAlle.insert(iArt);
    }
  }
  EXPECT_EQ(stAlle.size(), 222u);
}

// The five copied values of a kind, for comparing rows.
struct SZeile {
  int iR, iA, iAnzahl;
  std::vector<TEibTyp> vcSignatur;
  // Compares rules, count and signature; the limit and copy flags are checked separately.
  bool operator==(const SZeile& o) const {
    return iR == o.iR && iA == o.iA && iAnzahl == o.iAnzahl && vcSignatur == o.vcSignatur;
  }
};
SZeile sfnZeile(int iArt) {
  const EProcObjectType e = EProcObjectType(iArt);
  const SSignatur& z = rfnZeile(e);
  // A copy creates both entries, so every copy source and target must have them.
  EXPECT_TRUE(z.bParameterRegel && z.bAnzahl) << iArt;
  return SZeile{z.iRueckgabeRegel, z.iParameterRegel, z.iAnzahl, z.vcSignatur};
}

// Each target must equal its source with the argument rule replaced by iRegel, which is the
// source's own rule or the one a later rule row set. For example, 24 copies 16's result rule 6,
// count -2 and "any any any", but ends with argument rule 3.
TEST(SignaturTabelle, AliasesCopyTheirSourceAndThreeRulesAreOverridden) {
  struct SAlias {
    int iQuelle;
    std::vector<int> vcZiele;
    int iRegel;  // argument rule the targets end with
  };
  const SAlias kaAliase[] = {
      {16, {17, 73}, 1},                  // and: or, xor
      {16, {24, 72}, 3},                  // and: *, binary - (rule 3)
      {16, {23}, 4},                      // and: + (rule 4)
      {18, {28}, 1},                      // ==: !=
      {18, {19, 20, 21, 22}, 3},          // ==: >, >=, <, <= (rule 3)
      {25, {47}, 14},                     // if gate: else gate
      {54, {55}, 14},                     // storescene: callscene
      {106, {119, 121, 120}, 13},         // dayofweek: hour, second, minute
      {116, {117, 118}, 14},              // changehour: changeminute, changesecond
      {62, {69, 63, 70, 68, 67, 71}, 13}, // sin: asin, cos, acos, sqrt, tan, atan
      {40, {41, 42, 43}, 3},              // min: max, average, /
  };
  std::set<int> stMitZusatz;
  for (const SAlias& a : kaAliase) {
    stMitZusatz.insert(a.iQuelle);
    for (int iZiel : a.vcZiele) {
      SCOPED_TRACE("alias " + std::to_string(iZiel) + " of " + std::to_string(a.iQuelle));
      stMitZusatz.insert(iZiel);
      SZeile sErwartet = sfnZeile(a.iQuelle);
      sErwartet.iA = a.iRegel;
      EXPECT_TRUE(sfnZeile(iZiel) == sErwartet);
      EXPECT_FALSE(rfnZeile(EProcObjectType(iZiel)).bBegrenzt);
    }
  }
  // The sources keep their own rules.
  EXPECT_EQ(sfnZeile(16).iA, 1);
  EXPECT_EQ(sfnZeile(18).iA, 1);
  // Exactly the sources and targets have an (empty) additional signature.
  std::set<int> stZusatz;
  for (EProcObjectType e : sChecker.vcmfArten())
    if (rfnZeile(e).bKopie) stZusatz.insert(e);
  // bKopie must be set on exactly the sources and the targets, no more and no fewer.
  EXPECT_EQ(stZusatz, stMitZusatz);
  // exp has the values of sin but is no copy.
  EXPECT_TRUE(sfnZeile(66) == sfnZeile(62));
  // Equal values alone do not make a copy.
  EXPECT_FALSE(rfnZeile(EProcObjectType(66)).bKopie);
}

TEST(SignaturTabelle, CopyReplacesATargetRowButNotItsLimit) {
  // A local table, so sChecker is untouched.
  NEibHelferInternals::CSignaturTabelle s;
  const EProcObjectType eQuelle = EProcObjectType(1), eZiel = EProcObjectType(2),
                        eOhne = EProcObjectType(3);
  auto zeile = [&](EProcObjectType e, int iR, int iA, const char* kstSignatur, int iAnzahl, bool bBegrenzt) {
    SSignatur& z = s.rmfZeile(e);
    z.bDa = z.bParameterRegel = z.bAnzahl = true;
    z.iRueckgabeRegel = iR;
    z.iParameterRegel = iA;
    z.vcSignatur = vcT(kstSignatur);
    z.iAnzahl = iAnzahl;
    z.bBegrenzt = bBegrenzt;
  };
  auto kopien = [&] {
    std::size_t u = 0;
    for (EProcObjectType e : s.vcmfArten()) u += s.pmfZeile(e)->bKopie ? 1 : 0;
    return u;
  };
  zeile(eQuelle, 13, 12, "u08 u16", 1, true);
  zeile(eZiel, 6, 3, "any any any", -2, false);
  // The copy replaces the target's rules, signature and count, but the target keeps its own limit
  // of false while the source keeps true. Source and target are now both marked as copies, so the
  // total is 2.
  s.vmfKopiere(eQuelle, eZiel);
  const SSignatur& ziel = *s.pmfZeile(eZiel);
  EXPECT_EQ(ziel.iRueckgabeRegel, 13);
  EXPECT_EQ(ziel.iParameterRegel, 12);
  EXPECT_EQ(ziel.vcSignatur, vcT("u08 u16"));
  EXPECT_EQ(ziel.iAnzahl, 1);
  EXPECT_FALSE(ziel.bBegrenzt);
  EXPECT_TRUE(s.pmfZeile(eQuelle)->bBegrenzt);
  EXPECT_EQ(kopien(), 2u);

  // A source with a result rule only: the empty values appear for both.
  SSignatur& ohne = s.rmfZeile(eOhne);
  ohne.bDa = true;
  ohne.iRueckgabeRegel = 14;
  s.vmfKopiere(eOhne, eZiel);
  for (EProcObjectType e : {eOhne, eZiel}) {
    const SSignatur& z = *s.pmfZeile(e);
    // After the copy, both rows have the parameter rule and count entries, valued 0. eOhne is
    // newly marked, so the total rises to 3.
    EXPECT_TRUE(z.bParameterRegel && z.bAnzahl) << e;
    EXPECT_EQ(z.iRueckgabeRegel, 14) << e;
    EXPECT_EQ(z.iParameterRegel, 0) << e;
    EXPECT_TRUE(z.vcSignatur.empty()) << e;
    EXPECT_EQ(z.iAnzahl, 0) << e;
  }
  EXPECT_EQ(kopien(), 3u);
}

TEST(SignaturTabelle, DistinctiveRowsHoldTheirValues) {
  struct SErwartet {
    int iArt;
    int iR, iA, iAnzahl;  // kiKeine: no entry
    const char* kstSignatur;
  };
  // K marks "no entry", which must show as a false flag together with a value of 0.
  const int K = NEibHelferInternals::kiKeine;
  const SErwartet kaZeilen[] = {
      {16, 6, 1, -2, "any any any"},                     // and
      {18, 11, 1, 2, "b01"},                              // ==
      {25, 13, 14, 1, "b01 b01"},                         // if gate
      {216, 14, 14, 0, "u16"},                            // KNX Secure device
      {0xfffd, 12, 14, 1, "u16 any"},                     // address
      {44, 11, 14, 1, "none any"},                        // read
      {134, 11, 14, K, "c1400 u16"},                      // gaimage
      {31, 14, 12, -4, "u08 u16 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08"},
      {128, 11, 14, -4, "c1400 any u08 u08 u08 u08 u08"}, // stringformat
      {208, 13, 12, -2, "c1400 u08 c1400 u16"},           // hash
      {49, 13, 14, 1, "none b01"},                        // debug
      {50, 13, 13, -1, "b24 u08 u08"},                    // scene
      {149, 13, 13, -3, "b01 u08 u08 b01 any"},           // presetscene
      {0xfff9, 13, 13, 5, "b01 b01 u64 u64 b01"},         // afterc
      {235, 11, K, 0, "b01"},                             // blackout
      {29, 6, 3, 1, "any"},                               // prefix -
      {173, 6, 17, 2, "any any s08"},                     // shift
      {144, 13, 13, 7, "c1400 u08 u16 u16 b01 u08 u08 c1400"},  // readrawknx
      {11, 13, 13, -2, "b01 u08 u08 u08"},                // date
      {61, 13, 1, 2, "none any any"},                     // assignment
      {223, 13, 14, 0, "any"},                            // stopmqttbroker
      {225, 13, 13, -4, "u08 u08 c1400 u08 any c1400"},   // subscribemqtt
      {133, 11, 14, 1, "b01"},                            // closevpnuser
      {195, 13, 14, 5, "s32 c1400 s32 c1400 c1400 c1400"},  // sendprowl
      {30, 7, 14, 2, "any any any"},                      // convert
      {111, 13, 14, 1, "any b01"},                        // sleep
      {34, 11, 14, 0, "t24"},                             // settime
      {35, 13, 12, 1, "none d24"},                        // getdate
      {37, 13, 12, 1, "none y64"},                        // gettimedate
      {201, 13, 12, 1, "u08 s16"},                        // eastermonth
      {40, 6, 3, -2, "any"},                              // min
      {87, 13, 12, -1, "u16 c1400 c14"},                  // size
      {141, 13, 14, 4, "none u16 u32 c1400 u16"},         // sendudparray
      {123, 11, 14, -1, "none any"},                      // sendrs232
      {143, 13, K, 0, "u32"},                             // devicenr
      {215, 13, 14, 4, "u08 u08 any any c1400"},          // expect
      {168, 13, 12, 3, "u08 u08 u64 any u64"},            // timebuffervalue
      {213, 13, 13, -6, "u08 u08 u08 u16 any u08 u08 u08"},  // readmodbus
      {84, 13, 14, -5, "none u08 any u08 u08 u08 u08"},   // webdisplay
      {99, 13, 14, -6, "none u08 any u08 u08 u08 u08 u08"},  // pdisplay
      {155, 13, 14, 5, "none u08 c1400 u08 u08 u08 c1400"},  // link
      {148, 13, 14, 5, "none u08 f32 u08 u08 u08"},       // setpeslider
      {94, 13, 14, 4, "u08 u08 f16 f16 u08"},             // mchart
      {81, 11, 14, 0, "f32 any"},                         // azimuth
      {205, 13, 13, 11, "u08 u08 c1400 c1400 c1400 c1400 b01 u08 u08 u16 c1400 c1400"},
      {229, 13, 13, 14,
       "u08 u08 c1400 c1400 c1400 c1400 b01 u08 u08 c1400 u32 u16 c1400 u32 u32"},
      {231, 13, 13, 1, "u32 u08"},                        // queuelength
  };
  for (const SErwartet& z : kaZeilen) {
    const EProcObjectType e = EProcObjectType(z.iArt);
    SCOPED_TRACE("kind " + std::to_string(z.iArt));
    const SSignatur& zeile = rfnZeile(e);
    EXPECT_EQ(zeile.iRueckgabeRegel, z.iR);
    if (z.iA == K) {
      EXPECT_FALSE(zeile.bParameterRegel);
      EXPECT_EQ(zeile.iParameterRegel, 0);
    } else {
      EXPECT_TRUE(zeile.bParameterRegel);
      EXPECT_EQ(zeile.iParameterRegel, z.iA);
    }
    if (z.iAnzahl == K) {
      EXPECT_FALSE(zeile.bAnzahl);
      EXPECT_EQ(zeile.iAnzahl, 0);
    } else {
      EXPECT_TRUE(zeile.bAnzahl);
      EXPECT_EQ(zeile.iAnzahl, z.iAnzahl);
    }
    EXPECT_EQ(zeile.vcSignatur, vcT(z.kstSignatur));
  }
}

// Checks every row so that no count lets a rule read an argument or declared parameter that may be
// absent.
TEST(SignaturTabelle, CountsGuaranteeTheArgumentsTheRulesRead) {
  for (EProcObjectType e : sChecker.vcmfArten()) {
    const SSignatur& z = rfnZeile(e);
    const int iAnzahl = z.iAnzahl;
    SCOPED_TRACE("kind " + std::to_string(e));
    // Rules 6 and 7 read argument 1 or 2; the count must make it present.
    if (z.iRueckgabeRegel == 6) {
      EXPECT_GE(std::abs(iAnzahl), 1);
    }
    if (z.iRueckgabeRegel == 7) {
      EXPECT_GE(std::abs(iAnzahl), 2);
    }
    // An at-least count -n with declared parameters types arguments 1 to
    // n + 1, so n + 1 parameters must be declared.
    if ((z.iRueckgabeRegel == 12 || z.iRueckgabeRegel == 13) && iAnzahl < 0) {
      // With count -2, the parameter routine answers indexes 0 to 2 and reads vcSignatur up to
      // index 3, so at least 4 elements must be declared, which is -(-2) + 2.
      EXPECT_GE(z.vcSignatur.size(), static_cast<std::size_t>(-iAnzahl) + 2);
    }
  }
}

}  // namespace
