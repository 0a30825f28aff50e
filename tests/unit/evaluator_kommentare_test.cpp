// Comments beside an operand, a parenthesised expression, a call argument or
// a condition: the program compiles exactly as it does without them, to the
// same object file, side tables and function-macro lines, or to the same
// error.
#include <gtest/gtest.h>

#include "makro_test_helfer.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"
#include "compiler/graph/parserstate.h"
#include "compiler/passes/passes.h"
#include "output/eiboutput.h"
#include "output/profile.h"

namespace {

// Declarations every program of the table starts with, and the function
// macro its calls use.
const char* const kastVorspann[] = {"y = 1s32", "z = 2s32", "v = 0s32", "e = '1/1/1'b01"};
const char* const kstBibliothek =
    ":begin doppelt(a)\n"
    ":return a + a\n"
    ":end\n";

class KommentarTest : public NMakroTest::MakroTest {
 protected:
  void SetUp() override {
    MakroTest::SetUp();
    zustand_ = NVelqor::cParserZustand;
    bNoDupe_ = sOptions.bNoDupe;
    bOldTable_ = sOptions.bOldTable;
    uVerbose_ = sOptions.uVerbose;
  }
  void TearDown() override {
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnEvaluatorZuruecksetzen();
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    NVelqor::cParserZustand = zustand_;
    sOptions.bNoDupe = bNoDupe_;
    sOptions.bOldTable = bOldTable_;
    sOptions.uVerbose = uVerbose_;
    MakroTest::TearDown();
  }

  // The program (the declarations above, then the line) compiled as a run
  // compiles [Zarvo] from fresh tables: the object file, the assignment,
  // debug and event-log tables, the function-macro lines and the console;
  // or how it failed.
  std::string stmfUebersetzt(const std::string& stZeile) {
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnEvaluatorZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    NMakro::vfnMakroZuruecksetzen();
    NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
    sOptions.bNoDupe = false;
    sOptions.bOldTable = false;
    sOptions.uVerbose = 0;
    vfnLade(kstBibliothek);

    std::string stErgebnis;
    std::string stKonsole;
    ifnStatusImLauf([&] { stErgebnis = stmfLauf(stZeile); }, &stKonsole);
    return stErgebnis + "\n--- console\n" + stKonsole;
  }

 private:
  std::string stmfLauf(const std::string& stZeile) {
    std::vector<std::string> vcZeilen(std::begin(kastVorspann), std::end(kastVorspann));
    vcZeilen.push_back(stZeile);
    NVelqor::TObjektVektor vcObjekte;
    try {
      for (const std::string& st : vcZeilen) {
        const NVelqor::TParseInfo info = NVelqor::tfnParseZeile(st);
        if (!info.full) return "not parsed from column " + std::to_string(info.stop - st.c_str());
        NVelqor::vfnEvaluator(info, vcObjekte);
      }
      NVelqor::vfnSortiereBaum(vcObjekte);
      NVelqor::vfnCheckeMitVorgaben(vcObjekte);
      NVelqor::vfnMinimiereBaum(vcObjekte);
      return stmfAusgaben(vcObjekte);
    } catch (const NMeldungen::CSyntaxError& e) {
      return "syntax error " + std::to_string(e.eID) + ": " + e.stMeldung;
    } catch (const NMeldungen::CRuntimeError& e) {
      return "runtime error " + std::to_string(e.eID) + ": " + e.stMeldung;
    } catch (const NMeldungen::CLaufEnde& e) {
      return "run ended with status " + std::to_string(e.iStatus);
    }
  }

  std::string stmfAusgaben(const NVelqor::TObjektVektor& vcObjekte) {
    {
      std::ofstream objekte(stOrdner + "prog.zarvo"), zuordnung(stOrdner + "assign.txt"),
          debug(stOrdner + "debug.txt"), ereignisse(stOrdner + "eventlog.txt");
      NAusgabe::ifnAusgabeObjekte(vcObjekte, objekte);
      NAusgabe::ifnAusgabeZuordnungstabelle(vcObjekte, zuordnung);
      NAusgabe::ifnAusgabeDebugObjekte(vcObjekte, debug);
      NAusgabe::ifnAusgabeEventlogObjekte(vcObjekte, ereignisse);
    }
    std::string st;
    for (const char* kstDatei : {"prog.zarvo", "assign.txt", "debug.txt", "eventlog.txt"})
      st += std::string("--- ") + kstDatei + "\n" + stfnDatei(kstDatei);
    st += "--- function macros\n";
    for (const std::string& stMakro : NMakroIntern::vcExpandierteFunktionsMakros) st += stMakro + "\n";
    return st;
  }

