#include "compiler/graph/funktional.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using NVelqor::CFunktionalTabelle;
using NVelqor::CObjekt;
using NVelqor::CText;
using NVelqor::CWachsenderText;

CObjekt* pfnZeiger(std::size_t i) { return reinterpret_cast<CObjekt*>(static_cast<std::uintptr_t>(8 * (i + 1))); }

std::string stfnZufallsText(std::mt19937& zufall, std::size_t uMax) {
  // Few letters, so that keys meet often and split differently into
  // prefix and text.
  std::string st(zufall() % (uMax + 1), ' ');
  for (char& c : st) c = "ab+("[zufall() % 4];
  return st;
}

// The table against a plain map of joined strings: keys made of a prefix
// and a text of its own or the beginning of a growing text, entries
// written and read by both sides, thousands of them so that the index
// grows many times.
TEST(FunktionalTabelleTest, FindsWhatAPlainMapOfJoinedTextsFinds) {
  for (unsigned uSaat = 1; uSaat <= 8; ++uSaat) {
    std::mt19937 zufall(uSaat);
    CFunktionalTabelle tabelle;
    std::unordered_map<std::string, CObjekt*> mpModell;
    CWachsenderText kette;
    for (std::size_t i = 0; i < 3000; ++i) {
      const std::string stVorsatz = zufall() % 3 == 0 ? std::string() : stfnZufallsText(zufall, 3);
      CText text;
      if (zufall() % 3 == 0) {
        kette.vmfAnhaengen(stfnZufallsText(zufall, 2));
        text = CText::tfnAnfang(kette);
      } else {
        text = CText(stfnZufallsText(zufall, 6));
      }
      const std::string stSchluessel = stVorsatz + text.str();
      CObjekt*& rTabelle = tabelle.rmfEintrag(stVorsatz, text);
      CObjekt*& rModell = mpModell[stSchluessel];
      ASSERT_EQ(rTabelle, rModell) << "seed " << uSaat << " key " << stSchluessel;
      if (zufall() % 2 == 0) {
        rTabelle = pfnZeiger(i);
        rModell = pfnZeiger(i);
      }
      ASSERT_EQ(tabelle.size(), mpModell.size());
      // A lookup of a string that may or may not be a key.
      const std::string stFrage = stfnZufallsText(zufall, 8);
      const auto itModell = mpModell.find(stFrage);
      const auto it = tabelle.find(stFrage);
      ASSERT_EQ(it == tabelle.end(), itModell == mpModell.end()) << stFrage;
      if (it != tabelle.end()) {
        EXPECT_EQ(it->second, itModell->second);
        EXPECT_EQ(it->first.str(), stFrage);
      }
      EXPECT_EQ(tabelle.count(stFrage), mpModell.count(stFrage));
    }
    for (const auto& eintrag : mpModell) ASSERT_EQ(tabelle.at(eintrag.first), eintrag.second) << eintrag.first;
    EXPECT_THROW(tabelle.at("no such key"), std::out_of_range);
    tabelle.clear();
    EXPECT_TRUE(tabelle.empty());
    EXPECT_TRUE(tabelle.find(mpModell.begin()->first) == tabelle.end());
  }
}

TEST(FunktionalTabelleTest, PrefixAndTextFormOneKey) {
  CFunktionalTabelle tabelle;
  tabelle.rmfEintrag("x", CText("=1")) = pfnZeiger(1);
  EXPECT_EQ(tabelle.rmfEintrag("", CText("x=1")), pfnZeiger(1));
  EXPECT_EQ(tabelle.rmfEintrag("x=", CText("1")), pfnZeiger(1));
  EXPECT_EQ(tabelle[std::string("x=1")], pfnZeiger(1));
  EXPECT_EQ(tabelle.size(), 1u);
  // The empty key is a key too.
  tabelle[std::string()] = pfnZeiger(2);
  EXPECT_EQ(tabelle.at(""), pfnZeiger(2));
  EXPECT_EQ(tabelle.size(), 2u);
}

TEST(TextTest, CopiesShareAndAppendingLeavesOtherCopiesAlone) {
  CText a("abc");
  const CText b = a;
  a += "de";
  EXPECT_EQ(a, "abcde");
  EXPECT_EQ(b, "abc");
  // Alone, a text grows in place; a moved-from text is empty.
  CText c(std::string("x"));
  c += "y";
  c += "z";
  EXPECT_EQ(c, "xyz");
  CText d = std::move(c);
  EXPECT_EQ(d, "xyz");
  EXPECT_TRUE(c.empty());  // NOLINT: the moved-from state is part of the contract
  const CText& selbst = d;  // the same object by another name, so that the
  d = selbst;               // assignment to itself is made on purpose: it keeps the text
  EXPECT_EQ(d, "xyz");
  std::ostringstream os;
  os << d << '|' << CText();
  EXPECT_EQ(os.str(), "xyz|");
}

