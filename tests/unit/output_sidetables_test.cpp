// Debug, event-log, assignment and group-address tables.
#include "output_testobjekte.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace {

using NAusgabeTest::CAusgabeTest;
using NAusgabeTest::CEnglisch;
using NAusgabeTest::CObjekt;
using NAusgabeTest::stfnWoertlich;
using NAusgabeTest::vfnKonsoleAufFehlerstrom;
using namespace NEibHelfer;

// Fixture for the side-table writers. stfnTabelle runs one writer over vcObjekte against a newly
// created file, and stKonsole keeps what the console printed during that run.
class CTabellenTest : public CAusgabeTest {
 protected:
  // Creates the file, lets the writer fill it and finishes it; returns its content.
  template <typename TSchreiber>
  std::string stfnTabelle(const std::string& stName, bool bOhneKopf, TSchreiber fnSchreiber) {
    std::ofstream ofDatei;
    ::testing::internal::CaptureStdout();
    // With bOhneKopf false the file starts with the comment header kstKopf (as in the debug test);
    // with true it starts with the first row.
    NAusgabe::ifnAusgabeAnlegen(stName, ofDatei, bOhneKopf);
    // A writer returns 1 once it has written its table. The check does not stop the test, so the
    // file is still finished and read back.
    EXPECT_EQ(fnSchreiber(vcObjekte, ofDatei), 1);
    NAusgabe::ifnAusgabeAbschliessen(ofDatei);
    // The capture covers creating, writing and finishing, so stKonsole holds every console line
    // that those three steps print.
    stKonsole = ::testing::internal::GetCapturedStdout();
    return stfnLies(stName);
  }
  std::string stKonsole;
};

// Program name and version come from sOptions, which SetUp fills with "Velqor" and "v5.401".
const char* const kstKopf =
    "#\n"
    "# Eib-Configuration by Velqor v5.401\n"
    "#\n";

// The event-log writer appends these six rows after the object rows, in the German catalogue.
// Their keys stay the same in every language.
const char* const kstFesteZeilen =
    "fff9\tSonnenstandberechnung\n"
    "fffa\tWeb Schnittstelle\n"
    "fffb\tUDP/TCP Schnittstelle\n"
    "fffc\tZeitschaltuhren\n"
    "fffd\tPräzisionstimer\n"
    "fffe\tKNX Schnittstelle\n";

// ---- Debug table ----

TEST_F(CTabellenTest, DebugTableListsInputsAndVariables) {
  // Only the imported address and the plain-named variable get rows. The input object, the
  // "$"-named variable and the operator do not.
  CObjekt* pAdresse = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  pfnInput(pAdresse, eBit1, eCalcBit);
  pfnNeu(26, "Zaehler");
  pfnNeu(26, "$intern");
  pfnNeu(23, "+")->stFunktional = "a+b";
  EXPECT_EQ(stfnTabelle("debug.txt", false, NAusgabe::ifnAusgabeDebugObjekte),
            std::string(kstKopf) + "\"Licht-1/0/0\"\t0x0001\nZaehler\t0x0002\n");
  // The console gets one confirmation line that names the file in quotes.
  EXPECT_EQ(stKonsole, " Datei: \"debug.txt\" wurde geschrieben\n");
}

// ---- Event-log table ----

TEST_F(CTabellenTest, EventlogTableEndsWithTheSixFixedRows) {
  // Only objects with a functional text get rows, keyed by their index in four hex digits. "+"
  // sits at index 1 and gives 0001; delay sits at index 3 and gives 0003.
  pfnNeu(26, "a");
  pfnNeu(23, "+")->stFunktional = "a+b";
  pfnNeu(26, "b");
  pfnNeu(79, "delay")->stFunktional = "delay(a,5u08)";
  EXPECT_EQ(stfnTabelle("log.txt", true, NAusgabe::ifnAusgabeEventlogObjekte),
            std::string("0001\ta+b\n0003\tdelay(a,5u08)\n") + kstFesteZeilen);
}

// A variable has no functional text, so it adds no row and only the fixed rows remain.
TEST_F(CTabellenTest, EventlogTableWithoutFunctionalTextsHoldsTheFixedRows) {
  pfnNeu(26, "a");
  EXPECT_EQ(stfnTabelle("log.txt", true, NAusgabe::ifnAusgabeEventlogObjekte), kstFesteZeilen);
}

