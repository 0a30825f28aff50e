// The table of variables by name against the plain form it replaced, a
// hashed map of strings, on random runs of the calls the compiler makes.
#include "compiler/graph/namen.h"
#include "compiler/graph/objektindex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using NVelqor::CNamenTabelle;
using NVelqor::CObjekt;

CObjekt* pfnZeiger(unsigned u) { return reinterpret_cast<CObjekt*>(static_cast<std::uintptr_t>(16 * (u + 1))); }

// Names as programs write them, with their lengths around the steps of the
// hash (8 characters) and of the strings' own room (15), texts that differ
// in one character only, quotes, high bytes and the empty name.
std::string stfnName(std::mt19937& zufall) {
  static const char kacZeichen[] = "abcxyzAB_0123$\"-/ \xe4";
  std::string st;
  const unsigned uArt = zufall() % 4;
  const unsigned uLaenge = uArt == 0 ? zufall() % 4 : uArt == 1 ? 6 + zufall() % 12 : 1 + zufall() % 40;
  for (unsigned u = 0; u < uLaenge; ++u) st += kacZeichen[zufall() % (sizeof kacZeichen - 1)];
  return st;
}

TEST(NamenTabelle, AnswersAsAHashedMapOfStrings) {
  for (unsigned uSaat = 1; uSaat <= 40; ++uSaat) {
    std::mt19937 zufall(uSaat);
    CNamenTabelle tabelle;
    std::unordered_map<std::string, CObjekt*> mp;
    std::vector<std::string> vcNamen;
    for (int iSchritt = 0; iSchritt < 4000; ++iSchritt) {
      // Mostly names seen before, as a program uses its variables.
      std::string st = !vcNamen.empty() && zufall() % 3 != 0 ? vcNamen[zufall() % vcNamen.size()] : stfnName(zufall);
      if (zufall() % 7 == 0) st += "x";
      const unsigned uWert = zufall() % 100000;
      switch (zufall() % 12) {
        case 0: {
          const auto pa = tabelle.emplace(st, pfnZeiger(uWert));
          const auto pb = mp.emplace(st, pfnZeiger(uWert));
          ASSERT_EQ(pa.second, pb.second) << st;
          ASSERT_EQ(pa.first->first, pb.first->first);
          ASSERT_EQ(pa.first->second, pb.first->second);
          vcNamen.push_back(st);
          break;
        }
        case 1:
          tabelle[st] = pfnZeiger(uWert);
          mp[st] = pfnZeiger(uWert);
          vcNamen.push_back(st);
          break;
        case 2:
          ASSERT_EQ(tabelle.erase(st), mp.erase(st)) << st;
          break;
        case 3:
          if (zufall() % 50 == 0) {
            tabelle.clear();
            mp.clear();
          }
          break;
        case 4: {
          const auto it = mp.find(st);
          if (it == mp.end()) {
            ASSERT_THROW(tabelle.at(st), std::out_of_range) << st;
          } else {
            ASSERT_EQ(tabelle.at(st), it->second) << st;
          }
          break;
        }
        default: {
          const auto it = mp.find(st);
          const auto itTabelle = tabelle.find(st);
          ASSERT_EQ(itTabelle == tabelle.end(), it == mp.end()) << st;
          if (it != mp.end()) {
            ASSERT_EQ(itTabelle->first, st);
            ASSERT_EQ(itTabelle->second, it->second);
            ASSERT_TRUE(tabelle.find(st.data(), st.size()) == itTabelle);
          }
          ASSERT_EQ(tabelle.count(st), mp.count(st));
        }
      }
      ASSERT_EQ(tabelle.size(), mp.size()) << "seed " << uSaat << " step " << iSchritt;
      ASSERT_EQ(tabelle.empty(), mp.empty());
    }
    // Every name entered is found with its value.
    for (const auto& e : mp) ASSERT_EQ(tabelle.at(e.first), e.second);
  }
}

TEST(NamenTabelle, EntriesKeepTheirPlaceWhileTheTableGrows) {
  CNamenTabelle tabelle;
  const CNamenTabelle::value_type* pErstes = &*tabelle.emplace("erstes", pfnZeiger(1)).first;
  for (unsigned u = 0; u < 100000; ++u) tabelle.emplace("v" + std::to_string(u), pfnZeiger(u));
  EXPECT_EQ(&*tabelle.find("erstes"), pErstes);
  EXPECT_EQ(pErstes->second, pfnZeiger(1));
  EXPECT_EQ(tabelle.size(), 100001u);
  // The walk gives the names in the order they were entered.
  std::size_t u = 0;
  for (const auto& e : tabelle) EXPECT_EQ(e.first, u++ == 0 ? std::string("erstes") : "v" + std::to_string(u - 2));
}

