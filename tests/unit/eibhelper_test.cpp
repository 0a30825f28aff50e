// Value types, type keywords, ESF type texts, KNX Secure settings, Modbus
// positions and the text and number helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"
#include "types/eibhelper.h"
#include "types/typtabellen.h"

using namespace NEibHelfer;

namespace {

// One keyword case: the text and its expected bit length and calc type as plain ints, compared
// against the enum results.
struct SKeyword {
  const char* pcText;
  int iLen;
  int iCalc;
};

TEST(Typwort, KeywordsGiveBitLengthAndCalcType) {
  // Case is ignored ("U08", "CXX"), and a lone "%" reads as 8 bit unsigned; bit codes not in the
  // table ("8", "008", "40", "54") give length 0 while the first letter still sets the calc type,
  // and "z" gives a length but no calc type.
  const SKeyword kaFaelle[] = {
      {"u08", 4, 2},   {"U08", 4, 2},   {"%", 4, 2},      {"z08", 4, 0},   {"b01", 1, 1},
      {"b02", 2, 1},   {"b04", 3, 1},   {"s16", 5, 3},    {"f16", 5, 4},   {"t24", 6, 7},
      {"d24", 6, 8},   {"u32", 7, 2},   {"f32", 7, 4},    {"u48", 9, 2},   {"y64", 10, 9},
      {"s64", 10, 3},  {"c14", 11, 6},  {"c1400", 12, 6}, {"cxx", 12, 6},  {"CXX", 12, 6},
      {"u8", 0, 2},    {"u008", 0, 2},  {"u40", 0, 2},    {"u54", 0, 2},   {"phy", 0, 0},
      {"\xC3\x9C" "08", 0, 0},  // a two-byte letter: the rest "\x9c08" is no code
  };
  for (const SKeyword& f : kaFaelle) {
    EXPECT_EQ(efnBitLaengeDatentyp(f.pcText), f.iLen) << f.pcText;
    EXPECT_EQ(efnCalcDatentyp(f.pcText), f.iCalc) << f.pcText;
  }
}

// The keyword readers compare in place; the plain form lowers a copy and
// compares the code as a string. Every text of two to five characters over
// the letters and digits of the keywords (upper case, "%" and a high byte
// included) reads the same both ways.
TEST(Typwort, ReadInPlaceAsThePlainFormOnEveryShortText) {
  // The alphabet has 22 characters: keyword letters, three upper-case forms, the code digits, "%"
  // and one high byte.
  const std::string kstZeichen = "ubcsfdtyxzCUX0124568%\x9c";
  const std::size_t n = kstZeichen.size();
  std::size_t uTexte = 0;
  // Lengths 2, 3 and 4 give 22*22 + 22*22*22 + 22*22*22*22 = 245388 texts.
  for (std::size_t uLaenge = 2; uLaenge <= 4; ++uLaenge) {
    // vcStelle works as an odometer of indices into kstZeichen, with position 0 turning fastest.
    std::vector<std::size_t> vcStelle(uLaenge, 0);
    while (true) {
      std::string st;
      for (std::size_t k : vcStelle) st += kstZeichen[k];
      // Only ASCII A to Z is lowered, so the high byte reaches the lookup unchanged.
      std::string stKlein = st;
      for (char& c : stKlein)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // The expected values stay undefined when no table entry matches.
      EBitLen eBit = eBitUndef;
      ECalcType eCalc = eCalcUndef;
      // "%" is special only as the whole text; "%8" and the like go through the table lookup.
      if (stKlein == "%") {
        eBit = eBit8;
        eCalc = eCalcUnsigned;
      } else {
        // The code is everything after the first character and is compared as a whole string, so
        // "008" does not match "08".
        const std::string stCode = stKlein.substr(1);
        for (const auto& c : NEibHelferInternals::kaBitCodes)
          if (stCode == c.pcCode) eBit = c.eLen;
        for (const auto& c : NEibHelferInternals::kaCalcBuchstaben)
          if (stKlein[0] == c.cBuchstabe) eCalc = c.eCalc;
      }
      // ASSERT stops at the first mismatch so a wrong rule does not report thousands of failures.
      ASSERT_EQ(efnBitLaengeDatentyp(st), eBit) << st;
      ASSERT_EQ(efnCalcDatentyp(st), eCalc) << st;
      ++uTexte;
      // Each position that wraps to 0 carries into the next; for example {21, 0} becomes {0, 1}.
      // When the carry passes the last position, every text of this length has been read.
      std::size_t k = 0;
      while (k < uLaenge && ++vcStelle[k] == n) vcStelle[k++] = 0;
      if (k == uLaenge) break;
    }
  }
  // Guards against the loop ending early: 245388 texts are expected.
  EXPECT_GT(uTexte, 100000u);
}

// Each call ends the run in this process, from the state a fresh one
// starts the test in.
TEST(Typwort, TooShortKeywordIsInternalError) {
  // The bit length reader ends with status 111 and the calc reader with 112, for one letter as for
  // none.
  EXPECT_EQ(ifnStatusImNeuenLauf([] { efnBitLaengeDatentyp("u"); }), 111);
  EXPECT_EQ(ifnStatusImNeuenLauf([] { efnBitLaengeDatentyp(""); }), 111);
  EXPECT_EQ(ifnStatusImNeuenLauf([] { efnCalcDatentyp("u"); }), 112);
  EXPECT_EQ(ifnStatusImNeuenLauf([] { efnCalcDatentyp(""); }), 112);
}

TEST(Typwort, DefaultCalcTypePerBitLength) {
  // The index is the EBitLen value; lengths 8 and 9 have no default (0), and length 10 defaults to
  // 9.
  const int kaErwartet[] = {0, 1, 1, 1, 2, 4, 7, 2, 0, 0, 9, 6, 6};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(ktfnDefaultCalcType(EBitLen(i)), kaErwartet[i]) << i;
  // eBitNoRet and values outside 0 to 12 give 0.
  EXPECT_EQ(ktfnDefaultCalcType(eBitNoRet), 0);
  EXPECT_EQ(ktfnDefaultCalcType(EBitLen(13)), 0);
  EXPECT_EQ(ktfnDefaultCalcType(EBitLen(-1)), 0);
}

TEST(Typwort, BitCodeTexts) {
  const char* const kaErwartet[] = {"XX", "01", "02", "04", "08", "16", "24",
                                    "32", "XX", "XX", "64", "14", "1400"};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(kstfnEibBitLaenge(EBitLen(i)), kaErwartet[i]) << i;
  EXPECT_EQ(kstfnEibBitLaenge(eBitNoRet), "XX");
  EXPECT_EQ(kstfnEibBitLaenge(EBitLen(-5)), "XX");
  // 48 bit reads from "48" but has no printed code.
  EXPECT_EQ(kstfnEibBitLaenge(efnBitLaengeDatentyp("u48")), "XX");
}

TEST(Typwort, CalcTypeTexts) {
  // The letter and plain-text forms differ at 5 ("YY" and "Charakter") and 9 ("dt" and "y"); the
  // plain text of 0 is tested below.
  const char* const kaBuchstabe[] = {"YY", "b", "u", "s", "f", "YY", "c", "t", "d", "dt"};
  const char* const kaKlartext[] = {"", "b", "u", "s", "f", "Charakter", "c", "t", "d", "y"};
  for (int i = 0; i <= 9; ++i) {
    EXPECT_EQ(kstfnCalcTyp(ECalcType(i)), kaBuchstabe[i]) << i;
    if (i > 0) {
      EXPECT_EQ(kstfnCalcTypKlartext(ECalcType(i), eBit8), kaKlartext[i]) << i;
    }
  }
  EXPECT_EQ(kstfnCalcTyp(ECalcType(10)), "YY");
  EXPECT_EQ(kstfnCalcTyp(ECalcType(-1)), "YY");
}

// With calc type 0 or outside the range (42, -3), the text follows the bit length's default calc
// type; if that is 0 too, the text is "b". A length of 0 gives "Unknown" whatever the calc type.
TEST(Typwort, CalcTypeForRecordsFallsBackToDefault) {
  struct SFall {
    int iCalc;
    int iLen;
    const char* pcText;
  };
  const SFall kaFaelle[] = {
      {5, 4, "Charakter"}, {0, 5, "f"},  {0, 6, "t"},   {0, 10, "y"},  {0, 11, "c"},
      {0, 1, "b"},         {0, 8, "b"},  {0, 9, "b"},   {0, 256, "b"}, {0, 13, "b"},
      {2, 0, "Unknown"},   {0, 0, "Unknown"}, {42, 4, "u"}, {-3, 7, "u"}, {9, 10, "y"},
  };
  // Example: {0, 5} takes default calc 4 for length 5 and gives "f"; {0, 8} has default 0 and
  // gives "b".
  for (const SFall& f : kaFaelle)
    EXPECT_EQ(kstfnCalcTypKlartext(ECalcType(f.iCalc), EBitLen(f.iLen)), f.pcText) << f.iCalc << "/" << f.iLen;
}

// The text is the calc letter followed by the bit code, and each half falls back on its own, so
// eBit40 with unsigned gives "u" + "XX".
TEST(Typwort, WholeTypeAsText) {
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit8, eCalcUnsigned)), "u08");
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit1400Byte, eCalcString)), "c1400");
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit64, eCalcDateTime)), "dt64");
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit32, eCalcFloat)), "f32");
  EXPECT_EQ(kstfnEibTyp(ktEibUndef), "YYXX");
  EXPECT_EQ(kstfnEibTyp(ktEibNoRet), "YYXX");
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit40, eCalcUnsigned)), "uXX");
  EXPECT_EQ(kstfnEibTyp(TEibTyp(eBit8, eCalcChar)), "YY08");
}

