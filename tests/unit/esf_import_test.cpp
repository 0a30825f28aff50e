// Import of the ETS group-address export.
#include "esf_test_helfer.h"

#include <cstdlib>
#include <fstream>

#include "output/eiboutput.h"
#include "source/source.h"
#include "test_dateien.h"

namespace {

using namespace std::string_literals;
using NEsfTest::Anwenderfehler;
using NEsfTest::CEnglisch;
using NEsfTest::stfnWoertlich;
using NEsfTest::vfnKonsoleAufFehlerstrom;
using Spalten = std::vector<std::string>;

const char* const kstSchluessel = "00112233445566778899AABBCCDDEEFF";

// ---- Columns of a line ----

TEST(EsfSpalten, LinesAreTakenApartIntoTheColumnsOfARow) {
  struct SFall {
    const char* kstZeile;
    Spalten vcSpalten;
  };
  const SFall kaFaelle[] = {
      // No tab: the title line (three columns or fewer), an empty line.
      {"Zarvo Beispielhaus - Gruppenadressen",
       {"Zarvo Beispielhaus - Gruppenadressen", "Zarvo Beispielhaus - Gruppenadressen"}},
      {"Export vom 12.03.2024", {"Export vom 12", "03", "2024"}},
      {"", {}},
      // The row of the export; its closing tab adds no column.
      {"Lights.Kitchen.1/2/3\tCeiling\tEIS 1 (1 Bit)\tLow\t",
       {"Lights", "Kitchen", "1/2/3", "Ceiling", "EIS 1 (1 Bit)", "Low"}},
      // Group names with full stops stay whole.
      {"Licht.1.OG.1/1/0\tBad\tT\tLow", {"Licht", "1.OG", "1/1/0", "Bad", "T", "Low"}},
      {"Licht.1.OG.Nord.1/1/0\tBad\tT\tLow", {"Licht", "1.OG.Nord", "1/1/0", "Bad", "T", "Low"}},
      {"A..1/2/3\tN\tT\tP", {"A", "", "1/2/3", "N", "T", "P"}},
      // Security data: key and device list.
      {"A.B.1/2/3\tN\tT\tP\tKEY\t1,2\t", {"A", "B", "1/2/3", "N", "T", "P", "KEY", "1,2"}},
      // A double quote in a tab column becomes "^", in the group names not.
      {"A\"x.B\"y.1/2/3\tNa\"me\tT\tLow", {"A\"x", "B\"y", "1/2/3", "Na^me", "T", "Low"}},
      // An empty column is no column.
      {"A.B.1/2/3\tName\t\tLow", {"A", "B", "1/2/3", "Name", "Low"}},
      // Without a main.middle.address path the pieces come from the later
      // columns, and the address is no address.
      {"A\tB", {"A", "B", "A"}},
      {"A\tB\tC", {"A", "B", "C", "B", "C"}},
      {"Lights.1/2/3\tCeiling\tT\tLow", {"Lights", "1/2/3", "Ceiling", "Ceiling", "T", "Low"}},
  };
  for (const SFall& f : kaFaelle) EXPECT_EQ(NEsfIntern::vcfnEsfSpalten(f.kstZeile), f.vcSpalten) << f.kstZeile;
}

TEST(EsfSpalten, AddressesAreCheckedLikeLiterals) {
  for (const char* kst : {"1/2/3", "0/0/0", "31/7/255", "01/02/003"})
    EXPECT_TRUE(NEsfIntern::bfnEsfAdresseGueltig(kst)) << kst;
  for (const char* kst : {"32/0/0", "0/8/0", "0/0/256", "1/2", "1/2/3/4", "1//2/3", "+1/2/3", " 1/2/3", "1/2/3 ", "",
                          "a/b/c", "1/2/", "99999999999999999999/0/0"})
    EXPECT_FALSE(NEsfIntern::bfnEsfAdresseGueltig(kst)) << kst;
}

TEST(EsfSpalten, MessagesHideTheKeyOfARow) {
  struct SFall {
    std::string stZeile;
    std::string stAnzeige;
  };
  const std::string stKey = kstSchluessel;
  const SFall kaFaelle[] = {
      {"A.B.1/2/3\tN\tT\tP\t" + stKey + "\t1,2\t", "A.B.1/2/3\tN\tT\tP\t****\t1,2\t"},
      // Found by its place also when it is no valid key.
      {"A.B.1/2/3\tN\tT\tP\tgeheim\t1", "A.B.1/2/3\tN\tT\tP\t****\t1"},
      // Empty pieces are kept, the key is still found.
      {"A.B.1/2/3\tN\t\tT\tP\t" + stKey + "\t1", "A.B.1/2/3\tN\t\tT\tP\t****\t1"},
      // Shifted by missing columns: found by its look.
      {"A.B.1/2/3\t" + stKey, "A.B.1/2/3\t****"},
      {"A.B.1/2/3\tN\t" + stKey + "\t4353", "A.B.1/2/3\tN\t****\t4353"},
      // Rows without security data stay as they are.
      {"A.B.1/2/3\tCeiling\tEIS 1 (1 Bit)\tLow\t", "A.B.1/2/3\tCeiling\tEIS 1 (1 Bit)\tLow\t"},
  };
  for (const SFall& f : kaFaelle) EXPECT_EQ(NEsfIntern::stfnEsfZeileVerdeckt(f.stZeile), f.stAnzeige) << f.stZeile;
}

// ---- Import ----

class EsfImport : public CEsfUmgebung {};

// An export as ETS writes it: a title line, CRLF line ends, every row
// ending in a tab, names in windows-1252, a group name with a full stop and
// a row with a key and its device list.
const Spalten kvcExport = {
    "Zarvo Beispielhaus - Gruppenadressen\r",
    "\r",
    "Licht.EG.1/0/0\tK\xFC" "che Decke\tEIS 1 'Schalten' (1 Bit)\tNiedrig\t\r",
    "Licht.1.OG.1/1/0\tBad Spiegel\tEIS 1 'Schalten' (1 Bit)\tNiedrig\t\r",
    "Heizung.EG.2/0/1\tWohnzimmer Ist\tEIS 5 'Wert' (2 Byte)\tNiedrig\t\r",
    "Zutritt.EG.3/0/0\tHaust\xFCr\tEIS 1 'Schalten' (1 Bit)\tHoch\t00112233445566778899AABBCCDDEEFF\t4353, 4354\t\r",
};

TEST_F(EsfImport, EveryRowOfARealExportBecomesAGroupAddress) {
  const std::size_t uVorher = vcObjekte.size();
  Importieren(kvcExport, false);
  ASSERT_EQ(vcObjekte.size(), uVorher + 4);
  EXPECT_EQ(vcImport, (std::vector<unsigned>{static_cast<unsigned>(uVorher), static_cast<unsigned>(uVorher + 1),
                                             static_cast<unsigned>(uVorher + 2), static_cast<unsigned>(uVorher + 3)}));
  struct SErwartet {
    const char* kstName;
    const char* kstFunktional;
    NEibHelfer::EBitLen eBit;
    NEibHelfer::ECalcType eCalc;
  };
  const SErwartet kaErwartet[] = {
      {"\"K\xFC" "che Decke-1/0/0\"", "Licht.EG.K\xFC" "che Decke", NEibHelfer::eBit1, NEibHelfer::eCalcBit},
      {"\"Bad Spiegel-1/1/0\"", "Licht.1.OG.Bad Spiegel", NEibHelfer::eBit1, NEibHelfer::eCalcBit},
      {"\"Wohnzimmer Ist-2/0/1\"", "Heizung.EG.Wohnzimmer Ist", NEibHelfer::eBit16, NEibHelfer::eCalcFloat},
      {"\"Haust\xFCr-3/0/0\"", "Zutritt.EG.Haust\xFCr", NEibHelfer::eBit1, NEibHelfer::eCalcBit},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const NVelqor::CObjekt* p = vcObjekte[vcImport[i]];
    EXPECT_EQ(p->eTyp, 51);
    EXPECT_EQ(p->stName, kaErwartet[i].kstName);
    EXPECT_EQ(p->stFunktional, kaErwartet[i].kstFunktional);
    EXPECT_EQ(p->eBitLen, kaErwartet[i].eBit);
    EXPECT_EQ(p->eCalcTyp, kaErwartet[i].eCalc);
    EXPECT_TRUE(p->bBitLenFest);
    EXPECT_TRUE(p->bCalcTypFest);
    EXPECT_EQ(Var(p->stName), p);
  }
  EXPECT_EQ(vcObjekte[vcImport[1]]->mpEigenschaften,
            (std::map<std::string, std::string>{{"Hauptgruppe", "Licht"},
                                                {"Mittelgruppe", "1.OG"},
                                                {"Adresse", "1/1/0"},
                                                {"Name", "Bad Spiegel"},
                                                {"Typ", "EIS 1 'Schalten' (1 Bit)"},
                                                {"Prio", "Niedrig"}}));
  // The key in lower case, the devices as hex addresses.
  const auto& mpSicher = vcObjekte[vcImport[3]]->mpEigenschaften;
  EXPECT_EQ(mpSicher.size(), 8u);
  EXPECT_EQ(mpSicher.at("Schlüssel"), "00112233445566778899aabbccddeeff");
  EXPECT_EQ(mpSicher.at("SichereGeräteKommuniktion"), "0x1101,0x1102");
  // Before a program, each address gets the input object through which the
  // program reads it, with the address's type.
  NVelqor::vfnImportEingaenge(vcImport, vcObjekte);
  ASSERT_EQ(vcObjekte.size(), uVorher + 8);
  for (std::size_t i = 0; i < 4; ++i) {
    const NVelqor::CObjekt* pInput = vcObjekte[uVorher + 4 + i];
    EXPECT_EQ(Funktional("input(" + std::string(kaErwartet[i].kstName) + ")"), pInput);
    EXPECT_EQ(pInput->stName, "input");
    EXPECT_EQ(pInput->vcParameter, std::vector<NVelqor::CObjekt*>{vcObjekte[vcImport[i]]});
    EXPECT_EQ(pInput->eBitLen, kaErwartet[i].eBit);
    EXPECT_EQ(pInput->eCalcTyp, kaErwartet[i].eCalc);
  }
}

TEST_F(EsfImport, ImportStatementsMakeTheInputObjectsProgramsRead) {
  Importieren(kvcExport);
  const NVelqor::CObjekt* pInput = Funktional("input(\"Wohnzimmer Ist-2/0/1\")");
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->eTyp, 14);
  EXPECT_EQ(pInput->eBitLen, NEibHelfer::eBit16);
  EXPECT_EQ(pInput->eCalcTyp, NEibHelfer::eCalcFloat);
  // A program reads the address by its quoted name; another type is refused.
  Auswerten("t = \"Wohnzimmer Ist-2/0/1\"");
  const SFehler f = Fehler("u = \"Wohnzimmer Ist-2/0/1\"u08");
  EXPECT_EQ(f.iCode, 12);
}