TEST_F(CTabellenTest, EventlogFixedRowsInEnglish) {
  // While cEnglisch lives, the fixed rows take their texts from the English catalogue. Its
  // destructor restores the messages when the test ends.
  CEnglisch cEnglisch;
  EXPECT_EQ(stfnTabelle("log.txt", true, NAusgabe::ifnAusgabeEventlogObjekte),
            "fff9\tSun data calculation\n"
            "fffa\tWeb Interface\n"
            "fffb\tUDP/TCP Interface\n"
            "fffc\tTimer\n"
            "fffd\tPrecison timer\n"
            "fffe\tKNX Interface\n");
}

// ---- Assignment table ----

TEST_F(CTabellenTest, AssignmentTableIsOneLineOfInputEntries) {
  // The address number packs main, middle and sub group as main<<11 | middle<<8 | sub. For
  // example, 1/0/0 gives 2048 and 1/2/3 gives 1·2048 + 2·256 + 3 = 2563.
  CObjekt* pImport = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  CObjekt* pProgramm = pfnNeu(51, "'1/2/3'u08", eBit8, eCalcUnsigned);
  // This program address has the same number and the same bit length as the import. It is
  // accepted, and both get an entry, unlike the two-bit-length case below.
  CObjekt* pGleicheNummer = pfnNeu(51, "'1/0/0'b01", eBit1, eCalcBit);
  pfnInput(pImport, eBit1, eCalcBit);
  // A variable reads no address and adds nothing to the table.
  pfnNeu(26, "x");
  pfnInput(pProgramm, eBit8, eCalcUnsigned);
  pfnInput(pGleicheNummer, eBit1, eCalcBit);
  // Entries follow the order of the input objects, not of the address objects. Each entry ends
  // with a space, and the whole table is one line with no newline. The two hex fields are the
  // input's bit length and calc type.
  EXPECT_EQ(stfnTabelle("tmpAssign.txt", true, NAusgabe::ifnAusgabeZuordnungstabelle),
            "2048 { {\"Licht-1/0/0\"} \t0x0001 \t0x0001 } "
            "2563 { {'1/2/3'u08} \t0x0004 \t0x0002 } "
            "2048 { {'1/0/0'b01} \t0x0001 \t0x0001 } ");
  EXPECT_EQ(stKonsole, " Datei: \"tmpAssign.txt\" wurde geschrieben\n");
}

// The entries are put together by hand; the plain form joins the number,
// the name and the two hex fields as strings. Every program address of
// generated numbers, names and types, once each.
TEST_F(CTabellenTest, AssignmentEntriesAreThoseOfThePlainJoining) {
  // A fixed seed makes the drawn addresses, types and suffixes the same on every run.
  std::mt19937 zufall(11);
  std::set<unsigned> setAdressen;
  std::string stErwartet;
  const std::pair<EBitLen, ECalcType> kaTypen[] = {{eBit1, eCalcBit},       {eBit8, eCalcUnsigned},
                                                   {eBit16, eCalcSigned},    {eBit32, eCalcFloat},
                                                   {eBit14Byte, eCalcString}, {eBit64, eCalcUnsigned}};
  for (int i = 0; i < 400; ++i) {
    const unsigned uAdresse = zufall() % 0x10000;
    // A repeated address is skipped, so that each address is read once. Reading one twice would
    // end the run with status 103.
    if (!setAdressen.insert(uAdresse).second) continue;
    const auto& typ = kaTypen[zufall() % std::size(kaTypen)];
    // The quoted part encodes uAdresse itself: 5 bits of main group, 3 bits of middle group and 8
    // bits of sub group, so 2563 becomes '1/2/3'. After the quote come 0 to 39 'x' characters,
    // which the entry must carry unchanged.
    const std::string stName = "'" + std::to_string(uAdresse >> 11) + "/" + std::to_string((uAdresse >> 8) & 7) + "/" +
                               std::to_string(uAdresse & 0xff) + "'" + std::string(zufall() % 40, 'x');
    pfnInput(pfnNeu(51, stName, typ.first, typ.second), typ.first, typ.second);
    char acHex[2][16];
    // Both type fields are the enum values, printed as four lowercase hex digits. For example,
    // eBit8 with eCalcUnsigned gives 0004 and 0002 in the test above.
    std::snprintf(acHex[0], sizeof acHex[0], "%04x", static_cast<unsigned>(typ.first));
    std::snprintf(acHex[1], sizeof acHex[1], "%04x", static_cast<unsigned>(typ.second));
    stErwartet += std::to_string(uAdresse) + " { " + "{" + stName + "} " + "\t0x" + acHex[0] + " \t0x" + acHex[1] + " } ";
  }
  // Each address is drawn from 0..0xffff, so every generated entry number stays within 16 bits.
  EXPECT_EQ(stfnTabelle("tmpAssign.txt", true, NAusgabe::ifnAusgabeZuordnungstabelle), stErwartet);
}