// ---- ESF type texts ----

TEST(EsfTyp, LengthAndCalcTypeFromTypeText) {
  // Per text, the expected bit length and calc type as plain ints.
  struct SFall {
    const char* pcText;
    int iLen;
    int iCalc;
  };
  // Only "EIS" and "DPT" prefixes set the calc type: case-sensitive, spaces only as separators, no
  // leading zero and no dot after the number. The length is read from the "(n Byte)" or "(n Bit)"
  // part, with the unit in either case; "112 bit" reads as 14 byte (11) and "32 Bit" as 4 byte
  // (7).
  const SFall kaFaelle[] = {
      {"EIS 1 x (1 Bit)", 1, 1},
      {"EIS 5 x (2 Byte)", 5, 4},
      {"EIS 15 x (14 Byte)", 11, 6},
      {"EIS 13 x (1 Byte)", 4, 5},
      {"EIS 3 Zeit (3 Byte)", 6, 7},
      {"EIS 4 Datum (3 Byte)", 6, 8},
      {"DPT 9 (2 Byte)", 5, 4},
      {"DPT 9.001 (2 Byte)", 5, 0},
      {"DPT 09 (2 Byte)", 5, 0},
      {"DPT 5 (1 Byte)", 4, 0},
      {"DPT 16 (14 Byte)", 11, 6},
      {"DPT 19 (8 Byte)", 10, 9},
      {"DPT 17 (1 Byte)", 4, 0},
      {"DPT 232 (3 Byte)", 6, 0},
      {"EIS 16 (5 Byte)", 8, 0},
      {"EIS 19 (6 Byte)", 9, 0},
      {"DPT 13 (4 Byte)", 7, 3},
      {"DPT 14 (32 Bit)", 7, 4},
      {"DPT 1 (112 bit)", 11, 1},
      {"(1 Bit)", 0, 0},
      {"EIS 1 (1 Bit )", 0, 1},
      {"EIS 5 x (y) (2 Byte)", 0, 4},
      {"eis 1 (1 bit)", 1, 0},
      {"EIS  1", 0, 1},
      {"   EIS 2 ((1 BIT))", 1, 1},
      {"EIS", 0, 0},
      {"EIS\t1 (1 Bit)", 1, 0},
      {"EIS 5 (48 Bit)", 0, 4},
      {"", 0, 0},
      {"KNX 1 (1 Bit)", 1, 0},
  };
  // Both readers see the same text independently, so a text can give a length but no calc type, as
  // "eis 1 (1 bit)" does.
  for (const SFall& f : kaFaelle) {
    EXPECT_EQ(efnEibBitLaenge(f.pcText), f.iLen) << f.pcText;
    EXPECT_EQ(efnCalcTyp(f.pcText), f.iCalc) << f.pcText;
  }
}