  NVelqor::CParserZustand zustand_;
  bool bNoDupe_ = true;
  bool bOldTable_ = false;
  unsigned uVerbose_ = 0;
};

// Where two results part: the first line that differs in each.
std::string stfnAbweichung(const std::string& stMit, const std::string& stOhne) {
  std::istringstream mit(stMit), ohne(stOhne);
  std::string stA, stB;
  for (int iZeile = 1;; ++iZeile) {
    const bool bA = static_cast<bool>(std::getline(mit, stA));
    const bool bB = static_cast<bool>(std::getline(ohne, stB));
    if (!bA && !bB) return "the same";
    if (bA != bB || stA != stB) {
      return "line " + std::to_string(iZeile) + ": «" + (bA ? stA : "<end>") + "» with comments, «" +
             (bB ? stB : "<end>") + "» without";
    }
  }
}

struct SFall {
  const char* kstMit;    // the statement with comments
  const char* kstOhne;   // the same without them
  const char* kstFehler;  // how both end: nullptr compiles, else the beginning of the result
};

// Every fault that a comment brought in is one of these rows.
TEST_F(KommentarTest, CommentsBesideOperandsCompileAsWithoutThem) {
  const SFall kaFaelle[] = {
      // Operands of operators, on either side, in parentheses or not.
      {"x = (y /*c*/) + y", "x = (y) + y", nullptr},
      {"x = ((/*c*/y/*c*/) * 1s32)", "x = ((y) * 1s32)", nullptr},
      {"x = (y /*c*/)", "x = (y)", nullptr},
      {"x = y /*a*/ + /*b*/ z /*c*/", "x = y + z", nullptr},
      {"x = (/*a*/ (y + z) /*b*/) * 2s32", "x = ((y + z)) * 2s32", nullptr},
      {"x = -/*c*/ (y /*d*/)", "x = -(y)", nullptr},
      {"x = (hour() /*c*/) >= 22u08", "x = (hour()) >= 22u08", nullptr},
      {"x = ($abc$ /*c*/)", "x = ($abc$)", nullptr},
      // Conditions, bare and in parentheses, and what a branch holds.
      {"if (e /*c*/) then v = 1s32 endif", "if (e) then v = 1s32 endif", nullptr},
      {"if (change(e) /*c*/) then write('1/1/2'b01, e) endif", "if (change(e)) then write('1/1/2'b01, e) endif",
       nullptr},
      {"if /*a*/ change(e) /*b*/ then write('1/1/2'b01, e) endif", "if change(e) then write('1/1/2'b01, e) endif",
       nullptr},
      {"if e then v = (y /*c*/) else v = (/*d*/ z) endif", "if e then v = (y) else v = (z) endif", nullptr},
      {"if e then write('1/1/2'b01, (e /*c*/)) endif", "if e then write('1/1/2'b01, (e)) endif", nullptr},
      // Arguments whose kind or text the call checks.
      {"if change(e) then write(/*a*/ '1/1/2'b01 /*b*/, e) endif", "if change(e) then write('1/1/2'b01, e) endif",
       nullptr},
      {"x = scene('1/2/3'u08 /*a*/, y /*b*/, z)", "x = scene('1/2/3'u08, y, z)", nullptr},
      {"x = event(address('1/2/3'b01) /*c*/)", "x = event(address('1/2/3'b01))", nullptr},
      {"initga('1/2/4'b01 /*c*/)", "initga('1/2/4'b01)", nullptr},
      {"x = cycle(e, /*c*/ 256)", "x = cycle(e, 256)", "runtime error 16"},
      {"x = wtime(/*c*/ 24, 60)", "x = wtime(24, 60)", "syntax error 10"},
      // A call as a statement: a comment does not lift it out of the top level.
      {"write('1/1/2'b01, e) // c", "write('1/1/2'b01, e)", "syntax error 106"},
      {"initga('1/2/4'b01) /*c*/", "initga('1/2/4'b01)", nullptr},
      // A function macro gets the call without the comments.
      {"x = doppelt(y /*c*/)", "x = doppelt(y)", nullptr},
      {"x = doppelt(/*c*/ y) + 1s32", "x = doppelt(y) + 1s32", nullptr},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstMit);
    const std::string stOhne = stmfUebersetzt(f.kstOhne);
    EXPECT_EQ(stOhne.rfind(f.kstFehler != nullptr ? f.kstFehler : "--- prog.zarvo\n", 0), 0u) << stOhne.substr(0, 300);
    const std::string stMit = stmfUebersetzt(f.kstMit);
    EXPECT_TRUE(stMit == stOhne) << stfnAbweichung(stMit, stOhne);
  }
}

}  // namespace
