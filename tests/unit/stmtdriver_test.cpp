// Statement driver: the walk over a section range, the parser state per
// statement, the internal lists, and the exact error reports.
#include <gtest/gtest.h>

#include "evaluator_test_helfer.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compiler/statements/stmtdriver.h"
#include "compiler/graph/parserstate.h"
#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"
#include "base/options.h"
#include "predefined/predefines.h"

namespace {

using NBasis::SQuelltext;
using NVelqor::SAnschluesse;
using NVelqor::TObjektVektor;
using NVelqor::TParseInfo;
using THerkunft = NBasis::TUrsprung;

// A source text of these statements and origins; vcRoh are the raw lengths
// of the physical lines of stDatei.
SQuelltext sfnQuelle(const std::vector<std::string>& vcZeilen, const std::vector<THerkunft>& vcHerkunft,
                     const std::vector<unsigned>& vcRoh = {}, const std::string& stDatei = "prog.txt") {
  SQuelltext q;
  q.vcZeilen = vcZeilen;
  q.vcUrsprung = vcHerkunft;
  q.vcRohLaengen = vcRoh;
  q.mpRohLaengen[stDatei] = vcRoh;
  return q;
}

// What the recording evaluation saw for one statement.
struct SGesehen {
  std::string stBaum;
  NVelqor::CParserZustand zustand;
};
std::vector<SGesehen> gvcGesehen;

void vfnMerke(const TParseInfo& info, TObjektVektor&) {
  gvcGesehen.push_back({NVelqor::stfnBaumDump(info), NVelqor::cParserZustand});
}

SAnschluesse sfnMerkend() {
  SAnschluesse a;
  a.pfnAuswerten = &vfnMerke;
  return a;
}

// A literal text as a POSIX regular expression.
std::string stfnRegex(const std::string& st) {
  std::string stAus;
  for (char c : st) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) stAus += '\\';
    stAus += c;
  }
  return stAus;
}

// Death tests compare stderr; the reports go to stdout, so the child sends
// stdout there.
void vfnKonsoleAufFehlerstrom() { std::cout.rdbuf(std::cerr.rdbuf()); }

// Ten lines of a program: «a = = 1» on line 10 (index 9).
struct SProgramm {
  std::vector<std::string> vcZeilen;
  std::vector<THerkunft> vcHerkunft;
  std::vector<unsigned> vcRoh;
  SProgramm() {
    for (int i = 0; i < 9; ++i) {
      vcZeilen.push_back("v" + std::to_string(i) + " = " + std::to_string(i));
      vcHerkunft.emplace_back(i, "prog.txt");
      vcRoh.push_back(static_cast<unsigned>(vcZeilen.back().size()));
    }
    vcZeilen.push_back("a = = 1");
    vcHerkunft.emplace_back(9, "prog.txt");
    vcRoh.push_back(7);
  }
  SQuelltext quelle() const { return sfnQuelle(vcZeilen, vcHerkunft, vcRoh); }
};

void vfnParseProgramm(const SProgramm& p, const SAnschluesse& a = SAnschluesse()) {
  TObjektVektor objekte;
  NVelqor::vfnParseBereich(p.quelle(), 0, p.vcZeilen.size(), objekte, a);
}

const char* const kstEinfachDe =
    "\nSyntaxfehler in Zeile:[10] \n >a = = 1< in der Datei \"prog.txt\"\n"
    " Gültig bis Spaltenposition: {1} \n STOP Parser -->  = = 1\n\n\n ID:4\n";
const char* const kstEinfachEn =
    "\nSyntax error in line:[10] \n >a = = 1< in file \"prog.txt\"\n"
    " Valid until column position: {1} \n STOP Parser -->  = = 1\n\n\n ID:4\n";

TEST(DriverDeathTest, SyntaxfehlerDeutsch) {
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        vfnParseProgramm(SProgramm());
      },
      ::testing::ExitedWithCode(4), stfnRegex(kstEinfachDe) + ".* wurde mit Fehler beendet\\.");
}