TEST(EsfTyp, EveryEisAndDptNumber) {
  // The index is the number after the prefix; zeros mark numbers with no calc type. The DPT texts
  // carry no parenthesis, which the calc type does not need.
  const int kaEis[] = {0, 1, 1, 7, 8, 4, 2, 1, 1, 4, 2, 2, 2, 5, 2, 6, 0, 0, 0, 0, 0};
  const int kaDpt[] = {0, 1, 1, 1, 2, 0, 3, 2, 3, 4, 7, 8, 2, 3, 4, 0, 6, 0, 0, 9, 0};
  for (int n = 0; n <= 20; ++n) {
    EXPECT_EQ(efnCalcTyp("EIS " + std::to_string(n) + " (1 Bit)"), kaEis[n]) << n;
    EXPECT_EQ(efnCalcTyp("DPT " + std::to_string(n)), kaDpt[n]) << n;
  }
}

// ---- KNX Secure ----

template <typename F>
NMeldungen::CSyntaxError cfnSyntaxFehler(F f) {
  // Runs f and returns the thrown CSyntaxError by value; other exception types pass through to
  // gtest.
  try {
    f();
  } catch (const NMeldungen::CSyntaxError& e) {
    return e;
  }
  // Without a throw, the failure is recorded and a default-constructed error comes back, so the
  // caller's checks on eID fail as well.
  ADD_FAILURE() << "no CSyntaxError";
  return NMeldungen::CSyntaxError();
}

