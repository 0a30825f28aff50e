// The object file: header, web block, configuration block and object records.
#include "output_testobjekte.h"

#include <random>

namespace {

using NAusgabeTest::CAusgabeTest;
using NAusgabeTest::CObjekt;
using NAusgabeTest::stfnWoertlich;
using NAusgabeTest::vfnKonsoleAufFehlerstrom;
using namespace NEibHelfer;

// Tests the whole object file as stfnObjektdatei writes it: create the file, write the web block,
// write the object block, then finish, with the console output captured into stKonsole. The
// expected text is the header, then any web lines between empty lines, then the configuration
// block of default settings, then the object block. In that block each record is an empty line,
// then OBJ:0x with the vector position in four hex digits, then the fields that stfnSatz gives.
// Other tests check the profile counters, the usage line, the limit of 65364 objects and that a
// failing run leaves no new file.
const char* const kstKopf =
    "#\n"
    "# Eib-Configuration by Velqor v5.401\n"
    "#\n";

// The configuration block of a run with default settings.
const char* const kstKonfiguration =
    "LOG:1\n"
    "BRK:20\n"
    "RFM:250\n"
    "RFR:15\n"
    "PRR:60000\n"
    "XWS:1\n"
    "UPR:4806\n"
    "UPT:4807\n"
    "TCS:4809\n"
    "MOS:502\n"
    "# \n"
    "IFT:0x00\n"
    "RST:0\n"
    "LNG:11.07\n"
    "LAT:49.68\n"
    "TTO:150\n";

class CObjektdateiTest : public CAusgabeTest {
 protected:
  // Writes the whole object file as main does; returns its content.
  std::string stfnObjektdatei(const std::vector<std::string>& vcWeb, const NVelqor::TObjektVektor& vcListe) {
    // Capture starts before the file is created, so every console line of the run, down to the
    // final messages, lands in stKonsole.
    std::ofstream ofDatei;
    ::testing::internal::CaptureStdout();
    NAusgabe::ifnAusgabeAnlegen("zarvo.txt", ofDatei, false);
    // Both writers return 1 here; a failed check does not stop the remaining steps, so the file is
    // still finished and read.
    EXPECT_EQ(NAusgabe::ifnAusgabeWebServer(vcWeb, ofDatei), 1);
    EXPECT_EQ(NAusgabe::ifnAusgabeObjekte(vcListe, ofDatei), 1);
    NAusgabe::ifnAusgabeAbschliessen(ofDatei);
    // Read only after ifnAusgabeAbschliessen, so its tail holds the usage line and the messages of
    // the written files, which the console tests match from the end.
    stKonsole = ::testing::internal::GetCapturedStdout();
    return stfnLies("zarvo.txt");
  }
  // Console output of the latest stfnObjektdatei call; each call overwrites it.
  std::string stKonsole;
};

TEST_F(CObjektdateiTest, FileWithoutWebLines) {
  // Index numbers follow creation order: a is 0, the constant 1 and the addition 2, which gives
  // DEP:0x0002, INP:0x0000 and INP:0x0001. A 16-bit float gives LEN:0x0005 and CAL:0x0004, and the
  // constant's DEF drops its f16 suffix.
  CObjekt* pA = pfnNeu(26, "a", eBit16, eCalcFloat);
  CObjekt* pEins = pfnKonstante("1.5f16", eBit16, eCalcFloat);
  CObjekt* pAdd = pfnNeu(23, "+", eBit16, eCalcFloat);
  pAdd->stFunktional = "a+1.5f16";
  pAdd->vcParameter = {pA, pEins};
  pA->vcAbhaengigkeiten = {pAdd};
  EXPECT_EQ(stfnObjektdatei({}, vcObjekte), std::string(kstKopf) + kstKonfiguration +
                                                "\n"
                                                "\n"
                                                "OBJ:0x0000\n"
                                                "NAM:a\n"
                                                "TYP:0x001a\n"
                                                "LEN:0x0005\n"
                                                "CAL:0x0004\n"
                                                "DEP:0x0002\n"
                                                "\n"
                                                "OBJ:0x0001\n"
                                                "NAM:1.5f16\n"
                                                "TYP:0x0006\n"
                                                "LEN:0x0005\n"
                                                "CAL:0x0004\n"
                                                "DEF:1.5\n"
                                                "\n"
                                                "OBJ:0x0002\n"
                                                "NAM:a+1.5f16\n"
                                                "TYP:0x0017\n"
                                                "LEN:0x0005\n"
                                                "CAL:0x0004\n"
                                                "INP:0x0000\n"
                                                "INP:0x0001\n");
  // Objects are counted while they are written: one float operation, two processing objects.
  EXPECT_EQ(NInternalsAusgabe::uNoProfile, 2u);
  EXPECT_EQ(NInternalsAusgabe::mpProfileZaehler.at("Fliesskommaoperationen"), 1u);
}

TEST_F(CObjektdateiTest, WebLinesStandBetweenEmptyLines) {
  // With no objects the object block is only its leading newline. Web lines get an empty line
  // before and after; without them the configuration follows the header directly.
  EXPECT_EQ(stfnObjektdatei({"PAGE:1", "BTN:2"}, vcObjekte),
            std::string(kstKopf) + "\nPAGE:1\nBTN:2\n\n" + kstKonfiguration + "\n");
}

TEST_F(CObjektdateiTest, ObjectNumbersAreFourHexDigits) {
  CObjekt* pVar = pfnNeu(26, "v");
  // The same object eleven times: OBJ numbers count vector positions, not distinct objects, and
  // the eleventh is written 0x000a in lower case.
  const NVelqor::TObjektVektor vcListe(11, pVar);
  const std::string stDatei = stfnObjektdatei({}, vcListe);
  EXPECT_NE(stDatei.find("\n\nOBJ:0x0009\nNAM:v\n"), std::string::npos);
  const std::string stLetzter = "CAL:0x0002\n\nOBJ:0x000a\nNAM:v\nTYP:0x001a\nLEN:0x0004\nCAL:0x0002\n";
  // The file ends with the last field's newline, with no empty line after the last record.
  EXPECT_EQ(stDatei.substr(stDatei.size() - stLetzter.size()), stLetzter);
}

TEST_F(CObjektdateiTest, ConsoleShowsPortsTableAndUsage) {
  // Setting a JSON name makes the run also write profil.json, which is announced before the usage
  // line.
  sOptions.stJson = "profil.json";
  pfnNeu(26, "v");
  stfnObjektdatei({}, vcObjekte);
  const std::string stEnde = " Datei: \"profil.json\" wurde geschrieben\n"
                             "\n Genutzte Objekte Zarvo 0.00153 %."
                             " Datei: \"zarvo.txt\" wurde geschrieben\n";
  ASSERT_GE(stKonsole.size(), stEnde.size());
  // One object out of 65364 gives 0.00153 %; the sum row of the table comes right before the JSON
  // message.
  EXPECT_EQ(stKonsole.substr(stKonsole.size() - stEnde.size()), stEnde);
  EXPECT_NE(stKonsole.find("                         Summe |      1\n" + stEnde), std::string::npos);
  // The port line repeats the UDP input port 4806 that the configuration block writes as UPR.
  EXPECT_NE(stKonsole.find(" Setze UDP Eingangsport auf:     4806\n"), std::string::npos);
  // No file besides these two is created.
  EXPECT_EQ(setfnDateien(), (std::set<std::string>{"profil.json", "zarvo.txt"}));
}

// The share of the capacity goes through single precision and is written
// with three significant digits in a field of five.
TEST_F(CObjektdateiTest, UsageLineForSeveralCounts) {
  CObjekt* pVar = pfnNeu(26, "v");
  // Traced shares: 1000/65364 is 1.53 %, 100/65364 is 0.153 %, and 65364 objects fill the
  // controller to 100 %, right-aligned in the field.
  const std::pair<std::size_t, const char*> kaFaelle[] = {
      {1000, "\n Genutzte Objekte Zarvo  1.53 %."},
      {100, "\n Genutzte Objekte Zarvo 0.153 %."},
      {65364, "\n Genutzte Objekte Zarvo   100 %."},
  };
  for (const auto& fall : kaFaelle) {
    // The profile counters are global and would otherwise carry over from the previous case.
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    stfnObjektdatei({}, NVelqor::TObjektVektor(fall.first, pVar));
    const std::string stEnde = std::string(fall.second) + " Datei: \"zarvo.txt\" wurde geschrieben\n";
    EXPECT_EQ(stKonsole.substr(stKonsole.size() - stEnde.size()), stEnde) << fall.first;
  }
}

TEST_F(CObjektdateiTest, MoreObjectsThanTheControllerHoldsIsUserError29) {
  CObjekt* pVar = pfnNeu(26, "v");
  vfnSchreibe("zarvo.txt", "fertige Datei\n");
  // 65365 is one object beyond the 65364 that the usage share is measured against.
  const NVelqor::TObjektVektor vcListe(65365, pVar);
  std::ofstream ofDatei;
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        NAusgabe::ifnAusgabeAnlegen("zarvo.txt", ofDatei, false);
        NAusgabe::ifnAusgabeObjekte(vcListe, ofDatei);
      },
      ::testing::ExitedWithCode(29),
      stfnWoertlich("  Eibprogramm übersteigt die maximale Anzahl der Objekte\n EC:29\n"));
  // The failed run leaves the file of the earlier one.
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"zarvo.txt"});
  EXPECT_EQ(stfnLies("zarvo.txt"), "fertige Datei\n");
}

