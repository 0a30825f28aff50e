// [KNXDevices]: the KNX Secure devices.
#include "esf_test_helfer.h"

namespace {

using NEsfTest::Anwenderfehler;
using NEsfTest::vfnKonsoleAufFehlerstrom;

// Thirty-two hex digits, the key length the third message below demands; every row reuses it, so
// each expected message that echoes a row shows "****" wherever this key, or any field that could
// be a key, stands.
const std::string kstKey = "00112233445566778899AABBCCDDEEFF";

// No members of its own: each test starts from the ESF fixture with fresh tables, object 0 in
// place, no import addresses and no Modbus settings.
class KnxDevices : public CEsfUmgebung {};

TEST_F(KnxDevices, EveryDeviceRowBecomesADeviceObject) {
  // Comment-only, blank and mixed-comment lines are skipped; a leading "+", a leading blank and
  // doubled tabs are accepted, so only the three data rows count, and the "[Zarvo]" header ends
  // the section.
  Quelle({"[KNXDevices]", "// Geräte", "", "   ", "/* a */// b", "17\t" + kstKey + "\t1000",
          "+12\t\t" + kstKey + "\t\t281474976710655", " 5\t" + kstKey + "\t0", "[Zarvo]"});
  // Object 0 already exists, so the new device objects are found by their offset from this count.
  const std::size_t uVorher = vcObjekte.size();
  EXPECT_EQ(NVelqor::ifnParseKNXDevices(quelle, vcObjekte), 1);
  // One object per data row, appended in row order at the end of the vector.
  ASSERT_EQ(vcObjekte.size(), uVorher + 3);
  struct SErwartet {
    const char* kstAdresse;
    const char* kstZaehler;
  };
  // The counter is printed as "0x" and twelve lower-case hex digits: 1000 is 0x3e8, padded to
  // 0x0000000003e8; 281474976710655 (2^48 - 1) is the largest value and gives 0xffffffffffff; 0
  // gives twelve zeros. The address keeps its written form, sign and blank included.
  const SErwartet kaErwartet[] = {{"17", "0x0000000003e8"}, {"+12", "0xffffffffffff"}, {" 5", "0x000000000000"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const NVelqor::CObjekt* p = vcObjekte[uVorher + i];
    EXPECT_EQ(p->eTyp, 216);
    EXPECT_EQ(p->eBitLen, NEibHelfer::eBit16);
    EXPECT_EQ(p->eCalcTyp, NEibHelfer::eCalcUnsigned);
    // Both "fest" flags are set together with the 16-bit unsigned type.
    EXPECT_TRUE(p->bBitLenFest && p->bCalcTypFest);
    EXPECT_EQ(p->stWert, kaErwartet[i].kstAdresse);
    EXPECT_EQ(p->stName, kstKey);  // as written
    EXPECT_EQ(p->stFunktional, kaErwartet[i].kstZaehler);
    // The key goes into the object's name but is not entered as a variable.
    EXPECT_EQ(Var(p->stName), nullptr);
  }
}

TEST_F(KnxDevices, NoSectionOrOnlyCommentsMakeNoObject) {
  for (const std::vector<std::string>& vcQuelle :
       {std::vector<std::string>{"[Zarvo]", "x = 1"}, std::vector<std::string>{"[KNXDevices]", "// c", "/* c */  "}}) {
    Quelle(vcQuelle);
    const std::size_t uVorher = vcObjekte.size();
    // Both sources return 1 and leave the object vector unchanged.
    EXPECT_EQ(NVelqor::ifnParseKNXDevices(quelle, vcObjekte), 1);
    EXPECT_EQ(vcObjekte.size(), uVorher);
  }
}

// A bad row is user error 123 naming the row; its key is never shown.
TEST_F(KnxDevices, BadRowsAreUserError123) {
  // The row is appended straight after the message as "in >row<", with no blank before "in".
  const std::string stSpalten = "Falsches Format: Es müssen exakt 3 definiert werden";
  const std::string stHex = "Adresse muss aus gültigen Hexziffern bestehen => ";
  struct SFall {
    std::string stZeile;
    std::string stMeldung;
  };
  const SFall kaFaelle[] = {
      // Columns separated by blanks run together.
      {"17 " + kstKey + " 1000", stSpalten + "in >17 ****<"},
      {"17\t" + kstKey, stSpalten + "in >17\t****<"},
      {"17\t" + kstKey + "\t1000\tx", stSpalten + "in >17\t****\t****\t****<"},
      {"\t", stSpalten + "in >\t<"},
      {"  // note", stSpalten + "in >  ****<"},
      // The device address.
      {"1.1.5\t" + kstKey + "\t1", stHex + ".1.5in >1.1.5\t****\t1<"},
      {"0x11\t" + kstKey + "\t1", stHex + "x11in >0x11\t****\t1<"},
      {"17 \t" + kstKey + "\t1", stHex + " in >17 \t****\t1<"},
      {"a\t" + kstKey + "\t1", stHex + "ain >a\t****\t1<"},
      {"65536\t" + kstKey + "\t1", "Geräteadresse nicht erlaubt => 65536in >65536\t****\t1<"},
      {"-5\t" + kstKey + "\t1", "Geräteadresse nicht erlaubt => -5in >-5\t****\t1<"},
      // A number longer than any address may be a key of decimal digits.
      {"99999999999999999999\t" + kstKey + "\t1", "Geräteadresse nicht erlaubt => ****in >****\t****\t1<"},
      // The key.
      {"17\t" + kstKey.substr(1) + "\t1", "Schlüssel muss aus 32 Hexziffern bestehenin >17\t****\t1<"},
      {"17\tg" + kstKey.substr(1) + "\t1", "Schlüssel muss aus gültigen Hexziffern bestehen => ****in >17\t****\t1<"},
      // The sequence counter.
      {"17\t" + kstKey + "\t-5", "Der Sequenzcounter muss im Dezimalformat vorliegen  => >-5< in >17\t****\t-5<"},
      {"17\t" + kstKey + "\t1e3", "Der Sequenzcounter muss im Dezimalformat vorliegen  => >1e3< in >17\t****\t1e3<"},
      {"17\t" + kstKey + "\t281474976710656",
       "Sequenzzähler zu groß: 281474976710656 in >17\t****\t281474976710656<"},
      {"17\t" + kstKey + "\t99999999999999999999999", "Sequenzzähler zu groß: **** in >17\t****\t****<"},
      // A key in the wrong column is not shown either.
      {kstKey + "\t17\t1000", stHex + "****in >****\t****\t1000<"},
      {"-" + kstKey + "\t17\t1000", stHex + "****in >****\t****\t1000<"},
      {"17\t1000\t" + kstKey, "Schlüssel muss aus 32 Hexziffern bestehenin >17\t****\t****<"},
      {"17\t1000\t00112233445566778899001122334455", "Schlüssel muss aus 32 Hexziffern bestehenin >17\t****\t****<"},
      {"17\t" + kstKey + "\t00112233445566778899001122334455",
       "Sequenzzähler zu groß: **** in >17\t****\t****<"},
      {"17\t" + kstKey + "\t" + kstKey,
       "Der Sequenzcounter muss im Dezimalformat vorliegen  => >****< in >17\t****\t****<"},
      {kstKey + "\tx", stSpalten + "in >****\t****<"},
      {kstKey + " 17", stSpalten + "in >****<"},
  };
  // Every row ends the run with 123, whatever field fails; NeuBeginnen gives each row the state of
  // a fresh process.
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stZeile);
    NeuBeginnen();
    Quelle({"[KNXDevices]", f.stZeile});
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { NVelqor::ifnParseKNXDevices(quelle, vcObjekte); }, &stKonsole), 123);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, Anwenderfehler("[KNXDevices] : " + f.stMeldung, 123))) << stKonsole;
  }
}

TEST_F(KnxDevices, EnglishMessages) {
  NEsfTest::CEnglisch cEnglisch;
  // Only two columns, so the column-count check fails before any field is read.
  Quelle({"[KNXDevices]", "17\t" + kstKey});
  // The console goes to the error stream first, since EXPECT_EXIT matches only what the child
  // writes there; the key is masked in English too.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), NVelqor::ifnParseKNXDevices(quelle, vcObjekte)), ::testing::ExitedWithCode(123),
              NEsfTest::stfnWoertlich("!! User Error !!\n  [KNXDevices] : Wrong format: 3 properties must be defined "
                                      "(exactly)in >17\t****<\n EC:123\n"));
}

}  // namespace