TEST_F(CTabellenTest, AssignmentTableWithoutInputsIsEmpty) {
  pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  pfnNeu(26, "x");
  // With no input object the table is empty, but the file is still created. It is the only file
  // left in the folder.
  EXPECT_EQ(stfnTabelle("tmpAssign.txt", true, NAusgabe::ifnAusgabeZuordnungstabelle), "");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"tmpAssign.txt"});
}

// An input object made from an address call watches the address the program
// computes (event(address(2563u16))): it reads no group address and has no
// entry, whatever the number; no entry carries an address above 65535.
TEST_F(CTabellenTest, AssignmentTableSkipsInputsThatReadNoGroupAddress) {
  CObjekt* pImport = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  for (const char* kstNummer : {"2563u16", "2564u16", "2563u16"}) {
    // Each watcher is an input over a constant, renamed "address". Two of them share the number
    // 2563, which is also the number of '1/2/3', yet neither adds an entry nor a duplicate error.
    CObjekt* pWaechter = pfnInput(pfnKonstante(kstNummer, eBit16, eCalcUnsigned), eBit16, eCalcUnsigned);
    pWaechter->stName = "address";
  }
  pfnInput(pImport, eBit1, eCalcBit);
  EXPECT_EQ(stfnTabelle("tmpAssign.txt", true, NAusgabe::ifnAusgabeZuordnungstabelle),
            "2048 { {\"Licht-1/0/0\"} \t0x0001 \t0x0001 } ");
}

// Two inputs reading the same imported object count as a doubly defined group address. This
// differs from two objects sharing a number.
TEST_F(CTabellenTest, AssignmentTableRefusesAnAddressReadTwice) {
  CObjekt* pImport = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  pfnInput(pImport, eBit1, eCalcBit);
  pfnInput(pImport, eBit1, eCalcBit);
  // The earlier table written here must survive the refused write.
  vfnSchreibe("tmpAssign.txt", "alte Tabelle");
  std::ofstream ofDatei;
  // vfnKonsoleAufFehlerstrom moves the console to stderr, which is where EXPECT_EXIT matches its
  // pattern.
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        NAusgabe::ifnAusgabeAnlegen("tmpAssign.txt", ofDatei, true);
        NAusgabe::ifnAusgabeZuordnungstabelle(vcObjekte, ofDatei);
      },
      ::testing::ExitedWithCode(103),
      stfnWoertlich("  Gruppenadresse wurde doppelt definiert:\"Licht-1/0/0\"\n EC:103\n"));
  // The refusal leaves the earlier content in place, and no further file appears.
  EXPECT_EQ(stfnLies("tmpAssign.txt"), "alte Tabelle");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"tmpAssign.txt"});
}

