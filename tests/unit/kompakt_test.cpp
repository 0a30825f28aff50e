#include "compiler/graph/kompakt.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using NVelqor::CEigenschaften;
using NVelqor::CObjekt;
using NVelqor::CObjektListe;

// Pointers to compare by: the list never reads through them.
CObjekt* pfnZeiger(int i) { return reinterpret_cast<CObjekt*>(static_cast<std::uintptr_t>(8 * (i + 1))); }

// Random runs of the calls the graph makes, each on the list and on a
// plain vector; after every step the two hold the same entries.
TEST(ObjektListeTest, BehavesAsAVectorOfPointers) {
  for (unsigned uSaat = 1; uSaat <= 50; ++uSaat) {
    std::mt19937 zufall(uSaat);
    CObjektListe liste;
    std::vector<CObjekt*> vc;
    for (int iSchritt = 0; iSchritt < 300; ++iSchritt) {
      const int iZahl = static_cast<int>(zufall() % 1000);
      switch (zufall() % 15) {
        case 0:
          liste.clear();
          vc.clear();
          break;
        case 1: {
          liste = {pfnZeiger(iZahl), pfnZeiger(iZahl + 1)};
          vc = {pfnZeiger(iZahl), pfnZeiger(iZahl + 1)};
          break;
        }
        case 2: {
          // A copy is a list of its own.
          CObjektListe kopie(liste);
          kopie.push_back(pfnZeiger(iZahl));
          liste = kopie;
          vc.push_back(pfnZeiger(iZahl));
          break;
        }
        case 3: {
          CObjektListe verschoben(std::move(liste));
          liste = std::move(verschoben);
          break;
        }
        case 4:
          if (!vc.empty()) {
            const std::size_t i = zufall() % vc.size();
            liste[i] = pfnZeiger(iZahl);
            vc[i] = pfnZeiger(iZahl);
          }
          break;
        case 5:
          // An entry of the list appended to itself.
          if (!vc.empty()) {
            liste.push_back(liste.front());
            vc.push_back(vc.front());
          }
          break;
        case 6:
          // A range removed from the middle.
          if (!vc.empty()) {
            const std::size_t a = zufall() % vc.size();
            const std::size_t b = a + zufall() % (vc.size() - a + 1);
            const auto it = liste.erase(liste.begin() + a, liste.begin() + b);
            vc.erase(vc.begin() + static_cast<long>(a), vc.begin() + static_cast<long>(b));
            ASSERT_EQ(it - liste.begin(), static_cast<long>(a));
          }
          break;
        case 7:
          if (!vc.empty()) {
            const std::size_t a = zufall() % vc.size();
            liste.erase(liste.begin() + a);
            vc.erase(vc.begin() + static_cast<long>(a));
          }
          break;
        case 8:
          if (!vc.empty()) {
            liste.pop_back();
            vc.pop_back();
          }
          break;
        case 9: {
          // From a vector of several sizes, larger ones beyond the smaller
          // blocks of the store too.
          std::vector<CObjekt*> vcNeu;
          for (unsigned u = zufall() % 100; u > 0; --u) vcNeu.push_back(pfnZeiger(static_cast<int>(u)));
          liste = vcNeu;
          vc = vcNeu;
          break;
        }
        case 10:
          // A null entry, also as the only one.
          if (zufall() % 2 == 0) {
            liste.clear();
            vc.clear();
          }
          liste.push_back(nullptr);
          vc.push_back(nullptr);
          break;
        default:
          liste.push_back(pfnZeiger(iZahl));
          vc.push_back(pfnZeiger(iZahl));
      }
      for (std::size_t i = 0; i < vc.size(); ++i) ASSERT_EQ(liste.at(i), vc.at(i));
      ASSERT_THROW(liste.at(vc.size()), std::out_of_range);
      ASSERT_EQ(liste.size(), vc.size()) << "seed " << uSaat << " step " << iSchritt;
      ASSERT_EQ(liste.empty(), vc.empty());
      ASSERT_EQ(liste.vcmfKopie(), vc) << "seed " << uSaat << " step " << iSchritt;
      ASSERT_TRUE(liste == vc);
      ASSERT_EQ(std::vector<CObjekt*>(liste.rbegin(), liste.rend()), std::vector<CObjekt*>(vc.rbegin(), vc.rend()));
      if (!vc.empty()) {
        ASSERT_EQ(liste.front(), vc.front());
        ASSERT_EQ(liste.back(), vc.back());
      }
    }
  }
}

TEST(ObjektListeTest, ComparesByItsEntries) {
  const CObjektListe a{pfnZeiger(1), pfnZeiger(2)};
  const CObjektListe b{pfnZeiger(1), pfnZeiger(2)};
  const CObjektListe c{pfnZeiger(2), pfnZeiger(1)};
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a != CObjektListe{pfnZeiger(1)});
  EXPECT_TRUE(CObjektListe{} == std::vector<CObjekt*>{});
  EXPECT_TRUE((a != std::vector<CObjekt*>{pfnZeiger(1), pfnZeiger(2), pfnZeiger(3)}));
}

