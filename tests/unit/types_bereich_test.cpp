// The value-range table and the literal range checks.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <random>
#include <string>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/eibhelper.h"

using namespace NEibHelfer;

namespace {

// These texts must match the library's messages byte for byte, since the tests compare whole
// texts. Range failures append " [min:max]" to the too-large and too-small texts, using the bound
// texts exactly as given; the too-long text never gets a suffix.
const std::string kstZuGross = "Vorgabewert zu groß für gegebenen Datentyp";
const std::string kstZuKlein = "Vorgabewert zu klein für gegebenen Datentyp";
const std::string kstZuLang = "String zu lang. Bitte auch Sonderzeichen mit Speicherbedarf >1 Byte bedenken.";
// This notice goes to stdout, framed by newlines, when the verbose level is 3 and a value or bound
// could not be read, so the range was skipped. At level 2 it is not printed (see
// VerboseNoticeWhenNotChecked).
const std::string kstNichtGeprueft = "Variablen mit passenden Datentyp. Bereich wird aber nicht geprüft.";

// Selects which template instance ifnPruefe calls. Only the numeric kinds have a name form;
// eString always uses the plain check.
enum EInstanz { eInt, eLongLong, eULongLong, eLongDouble, eDouble, eString };

// Runs one check; returns the error number (0: passed) and its text.
int ifnPruefe(EInstanz eInst, const std::string& stWert, const SWerte& sBereich, std::string* pstText = nullptr,
              bool bOderName = false) {
  // The checks report a failure only by throwing CRuntimeError, so a normal return means the value
  // passed. That makes 0 the pass code, while the exception's eID is returned as is: 16 too large,
  // 17 too small, 34 too long, as the tests below expect.
  try {
    switch (eInst) {
      case eInt:
        // The conditional is evaluated only for its call. With bOderName set, the name form lets
        // texts that are not numbers through, but still range-checks texts that read as numbers.
        bOderName ? vtfnCheckeWerteBereichOderName<int>(stWert, sBereich)
                  : vtfnCheckeWerteBereich<int>(stWert, sBereich);
        break;
      case eLongLong:
        bOderName ? vtfnCheckeWerteBereichOderName<long long>(stWert, sBereich)
                  : vtfnCheckeWerteBereich<long long>(stWert, sBereich);
        break;
      case eULongLong:
        bOderName ? vtfnCheckeWerteBereichOderName<unsigned long long>(stWert, sBereich)
                  : vtfnCheckeWerteBereich<unsigned long long>(stWert, sBereich);
        break;
      case eLongDouble:
        bOderName ? vtfnCheckeWerteBereichOderName<long double>(stWert, sBereich)
                  : vtfnCheckeWerteBereich<long double>(stWert, sBereich);
        break;
      case eDouble:
        bOderName ? vtfnCheckeWerteBereichOderName<double>(stWert, sBereich)
                  : vtfnCheckeWerteBereich<double>(stWert, sBereich);
        break;
      case eString:
        // bOderName is ignored here.
        vtfnCheckeWerteBereich<std::string>(stWert, sBereich);
        break;
    }
  } catch (const NMeldungen::CRuntimeError& e) {
    // pstText is written only on failure. A caller that reuses one string keeps the previous
    // message after a passing call, so each text check below directly follows a failing call.
    if (pstText != nullptr) *pstText = e.stMeldung;
    return e.eID;
  }
  return 0;
}

// Scope guard for sOptions.uVerbose: it sets the level and restores the earlier one in the
// destructor, even when an ASSERT leaves the scope early. This keeps one test's level from
// reaching later tests.
class CVerbose {
 public:
  explicit CVerbose(unsigned u) : uAlt(sOptions.uVerbose) { sOptions.uVerbose = u; }
  ~CVerbose() { sOptions.uVerbose = uAlt; }