TEST_F(EsfImport, ATypeWithoutLengthIsImportedWithAWarning) {
  ::testing::internal::CaptureStdout();
  Importieren({"A.B.1/2/3\tNeu\tDPT 5\tLow"});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\n Warnung: Import einer Adresse nicht möglich :>\"Neu-1/2/3\"<\n");
  const NVelqor::CObjekt* p = Var("\"Neu-1/2/3\"");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->eBitLen, NEibHelfer::eBitUndef);
  EXPECT_EQ(p->eCalcTyp, NEibHelfer::eCalcUndef);
  EXPECT_TRUE(p->bBitLenFest);
  EXPECT_FALSE(p->bCalcTypFest);
  // Its input object stays open.
  const NVelqor::CObjekt* pInput = Funktional("input(\"Neu-1/2/3\")");
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->eBitLen, NEibHelfer::eBitUndef);
  EXPECT_EQ(pInput->eCalcTyp, NEibHelfer::eCalcUndef);
  EXPECT_FALSE(pInput->bBitLenFest);
}

TEST_F(EsfImport, TheSameNameWithAnotherAddressIsAnotherObject) {
  Importieren({"A.B.1/2/3\tLicht\tEIS 1 (1 Bit)\tLow", "A.B.1/2/4\tLicht\tEIS 1 (1 Bit)\tLow"});
  EXPECT_EQ(vcImport.size(), 2u);
  EXPECT_NE(Var("\"Licht-1/2/3\""), Var("\"Licht-1/2/4\""));
}