// An imported and a program address of the same number with different bit
// lengths are refused in either order.
TEST_F(CTabellenTest, AssignmentTableRefusesTwoBitLengthsInEitherOrder) {
  // Each pass appends new objects to vcObjekte. vcTabelle holds only the two inputs of this pass,
  // so objects from the earlier pass play no part.
  for (bool bImportZuerst : {true, false}) {
    SCOPED_TRACE(bImportZuerst);
    CObjekt* pImport = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
    CObjekt* pProgramm = pfnNeu(51, "'1/0/0'u08", eBit8, eCalcUnsigned);
    CObjekt* pImportInput = pfnInput(pImport, eBit1, eCalcBit);
    CObjekt* pProgrammInput = pfnInput(pProgramm, eBit8, eCalcUnsigned);
    const NVelqor::TObjektVektor vcTabelle = bImportZuerst ? NVelqor::TObjektVektor{pImportInput, pProgrammInput}
                                                           : NVelqor::TObjektVektor{pProgrammInput, pImportInput};
    // The message names whichever address comes second in vcTabelle, that is, the one that
    // conflicts with the earlier entry.
    const std::string stName = bImportZuerst ? "'1/0/0'u08" : "\"Licht-1/0/0\"";
    std::ofstream ofDatei;
    EXPECT_EXIT(
        {
          vfnKonsoleAufFehlerstrom();
          NAusgabe::ifnAusgabeAnlegen("tmpAssign.txt", ofDatei, true);
          NAusgabe::ifnAusgabeZuordnungstabelle(vcTabelle, ofDatei);
        },
        ::testing::ExitedWithCode(104),
        stfnWoertlich("  Datentyp der Gruppenadresse ist nicht eindeutig+: " + stName + "\n EC:104\n"));
    // No table file is left behind in either order.
    EXPECT_TRUE(setfnDateien().empty());
  }
}

// ---- Streams that are not open ----

TEST_F(CTabellenTest, WritersRefuseAStreamThatIsNotOpen) {
  using TSchreiber = int (*)(const NVelqor::TObjektVektor&, std::ofstream&);
  // Every writer is handed a default-constructed stream that was never opened.
  const TSchreiber kaSchreiber[] = {NAusgabe::ifnAusgabeDebugObjekte, NAusgabe::ifnAusgabeEventlogObjekte,
                                    NAusgabe::ifnAusgabeZuordnungstabelle, NAusgabe::ifnAusgabeObjekte};
  const auto vfnPruefen = [this](const std::function<void()>& fnSchreiben) {
    // A refused writer ends the run in this process, so each case starts from fresh objects, a
    // fresh folder and fresh global state.
    vfnNeuBeginnen();
    std::string stKonsole;
    // ifnStatusImLauf runs the call, returns the status the run ended with and fills the console
    // text. Here that status is 8, with the "could not be created" message.
    EXPECT_EQ(ifnStatusImLauf(fnSchreiben, &stKonsole), 8);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, stfnWoertlich("Datei konnte nicht angelegt werden\n\nEC:8"))) << stKonsole;
  };
  for (TSchreiber fnSchreiber : kaSchreiber) {
    std::ofstream ofDatei;
    vfnPruefen([&] { fnSchreiber(vcObjekte, ofDatei); });
  }
  std::ofstream ofDatei;
  // The web-server writer is checked the same way, with an empty input.
  vfnPruefen([&] { NAusgabe::ifnAusgabeWebServer({}, ofDatei); });
}

// ---- Group-address table ----

class CAdresstabelleTest : public CAusgabeTest {
 protected:
  // Indices into vcObjekte of the imported rows, in import order. This is the list the
  // address-table writer walks.
  std::vector<unsigned> vcImport;

  CObjekt* pfnZeile(const std::string& stName, const std::string& stAdresse, EBitLen eLen = eBit1,
                    ECalcType eCalc = eCalcBit, const std::string& stHaupt = "Licht",
                    const std::string& stMitte = "EG") {
    CObjekt* p = pfnImport(stName, stAdresse, eLen, eCalc, stHaupt, stMitte);
    // pfnImport appends the object last, so its index is size − 1.
    vcImport.push_back(static_cast<unsigned>(vcObjekte.size() - 1));
    return p;
  }
  // The names of the rows of the written table, in order.
  std::vector<std::string> vcfnNamen(const std::vector<int>& vcSchluessel) {
    // The writer reads its sort keys from sOptions.
    sOptions.vcSortAddressTable = vcSchluessel;
    ::testing::internal::CaptureStdout();
    NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "gat.txt");
    ::testing::internal::GetCapturedStdout();
    std::istringstream iss(stfnLies("gat.txt"));
    std::vector<std::string> vcNamen;
    std::string stZeile;
    while (std::getline(iss, stZeile)) {
      // Header and blank lines are skipped. A row's name is its text up to the first tab.
      if (!stZeile.empty() && stZeile[0] != '#') vcNamen.push_back(stZeile.substr(0, stZeile.find('\t')));
    }
    return vcNamen;
  }
};

