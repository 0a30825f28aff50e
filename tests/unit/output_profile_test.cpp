// Usage profile: counting, the console table and the JSON file.
#include "output_testobjekte.h"

namespace {

using NAusgabeTest::CAusgabeTest;
using NAusgabeTest::CEnglisch;
using NAusgabeTest::CObjekt;
using namespace NEibHelfer;
using NInternalsAusgabe::kstfnAusrichten;

// Tests the usage profile. ifnProfiler puts each object into the first category of vcProfiler
// whose type list in mpProfilerTypen and calc-type list in mpCalcTyp take it; when none does, it
// counts the object in uNoProfile. kstfnProfilerOut turns the global counters into the console
// table, with web elements as an optional second column. ifnProfilerJSON writes the same counters
// together with the share of the controller's 65364 objects. vfnProfilZuruecksetzen clears the
// counters between cases, and CProfilTest reads a category that was never counted as 0.
class CProfilTest : public CAusgabeTest {
 protected:
  // mpProfileZaehler holds only categories that were counted, so a missing key is read as zero
  // instead of letting at() throw.
  unsigned ufnZaehler(const std::string& stKategorie) {
    auto it = NInternalsAusgabe::mpProfileZaehler.find(stKategorie);
    return it == NInternalsAusgabe::mpProfileZaehler.end() ? 0u : it->second;
  }
};

// true pads on the right and false on the left. A text of exactly the width is kept, an empty one
// becomes blanks, and a longer one ends the program with status 145.
TEST(Ausrichten, PadsOnEitherSideAndRefusesLongerTexts) {
  EXPECT_EQ(kstfnAusrichten("ab", 5, true), "ab   ");
  EXPECT_EQ(kstfnAusrichten("ab", 5, false), "   ab");
  EXPECT_EQ(kstfnAusrichten("abcde", 5, false), "abcde");
  EXPECT_EQ(kstfnAusrichten("", 2, true), "  ");
  EXPECT_EXIT(kstfnAusrichten("abcdef", 5, true), ::testing::ExitedWithCode(145), "");
}

TEST(ZweiteSpalte, FillsAnExistingRowOrAppendsANewOne) {
  std::vector<std::string> vcZeilen{"ab", "cdef"};
  // Row 1 exists, so cdef is padded to column 6 before X. Row 5 lies beyond the two rows, yet only
  // one row is appended, blank up to column 6.
  NInternalsAusgabe::vfnZweiteSpalte(vcZeilen, 1, "X", 6);
  NInternalsAusgabe::vfnZweiteSpalte(vcZeilen, 5, "Y", 6);
  EXPECT_EQ(vcZeilen, (std::vector<std::string>{"ab", "cdef  X", "      Y"}));
}

// The return value is 1 in every case without a category; counted categories give 2 or 3, with the
// float and string cases giving 3. For types 23 and 92 the calc type alone decides whether a
// category takes the object.
TEST_F(CProfilTest, EachObjectCountsInTheFirstCategoryThatTakesIt) {
  struct SFall {
    int iTyp;
    ECalcType eCalc;
    int iErgebnis;
    const char* kstKategorie;  // nullptr: processing object
  };
  const SFall kaFaelle[] = {
      {23, eCalcFloat, 3, "Fliesskommaoperationen"},  // addition of f values
      {23, eCalcString, 3, "String Operationen"},     // addition of strings
      {23, eCalcChar, 3, "String Operationen"},
      {23, eCalcUnsigned, 1, nullptr},                // addition of integers
      {26, eCalcString, 3, "Stringvariablen"},        // comobject of type c
      {26, eCalcUnsigned, 1, nullptr},
      {14, eCalcBit, 2, "Gruppenaddressen"},          // input object
      {129, eCalcUnsigned, 2, "Gruppenaddressen"},    // readknx
      {51, eCalcBit, 1, nullptr},                     // imported group address
      {6, eCalcUnsigned, 1, nullptr},                 // constant
      {9, eCalcBit, 2, "Schaltuhr"},
      {0xfffa, eCalcUndef, 2, "Timer"},
      {166, eCalcUnsigned, 2, "Flash"},
      {47, eCalcBit, 2, "if/else"},
      {216, eCalcUnsigned, 2, "KNX Busoperationen"},
      {142, eCalcUnsigned, 2, "TCP/IP/UDP Operationen"},
      {92, eCalcString, 3, "String Operationen"},
      {92, eCalcUnsigned, 1, nullptr},                // stringcast of no string type
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.iTyp);
    // Each case counts from empty counters, so exactly one counter may have moved.
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    CObjekt* p = pfnNeu(f.iTyp, "x", eBit8, f.eCalc);
    EXPECT_EQ(NInternalsAusgabe::ifnProfiler(p), f.iErgebnis);
    if (f.kstKategorie == nullptr) {
      EXPECT_EQ(NInternalsAusgabe::uNoProfile, 1u);
      // A processing object adds no key to the map, not even a zero.
      EXPECT_TRUE(NInternalsAusgabe::mpProfileZaehler.empty());
    } else {
      EXPECT_EQ(NInternalsAusgabe::uNoProfile, 0u);
      EXPECT_EQ(ufnZaehler(f.kstKategorie), 1u);
      EXPECT_EQ(NInternalsAusgabe::mpProfileZaehler.size(), 1u);
    }
  }
}

