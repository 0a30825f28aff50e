// if statements: then and else gates, their condition copies, the
// statements of the branches, assignments inside a branch, nesting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "evaluator_test_helfer.h"

namespace {

using namespace NVelqor;

// Fixture on CEvaluatorUmgebung. The tests use its vcObjekte, Text, Auswerten, Var, Funktional and
// Fehler. It adds only a filter that picks objects by their kind number.
class EvaluatorIfTest : public CEvaluatorUmgebung {
 protected:
  // The gates of the kind, in vector order.
  std::vector<CObjekt*> Tore(int iTyp) const {
    // Keeps the order of vcObjekte, so the tests can index the result by creation order: in the
    // nested test [0] is the outer gate and [1] the inner one.
    std::vector<CObjekt*> vc;
    for (CObjekt* p : vcObjekte) {
      // eTyp is compared with a plain int, so tests pass kind numbers like 25 or 61 directly. An
      // empty result means no object of that kind was made.
      if (p->eTyp == iTyp) vc.push_back(p);
    }
    return vc;
  }
};

// Linear search of pVon's dependency list for pAbhaengig; only presence counts, not position or
// repeats. The tests check both edges: condition variable to gate, and gate to assignment.
bool bfnHaengtAb(const CObjekt* pVon, const CObjekt* pAbhaengig) {
  return std::find(pVon->vcAbhaengigkeiten.begin(), pVon->vcAbhaengigkeiten.end(), pAbhaengig) !=
         pVon->vcAbhaengigkeiten.end();
}

// Shared check for then and else gates: the given kind and name, plus a one-bit type with bit
// calculation. Both the bit length and the calculation type must be marked fixed.
void vfnPruefeTor(const CObjekt* pTor, int iTyp, const char* kstName) {
  EXPECT_EQ(pTor->eTyp, iTyp);
  EXPECT_EQ(pTor->stName, kstName);
  EXPECT_EQ(pTor->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(pTor->eCalcTyp, NEibHelfer::eCalcBit);
  EXPECT_TRUE(pTor->bBitLenFest);
  EXPECT_TRUE(pTor->bCalcTypFest);
}

// Text returns the gate's functional text, which the test then finds again in the gate's
// stFunktional. The assignment inside renders as b=1--Set.
TEST_F(EvaluatorIfTest, ThenGateWithConditionAndAssignment) {
  EXPECT_EQ(Text("if a then b = 1 endif"), "if_then a then b=1--Set endif ");
  // Kind 25 objects are the gates named if_then, as vfnPruefeTor confirms below.
  const auto vcThen = Tore(25);
  ASSERT_EQ(vcThen.size(), 1u);
  const CObjekt* pG = vcThen[0];
  vfnPruefeTor(pG, 25, "if_then");
  EXPECT_EQ(pG->stFunktional, "if_then a then b=1--Set endif ");
  // A bare variable as condition is linked directly as the gate's only parameter; no separate
  // condition object is made.
  ASSERT_EQ(pG->vcParameter.size(), 1u);
  EXPECT_EQ(pG->vcParameter[0], Var("a"));
  EXPECT_TRUE(bfnHaengtAb(Var("a"), pG));
  // A top-level gate has no enclosing gate.
  EXPECT_EQ(pG->pTor, nullptr);
  // Without an else branch no kind 47 gate appears.
  EXPECT_TRUE(Tore(47).empty());

  // Kind 61 objects are the assignments, named "=" and rendered with the --Set suffix.
  const auto vcSetze = Tore(61);
  ASSERT_EQ(vcSetze.size(), 1u);
  const CObjekt* pS = vcSetze[0];
  EXPECT_EQ(pS->stName, "=");
  EXPECT_EQ(pS->stFunktional, "b=1--Set");
  // The link is kept in both directions: pTor points from the assignment to its gate, and the gate
  // lists the assignment as a dependent.
  EXPECT_EQ(pS->pTor, pG);
  EXPECT_TRUE(bfnHaengtAb(pG, pS));
  ASSERT_EQ(pS->vcParameter.size(), 2u);
  // Parameter 0 is the target and parameter 1 the value. The literal 1 is found through Var like a
  // variable.
  EXPECT_EQ(pS->vcParameter[0], Var("b"));
  EXPECT_EQ(pS->vcParameter[1], Var("1"));
  // The target variable itself takes no gate and no definition.
  EXPECT_EQ(Var("b")->pTor, nullptr);
  EXPECT_EQ(Var("b")->stFunktional, "");
}

TEST_F(EvaluatorIfTest, ElseGateHasItsOwnConditionCopy) {
  // Text yields only the then gate's text, even though an else branch exists.
  EXPECT_EQ(Text("if a > 1 then x = 1 else x = 2 endif"), "if_then a>1 then x=1--Set endif ");
  const auto vcThen = Tore(25);
  const auto vcElse = Tore(47);
  ASSERT_EQ(vcThen.size(), 1u);
  ASSERT_EQ(vcElse.size(), 1u);
  const CObjekt* pG = vcThen[0];
  const CObjekt* pE = vcElse[0];
  vfnPruefeTor(pE, 47, "if_else");
  // The else gate's text repeats the condition but holds the else branch's statement.
  EXPECT_EQ(pE->stFunktional, "if_else a>1 then x=2--Set endif ");
  ASSERT_EQ(pG->vcParameter.size(), 1u);
  ASSERT_EQ(pE->vcParameter.size(), 1u);
  // Each gate gets its own condition object of kind 19 instead of sharing one. The else copy still
  // refers to the original variable a.
  EXPECT_NE(pG->vcParameter[0], pE->vcParameter[0]);
  EXPECT_EQ(pG->vcParameter[0]->eTyp, 19);
  EXPECT_EQ(pE->vcParameter[0]->eTyp, 19);
  EXPECT_EQ(pE->vcParameter[0]->vcParameter.at(0), Var("a"));
  // Each branch's assignment hangs on its own gate.
  const auto vcSetze = Tore(61);
  ASSERT_EQ(vcSetze.size(), 2u);
  for (const CObjekt* pS : vcSetze) {
    // The two assignments are told apart by their functional text: x=1 belongs to the then gate,
    // anything else to the else gate.
    const CObjekt* pErwartet = pS->stFunktional == "x=1--Set" ? pG : pE;
    EXPECT_EQ(pS->pTor, pErwartet) << pS->stFunktional;
    EXPECT_TRUE(bfnHaengtAb(pErwartet, pS)) << pS->stFunktional;
  }
  // The condition objects at statement level carry no gate.
  EXPECT_EQ(pG->vcParameter[0]->pTor, nullptr);
}

// Upper-case keywords give the same gates, and the stored texts are lower case whatever the input
// spelling.
TEST_F(EvaluatorIfTest, KeywordsInAnyLetterCase) {
  Auswerten("IF a THEN x = 1 ELSE x = 2 ENDIF");
  ASSERT_EQ(Tore(25).size(), 1u);
  ASSERT_EQ(Tore(47).size(), 1u);
  EXPECT_EQ(Tore(25)[0]->stFunktional, "if_then a then x=1--Set endif ");
  EXPECT_EQ(Tore(47)[0]->stFunktional, "if_else a then x=2--Set endif ");
}

TEST_F(EvaluatorIfTest, CommentsAroundTheIfStatementAndInItsBranch) {
  // Block and line comments around a whole statement. This statement and the next go into the same
  // vcObjekte.
  Auswerten("/* c */ if a then b = 1 endif // d");
  // A line comment inside the branch ends at the newline before endif, and it leaves no trace in
  // the text.
  EXPECT_EQ(Text("if a then c + 1 // e\n endif"), "if_then a then c+1 endif ");
  const auto vcThen = Tore(25);
  // Both then gates remain, in the order their statements were evaluated.
  ASSERT_EQ(vcThen.size(), 2u);
  EXPECT_EQ(vcThen[0]->stFunktional, "if_then a then b=1--Set endif ");
  // Comparing whole vectors also checks that the condition is the gate's only parameter.
  EXPECT_EQ(vcThen[0]->vcParameter, std::vector<CObjekt*>{Var("a")});
  const CObjekt* pSumme = Funktional("+c+1");
  ASSERT_NE(pSumme, nullptr);
  // A bare expression statement in a branch takes that branch's gate, here the second statement's
  // gate.
  EXPECT_EQ(pSumme->pTor, vcThen[1]);
}

TEST_F(EvaluatorIfTest, BranchWithSeveralStatementsAndBlock) {
  // A braced block with two statements separated by a semicolon. The text keeps the braces and the
  // semicolon around the rendered assignments.
  EXPECT_EQ(Text("if a then {x = 1; y = b + 1} endif"), "if_then a then {x=1--Set;y=b+1--Set} endif ");
  const CObjekt* pG = Tore(25).at(0);
  const auto vcSetze = Tore(61);
  ASSERT_EQ(vcSetze.size(), 2u);
  for (const CObjekt* pS : vcSetze) EXPECT_EQ(pS->pTor, pG);
  // Objects made in the branch take the gate; variables and constants do not.
  const CObjekt* pSumme = Funktional("+b+1");
  ASSERT_NE(pSumme, nullptr);
  EXPECT_EQ(pSumme->pTor, pG);
  // The constant 1 is used inside the branch, yet it stays ungated.
  EXPECT_EQ(Var("1")->pTor, nullptr);
}

TEST_F(EvaluatorIfTest, AssignmentFollowsTheObjectsOfItsValue) {
  Auswerten("if a then x = y + 1 endif");
  const CObjekt* pS = Tore(61).at(0);
  // The value y + 1 is evaluated before its assignment, so the assignment is the last object
  // appended to vcObjekte.
  EXPECT_EQ(vcObjekte.back(), pS);
}

TEST_F(EvaluatorIfTest, NestedIfTakesTheOuterGate) {
  Auswerten("if a then if b > 1 then x = 1 endif endif");
  const auto vcThen = Tore(25);
  ASSERT_EQ(vcThen.size(), 2u);
  const CObjekt* pAussen = vcThen[0];
  const CObjekt* pInnen = vcThen[1];
  // The inner gate is itself an object made in the outer branch, so it takes the outer gate and is
  // listed as the outer gate's dependent.
  EXPECT_EQ(pInnen->pTor, pAussen);
  EXPECT_TRUE(bfnHaengtAb(pAussen, pInnen));
  // The inner condition b > 1 becomes a kind 19 object gated by the outer gate. It records the
  // inner gate among its vcEltern.
  const CObjekt* pBedingung = pInnen->vcParameter.at(0);
  EXPECT_EQ(pBedingung->eTyp, 19);
  EXPECT_EQ(pBedingung->pTor, pAussen);
  EXPECT_NE(std::find(pBedingung->vcEltern.begin(), pBedingung->vcEltern.end(), pInnen), pBedingung->vcEltern.end());
  // The assignment takes only the innermost gate.
  EXPECT_EQ(Tore(61).at(0)->pTor, pInnen);
}

TEST_F(EvaluatorIfTest, CounterAssignedInsideABranchIsNoCircularDefinition) {
  Auswerten("cnt = 0u16");
  // Assigning cnt inside a branch makes a Set object instead of redefining cnt. So cnt's own
  // definition stays cnt=0u16, and the use of cnt in the sum is no circular definition.
  Auswerten("if e then cnt = cnt + 1u16 endif");
  const CObjekt* pS = Tore(61).at(0);
  EXPECT_EQ(pS->stFunktional, "cnt=cnt+1u16--Set");
  EXPECT_EQ(pS->vcParameter.at(0), Var("cnt"));
  // The sum's first parameter is the same cnt variable that the assignment targets.
  EXPECT_EQ(pS->vcParameter.at(1)->vcParameter.at(0), Var("cnt"));
  EXPECT_EQ(Var("cnt")->stFunktional, "cnt=0u16");
}

TEST_F(EvaluatorIfTest, IfWithoutEndifIsReportedWithoutContext) {
  // Each input lacks endif. The third has a complete statement before the faulty one, yet the
  // error is the same.
  for (const char* kst : {"if a then b", "if a then b else c", "x = 1; if a then b"}) {
    const auto f = Fehler(kst);
    // Code 51 is a compile-time error (bLaufzeit false), and the message carries no context from
    // the statement.
    EXPECT_EQ(f.iCode, 51) << kst;
    EXPECT_FALSE(f.bLaufzeit) << kst;
    EXPECT_EQ(f.stMeldung, "\"endif\" fehlt.") << kst;
  }
}

// The if node of a parsed statement with its child of the given text
// removed: a tree that the grammar never builds.
bool bfnOhneKind(TKnoten& knoten, const std::string& stKind) {
  // Only nodes whose text is "if" lose a child. The first child with the matching text is erased.
  if (stfnKnotenText(knoten) == "if") {
    for (auto it = knoten.children.begin(); it != knoten.children.end(); ++it) {
      if (stfnKnotenText(*it) != stKind) continue;
      // The erase invalidates the iterator, so the function returns at once.
      knoten.children.erase(it);
      return true;
    }
  }
  // Depth-first search through the children. The result is false when no if node has such a child,
  // and the test asserts against that.
  for (TKnoten& kind : knoten.children)
    if (bfnOhneKind(kind, stKind)) return true;
  return false;
}

// The evaluator's guards for an if tree that lacks a part end the run with
// user error 51 and their own message, in English as well.
TEST_F(EvaluatorIfTest, IfTreeLackingAPartEndsWith51InEnglish) {
  // One case: the statement, the text of the child to remove, and the expected English message.
  struct SFall {
    const char* kstAnweisung;
    const char* kstOhne;
    const char* kstMeldung;
  };
  const SFall kaFaelle[] = {
      {"if a then b = 1 endif", "then", "The condition of the if-expression is missing!"},
      {"if a then b = 1 endif", "endif", "No statement in the then-branch"},
      {"if a then b = 1 else c = 1 endif", "endif", "No statement in the else-branch"},
  };
  // Evaluates an empty statement once before the hand-modified trees are fed to the evaluator
  // directly, as NeuerParent in the names test also does when vcObjekte is empty.
  Auswerten("");
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstAnweisung + std::string(" without ") + f.kstOhne);
    const std::string stAnweisung = f.kstAnweisung;
    TParseInfo info = tfnParseZeile(stAnweisung);
    // The statement must parse fully before its tree is changed.
    ASSERT_TRUE(info.full);
    // Removal must succeed, or the case would test an intact tree.
    ASSERT_TRUE(bfnOhneKind(info.trees.front(), f.kstOhne));
    // The block runs in a child process. stdout is redirected to stderr so the printed message can
    // be matched, and "usa" selects the English messages. The evaluator then runs on the broken
    // tree at statement level under parent index 0.
    EXPECT_EXIT(
        {
          std::cout.rdbuf(std::cerr.rdbuf());
          NMeldungen::ifnInitMeldungen("usa");
          stfnBasisEvaluator(info.trees.begin(), vcObjekte, keStatementEbene, 0, false, false, false, -1, false, -1);
        },
        ::testing::ExitedWithCode(51), std::string("User Error !!\n  ") + f.kstMeldung + "\n EC:51\n");
  }
}

}  // namespace