const char* const kstTabellenKopf =
    "#\n"
    "# Eib-ETS3 Adresses imported by Velqor v5.401\n"
    "#\n"
    "# Name \t BitLen \t Datatype \t MainGroup\t MiddleGroup\t Name \tAdress-Main \tAdress-Middle \tAdress-Under \n";

// Each row holds: name, bit length, type letter, main group, middle group, ETS name, an empty
// column, then the three address parts.
TEST_F(CAdresstabelleTest, RowsCarryTheTypeOfTheInputObject) {
  CObjekt* pLicht = pfnZeile("Licht", "1/0/0");
  pfnZeile("Dimmer", "31/7/255", eBit8, eCalcUnsigned, "Licht", "OG");
  pfnZeile("Unbekannt", "0/0/1", eBitUndef, eCalcUndef, "Heizung", "Keller");
  // The program reads the first address as 8 bit.
  pfnInput(pLicht, eBit8, eCalcUnsigned);
  ::testing::internal::CaptureStdout();
  // Licht was imported as 1 bit, but its row shows 08 u, the type of the input that reads it.
  // Undefined types show as XX and Unknown.
  EXPECT_EQ(NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "gat.txt"), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"gat.txt\" wurde geschrieben\n");
  EXPECT_EQ(stfnLies("gat.txt"), std::string(kstTabellenKopf) +
                                     "\"Licht-1/0/0\"\t08\tu\tLicht\tEG\tLicht\t\t1\t0\t0\n"
                                     "\"Dimmer-31/7/255\"\t08\tu\tLicht\tOG\tDimmer\t\t31\t7\t255\n"
                                     "\"Unbekannt-0/0/1\"\tXX\tUnknown\tHeizung\tKeller\tUnbekannt\t\t0\t0\t1\n");
}

// With no imports, the file holds only the header, and the confirmation is still printed.
TEST_F(CAdresstabelleTest, EmptyImportGivesTheHeaderOnly) {
  ::testing::internal::CaptureStdout();
  NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "gat.txt");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Datei: \"gat.txt\" wurde geschrieben\n");
  EXPECT_EQ(stfnLies("gat.txt"), kstTabellenKopf);
}