// The writer collects records in a buffer and finds numbers through a table
// made from the index: the file must hold, byte for byte, the records that
// the plain record text gives, looked up in the index itself. Random graphs
// with gates, dependencies and inputs; the index also holds objects that
// left the vector (replaced ones keep their old number) and some share a
// number, as after the minimisation.
TEST_F(CObjektdateiTest, RecordsOfLargeRandomGraphsAreThePlainRecords) {
  // With a fixed seed, every run builds the same six graphs.
  std::mt19937 zufall(815);
  for (int iRunde = 0; iRunde < 6; ++iRunde) {
    SCOPED_TRACE(iRunde);
    // Both resets are needed each round, since index tables and profile counters are global and
    // the previous round's objects would keep their numbers.
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    // Between 200 and 2699 objects, about a third of them of type 24 and the rest of type 26.
    const int n = 200 + static_cast<int>(zufall() % 2500);
    std::vector<CObjekt*> vcAlle;
    for (int i = 0; i < n; ++i) {
      CObjekt* p = pfnNeu(zufall() % 3 == 0 ? 24 : 26, "v" + std::to_string(i));
      p->stFunktional = "f" + std::to_string(i);
      vcAlle.push_back(p);
    }
    // Objects outside the vector that the index still knows.
    const int iDraussen = static_cast<int>(zufall() % 40);
    for (int i = 0; i < iDraussen; ++i) {
      // These are made outside the vector and given an index number by hand from 0 to n+49. Some
      // therefore share a number with a vector object, and some lie beyond all of them.
      CObjekt* p = vcObjekte.pmfNeu();
      p->eTyp = NEibHelfer::EProcObjectType(26);
      p->eBitLen = eBit8;
      p->eCalcTyp = eCalcUnsigned;
      NInternals::mpIndex[p] = static_cast<int>(zufall() % (n + 50));
      vcAlle.push_back(p);
    }
    for (int i = 0; i < n; ++i) {
      CObjekt* p = vcObjekte[static_cast<std::size_t>(i)];
      // References are drawn from vcAlle, so gates, dependencies and inputs can point at objects
      // outside the vector.
      if (zufall() % 4 == 0) p->pTor = vcAlle[zufall() % vcAlle.size()];
      for (unsigned k = zufall() % 5; k > 0; --k) p->vcAbhaengigkeiten.push_back(vcAlle[zufall() % vcAlle.size()]);
      for (unsigned k = zufall() % 4; k > 0; --k) p->vcParameter.push_back(vcAlle[zufall() % vcAlle.size()]);
      // A parent taken from the dependencies is left out of DEP, and the plain record has to
      // agree.
      if (!p->vcAbhaengigkeiten.empty() && zufall() % 3 == 0) p->vcEltern.push_back(p->vcAbhaengigkeiten.front());
    }
    // Stale hints must not mislead the table.
    for (CObjekt* p : vcAlle) NVelqor::CObjektVektor::vfnMerken(p, zufall() % (n + 50));

    std::string stErwartet = "\n";
    for (int i = 0; i < n; ++i) {
      // Each expected record comes from stfnSatz, so the test checks only that buffering and the
      // number table change nothing.
      stErwartet += "\nOBJ:0x" + NInternalsAusgabe::stfnHex4(static_cast<unsigned>(i)) +
                    stfnSatz(vcObjekte[static_cast<std::size_t>(i)]) + "\n";
    }
    const std::string stDatei = stfnObjektdatei({}, vcObjekte);
    const std::string stAnfang = std::string(kstKopf) + kstKonfiguration;
    // ASSERT ends the round here, since the comparison below means nothing when the start is
    // wrong.
    ASSERT_EQ(stDatei.compare(0, stAnfang.size(), stAnfang), 0);
    // EXPECT_TRUE keeps a failure from printing both texts, which run to many kilobytes.
    EXPECT_TRUE(stDatei.substr(stAnfang.size()) == stErwartet);
    // Clearing the vector lets the next round number its objects from 0 again.
    vcObjekte.clear();
  }
}

TEST_F(CObjektdateiTest, ErrorInARecordLeavesNoFile) {
  // Type 0xffff gives internal error 117, and a dependency on an object in no index gives 102.
  CObjekt* pOhne = pfnNeu(0xffff, "x");
  CObjekt* pFremd = vcObjekte.pmfNeu();  // in no index
  CObjekt* pAbh = pfnNeu(26, "a");
  pAbh->vcAbhaengigkeiten = {pFremd};
  const std::pair<CObjekt*, int> kaFaelle[] = {{pOhne, 117}, {pAbh, 102}};
  for (const auto& fall : kaFaelle) {
    std::ofstream ofDatei;
    EXPECT_EXIT(
        {
          NAusgabe::ifnAusgabeAnlegen("zarvo.txt", ofDatei, false);
          NAusgabe::ifnAusgabeObjekte({fall.first}, ofDatei);
        },
        ::testing::ExitedWithCode(fall.second), "");
    // Neither failing case leaves zarvo.txt behind, even though ifnAusgabeAnlegen ran before the
    // failing record.
    EXPECT_TRUE(setfnDateien().empty());
  }
}

}  // namespace