// The names' characters live in blocks of the table: a copy holds its own,
// so it outlives the table it was copied from, and a moved table keeps
// them. Names longer than a block and the empty name are among them.
TEST(NamenTabelle, CopiesAndMovesKeepTheNames) {
  const std::vector<std::string> vcNamen{"", "a", std::string(40000, 'l'), "\"Licht EG-1/2/3\"",
                                         std::string(70000, 'm'), "b"};
  std::vector<std::string> vcAlle;
  for (unsigned u = 0; u < 5000; ++u) vcAlle.push_back("name" + std::to_string(u) + std::string(u % 40, 'x'));
  vcAlle.insert(vcAlle.begin() + 2500, vcNamen.begin(), vcNamen.end());
  auto pruefe = [&](const CNamenTabelle& t) {
    ASSERT_EQ(t.size(), vcAlle.size());
    for (std::size_t u = 0; u < vcAlle.size(); ++u) ASSERT_EQ(t.at(vcAlle[u]), pfnZeiger(static_cast<unsigned>(u)));
  };
  CNamenTabelle kopie;
  {
    auto pTabelle = std::make_unique<CNamenTabelle>();
    for (std::size_t u = 0; u < vcAlle.size(); ++u) pTabelle->emplace(vcAlle[u], pfnZeiger(static_cast<unsigned>(u)));
    kopie = *pTabelle;
    CNamenTabelle zweite(*pTabelle);
    pTabelle->clear();
    pTabelle->emplace("danach", pfnZeiger(1));
    pruefe(zweite);
  }
  pruefe(kopie);
  CNamenTabelle bewegt(std::move(kopie));
  pruefe(bewegt);
  ASSERT_EQ(bewegt.erase(vcNamen[2]), 1u);
  ASSERT_TRUE(bewegt.find(vcNamen[4]) != bewegt.end());
  ASSERT_TRUE(bewegt.find(vcNamen[2]) == bewegt.end());
}

// A table filled from a vector place by place is known for that vector:
// filling it again from the vector would change nothing. Any other table
// (another order, another place, one entry more or less, an entry
// overwritten) is not.
TEST(ObjektIndex, KnowsTheVectorItWasFilledFrom) {
  std::vector<CObjekt*> vc;
  for (std::size_t i = 0; i < 50; ++i) vc.push_back(pfnZeiger(i));
  auto gefuellt = [](const std::vector<CObjekt*>& v) {
    NVelqor::CObjektIndex index;
    for (std::size_t i = 0; i < v.size(); ++i) index[v[i]] = static_cast<int>(i);
    return index;
  };
  EXPECT_TRUE(gefuellt(vc).bmfWieVektor(vc));
  EXPECT_TRUE(gefuellt({}).bmfWieVektor({}));
  std::vector<CObjekt*> vcGetauscht = vc;
  std::swap(vcGetauscht[3], vcGetauscht[40]);
  EXPECT_FALSE(gefuellt(vc).bmfWieVektor(vcGetauscht));
  EXPECT_FALSE(gefuellt(vcGetauscht).bmfWieVektor(vc));
  std::vector<CObjekt*> vcKuerzer(vc.begin(), vc.end() - 1);
  EXPECT_FALSE(gefuellt(vc).bmfWieVektor(vcKuerzer));
  EXPECT_FALSE(gefuellt(vcKuerzer).bmfWieVektor(vc));
  NVelqor::CObjektIndex index = gefuellt(vc);
  index[vc[7]] = 8;
  EXPECT_FALSE(index.bmfWieVektor(vc));
  // An object twice: the table holds it once, at its last place.
  std::vector<CObjekt*> vcDoppelt = vc;
  vcDoppelt[10] = vc[20];
  EXPECT_FALSE(gefuellt(vcDoppelt).bmfWieVektor(vcDoppelt));
}

// The index of object positions against the plain form it replaced, a
// hashed map of pointers: entries made and overwritten, looked up, counted,
// walked and cleared in random runs, with many growths of the index.
TEST(ObjektIndex, AnswersAsAHashedMapOfPointers) {
  for (unsigned uSaat = 1; uSaat <= 20; ++uSaat) {
    std::mt19937 zufall(uSaat);
    NVelqor::CObjektIndex index;
    std::unordered_map<CObjekt*, int> mp;
    for (int iSchritt = 0; iSchritt < 6000; ++iSchritt) {
      CObjekt* p = pfnZeiger(zufall() % (zufall() % 2 ? 300 : 20000));
      switch (zufall() % 8) {
        case 0:
          if (zufall() % 200 == 0) {
            index.clear();
            mp.clear();
          }
          break;
        case 1:
          if (zufall() % 50 == 0) index.reserve(zufall() % 30000);
          break;
        case 2:
        case 3: {
          const int i = static_cast<int>(zufall() % 70000);
          index[p] = i;
          mp[p] = i;
          break;
        }
        default: {
          const auto it = mp.find(p);
          const auto itIndex = index.find(p);
          ASSERT_EQ(itIndex == index.end(), it == mp.end());
          if (it != mp.end()) {
            ASSERT_EQ(itIndex->first, p);
            ASSERT_EQ(itIndex->second, it->second);
          }
          ASSERT_EQ(index.count(p), mp.count(p));
        }
      }
      ASSERT_EQ(index.size(), mp.size());
      ASSERT_EQ(index.empty(), mp.empty());
    }
    std::unordered_map<CObjekt*, int> mpGesehen;
    for (const auto& eintrag : index) mpGesehen[eintrag.first] = eintrag.second;
    ASSERT_EQ(mpGesehen, mp);
  }
}

}  // namespace
