// The ETS import against its plain forms, on generated exports: the columns
// of a line as the string split gives them, each address as its columns and
// the type functions describe it, the input objects as the generated import
// statements make them through the grammar, and the rows of the
// group-address table as the record writer gives them.
#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "esf_test_helfer.h"
#include "types/sektionen.h"

namespace {

using NEsfTest::vfnKonsoleAufFehlerstrom;
using Zeilen = std::vector<std::string>;

// Generated rows of an export: every row a different address and name,
// drawn from the shapes an export takes.
class CExportGenerator {
 public:
  // Fills the list with all 65536 16-bit group-address values and shuffles it with the seeded
  // generator, so row indices below 65536 get distinct addresses and a given seed repeats the same
  // export with the same standard library.
  explicit CExportGenerator(unsigned uSaat) : zufall(uSaat) {
    for (unsigned u = 0; u < 65536; ++u) vcAdressen.push_back(u);
    std::shuffle(vcAdressen.begin(), vcAdressen.end(), zufall);
  }

  // uAnzahl rows that import (mixed with title, empty and comment lines
  // when bMitAnderen).
  Zeilen vcmfZeilen(std::size_t uAnzahl, bool bMitAnderen) {
    Zeilen vc;
    // The title line and the lines mixed in below are drawn only when bMitAnderen; the row count
    // stays uAnzahl either way.
    if (bMitAnderen) vc.push_back("Zarvo Beispielhaus - Gruppenadressen");
    for (std::size_t i = 0; i < uAnzahl; ++i) {
      vc.push_back(stmfZeile(i));
      // After about one row in twenty, one non-row line is inserted: empty, a single word, a lone
      // tab, two tab columns or a dotted word.
      if (bMitAnderen && ufnBis(20) == 0) vc.push_back(stmfAus({"", "Kommentar", "\t", "A\tB", "x.y"}));
    }
    return vc;
  }

  // Lines of any shape, most of which no row could import.
  Zeilen vcmfBeliebige(std::size_t uAnzahl) {
    // Pieces mix tabs, dots, quotes, bytes above 0x7F, addresses in and out of range, a type text
    // and 32 hex digits.
    const char* const kaTeile[] = {"A", "B.C", ".", "..", "1/2/3", "\"", "x\"y", "", "\xE4\xF6", " ", "31/7/255",
                                   "a.b.c.d", "EIS 1 (1 Bit)", "0011223344556677889900aabbccddee"};
    Zeilen vc;
    for (std::size_t i = 0; i < uAnzahl; ++i) {
      std::string st;
      // ufnBis(14) gives 0 to 13 pieces, so empty lines occur too.
      const std::size_t uTeile = ufnBis(14);
      for (std::size_t k = 0; k < uTeile; ++k) {
        st += kaTeile[ufnBis(std::size(kaTeile))];
        // Two pieces in three get a separator: a double tab (an empty column) in one case of four,
        // otherwise a dot in one of three, otherwise a single tab.
        if (ufnBis(3) != 0) st += ufnBis(4) == 0 ? "\t\t" : (ufnBis(3) == 0 ? "." : "\t");
      }
      vc.push_back(st);
    }
    return vc;
  }

 private:
  std::mt19937 zufall;
  std::vector<unsigned> vcAdressen;

  // Uniform over 0 to n-1, so n must be at least 1.
  std::size_t ufnBis(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall); }
  std::string stmfAus(std::initializer_list<const char*> il) {
    // Returns a copy of one entry, chosen uniformly.
    return *(il.begin() + static_cast<std::ptrdiff_t>(ufnBis(il.size())));
  }

  // One type in eight is an odd spelling (no length, lower case, extra blanks or brackets); the
  // rest are "EIS n 'Wert' (length)" or "DPT ..." with n from 1 to 20.
  std::string stmfTyp() {
    static const char* const kaLaengen[] = {"1 Bit", "2 Bit", "4 Bit", "8 Bit", "16 Bit", "24 Bit", "32 Bit",
                                            "64 Bit", "112 Bit", "1 Byte", "2 Byte", "3 Byte", "4 Byte", "5 Byte",
                                            "6 Byte", "8 Byte", "14 Byte", "48 Bit", "1 bit", "2 BYTE"};
    if (ufnBis(8) == 0) {
      return stmfAus({"DPT 5", "(1 Bit)", "EIS 1 (1 Bit )", "EIS 5 x (y) (2 Byte)", "eis 1 (1 bit)", "EIS  1 (1 Bit)",
                      "EIS", "DPT 9.001 (2 Byte)", "DPT 09 (2 Byte)", "x", " EIS 1 (1 Bit)", "EIS 1 ((1 Bit))"});
    }
    return std::string(ufnBis(2) == 0 ? "EIS " : "DPT ") + std::to_string(1 + ufnBis(20)) + " 'Wert' (" +
           kaLaengen[ufnBis(std::size(kaLaengen))] + ")";
  }

