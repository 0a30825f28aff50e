// Helpers of the web compiler tests: a fresh web state per test, declared
// constants that the test chooses, and the compile of a page or a section.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/quelltext.h"
#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"
#include "web/web.h"
#include "web/webintern.h"

namespace NWebTest {

using TZeilen = std::vector<std::string>;

// Declared constants by kind: "u08", "x16", "x32", "f", "c" (the tables
// that the statement compiler keeps).
inline std::map<std::string, std::map<std::string, std::string>> mpKonstanten;

inline bool bfnKonstante(const std::string& stName, std::string& stWert, NEibHelfer::ECalcType eCalc,
                         NEibHelfer::EBitLen eBit) {
  const bool bGanz = eCalc == NEibHelfer::eCalcUnsigned || eCalc == NEibHelfer::eCalcSigned;
  std::string stArt;
  if (eCalc == NEibHelfer::eCalcUnsigned && eBit == NEibHelfer::eBit8) stArt = "u08";
  else if (bGanz && eBit == NEibHelfer::eBit16) stArt = "x16";
  else if (bGanz && eBit == NEibHelfer::eBit32) stArt = "x32";
  else if (eCalc == NEibHelfer::eCalcString) stArt = "c";
  else if (eCalc == NEibHelfer::eCalcFloat) stArt = "f";
  else return false;
  const auto& mp = mpKonstanten[stArt];
  const auto it = mp.find(stName);
  if (it == mp.end()) return false;
  stWert = it->second;
  return true;
}

// Every test starts from the state before the first section, with no
// declared constants and German messages.
class CWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NWeb::vfnWebZuruecksetzen();
    // The tables of the web language, as the first page of a section fills
    // them (the tests call the rules of a page directly).
    NWebIntern::vfnTabellenBereit();
    mpKonstanten.clear();
    NWeb::vfnKonstantenSucheSetzen(&bfnKonstante);
  }
  void TearDown() override {
    NWeb::vfnKonstantenSucheSetzen(nullptr);
    NWeb::vfnWebZuruecksetzen();
  }
  // Before each case of a table whose cases end the run in this process:
  // the fixture as a fresh process sets it up (vfnWieImNeuenProzess).
  void vfnNeuBeginnen() {
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
  }
};

// The source text of a section's lines: line i comes from line i of t.vq,
// one physical line each.
inline NBasis::SQuelltext sfnQuelle(const TZeilen& vcZeilen) {
  NBasis::SQuelltext quelle;
  for (std::size_t i = 0; i < vcZeilen.size(); ++i) {
    quelle.vmfZeile(vcZeilen[i], NBasis::TUrsprung(static_cast<int>(i), "t.vq"));
    quelle.vcRohLaengen.push_back(static_cast<unsigned>(vcZeilen[i].size()));
    quelle.mpRohLaengen["t.vq"].push_back(static_cast<unsigned>(vcZeilen[i].size()));
  }
  return quelle;
}

// The lines compiled as one page; returns the web lines.
inline TZeilen vcfnSeite(const TZeilen& vcZeilen) {
  TZeilen vcKopie = vcZeilen;
  TZeilen vcWeb;
  NWeb::ifnExpandWebServerEineSeite(vcKopie, vcWeb, sfnQuelle(vcZeilen), 0);
  return vcWeb;
}

// The lines compiled as one section; returns the web lines.
inline TZeilen vcfnSektion(const TZeilen& vcZeilen) {
  TZeilen vcKopie = vcZeilen;
  TZeilen vcWeb;
  NWeb::ifnExpandWebServer(vcKopie, vcWeb, sfnQuelle(vcZeilen), 0);
  return vcWeb;
}

// What a page's lines end with: an error raised by an action, a line the
// grammar could not read to its end (number 4 and the unread rest), or
// nothing (number 0).
struct SAusgang {
  int iNummer = 0;
  std::string stText;
};

inline SAusgang sfnAusgang(const TZeilen& vcZeilen) {
  NWebIntern::vfnSeitenStart();
  NWebIntern::SWebParser* pGrammatik = NWebIntern::pfnNeueGrammatik();
  SAusgang ausgang;
  TZeilen vcWeb;
  try {
    // As the page compiler does: the line without trailing white space.
    TZeilen vcText;
    for (const std::string& stZeile : vcZeilen) vcText.push_back(stZeile.substr(0, stZeile.find_last_not_of(" \t") + 1));
    for (const std::string& stZeile : vcText) {
      NWebIntern::kpcEndParser = stZeile.c_str();
      if (!NWebIntern::sfnZeileUebersetzen(*pGrammatik, stZeile, vcWeb).bVoll) {
        ausgang.iNummer = 4;
        ausgang.stText = NWebIntern::kpcEndParser;
        break;
      }
    }
  } catch (const NMeldungen::CSyntaxError& e) {
    ausgang.iNummer = e.eID;
    ausgang.stText = e.stMeldung;
  }
  NWebIntern::vfnGrammatikFreigeben(pGrammatik);
  return ausgang;
}

// Runs f in a death test with standard output sent to the error stream, so
// that the printed text can be matched.
#define VELQOR_WEB_EXIT(f, status, regex)    \
  EXPECT_EXIT(                               \
      {                                      \
        std::cout.rdbuf(std::cerr.rdbuf());  \
        f;                                   \
      },                                     \
      ::testing::ExitedWithCode(status), regex)

// The same check in this process, in a test of CWebTest: f runs from the
// state a fresh process starts the test in, with the end of the run taken
// back (ifnStatusImLauf), and the regex is matched on what it printed.
#define VELQOR_WEB_ENDE(f, status, regex)                            \
  do {                                                               \
    vfnNeuBeginnen();                                                \
    std::string stKonsole_;                                          \
    EXPECT_EQ(ifnStatusImLauf([&] { f; }, &stKonsole_), status);     \
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole_, regex)) << stKonsole_; \
  } while (false)

}  // namespace NWebTest