TEST(EigenschaftenTest, EmptyUntilAPropertyIsWritten) {
  CEigenschaften e;
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(e.size(), 0u);
  EXPECT_EQ(e.count("Adresse"), 0u);
  EXPECT_FALSE(e.bmfHat(2));
  EXPECT_EQ(e.svmfText(2), "");
  EXPECT_THROW(e.at("Adresse"), std::out_of_range);
  EXPECT_TRUE(e == CEigenschaften::TMap{});

  e.vmfSetze("Adresse", "1/2/3");
  e.vmfSetze("Name", "Licht");
  EXPECT_EQ(e.size(), 2u);
  EXPECT_EQ(e.at("Adresse"), "1/2/3");
  ASSERT_EQ(e.count("Name"), 1u);
  e.vmfSetze("Name", "Lampe");
  EXPECT_TRUE(e == (CEigenschaften::TMap{{"Adresse", "1/2/3"}, {"Name", "Lampe"}}));
  // By column number: the address is column 2, the name column 3.
  EXPECT_EQ(e.svmfText(2), "1/2/3");
  EXPECT_EQ(e.svmfText(3), "Lampe");
  EXPECT_FALSE(e.bmfHat(0));
  // A name that names no column is never there and cannot be written.
  EXPECT_EQ(e.count("Adresse "), 0u);
  EXPECT_THROW(e.vmfSetze("Farbe", "rot"), std::out_of_range);
}

TEST(EigenschaftenTest, ARowIsWrittenAtOnceAndReadByColumn) {
  // The columns of a row, empty ones and a text too long for two-byte ends
  // among them; each reads back as written, the others stay absent.
  const std::string stLang(70000, 'x');
  struct SFall {
    std::vector<std::string> vcSpalten;
  };
  const SFall kaFaelle[] = {
      {{"Licht", "EG", "1/2/3", "Decke", "EIS 1 (1 Bit)", "Low"}},
      {{"Licht", "", "1/2/3", "Decke", "", "Low", "00112233445566778899aabbccddeeff", "0x1101,0x1102"}},
      {{"", "", "", "", "", ""}},
      {{"A", stLang, "1/2/3", "N", "T", "P"}},
      {{"A", "B", "1/2/3", "N", "T", stLang, "k", stLang}},
  };
  for (const SFall& f : kaFaelle) {
    std::vector<std::string_view> vcTexte(f.vcSpalten.begin(), f.vcSpalten.end());
    CEigenschaften e;
    e.vmfSpalten(vcTexte.data(), vcTexte.size());
    EXPECT_EQ(e.size(), f.vcSpalten.size());
    for (std::size_t i = 0; i < CEigenschaften::kuSpalten; ++i) {
      EXPECT_EQ(e.bmfHat(i), i < f.vcSpalten.size()) << i;
      EXPECT_EQ(e.svmfText(i), i < f.vcSpalten.size() ? f.vcSpalten[i] : std::string()) << i;
    }
    // One column written again keeps the others.
    CEigenschaften kopie(e);
    kopie.vmfSetze(1, "Mitte");
    EXPECT_EQ(kopie.svmfText(1), "Mitte");
    EXPECT_EQ(kopie.svmfText(0), f.vcSpalten[0]);
    EXPECT_EQ(kopie.svmfText(f.vcSpalten.size() - 1), f.vcSpalten.back());
  }
}

TEST(EigenschaftenTest, CopiesAreIndependent) {
  CEigenschaften a;
  a.vmfSetze("Adresse", "1/2/3");
  CEigenschaften b(a);
  b.vmfSetze("Adresse", "4/5/6");
  CEigenschaften c;
  c = a;
  c.vmfSetze("Name", "x");
  EXPECT_EQ(a.at("Adresse"), "1/2/3");
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.at("Adresse"), "4/5/6");
  EXPECT_EQ(c.size(), 2u);
  EXPECT_TRUE(a != b);
  // An empty one copied over a filled one empties it.
  c = CEigenschaften();
  EXPECT_TRUE(c.empty());
  EXPECT_TRUE(c == CEigenschaften());
}

}  // namespace

namespace {

// The value text against the plain string it stands for, on random runs of
// assignments and copies.
TEST(WertTextTest, BehavesAsAString) {
  std::mt19937 zufall(9);
  NVelqor::CWertText text;
  std::string st;
  for (int i = 0; i < 5000; ++i) {
    switch (zufall() % 5) {
      case 0: {
        const std::string stNeu = zufall() % 3 == 0 ? std::string() : std::string(zufall() % 40, 'a' + zufall() % 26);
        text = stNeu;
        st = stNeu;
        break;
      }
      case 1: {
        NVelqor::CWertText kopie(text);
        text = kopie;
        break;
      }
      case 2: {
        NVelqor::CWertText verschoben(std::move(text));
        text = std::move(verschoben);
        break;
      }
      case 3: {
        const NVelqor::CWertText& selbst = text;  // assignment to itself, on purpose
        text = selbst;
        break;
      }
      default:
        text = "5u08";
        st = "5u08";
    }
    const std::string& stGelesen = text;
    ASSERT_EQ(stGelesen, st);
    ASSERT_EQ(text.empty(), st.empty());
    ASSERT_EQ(text.size(), st.size());
    ASSERT_TRUE(text == st);
    ASSERT_EQ(std::string(text.c_str()), st);
    ASSERT_EQ("<" + text + ">", "<" + st + ">");
    ASSERT_EQ(std::string("<") + text, std::string("<") + st);
    ASSERT_EQ(text + std::string(">"), st + std::string(">"));
  }
}

}  // namespace
