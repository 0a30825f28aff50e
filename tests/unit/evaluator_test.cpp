// The object graph that the evaluator builds for representative statements:
// object 0, declarations, statement lists and blocks, names and operators.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "evaluator_test_helfer.h"

namespace {

using namespace NVelqor;

class EvaluatorTest : public CEvaluatorUmgebung {};

// Linear search of pVon's dependents for pAbhaengig. The direction matters: bfnHaengtAb(a, b) is
// true when b is in a's list, not the other way round.
bool bfnHaengtAb(const CObjekt* pVon, const CObjekt* pAbhaengig) {
  return std::find(pVon->vcAbhaengigkeiten.begin(), pVon->vcAbhaengigkeiten.end(), pAbhaengig) !=
         pVon->vcAbhaengigkeiten.end();
}

// Index of p in vc, or vc.size() when p is absent, because find then returns end. For example, a
// missing pointer in a five-element vector gives 5. The tests use these indices to compare
// creation order and to address objects in vfnObjektBaum.
std::size_t ufnPos(const TObjektVektor& vc, const CObjekt* p) {
  return static_cast<std::size_t>(std::find(vc.begin(), vc.end(), p) - vc.begin());
}

// What the test's function-macro hook was handed.
std::string gstMakroName;
// Matches the hook signature. It records the name it was handed and the frame's parent kind, then
// overwrites stWorkText and returns it. The test expects "x=expanded", so the returned text takes
// the place of the call in the statement's functional text.
std::string stfnTestMakro(const TKnotenConstIter& /*itKnoten*/, TObjektVektor& /*vcObjekte*/, const SRahmen& rahmen,
                          std::string& stWorkText) {
  // The test expects "dimmen" for the source text "Dimmen", so the hook receives the name already
  // lowercased.
  gstMakroName = stWorkText + "@" + std::to_string(rahmen.eParentTyp);
  stWorkText = "expanded";
  return stWorkText;
}

// A name that is no built-in function goes to the function-macro hook that
// the macro module registers; the default (and nullptr) reports it unknown.
TEST_F(EvaluatorTest, UnknownNamesGoToTheFunctionMacroHook) {
  // Before any test hook is set, the registered hook reports the unknown name with code 6.
  EXPECT_EQ(Fehler("x = Dimmen(1)").iCode, 6);
  // The hook registered at start-up comes back afterwards: later tests of
  // the same process expand macros through it.
  const NVelqor::TFunktionsMakro pfnVorher = NVelqor::pfnFunktionsMakro();
  NVelqor::vfnFunktionsMakroSetzen(&stfnTestMakro);
  Auswerten("x = Dimmen(1)");
  // The earlier hook is restored right after the one statement, before any expectation is checked.
  // The test hook is therefore in place for exactly that evaluation.
  NVelqor::vfnFunktionsMakroSetzen(pfnVorher);
  EXPECT_EQ(gstMakroName, "dimmen@" + std::to_string(NEibHelfer::eObjVariable));
  EXPECT_EQ(Var("x")->stFunktional, "x=expanded");
  // With the earlier hook back, the same call fails again.
  const SFehler f = Fehler("y = Dimmen(1)");
  EXPECT_EQ(f.iCode, 6);
  // rfind with position 0 can only match at index 0, so this is a prefix test on the message.
  EXPECT_EQ(f.stMeldung.rfind("Funktion unbekannt", 0), 0u) << f.stMeldung;
}

// Every operator becomes an object of its kind.
TEST_F(EvaluatorTest, OperatorsBecomeObjectsOfTheirKind) {
  const struct {
    const char* kstAnweisung;
    NEibHelfer::EProcObjectType eTyp;
  } kaFaelle[] = {
      {"x = !b", NEibHelfer::eObjNicht},           {"x = -b", NEibHelfer::eObjMinus},
      {"x = b * c", NEibHelfer::eObjMult},         {"x = b / c", NEibHelfer::eObjDiv},
      {"x = b + c", NEibHelfer::eObjAdd},          {"x = b - c", NEibHelfer::eObjSub},
      {"x = b == c", NEibHelfer::eObjGleich},      {"x = b != c", NEibHelfer::eObjUngleich},
      {"x = b < c", NEibHelfer::eObjKleiner},      {"x = b > c", NEibHelfer::eObjGroesser},
      {"x = b <= c", NEibHelfer::eObjKleinerGleich}, {"x = b =< c", NEibHelfer::eObjKleinerGleich},
      {"x = b >= c", NEibHelfer::eObjGroesserGleich}, {"x = b => c", NEibHelfer::eObjGroesserGleich},
      {"x = b and c", NEibHelfer::eObjAnd},        {"x = b && c", NEibHelfer::eObjAnd},
      {"x = b or c", NEibHelfer::eObjOr},          {"x = b || c", NEibHelfer::eObjOr},
      {"x = b XOR c", NEibHelfer::eObjXor},
  };
  // Each case starts from empty symbol tables and an empty object vector. The next Auswerten then
  // builds object 0 anew, and a and b are recreated for every case.
  for (const auto& f : kaFaelle) {
    SCOPED_TRACE(f.kstAnweisung);
    Zuruecksetzen();
    vcObjekte.clear();
    Auswerten(f.kstAnweisung);
    const CObjekt* pX = Var("x");
    ASSERT_NE(pX, nullptr);
    ASSERT_FALSE(pX->vcParameter.empty());
    // The operator is x's first parameter. A declaration takes its value as its only parameter.
    EXPECT_EQ(pX->vcParameter.front()->eTyp, f.eTyp);
  }
}

// Object 0 is made by the first evaluation on an empty vector. A later statement leaves it at
// index 0 as the same pointer and adds no second one.
TEST_F(EvaluatorTest, FirstStatementCreatesObjectZero) {
  Auswerten("a = 1");
  ASSERT_GE(vcObjekte.size(), 1u);
  const CObjekt* pNull = vcObjekte[0];
  EXPECT_EQ(pNull->stName, "0");
  EXPECT_EQ(pNull->eTyp, 6);
  EXPECT_EQ(pNull->eBitLen, NEibHelfer::eBit8);
  EXPECT_EQ(pNull->eCalcTyp, NEibHelfer::eCalcBit);
  EXPECT_TRUE(pNull->bBitLenFest);
  EXPECT_TRUE(pNull->bCalcTypFest);
  EXPECT_FALSE(pNull->bTypKomplett);
  EXPECT_EQ(pNull->stWert, "0");
  EXPECT_EQ(pNull->stFunktional, "");
  const std::size_t n = vcObjekte.size();
  Auswerten("b = 2");
  EXPECT_EQ(vcObjekte[0], pNull);
  EXPECT_EQ(vcObjekte.size(), n + 2);  // only b and the constant 2
}

TEST_F(EvaluatorTest, DeclarationLinksVariableAndValue) {
  // Text returns the statement text with its spaces dropped.
  EXPECT_EQ(Text("a = 1"), "a=1");
  CObjekt* pA = Var("a");
  // Constants are kept in the variable table under their literal text, so Var("1") finds the
  // object of the literal 1.
  CObjekt* pEins = Var("1");
  ASSERT_NE(pA, nullptr);
  ASSERT_NE(pEins, nullptr);
  EXPECT_EQ(pA->eTyp, 26);
  EXPECT_EQ(pA->stFunktional, "a=1");
  ASSERT_EQ(pA->vcParameter.size(), 1u);
  EXPECT_EQ(pA->vcParameter[0], pEins);
  // The variable is evaluated after its value.
  EXPECT_TRUE(bfnHaengtAb(pEins, pA));
  EXPECT_FALSE(bfnHaengtAb(pA, pEins));
  EXPECT_EQ(pA->pTor, nullptr);
  EXPECT_FALSE(pA->bVordefiniert);
  // The functional table's key is the object's name followed by its functional text: "a" and "a=1"
  // give "aa=1". The "+x+1" lookup further down follows the same rule.
  EXPECT_EQ(Funktional("aa=1"), pA);
}

// Lists join their statements' texts with ';', blocks keep their braces, and a trailing line
// comment contributes nothing to the text.
TEST_F(EvaluatorTest, StatementListsBlocksAndCommentsReturnTheirTexts) {
  struct SFall {
    const char* kstAnweisung;
    const char* kstText;
  };
  const SFall kaFaelle[] = {
      {"a = 1; b = 2", "a=1;b=2"},
      {"{c = 1; d = 2}", "{c=1;d=2}"},
      {"{e = 1}", "{e=1}"},
      {"f = 1 // note", "f=1"},
      {"g = 1; h = 2; i = 3", "g=1;h=2;i=3"},
  };
  for (const SFall& f : kaFaelle) EXPECT_EQ(Text(f.kstAnweisung), f.kstText) << f.kstAnweisung;
  // Every statement declared its variable, whether it stood alone, in a list or in a block.
  for (const char* kst : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) {
    ASSERT_NE(Var(kst), nullptr) << kst;
    EXPECT_EQ(Var(kst)->eTyp, 26) << kst;
    EXPECT_EQ(Var(kst)->vcParameter.size(), 1u) << kst;
  }
}

TEST_F(EvaluatorTest, CommentOnlyAndBlankLinesCreateNoObject) {
  Auswerten("a = 1");
  const std::size_t n = vcObjekte.size();
  for (const char* kst : {"// nothing", "/* nothing */", "   ", "/* x */;;"}) {
    Auswerten(kst);
    EXPECT_EQ(vcObjekte.size(), n) << kst;
  }
}

TEST_F(EvaluatorTest, StatementsWithCommentsAroundThemAreEvaluated) {
  // A leading comment, a trailing comment of an expression statement and a
  // comment in front of an operand all leave the statement intact.
  Auswerten("/* c */ a = 1");
  ASSERT_NE(Var("a"), nullptr);
  EXPECT_EQ(Var("a")->stFunktional, "a=1");
  // An expression statement makes its operator object without any variable. It is reached through
  // the functional table under "+" and "x+1".
  Auswerten("x + 1 // c");
  ASSERT_NE(Funktional("+x+1"), nullptr);
  EXPECT_EQ(Funktional("+x+1")->eTyp, 23);
  Auswerten("b = /* c */ c");
  ASSERT_EQ(Var("b")->vcParameter.size(), 1u);
  // The comment in front of the operand does not become a parameter; c is the only one.
  EXPECT_EQ(Var("b")->vcParameter[0], Var("c"));
  EXPECT_EQ(Var("b")->stFunktional, "b=c");
}

TEST_F(EvaluatorTest, NameDeclaredOnFirstUseIsTheSameObjectLater) {
  // y is used before any declaration. It is still created and gets zero bit length and calc type
  // and an empty functional text.
  Auswerten("x = y");
  CObjekt* pY = Var("y");
  ASSERT_NE(pY, nullptr);
  EXPECT_EQ(pY->eTyp, 26);
  EXPECT_EQ(pY->eBitLen, 0);
  EXPECT_EQ(pY->eCalcTyp, 0);
  EXPECT_EQ(pY->stFunktional, "");
  const std::size_t n = vcObjekte.size();
  Auswerten("z = y + y");
  // The second use of y reuses its object, so y is a parameter of the sum twice.
  EXPECT_EQ(vcObjekte.size(), n + 2);  // z and the sum
  const CObjekt* pSumme = Var("z")->vcParameter.at(0);
  ASSERT_EQ(pSumme->vcParameter.size(), 2u);
  EXPECT_EQ(pSumme->vcParameter[0], pY);
  EXPECT_EQ(pSumme->vcParameter[1], pY);
}

TEST_F(EvaluatorTest, OperatorsGetKindNameAndFunctionalText) {
  struct SFall {
    const char* kstAusdruck;
    int iTyp;
    const char* kstName;
    const char* kstFunktional;
  };
  // Expected kind, name and functional text for each spelling. Names keep the spelling of the
  // and-forms but not every or-form. Functional texts drop spaces except for the or and xor rows,
  // which all read "a or b". "a ORb" still parses as an or.
  const SFall kaFaelle[] = {
      {"!a", 27, "!", "!a"},           {"-(a)", 29, "-", "-a"},          {"a * b", 24, "*", "a*b"},
      {"a / b", 43, "/", "a/b"},       {"a + b", 23, "+", "a+b"},        {"a - b", 72, "-", "a-b"},
      {"a == b", 18, "==", "a==b"},    {"a != b", 28, "!=", "a!=b"},     {"a < b", 21, "<", "a<b"},
      {"a > b", 19, ">", "a>b"},       {"a <= b", 22, "<=", "a<=b"},     {"a =< b", 22, "=<", "a=<b"},
      {"a >= b", 20, ">=", "a>=b"},    {"a => b", 20, "=>", "a=>b"},     {"a and b", 16, "and", "aandb"},
      {"a AND b", 16, "AND", "aANDb"}, {"a && b", 16, "&&", "a&&b"},     {"a or b", 17, "or", "a or b"},
      {"a OR b", 17, "or", "a or b"},  {"a || b", 17, "||", "a or b"},   {"a xor b", 73, "xor", "a or b"},
      {"a XOR b", 73, "xor", "a or b"}, {"a ORb", 17, "or", "a or b"},
  };
  // Each case declares a new variable v0, v1, and so on. The objects of a and b are created by the
  // first case and shared by all later ones.
  int i = 0;
  for (const SFall& f : kaFaelle) {
    const std::string stVar = "v" + std::to_string(i++);
    Auswerten(stVar + " = " + f.kstAusdruck);
    ASSERT_EQ(Var(stVar)->vcParameter.size(), 1u) << f.kstAusdruck;
    const CObjekt* pOp = Var(stVar)->vcParameter[0];
    EXPECT_EQ(pOp->eTyp, f.iTyp) << f.kstAusdruck;
    EXPECT_EQ(pOp->stName, f.kstName) << f.kstAusdruck;
    EXPECT_EQ(pOp->stFunktional, f.kstFunktional) << f.kstAusdruck;
    EXPECT_EQ(Var(stVar)->stFunktional, stVar + "=" + f.kstFunktional) << f.kstAusdruck;
    // Operands are parameters in source order; the operator depends on them.
    const bool bPrefix = f.iTyp == 27 || f.iTyp == 29;
    const std::vector<CObjekt*> vcErwartet =
        bPrefix ? std::vector<CObjekt*>{Var("a")} : std::vector<CObjekt*>{Var("a"), Var("b")};
    EXPECT_EQ(pOp->vcParameter, vcErwartet) << f.kstAusdruck;
    for (const CObjekt* pOperand : pOp->vcParameter) EXPECT_TRUE(bfnHaengtAb(pOperand, pOp)) << f.kstAusdruck;
    // Kinds 18 to 22 and 28 are exactly the ==, >, >=, <, <= and != rows of the table. Only these
    // get a fixed one-bit length and bit calc type. Every other operator leaves both undefined and
    // unfixed.
    const bool bVergleich = (f.iTyp >= 18 && f.iTyp <= 22) || f.iTyp == 28;
    EXPECT_EQ(pOp->eBitLen, bVergleich ? NEibHelfer::eBit1 : NEibHelfer::eBitUndef) << f.kstAusdruck;
    EXPECT_EQ(pOp->eCalcTyp, bVergleich ? NEibHelfer::eCalcBit : NEibHelfer::eCalcUndef) << f.kstAusdruck;
    EXPECT_EQ(pOp->bBitLenFest && pOp->bCalcTypFest, bVergleich) << f.kstAusdruck;
  }
}

TEST_F(EvaluatorTest, NestedOperatorsKeepPrecedenceAndDropParentheses) {
  // The parentheses disappear from the text, while the tree still holds the sum as the product's
  // first operand.
  EXPECT_EQ(Text("r = (a+b)*c"), "r=a+b*c");
  const CObjekt* pProdukt = Var("r")->vcParameter.at(0);
  EXPECT_EQ(pProdukt->eTyp, 24);
  ASSERT_EQ(pProdukt->vcParameter.size(), 2u);
  EXPECT_EQ(pProdukt->vcParameter[0]->eTyp, 23);
  EXPECT_EQ(pProdukt->vcParameter[1], Var("c"));
  // The operator is created before its operands' new objects.
  EXPECT_LT(ufnPos(vcObjekte, pProdukt), ufnPos(vcObjekte, pProdukt->vcParameter[0]));

  // Subtraction groups from the left: the outer operator's first operand is "a-b" and its second
  // is c.
  EXPECT_EQ(Text("s = a - b - c"), "s=a-b-c");
  const CObjekt* pAussen = Var("s")->vcParameter.at(0);
  EXPECT_EQ(pAussen->vcParameter.at(0)->stFunktional, "a-b");
  EXPECT_EQ(pAussen->vcParameter.at(1), Var("c"));

  // "and" binds tighter than "or", so the and-object is the or's second operand.
  EXPECT_EQ(Text("t = a or b and c"), "t=a or bandc");
  const CObjekt* pOder = Var("t")->vcParameter.at(0);
  EXPECT_EQ(pOder->eTyp, 17);
  EXPECT_EQ(pOder->vcParameter.at(1)->eTyp, 16);
}

TEST_F(EvaluatorTest, UnaryMinusOverNegativeLiteral) {
  // The second minus belongs to the literal: the unary minus has the constant "-5s08" as its
  // operand, and that constant is named with its sign.
  Auswerten("n = --5s08");
  const CObjekt* pMinus = Var("n")->vcParameter.at(0);
  EXPECT_EQ(pMinus->eTyp, 29);
  EXPECT_EQ(pMinus->stFunktional, "--5s08");
  EXPECT_EQ(pMinus->vcParameter.at(0), Var("-5s08"));
}

TEST_F(EvaluatorTest, ExpressionStatementMakesItsObjectsWithoutVariable) {
  // The empty statement runs first so that object 0 already exists and is counted in n. The comma
  // operator evaluates it before reading the size.
  const std::size_t n = (Auswerten(""), vcObjekte.size());
  EXPECT_EQ(Text("a < b"), "a<b");
  EXPECT_EQ(vcObjekte.size(), n + 3);  // the comparison, a and b
}

TEST_F(EvaluatorTest, SharingReusesAnEqualSubexpressionWhenSwitchedOn) {
  // Turned on only for this test; Zuruecksetzen switches it off again for the next one.
  sOptions.bNoDupe = true;
  Auswerten("x = (a+b)*c");
  const CObjekt* pSumme = Var("x")->vcParameter.at(0)->vcParameter.at(0);
  ASSERT_EQ(pSumme->eTyp, 23);
  const std::size_t n = vcObjekte.size();
  EXPECT_EQ(Text("y = (a+b)*d"), "y=a+b*d");
  const CObjekt* pProdukt = Var("y")->vcParameter.at(0);
  // With sharing on, the second product takes the first statement's sum instead of making a new
  // one.
  EXPECT_EQ(pProdukt->vcParameter.at(0), pSumme);
  // The reuse leaves one entry in the shared sum's vcLeerObjekte. That entry is the fourth new
  // object counted below.
  ASSERT_EQ(pSumme->vcLeerObjekte.size(), 1u);
  EXPECT_EQ(pSumme->vcLeerObjekte[0]->eTyp, 0xfffe);
  // y, the product, the empty object and d.
  EXPECT_EQ(vcObjekte.size(), n + 4);
}

TEST_F(EvaluatorTest, SharingIsOffByDefaultOfTheRun) {
  // Reset leaves sharing off, so the two equal sums stay separate objects.
  Auswerten("x = (a+b)*c");
  Auswerten("y = (a+b)*d");
  EXPECT_NE(Var("x")->vcParameter.at(0)->vcParameter.at(0), Var("y")->vcParameter.at(0)->vcParameter.at(0));
}

TEST_F(EvaluatorTest, DoubleUnderscoreNamesOnlyInMacroCode) {
  // Either a macro line or macro mode lets a name begin with two underscores.
  cParserZustand.bMakroZeile = true;
  Auswerten("__tmp = 1");
  EXPECT_EQ(Var("__tmp")->eTyp, 26);
  cParserZustand.bMakroZeile = false;
  cParserZustand.iModus = eModusMakro;
  Auswerten("__tmp2 = 1");
  EXPECT_NE(Var("__tmp2"), nullptr);
  // A user line far below the last macro expansion is still a user line.
  cParserZustand.iModus = eModusProgramm;
  cParserZustand.uMakroZeilen = 2;
  cParserZustand.uZeilenIndex = 50;
  // In program mode, with two macro lines recorded and the line index at 50, the name is rejected
  // with code 83.
  EXPECT_EQ(Fehler("__tmp3 = 1").iCode, 83);
}

TEST_F(EvaluatorTest, DeclarationInPredefinedModeMarksThePredefinedVariable) {
  // In predefined mode a declaration sets bVordefiniert. A later declaration of the same name in
  // program mode fails with code 24.
  cParserZustand.iModus = eModusVordefiniert;
  Auswerten("MONTAG=1");
  EXPECT_TRUE(Var("MONTAG")->bVordefiniert);
  cParserZustand.iModus = eModusProgramm;
  const auto f = Fehler("MONTAG = 2");
  EXPECT_EQ(f.iCode, 24);
}

TEST_F(EvaluatorTest, LinkingFlagsAndGate) {
  Auswerten("p = 1");
  Auswerten("q = 2");
  Auswerten("r = 3");
  const unsigned uP = static_cast<unsigned>(ufnPos(vcObjekte, Var("p")));
  const unsigned uQ = static_cast<unsigned>(ufnPos(vcObjekte, Var("q")));
  const unsigned uR = static_cast<unsigned>(ufnPos(vcObjekte, Var("r")));
  // Appends a fresh object and returns it; its index is therefore size() - 1.
  CObjekt* pNeu = vcObjekte.pmfNeuAnhaengen();
  const unsigned uNeu = static_cast<unsigned>(vcObjekte.size() - 1);
  // In this call, the last argument names r as the gate. Afterwards the new object is p's last
  // parameter and has p as its only parent. It is also in r's dependents, and p is in its own
  // dependents.
  vfnObjektBaum(vcObjekte, uNeu, uP, true, true, false, -1, true, static_cast<int>(uR));
  EXPECT_EQ(Var("p")->vcParameter.back(), pNeu);
  EXPECT_EQ(pNeu->pTor, Var("r"));
  EXPECT_TRUE(bfnHaengtAb(Var("r"), pNeu));
  EXPECT_TRUE(bfnHaengtAb(pNeu, Var("p")));
  EXPECT_EQ(pNeu->vcEltern, std::vector<CObjekt*>{Var("p")});
  // Linking the same child to the same parent again does not add p to vcEltern a second time.
  vfnObjektBaum(vcObjekte, uNeu, uP, false, false, false, -1, true, -1);
  EXPECT_EQ(pNeu->vcEltern.size(), 1u);  // no duplicate parent
  // With only the third flag set, the link shows up the other way round: the new object appears in
  // q's dependents.
  vfnObjektBaum(vcObjekte, uNeu, uQ, false, false, true, -1, false, -1);
  EXPECT_TRUE(bfnHaengtAb(Var("q"), pNeu));
  // Variables never take a gate.
  vfnObjektBaum(vcObjekte, uQ, uP, false, false, false, -1, false, static_cast<int>(uR));
  EXPECT_EQ(Var("q")->pTor, nullptr);
}

TEST_F(EvaluatorTest, UntaggedNodeWithTextOrBelowStatementLevelIsAnInternalError) {
  Auswerten("");
  const std::string stIf = "if a then b = 1 endif", stLeer = "   ";
  const TParseInfo info = tfnParseZeile(stIf);
  ASSERT_TRUE(info.full);
  // The second child of the if-statement's root is the untagged keyword leaf "then", which has
  // node ID 0.
  const TKnotenConstIter itThen = info.trees.begin()->children.begin() + 1;  // the keyword leaf "then"
  ASSERT_EQ(ifnKnotenID(*itThen), 0);
  // An untagged node that carries text ends the process with code 127. EXPECT_EXIT runs the call
  // in a child process, so the test itself continues.
  EXPECT_EXIT(stfnBasisEvaluator(itThen, vcObjekte, keStatementEbene, 0, false, false, false, -1, false, -1),
              ::testing::ExitedWithCode(127), "");
  const TParseInfo infoLeer = tfnParseZeile(stLeer);
  ASSERT_TRUE(infoLeer.full);
  // At statement level, an untagged node whose text is blank just returns that text.
  EXPECT_EQ(stfnBasisEvaluator(infoLeer.trees.begin(), vcObjekte, keStatementEbene, 0, false, false, false, -1,
                               false, -1),
            stfnKnotenText(*infoLeer.trees.begin()));
  // The same blank node below statement level, with eObjThen as parent kind, is also an exit with
  // code 127.
  EXPECT_EXIT(stfnBasisEvaluator(infoLeer.trees.begin(), vcObjekte, NEibHelfer::eObjThen, 0, false, false, false, -1, false, -1),
              ::testing::ExitedWithCode(127), "");
}

TEST_F(EvaluatorTest, GateSetTwiceIsAnInternalError) {
  Auswerten("p = 1");
  const unsigned uP = static_cast<unsigned>(ufnPos(vcObjekte, Var("p")));
  vcObjekte.pmfNeuAnhaengen();
  const unsigned uNeu = static_cast<unsigned>(vcObjekte.size() - 1);
  // The first call sets the new object's gate to object 0. Setting a gate on it a second time ends
  // the process with code 138.
  vfnObjektBaum(vcObjekte, uNeu, uP, false, false, false, -1, false, 0);
  EXPECT_EXIT(vfnObjektBaum(vcObjekte, uNeu, uP, false, false, false, -1, false, 0), ::testing::ExitedWithCode(138),
              "");
}

// The objects of the vector as text: kind, name, functional text, value,
// type, gate, parameters and dependents by position.
std::string stfnObjekte(const TObjektVektor& vc) {
  // Maps each pointer to its index, so that links print as positions. Two runs with different
  // pointers then give equal texts when their graphs have the same shape.
  std::map<const CObjekt*, std::size_t> mpPos;
  for (std::size_t i = 0; i < vc.size(); ++i) mpPos[vc[i]] = i;
  auto stPos = [&](const CObjekt* p) {
    const auto it = mpPos.find(p);
    // A null pointer, such as a missing gate, or any object outside the vector prints as "-".
    return it == mpPos.end() ? std::string("-") : std::to_string(it->second);
  };
  std::string st;
  for (const CObjekt* p : vc) {
    st += std::to_string(p->eTyp) + " " + p->stName + " [" + p->stFunktional.str() + "] " + p->stWert + " " +
          std::to_string(p->eBitLen) + "/" + std::to_string(p->eCalcTyp) + " gate " + stPos(p->pTor) + " in";
    for (const CObjekt* q : p->vcParameter) st += " " + stPos(q);
    st += " dep";
    for (const CObjekt* q : p->vcAbhaengigkeiten) st += " " + stPos(q);
    st += "\n";
  }
  return st;
}

// Chains that the parse keeps only in part (here: all but their top level)
// give the objects, texts and errors of the whole chains.
TEST_F(EvaluatorTest, CutChainsEvaluateAsWholeOnes) {
  // Repeats st n times; n of 0 or less gives an empty string.
  auto stfnMal = [](const std::string& st, int n) {
    std::string stAus;
    for (int i = 0; i < n; ++i) stAus += st;
    return stAus;
  };
  // Each entry lists the lines of one program. The long repetitions make the chains deep enough
  // for the depth limit to cut them.
  const std::vector<std::vector<std::string>> vcProgramme = {
      {"a = 1u08", "b = 2u08", "s = a" + stfnMal(" + b - a", 20)},
      {"a = 1u08", "s = (a" + stfnMal(" * a", 10) + ")" + stfnMal(" + (a - 1u08)", 10) + " > 3u08"},
      {"c = 1b01", "d = 0b01", "s = c" + stfnMal(" and d", 10) + stfnMal(" or c xor d", 10)},
      {"c = 1b01", "if c" + stfnMal(" and c", 12) + " then t = 1u08" + stfnMal(" + 1u08", 12) + " endif"},
      {"a = 1u08", "s = max(a" + stfnMal(" + a", 10) + ", a" + stfnMal(" * a", 10) + ")" + stfnMal(" + a", 5)},
      {"a = 1u08", "s = a /* x */" + stfnMal(" + /* y */ a", 10)},
      {"a = 1u08", "s = a" + stfnMal(" + a", 10) + " + foo(1)" + stfnMal(" + a", 10)},
      {"a = 1u08", "s = a" + stfnMal(" + a", 10) + " + sin(1u08, 2u08)"},
      {"a = 1u08", "s = '1/2/3'u08" + stfnMal(" + getaddress('1/2/4'u08)", 10)},
      {"a = 1u08", "s = a" + stfnMal(" + a", 10) + "; t = a" + stfnMal(" * a", 10) + ";;"},
      {"a = 1u08", "s = a" + stfnMal(";", 20) + " // c", "t = a" + stfnMal(" ;", 20)},
      {"c = 1b01", "if c then s = 1u08" + stfnMal(";", 20) + " else s = 2u08" + stfnMal(";", 20) + " endif"},
      {"c = 1b01", "{ s = 1u08" + stfnMal(";", 20) + " }"},
      {"a = 1u08", "s = foo(a)" + stfnMal(";", 20)},
      {"a = 1u08", "s = a" + stfnMal(" + a", 10) + stfnMal(";", 20)},
      {"c = 1b01", "a = 1u08" + stfnMal("; if c then write('1/2/3'u08, a) endif", 20)},
      {"c = 1b01", "a = 1u08" + stfnMal("; /* x */ if c then s = 1u08 endif ;", 20) + " b = foo(1); d = 2u08"},
      {"a = 1u08", "s = max(a" + stfnMal(", a + 1u08", 30) + ")", "t = max(a" + stfnMal(", a", 30) + ", foo(1))"},
      {"a = 1u08", "s = stringformat($x$, a, 2u08" + stfnMal(", $y$", 30) + ")"},
      {"a = 1u08", "s = wtime(1, 2, 3, 4" + stfnMal(", 5", 30) + ")"},
      {"a = 1u08", "s = httprequest(a" + stfnMal(", a", 10) + ")", "t = httpdownload(a" + stfnMal(", a", 13) + ")"},
      {"a = '1/2/3'u08", "initga(comobject('1/2/3'u08" + stfnMal(", '1/2/4'u08", 30) + "))"},
      {"a = 1u08", "s = max(a" + stfnMal(", max(a" + stfnMal(", a", 12) + ")", 12) + ")"},
  };
  // Each run starts from empty tables, a new vector and object 0. A failing line is recorded with
  // its code and message, and the run goes on with the next line. The result is the errors
  // followed by the dump of all objects.
  auto stfnLauf = [&](const std::vector<std::string>& vcZeilen) {
    Zuruecksetzen();
    vcObjekte = TObjektVektor();
    Auswerten("");
    std::string stFehler;
    for (const std::string& stZeile : vcZeilen) {
      const SFehler f = Fehler(stZeile);
      if (f.iCode != 0) stFehler += std::to_string(f.iCode) + ": " + f.stMeldung + "\n";
    }
    return stFehler + stfnObjekte(vcObjekte);
  };
  for (const auto& vcZeilen : vcProgramme) {
    SCOPED_TRACE(vcZeilen.back());
    const std::string stGanz = stfnLauf(vcZeilen);
    // The limit is set only for the second run and set back to 0 before comparing. Later tests
    // therefore run with that setting even when the expectation fails.
    NVelqor::vfnKettenTiefeSetzen(1);
    const std::string stGekappt = stfnLauf(vcZeilen);
    NVelqor::vfnKettenTiefeSetzen(0);
    // The whole text must match: object order, kinds, names, texts, links and error messages.
    EXPECT_EQ(stGekappt, stGanz);
  }
}

}  // namespace
