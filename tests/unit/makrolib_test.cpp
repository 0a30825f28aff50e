// Macro libraries: the lines of a library file, the records they make and
// every error of loading.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "makro_test_helfer.h"

namespace {

using NMakroTest::MakroTest;
using NMakroTest::stfnAnwenderfehler;
using NMakroTest::stfnMakrofehler;
using Zeilen = std::vector<std::string>;

// Fixture with no members of its own: every loading and run-ending helper used below comes from
// MakroTest.
class MakroLib : public MakroTest {};

// What a loaded definition became.
struct SRecord {
  std::string stName;
  Zeilen vcParameter;
  Zeilen vcZeilen;
  // Index into vcZeilen of the body line whose value is returned: the text after the last :return
  // counts as a body line, the last line returns without one, and a definition with no body lines
  // has -1.
  int iReturnZeile;
  // Local variable names in declaration order, with the blanks and tabs after the @ removed.
  Zeilen vcLokal;
};

// One loading case: its trace label, the library text and the single record it must leave in the
// table.
struct SLadefall {
  const char* kstWas;
  const char* kstLib;
  SRecord erwartet;
};

TEST_F(MakroLib, DefinitionsBecomeRecords) {
  const std::vector<SLadefall> faelle = {
      {"two parameters, last line returns", ":begin dimm(x, y)\nx = y\nz = x\n:end\n",
       {"dimm", {"x", "y"}, {"x = y", "z = x"}, 1, {}}},
      {"empty places between commas are passed over", ":begin f(a,,b)\na\n:end", {"f", {"a", "b"}, {"a"}, 0, {}}},
      {"the closing parenthesis may be missing", ":begin f(a\na\n:end", {"f", {"a"}, {"a"}, 0, {}}},
      {"a piece after the parenthesis is a parameter", ":begin f(a) b\na\n:end", {"f", {"a", "b"}, {"a"}, 0, {}}},
      {"no parameter", ":begin f()\n1\n:end", {"f", {}, {"1"}, 0, {}}},
      {"blank between name and parenthesis", ":begin f (a)\na\n:end", {"f", {"a"}, {"a"}, 0, {}}},
      {"the later of two :return lines returns", ":begin f(a)\n:return a\nb = a\n:return  a + 1\nc = 1\n:end",
       {"f", {"a"}, {" a", "b = a", "  a + 1", "c = 1"}, 2, {}}},
      {":var without a blank, :variable@ declares iable@", ":begin f()\n:varx@\n:variable@\nx@ = 1\n:end",
       {"f", {}, {"x@ = 1"}, 0, {"x@", "iable@"}}},
      {"locals with blanks after the @", ":begin f()\n:var t@ \t\n\t:var u@\nt@ = u@\n:end",
       {"f", {}, {"t@ = u@"}, 0, {"t@", "u@"}}},
      {"x@ and xy@ do not clash", ":begin f()\n:var x@\n:var xy@\nx@ = xy@\n:end", {"f", {}, {"x@ = xy@"}, 0, {"x@", "xy@"}}},
      {"information lines are left out; :shortinfo counts only in the first column",
       ":begin f()\n:shortinfo short\n  :info long\n a\n :shortinfo b\n:end",
       {"f", {}, {" a", " :shortinfo b"}, 1, {}}},
      {":endx ends a definition", ":begin f()\na\n:endx\n", {"f", {}, {"a"}, 0, {}}},
      {"a body-less definition has return index -1", ":begin f(a)\n:var t@\n:end", {"f", {"a"}, {}, -1, {"t@"}}},
      {"lines outside definitions are ignored", "// doc\n:return x\n:var y@\nfoo\n:begin f()\na\n:end\nbar\n",
       {"f", {}, {"a"}, 0, {}}},
  };
  for (const SLadefall& fall : faelle) {
    SCOPED_TRACE(fall.kstWas);
    // Each case expects exactly one entry, so the table is emptied before every load.
    NMakro::vfnMakroZuruecksetzen();
    vfnLade(fall.kstLib);
    // ASSERT stops this case before begin() would be read on an empty table.
    ASSERT_EQ(NMakroIntern::mpMakros.size(), 1u);
    const NMakroIntern::CMakro& m = NMakroIntern::mpMakros.begin()->second;
    EXPECT_EQ(m.stName, fall.erwartet.stName);
    // Both the map key and the record's own name must equal the definition's name.
    EXPECT_EQ(NMakroIntern::mpMakros.begin()->first, fall.erwartet.stName);
    EXPECT_EQ(m.vcParameter, fall.erwartet.vcParameter);
    EXPECT_EQ(m.vcZeilen, fall.erwartet.vcZeilen);
    EXPECT_EQ(m.iReturnZeile, fall.erwartet.iReturnZeile);
    EXPECT_EQ(m.vcLokal, fall.erwartet.vcLokal);
    // A library loaded with vfnLade and no file name is expected to be recorded as lib.mac.
    EXPECT_EQ(m.stDatei, "lib.mac");
  }
}

TEST_F(MakroLib, EveryBodyLineKeepsItsOwnOrigin) {
  // :var and information lines between body lines, and a joined line.
  vfnLade("// head\n:begin f(a)\nx = a\n:var t@\n:info about\ny = {a +\n 1}\n:return t@\n:end\n");
  const NMakroIntern::CMakro& m = NMakroIntern::mpMakros.at("f");
  ASSERT_EQ(m.vcZeilen.size(), 3u);
  // The positions read as zero-based line indexes with one entry more than body lines: 2 is x = a
  // on the third line, 5 the first half of the joined line, 7 the :return line and 8 the :end
  // line.
  const std::vector<NMakro::TUrsprung> erwartet = {{2, "lib.mac"}, {5, "lib.mac"}, {7, "lib.mac"}, {8, "lib.mac"}};
  EXPECT_EQ(m.vcPosition, erwartet);
  EXPECT_EQ(m.stmfFehler(1), "6] in lib.mac");
}

TEST_F(MakroLib, SeveralLibrariesFillOneTable) {
  vfnDatei("a.mac", ":begin zeta()\n1\n:end\n");
  vfnDatei("b.mac", ":begin alpha()\n2\n:end\n#include c.mac\n");
  vfnDatei("c.mac", ":begin mid()\n3\n:end\n");
  // The empty name in the list is passed over, and this list is expected to give 1; an empty list
  // gives 0.
  EXPECT_EQ(NMakro::ifnLadeMakroLibs({"a.mac", "", "b.mac"}), 1);
  std::vector<std::string> namen;
  for (const auto& e : NMakroIntern::mpMakros) namen.push_back(e.first);
  // The walk is expected in name order, not in the order the files were loaded.
  EXPECT_EQ(namen, (Zeilen{"alpha", "mid", "zeta"}));
  // The record of a definition reached through #include keeps the including file as its stDatei.
  EXPECT_EQ(NMakroIntern::mpMakros.at("mid").stDatei, "b.mac");
  // A definition read through #include names the file it stands in.
  EXPECT_EQ(NMakroIntern::mpMakros.at("mid").stmfFehler(0), "2] in c.mac");
  EXPECT_EQ(NMakro::ifnLadeMakroLibs({}), 0);
}

TEST_F(MakroLib, EmptyOrCommentOnlyLibraryAddsNothing) {
  vfnLade("");
  // The second argument names the file; a library of comments only still adds no record.
  vfnLade("// only\n/* comments */\n", "b.mac");
  EXPECT_TRUE(NMakroIntern::mpMakros.empty());
}

TEST_F(MakroLib, DefinitionLeftOpenWithoutBodyIsDropped) {
  // With no body line and no :end the open definition is dropped without an error, unlike the case
  // in which the file ends after body lines, which ends with status 42.
  vfnLade(":begin f(a)\n:var t@");
  EXPECT_TRUE(NMakroIntern::mpMakros.empty());
}

// One failing load: its trace label, the library text, and the exit status and full console text
// the run must end with.
struct SFehlerfall {
  const char* kstWas;
  const char* kstLib;
  int iStatus;
  std::string stKonsole;
};

// The message texts are matched character for character against the console, so they must stay
// exactly as the catalogue prints them.
const std::string kstUnterstrich = "Makroargumente mit \"_\" in der Definition sind ungültig.";
const std::string kstKomma = "Makroargumente werden mit \",\" getrennt.";
const std::string kstOhneKlammer = "Makroname oder \"(\" fehlt.";
const std::string kstLokal =
    "Lokale Makrovariablen haben am Ende ein \"@\" Zeichen und werden zeilenweise getrennt definiert.";
const std::string kstTeile = "Fehler: Zwei lokale Makrovariablen haben Teile des Namens gleich.";
const std::string kstEndeFehlt = "\":end\" am Ende der Makrodefinition fehlt.";
// Appended after the bracketed line number in every error location built below.
const std::string kstOrt = " in \"lib.mac\"";

TEST_F(MakroLib, MalformedDefinitionsEndTheRun) {
  // Line numbers are one-based; some errors point past the head, such as the underscore case
  // reported at the first body line after the :var line.
  const std::vector<SFehlerfall> faelle = {
      {"no head, reported at the body line", "// x\n:begin\nx = 1\n:end\n", 42,
       stfnMakrofehler("[3]" + kstOrt, "Makroname fehlt.", 42)},
      {"no parenthesis", ":begin f\nx = 1\n:end\n", 42, stfnMakrofehler("[2]" + kstOrt, kstOhneKlammer, 42)},
      {"no name", ":begin (a)\nx = 1\n:end\n", 42, stfnMakrofehler("[2]" + kstOrt, kstOhneKlammer, 42)},
      {"blanks only", ":begin   \nx = 1\n:end\n", 42, stfnMakrofehler("[2]" + kstOrt, kstOhneKlammer, 42)},
      {"no comma between parameters", ":begin f(a b)\nx = a\n:end\n", 50,
       stfnMakrofehler("[2]" + kstOrt, kstKomma, 50)},
      {"parenthesis in the list", ":begin f((a)\nx = a\n:end\n", 50, stfnMakrofehler("[2]" + kstOrt, kstKomma, 50)},
      {"underscore in a parameter", ":begin f(a_b)\n:var t@\nx = 1\n:end\n", 43,
       stfnMakrofehler("[3]" + kstOrt, "In Makro \" f\":  >x = 1< : " + kstUnterstrich, 43)},
      {"local starting with a digit, at its :var line", ":begin f(a)\n:var u@\n:var 1x@\nx = a\n:end\n", 81,
       stfnMakrofehler("[3]" + kstOrt, "In Makro \" f\": >:var 1x@<\n  " + kstLokal, 81)},
      {"local without @", ":begin f(a)\n:var x\nx = a\n:end\n", 81,
       stfnMakrofehler("[2]" + kstOrt, "In Makro \" f\": >:var x<\n  " + kstLokal, 81)},
      {"two locals on one line", ":begin f(a)\n:var x@ y@\nx = a\n:end\n", 81,
       stfnMakrofehler("[2]" + kstOrt, "In Makro \" f\": >:var x@ y@<\n  " + kstLokal, 81)},
      {"a later local inside an earlier one", ":begin f(a)\n:var xy@\n:var y@\nx = a\n:end\n", 82,
       stfnMakrofehler("[4]" + kstOrt, "In Makro \" f\":  >x = a< : \"xy@\" <==> \"y@\" => " + kstTeile, 82)},
      {"the same local twice", ":begin f(a)\n:var x@\n:var x@\nx = a\n:end\n", 82,
       stfnMakrofehler("[4]" + kstOrt, "In Makro \" f\":  >x = a< : \"x@\" <==> \"x@\"  => " + kstTeile, 82)},
      {"a second :begin before :end", ":begin f(a)\nx = a\n:begin g(b)\ny = b\n:end\n", 42,
       stfnMakrofehler("[3]" + kstOrt, " Makro: >f<: " + kstEndeFehlt, 42)},
      {"the file ends inside a definition", ":begin f(a)\nx = a\ny = a", 42,
       stfnMakrofehler("[3]" + kstOrt, " Makro: >f<: " + kstEndeFehlt, 42)},
      {"the open definition's own head fails first", ":begin f(a b)\nx = a\n:begin g()\n", 50,
       stfnMakrofehler("[2]" + kstOrt, kstKomma, 50)},
      {"a stray :end before any definition", "x\n:end\n", 42, stfnMakrofehler("[2]" + kstOrt, "Makroname fehlt.", 42)},
      {"two :end lines in a row", ":begin f(a)\nx = a\n:end\n:end\n", 119,
       stfnAnwenderfehler("\":end\" zu Makrodefinition doppelt vorhanden oder \":begin\" fehlerhaft definiert, "
                          "sodass neue Defintion nicht erkannt wurde. Makro: \"f\" in >lib.mac<",
                          119)},
      {"a name defined twice", ":begin f(a)\nx = a\n:end\n:begin f(b)\ny = b\n:end\n", 45,
       stfnAnwenderfehler("Makrodefinition doppelt vorhanden. Makro: \"f\" in >lib.mac<", 45)},
  };
  for (const SFehlerfall& fall : faelle) {
    SCOPED_TRACE(fall.kstWas);
    // Each case starts from a fresh state, because a failed load ends the run it happens in.
    vfnNeuBeginnen();
    const NMakroTest::SEnde ende = sfnLadeImLauf(fall.kstLib);
    EXPECT_EQ(ende.iStatus, fall.iStatus);
    EXPECT_EQ(ende.stKonsole, fall.stKonsole);
  }
}

// The check of the locals as it once was: every pair, the earlier local
// first, the shorter one looked for anywhere in the longer one.
bool bfnSchlichtesPaar(const Zeilen& vcLokal, std::size_t& uA, std::size_t& uB) {
  // uA and uB are outputs: on a hit they name the pair, earlier local first; on no hit the loops
  // leave uA at the size.
  for (uA = 0; uA < vcLokal.size(); ++uA) {
    for (uB = uA + 1; uB < vcLokal.size(); ++uB) {
      const std::string& stA = vcLokal[uA];
      const std::string& stB = vcLokal[uB];
      // Only the shorter name is searched in the longer; at equal length the later name is
      // searched in the earlier, so duplicates hit. Example: for xy@ then y@, xy@ contains y@, a
      // hit; for x@ then xy@, xy@ does not contain x@, no hit.
      if (stB.size() < stA.size() ? stA.find(stB) != std::string::npos : stB.find(stA) != std::string::npos)
        return true;
    }
  }
  return false;
}

// Sets of locals over alphabets of one to three letters (digits and "_"
// after the first), so that one local often ends with another, some sets
// long: the record takes every set without a pair, and a set with pairs
// ends with error 82 naming the pair the plain check finds first, with the
// arrow of the shorter second local.
TEST_F(MakroLib, TheLocalsCheckNamesThePairThePlainCheckFinds) {
  // Fixed seed, so every run draws the same 6000 sets.
  std::mt19937 zufall(4711u);
  // Uniform draw from 0 to n-1; n must not be zero.
  const auto ufnBis = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall); };
  const std::string kstBuchstaben = "abXY";
  const std::string kstWeitere = "_1";
  bool abGesehen[2] = {false, false};
  for (int iSatz = 0; iSatz < 6000; ++iSatz) {
    std::string stAnfang;
    // The first characters come from one to three of the four letters, so names in a set often
    // share their start.
    for (std::size_t n = 1 + ufnBis(3); n > 0; --n) stAnfang += kstBuchstaben[ufnBis(kstBuchstaben.size())];
    // One set in three also allows _ and 1 after the first character.
    const std::string stFolge = stAnfang + (ufnBis(3) == 0 ? kstWeitere : "");
    // One set in eight holds 1 to 60 locals, the rest 1 to 8.
    const std::size_t uAnzahl = ufnBis(8) == 0 ? 1 + ufnBis(60) : 1 + ufnBis(8);
    const std::size_t uLaengste = 1 + ufnBis(6);
    Zeilen vcRoh;
    Zeilen vcLokal;
    for (std::size_t k = 0; k < uAnzahl; ++k) {
      // One first character, then 0 to uLaengste-1 more, then @; short names such as a@ make many
      // pairs.
      std::string st(1, stAnfang[ufnBis(stAnfang.size())]);
      for (std::size_t n = ufnBis(uLaengste); n > 0; --n) st += stFolge[ufnBis(stFolge.size())];
      st += '@';
      vcLokal.push_back(st);
      // One raw line in four carries a trailing blank and tab, which the record must not keep.
      vcRoh.push_back(st + (ufnBis(4) == 0 ? " \t" : ""));
    }
    SCOPED_TRACE(::testing::PrintToString(vcRoh));
    std::size_t uA = 0;
    std::size_t uB = 0;
    const bool bPaar = bfnSchlichtesPaar(vcLokal, uA, uB);
    // A bool indexes the two flags; the last check needs both outcomes to have occurred, so
    // neither branch goes untested.
    abGesehen[bPaar] = true;
    NMakroIntern::CMakro m;
    try {
      m.stmfErzeugeMakro({"x = a"}, " f(a)", 0, vcRoh);
      EXPECT_FALSE(bPaar);
      EXPECT_EQ(m.vcLokal, vcLokal);
    } catch (const NMeldungen::CMakroError& e) {
      // A throw for a set without a pair stops the test at once.
      ASSERT_TRUE(bPaar);
      EXPECT_EQ(e.eID, 82);
      // One blank before the arrow when the second local is shorter, two otherwise, equal lengths
      // included.
      const std::string stPfeil = vcLokal[uB].size() < vcLokal[uA].size() ? "\" => " : "\"  => ";
      EXPECT_EQ(e.stMeldung, "\"" + vcLokal[uA] + "\" <==> \"" + vcLokal[uB] + stPfeil + kstTeile);
    }
  }
  EXPECT_TRUE(abGesehen[false] && abGesehen[true]);
}