  std::string stmfName(std::size_t i) {
    // Names carry single bytes above 0x7F and a number, for example "Licht 7".
    std::string st = stmfAus({"Licht", "K\xFC" "che", "Bad Spiegel", "Stra\xDF" "e", "\x80uro", "x"});
    st += " " + std::to_string(i);
    // One name in six gets a dot, quotes, a dot run or 40 letters; the temporary string lives
    // until the full expression ends.
    if (ufnBis(6) == 0) st += stmfAus({".Punkt", " \"zitat\"", "\"", "...", std::string(40, 'n').c_str()});
    return st;
  }

  std::string stmfZeile(std::size_t i) {
    // The modulo wraps past 65536 rows, so only the first 65536 rows are sure to have distinct
    // addresses.
    const unsigned u = vcAdressen[i % vcAdressen.size()];
    // Main group u>>11 (0-31), middle group (u>>8)&7 (0-7), sub-address u&0xff; for u = 2307 this
    // gives 1, 9&7 = 1 and 3, that is "1/1/3".
    std::string st = stmfAus({"Licht", "Heizung", "M\xE4in", "Haupt\"q", "", "Main Grp"}) + "." +
                     stmfAus({"EG", "1.OG", "2.OG.Nord", "Mi\"tte", "", "Dach Geschoss"}) + "." +
                     std::to_string(u >> 11) + "/" + std::to_string((u >> 8) & 7) + "/" + std::to_string(u & 0xff);
    st += "\t" + stmfName(i) + "\t" + stmfTyp() + "\t" + stmfAus({"Low", "Niedrig", "Hoch", "\"Alarm\""});
    // One row in four carries security data: a 32-character key of mixed-case hex digits and a
    // device list with varied spacing.
    if (ufnBis(4) == 0) {
      std::string stKey;
      for (int k = 0; k < 32; ++k) stKey += "0123456789abcdefABCDEF"[ufnBis(22)];
      st += "\t" + stKey + "\t" + stmfAus({"4353", "1, 2,3", " 65535 ,0", "7"});
    }
    // A closing tab in half the rows and a CR in one in five, as exports end their lines.
    if (ufnBis(2) == 0) st += "\t";
    if (ufnBis(5) == 0) st += "\r";
    return st;
  }
};

TEST(EsfPlainForm, ColumnsAsTheLineSplitGivesThem) {
  CExportGenerator generator(7);
  Zeilen vcZeilen = generator.vcmfBeliebige(3000);
  const Zeilen vcZeilen2 = generator.vcmfZeilen(1000, true);
  vcZeilen.insert(vcZeilen.end(), vcZeilen2.begin(), vcZeilen2.end());
  // One splitter serves every line, so vmfZerlegen must drop what the previous line left.
  NEsfIntern::CEsfSpalten spalten;
  for (const std::string& stZeile : vcZeilen) {
    const Zeilen vcPlain = NEsfIntern::vcfnEsfSpalten(stZeile);
    spalten.vmfZerlegen(stZeile);
    // The count is checked for every line, but the texts only for the first kuPlatz columns the
    // splitter holds.
    ASSERT_EQ(spalten.umfAnzahl(), vcPlain.size()) << stZeile;
    for (std::size_t i = 0; i < vcPlain.size() && i < NEsfIntern::CEsfSpalten::kuPlatz; ++i)
      EXPECT_EQ(spalten.svmfSpalte(i), vcPlain[i]) << stZeile << " column " << i;
  }
}

