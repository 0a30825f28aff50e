// Every error of the evaluator cases with its exact number and message, the
// context that each evaluation level adds, and the reporting of errors in
// the internal statement lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "compiler/statements/stmtdriver.h"
#include "evaluator_test_helfer.h"
#include "predefined/predefines.h"

namespace {

using namespace NVelqor;

// Fixture for the error cases; it gets Zuruecksetzen, Fehler, Auswerten, Var, the parser state and
// the object list from CEvaluatorUmgebung.
class EvaluatorFehlerTest : public CEvaluatorUmgebung {};

// Shared prefix of the too-large message; each case appends the range as "[min:max]" and then the
// context chain.
const std::string kstZuGross = "Vorgabewert zu groß für gegebenen Datentyp";
// Shared prefix of the too-small message, used with a range and context in the same way as
// kstZuGross.
const std::string kstZuKlein = "Vorgabewert zu klein für gegebenen Datentyp";

TEST_F(EvaluatorFehlerTest, ErrorsOfSingleStatements) {
  // One case: the statement text and the error that evaluating it must raise.
  struct SFall {
    std::string stAnweisung;
    // Expected error number, e.g. 16 for too large, 17 for too small, 35 for a repeated
    // declaration and 36 for a cycle.
    int iCode;
    // Whether the error must be flagged as a runtime error; the range and length errors are, while
    // syntax, type and name errors are not.
    bool bLaufzeit;
    // Full message, innermost context first: for "x = (a + 300) * b" the chain reads >300<, then
    // >+<, >*< and >=<, one entry per enclosing level.
    std::string stMeldung;
  };
  // A 1401-character string body, used by the case that expects error 34 on a string without a
  // type suffix.
  const std::string stLang(1401, 'x');
  const SFall kaFaelle[] = {
      {"a b = 1", 5, false, "Deklaration erwartet: x=y in >=< "},
      {"a = 300", 16, true, kstZuGross + " [0:255] in >300<  in >=< "},
      {"a = -1", 17, true, kstZuKlein + " [0:255] in >-1<  in >=< "},
      {"a = 99999999999", 16, true, kstZuGross + " [0:255] in >99999999999<  in >=< "},
      {"a = 300s08", 16, true, kstZuGross + " [-127:127] in >300s08<  in >=< "},
      // A negative number with an unsigned suffix, 64 bits included.
      {"a = -1u32", 17, true, kstZuKlein + " [0:4294967295] in >-1u32<  in >=< "},
      {"a = -5u64", 17, true, kstZuKlein + " [0:18446744073709551615] in >-5u64<  in >=< "},
      {"a = -18446744073709551615u64", 17, true,
       kstZuKlein + " [0:18446744073709551615] in >-18446744073709551615u64<  in >=< "},
      {"a = 18446744073709551616u64", 16, true,
       kstZuGross + " [0:18446744073709551615] in >18446744073709551616u64<  in >=< "},
      {"a = 101%", 16, true, kstZuGross + " [0:255] in >101%<  in >=< "},
      {"a = -5%", 17, true, kstZuKlein + " [0:255] in >-5%<  in >=< "},
      {"a = 0x1FFu08", 16, true, kstZuGross + " [0:255] in >0x1FFu08<  in >=< "},
      {"a = 1.5f64", 18, false, "Ungültiger Datentyp in >1.5f64<  in >=< "},
      {"a = 5u17", 18, false, "Ungültiger Datentyp in >5u17<  in >=< "},
      {"a = 256.0.0.1", 16, true, kstZuGross + " [0:255] in >256.0.0.1<  in >=< "},
      {"a = 16.0.0", 16, true, kstZuGross + " [0:15] in >16.0.0<  in >=< "},
      {"a = 1.16.0", 16, true, kstZuGross + " [0:15] in >1.16.0<  in >=< "},
      {"a = 1.1.256", 16, true, kstZuGross + " [0:255] in >1.1.256<  in >=< "},
      {"a = '32/0/0'b01", 16, true, kstZuGross + " [0:31] in >'32/0/0'b01<  in >=< "},
      {"a = '1/8/0'b01", 16, true, kstZuGross + " [0:7] in >'1/8/0'b01<  in >=< "},
      {"a = '1/2/256'b01", 16, true, kstZuGross + " [0:255] in >'1/2/256'b01<  in >=< "},
      {"a = '1/2/3'u17", 18, false, "Ungültiger Datentyp in >'1/2/3'u17<  in >=< "},
      {"a = $123456789012345$c14", 34, false, "String zu lang in >$123456789012345$<  in >=< "},
      {"a = $\xe2\x82\xac$c14", 120, false,
       "UTF-8 String enthält Zeichen, die nicht im 8859 Coding vorhanden sind. in >$\xe2\x82\xac$<  in >=< "},
      {"a = $abc$c2", 34, true,
       "String zu lang. Bitte auch Sonderzeichen mit Speicherbedarf >1 Byte bedenken. in >$abc$c2<  in >=< "},
      {"a = $abc$c70000", 16, true, kstZuGross + " [0:65534] in >$abc$c70000<  in >=< "},
      {"a = $" + stLang + "$", 34, true,
       "String zu lang. Bitte auch Sonderzeichen mit Speicherbedarf >1 Byte bedenken. in >$" + stLang + "$<  in >=< "},
      {"__tmp = 1", 83, false, "Ungültiger Variablenname in >__tmp<  in >=< "},
      {"$x_4 = 1", 23, false, "Ungültiger Variablenname in >$x_4<  in >=< "},
      {"a = \"Nope-1/2/3\"", 15, false,
       "EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise. in >\"Nope-1/2/3\"<  in >=< "},
      {"a = 1; a = 2", 35, false, "Deklaration der Variable muss eindeutig sein in >a=2<  in >a=1;< "},
      {"x = (a + 300) * b", 16, true, kstZuGross + " [0:255] in >300<  in >+<  in >*<  in >=< "},
      {"if a then x = 300 endif", 16, true, kstZuGross + " [0:255] in >300<  in >x=<  in >if_then a< "},
      {"a = a + 1", 36, false, "Zirkuläre Definition der Variable: >a< in >a<  in >+<  in >=< "},
      {"a = a", 36, false, "Zirkuläre Definition der Variable: >a< in >a<  in >=< "},
      // A second definition is refused as such, also when its value would
      // close a cycle.
      {"a = 1; a = a", 35, false, "Deklaration der Variable muss eindeutig sein in >a=a<  in >a=1;< "},
      {"a = 1; b = a + 1; a = b", 35, false,
       "Deklaration der Variable muss eindeutig sein in >a=b<  in >a=1;b=a+1;< "},
      {"a = b + 1; b = a + 1", 36, false,
       "Zirkuläre Definition der Variable: >b< in >a<  in >+<  in >=<  in >a=b+1;< "},
  };
  // Each case is checked on its own, and the statement is named in every failed expectation.
  for (const SFall& f : kaFaelle) {
    // The reset matters because most cases declare "a", and a leftover declaration would turn
    // later cases into error 35.
    Zuruecksetzen();
    const auto e = Fehler(f.stAnweisung);
    EXPECT_EQ(e.iCode, f.iCode) << f.stAnweisung;
    EXPECT_EQ(e.bLaufzeit, f.bLaufzeit) << f.stAnweisung;
    EXPECT_EQ(e.stMeldung, f.stMeldung) << f.stAnweisung;
  }
}

// A cycle spread over three separate evaluations must be found when its last link arrives.
TEST_F(EvaluatorFehlerTest, CircularDefinitionOverSeveralStatements) {
  Auswerten("a = b + 1");
  Auswerten("c = a * 2");
  // The chain b -> c -> a -> b closes here, so the error names b and carries the context of c's
  // definition.
  const auto e = Fehler("b = c - 1");
  EXPECT_EQ(e.iCode, 36);
  EXPECT_EQ(e.stMeldung, "Zirkuläre Definition der Variable: >b< in >c<  in >-<  in >=< ");
  // The cycle is refused before it enters the parameter lists.
  EXPECT_TRUE(Var("b")->vcParameter.empty() || Var("b")->vcParameter.front()->vcParameter.empty());
  // Using a variable before its declaration is no cycle by itself.
  Zuruecksetzen();
  // Here y is used before it is declared, and the later declaration must still succeed with its
  // normalized form "y=5".
  Auswerten("x = y + 1");
  Auswerten("y = 5");
  EXPECT_EQ(Var("y")->stFunktional, "y=5");
}

TEST_F(EvaluatorFehlerTest, ProgramMayNotDefineTheNameOfTheLastPredefinedStatement) {
  ASSERT_FALSE(NVordefiniert::vcAusdruecke.empty());
  // The last predefined entry is handled apart from the rest, and its name is the text before '='.
  const std::string& stLetzte = NVordefiniert::vcAusdruecke.back();
  const std::string stName = stLetzte.substr(0, stLetzte.find('='));
  // A program statement with that name must be refused with error 24.
  const auto e = Fehler(stName + " = 5");
  EXPECT_EQ(e.iCode, 24);
  EXPECT_EQ(e.stMeldung, "Vordefinierte Variable kann nicht neu definiert werden: >" + stName + "< in >=< ");
  // Reading it is allowed; the predefined statement defines it later, as
  // main hands it over: in the program's mode, after the web interface.
  Auswerten("v = " + stName);
  // Both bounds are set to the current object count, which marks an empty range that starts after
  // the objects parsed so far.
  cParserZustand.uVerschiebeAnfang = static_cast<unsigned>(vcObjekte.size());
  cParserZustand.uVerschiebeEnde = cParserZustand.uVerschiebeAnfang;
  // ifnParseListe returns 1 on success throughout these tests.
  EXPECT_EQ(ifnParseListe({stLetzte}, vcObjekte), 1);
  EXPECT_EQ(Var(stName)->stFunktional, stLetzte);
}

TEST_F(EvaluatorFehlerTest, RuntimeErrorInAnInternalListIsInternalError120) {
  // In the predefined mode the errors are not reported as such. The process ends instead, so
  // EXPECT_EXIT runs each call in a child process.
  cParserZustand.iModus = eModusVordefiniert;
  // The value 300 is out of range and ends the process with code 120.
  EXPECT_EXIT(ifnParseListe({"X=300"}, vcObjekte), ::testing::ExitedWithCode(120), "");
  // The repeated declaration ends the process with code 121.
  EXPECT_EXIT(ifnParseListe({"X=1", "X=2"}, vcObjekte), ::testing::ExitedWithCode(121), "");
}

TEST_F(EvaluatorFehlerTest, OldTableRepeatsAreDefinedOnce) {
  // With the old table, repeated names inside a predefined list are tolerated.
  sOptions.bOldTable = true;
  cParserZustand.iModus = eModusVordefiniert;
  // The third entry repeats Q, and the list must still parse.
  EXPECT_EQ(ifnParseListe({"Q=1", "R=2", "Q=3"}, vcObjekte), 1);
  ASSERT_NE(Var("Q"), nullptr);
  // The first definition is kept, and "Q=3" adds no second parameter.
  EXPECT_EQ(Var("Q")->stFunktional, "Q=1");
  EXPECT_EQ(Var("Q")->vcParameter.size(), 1u);
  EXPECT_TRUE(Var("R")->bVordefiniert);
}

// With the old table the version entry stands twice: the current one in the
// first list, the old one last, parsed after the program in the program's
// mode. The old one is passed over like every other repetition.
TEST_F(EvaluatorFehlerTest, OldTableRepeatedVersionEntryIsPassedOver) {
  sOptions.bOldTable = true;
  cParserZustand.iModus = eModusVordefiniert;
  EXPECT_EQ(ifnParseListe({"V=1", "W=5.401f32"}, vcObjekte), 1);
  // The switch to the program's mode here is kept for the later parse of "W=3.006f32".
  cParserZustand.iModus = eModusProgramm;
  // The program reads V, so V is in use by the time the old entries arrive.
  Auswerten("x = V + 1");
  cParserZustand.uVerschiebeAnfang = static_cast<unsigned>(vcObjekte.size());
  cParserZustand.uVerschiebeEnde = cParserZustand.uVerschiebeAnfang;
  EXPECT_EQ(ifnParseListe({"W=3.006f32"}, vcObjekte), 1);
  // The current version entry survives, and the old one leaves no extra parameter behind.
  EXPECT_EQ(Var("W")->stFunktional, "W=5.401f32");
  EXPECT_EQ(Var("W")->vcParameter.size(), 1u);
}

}  // namespace