TEST_F(MakroLib, NameInTwoLibrariesIsReportedWithTheSecond) {
  vfnDatei("a.mac", ":begin f()\n1\n:end\n");
  vfnDatei("b.mac", ":begin g()\n1\n:end\n:begin f()\n2\n:end\n");
  // Loading ends the process on error, so it runs in a child whose status and console output are
  // caught.
  const NMakroTest::SEnde ende = NMakroTest::sfnImKind([] { NMakro::ifnLadeMakroLibs({"a.mac", "b.mac"}); });
  EXPECT_EQ(ende.iStatus, 45);
  // The duplicate is reported with the library it was read from second.
  EXPECT_EQ(ende.stKonsole, stfnAnwenderfehler("Makrodefinition doppelt vorhanden. Makro: \"f\" in >b.mac<", 45));
}

TEST_F(MakroLib, MissingLibraryEndsWithStatus2) {
  const NMakroTest::SEnde ende = NMakroTest::sfnImKind([] { NMakro::ifnLadeMakroLibs({"fehlt.mac"}); });
  EXPECT_EQ(ende.iStatus, 2);
  // The report names the missing file with stOrdner in front of it.
  EXPECT_NE(ende.stKonsole.find(stOrdner + "fehlt.mac"), std::string::npos) << ende.stKonsole;
}

TEST_F(MakroLib, EnglishTextsComeFromTheMacroCatalogue) {
  // Selects the English texts, which the expected console output below is matched against exactly.
  NMeldungen::ifnInitMeldungen("usa");
  const NMakroTest::SEnde ende = sfnLadeImKind(":begin f(a b)\nx = a\n:end\n");
  EXPECT_EQ(ende.iStatus, 50);
  EXPECT_EQ(ende.stKonsole, "\n Error in Macroexpansion in line: [2] in \"lib.mac\"\n  macro arguments are seperated "
                            "with \",\"\n ID:50\n Velqor ended with an error\n");
}

}  // namespace
