// Literal constants: names, value types, value texts and functional texts;
// the constant tables a declaration fills and the lookup into them.
#include <gtest/gtest.h>

#include <string>

#include "evaluator_test_helfer.h"

namespace {

using namespace NVelqor;

// Adds nothing to CEvaluatorUmgebung; each test works on the environment it provides.
class EvaluatorLiteralTest : public CEvaluatorUmgebung {};

// Every literal form must become a kind 6 constant with the listed name, bit length, calculation
// type, value text and functional text.
TEST_F(EvaluatorLiteralTest, EachLiteralFormBecomesATypedConstant) {
  struct SFall {
    const char* kstLiteral;
    const char* kstName;
    int iBit;
    int iCalc;
    const char* kstWert;
    const char* kstFunktional;
  };
  // Names and value texts may differ from the written literal: 50% is named 127, and 0x1F is named
  // 31 but keeps 0x1F as its functional text. Dotted forms keep their name, but stWert holds a
  // number, as 1.1.5 with 4357. In the row with non-ASCII bytes, the name's bytes differ from the
  // literal's, while the functional text keeps the written bytes.
  const SFall kaFaelle[] = {
      {"5", "5", 4, 2, "5", ""},
      {"007", "007", 4, 2, "007", ""},
      {"1.5", "1.5", 5, 4, "1.5", ""},
      {"+5", "+5", 5, 4, "+5", ""},
      {"5u08", "5u08", 4, 2, "5u08", "5"},
      {"-3s16", "-3s16", 5, 3, "-3s16", "-3"},
      {"300u16", "300u16", 5, 2, "300u16", "300"},
      {"18446744073709551615u64", "18446744073709551615u64", 10, 2, "18446744073709551615u64", "18446744073709551615"},
      {"-0u64", "-0u64", 10, 2, "-0u64", "-0"},
      {"1b01", "1b01", 1, 1, "1b01", "1"},
      {"5u40", "5u40", 0, 2, "5u40", "5"},
      {"1.5f32", "1.5f32", 7, 4, "1.5f32", "1.5"},
      {"50%", "127", 4, 2, "127", ""},
      {"100%", "255", 4, 2, "255", ""},
      {"0x1F", "31", 4, 2, "31", "0x1F"},
      {"0xFF", "255", 4, 2, "255", "0xFF"},
      {"0x1Fu16", "31u16", 5, 2, "31u16", "0x1F"},
      {"0x1fu08", "31u08", 4, 2, "31u08", "0x1f"},
      {"192.168.1.1", "192.168.1.1", 7, 2, "3232235777", ""},
      {"1.1.5", "1.1.5", 5, 2, "4357", ""},
      {"15.15.255", "15.15.255", 5, 2, "65535", ""},
      {"$Hallo$c14", "$Hallo$c14", 11, 6, "$Hallo$c14", "Hallo"},
      {"$Gr\xc3\xbc\xc3\x9f" "e$c14", "$Gr\xfc\xdf" "e$c14", 11, 6, "$Gr\xfc\xdf" "e$c14", "Gr\xc3\xbc\xc3\x9f" "e"},
      {"$abc$", "$abc$", 12, 6, "$abc$", "abc"},
      {"$abc$c1400", "$abc$c1400", 12, 6, "$abc$c1400", "abc"},
      {"$abc$c20", "$abc$c20", 12, 6, "$abc$c20", "abc"},
  };
  int i = 0;
  for (const SFall& f : kaFaelle) {
    // Each row declares its own variable k0, k1, and so on, so that no declaration reuses an
    // earlier name.
    const std::string stVar = "k" + std::to_string(i++);
    Auswerten(stVar + " = " + f.kstLiteral);
    // The constant is found by its name, which for percentages and hex differs from the literal as
    // written.
    const CObjekt* pKonst = Var(f.kstName);
    ASSERT_NE(pKonst, nullptr) << f.kstLiteral;
    // The declared variable's first parameter is the constant object itself.
    EXPECT_EQ(Var(stVar)->vcParameter.at(0), pKonst) << f.kstLiteral;
    EXPECT_EQ(pKonst->eTyp, 6) << f.kstLiteral;
    EXPECT_EQ(pKonst->stName, f.kstName) << f.kstLiteral;
    EXPECT_EQ(pKonst->eBitLen, f.iBit) << f.kstLiteral;
    EXPECT_EQ(pKonst->eCalcTyp, f.iCalc) << f.kstLiteral;
    EXPECT_EQ(pKonst->stWert, f.kstWert) << f.kstLiteral;
    EXPECT_EQ(pKonst->stFunktional, f.kstFunktional) << f.kstLiteral;
    // The declaration's functional text carries the literal's node text:
    // as written, but without the c14 that the grammar keeps out of the node.
    std::string stKnoten = f.kstLiteral;
    // Only a literal ending in "$c14" loses three characters and keeps its closing "$":
    // "$Hallo$c14" becomes "$Hallo$". Other suffixes such as c20 or c1400 stay, and the size check
    // keeps compare off strings of four characters or fewer.
    if (stKnoten.size() > 4 && stKnoten.compare(stKnoten.size() - 4, 4, "$c14") == 0) stKnoten.resize(stKnoten.size() - 3);
    EXPECT_EQ(Var(stVar)->stFunktional, stVar + "=" + stKnoten) << f.kstLiteral;
  }
}

TEST_F(EvaluatorLiteralTest, SizedStringsKeepTheirDeclaredLength) {
  struct SFall {
    const char* kstLiteral;
    int iLaenge;
  };
  // The c20 and c140 suffixes keep their number. c0 gives the text length 3 of "abc", and c1400
  // gives 0.
  const SFall kaFaelle[] = {{"$abc$c20", 20}, {"$abc$c0", 3}, {"$abc$c1400", 0}, {"$abc$c140", 140}};
  for (const SFall& f : kaFaelle) {
    Auswerten(std::string("s = ") + f.kstLiteral);
    ASSERT_NE(Var(f.kstLiteral), nullptr) << f.kstLiteral;
    EXPECT_EQ(Var(f.kstLiteral)->uStringLen, f.iLaenge) << f.kstLiteral;
    // Drops s from the variable map so the next row can declare s afresh.
    NInternals::mpVariablen.erase("s");
  }
}

TEST_F(EvaluatorLiteralTest, SameValueSameObjectLinkedUnderEveryParent) {
  Auswerten("a = 0x1F");
  Auswerten("b = 31");
  Auswerten("c = 50%");
  Auswerten("d = 127");
  Auswerten("e = 5 + 5");
  // Constants are shared by value: 0x1F and 31 become one object, and so do 50% and 127. The sum 5
  // + 5 uses a single object as both operands.
  EXPECT_EQ(Var("a")->vcParameter.at(0), Var("b")->vcParameter.at(0));
  // The shared constant keeps the functional text of the spelling that created it first.
  EXPECT_EQ(Var("31")->stFunktional, "0x1F");
  EXPECT_EQ(Var("c")->vcParameter.at(0), Var("d")->vcParameter.at(0));
  const CObjekt* pSumme = Var("e")->vcParameter.at(0);
  ASSERT_EQ(pSumme->vcParameter.size(), 2u);
  EXPECT_EQ(pSumme->vcParameter[0], pSumme->vcParameter[1]);
  // Different spellings stay different constants.
  Auswerten("f = 5u08");
  Auswerten("g = 5s08");
  Auswerten("h = 007");
  Auswerten("i = 7");
  // 5u08 and 5s08, and 007 and 7, have different names, so each gets its own object.
  EXPECT_NE(Var("f")->vcParameter.at(0), Var("g")->vcParameter.at(0));
  EXPECT_NE(Var("h")->vcParameter.at(0), Var("i")->vcParameter.at(0));
}

// Each declaration must appear, with the given value, in exactly the expected table and in none of
// the other four. mpCOKonstante must map the name to the constant object exactly when a table
// holds it.
TEST_F(EvaluatorLiteralTest, DeclarationsFillTheConstantTables) {
  struct SFall {
    const char* kstAnweisung;
    const std::map<std::string, std::string>* pmpTabelle;  // nullptr: no table
    const char* kstWert;
  };
  const SFall kaFaelle[] = {
      {"x = 5", &NInternals::mpKonstanteU08, "5"},
      {"xu = 5u08", &NInternals::mpKonstanteU08, "5"},
      {"h = 0x1F", &NInternals::mpKonstanteU08, "31"},
      {"p = 50%", &NInternals::mpKonstanteU08, "127"},
      {"n16 = 300u16", &NInternals::mpKonstanteX16, "300"},
      {"s16 = -3s16", &NInternals::mpKonstanteX16, "-3"},
      {"h16 = 0x1Fu16", &NInternals::mpKonstanteX16, "31"},
      {"phys = 1.1.5", &NInternals::mpKonstanteX16, "4357"},
      {"n32 = 70000u32", &NInternals::mpKonstanteX32, "70000"},
      {"ip = 192.168.1.1", &NInternals::mpKonstanteX32, "3232235777"},
      {"pi = 3.14", &NInternals::mpKonstanteF, "3.14"},
      {"pi32 = 3.14f32", &NInternals::mpKonstanteF, "3.14"},
      {"big = 12.5", &NInternals::mpKonstanteF, "12.5"},
      {"txt = $abc$", &NInternals::mpKonstanteCXX, "abc"},
      {"txt20 = $abc$c20", &NInternals::mpKonstanteCXX, "abc"},
      {"neg = -5s08", nullptr, ""},
      {"kurz = $abc$c14", nullptr, ""},
      {"bit = 1b01", nullptr, ""},
      {"ausdruck = 1 + 2", nullptr, ""},
      {"name = x", nullptr, ""},
  };
  const std::map<std::string, std::string>* kapmTabellen[] = {
      &NInternals::mpKonstanteU08, &NInternals::mpKonstanteX16, &NInternals::mpKonstanteX32,
      &NInternals::mpKonstanteF, &NInternals::mpKonstanteCXX};
  for (const SFall& f : kaFaelle) {
    Auswerten(f.kstAnweisung);
    const std::string stAnweisung = f.kstAnweisung;
    // The declared name is the text before the first space.
    const std::string stName = stAnweisung.substr(0, stAnweisung.find(' '));
    for (const auto* pmp : kapmTabellen) {
      const auto it = pmp->find(stName);
      if (pmp == f.pmpTabelle) {
        ASSERT_NE(it, pmp->end()) << f.kstAnweisung;
        EXPECT_EQ(it->second, f.kstWert) << f.kstAnweisung;
      } else {
        EXPECT_EQ(it, pmp->end()) << f.kstAnweisung;
      }
    }
    const auto itKonst = NInternals::mpCOKonstante.find(stName);
    // Rows with no table expect no entry: a negative s08, a c14 string, a bit, an expression and a
    // plain name.
    if (f.pmpTabelle == nullptr) {
      EXPECT_EQ(itKonst, NInternals::mpCOKonstante.end()) << f.kstAnweisung;
    } else {
      ASSERT_NE(itKonst, NInternals::mpCOKonstante.end()) << f.kstAnweisung;
      // The constant stored under the name is the variable's first parameter.
      EXPECT_EQ(itKonst->second, Var(stName)->vcParameter.at(0)) << f.kstAnweisung;
    }
  }
}

TEST_F(EvaluatorLiteralTest, IstKonstanteChoosesTheTableByType) {
  Auswerten("x = 5");
  Auswerten("pi = 3.14");
  Auswerten("w = 300u16");
  Auswerten("t = $abc$");
  std::string stWert = "unchanged";
  // The table is chosen by calculation type and bit length. A hit writes the stored value into
  // stWert; a miss leaves it untouched.
  EXPECT_TRUE(bfnIstKonstante("x", stWert, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8));
  EXPECT_EQ(stWert, "5");
  stWert = "unchanged";
  // x lives in the 8-bit unsigned table, so a signed 16-bit lookup misses it.
  EXPECT_FALSE(bfnIstKonstante("x", stWert, NEibHelfer::eCalcSigned, NEibHelfer::eBit16));
  EXPECT_FALSE(bfnIstKonstante("nope", stWert, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8));
  EXPECT_EQ(stWert, "unchanged");
  EXPECT_TRUE(bfnIstKonstante("pi", stWert, NEibHelfer::eCalcFloat, NEibHelfer::eBit32));
  EXPECT_EQ(stWert, "3.14");
  // The 16-bit table is shared by signed and unsigned values, so w declared as u16 is found under
  // signed 16.
  EXPECT_TRUE(bfnIstKonstante("w", stWert, NEibHelfer::eCalcSigned, NEibHelfer::eBit16));
  EXPECT_EQ(stWert, "300");
  EXPECT_TRUE(bfnIstKonstante("t", stWert, NEibHelfer::eCalcString, NEibHelfer::eBit14Byte));
  EXPECT_EQ(stWert, "abc");
  // Types without a table.
  EXPECT_FALSE(bfnIstKonstante("x", stWert, NEibHelfer::eCalcBit, NEibHelfer::eBit1));
  // Bit and signed 8-bit lookups have no table, so they fail even for a declared name.
  EXPECT_FALSE(bfnIstKonstante("x", stWert, NEibHelfer::eCalcSigned, NEibHelfer::eBit8));
}

TEST_F(EvaluatorLiteralTest, IstKonstanteOnATableNoDeclarationFilledYet) {
  // A lookup is a question, not an assertion: an empty table has no name.
  std::string stWert = "unchanged";
  // No declaration has run in this test, so the 32-bit lookup fails and leaves stWert as it was.
  EXPECT_FALSE(bfnIstKonstante("x", stWert, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit32));
  EXPECT_EQ(stWert, "unchanged");
}

TEST_F(EvaluatorLiteralTest, ValueWithoutTypeSuffix) {
  struct SFall {
    const char* kstWert;
    const char* kstOhne;
  };
  const SFall kaFaelle[] = {
      {"5u08", "5"},         {"5U08", "5"},         {"-3s16", "-3"},   {"3.14f32", "3.14"}, {"7.5F16", "7.5"},
      {"1b01", "1"},         {"3.14", "3.14"},      {"12", "12"},      {"127", "127"},      {"u08", "u08"},
      {"$ab$c14", "$ab$c14"}, {"$ab$c1400", "$ab$c1400"}, {"$ab$", "$ab$"}, {"", ""},   {"3232235777", "3232235777"},
  };
  // Strips a trailing type suffix in either letter case, such as U08 or F16. String literals, bare
  // numbers, a bare "u08" and the empty string come back unchanged.
  for (const SFall& f : kaFaelle) EXPECT_EQ(stfnOhneTypSuffix(f.kstWert), f.kstOhne) << f.kstWert;
}

}  // namespace