namespace {

using namespace NVelqor;

// Fixture for evaluating the predefined tables as a whole.
class EvaluatorVordefiniertTest : public CEvaluatorUmgebung {};

// The predefined statements without a function call (those belong to the
// call case, tested with it).
std::vector<std::string> vcfnOhneAufruf(std::vector<std::string>::const_iterator itAnfang,
                                        std::vector<std::string>::const_iterator itEnde) {
  std::vector<std::string> vc;
  for (auto it = itAnfang; it != itEnde; ++it) {
    // Any entry containing '(' is dropped, since those entries are tested with the call case.
    if (it->find('(') == std::string::npos) vc.push_back(*it);
  }
  return vc;
}

TEST_F(EvaluatorVordefiniertTest, AllPredefinedStatementsEvaluate) {
  // The last entry is left out, because it is parsed separately after the program.
  const std::vector<std::string> vcListe =
      vcfnOhneAufruf(NVordefiniert::vcAusdruecke.begin(), NVordefiniert::vcAusdruecke.end() - 1);
  // A lower bound that guards against the filter or the table coming back nearly empty.
  EXPECT_GT(vcListe.size(), 250u);
  cParserZustand.iModus = eModusVordefiniert;
  EXPECT_EQ(ifnParseListe(vcListe, vcObjekte), 1);
  for (const std::string& st : vcListe) {
    // Every name must exist after parsing and carry the predefined flag.
    const CObjekt* pVar = Var(st.substr(0, st.find('=')));
    ASSERT_NE(pVar, nullptr) << st;
    EXPECT_TRUE(pVar->bVordefiniert) << st;
  }
  // The last one, after the program, completes the list.
  EXPECT_EQ(ifnParseListe({NVordefiniert::vcAusdruecke.back()}, vcObjekte), 1);
}

TEST_F(EvaluatorVordefiniertTest, OldTableBehindTheCurrentOneEvaluates) {
  // The size before vfnAlteKonstanten marks where the current table ends within vcAusdruecke.
  const std::size_t uAktuell = NVordefiniert::vcAusdruecke.size();
  NVordefiniert::vfnAlteKonstanten();
  const std::vector<std::string> vcListe =
      vcfnOhneAufruf(NVordefiniert::vcAusdruecke.begin(), NVordefiniert::vcAusdruecke.end());
  const std::size_t uAktuellOhneAufruf =
      vcfnOhneAufruf(NVordefiniert::vcAusdruecke.begin(), NVordefiniert::vcAusdruecke.begin() + uAktuell).size();
  // The global tables go back to their start-up state for the other tests.
  NVordefiniert::vfnVordefiniertZuruecksetzen();
  // The old table must contribute entries without a call.
  EXPECT_GT(vcListe.size(), uAktuellOhneAufruf);
  sOptions.bOldTable = true;
  cParserZustand.iModus = eModusVordefiniert;
  EXPECT_EQ(ifnParseListe(vcListe, vcObjekte), 1);
  // A repeated name keeps the definition of the current table.
  std::map<std::string, int> mpAnzahl;
  for (const std::string& st : vcListe) ++mpAnzahl[st.substr(0, st.find('='))];
  // At least one name must repeat, or the loop below would test no repetition.
  EXPECT_TRUE(std::any_of(mpAnzahl.begin(), mpAnzahl.end(), [](const auto& e) { return e.second > 1; }));
  for (std::size_t i = 0; i < uAktuellOhneAufruf; ++i) {
    const std::string stName = vcListe[i].substr(0, vcListe[i].find('='));
    // Each current-table name must be stored without a '|' in its functional form.
    EXPECT_EQ(Var(stName)->stFunktional.find('|'), std::string::npos) << stName;
  }
}

}  // namespace