TEST(DriverDeathTest, SyntaxfehlerEnglisch) {
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        NMeldungen::ifnInitMeldungen("usa");
        vfnParseProgramm(SProgramm());
      },
      ::testing::ExitedWithCode(4), stfnRegex(kstEinfachEn) + ".* ended with an error");
}

// «if a then {», «b = = 1», «} endif» joined into one statement that starts
// on line 2: the parse stops after "{b", one character into line 3.
struct SVerbund {
  std::vector<std::string> vcZeilen{"x = 1", "if a then {b = = 1} endif", "y = 2"};
  std::vector<THerkunft> vcHerkunft{{0, "prog.txt"}, {1, "prog.txt"}, {4, "prog.txt"}};
  std::vector<unsigned> vcRoh{5, 11, 7, 7, 5};
};

const char* const kstVerbundDe =
    "\nSyntaxfehler in Zeile:[2] \n >if a then {b = = 1} endif< in der Datei \"prog.txt\"\n"
    " Anweisung erstreckt sich bis zur Zeile: 3\n"
    " Gültig bis Spaltenposition: {1} \n STOP Parser -->  = = 1} endif\n\n\n ID:4\n";
const char* const kstVerbundEn =
    "\nSyntax error in line:[2] \n >if a then {b = = 1} endif< in file \"prog.txt\"\n"
    " command is extended to line: 3\n"
    " Valid until column position: {1} \n STOP Parser -->  = = 1} endif\n\n\n ID:4\n";

void vfnParseVerbund() {
  SVerbund v;
  TObjektVektor objekte;
  NVelqor::vfnParseBereich(sfnQuelle(v.vcZeilen, v.vcHerkunft, v.vcRoh), 0, 3, objekte);
}

TEST(DriverDeathTest, VerbundeneAnweisung) {
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        vfnParseVerbund();
      },
      ::testing::ExitedWithCode(4), stfnRegex(kstVerbundDe));
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        NMeldungen::ifnInitMeldungen("usa");
        vfnParseVerbund();
      },
      ::testing::ExitedWithCode(4), stfnRegex(kstVerbundEn));
}

// Errors raised by the evaluation carry their own code as exit status.
template <typename TFehler, int iCode>
void vfnWirf(const TParseInfo&, TObjektVektor&) {
  TFehler e;
  e.stMeldung = "Meldung in >x< ";
  e.eID = NMeldungen::EMeldungenID(iCode);
  throw e;
}

std::string gstMakroGefragt;
std::string stfnMakroSatz(int iZeile) { return "Makro: \"m\" Satz " + std::to_string(iZeile); }

void vfnEineZeile(const THerkunft& herkunft, const std::string& stText, TObjektVektor::value_type,
                  const SAnschluesse& a) {
  TObjektVektor objekte;
  NVelqor::vfnParseBereich(sfnQuelle({stText}, {herkunft}, {static_cast<unsigned>(stText.size())}, herkunft.second),
                           0, 1, objekte, a);
}

