// Hand-built object graphs for the output tests: objects numbered by their
// place in the vector, the index of the passes filled, and the global state
// the writers read put back after each test.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "lauf_ende_helfer.h"
#include "test_dateien.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/graph/objekt.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "output/eiboutput.h"
#include "output/profile.h"

namespace NAusgabeTest {

using NVelqor::CObjekt;

// Escapes a text so that a death-test regex matches it literally.
inline std::string stfnWoertlich(const std::string& stText) {
  std::string stRegex;
  for (char c : stText) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) stRegex += '\\';
    stRegex += c;
  }
  return stRegex;
}

// Inside a death test: the console goes to the error stream, where the
// death test's pattern looks.
inline void vfnKonsoleAufFehlerstrom() { std::cout.rdbuf(std::cerr.rdbuf()); }

class CAusgabeTest : public ::testing::Test {
 protected:
  NVelqor::TObjektVektor vcObjekte;
  std::string stOrdner;  // work directory of the test, with a trailing "/"

  // Appends an object; its number is its place in the vector.
  CObjekt* pfnNeu(int iTyp, const std::string& stName, NEibHelfer::EBitLen eLen = NEibHelfer::eBit8,
                  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUnsigned) {
    CObjekt* p = vcObjekte.pmfNeuAnhaengen();
    p->eTyp = NEibHelfer::EProcObjectType(iTyp);
    p->stName = stName;
    p->eBitLen = eLen;
    p->eCalcTyp = eCalc;
    NInternals::mpIndex[p] = static_cast<int>(vcObjekte.size() - 1);
    return p;
  }
  // A constant with its value text.
  CObjekt* pfnKonstante(const std::string& stWert, NEibHelfer::EBitLen eLen, NEibHelfer::ECalcType eCalc) {
    CObjekt* p = pfnNeu(6, stWert, eLen, eCalc);
    p->stWert = stWert;
    return p;
  }
  // An imported group address "name-a/b/c" with its ESF properties.
  CObjekt* pfnImport(const std::string& stEtsName, const std::string& stAdresse, NEibHelfer::EBitLen eLen,
                     NEibHelfer::ECalcType eCalc, const std::string& stHaupt = "Licht",
                     const std::string& stMitte = "EG") {
    CObjekt* p = pfnNeu(51, "\"" + stEtsName + "-" + stAdresse + "\"", eLen, eCalc);
    p->mpEigenschaften.vmfSetze("Hauptgruppe", stHaupt);
    p->mpEigenschaften.vmfSetze("Mittelgruppe", stMitte);
    p->mpEigenschaften.vmfSetze("Adresse", stAdresse);
    p->mpEigenschaften.vmfSetze("Name", stEtsName);
    p->stFunktional = stHaupt + "." + stMitte + "." + stEtsName;
    return p;
  }
  // The input object that reads a group-address object.
  CObjekt* pfnInput(CObjekt* pAdresse, NEibHelfer::EBitLen eLen, NEibHelfer::ECalcType eCalc) {
    CObjekt* p = pfnNeu(14, "input", eLen, eCalc);
    p->vcParameter.push_back(pAdresse);
    p->stFunktional = "input(" + pAdresse->stName + ")";
    NInternals::mpFunktionale[p->stFunktional] = p;
    return p;
  }

  std::string stfnSatz(const CObjekt* p) {
    return NVelqor::stfnAusgabe(p, NVelqor::eManipObjektdatei, 0, nullptr, nullptr);
  }

  std::set<std::string> setfnDateien() const { return setfnDateienIn(stOrdner); }
  std::string stfnLies(const std::string& stName) const {
    std::ifstream ifDatei(stOrdner + stName, std::ios::binary);
    std::ostringstream oss;
    oss << ifDatei.rdbuf();
    return oss.str();
  }
  void vfnSchreibe(const std::string& stName, const std::string& stInhalt) const {
    std::ofstream(stOrdner + stName, std::ios::binary) << stInhalt;
  }

  void SetUp() override {
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    stOrdner = ::testing::TempDir() + "velqor_out_" + pInfo->test_suite_name() + "_" + pInfo->name() + "/";
    vfnOrdnerLeeren();
    ::mkdir(stOrdner.c_str(), 0755);
    NBasis::vfnOptionenZuruecksetzen();
    sOptions.stWorkDir = stOrdner;
    sOptions.stProgramm = "Velqor";
    sOptions.stVersion = "v5.401";
    NInternalsAusgabe::vfnProfilZuruecksetzen();
  }
  void TearDown() override {
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NBasis::vfnOptionenZuruecksetzen();
    NInternalsAusgabe::vfnProfilZuruecksetzen();
    vfnOrdnerLeeren();
  }

  // Before each row of a table whose rows end the run in this process: no
  // objects, an empty folder and the state in which a fresh process sets
  // the fixture up (vfnWieImNeuenProzess).
  void vfnNeuBeginnen() {
    TearDown();
    vfnWieImNeuenProzess();
    vcObjekte = NVelqor::TObjektVektor();
    SetUp();
  }

 private:

  void vfnOrdnerLeeren() const {
    for (const std::string& st : setfnDateien()) std::remove((stOrdner + st).c_str());
    ::rmdir(stOrdner.c_str());
  }
};

// Switches the message object to the English catalogues for one scope.
class CEnglisch {
 public:
  CEnglisch() { NMeldungen::cMsg.imfOpen("usa"); }
  ~CEnglisch() { NMeldungen::vfnMeldungenZuruecksetzen(); }
};

}  // namespace NAusgabeTest
