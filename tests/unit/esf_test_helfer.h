// Fixture of the readers of project data: fresh symbol tables (from the
// evaluator fixture), an empty list of import statements and Modbus
// settings, and a source of one's own split into sections.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/quelltext.h"
#include "compiler/statements/stmtdriver.h"
#include "esf/esf.h"
#include "evaluator_test_helfer.h"
#include "lauf_ende_helfer.h"
#include "output_testobjekte.h"
#include "predefined/predefines.h"
#include "sections/sections.h"

class CEsfUmgebung : public CEvaluatorUmgebung {
 protected:
  std::vector<unsigned> vcImport;
  NBasis::SQuelltext quelle;

  void SetUp() override {
    CEvaluatorUmgebung::SetUp();
    NVordefiniert::vcImportAdressen.clear();
    sOptions.vcModBusConf.clear();
    // Object 0, the constant "0", stands first as in every compilation.
    Auswerten("");
  }
  void TearDown() override {
    NVordefiniert::vcImportAdressen.clear();
    sOptions.vcModBusConf.clear();
    CEvaluatorUmgebung::TearDown();
  }

  // Before each row of a table whose rows end the run in this process: the
  // fixture as a fresh process sets it up (vfnWieImNeuenProzess).
  void NeuBeginnen() {
    TearDown();
    vfnWieImNeuenProzess();
    vcObjekte = NVelqor::TObjektVektor();
    vcImport.clear();
    quelle = NBasis::SQuelltext();
    SetUp();
  }

  // Imports the export lines and, like the driver before a program, makes
  // the input objects of the addresses.
  void Importieren(const std::vector<std::string>& vcZeilen, bool bEingaenge = true) {
    NVelqor::cParserZustand.iModus = NVelqor::eModusImport;
    NVelqor::vfnLeseEibObjekteESF(vcZeilen, vcObjekte, vcImport);
    if (bEingaenge) NVelqor::vfnImportEingaenge(vcImport, vcObjekte);
    NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  }

  // The source the section readers read.
  void Quelle(const std::vector<std::string>& vcZeilen) {
    quelle = NBasis::SQuelltext();
    for (std::size_t i = 0; i < vcZeilen.size(); ++i) quelle.vmfZeile(vcZeilen[i], {static_cast<int>(i), "main.txt"});
    NVelqor::ifnParseSektionen(quelle);
  }
};

namespace NEsfTest {

using NAusgabeTest::CEnglisch;
using NAusgabeTest::vfnKonsoleAufFehlerstrom;
using NAusgabeTest::stfnWoertlich;

// The user-error frame around a message, as a regex of the printed text.
inline std::string Anwenderfehler(const std::string& stText, int iNummer) {
  return stfnWoertlich("!! Anwendungsfehler !!\n  " + stText + "\n EC:" + std::to_string(iNummer) + "\n");
}

}  // namespace NEsfTest