TEST(ProfilKategorien, TablesFollowTheCategoryListAndInitRunsOnce) {
  // Called again here after earlier tests used the tables; the lists must not grow, so Flash keeps
  // its six entries, with 166 and 167 twice.
  NInternalsAusgabe::vfnInitProfil();
  const std::vector<std::string> kvcNamen = {"Schaltuhr",   "Timer",
                                             "Timebuffer",  "String Operationen",
                                             "TCP/IP/UDP Operationen", "Stringsuche",
                                             "Flash",       "Fliesskommaoperationen",
                                             "if/else",     "Gruppenaddressen",
                                             "KNX Busoperationen", "Stringvariablen"};
  // The category order is also the row order of the console table and the key order of the JSON
  // block.
  EXPECT_EQ(NInternalsAusgabe::vcProfiler, kvcNamen);
  EXPECT_EQ(NInternalsAusgabe::mpProfilerTypen.at("Flash"),
            (std::vector<EProcObjectType>{EProcObjectType(166), EProcObjectType(167), EProcObjectType(126),
                                          EProcObjectType(127), EProcObjectType(166), EProcObjectType(167)}));
  EXPECT_EQ(NInternalsAusgabe::mpProfilerTypen.at("Schaltuhr").size(), 17u);
  EXPECT_EQ(NInternalsAusgabe::mpProfilerTypen.at("Fliesskommaoperationen").size(), 19u);
  EXPECT_EQ(NInternalsAusgabe::mpCalcTyp.at("Stringvariablen"), (std::vector<ECalcType>{eCalcString, eCalcChar}));
  // Timer lists no calc types, yet type 0xfffa with eCalcUndef is counted as Timer in the case
  // table above.
  EXPECT_TRUE(NInternalsAusgabe::mpCalcTyp.at("Timer").empty());
}

// ---- Console table ----

const char* const kstErsteSpalte =
    " --------------------------------------\n"
    " Objektnutzung                 | Anzahl\n"
    " ======================================\n"
    " Schaltuhr                     |      2\n"
    " Timer                         |      0\n"
    " Timebuffer                    |      0\n"
    " String Operationen            |      0\n"
    " TCP/IP/UDP Operationen        |      0\n"
    " Stringsuche                   |      0\n"
    " Flash                         |      0\n"
    " Fliesskommaoperationen        |      1\n"
    " if/else                       |      0\n"
    " Gruppenaddressen              |      0\n"
    " KNX Busoperationen            |      0\n"
    " Stringvariablen               |      0\n"
    " Verarbeitungsobjekte          |      3\n"
    " --------------------------------------\n"
    "                         Summe |      6\n";

TEST_F(CProfilTest, ConsoleTableWithoutWebInterfaceHasOneColumn) {
  // Types 9 and 10 count as Schaltuhr, 6, 6 and 26 as processing objects, and the float
  // multiplication as Fliesskommaoperationen: 2 + 3 + 1 makes the sum 6.
  for (int iTyp : {9, 10, 6, 6, 26}) NInternalsAusgabe::ifnProfiler(pfnNeu(iTyp, "x"));
  NInternalsAusgabe::ifnProfiler(pfnNeu(24, "*", eBit16, eCalcFloat));
  // An empty web map and the default argument give the same single-column table.
  EXPECT_EQ(NInternalsAusgabe::kstfnProfilerOut(NInternalsAusgabe::TWebProfil()), kstErsteSpalte);
  EXPECT_EQ(NInternalsAusgabe::kstfnProfilerOut(), kstErsteSpalte);
}