// Every refused row ends the run with its status and a message that names
// the row; no message shows a key.
TEST_F(EsfImport, RefusedRowsEndTheRun) {
  const std::string stKey = kstSchluessel;
  const std::string stRow = "A.B.1/2/3\tN\tEIS 1 (1 Bit)\tLow";
  const std::string stFehlerhaft = "EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version:>";
  struct SFall {
    Spalten vcZeilen;
    int iStatus;
    std::string stMuster;
  };
  const SFall kaFaelle[] = {
      // Missing name, type or priority.
      {{"A.B.1/2/3\tN\tEIS 1 (1 Bit)"}, 9, Anwenderfehler(stFehlerhaft + "A.B.1/2/3\tN\tEIS 1 (1 Bit)<", 9)},
      {{"A\tB\tC"}, 9, Anwenderfehler(stFehlerhaft + "A\tB\tC<", 9)},
      {{"A.B.1/2/3\t\tEIS 1 (1 Bit)\tLow"}, 9, Anwenderfehler(stFehlerhaft + "A.B.1/2/3\t\tEIS 1 (1 Bit)\tLow<", 9)},
      // More columns than a row has.
      {{stRow + "\t" + stKey + "\t1\tx"}, 9, Anwenderfehler(stFehlerhaft + stRow + "\t****\t1\tx<", 9)},
      // Addresses outside the ranges, or no address at all.
      {{"A.B.32/0/0\tN\tT\tLow"}, 9, Anwenderfehler(stFehlerhaft + "A.B.32/0/0\tN\tT\tLow<", 9)},
      {{"A.B.1/2\tN\tT\tLow"}, 9, Anwenderfehler(stFehlerhaft + "A.B.1/2\tN\tT\tLow<", 9)},
      {{"Lights.1/2/3\tCeiling\tT\tLow"}, 9, Anwenderfehler(stFehlerhaft + "Lights.1/2/3\tCeiling\tT\tLow<", 9)},
      {{"A.B.1/2/3/4\tN\tT\tLow"}, 9, Anwenderfehler(stFehlerhaft + "A.B.1/2/3/4\tN\tT\tLow<", 9)},
      // Security data half there.
      {{stRow + "\t" + stKey}, 3,
       stfnWoertlich("KNX-Adresse mit Securityinformationen ist fehlerhaft importiert oder falsche ETS Version:  >1/2/3<\n"
                 "ID:3\n")},
      {{stRow + "\t\t4353"}, 3, stfnWoertlich("Version:  >1/2/3<\nID:3\n")},
      // The same address twice.
      {{stRow, "X.Y.1/2/3\tN\tT\tHigh"}, 3, stfnWoertlich("Doppelte Eib-Variablendefinition von >\"N-1/2/3\"<\nID:3\n")},
      // Keys and device lists.
      {{stRow + "\t0011223344556677889\t1"}, 121,
       Anwenderfehler("Schlüssel muss aus 32 Hexziffern bestehen in >" + stRow + "\t****\t1<", 121)},
      {{stRow + "\t00112233445566778899AABBCCDDEEFG\t1"}, 122,
       Anwenderfehler("Schlüssel muss aus gültigen Hexziffern bestehen => **** in >" + stRow + "\t****\t1<", 122)},
      {{stRow + "\t" + stKey + "\t65536"}, 124,
       Anwenderfehler("Geräteadresse nicht erlaubt in >" + stRow + "\t****\t65536<", 124)},
      // A NUL byte anywhere in a row, shown as "\0" with the row's line;
      // before any other fault of the row.
      {{"Titel", "A.B.1/2/3\tN\0me\tEIS 1 (1 Bit)\tLow"s}, 9,
       Anwenderfehler("NUL-Zeichen im ETS-Export in Zeile 2:>A.B.1/2/3\tN\\0me\tEIS 1 (1 Bit)\tLow<", 9)},
      {{"A.B.1/2/3\t\0\tEIS 1 (1 Bit)\tLow\t"s}, 9,
       Anwenderfehler("NUL-Zeichen im ETS-Export in Zeile 1:>A.B.1/2/3\t\\0\tEIS 1 (1 Bit)\tLow\t<", 9)},
      {{stRow + "\t0011223344556677889\0\t1"s}, 9,
       Anwenderfehler("NUL-Zeichen im ETS-Export in Zeile 1:>" + stRow + "\t****\t1<", 9)},
      {{"A.B.1/2/3\tN\tEIS 1 (1 Bit)\0"s}, 9,
       Anwenderfehler("NUL-Zeichen im ETS-Export in Zeile 1:>A.B.1/2/3\tN\tEIS 1 (1 Bit)\\0<", 9)},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.vcZeilen.back());
    NeuBeginnen();
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { Importieren(f.vcZeilen); }, &stKonsole), f.iStatus);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, f.stMuster)) << stKonsole;
  }
}