TEST(TextTest, BeginningsOfAGrowingTextKeepTheirCharactersAndHash) {
  std::vector<CText> vcAnfaenge;
  std::vector<std::string> vcErwartet;
  {
    CWachsenderText kette;
    for (const char* kst : {"a", "+b", "+c", "", "+dd"}) {
      kette.vmfAnhaengen(kst);
      vcAnfaenge.push_back(CText::tfnAnfang(kette));
      vcErwartet.push_back(kette.stmfText());
    }
  }
  // The growing text is gone; its beginnings still hold their characters.
  for (std::size_t i = 0; i < vcAnfaenge.size(); ++i) {
    EXPECT_EQ(vcAnfaenge[i].str(), vcErwartet[i]);
    const NVelqor::STextHash h = vcAnfaenge[i].smfHash();
    const NVelqor::STextHash hPlain = NVelqor::sfnTextHash(vcErwartet[i].data(), vcErwartet[i].size());
    EXPECT_EQ(h.uWert, hPlain.uWert) << vcErwartet[i];
    EXPECT_EQ(h.uPotenz, hPlain.uPotenz) << vcErwartet[i];
  }
  // Appending to a beginning makes a text of its own.
  CText t = vcAnfaenge[1];
  t += "!";
  EXPECT_EQ(t, "a+b!");
  EXPECT_EQ(vcAnfaenge[2], "a+b+c");
}

// Texts against the plain strings they stand for, on random runs: texts of
// their own growing in place or joined when shared, beginnings of growing
// texts taken while these grow past their room many times.
TEST(TextTest, TextsAndBeginningsHoldWhatPlainStringsHold) {
  for (unsigned uSaat = 1; uSaat <= 30; ++uSaat) {
    std::mt19937 zufall(uSaat);
    std::vector<CText> vcTexte;
    std::vector<std::string> vcPlain;
    auto kette = std::make_unique<CWachsenderText>();
    std::string stKette;
    for (int iSchritt = 0; iSchritt < 600; ++iSchritt) {
      const std::string st = stfnZufallsText(zufall, 40);
      const std::size_t k = vcTexte.empty() ? 0 : zufall() % vcTexte.size();
      switch (zufall() % 7) {
        case 0:
          vcTexte.emplace_back(st);
          vcPlain.push_back(st);
          break;
        case 1:
          if (!vcTexte.empty()) {
            vcTexte.push_back(vcTexte[k]);
            vcPlain.push_back(vcPlain[k]);
          }
          break;
        case 2:
          if (!vcTexte.empty()) {
            vcTexte[k] += st;
            vcPlain[k] += st;
          }
          break;
        case 3:
          kette->vmfAnhaengen(st);
          stKette += st;
          vcTexte.push_back(CText::tfnAnfang(*kette));
          vcPlain.push_back(stKette);
          break;
        case 4:
          if (zufall() % 10 == 0) {
            kette = std::make_unique<CWachsenderText>();
            stKette.clear();
          }
          break;
        case 5:
          if (!vcTexte.empty()) {
            vcTexte[k] = CText(st);
            vcPlain[k] = st;
          }
          break;
        default:
          kette->vmfAnhaengen(st);
          stKette += st;
      }
      ASSERT_EQ(kette->stmfText(), stKette);
      auto pruefe = [&](std::size_t i) {
        ASSERT_EQ(vcTexte[i].size(), vcPlain[i].size()) << "seed " << uSaat << " step " << iSchritt;
        ASSERT_EQ(vcTexte[i].str(), vcPlain[i]) << "seed " << uSaat << " step " << iSchritt;
        const NVelqor::STextHash h = vcTexte[i].smfHash();
        const NVelqor::STextHash hPlain = NVelqor::sfnTextHash(vcPlain[i].data(), vcPlain[i].size());
        ASSERT_EQ(h.uWert, hPlain.uWert);
      };
      // Every text now and then; the one just touched and the newest always.
      if (iSchritt % 50 == 0) {
        for (std::size_t i = 0; i < vcTexte.size(); ++i) pruefe(i);
      } else if (!vcTexte.empty()) {
        pruefe(std::min(k, vcTexte.size() - 1));
        pruefe(vcTexte.size() - 1);
      }
    }
  }
}

}  // namespace