TEST_F(CProfilTest, ConsoleTableOfProcessingObjectsOnly) {
  // Four constants are all processing objects, so every category row shows 0 and the sum equals
  // that one row.
  for (int i = 0; i < 4; ++i) NInternalsAusgabe::ifnProfiler(pfnNeu(6, "x"));
  const std::string stTabelle = NInternalsAusgabe::kstfnProfilerOut();
  EXPECT_NE(stTabelle.find(" Verarbeitungsobjekte          |      4\n"), std::string::npos);
  EXPECT_NE(stTabelle.find("                         Summe |      4\n"), std::string::npos);
  EXPECT_NE(stTabelle.find(" Schaltuhr                     |      0\n"), std::string::npos);
}

TEST_F(CProfilTest, WebElementsFormASecondColumnAtPosition44) {
  // page is not an element row: its count goes into the sum label, while button 2 and text 5 give
  // the sum 7.
  const NInternalsAusgabe::TWebProfil mpWeb{{"text", 5}, {"page", 3}, {"button", 2}};
  const std::string stTabelle = NInternalsAusgabe::kstfnProfilerOut(mpWeb);
  std::vector<std::string> vcZeilen;
  std::istringstream iss(stTabelle);
  // The second column starts at position 44. The first column is 39 characters wide, and 5 blanks
  // follow before the second column's own leading blank.
  for (std::string st; std::getline(iss, st);) vcZeilen.push_back(st);
  ASSERT_EQ(vcZeilen.size(), 18u);
  EXPECT_EQ(vcZeilen[0],
            " --------------------------------------      --------------------------------------");
  EXPECT_EQ(vcZeilen[1],
            " Objektnutzung                 | Anzahl      Webserverobjekte              | Anzahl");
  EXPECT_EQ(vcZeilen[2],
            " ======================================      ======================================");
  // Element rows come in key order, button before text, whatever the order of the initialiser.
  EXPECT_EQ(vcZeilen[3],
            " Schaltuhr                     |      0      button                        |      2");
  EXPECT_EQ(vcZeilen[4],
            " Timer                         |      0      text                          |      5");
  EXPECT_EQ(vcZeilen[5],
            " Timebuffer                    |      0      --------------------------------------");
  // The sum label is right-aligned to 30 after its leading blank.
  EXPECT_EQ(vcZeilen[6], " String Operationen            |      0" + std::string(5 + 1 + 10, ' ') +
                             "Summe (3 Webseiten) |      7");
  // Once the web column has ended, first-column rows carry no trailing blanks.
  EXPECT_EQ(vcZeilen[7], " TCP/IP/UDP Operationen        |      0");
}

TEST_F(CProfilTest, PagesOnlyGiveASumRowOfZero) {
  // With only a page, no element rows stand between the heading and the dash line, and the sum is
  // 0 with one page. The 16 blanks are 5 of gap and 11 of padding.
  const std::string stTabelle = NInternalsAusgabe::kstfnProfilerOut({{"page", 1}});
  EXPECT_NE(stTabelle.find(" Schaltuhr                     |      0      --------------------------------------\n"
                           " Timer                         |      0" +
                           std::string(16, ' ') + "Summe (1 Webseiten) |      0\n"),
            std::string::npos);
}

TEST_F(CProfilTest, LongWebColumnRunsPastTheFirst) {
  NInternalsAusgabe::TWebProfil mpWeb;
  // Fifteen one-letter keys, a to o, each counted once, so the sum is 15.
  for (char c = 'a'; c < 'a' + 15; ++c) mpWeb[std::string(1, c)] = 1;
  // Each of the two last rows is 84 bytes with its newline. The sum says 0 Webseiten because no
  // key is page.
  const std::string stTabelle = NInternalsAusgabe::kstfnProfilerOut(mpWeb);
  // 3 heading rows, 15 elements, the dash line and the sum: 20 rows, 2 beyond the first column.
  EXPECT_EQ(stTabelle.substr(stTabelle.size() - 2 * 84),
            std::string(44, ' ') + " --------------------------------------\n" + std::string(44 + 11, ' ') +
                "Summe (0 Webseiten) |     15\n");
}

TEST_F(CProfilTest, EnglishLabels) {
  CEnglisch cEnglisch;
  // Labels come out in English while cEnglisch exists, and the web sum reads Sum (3 webpages) over
  // the one button.
  const std::string stTabelle = NInternalsAusgabe::kstfnProfilerOut({{"page", 3}, {"button", 1}});
  EXPECT_NE(stTabelle.find(" Object usage                  | Number      Webserverobjects              | Number\n"),
            std::string::npos);
  EXPECT_NE(stTabelle.find(" Time Switch                   |      0"), std::string::npos);
  EXPECT_NE(stTabelle.find(" processing objects            |      0"), std::string::npos);
  // The sum label stays right-aligned to the same column, so the shorter word gets more blanks.
  EXPECT_NE(stTabelle.find("                           Sum |      0"), std::string::npos);
  EXPECT_NE(stTabelle.find("         Sum (3 webpages) |      1\n"), std::string::npos);
}