 private:
  unsigned uAlt;
};

// ---- The tables ----

TEST(Sektionen, SectionNamesInPositionOrder) {
  // vcSektionen is indexed by the section enum, so its order must equal the enum order. eSekZarvo
  // is index 2 and eSekKNXDevices is the last index, 16.
  NInternals::vfnInitSektionen();
  const std::vector<std::string> vcErwartet = {
      "ETS-ESF",   "ShowETSAdresses", "Zarvo", "Output", "Location", "Macros", "MacroLibs", "MailConf", "WebServer",
      "RS232", "Performance", "FTP", "InitGA", "NTP", "Ports", "ModBusTCP", "KNXDevices"};
  EXPECT_EQ(NInternals::vcSektionen, vcErwartet);
  EXPECT_EQ(NInternals::vcSektionen[NInternals::eSekZarvo], "Zarvo");
  EXPECT_EQ(NInternals::vcSektionen[NInternals::eSekKNXDevices], "KNXDevices");
}

TEST(Sektionen, EsfColumnNamesInColumnOrder) {
  // The names hold two-byte UTF-8 sequences written as escapes, so the comparison is byte-exact
  // whatever encoding the source file is saved in.
  const std::vector<std::string> vcErwartet = {"Hauptgruppe", "Mittelgruppe", "Adresse", "Name", "Typ", "Prio",
                                               "Schl\xC3\xBCssel", "SichereGer\xC3\xA4teKommuniktion"};
  EXPECT_EQ(NInternals::vcEIBEigenschaften, vcErwartet);
  EXPECT_EQ(NInternals::vcEIBEigenschaften[NInternals::eEigSichereGeraete], "SichereGer\xC3\xA4teKommuniktion");
}

TEST(Sektionen, InitTwiceChangesNothing) {
  NInternals::vfnInitSektionen();
  NInternals::vfnInitSektionen();
  // A second init must not append again. The sizes stay at the 17 sections, the 8 columns and the
  // 25 rows of kaZeilen.
  EXPECT_EQ(NInternals::vcSektionen.size(), 17u);
  EXPECT_EQ(NInternals::vcEIBEigenschaften.size(), 8u);
  EXPECT_EQ(NInternals::mpDatenbereich.size(), 25u);
}

// Every row: its bounds pass, one past each bound is refused, checked with
// the number type its readers use (u64 unsigned, other integers signed 64
// bit, floats extended precision, strings by byte length).
struct SZeile {
  // The key into mpDatenbereich; keys are case-sensitive.
  const char* pcTyp;
  EInstanz eInst;
  // Expected bound texts; they are compared as strings, so the spelling matters ("670760.0" is not
  // "670760").
  const char* pcMin;
  const char* pcMax;
  const char* pcUnter;  // one below the minimum (nullptr: none)
  const char* pcUeber;  // one above the maximum
};

// Exactly 25 rows, one per table entry; RowsHoldTheirBounds asserts the counts are equal. For u08,
// -1 and 256 are the values just outside. u64 has no below case because "-1" wraps for an unsigned
// read. Its above value, and s64's above value, do not fit the type, so they are refused as too
// large because they have no leading minus. The float rows step the last printed digit rather than
// by one. The string rows bound a byte length and have no outside values.
const SZeile kaZeilen[] = {
    {"%", eLongLong, "0", "100", "-1", "101"},
    {"phy", eLongLong, "0", "1", "-1", "2"},
    {"b01", eLongLong, "0", "1", "-1", "2"},
    {"b02", eLongLong, "0", "3", "-1", "4"},
    {"b04", eLongLong, "0", "15", "-1", "16"},
    {"u08", eLongLong, "0", "255", "-1", "256"},
    {"u16", eLongLong, "0", "65535", "-1", "65536"},
    {"u24", eLongLong, "0", "16777215", "-1", "16777216"},
    {"u32", eLongLong, "0", "4294967295", "-1", "4294967296"},
    {"u40", eLongLong, "0", "1099511627775", "-1", "1099511627776"},
    {"u48", eLongLong, "0", "281474976710655", "-1", "281474976710656"},
    {"u54", eLongLong, "0", "18014398509481983", "-1", "18014398509481984"},
    {"u64", eULongLong, "0", "18446744073709551615", nullptr, "18446744073709551616"},
    {"s08", eLongLong, "-127", "127", "-128", "128"},
    {"s16", eLongLong, "-32767", "32767", "-32768", "32768"},
    {"s32", eLongLong, "-2147483647", "2147483647", "-2147483648", "2147483648"},
    {"s64", eLongLong, "-9223372036854775807", "9223372036854775807", "-9223372036854775808",
     "9223372036854775808"},
    {"f16", eLongDouble, "-670760.0", "670760.0", "-670760.1", "670760.1"},
    {"f32", eLongDouble, "-3.40282e+38", "3.40282e+38", "-3.40283e+38", "3.40283e+38"},
    {"t24", eLongLong, "0", "1", "-1", "2"},
    {"d24", eLongLong, "0", "1", "-1", "2"},
    {"y64", eLongLong, "0", "1", "-1", "2"},
    {"c14", eString, "0", "14", nullptr, nullptr},
    {"c1400", eString, "0", "1400", nullptr, nullptr},
    {"cxx", eString, "0", "65534", nullptr, nullptr},
};

// Every row must be present with its exact texts. Extra rows are caught by the size assertion
// above.
TEST(Datenbereich, RowsHoldTheirBounds) {
  ASSERT_EQ(NInternals::mpDatenbereich.size(), sizeof(kaZeilen) / sizeof(kaZeilen[0]));
  for (const SZeile& z : kaZeilen) {
    const auto it = NInternals::mpDatenbereich.find(z.pcTyp);
    ASSERT_NE(it, NInternals::mpDatenbereich.end()) << z.pcTyp;
    EXPECT_EQ(it->second.stMin, z.pcMin) << z.pcTyp;
    EXPECT_EQ(it->second.stMax, z.pcMax) << z.pcTyp;
  }
  // There is no f64 row, and an upper-case key such as "U08" is not found.
  EXPECT_EQ(NInternals::mpDatenbereich.count("f64"), 0u);
  EXPECT_EQ(NInternals::mpDatenbereich.count("U08"), 0u);
}

TEST(Datenbereich, EveryRowAtAndPastItsBounds) {
  for (const SZeile& z : kaZeilen) {
    if (z.eInst == eString) continue;
    const SWerte sBereich = NInternals::mpDatenbereich.at(z.pcTyp);
    // Built from the row's own bound texts, because the checks print the bounds unchanged. For u08
    // it gives " [0:255]".
    const std::string stSuffix = std::string(" [") + z.pcMin + ":" + z.pcMax + "]";
    std::string stText;
    EXPECT_EQ(ifnPruefe(z.eInst, z.pcMin, sBereich), 0) << z.pcTyp;
    EXPECT_EQ(ifnPruefe(z.eInst, z.pcMax, sBereich), 0) << z.pcTyp;
    // The above value is always tested. For u64 and s64 it cannot be read at all, yet it still
    // gives 16 with the same suffix.
    EXPECT_EQ(ifnPruefe(z.eInst, z.pcUeber, sBereich, &stText), 16) << z.pcTyp;
    EXPECT_EQ(stText, kstZuGross + stSuffix) << z.pcTyp;
    if (z.pcUnter != nullptr) {
      EXPECT_EQ(ifnPruefe(z.eInst, z.pcUnter, sBereich, &stText), 17) << z.pcTyp;
      EXPECT_EQ(stText, kstZuKlein + stSuffix) << z.pcTyp;
    }
  }
}

// Only the byte length is bounded. An empty text meets the minimum of 0; uMax bytes pass; uMax+1
// fail with 34 and no range suffix. For cxx, stoul gives 65534.
TEST(Datenbereich, StringRowsBoundTheByteLength) {
  for (const SZeile& z : kaZeilen) {
    if (z.eInst != eString) continue;
    const SWerte sBereich = NInternals::mpDatenbereich.at(z.pcTyp);
    const std::size_t uMax = std::stoul(z.pcMax);
    std::string stText;
    EXPECT_EQ(ifnPruefe(eString, "", sBereich), 0) << z.pcTyp;
    EXPECT_EQ(ifnPruefe(eString, std::string(uMax, 'x'), sBereich), 0) << z.pcTyp;
    EXPECT_EQ(ifnPruefe(eString, std::string(uMax + 1, 'x'), sBereich, &stText), 34) << z.pcTyp;
    EXPECT_EQ(stText, kstZuLang);
  }
}

// The number type decides more than the table does. "5000000000000" does not fit int, so the int
// check refuses the value before the bounds are read. As long long it reads and lies above u40's
// 1099511627775, so it is also 16. 500000000000 is below that maximum and passes.
TEST(Datenbereich, PlainNumberAgainstU08WithInt) {
  const SWerte sU08 = NInternals::mpDatenbereich.at("u08");
  std::string stText;
  EXPECT_EQ(ifnPruefe(eInt, "256", sU08, &stText), 16);
  EXPECT_EQ(stText, kstZuGross + " [0:255]");
  EXPECT_EQ(ifnPruefe(eInt, "5000000000000", NInternals::mpDatenbereich.at("u40")), 16);
  EXPECT_EQ(ifnPruefe(eLongLong, "5000000000000", NInternals::mpDatenbereich.at("u40")), 16);
  EXPECT_EQ(ifnPruefe(eLongLong, "500000000000", NInternals::mpDatenbereich.at("u40")), 0);
}

// ---- Numeric instances ----

struct SFall {
  // The expected result of ifnPruefe: 0, 16 or 17.
  EInstanz eInst;
  const char* pcMin;
  const char* pcMax;
  const char* pcWert;
  int iFehler;
};

// The bounds come straight from each case's texts, not from the table. "+7" reads as 7. For
// unsigned long long, "-1" becomes the largest value: it exceeds 255, but it equals the maximum
// 18446744073709551615 and so passes.
TEST(Wertebereich, NumericInstances) {
  const SFall kaFaelle[] = {
      {eInt, "0", "255", "255", 0},
      {eInt, "0", "255", "0", 0},
      {eInt, "0", "255", "+7", 0},
      {eInt, "0", "255", "256", 16},
      {eInt, "0", "255", "-1", 17},
      {eULongLong, "0", "255", "-1", 16},  // wraps to the largest value
      {eULongLong, "0", "18446744073709551615", "-1", 0},
      {eULongLong, "60", "86400", "59", 17},
      {eULongLong, "3000", "30000", "30000", 0},
      {eInt, "-127", "127", "-128", 17},
      {eDouble, "-3.40282e+38", "3.40282e+38", "1e39", 16},
      {eDouble, "-3.40282e+38", "3.40282e+38", "1e38", 0},
      {eDouble, "-3.40282e+38", "3.40282e+38", "-1e39", 17},
      {eLongDouble, "-3.40282e+38", "3.40282e+38", "inf", 16},
      {eLongDouble, "-3.40282e+38", "3.40282e+38", "-inf", 17},
      {eLongDouble, "-3.40282e+38", "3.40282e+38", "nan", 0},  // compares false both ways
      {eLongDouble, "-670760.0", "670760.0", "2.5", 0},
      {eLongLong, "-9223372036854775807", "9223372036854775807", "-9223372036854775807", 0},
  };
  // The message prints the case's value, bounds and kind number, so a failing row can be
  // identified among the others.
  for (const SFall& f : kaFaelle)
    EXPECT_EQ(ifnPruefe(f.eInst, f.pcWert, SWerte{f.pcMin, f.pcMax}), f.iFehler)
        << f.pcWert << " in " << f.pcMin << ":" << f.pcMax << " (" << f.eInst << ")";
}

// A text that is meant to be a number but is none of the checked type is
// refused like an out-of-range value, by its sign.
TEST(Wertebereich, UnreadableValueIsRefused) {
  // These values must be read whole by lexical_cast: no blanks around them, no hex, no decimal
  // point or exponent for integers, and no comma. A value that cannot be read is refused by its
  // first character. A leading '-' gives 17, as for "-", "-3000000000" (overflows int) and "-x".
  // Anything else gives 16, including "" and "1e999", which overflows double.
  const SFall kaFaelle[] = {
      {eInt, "0", "255", "1.5", 16},
      {eInt, "0", "255", "0x10", 16},
      {eInt, "0", "255", " 5", 16},
      {eInt, "0", "255", "5 ", 16},
      {eInt, "0", "255", "", 16},
      {eInt, "0", "255", "abc", 16},
      {eInt, "0", "255", "3000000000", 16},
      {eInt, "-100", "100", "-3000000000", 17},
      {eInt, "0", "255", "-", 17},
      {eLongLong, "0", "1", "1e3", 16},
      {eULongLong, "0", "18446744073709551615", "18446744073709551616", 16},
      {eDouble, "-1", "1", "x1", 16},
      {eDouble, "-1", "1", "-x", 17},
      {eDouble, "-1", "1", "1e999", 16},
      {eLongDouble, "-1", "1", "1,5", 16},
  };
  for (const SFall& f : kaFaelle) {
    std::string stText;
    EXPECT_EQ(ifnPruefe(f.eInst, f.pcWert, SWerte{f.pcMin, f.pcMax}, &stText), f.iFehler) << "'" << f.pcWert << "'";
    // The expected text is derived from the expected number. The range suffix is printed even
    // though the value itself was never compared.
    const std::string& stKern = f.iFehler == 16 ? kstZuGross : kstZuKlein;
    EXPECT_EQ(stText, stKern + " [" + f.pcMin + ":" + f.pcMax + "]") << "'" << f.pcWert << "'";
  }
}

// In the name form, a text that is not a number (a possible name) passes. A readable number is
// still checked: "256" gives 16 for every numeric kind, and "-1" read as int gives 17.
TEST(Wertebereich, NameFormLetsNonNumbersThrough) {
  const SWerte s0255{"0", "255"};
  for (EInstanz e : {eInt, eLongLong, eULongLong, eLongDouble, eDouble}) {
    EXPECT_EQ(ifnPruefe(e, "Licht_Flur", s0255, nullptr, true), 0) << e;
    EXPECT_EQ(ifnPruefe(e, "256", s0255, nullptr, true), 16) << e;
    EXPECT_EQ(ifnPruefe(e, "200", s0255, nullptr, true), 0) << e;
  }
  EXPECT_EQ(ifnPruefe(eInt, "-1", s0255, nullptr, true), 17);
}

// If either bound cannot be read, no range is checked, including the default SWerte{}. The value
// is read before the bounds, though, so an unreadable value still fails with 16.
TEST(Wertebereich, UnreadableBoundChecksNothing) {
  for (const SWerte& s : {SWerte{"", ""}, SWerte{"0", "x"}, SWerte{"a", "10"}, SWerte{}}) {
    EXPECT_EQ(ifnPruefe(eULongLong, "99999", s), 0);
    EXPECT_EQ(ifnPruefe(eDouble, "-5", s), 0);
    EXPECT_EQ(ifnPruefe(eInt, "abc", s), 16);  // the value is read first
  }
}

// At level 3, a check that was skipped prints the notice on stdout and an "Error: " line on
// stderr. This happens both for a value the name form could not read and for unreadable bounds. At
// level 2 both streams stay empty. Each capture is read before the next one starts.
TEST(Wertebereich, VerboseNoticeWhenNotChecked) {
  {
    CVerbose v(3);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ifnPruefe(eInt, "1.5", SWerte{"0", "255"}, nullptr, true), 0);
    const std::string stOut = ::testing::internal::GetCapturedStdout();
    const std::string stErr = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stErr.rfind("Error: ", 0), 0u) << stErr;
    EXPECT_EQ(stErr.back(), '\n');
    EXPECT_EQ(stOut, "\n" + kstNichtGeprueft + "\n");
  }
  {
    CVerbose v(3);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ifnPruefe(eULongLong, "7", SWerte{}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n" + kstNichtGeprueft + "\n");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error: "), std::string::npos);
  }
  {
    CVerbose v(2);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ifnPruefe(eInt, "1.5", SWerte{"0", "255"}, nullptr, true), 0);
    // The empty maximum cannot be read, so the check is skipped silently at this level.
    EXPECT_EQ(ifnPruefe(eInt, "1", SWerte{"0", ""}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

// ---- String instance ----

TEST(Wertebereich, StringLengths) {
  // The string check compares the byte count of the text against the bounds read as numbers.
  std::string stText;
  const SWerte s014{"0", "14"};
  EXPECT_EQ(ifnPruefe(eString, std::string(14, 'a'), s014), 0);
  // 13 letters and one umlaut are 15 bytes.
  EXPECT_EQ(ifnPruefe(eString, std::string(13, 'a') + "\xC3\xA4", s014, &stText), 34);
  EXPECT_EQ(stText, kstZuLang);
  EXPECT_EQ(ifnPruefe(eString, std::string(70000, 'a'), SWerte{"0", "0"}), 0);  // "0": no limit
  // One byte against a minimum of 2 fails with 17. A maximum of "0" means no limit here.
  EXPECT_EQ(ifnPruefe(eString, "a", SWerte{"2", "0"}, &stText), 17);
  EXPECT_EQ(stText, kstZuKlein);  // no range suffix
  // "00" reads as zero but is not the text "0", so a limit of zero bytes applies and 2 bytes give
  // 34.
  EXPECT_EQ(ifnPruefe(eString, "ab", SWerte{"2", "00"}, &stText), 34);  // only exactly "0" lifts the limit
  // A bound that cannot be read checks nothing on its side.
  EXPECT_EQ(ifnPruefe(eString, std::string(100, 'a'), SWerte{"0", "99999999999"}), 0);
  // Minimum "x" cannot be read, so an empty text passes. The readable maximum of 14 still refuses
  // 15 bytes.
  EXPECT_EQ(ifnPruefe(eString, "", SWerte{"x", "14"}), 0);
  EXPECT_EQ(ifnPruefe(eString, std::string(15, 'a'), SWerte{"x", "14"}), 34);
}

}  // namespace

// ---- Read texts are kept ----

namespace {

// The plain form of a check: every text read anew, as the library reads it.
template <typename T>
int ifnPlainPruefung(const std::string& stWert, const SWerte& sBereich) {
  // This is a reference model of the check. It reads the value first; an unreadable value gives 17
  // with a leading '-' and 16 otherwise, as in UnreadableValueIsRefused. An unreadable bound then
  // gives 0. The maximum is compared before the minimum, so if min > max, a value above max
  // reports 16.
  T wert{}, min{}, max{};
  try {
    wert = boost::lexical_cast<T>(stWert);
  } catch (const boost::bad_lexical_cast&) {
    return !stWert.empty() && stWert[0] == '-' ? 17 : 16;
  }
  try {
    min = boost::lexical_cast<T>(sBereich.stMin);
    max = boost::lexical_cast<T>(sBereich.stMax);
  } catch (const boost::bad_lexical_cast&) {
    return 0;
  }
  if (wert > max) return 16;
  if (wert < min) return 17;
  return 0;
}

// Texts of numbers and near-numbers: digits, signs, points, exponents,
// blanks, letters, empty texts and texts far beyond every type.
std::string stfnZahlText(std::mt19937& zufall) {
  // The digits appear four times so that numbers are drawn most often. The letters can form "inf"
  // and "nan" and other non-numbers. sizeof - 1 leaves out the terminating NUL.
  static const char kacZeichen[] = "0123456789012345678901234567890123456789-+.eE xinfa";
  std::string st;
  // The length is 0 to 23, so empty texts occur, and so do digit strings longer than any type can
  // hold.
  const unsigned uLaenge = zufall() % 24;
  for (unsigned u = 0; u < uLaenge; ++u) st += kacZeichen[zufall() % (sizeof kacZeichen - 1)];
  return st;
}

template <typename T>
void vfnVergleicheMitPlain(EInstanz eInst, std::mt19937& zufall) {
  // The mix includes bounds that cannot be read: "x" for every type, and "1e10" or "-671088.64"
  // for the integer types, which must then pass any readable value. The 2^64-1 maximum cannot be
  // read by the signed types.
  const SWerte kaBereiche[] = {{"0", "255"}, {"-128", "127"}, {"-671088.64", "670760.96"}, {"0", "1e10"},
                               {"x", "5"},   {"-1e38", "1e38"}, {"0", "18446744073709551615"}};
  for (int i = 0; i < 3000; ++i) {
    // Every third value is a plain integer. zufall() % 2000 gives 0..1999, and subtracting 1000
    // gives -1000..999, which often lies on both sides of the small ranges.
    const std::string stWert = i % 3 == 0 ? std::to_string(static_cast<long long>(zufall() % 2000) - 1000) : stfnZahlText(zufall);
    const SWerte& sBereich = kaBereiche[zufall() % (sizeof kaBereiche / sizeof kaBereiche[0])];
    // ASSERT stops at the first mismatch, so a fault produces one report instead of thousands. The
    // same text is checked twice to compare the kept result with the model as well.
    const int iPlain = ifnPlainPruefung<T>(stWert, sBereich);
    // The first check reads the text, the second finds what was read.
    ASSERT_EQ(ifnPruefe(eInst, stWert, sBereich), iPlain) << "[" << stWert << "]";
    ASSERT_EQ(ifnPruefe(eInst, stWert, sBereich), iPlain) << "[" << stWert << "] again";
  }
}

}  // namespace

TEST(Wertebereich, ChecksOfKeptTextsAnswerAsReadingEveryTextAnew) {
  // A fixed seed makes the 15000 cases (3000 for each of five types) the same on every run. All
  // types share the generator, so each type gets different texts.
  std::mt19937 zufall(4711);
  vfnVergleicheMitPlain<int>(eInt, zufall);
  vfnVergleicheMitPlain<long long>(eLongLong, zufall);
  vfnVergleicheMitPlain<unsigned long long>(eULongLong, zufall);
  vfnVergleicheMitPlain<long double>(eLongDouble, zufall);
  vfnVergleicheMitPlain<double>(eDouble, zufall);
}