class EsfPlainImport : public CEsfUmgebung {
 protected:
  // Everything the import leaves in the graph and the symbol tables, with
  // objects named by their number.
  std::string stmfZustand() const {
    // Objects are shown by their index in vcObjekte, so two runs with objects at different memory
    // places give the same text; a pointer outside the vector prints 999999, null prints "-".
    std::map<const NVelqor::CObjekt*, std::size_t> mpNummer;
    for (std::size_t i = 0; i < vcObjekte.size(); ++i) mpNummer[vcObjekte[i]] = i;
    const auto nummer = [&](const NVelqor::CObjekt* p) {
      return p == nullptr ? std::string("-") : std::to_string(mpNummer.count(p) != 0 ? mpNummer.at(p) : 999999);
    };
    std::ostringstream os;
    for (std::size_t i = 0; i < vcObjekte.size(); ++i) {
      const NVelqor::CObjekt& o = *vcObjekte[i];
      os << i << ": " << o.eTyp << " " << o.eBitLen << " " << o.eCalcTyp << " " << o.uStringLen << " [" << o.stName
         << "] [" << o.stFunktional << "] [" << o.stWert << "] " << o.bBitLenFest << o.bCalcTypFest << o.bTypKomplett
         << o.bVordefiniert << o.bInitGA << " " << o.mpEigenschaften << " gate " << nummer(o.pTor) << " for "
         << nummer(o.pErsatz) << " par";
      for (const NVelqor::CObjekt* p : o.vcParameter) os << " " << nummer(p);
      os << " dep";
      for (const NVelqor::CObjekt* p : o.vcAbhaengigkeiten) os << " " << nummer(p);
      os << " par";
      for (const NVelqor::CObjekt* p : o.vcEltern) os << " " << nummer(p);
      os << "\n";
    }
    // Copied into a sorted map so the variable lines do not depend on the order of the symbol
    // table.
    std::map<std::string, std::string> mpVariablen;
    for (const auto& e : NInternals::mpVariablen) mpVariablen[std::string(e.first)] = nummer(e.second);
    for (const auto& e : mpVariablen) os << "var " << e.first << " " << e.second << "\n";
    for (const auto& e : NInternals::mpFunktionale) os << "fn " << e.first.str() << " " << nummer(e.second) << "\n";
    for (const auto& e : NInternals::mpParserObjekt) os << "sub " << e.first << " " << nummer(e.second) << "\n";
    return os.str();
  }

  void vmfNeu() {
    vcObjekte.clear();
    vcImport.clear();
    Zuruecksetzen();
    NVordefiniert::vcImportAdressen.clear();
    Auswerten("");
  }
};

TEST_F(EsfPlainImport, AddressesAsTheirColumnsDescribeThem) {
  const Zeilen vcZeilen = CExportGenerator(11).vcmfZeilen(3000, true);
  ::testing::internal::CaptureStdout();
  // Standard output is captured and dropped so the warnings of rows without a readable type don't
  // fill the test log.
  Importieren(vcZeilen, false);
  ::testing::internal::GetCapturedStdout();
  std::size_t uZeile = 0;
  // Relies on vcImport following row order and on only lines of more than three columns importing.
  for (const unsigned uIndex : vcImport) {
    // The next line that has more than three columns.
    Zeilen vcSpalten;
    do {
      std::string st = vcZeilen.at(uZeile++);
      // CRs are stripped before splitting, so the expected columns carry no line end.
      st.erase(std::remove(st.begin(), st.end(), '\r'), st.end());
      vcSpalten = NEsfIntern::vcfnEsfSpalten(st);
    } while (vcSpalten.size() <= 3);
    const NVelqor::CObjekt* p = vcObjekte[uIndex];
    // The variable name is the quoted "<name>-<address>", for example "\"Licht 5-1/1/3\"".
    const std::string stName = "\"" + vcSpalten[3] + "-" + vcSpalten[2] + "\"";
    EXPECT_EQ(p->eTyp, NEibHelfer::eObjGruppenadresse);
    EXPECT_EQ(p->stName, stName);
    EXPECT_EQ(p->stFunktional, vcSpalten[0] + "." + vcSpalten[1] + "." + vcSpalten[3]);
    EXPECT_EQ(p->eBitLen, NEibHelfer::efnEibBitLaenge(vcSpalten[4])) << vcSpalten[4];
    EXPECT_EQ(p->eCalcTyp, NEibHelfer::efnCalcTyp(vcSpalten[4])) << vcSpalten[4];
    EXPECT_TRUE(p->bBitLenFest);
    // The calculation type counts as fixed only when the type column could be decoded.
    EXPECT_EQ(p->bCalcTypFest, p->eCalcTyp != NEibHelfer::eCalcUndef);
    EXPECT_EQ(Var(stName), p);
    // Eight columns mean a key and a device list, which are compared in the normalised form the
    // helpers give.
    if (vcSpalten.size() == 8) {
      vcSpalten[6] = NEibHelfer::zfnSecureKey(vcSpalten[6]);
      vcSpalten[7] = NEibHelfer::zfnSichereGeraeteKommunikation(vcSpalten[7]);
    }
    std::map<std::string, std::string> mpErwartet;
    // Property names are taken by column position.
    for (std::size_t i = 0; i < vcSpalten.size(); ++i) mpErwartet[NInternals::vcEIBEigenschaften[i]] = vcSpalten[i];
    EXPECT_EQ(p->mpEigenschaften, mpErwartet) << stName;
  }
  // Every generated row imports, including those whose type cannot be decoded.
  EXPECT_EQ(vcImport.size(), 3000u);
}