namespace {

using namespace NVelqor;

// The objects live in one store until the tests end.
CObjekt* pfnObjekt(int iTyp, std::vector<CObjekt*> vcParameter = {}) {
  // Created on first call and never cleared, so the returned pointers stay valid across all cases
  // and tests.
  static CObjektSpeicher speicher;
  CObjekt* p = speicher.pmfNeu();
  // The int is cast to the kind enum so cases can use plain numbers.
  p->eTyp = NEibHelfer::EProcObjectType(iTyp);
  p->vcParameter = std::move(vcParameter);
  return p;
}

// Builds a gate by hand: kind 25 with two dependencies, a kind 23 object and an assignment whose
// value is pDirekt, with pTief below it. vfnZweigRegeln reports a breach by throwing CSyntaxError.
TEST(EvaluatorIfRegeln, BranchStatementsMayNotTakeAfterOrDelayOrUseEval) {
  struct SFall {
    int iDirekt;      // kind of a direct parameter of the branch statement
    int iTief;        // kind two levels below it
    int iCode;        // 0: allowed
    const char* kstMeldung;
  };
  // 136 and 0xfff9 give the same after error, and 79 and 0xfffa the same delay error. Only eval is
  // refused two levels deep; after, delay and kind 6 are allowed there.
  const SFall kaFaelle[] = {
      {136, 0, 33, "Keine after-Funktion im then/else Zweig "},
      {0xfff9, 0, 33, "Keine after-Funktion im then/else Zweig "},
      {79, 0, 46, "Keine delay-Funktion im then/else Zweig "},
      {0xfffa, 0, 46, "Keine delay-Funktion im then/else Zweig "},
      {125, 0, 75, "Keine eval-Funktion im then/else Zweig "},
      {23, 125, 75, "Keine eval-Funktion im then/else Zweig "},
      {23, 136, 0, ""},  // after below an operand is allowed
      {23, 79, 0, ""},
      {23, 6, 0, ""},
  };
  for (const SFall& f : kaFaelle) {
    CObjekt* pTief = pfnObjekt(f.iTief);
    CObjekt* pDirekt = pfnObjekt(f.iDirekt, {pTief});
    // The assignment's target is a kind 26 object and its value is pDirekt, so pTief sits two
    // levels below the assignment.
    CObjekt* pSetze = pfnObjekt(61, {pfnObjekt(26), pDirekt});
    CObjekt* pTor = pfnObjekt(25);
    pTor->vcAbhaengigkeiten = {pfnObjekt(23), pSetze};
    // If nothing is thrown, iCode stays 0 and the message stays empty, which matches the allowed
    // rows.
    int iCode = 0;
    std::string stMeldung;
    try {
      vfnZweigRegeln(*pTor);
    } catch (const NMeldungen::CSyntaxError& e) {
      iCode = e.eID;
      stMeldung = e.stMeldung;
    }
    EXPECT_EQ(iCode, f.iCode) << f.iDirekt << "/" << f.iTief;
    EXPECT_EQ(stMeldung, f.kstMeldung) << f.iDirekt << "/" << f.iTief;
  }
}

// Builds an else gate of kind 47 whose one parameter is a kind 16 object holding the listed kinds.
// vfnElseAbhaengigkeit throws when one of them is forbidden.
TEST(EvaluatorIfRegeln, ElseMayNotHangOnChangeOrEvent) {
  struct SFall {
    std::vector<int> vcTypen;  // kinds inside the condition
    const char* kstMeldung;    // empty: allowed
  };
  // With eventwrite and change both present, the message names change even though eventwrite comes
  // first in the list.
  const SFall kaFaelle[] = {
      {{56}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"change\""},
      {{60}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"event\""},
      {{137}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"eventread\""},
      {{138}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"eventresponse\""},
      {{139}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"eventwrite\""},
      {{139, 56}, "Else-Zweig darf nicht abhängig von folgender Funktion sein:\"change\""},
      {{19, 26}, ""},
  };
  for (const SFall& f : kaFaelle) {
    std::vector<CObjekt*> vc;
    for (int i : f.vcTypen) vc.push_back(pfnObjekt(i));
    CObjekt* pElse = pfnObjekt(47, {pfnObjekt(16, vc)});
    std::string stMeldung;
    int iCode = 0;
    try {
      vfnElseAbhaengigkeit(*pElse);
    } catch (const NMeldungen::CSyntaxError& e) {
      iCode = e.eID;
      stMeldung = e.stMeldung;
    }
    EXPECT_EQ(stMeldung, f.kstMeldung);
    // Code 49 is expected exactly when a message was thrown, and 0 otherwise.
    EXPECT_EQ(iCode, stMeldung.empty() ? 0 : 49);
  }
}

}  // namespace