TEST(SecureKey, ValidKeyComesBackLowerCase) {
  // Upper-case hex digits come back lowered.
  EXPECT_EQ(zfnSecureKey("0123456789ABCDEFABCDEF0123456789"), "0123456789abcdefabcdef0123456789");
  EXPECT_EQ(zfnSecureKey("00000000000000000000000000000000"), "00000000000000000000000000000000");
}

TEST(SecureKey, WrongLengthIs121) {
  // Lengths 0, 31 and 33 all give 121.
  for (const char* pc : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0"}) {
    const NMeldungen::CSyntaxError e = cfnSyntaxFehler([&] { zfnSecureKey(pc); });
    EXPECT_EQ(e.eID, 121) << pc;
    EXPECT_EQ(e.stMeldung, "Schlüssel muss aus 32 Hexziffern bestehen");
  }
}

// The message never shows the key, not even the part after the bad digit.
TEST(SecureKey, BadDigitIs122WithTheKeyHidden) {
  // Bad digits at the start, inside and at the end: a letter beyond f, a space, a sign, an "x"
  // prefix and a high byte all give 122.
  for (const char* pcKey : {"0123g56789abcdef0123456789abcdef", " 123456789abcdef0123456789abcdef",
                            "+123456789abcdef0123456789abcdef", "0x23456789abcdef0123456789abcdef",
                            "0123456789abcdef0123456789abcde\xFF"}) {
    const NMeldungen::CSyntaxError e = cfnSyntaxFehler([&] { zfnSecureKey(pcKey); });
    EXPECT_EQ(e.eID, 122) << pcKey;
    EXPECT_EQ(e.stMeldung, "Schlüssel muss aus gültigen Hexziffern bestehen => ****");
  }
}

