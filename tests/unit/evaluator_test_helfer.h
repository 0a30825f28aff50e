// Test fixture of the evaluator tests: fresh symbol tables and parser state
// per test, parsing with the statement grammar and evaluating the tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"
#include "diagnostics/messages.h"
#include "base/options.h"

class CEvaluatorUmgebung : public ::testing::Test {
 protected:
  NVelqor::TObjektVektor vcObjekte;
  NVelqor::CParserZustand cAlterZustand;
  bool bAltNoDupe = true;
  bool bAltOldTable = false;

  void SetUp() override {
    cAlterZustand = NVelqor::cParserZustand;
    bAltNoDupe = sOptions.bNoDupe;
    bAltOldTable = sOptions.bOldTable;
    Zuruecksetzen();
  }

  // Empty symbol tables, program mode, no sharing, no old table.
  void Zuruecksetzen() {
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnEvaluatorZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
    NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
    sOptions.bNoDupe = false;
    sOptions.bOldTable = false;
  }

  void TearDown() override {
    NVelqor::cParserZustand = cAlterZustand;
    sOptions.bNoDupe = bAltNoDupe;
    sOptions.bOldTable = bAltOldTable;
  }

  // Parses a statement line and evaluates it at statement level.
  void Auswerten(const std::string& stAnweisung) {
    const NVelqor::TParseInfo info = NVelqor::tfnParseZeile(stAnweisung);
    ASSERT_TRUE(info.full) << stAnweisung;
    NVelqor::vfnEvaluator(info, vcObjekte);
  }

  // The text the evaluator returns for the statement.
  std::string Text(const std::string& stAnweisung) {
    if (vcObjekte.empty()) Auswerten("");
    const NVelqor::TParseInfo info = NVelqor::tfnParseZeile(stAnweisung);
    EXPECT_TRUE(info.full) << stAnweisung;
    if (!info.full || info.trees.empty()) return "<no parse>";
    return NVelqor::stfnBasisEvaluator(info.trees.begin(), vcObjekte, NVelqor::keStatementEbene, 0, false, false,
                                       false, -1, false, -1);
  }

  static NVelqor::CObjekt* Var(const std::string& stName) {
    const auto it = NInternals::mpVariablen.find(stName);
    return it == NInternals::mpVariablen.end() ? nullptr : it->second;
  }

  static NVelqor::CObjekt* Funktional(const std::string& stSchluessel) {
    const auto it = NInternals::mpFunktionale.find(stSchluessel);
    return it == NInternals::mpFunktionale.end() ? nullptr : it->second;
  }

  // Evaluates a statement that must fail: code 0 when nothing was thrown.
  struct SFehler {
    int iCode = 0;
    bool bLaufzeit = false;
    std::string stMeldung;
  };
  SFehler Fehler(const std::string& stAnweisung) {
    SFehler f;
    try {
      Auswerten(stAnweisung);
    } catch (const NMeldungen::CSyntaxError& e) {
      f.iCode = e.eID;
      f.stMeldung = e.stMeldung;
    } catch (const NMeldungen::CRuntimeError& e) {
      f.iCode = e.eID;
      f.bLaufzeit = true;
      f.stMeldung = e.stMeldung;
    }
    return f;
  }

  // Registers an imported group address the way the ESF import does.
  NVelqor::CObjekt* Importiere(const std::string& stName, NEibHelfer::TEibTyp tTyp) {
    static NVelqor::CObjekt cHelfer;
    if (vcObjekte.empty()) Auswerten("");
    cHelfer.vmfNeueVariable(stName, vcObjekte, NEibHelfer::eObjGruppenadresse, tTyp.second, tTyp.first, true, -1);
    return Var(stName);
  }
};