// Each row ends the run in this process, from the state a fresh one starts
// the test in.
TEST(Driver, AuswertungsFehler) {
  struct SFall {
    NVelqor::TAuswerter pfn;
    THerkunft herkunft;
    int iStatus;
    const char* kstAusgabe;
  };
  const SFall kaFaelle[] = {
      {&vfnWirf<NMeldungen::CSyntaxError, 5>, {2, "f.txt"}, 5,
       "\n Syntaxfehler in Zeile:[3] \n >x = 1< in der Datei \"f.txt\"\n  Meldung in >x< \n ID:5\n"},
      {&vfnWirf<NMeldungen::CRuntimeError, 12>, {2, "f.txt"}, 12,
       "\n Laufzeitfehler in Zeile:[3] \n >x = 1< in der Datei \"f.txt\"\n  Meldung in >x<   \n ID:12\n"},
      {&vfnWirf<NMeldungen::CSyntaxError, 35>, {-2, "m.txt"}, 35,
       "Syntaxfehler in Makro: \"m\" Satz -2\n  Meldung in >x< \n ID:35\n"},
      {&vfnWirf<NMeldungen::CRuntimeError, 13>, {-2, "m.txt"}, 13,
       "\nLaufzeitfehler in Zeile:Makro: \"m\" Satz -2 in der Datei \"m.txt\"\n  Meldung in >x<   \n ID:13\n"},
  };
  for (const SFall& f : kaFaelle) {
    SAnschluesse a;
    a.pfnAuswerten = f.pfn;
    a.pfnMakroMeldung = &stfnMakroSatz;
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImNeuenLauf([&] { vfnEineZeile(f.herkunft, "x = 1", nullptr, a); }, &stKonsole), f.iStatus)
        << f.kstAusgabe;
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, stfnRegex(f.kstAusgabe))) << f.kstAusgabe << "\n" << stKonsole;
  }
}

TEST(DriverDeathTest, SyntaxfehlerInMakroZeile) {
  SAnschluesse a;
  a.pfnMakroMeldung = &stfnMakroSatz;
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        vfnEineZeile({-4, "m.txt"}, "a = = 1", nullptr, a);
      },
      ::testing::ExitedWithCode(4),
      stfnRegex("\nSyntaxfehler in Makro: \"m\" Satz -4 in der Datei \"m.txt\"\n"
                " Gültig bis Position: {1} STOP-->  = = 1\n\n\n ID:4\n"));
  // Without the macro expander no line can name its macro record.
  EXPECT_EXIT(vfnEineZeile({-4, "m.txt"}, "a = = 1", nullptr, SAnschluesse()), ::testing::ExitedWithCode(132),
              "");
  // The macro module registers the locating text; the driver's default
  // connections take it from there.
  EXPECT_EXIT(
      {
        vfnKonsoleAufFehlerstrom();
        NVelqor::vfnMakroMeldungSetzen(&stfnMakroSatz);
        vfnEineZeile({-4, "m.txt"}, "a = = 1", nullptr, SAnschluesse());
      },
      ::testing::ExitedWithCode(4), stfnRegex("\nSyntaxfehler in Makro: \"m\" Satz -4 in der Datei \"m.txt\"\n"));
}

TEST(Driver, BereichUndParserZustand) {
  const std::vector<std::string> vcZeilen{"skip = 0", "a = 1", "", "   ", "if b then c endif", "m = 2", "z = 9"};
  const std::vector<THerkunft> vcHerkunft{{0, "p.txt"}, {1, "p.txt"}, {2, "p.txt"}, {3, "p.txt"},
                                          {4, "inc.txt"}, {-7, "p.txt"}, {6, "p.txt"}};
  const SQuelltext quelle = sfnQuelle(vcZeilen, vcHerkunft, {8, 5, 0, 3, 17, 5}, "p.txt");
  gvcGesehen.clear();
  TObjektVektor objekte;
  // The range starts at line 1 and ends before the last line.
  NVelqor::vfnParseBereich(quelle, 1, 6, objekte, sfnMerkend());
  // The empty line is skipped; the blank line is parsed (an empty node).
  ASSERT_EQ(gvcGesehen.size(), 4u);
  EXPECT_EQ(gvcGesehen[0].stBaum, "13'='(3'a' 1'1')");
  EXPECT_EQ(gvcGesehen[1].stBaum, "0''");
  EXPECT_EQ(gvcGesehen[2].stBaum, "14'if'(3'b' 0'then' 3'c' 0'endif')");
  struct {
    int iZeile;
    bool bMakro;
    const char* kstDatei;
    unsigned uIndex;
  } const kaZustand[] = {{1, false, "p.txt", 0}, {3, false, "p.txt", 2}, {4, false, "inc.txt", 3}, {7, true, "p.txt", 4}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gvcGesehen[i].zustand.iZeile, kaZustand[i].iZeile) << i;
    EXPECT_EQ(gvcGesehen[i].zustand.bMakroZeile, kaZustand[i].bMakro) << i;
    EXPECT_EQ(gvcGesehen[i].zustand.stDatei, kaZustand[i].kstDatei) << i;
    EXPECT_EQ(gvcGesehen[i].zustand.uZeilenIndex, kaZustand[i].uIndex) << i;
  }
  // A range that runs past the lines is cut at their end.
  gvcGesehen.clear();
  NVelqor::vfnParseBereich(quelle, 6, 100, objekte, sfnMerkend());
  ASSERT_EQ(gvcGesehen.size(), 1u);
  EXPECT_EQ(gvcGesehen[0].stBaum, "13'='(3'z' 1'9')");
}