TEST(SecureDevices, ListIsNormalisedToHex) {
  struct SFall {
    const char* pcListe;
    const char* pcErgebnis;
  };
  // Each decimal item becomes "0x" plus four lower-case hex digits, e.g. 4353 = 4096 + 256 + 1 =
  // 0x1101. Blanks around items and one trailing comma are dropped, leading zeros are accepted,
  // duplicates stay in order, and an empty list stays empty.
  const SFall kaFaelle[] = {
      {"4353", "0x1101"},     {"0", "0x0000"},   {"65535", "0xffff"},
      {" 1 ,\t2\r\n", "0x0001,0x0002"},          {"1,2,", "0x0001,0x0002"},
      {"007", "0x0007"},      {"", ""},          {"5,5,4353", "0x0005,0x0005,0x1101"},
      {"0000000000000000000065535", "0xffff"},
  };
  for (const SFall& f : kaFaelle) EXPECT_EQ(zfnSichereGeraeteKommunikation(f.pcListe), f.pcErgebnis) << f.pcListe;
}

TEST(SecureDevices, BadItemIs124) {
  // Rejected: values above 65535, empty items, blank-only text, signs, inner spaces, a hex prefix,
  // overlong digit strings and a high byte.
  for (const char* pc : {"65536", "1,,2", ",", "   ", "+1", "1 2", "0x10", "99999999999", "-1", "1,a",
                         "99999999999999999999999999", "\xC2\xB9"}) {
    const NMeldungen::CSyntaxError e = cfnSyntaxFehler([&] { zfnSichereGeraeteKommunikation(pc); });
    EXPECT_EQ(e.eID, 124) << pc;
    EXPECT_EQ(e.stMeldung, "Geräteadresse nicht erlaubt");
  }
}

TEST(ModBus, TypePerPosition) {
  // Positions 0 and 4 are 32 bit (length 7), unsigned and float; 1 to 3 are 8 bit unsigned.
  const int kaCalc[] = {2, 2, 2, 2, 4};
  const int kaLen[] = {7, 4, 4, 4, 7};
  for (int i = 0; i < 5; ++i) {
    ECalcType eCalc = eCalcUndef;
    EBitLen eLen = eBitUndef;
    EXPECT_TRUE(bfnModbusKonfiguration(EModBusKonf(i), eCalc, eLen));
    EXPECT_EQ(eCalc, kaCalc[i]);
    EXPECT_EQ(eLen, kaLen[i]);
  }
  // Outputs are preset to values no valid position gives, so a write before returning false would
  // show.
  for (int i : {5, -1, 1000}) {
    ECalcType eCalc = eCalcDate;
    EBitLen eLen = eBit24;
    EXPECT_FALSE(bfnModbusKonfiguration(EModBusKonf(i), eCalc, eLen));
    EXPECT_EQ(eCalc, eCalcDate);
    EXPECT_EQ(eLen, eBit24);
  }
}

// ---- UTF-8 conversion ----

struct SC14 {
  // Input text, expected 8859 result, and whether error 120 is thrown.
  std::string stText;
  std::string stErgebnis;
  bool bFehler;
};

