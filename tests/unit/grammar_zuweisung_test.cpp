// Plain «NAME=LITERAL» entries of an internal list get their tree without
// the grammar's rules; the plain form is the grammar itself. Both give the
// same parse (trees, node ids, ranges, root flags, stop and length) for
// every predefined statement of both tables and for generated entries near
// the forms taken, in and out of them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compiler/grammar/grammar.h"
#include "predefined/predefines.h"

namespace {

using NVelqor::TKnoten;
using NVelqor::TParseInfo;

// Walks both trees together, depth first, comparing node id, range ends, root flag and child count
// at each node; every failure message carries the entry text st.
void vfnGleicheBaeume(const TKnoten& a, const TKnoten& b, const std::string& st) {
  ASSERT_EQ(NVelqor::ifnKnotenID(a), NVelqor::ifnKnotenID(b)) << st;
  ASSERT_EQ(a.value.begin(), b.value.begin()) << st;
  ASSERT_EQ(a.value.end(), b.value.end()) << st;
  ASSERT_EQ(a.value.is_root(), b.value.is_root()) << st;
  ASSERT_EQ(a.children.size(), b.children.size()) << st;
  for (std::size_t i = 0; i < a.children.size(); ++i) vfnGleicheBaeume(a.children[i], b.children[i], st);
}

// Parses the entry both ways; a failed ASSERT returns from this helper, so trees are compared only
// after the flags, stop, length and tree count agree.
void vfnGleicheParse(const std::string& st) {
  const TParseInfo a = NVelqor::tfnParseListenEintrag(st);
  const TParseInfo b = NVelqor::tfnParseListenEintragMitRegeln(st);
  ASSERT_EQ(a.full, b.full) << st;
  ASSERT_EQ(a.match, b.match) << st;
  ASSERT_EQ(a.stop, b.stop) << st;
  ASSERT_EQ(a.length, b.length) << st;
  ASSERT_EQ(a.trees.size(), b.trees.size()) << st;
  for (std::size_t i = 0; i < a.trees.size(); ++i) vfnGleicheBaeume(a.trees[i], b.trees[i], st);
}

TEST(ListenEintrag, PredefinedStatementsGetTheTreesOfTheGrammar) {
  // Starts from the reset table; after vfnAlteKonstanten it must hold more than 400 statements.
  NVordefiniert::vfnVordefiniertZuruecksetzen();
  NVordefiniert::vfnAlteKonstanten();
  ASSERT_GT(NVordefiniert::vcAusdruecke.size(), 400u);
  for (const std::string& st : NVordefiniert::vcAusdruecke) vfnGleicheParse(st);
  // Reset again so that later tests do not see this table.
  NVordefiniert::vfnVordefiniertZuruecksetzen();
}

TEST(ListenEintrag, GeneratedEntriesGetTheTreesOfTheGrammar) {
  // Fixed seed 31, so every run builds the same 20000 entries and a failure repeats.
  std::mt19937 zufall(31);
  auto aus = [&](const char* kstZeichen) {
    const std::string st(kstZeichen);
    // One character of the given text, each position equally likely; the text must not be empty,
    // since its size is the divisor.
    return st[zufall() % st.size()];
  };
  auto ziffern = [&](unsigned uMax) {
    std::string st;
    // Between 0 and uMax digits, so the value may be empty; for example ziffern(6) gives 0 to 6
    // digits.
    for (unsigned u = zufall() % (uMax + 1); u > 0; --u) st += aus("0123456789");
    return st;
  };
  static const char* const kastNamen[] = {"if", "else", "endif", "address", "and", "or", "xor", "If", "__a", "$x_4"};
  for (int i = 0; i < 20000; ++i) {
    std::string stName;
    // One name in eight comes from the fixed list; the others have 0 to 9 characters and may be
    // empty.
    if (zufall() % 8 == 0) {
      stName = kastNamen[zufall() % (sizeof kastNamen / sizeof kastNamen[0])];
    } else {
      for (unsigned u = zufall() % 10; u > 0; --u) stName += aus("AZaz09_");
    }
    std::string stWert = ziffern(6);
    // Cases 0 to 6 change the digits around; case 7 falls to default and keeps them plain.
    switch (zufall() % 8) {
      case 0: stWert += aus("usbfcx") + ziffern(3); break;
      case 1: stWert += "." + ziffern(4) + aus("fue") + ziffern(3); break;
      case 2: stWert += "." + ziffern(3); break;
      case 3: stWert = aus("-+.") + stWert; break;
      case 4: stWert += aus("%. x"); break;
      case 5: stWert = "0x" + stWert + aus("u1F"); break;
      case 6: stWert += "." + ziffern(2) + "." + ziffern(2) + (zufall() % 2 ? "." + ziffern(3) : ""); break;
      default: break;
    }
    // One entry in ten has spaces around the equals sign.
    vfnGleicheParse(stName + (zufall() % 10 == 0 ? " = " : "=") + stWert);
  }
}

}  // namespace