// ---- JSON ----

TEST_F(CProfilTest, JsonWithoutWebInterface) {
  // One input object counts under Gruppenaddressen and one constant as a processing object, giving
  // the sum 2.
  NInternalsAusgabe::ifnProfiler(pfnNeu(14, "input"));
  NInternalsAusgabe::ifnProfiler(pfnNeu(6, "x"));
  // Only the size of the vector enters the file: 1000 / 65364 × 100 is 1.5298941313261123, written
  // with full double precision.
  const NVelqor::TObjektVektor vcTausend(1000, nullptr);
  ::testing::internal::CaptureStdout();
  // 0 means success here, and the file message goes to the console.
  EXPECT_EQ(NInternalsAusgabe::ifnProfilerJSON("profil.json", vcTausend, {}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"profil.json\" wurde geschrieben\n");
  EXPECT_EQ(stfnLies("profil.json"),
            "{\n"
            "  \"Objektnutzung\": {\n"
            "\t\"Schaltuhr\":0,\n"
            "\t\"Timer\":0,\n"
            "\t\"Timebuffer\":0,\n"
            "\t\"String Operationen\":0,\n"
            "\t\"TCP/IP/UDP Operationen\":0,\n"
            "\t\"Stringsuche\":0,\n"
            "\t\"Flash\":0,\n"
            "\t\"Fliesskommaoperationen\":0,\n"
            "\t\"if/else\":0,\n"
            "\t\"Gruppenaddressen\":1,\n"
            "\t\"KNX Busoperationen\":0,\n"
            "\t\"Stringvariablen\":0,\n"
            "\t\"Verarbeitungsobjekte\":1,\n"
            "\t\"Summe\":2\n"
            "  },\n"
            "  \"Objektauslastung\": {\n"
            "\t\"Prozent\":1.5298941313261123,\n"
            "\t\"MaxObjects\":65364\n"
            "  }\n"
            "}\n");
}

TEST_F(CProfilTest, JsonWithWebInterfaceAndKeysNeverTranslated) {
  // JSON keys stay German even while English labels are set.
  CEnglisch cEnglisch;
  ::testing::internal::CaptureStdout();
  // The web block lists the elements in key order, then the page count as Webseiten, then the sum
  // of the elements only. 100 objects give 0.15298941313261122 percent.
  NInternalsAusgabe::ifnProfilerJSON("profil.json", NVelqor::TObjektVektor(100, nullptr),
                                     {{"text", 5}, {"page", 3}, {"button", 2}});
  ::testing::internal::GetCapturedStdout();
  const std::string stJson = stfnLies("profil.json");
  EXPECT_NE(stJson.find("\t\"Stringvariablen\":0,\n"), std::string::npos);
  EXPECT_NE(stJson.find("\t\"Summe\":0\n"
                        "  },\n"
                        "  \"Webserverobjekte\": {\n"
                        "\t\"button\":2,\n"
                        "\t\"text\":5,\n"
                        "\t\"Webseiten\":3,\n"
                        "\t\"Summe\":7\n"
                        "  },\n"
                        "  \"Objektauslastung\": {\n"
                        "\t\"Prozent\":0.15298941313261122,\n"),
            std::string::npos);
}

TEST_F(CProfilTest, JsonPercentOfAFullController) {
  ::testing::internal::CaptureStdout();
  // A full controller gives exactly 100, written without a fraction.
  NInternalsAusgabe::ifnProfilerJSON("profil.json", NVelqor::TObjektVektor(65364, nullptr), {});
  ::testing::internal::GetCapturedStdout();
  EXPECT_NE(stfnLies("profil.json").find("\t\"Prozent\":100,\n"), std::string::npos);
}

TEST_F(CProfilTest, JsonInAMissingDirectoryEndsWithStatus8) {
  // A directory that does not exist ends the program with status 8 instead of returning.
  EXPECT_EXIT(NInternalsAusgabe::ifnProfilerJSON("fehlt/profil.json", vcObjekte, {}), ::testing::ExitedWithCode(8),
              "");
}

}  // namespace