TEST(C14, ConvertsAndCutsToFourteenBytes) {
  const std::string st14 = "abcdefghijklmn";
  // Each two-byte character becomes one byte and the result is cut at 14 bytes; 14 two-byte
  // characters plus "x" give exactly 14 bytes.
  const SC14 kaFaelle[] = {
      {"K\xC3\xBC" "che", "K\xFC" "che", false},
      {st14, st14, false},
      {st14 + "o", st14, false},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"
       "x",
       "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE4\xF6\xFC\xC4\xD6\xDC\xDF", false},
      {st14 + "\xE2\x82\xAC", st14, true},  // the 15th character is tested before the cut
      {"a\xE2\x82\xAC" "b", "a", true},
      {"ab\xC3", "ab", false},                // incomplete last character: dropped
      {"\x80", "", true},
      {"a\xC3\x41", "a", true},               // bad continuation byte
      {"\xF8\x80\x80\x80\x80", "", true},
      {"\xC1\x81", "A", false},               // overlong form is accepted
      {"ab\xC0\x80" "cd", "ab", false},       // a decoded NUL ends the text
      {"", "", false},
  };
  for (const SC14& f : kaFaelle) {
    // "old" shows that stOut is replaced even on error, holding what was converted before the bad
    // character.
    std::string stOut = "old";
    bool bFehler = false;
    try {
      EXPECT_TRUE(boolStringUTF8toC14(stOut, f.stText));
    } catch (const NMeldungen::CSyntaxError& e) {
      bFehler = true;
      EXPECT_EQ(e.eID, 120);
      EXPECT_EQ(e.stMeldung, "UTF-8 String enthält Zeichen, die nicht im 8859 Coding vorhanden sind.");
    }
    EXPECT_EQ(bFehler, f.bFehler) << f.stText;
    EXPECT_EQ(stOut, f.stErgebnis) << f.stText;
  }
}

TEST(Latin1, ReportsWrittenAndConsumedLengths) {
  // K, a two-byte character, c, a three-byte character, x.
  const unsigned char kaIn[] = {'K', 0xC3, 0xBC, 'c', 0xE2, 0x82, 0xAC, 'x'};
  unsigned char aOut[16] = {};
  std::uint64_t uCap = sizeof(aOut);
  std::uint64_t uLen = sizeof(kaIn);
  // Both lengths are in-out: the capacity comes back as the bytes written, and the input length as
  // the bytes consumed. Here 3 bytes are written and -2 reports the character at offset 4.
  EXPECT_EQ(UTF8Toisolat1(aOut, &uCap, kaIn, &uLen), -2);
  EXPECT_EQ(uCap, 3u);
  EXPECT_EQ(uLen, 4u);  // offset of the euro sign
  EXPECT_EQ(aOut[1], 0xFC);

  uCap = 2;
  uLen = 4;
  // With room for 2 bytes it stops with 0 after writing two characters from 3 input bytes.
  EXPECT_EQ(UTF8Toisolat1(aOut, &uCap, kaIn, &uLen), 0);
  EXPECT_EQ(uCap, 2u);
  EXPECT_EQ(uLen, 3u);  // up to the end of the last character written

  uCap = 16;
  uLen = 2;  // ends inside the two-byte character
  // Only K is written; the partial two-byte character is not consumed.
  EXPECT_EQ(UTF8Toisolat1(aOut, &uCap, kaIn, &uLen), 0);
  EXPECT_EQ(uCap, 1u);
  EXPECT_EQ(uLen, 1u);

  uCap = 16;
  uLen = static_cast<std::uint64_t>(-1);  // negative as a signed number: nothing decoded
  EXPECT_EQ(UTF8Toisolat1(aOut, &uCap, kaIn, &uLen), 0);
  EXPECT_EQ(uCap, 0u);
  EXPECT_EQ(uLen, 0u);

  uCap = 16;
  uLen = 5;
  // Null input gives 0 and sets both lengths to 0.
  EXPECT_EQ(UTF8Toisolat1(aOut, &uCap, nullptr, &uLen), 0);
  EXPECT_EQ(uCap, 0u);
  EXPECT_EQ(uLen, 0u);
}