TEST(Driver, SektionUndKopien) {
  SQuelltext quelle = sfnQuelle({"a = 0", "b = 1", "c = 2", "d = 3", "e = 4"}, std::vector<THerkunft>(5, {0, "p.txt"}));
  TObjektVektor objekte;
  // Copy 1 of 3 is missing and skipped; the copies follow the section; a
  // copy beyond the count is not looked at.
  quelle.mpBereiche = {{"Zarvo", {3, 4}}, {"Zarvo_0", {1, 2}}, {"Zarvo_2", {4, 5}}, {"Zarvo_3", {0, 1}}};
  quelle.mpKopien = {{"Zarvo", 3}};
  gvcGesehen.clear();
  EXPECT_EQ(NVelqor::ifnParseSektion(quelle, "Zarvo", objekte, sfnMerkend()), 1);
  ASSERT_EQ(gvcGesehen.size(), 3u);
  EXPECT_EQ(gvcGesehen[0].stBaum, "13'='(3'd' 1'3')");
  EXPECT_EQ(gvcGesehen[1].stBaum, "13'='(3'b' 1'1')");
  EXPECT_EQ(gvcGesehen[2].stBaum, "13'='(3'e' 1'4')");
  // Without the section itself nothing is parsed, not even its copies.
  quelle.mpBereiche = {{"Zarvo_0", {1, 2}}};
  quelle.mpKopien = {{"Zarvo", 1}};
  gvcGesehen.clear();
  EXPECT_EQ(NVelqor::ifnParseSektion(quelle, "Zarvo", objekte, sfnMerkend()), 0);
  EXPECT_TRUE(gvcGesehen.empty());
}

// Evaluates the predefined statements: needs fresh symbol tables.
class DriverListe : public CEvaluatorUmgebung {};

TEST_F(DriverListe, InterneListe) {
  NVelqor::cParserZustand.iZeile = 42;
  NVelqor::cParserZustand.stDatei = "keep.txt";
  gvcGesehen.clear();
  TObjektVektor objekte;
  EXPECT_EQ(NVelqor::ifnParseListe({"A=1b01", "", "B=$x$c14"}, objekte, sfnMerkend()), 1);
  ASSERT_EQ(gvcGesehen.size(), 3u);
  EXPECT_EQ(gvcGesehen[0].stBaum, "13'='(3'A' 18'1b01')");
  EXPECT_EQ(gvcGesehen[1].stBaum, "23''");
  EXPECT_EQ(gvcGesehen[2].stBaum, "13'='(3'B' 25'$x$')");
  // The list parser leaves the parser state alone.
  EXPECT_EQ(gvcGesehen[0].zustand.iZeile, 42);
  EXPECT_EQ(NVelqor::cParserZustand.stDatei, "keep.txt");
  // The predefined statements all go through with the default evaluation.
  std::vector<std::string> vcVordef(NVordefiniert::vcAusdruecke.begin(), NVordefiniert::vcAusdruecke.end() - 1);
  NVelqor::cParserZustand.iModus = NVelqor::eModusVordefiniert;
  EXPECT_EQ(NVelqor::ifnParseListe(vcVordef, objekte), 1);
}

