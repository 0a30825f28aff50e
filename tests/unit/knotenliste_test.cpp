#include "compiler/grammar/knotenliste.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compiler/grammar/grammar.h"

namespace {

// Room for the list under test from the plain allocator; every room handed
// out is noted with its size, and must come back with that size.
std::map<const std::string*, std::size_t>& mpfnRaeume() {
  static std::map<const std::string*, std::size_t> mp;
  return mp;
}

struct STextRaum {
  static std::string* pfnHolen(std::size_t n) {
    std::string* p = std::allocator<std::string>().allocate(n);
    mpfnRaeume()[p] = n;
    return p;
  }
  static void vfnZurueck(std::string* p, std::size_t n) {
    const auto it = mpfnRaeume().find(p);
    ASSERT_NE(it, mpfnRaeume().end());
    EXPECT_EQ(it->second, n);
    mpfnRaeume().erase(it);
    std::allocator<std::string>().deallocate(p, n);
  }
  static void vfnZerstoere(std::string* p) { p->~basic_string(); }
};

typedef NVelqor::CKnotenListe<std::string, STextRaum> TListe;

void vfnGleich(const TListe& liste, const std::vector<std::string>& vc) {
  ASSERT_EQ(liste.size(), vc.size());
  EXPECT_EQ(liste.empty(), vc.empty());
  EXPECT_GE(liste.capacity(), liste.size());
  EXPECT_TRUE(std::equal(liste.begin(), liste.end(), vc.begin(), vc.end()));
  EXPECT_TRUE(std::equal(liste.rbegin(), liste.rend(), vc.rbegin(), vc.rend()));
  if (!vc.empty()) {
    EXPECT_EQ(liste.front(), vc.front());
    EXPECT_EQ(liste.back(), vc.back());
    EXPECT_EQ(liste.data(), &liste[0]);
  }
}

// Texts long enough to live on the heap, so that a text used after it was
// moved away or freed shows.
std::string stfnText(std::mt19937& zufall) {
  return "text number " + std::to_string(zufall() % 100000) + " of the random run, long enough for the heap";
}

// Random runs of every call of the list, each on the list and on a plain
// vector; after every step the two hold the same elements.
TEST(KnotenListeTest, BehavesAsAVector) {
  for (unsigned uSaat = 1; uSaat <= 60; ++uSaat) {
    std::mt19937 zufall(uSaat);
    {
      TListe liste;
      std::vector<std::string> vc;
      for (int iSchritt = 0; iSchritt < 400; ++iSchritt) {
        const std::string st = stfnText(zufall);
        switch (zufall() % 17) {
          case 0:
          case 1:
            liste.push_back(st);
            vc.push_back(st);
            break;
          case 2: {
            std::string a = st;
            std::string b = st;
            liste.push_back(std::move(a));
            vc.push_back(std::move(b));
            break;
          }
          case 3:
            EXPECT_EQ(liste.emplace_back(st.c_str(), 7), vc.emplace_back(st.c_str(), 7));
            break;
          case 4:
            // An element of the list itself, also when the list grows.
            if (!vc.empty()) {
              const std::size_t i = zufall() % vc.size();
              liste.push_back(liste[i]);
              vc.push_back(vc[i]);
            }
            break;
          case 5:
            if (!vc.empty()) {
              liste.pop_back();
              vc.pop_back();
            }
            break;
          case 6:
            if (zufall() % 4 == 0) {
              liste.clear();
              vc.clear();
            }
            break;
          case 7:
            liste.reserve(zufall() % 40);
            break;
          case 8:
          case 9: {
            // A range from elsewhere, moved or copied, at any place.
            std::vector<std::string> vcNeu;
            const std::size_t k = zufall() % 6;
            for (std::size_t i = 0; i < k; ++i) vcNeu.push_back(stfnText(zufall));
            std::vector<std::string> vcNeu2 = vcNeu;
            const std::size_t uStelle = zufall() % (vc.size() + 1);
            TListe::iterator it;
            if (zufall() % 2 == 0) {
              it = liste.insert(liste.begin() + uStelle, std::make_move_iterator(vcNeu.begin()),
                                std::make_move_iterator(vcNeu.end()));
            } else {
              it = liste.insert(liste.begin() + uStelle, vcNeu.begin(), vcNeu.end());
            }
            EXPECT_EQ(it, liste.begin() + uStelle);
            vc.insert(vc.begin() + uStelle, vcNeu2.begin(), vcNeu2.end());
            break;
          }
          case 10:
            if (!vc.empty()) {
              const std::size_t i = zufall() % vc.size();
              EXPECT_EQ(liste.erase(liste.begin() + i), liste.begin() + i);
              vc.erase(vc.begin() + i);
            }
            break;
          case 11: {
            const std::size_t i = zufall() % (vc.size() + 1);
            const std::size_t j = i + zufall() % (vc.size() - i + 1);
            EXPECT_EQ(liste.erase(liste.begin() + i, liste.begin() + j), liste.begin() + i);
            vc.erase(vc.begin() + i, vc.begin() + j);
            break;
          }
          case 12: {
            // A copy is a list of its own.
            TListe kopie(liste);
            vfnGleich(kopie, vc);
            kopie.push_back(st);
            liste = kopie;
            vc.push_back(st);
            kopie.clear();
            break;
          }
          case 13: {
            TListe verschoben(std::move(liste));
            EXPECT_TRUE(liste.empty());
            liste = std::move(verschoben);
            EXPECT_TRUE(verschoben.empty());
            break;
          }
          case 14: {
            TListe andere;
            andere.push_back(st);
            swap(liste, andere);
            vfnGleich(andere, vc);
            liste.swap(andere);
            break;
          }
          case 15:
            if (!vc.empty()) {
              const std::size_t i = zufall() % vc.size();
              liste[i] = st;
              vc[i] = st;
            }
            break;
          case 16: {
            TListe kopie;
            kopie = liste;
            const TListe& selbst = kopie;  // assignment to itself, on purpose
            kopie = selbst;
            liste = std::move(kopie);
            break;
          }
        }
        vfnGleich(liste, vc);
      }
    }
    EXPECT_TRUE(mpfnRaeume().empty()) << "seed " << uSaat;
  }
}

// Statement trees of any depth are made, copied and freed on a flat stack:
// a chain a hundred thousand nodes deep, and a node with as many children.
TEST(KnotenListeTest, DeepAndWideTreesAreFreedWithoutRecursion) {
  using NVelqor::SKnotenWert;
  using NVelqor::TKnoten;
  static const char kText[] = "x";
  constexpr int kiTiefe = 100000;
  {
    TKnoten wurzel{SKnotenWert(kText, kText + 1)};
    TKnoten* p = &wurzel;
    for (int i = 0; i < kiTiefe; ++i) {
      p->children.push_back(TKnoten(SKnotenWert(kText, kText + 1)));
      p = &p->children.back();
    }
    const TKnoten kopie = NVelqor::kfnKopie(wurzel);
    int iTiefe = 0;
    for (const TKnoten* q = &kopie; !q->children.empty(); q = &q->children.front()) ++iTiefe;
    EXPECT_EQ(iTiefe, kiTiefe);
  }
  {
    TKnoten wurzel;
    for (int i = 0; i < kiTiefe; ++i) wurzel.children.emplace_back(SKnotenWert(kText, kText + 1));
    EXPECT_EQ(wurzel.children.size(), static_cast<std::size_t>(kiTiefe));
  }
}

}  // namespace