// Keys 1 to 9 pick the header columns in order, with negative keys sorting descending, and 0 or no
// key keeps import order. With two keys, the last one decides first and the earlier one breaks
// ties. Ties left over keep import order: key 9 leaves b, c and a-5/3/0, all with sub group 0, in
// that order.
TEST_F(CAdresstabelleTest, SortKeys) {
  pfnZeile("b", "2/0/0", eBit8, eCalcUnsigned, "H2", "M1");
  pfnZeile("a", "0/7/255", eBit1, eCalcBit, "H1", "M3");
  pfnZeile("c", "1/0/0", eBit16, eCalcFloat, "H3", "M2");
  pfnZeile("a", "5/3/0", eBit16, eCalcSigned, "H1", "M1");
  pfnZeile("ab", "0/4/7", eBit1, eCalcBit, "H0", "M0");
  using V = std::vector<std::string>;
  // Under key 1, "a-…" sorts before "ab-…" because '-' comes before 'b'.
  const V kaA = {"\"a-0/7/255\"", "\"a-5/3/0\"", "\"ab-0/4/7\"", "\"b-2/0/0\"", "\"c-1/0/0\""};
  struct SFall {
    std::vector<int> vcSchluessel;
    V vcErwartet;
  };
  const SFall kaFaelle[] = {
      {{}, {"\"b-2/0/0\"", "\"a-0/7/255\"", "\"c-1/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\""}},
      {{0}, {"\"b-2/0/0\"", "\"a-0/7/255\"", "\"c-1/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\""}},
      {{1}, kaA},
      // Descending; equal names keep the order of the import list.
      {{-1}, {"\"c-1/0/0\"", "\"b-2/0/0\"", "\"ab-0/4/7\"", "\"a-5/3/0\"", "\"a-0/7/255\""}},
      {{-6}, {"\"c-1/0/0\"", "\"b-2/0/0\"", "\"ab-0/4/7\"", "\"a-0/7/255\"", "\"a-5/3/0\""}},
      {{2}, {"\"a-0/7/255\"", "\"ab-0/4/7\"", "\"b-2/0/0\"", "\"c-1/0/0\"", "\"a-5/3/0\""}},
      // -3 then 6: by ETS name, equal names by descending calc type; 1 then 3: by calc type.
      {{-3, 6}, {"\"a-5/3/0\"", "\"a-0/7/255\"", "\"ab-0/4/7\"", "\"b-2/0/0\"", "\"c-1/0/0\""}},
      {{1, 3}, {"\"a-0/7/255\"", "\"ab-0/4/7\"", "\"b-2/0/0\"", "\"a-5/3/0\"", "\"c-1/0/0\""}},
      {{4}, {"\"ab-0/4/7\"", "\"a-0/7/255\"", "\"a-5/3/0\"", "\"b-2/0/0\"", "\"c-1/0/0\""}},
      {{-5}, {"\"a-0/7/255\"", "\"c-1/0/0\"", "\"b-2/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\""}},
      {{6}, kaA},
      {{7}, {"\"a-0/7/255\"", "\"ab-0/4/7\"", "\"c-1/0/0\"", "\"b-2/0/0\"", "\"a-5/3/0\""}},
      {{8}, {"\"b-2/0/0\"", "\"c-1/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\"", "\"a-0/7/255\""}},
      // 7 then 8: by middle group, within one middle group by main group.
      {{7, 8}, {"\"c-1/0/0\"", "\"b-2/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\"", "\"a-0/7/255\""}},
      {{9}, {"\"b-2/0/0\"", "\"c-1/0/0\"", "\"a-5/3/0\"", "\"ab-0/4/7\"", "\"a-0/7/255\""}},
  };
  for (const SFall& f : kaFaelle) {
    std::string stSchluessel;
    for (int i : f.vcSchluessel) stSchluessel += std::to_string(i) + " ";
    EXPECT_EQ(vcfnNamen(f.vcSchluessel), f.vcErwartet) << stSchluessel;
  }
  // Every write applies the same keys: the key list is only read.
  EXPECT_EQ(sOptions.vcSortAddressTable, (std::vector<int>{9}));
}

TEST_F(CAdresstabelleTest, SortKeyOutsideTheColumnsIsInternal123) {
  pfnZeile("a", "1/0/0");
  // Keys outside ±1..9 end the run with status 123, even when a valid key precedes them.
  for (int iSchluessel : {10, -10}) {
    sOptions.vcSortAddressTable = {1, iSchluessel};
    EXPECT_EXIT(NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "gat.txt"),
                ::testing::ExitedWithCode(123), "");
  }
  // Neither refusal leaves a file.
  EXPECT_TRUE(setfnDateien().empty());
}

// Two imports with the same address are refused, and the message names the later one.
TEST_F(CAdresstabelleTest, SameAddressTwiceIsUserError103AndKeepsTheEarlierTable) {
  pfnZeile("Licht", "1/0/0");
  pfnZeile("Licht2", "1/0/0");
  vfnSchreibe("gat.txt", "alte Tabelle\n");
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "gat.txt")),
              ::testing::ExitedWithCode(103),
              stfnWoertlich("  Gruppenadresse wurde doppelt definiert:\"Licht2-1/0/0\"\n EC:103\n"));
  // The earlier table is left unchanged, and no further file appears.
  EXPECT_EQ(stfnLies("gat.txt"), "alte Tabelle\n");
  EXPECT_EQ(setfnDateien(), std::set<std::string>{"gat.txt"});
}

// A missing directory ends the run with status 8, and the message names the path as given.
TEST_F(CAdresstabelleTest, MissingDirectoryEndsWithStatus8NamingTheTable) {
  pfnZeile("Licht", "1/0/0");
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(),
               NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, "fehlt/gat.txt")),
              ::testing::ExitedWithCode(8), stfnWoertlich("Datei: fehlt/gat.txt konnte nicht angelegt werden\n\nEC:8"));
}

}  // namespace