TEST_F(EsfImport, EnglishMessagesOfTheImport) {
  struct SFall {
    Spalten vcZeilen;
    int iStatus;
    std::string stMeldung;
  };
  const SFall kaFaelle[] = {
      {{"A.B.1/2/3\tN\tT\tLow", "X.Y.1/2/3\tN\tT\tLow"}, 3, "EIB variable definition is not unique >\"N-1/2/3\"<\nID:3\n"},
      {{"A.B.1/2/3\tN\tT"}, 9, "EIB address imported with errors or wrong ETS3 version:>A.B.1/2/3\tN\tT<"},
      {{"A.B.1/2/3\tN\0\tT\tLow"s}, 9, "NUL character in the ETS export in line 1:>A.B.1/2/3\tN\\0\tT\tLow<"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.vcZeilen.back());
    NeuBeginnen();
    CEnglisch cEnglisch;
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { Importieren(f.vcZeilen); }, &stKonsole), f.iStatus);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, stfnWoertlich(f.stMeldung))) << stKonsole;
  }
  NeuBeginnen();
  CEnglisch cEnglisch;
  ::testing::internal::CaptureStdout();
  Importieren({"A.B.1/2/3\tNeu\tDPT 5\tLow"});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n Warning: Import of an address is not possible :>\"Neu-1/2/3\"<\n");
}

