// [InitGA]: group addresses read at start-up.
#include "esf_test_helfer.h"

namespace {

using NEsfTest::Anwenderfehler;
using NEsfTest::vfnKonsoleAufFehlerstrom;

class InitGA : public CEsfUmgebung {
 protected:
  // Three imported addresses: one bit, one without a known length (its
  // input object open), and one that no import statement reads.
  void SetUp() override {
    CEsfUmgebung::SetUp();
    Importe();
  }
  // A fresh object graph with the three addresses.
  void Importe() {
    vcObjekte.clear();
    vcImport.clear();
    Zuruecksetzen();
    NVordefiniert::vcImportAdressen.clear();
    Auswerten("");
    ::testing::internal::CaptureStdout();
    Importieren({"A.B.1/2/3\tLicht\tEIS 1 (1 Bit)\tLow", "A.B.1/2/4\tOffen\tDPT 5\tLow"});
    Importieren({"A.B.1/2/5\tOhne\tEIS 1 (1 Bit)\tLow"}, false);
    ::testing::internal::GetCapturedStdout();
  }
  int Lesen(std::vector<std::string> vcSektion) {
    vcSektion.insert(vcSektion.begin(), "[InitGA]");
    Quelle(vcSektion);
    return NVelqor::ifnParseInitGA(quelle, vcObjekte);
  }
  const NVelqor::CObjekt* Input(const std::string& stName) { return Funktional("input(" + stName + ")"); }
};

TEST_F(InitGA, NoSectionOrNoNameReadsNothing) {
  Quelle({"[Zarvo]", "x = 1"});
  EXPECT_EQ(NVelqor::ifnParseInitGA(quelle, vcObjekte), 2);
  EXPECT_EQ(Lesen({"// c", "", "   ", "/* c */"}), 2);
  for (const NVelqor::CObjekt* p : vcObjekte) EXPECT_FALSE(p->bInitGA);
}

TEST_F(InitGA, NamedAddressesAreMarked) {
  EXPECT_EQ(Lesen({"\"Licht-1/2/3\"", "  \t\"Ohne-1/2/5\"  ", "\"Licht-1/2/3\""}), 1);
  EXPECT_TRUE(Var("\"Licht-1/2/3\"")->bInitGA);
  EXPECT_TRUE(Var("\"Ohne-1/2/5\"")->bInitGA);
  EXPECT_FALSE(Var("\"Offen-1/2/4\"")->bInitGA);
}

// The keyword types the input object of the address; written in any case
// and after blanks or a tab.
TEST_F(InitGA, AKeywordTypesTheInputObject) {
  for (const char* kstZeile : {"\"Offen-1/2/4\"u08", "\"Offen-1/2/4\" u08", "\"Offen-1/2/4\"\tU08"}) {
    Importe();
    EXPECT_EQ(Lesen({kstZeile}), 1);
    ASSERT_NE(Input("\"Offen-1/2/4\""), nullptr);
    EXPECT_EQ(Input("\"Offen-1/2/4\"")->eBitLen, NEibHelfer::eBit8) << kstZeile;
    EXPECT_EQ(Input("\"Offen-1/2/4\"")->eCalcTyp, NEibHelfer::eCalcUnsigned) << kstZeile;
  }
}

TEST_F(InitGA, AKeywordThatAgreesOrIsPhyChangesNothing) {
  EXPECT_EQ(Lesen({"\"Licht-1/2/3\" b01", "\"Offen-1/2/4\" phy"}), 1);
  EXPECT_EQ(Input("\"Licht-1/2/3\"")->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(Input("\"Offen-1/2/4\"")->eBitLen, NEibHelfer::eBitUndef);
}

// The program never reads the address: the keyword is checked and goes
// nowhere.
TEST_F(InitGA, AKeywordWithoutInputObjectIsNotApplied) {
  EXPECT_EQ(Lesen({"\"Ohne-1/2/5\" u16"}), 1);
  EXPECT_TRUE(Var("\"Ohne-1/2/5\"")->bInitGA);
  EXPECT_EQ(Var("\"Ohne-1/2/5\"")->eBitLen, NEibHelfer::eBit1);
}

TEST_F(InitGA, FaultsEndTheRun) {
  const std::string stUnbekannt = "\n  Sektion [InitGA] enthält unbekannte Eib-Adresse: >";
  struct SFall {
    std::vector<std::string> vcZeilen;
    int iNummer;
    std::string stMeldung;
  };
  const SFall kaFaelle[] = {
      // Lines without a quoted name.
      {{"Licht-1/2/3"}, 86, stUnbekannt + "Licht-1/2/3<"},
      {{"input(\"Licht-1/2/3\")"}, 86, stUnbekannt + "input(\"Licht-1/2/3\")<"},
      {{"\"Licht-1/2/3"}, 86, stUnbekannt + "\"Licht-1/2/3<"},
      // Names no import has; the first in byte order is reported.
      {{"\"Zett-1/1/1\"", "\"Licht-1/2/3\"", "\"Anna-1/1/1\" x99"}, 86, stUnbekannt + "\"Anna-1/1/1\"<"},
      // Keywords.
      {{"\"Licht-1/2/3\" u08 "}, 18, "[InitGA] : Ungültiger Datentypin >\"Licht-1/2/3\"u08 <"},
      {{"\"Licht-1/2/3\" // c"}, 18, "[InitGA] : Ungültiger Datentypin >\"Licht-1/2/3\"// c<"},
      // A bad keyword is found before an unmatched name that sorts first.
      {{"\"Anna-1/1/1\"", "\"Licht-1/2/3\" x99"}, 18, "[InitGA] : Ungültiger Datentypin >\"Licht-1/2/3\"x99<"},
      // A type the input object already has otherwise.
      {{"\"Licht-1/2/3\" u08"}, 12, "[InitGA] : Falscher Datentypin >\"Licht-1/2/3\"u08<"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.vcZeilen.back());
    NeuBeginnen();
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { Lesen(f.vcZeilen); }, &stKonsole), f.iNummer);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, Anwenderfehler(f.stMeldung, f.iNummer))) << stKonsole;
  }
}

TEST_F(InitGA, EnglishMessage) {
  NEsfTest::CEnglisch cEnglisch;
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), Lesen({"\"Zett-1/1/1\""})), ::testing::ExitedWithCode(86),
              NEsfTest::stfnWoertlich("\n  section [InitGA] contains unkown Eib-address: >\"Zett-1/1/1\"<\n EC:86"));
}

}  // namespace