TEST(DriverDeathTest, InterneListeFehler) {
  TObjektVektor objekte;
  // A trailing blank leaves the parse incomplete.
  EXPECT_EXIT(NVelqor::ifnParseListe({"A=1", "B=2 "}, objekte), ::testing::ExitedWithCode(119), "");
  SAnschluesse a;
  a.pfnAuswerten = &vfnWirf<NMeldungen::CSyntaxError, 5>;
  EXPECT_EXIT(NVelqor::ifnParseListe({"A=1"}, objekte, a), ::testing::ExitedWithCode(120), "");
  a.pfnAuswerten = &vfnWirf<NMeldungen::CRuntimeError, 12>;
  EXPECT_EXIT(NVelqor::ifnParseListe({"A=1"}, objekte, a), ::testing::ExitedWithCode(120), "");
}

TEST(Driver, ParserZustandAmAnfang) {
  const NVelqor::CParserZustand z;
  EXPECT_EQ(z.iModus, 0);
  EXPECT_EQ(z.iZeile, 0);
  EXPECT_FALSE(z.bMakroZeile);
  EXPECT_TRUE(z.stDatei.empty());
  EXPECT_EQ(z.uVerschiebeAnfang, z.uVerschiebeEnde);
}

// The column of a stop in a statement joined from several physical lines.
TEST(Driver, SpalteImZeilenverbund) {
  struct SFall {
    std::vector<unsigned> vcRoh;
    int iZeile;
    std::size_t uStop;
    std::size_t uSpalte;
    std::size_t uFolge;
  };
  const SFall kaFaelle[] = {
      {{5, 11, 7, 7}, 1, 4, 4, 0},     // inside the first line
      {{5, 11, 7, 7}, 1, 11, 11, 0},   // at its very end
      {{5, 11, 7, 7}, 1, 12, 1, 1},    // first character of the next line
      {{5, 11, 6, 9}, 1, 18, 1, 2},    // third line
      {{5, 11, 6}, 1, 40, 23, 2},      // more than the lines hold: stops at the last entry
      {{5}, 3, 40, 40, 0},             // no raw length for the line: nothing is read
  };
  for (const SFall& f : kaFaelle) {
    const SQuelltext quelle = sfnQuelle({"x", "x"}, {{0, "p.txt"}, {f.iZeile, "p.txt"}}, f.vcRoh, "p.txt");
    std::size_t uFolge = 99;
    EXPECT_EQ(NVelqor::ufnSpalteImZeilenverbund(quelle, 1, f.uStop, uFolge), f.uSpalte)
        << f.uStop;
    EXPECT_EQ(uFolge, f.uFolge) << f.uStop;
  }
}

// A line of an included file: the lengths read in between belong to other
// files' lines, so the file's own lengths are used.
TEST(Driver, SpalteInEingebundenerDatei) {
  SQuelltext quelle = sfnQuelle({"m = 0", "a = 1", "if a then {b = = 1} endif"},
                                {{0, "main.txt"}, {0, "inc.txt"}, {1, "inc.txt"}}, {5, 11, 7, 7}, "inc.txt");
  quelle.vcRohLaengen = {5, 5, 30, 30, 7, 0, 12};
  quelle.mpRohLaengen["main.txt"] = {30};
  std::size_t uFolge = 0;
  EXPECT_EQ(NVelqor::ufnSpalteImZeilenverbund(quelle, 2, 12, uFolge), 1u);
  EXPECT_EQ(uFolge, 1u);
  // A file of which no line was read: the column stays within the statement.
  quelle.vcUrsprung = {{0, "main.txt"}, {0, "missing.txt"}, {1, "missing.txt"}};
  EXPECT_EQ(NVelqor::ufnSpalteImZeilenverbund(quelle, 2, 12, uFolge), 12u);
  EXPECT_EQ(uFolge, 0u);
}

}  // namespace