// The addresses of an export import whatever their number; their input
// objects, made for a program, end the run with error 29 once the objects
// are more than the object file may hold, as the statements of the program
// would.
TEST_F(EsfImport, InputObjectsStopAtTheObjectLimit) {
  Spalten vcZeilen;
  for (int i = 0; i < 200; ++i) vcZeilen.push_back("H.M.1/0/" + std::to_string(i) + "\tN\tEIS 1 (1 Bit)\tLow");
  // A fresh object vector under a lower limit: 251 objects.
  const unsigned uAlteGrenze = sOptions.uMaxObjects;
  sOptions.uMaxObjects = 251;
  vcObjekte = NVelqor::TObjektVektor();
  Zuruecksetzen();
  Auswerten("");
  Importieren(vcZeilen, false);
  EXPECT_EQ(vcImport.size(), 200u);
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), NVelqor::vfnImportEingaenge(vcImport, vcObjekte)),
              ::testing::ExitedWithCode(29), Anwenderfehler("Eibprogramm übersteigt die maximale Anzahl der Objekte", 29));
  sOptions.uMaxObjects = uAlteGrenze;
}

// An export with more rows than there are group addresses (32 main groups
// of 8 middle groups of 256) repeats an address, which the group-address
// table refuses with error 103 naming the first row whose address stood
// before. The import stops at the first row past that number and reads no
// further row (the last one, with a bad key, would end the run with 121);
// the table refuses the rows, or without a table the import phase itself.
TEST_F(EsfImport, MoreRowsThanAddressesEndAtTheFirstRowPastTheirNumber) {
  Spalten vcZeilen;
  const auto stfnAdresse = [](unsigned u) {
    return std::to_string(u >> 11) + "/" + std::to_string((u >> 8) & 7) + "/" + std::to_string(u & 0xff);
  };
  for (unsigned u = 0; u < 65536; ++u) {
    vcZeilen.push_back("H.M." + stfnAdresse(u) + "\tN" + std::to_string(u) + "\tEIS 1 (1 Bit)\tLow");
    // Address 3 again, under another name: the first repeated address.
    if (u == 9) vcZeilen.push_back("H.M." + stfnAdresse(3) + "\tWieder\tEIS 1 (1 Bit)\tLow");
  }
  vcZeilen.push_back("H.M.0/0/5\tLetzte\tEIS 1 (1 Bit)\tLow\tkurz\t1");
  ASSERT_EQ(vcZeilen.size(), 65538u);
  char acOrdner[] = "/tmp/velqor_esf_XXXXXX";
  const std::string stOrdner = std::string(::mkdtemp(acOrdner)) + "/";
  {
    std::ofstream ofExport(stOrdner + "export.esf", std::ios::binary);
    for (const std::string& st : vcZeilen) ofExport << st << "\n";
  }
  const std::string stAlterWorkDir = sOptions.stWorkDir;
  const std::string stMeldung = "Gruppenadresse wurde doppelt definiert:\"Wieder-0/0/3\"";
  // Each run of the phase in this process, from the state a fresh one
  // starts the test in.
  const auto ifnPhase = [&](const std::string& stTabelle, std::string& stKonsole) {
    NeuBeginnen();
    sOptions.stWorkDir = stOrdner;
    sOptions.stImportESF = "export.esf";
    sOptions.stAddressTable = stTabelle;
    std::string stName;
    return ifnStatusImLauf(
        [&] {
          NEsf::ifnImportPhase(quelle, vcObjekte, vcImport, stName, [](const NBasis::SQuelltext&, const std::string&) { return true; },
                               &NAusgabe::ifnAusgabeImportGruppenadressen, true);
        },
        &stKonsole);
  };
  std::string stKonsole;
  EXPECT_EQ(ifnPhase("", stKonsole), 103);
  EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, Anwenderfehler(stMeldung, 103))) << stKonsole;
  EXPECT_EQ(ifnPhase("t.txt", stKonsole), 103);
  EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, stfnWoertlich(" Gruppenadressen-Import:\n") + ".*" +
                                               Anwenderfehler(stMeldung, 103)))
      << stKonsole;
  NeuBeginnen();
  sOptions.stImportESF.clear();
  sOptions.stAddressTable.clear();
  sOptions.stWorkDir = stAlterWorkDir;
  vfnOrdnerEntfernen(stOrdner);
  // The import itself stops after the row past the number of addresses.
  Importieren(vcZeilen, false);
  EXPECT_EQ(vcImport.size(), 65537u);
  // As many rows as there are addresses, each address once, import.
  vcObjekte.clear();
  vcImport.clear();
  Zuruecksetzen();
  Auswerten("");
  vcZeilen.erase(vcZeilen.begin() + 10);
  vcZeilen.pop_back();
  Importieren(vcZeilen, false);
  EXPECT_EQ(vcImport.size(), 65536u);
  NVelqor::vfnDoppelteAdresse(vcImport, vcObjekte);
}

}  // namespace