TEST(Latin9, MapsEuroAndSkipsWhatItCannot) {
  struct SFall {
    std::string stIn;
    std::string stOut;
  };
  const SFall kaFaelle[] = {
      {"\xE2\x82\xAC", "\xA4"},
      {"a\x80" "b", "ab"},
      {"K\xC3\xBC" "che", "K\xFC" "che"},
      {"\xC5\x92\xC5\x93\xC5\xA0\xC5\xA1\xC5\xB8\xC5\xBD\xC5\xBE", "\xBC\xBD\xA6\xA8\xBE\xB4\xB8"},
      {"a\xE2\x80\x94" "b", "ab"},     // em dash: no form, dropped
      {"a\xC3\x41" "bc", "abc"},       // bad sequence: its length is skipped
      {"\xFE\xFF" "z", "z"},
      {"ab\xE2\x82", "ab"},            // runs past the end: conversion ends
      {"\xF8\x88\x80\x80\x80" "q", "q"},
      {"", ""},
  };
  for (const SFall& f : kaFaelle) {
    char acOut[32];
    // The 'Z' fill shows any byte written past the count or a missing terminator.
    std::memset(acOut, 'Z', sizeof(acOut));
    // The return value is the number of bytes written, before the terminating NUL.
    const std::uint64_t u = utf8_to_latin9(acOut, f.stIn.data(), f.stIn.size());
    EXPECT_EQ(u, f.stOut.size()) << f.stIn;
    EXPECT_EQ(std::string(acOut, u), f.stOut) << f.stIn;
    EXPECT_EQ(acOut[u], '\0');
  }
}

TEST(TextLaenge, CharactersAndBytes) {
  // Counts characters: "Küche" is 5 although it has 6 bytes; the three-byte sequence counts 2 and
  // a lone lead byte counts 1.
  EXPECT_EQ(ufnStrLen("K\xC3\xBC" "che"), 5u);
  EXPECT_EQ(ufnStrLen("\xE2\x82\xAC"), 2u);
  EXPECT_EQ(ufnStrLen("\xC3"), 1u);
  EXPECT_EQ(ufnStrLen(""), 0u);
  EXPECT_EQ(ufnByteLaenge("K\xC3\xBC" "che"), 6u);
  EXPECT_EQ(ufnByteLaenge(""), 0u);
  // The name comes back unchanged in this build.
  EXPECT_EQ(zfnStringUTF8to8859ifWindowsVersion("d\xC3\xA4tei.txt"), "d\xC3\xA4tei.txt");
}

// ---- Decimal digit strings ----

TEST(Dezimal, DigitTests) {
  struct SFall {
    const char* pcText;
    bool bNumerisch;
    bool bDezimal;
  };
  // bIstNumerisch needs at least one digit and only digits. The decimal test also accepts empty
  // text and a trailing CR or LF, but no sign, space, letter or high byte.
  const SFall kaFaelle[] = {
      {"", false, true},      {"0123", true, true}, {"12\r\n", false, true}, {"-1", false, false},
      {"1 2", false, false},  {"\xB2", false, false}, {"1a", false, false},  {"\r", false, true},
  };
  for (const SFall& f : kaFaelle) {
    EXPECT_EQ(bIstNumerisch(f.pcText), f.bNumerisch) << f.pcText;
    EXPECT_EQ(bfnIstGueltigeDezimalzahl(f.pcText), f.bDezimal) << f.pcText;
  }
}

TEST(Dezimal, ReadsLeadingNumber) {
  struct SFall {
    const char* pcText;
    std::int64_t iWert;
  };
  // Leading blanks are skipped, a sign is read, reading stops at the first non-digit, and
  // out-of-range values clamp to INT64_MIN or INT64_MAX. 2^48 reads exactly.
  const SFall kaFaelle[] = {
      {" 42", 42},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"281474976710656", 281474976710656LL},
      {"-17", -17},
      {"+5", 5},
      {"12\r\n", 12},
      {"99999999999999999999", INT64_MAX},
      {"-99999999999999999999", INT64_MIN},
  };
  for (const SFall& f : kaFaelle) EXPECT_EQ(ifnDezimalStringZuZahl(f.pcText), f.iWert) << f.pcText;
}

}  // namespace