TEST_F(EsfPlainImport, InputObjectsAsTheGeneratedStatementsMakeThem) {
  const Zeilen vcZeilen = CExportGenerator(12).vcmfZeilen(2000, true);
  ::testing::internal::CaptureStdout();
  // Made directly.
  Importieren(vcZeilen);
  const std::string stDirekt = stmfZustand();
  // Made by the statement "$x_<bit length>=<name>" of each address, parsed
  // by the grammar and evaluated in import mode.
  vmfNeu();
  // In import mode the rows are read again, one statement is queued per address and the list is
  // parsed; program mode is set back afterwards so later tests are unaffected.
  NVelqor::cParserZustand.iModus = NVelqor::eModusImport;
  NVelqor::vfnLeseEibObjekteESF(vcZeilen, vcObjekte, vcImport);
  for (unsigned uIndex : vcImport) NVordefiniert::vfnNeuerImport(vcObjekte[uIndex]->stName, vcObjekte[uIndex]->eBitLen);
  NVelqor::ifnParseListe(NVordefiniert::vcImportAdressen, vcObjekte);
  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(vcImport.size(), 2000u);
  // Both ways must leave the same objects, links and symbol tables.
  EXPECT_EQ(stDirekt, stmfZustand());
}

TEST_F(EsfPlainImport, TableRowsAsTheRecordWriterGivesThem) {
  const Zeilen vcZeilen = CExportGenerator(13).vcmfZeilen(2000, false);
  ::testing::internal::CaptureStdout();
  Importieren(Zeilen(vcZeilen.begin(), vcZeilen.begin() + 1000));
  // Two calls, so the table rows also cover an import that appends to an earlier one.
  Importieren(Zeilen(vcZeilen.begin() + 1000, vcZeilen.end()), false);
  ::testing::internal::GetCapturedStdout();
  // An address of the program stands beside the imported ones.
  NVelqor::CObjekt* pProgramm = vcObjekte.pmfNeuAnhaengen();
  pProgramm->eTyp = NEibHelfer::eObjGruppenadresse;
  pProgramm->stName = "'31/7/254'u08";
  pProgramm->eBitLen = NEibHelfer::eBit8;
  std::vector<const NVelqor::CObjekt*> vcZeilenObjekte;
  for (unsigned uIndex : vcImport) vcZeilenObjekte.push_back(vcObjekte[uIndex]);
  vcZeilenObjekte.push_back(pProgramm);
  // Each writer keeps its own record of addresses already shown, so each sees every address once.
  NVelqor::TGesehen setGesehen;
  NInternalsAusgabe::CAdressenGesehen gesehen;
  std::string stSchluessel;
  for (std::size_t i = 0; i < vcZeilenObjekte.size(); ++i) {
    std::string stZeile;
    NInternalsAusgabe::vfnGruppenadressZeile(vcZeilenObjekte[i], gesehen, stSchluessel, stZeile);
    // The index i is passed as the row number of the table.
    EXPECT_EQ(stZeile, NVelqor::stfnAusgabe(vcZeilenObjekte[i], NVelqor::eManipGruppenadressen,
                                            static_cast<unsigned>(i), &setGesehen, nullptr));
  }
  // An address shown before ends both with the same message.
  const std::string stMeldung = NEsfTest::Anwenderfehler(
      "Gruppenadresse wurde doppelt definiert:" + vcZeilenObjekte[5]->stName, 103);
  // Element 5 has already been written, so this call must exit with 103; it runs in a child
  // process, and the console is redirected so that the message can be matched on the error stream.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(),
               NInternalsAusgabe::vfnGruppenadressZeile(vcZeilenObjekte[5], gesehen, stSchluessel, stSchluessel)),
              ::testing::ExitedWithCode(103), stMeldung);
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), NVelqor::stfnAusgabe(vcZeilenObjekte[5], NVelqor::eManipGruppenadressen, 0,
                                                                &setGesehen, nullptr)),
              ::testing::ExitedWithCode(103), stMeldung);
}

}  // namespace
