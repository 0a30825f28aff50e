/*
 * Tests the compiler's type inference. A fixture builds objects, runs them through
 * vfnKonvertiereTyp or the whole pass vfnCheckeDatentypen, and checks the resulting types, string
 * lengths, warnings on stdout, and error numbers, which are thrown or used as exit codes. The
 * fixture owns every object it makes, resets the global object tables around each test, and
 * silences verbosity unless a test turns it on. The last tests run the pass and vfnSchlicht on
 * deep copies of random graphs, with and without default types, and demand equal state, warnings
 * and error codes. vfnSchlicht is a recursive inference that revisits every parameter each time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/passes/passes.h"
#include "base/options.h"
#include "types/signatures.h"

namespace {

using namespace NEibHelfer;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

const EProcObjectType keUnd = EProcObjectType(16);
const EProcObjectType keGleich = EProcObjectType(18);
const EProcObjectType kePlus = EProcObjectType(23);
const EProcObjectType keMal = EProcObjectType(24);
const EProcObjectType keWTime = EProcObjectType(9);
const EProcObjectType keScene = EProcObjectType(50);
const EProcObjectType kePresetScene = EProcObjectType(149);
const EProcObjectType keToUpper = EProcObjectType(209);

// Value types are pairs of bit length and calc type; tfnTyp reads the same pair back from an
// object, so expected and actual types compare with ==.
const TEibTyp ktU08(eBit8, eCalcUnsigned);
const TEibTyp ktF16(eBit16, eCalcFloat);
const TEibTyp ktB01(eBit1, eCalcBit);
const TEibTyp ktC14(eBit14Byte, eCalcString);
const TEibTyp ktC1400(eBit1400Byte, eCalcString);

// Builds the pair from the object's current fields, so an object not yet inferred shows its
// undefined bit length and calc type.
TEibTyp tfnTyp(const CObjekt* p) { return TEibTyp(p->eBitLen, p->eCalcTyp); }

class TypTest : public ::testing::Test {
 protected:
  // Verbosity 0 keeps implicit-conversion warnings off stdout. Resetting the tables keeps scenes
  // registered by an earlier test out of this one.
  void SetUp() override {
    uVerboseVorher = sOptions.uVerbose;
    sOptions.uVerbose = 0;
    NVelqor::vfnObjektTabellenZuruecksetzen();
  }
  void TearDown() override {
    sOptions.uVerbose = uVerboseVorher;
    NVelqor::vfnObjektTabellenZuruecksetzen();
  }

  // The object stays owned by vcBesitz until the fixture ends, so the raw pointers used as
  // parameters stay valid for the whole test. stFunktional starts as the name, which error texts
  // quote unless a test overwrites it.
  CObjekt* pmfNeu(EProcObjectType eTyp, const std::string& stName, std::vector<CObjekt*> vcParameter = {}) {
    vcBesitz.push_back(std::make_unique<CObjekt>());
    CObjekt* p = vcBesitz.back().get();
    p->eTyp = eTyp;
    p->stName = stName;
    p->stFunktional = stName;
    p->vcParameter = std::move(vcParameter);
    return p;
  }
  // A literal with its fixed value type.
  CObjekt* pmfKonstante(const std::string& stName, const TEibTyp& tTyp, int iStringLen = 0) {
    // Typed while the kind is open, as the evaluator makes its constants.
    CObjekt* p = pmfNeu(eObjOhneTyp, stName);
    p->bmfSetzeTyp(tTyp);
    p->eTyp = eObjKonstante;
    // A length of 0 means no declared length; StringLengthRules relies on this.
    p->uStringLen = iStringLen;
    return p;
  }

  unsigned uVerboseVorher = 0;
  std::vector<std::unique_ptr<CObjekt>> vcBesitz;
};

// Runs the inference of one object; the runtime error it raised, or one
// with number 0.
NMeldungen::CRuntimeError efnLaufzeitFehler(CObjekt* p) {
  // Only runtime errors are caught here; syntax errors leave the helper. The default error has
  // number 0, and the matching preset case expects its message to be empty.
  try {
    NVelqor::vfnKonvertiereTyp(*p);
  } catch (const NMeldungen::CRuntimeError& e) {
    return e;
  }
  return NMeldungen::CRuntimeError();
}

// An address call is replaced by its argument after the checks: they check
// the argument in its place, so the call hides no conflict that the
// argument written directly shows, and passes on no type it would not get.
TEST_F(TypTest, AddressCallIsCheckedAsItsArgument) {
  const EProcObjectType keSin = EProcObjectType(62);
  const EProcObjectType keWrite = EProcObjectType(46);
  struct SFall {
    const char* kstFall;
    EProcObjectType eTyp;
    TEibTyp tEingabe;  // the type of the input object that address() reads
    int iCode;
    TEibTyp tErgebnis;  // the call's type when there is no error
  };
  const SFall kaFaelle[] = {
      {"sin of a 1-bit input", keSin, ktB01, 40, TEibTyp()},
      {"1-bit value written to a 16-bit address", keWrite, ktB01, 14, TEibTyp()},
      {"sum of u08 values", kePlus, ktU08, 0, ktU08},
      {"variable of a u08 input", eObjVariable, ktU08, 0, ktU08},
  };
  for (const SFall& f : kaFaelle) {
    for (bool bUeberAddress : {false, true}) {
      SCOPED_TRACE(std::string(f.kstFall) + (bUeberAddress ? " through address()" : " directly"));
      // The input reads one group address, and its type is set before the call is checked.
      CObjekt* pEingabe = pmfNeu(eObjInput, "input", {pmfNeu(eObjGruppenadresse, "'1/2/3'")});
      pEingabe->bmfSetzeTyp(f.tEingabe);
      CObjekt* pArgument = pEingabe;
      if (bUeberAddress) {
        // pErsatz points at the input, so the checks examine the input in the call's place.
        pArgument = pmfNeu(eObjAddress, "address", {pEingabe});
        pArgument->pErsatz = pEingabe;
      }
      std::vector<CObjekt*> vcParameter{pArgument};
      // The write call takes the target address first, so the input becomes its second parameter.
      // A 16-bit target with a 1-bit value gives error 14.
      if (f.eTyp == keWrite)
        vcParameter.insert(vcParameter.begin(), pmfKonstante("'1/2/4'u16", TEibTyp(eBit16, eCalcUnsigned)));
      // The sum gets a second u08 operand, so both operands agree with the input's type.
      if (f.eTyp == kePlus) vcParameter.push_back(pmfKonstante("1u08", ktU08));
      CObjekt* pAufruf = pmfNeu(f.eTyp, "call", vcParameter);
      const NMeldungen::CRuntimeError e = efnLaufzeitFehler(pAufruf);
      EXPECT_EQ(e.eID, f.iCode);
      if (f.iCode == 0) {
        EXPECT_EQ(tfnTyp(pAufruf), f.tErgebnis);
        // The input keeps its own type: the call passes no type back into it.
        EXPECT_EQ(tfnTyp(pEingabe), f.tEingabe);
      }
    }
  }
}

// A variable without parameters has no value, so it raises error 11. Names starting with "$" are
// skipped by the inference.
TEST_F(TypTest, VariableWithoutValueIsError11) {
  CObjekt* pX = pmfNeu(eObjVariable, "x");
  const NMeldungen::CRuntimeError e = efnLaufzeitFehler(pX);
  EXPECT_EQ(e.eID, 11);
  EXPECT_EQ(e.stMeldung, "Variable nicht definiert: >x<");
  // A "$" variable is not inferred.
  EXPECT_EQ(efnLaufzeitFehler(pmfNeu(eObjVariable, "$x")).eID, 0);
}

TEST_F(TypTest, PassReportsTheFirstErrorAndEndsWithItsNumber) {
  // The constant comes first and passes. The pass stops at x, prints the report and exits with the
  // error's number. dup2 sends stdout to stderr, which EXPECT_EXIT matches.
  TObjektVektor vc{pmfKonstante("1", ktU08), pmfNeu(eObjVariable, "x")};
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        NVelqor::vfnCheckeDatentypen(vc);
      },
      ::testing::ExitedWithCode(11), "Laufzeitfehler:\n  ! Variable nicht definiert: >x< ! \nID:11");
}

TEST_F(TypTest, SyntaxErrorOfTheResolutionGetsTheFunctionalTextAppended) {
  // The call has only one argument, so it raises syntax error 10 rather than a runtime error. Its
  // message ends with the stFunktional text.
  CObjekt* pUnd = pmfNeu(keUnd, "and", {pmfKonstante("1b01", ktB01)});
  pUnd->stFunktional = "and(1b01)";
  try {
    NVelqor::vfnKonvertiereTyp(*pUnd);
    FAIL() << "no syntax error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 10);
    EXPECT_EQ(e.stMeldung, "Falsche Anzahl von Argumente von and(1b01)");
  }
  TObjektVektor vc{pUnd};
  // The pass reports syntax errors under their own header and also exits with the error's number.
  // The parentheses are escaped because the text is a regular expression.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        NVelqor::vfnCheckeDatentypen(vc);
      },
      ::testing::ExitedWithCode(10), "Syntax-Fehler:\n ! Falsche Anzahl von Argumente von and\\(1b01\\) ! \nID:10");
}

TEST_F(TypTest, OpenArgumentTakesTheDemandedTypeWithAWarningWhenVerbose) {
  for (unsigned uVerbose : {0u, 1u}) {
    SCOPED_TRACE(uVerbose);
    sOptions.uVerbose = uVerbose;
    // The group address starts with no type and adopts u08 from the other operand of +. Both its
    // bit length and calc type become fixed, and the warning appears only when verbose.
    CObjekt* pGA = pmfNeu(eObjGruppenadresse, "ga");
    CObjekt* pPlus = pmfNeu(kePlus, "+", {pmfKonstante("1u08", ktU08), pGA});
    testing::internal::CaptureStdout();
    NVelqor::vfnKonvertiereTyp(*pPlus);
    const std::string stAusgabe = testing::internal::GetCapturedStdout();
    EXPECT_EQ(tfnTyp(pPlus), ktU08);
    EXPECT_EQ(tfnTyp(pGA), ktU08);
    EXPECT_TRUE(pGA->bBitLenFest && pGA->bCalcTypFest);
    EXPECT_EQ(stAusgabe, uVerbose == 0 ? ""
                                       : "Warnung: Es wird eine implizite Konvertierung vorgenommen\n"
                                         "  =>  ga -> \"u08\" in >+<\n");
  }
}

// A failing argument decorates the message with the argument's text and the argument's position
// inside >call<.
TEST_F(TypTest, ErrorsOfAnObjectAreDecoratedWithTheArgument) {
  struct SFall {
    const char* kstFall;
    EProcObjectType eTyp;
    int iParameter;  // number of u08 parameters behind the f16 one
    int iCode;
    const char* kstText;
  };
  const SFall kaFaelle[] = {
      {"argument with calc type f where u08 is demanded", keScene, 1, 40,
       "Unerlaubter Argumenttyp in : 1.5f16 ->  1-tes Argument von : >call<"},
      {"time switch counts the position from the end", keWTime, 3, 40,
       "Unerlaubter Argumenttyp in : 1.5f16 ->  4-tes Argument von : >call<"},
  };
  // For scene, the f16 value is the 1st of 2 parameters. For wtime it is the first of 4, yet it is
  // reported as the 4th.
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    std::vector<CObjekt*> vcParameter{pmfKonstante("1.5f16", ktF16)};
    for (int i = 0; i < f.iParameter; ++i) vcParameter.push_back(pmfKonstante("1u08", ktU08));
    CObjekt* pAufruf = pmfNeu(f.eTyp, "call", vcParameter);
    const NMeldungen::CRuntimeError e = efnLaufzeitFehler(pAufruf);
    EXPECT_EQ(e.eID, f.iCode);
    EXPECT_EQ(e.stMeldung, f.kstText);
  }
}

// The u08 and f16 operands clash while the return type is derived, giving error 14. Only the
// ending of the message is fixed by this test.
TEST_F(TypTest, ErrorWhileTheResultIsDerivedNamesNoArgument) {
  CObjekt* pPlus = pmfNeu(kePlus, "+", {pmfKonstante("1u08", ktU08), pmfKonstante("1.5f16", ktF16)});
  pPlus->stFunktional = "1u08+1.5f16";
  const NMeldungen::CRuntimeError e = efnLaufzeitFehler(pPlus);
  EXPECT_EQ(e.eID, 14);
  const std::string stEnde = " 2-tes Argument von : >1u08+1.5f16<";
  ASSERT_GE(e.stMeldung.size(), stEnde.size());
  EXPECT_EQ(e.stMeldung.substr(e.stMeldung.size() - stEnde.size()), stEnde);
}

// The error from parameter x reaches the caller with its message unchanged, without a position
// suffix.
TEST_F(TypTest, ParameterErrorsPassThroughUndecorated) {
  CObjekt* pInnen = pmfNeu(eObjVariable, "x");
  CObjekt* pAussen = pmfNeu(kePlus, "+", {pmfKonstante("1u08", ktU08), pInnen});
  EXPECT_EQ(efnLaufzeitFehler(pAussen).stMeldung, "Variable nicht definiert: >x<");
}

// presetscene(name, a, b, value, flag, ...) against scene(name, ...).
TEST_F(TypTest, PresetSceneMustMatchItsScene) {
  // The first three preset parameters are fixed as u08, u08 and b01; value/flag pairs follow. The
  // scene's parameter count is compared with the preset's. The b01 check names the flag by its
  // zero-based index: 4 for the first pair's flag, 6 for the second's.
  struct SFall {
    const char* kstFall;
    bool bSzene;
    int iSzenenParameter;
    std::vector<TEibTyp> vcWerte;  // the parameters behind the first three
    int iCode;
    const char* kstText;
  };
  const SFall kaFaelle[] = {
      {"matching", true, 5, {ktU08, ktB01}, 0, ""},
      {"no scene", false, 0, {ktU08, ktB01}, 114,
       "presetscene() hat keine passende scene(): >sz< 5-tes Argument von : >presetscene(sz)<"},
      {"longer than the scene", true, 3, {ktU08, ktB01}, 97,
       "Zu viele Argumente in presetscene() - passt nicht zu scene(): >sz< 5-tes Argument von : "
       ">presetscene(sz)<"},
      {"value of another type", true, 5, {ktF16, ktB01}, 97,
       "Argumenttyp von presetscene() passt nicht zu scene(): >sz< 5-tes Argument von : >presetscene(sz)<"},
      {"value without flag", true, 5, {ktU08}, 95, "Zu wenig Argumente in : >sz< 4-tes Argument von : >presetscene(sz)<"},
      {"flag not b01", true, 5, {ktU08, ktU08}, 96, "4-tes Argument von : >sz< muss b01-Typ sein"},
      {"second pair flag not b01", true, 7, {ktU08, ktB01, ktU08, ktU08}, 96,
       "6-tes Argument von : >sz< muss b01-Typ sein"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    // Each case resets the tables so that the scene of the previous case does not stay registered
    // in mpSzenen.
    NVelqor::vfnObjektTabellenZuruecksetzen();
    if (f.bSzene) {
      std::vector<CObjekt*> vcSzene;
      for (int i = 0; i < f.iSzenenParameter; ++i) vcSzene.push_back(pmfKonstante("1u08", ktU08));
      // The scene is registered under "sz", which is the stName the preset carries.
      NInternals::mpSzenen["sz"] = pmfNeu(keScene, "sz", vcSzene);
    }
    std::vector<CObjekt*> vcParameter{pmfKonstante("1u08", ktU08), pmfKonstante("2u08", ktU08),
                                      pmfKonstante("1b01", ktB01)};
    for (const TEibTyp& t : f.vcWerte) vcParameter.push_back(pmfKonstante("w", t));
    CObjekt* pPreset = pmfNeu(kePresetScene, "sz", vcParameter);
    pPreset->stFunktional = "presetscene(sz)";
    const NMeldungen::CRuntimeError e = efnLaufzeitFehler(pPreset);
    EXPECT_EQ(e.eID, f.iCode);
    EXPECT_EQ(e.stMeldung, f.kstText);
  }
}

// Variable cases take the length of the longest parameter: c14 with no length counts as 14, and a
// declared 20 gives 20. c1400 with no length counts as 1400 and is stored as 0. toupper cases copy
// parameter 0's length.
TEST_F(TypTest, StringLengthRules) {
  struct SFall {
    const char* kstFall;
    EProcObjectType eTyp;
    TEibTyp tParameter;
    int iParameterLaenge;
    int iErwartet;
  };
  const SFall kaFaelle[] = {
      {"longest parameter: c14 constant", eObjVariable, ktC14, 0, 14},
      {"longest parameter: declared length", eObjVariable, ktC1400, 20, 20},
      {"longest parameter: full 1400 bytes stored as 0", eObjVariable, ktC1400, 0, 0},
      {"parameter 0: declared length", keToUpper, ktC1400, 20, 20},
      {"parameter 0: 1400-byte string without length", keToUpper, ktC1400, 0, 0},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    CObjekt* p = pmfNeu(f.eTyp, "s", {pmfKonstante("$text", f.tParameter, f.iParameterLaenge)});
    // Presetting 99 shows that each case rewrites the length, including to 0.
    p->uStringLen = 99;
    NVelqor::vfnKonvertiereTyp(*p);
    EXPECT_EQ(p->eCalcTyp, eCalcString);
    EXPECT_EQ(p->uStringLen, f.iErwartet);
  }
}

TEST_F(TypTest, DollarObjectTakesItsFirstParametersType) {
  // If this parameter were inferred it would raise error 11, so a clean run shows only the first
  // parameter is read.
  CObjekt* pInnen = pmfNeu(eObjVariable, "never inferred");
  CObjekt* pDollar = pmfNeu(eObjVariable, "$v", {pmfKonstante("1.5f16", ktF16), pInnen});
  NVelqor::vfnKonvertiereTyp(*pDollar);
  EXPECT_EQ(tfnTyp(pDollar), ktF16);
}

TEST_F(TypTest, ParameterCycleIsCircularDefinitionError) {
  // a depends on +, which depends on a. vfnKonvertiereTyp throws syntax error 36, and the pass
  // exits with 36.
  CObjekt* pA = pmfNeu(eObjVariable, "a");
  CObjekt* pPlus = pmfNeu(kePlus, "+", {pA, pmfKonstante("1u08", ktU08)});
  pA->vcParameter = {pPlus};
  try {
    NVelqor::vfnKonvertiereTyp(*pPlus);
    FAIL() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 36);
    EXPECT_EQ(e.stMeldung, "Zirkuläre Definition der Variable: >a<");
  }
  EXPECT_EQ(NVelqor::stfnZirkulaereDefinition("b"), "Zirkuläre Definition der Variable: >b<");
  TObjektVektor vc{pPlus, pA};
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        NVelqor::vfnCheckeDatentypen(vc);
      },
      ::testing::ExitedWithCode(36), "Syntax-Fehler:\n ! Zirkuläre Definition der Variable: >a< ! \nID:36");
}

TEST_F(TypTest, ObjectNamedLikeAFunctionWithArgumentsIsInternalError107) {
  // An object of the plus kind with no parameters, named wtime, makes the pass exit with 107; any
  // output is accepted.
  TObjektVektor vc{pmfNeu(kePlus, "wtime")};
  EXPECT_EXIT(NVelqor::vfnCheckeDatentypen(vc), ::testing::ExitedWithCode(107), "");
}

// x0 = 1u08, x1 = x0 + 1u08, ... at the object limit, in both vector
// orders: inferred without deep recursion (its speed is what `make bench`
// measures).
TEST_F(TypTest, LongChainIsInferred) {
  // Reversed order puts each x before its parameters, so the pass meets x31999 while x0 is still
  // untyped.
  for (bool bVorwaerts : {true, false}) {
    SCOPED_TRACE(bVorwaerts ? "parameters first" : "dependents first");
    CObjekt* pEins = pmfKonstante("1u08", ktU08);
    TObjektVektor vc{pEins};
    CObjekt* pVorher = pmfNeu(eObjVariable, "x0", {pEins});
    vc.push_back(pVorher);
    for (int k = 1; k < 32000; ++k) {
      CObjekt* pPlus = pmfNeu(kePlus, "+", {pVorher, pEins});
      pVorher = pmfNeu(eObjVariable, "x", {pPlus});
      vc.push_back(pPlus);
      vc.push_back(pVorher);
    }
    if (!bVorwaerts) std::reverse(vc.begin(), vc.end());
    NVelqor::vfnCheckeDatentypen(vc);
    for (const CObjekt* p : vc) ASSERT_EQ(tfnTyp(p), ktU08) << p->stName;
  }
}

// ---- The pass against a plain reading of the inference ----
//
// The pass skips objects whose inference would change nothing. On random
// graphs it must leave exactly the types, lengths and warnings, and stop
// at exactly the error, of the inference that walks every path every time.

void vfnSchlicht(CObjekt& o) {
  // "$" objects take the type of their first parameter only while their own bit length is
  // undefined. Their parameters are never visited.
  if (!o.stName.empty() && o.stName[0] == '$') {
    if (o.eBitLen == eBitUndef && !o.vcParameter.empty()) o.bmfSetzeTyp(tfnTyp(o.vcParameter[0]));
    return;
  }
  // Only the code matters for comparison with the pass, so the message stays empty.
  if (o.eTyp == eObjVariable && o.vcParameter.empty()) NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler11, "");
  // Recursion as deep as the graph. The random graphs stay acyclic because each operator takes
  // only earlier objects.
  for (CObjekt* p : o.vcParameter) vfnSchlicht(*p);
  // vc[0] holds the object's own type and vc[i + 1] holds parameter i's type.
  std::vector<TEibTyp> vc{tfnTyp(&o)};
  for (const CObjekt* p : o.vcParameter) vc.push_back(tfnTyp(p));
  // If the derived return type changed the object, vc[0] is refreshed so that the parameter
  // derivation below sees it.
  if (o.bmfSetzeTyp(efnErmittleRueckgabe(o.eTyp, vc))) vc[0] = tfnTyp(&o);
  for (std::size_t i = 0; i < o.vcParameter.size(); ++i) {
    const TEibTyp t = efnErmittleParameterTypen(o.eTyp, vc, static_cast<unsigned>(i));
    // An undefined demand, or one the parameter already meets, needs no change.
    if (t == vc[i + 1] || t == ktEibUndef) continue;
    CObjekt& p = *o.vcParameter[i];
    // Only a parameter with an open calc type may adopt the demanded type; any other raises error
    // 40.
    if (p.eCalcTyp != eCalcUndef) NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler40, "");
    p.bmfSetzeTyp(t);
    vc[i + 1] = t;
    // Printed unconditionally; the pass prints only when verbose, so the comparing tests set
    // uVerbose to 1.
    std::cout << "Warnung: Es wird eine implizite Konvertierung vorgenommen\n  =>  " << p.stName << " -> \""
              << kstfnEibTyp(tfnTyp(&p)) << "\" in >" << o.stName << "<\n";
  }
  const auto it = NInternals::mpStringLen.find(o.eTyp);
  // An entry of -1 gives the object the length of its longest parameter.
  if (it != NInternals::mpStringLen.end() && o.eCalcTyp == eCalcString && it->second == -1) {
    int iLaenge = 0;
    for (const CObjekt* p : o.vcParameter) {
      int l = p->uStringLen;
      // A string parameter with length 0 counts as full size: 14 for c14, 1400 for c1400. For
      // example, lengths 20 and 0 on a c14 give max(20, 14) = 20.
      if (l == 0 && p->eCalcTyp == eCalcString) l = p->eBitLen == eBit14Byte ? 14 : p->eBitLen == eBit1400Byte ? 1400 : 0;
      iLaenge = std::max(iLaenge, l);
    }
    // The full 1400 bytes are stored as 0, the same as no declared length.
    o.uStringLen = iLaenge == 1400 ? 0 : iLaenge;
  }
}

// The error code, the captured stdout and one state string per object make up a run's result;
// equality compares all three.
struct SErgebnis {
  int iCode = 0;
  std::string stWarnungen;
  std::vector<std::string> vcZustand;
  bool operator==(const SErgebnis& e) const {
    return iCode == e.iCode && stWarnungen == e.stWarnungen && vcZustand == e.vcZustand;
  }
};

// gtest prints this on an ASSERT_EQ failure instead of raw bytes.
void PrintTo(const SErgebnis& e, std::ostream* os) {
  *os << "error " << e.iCode << ", warnings «" << e.stWarnungen << "», state";
  for (const std::string& st : e.vcZustand) *os << " " << st;
}

// How a graph is inferred: the pass or the plain reading, once or with the
// default types and a second inference after them (as main runs it).
enum class ELauf { ePass, eSchlicht, ePassMitVorgaben, eSchlichtMitVorgaben, ePassNurVorgaben };

SErgebnis sfnLauf(const std::vector<std::unique_ptr<CObjekt>>& vcVorlage, const std::vector<std::size_t>& vcOrdnung,
                  ELauf eLauf) {
  // A deep copy of the graph.
  std::vector<std::unique_ptr<CObjekt>> vcKopie;
  std::map<const CObjekt*, CObjekt*> mpNeu;
  for (const auto& p : vcVorlage) {
    // The copied objects still point at template parameters until they are remapped below. This
    // keeps each run from changing the template for the next one.
    vcKopie.push_back(std::make_unique<CObjekt>(*p));
    mpNeu[p.get()] = vcKopie.back().get();
  }
  for (auto& p : vcKopie)
    for (CObjekt*& pParam : p->vcParameter) pParam = mpNeu[pParam];
  TObjektVektor vc;
  // vcOrdnung fixes the order in which the objects are visited, which is the same for both runs
  // being compared.
  for (std::size_t i : vcOrdnung) vc.push_back(vcKopie[i].get());

  SErgebnis s;
  testing::internal::CaptureStdout();
  try {
    switch (eLauf) {
      case ELauf::eSchlicht:
        for (CObjekt* p : vc) vfnSchlicht(*p);
        break;
      case ELauf::eSchlichtMitVorgaben:
        for (CObjekt* p : vc) vfnSchlicht(*p);
        NVelqor::vfnDefaultEibTypen(vc);
        for (CObjekt* p : vc) vfnSchlicht(*p);
        break;
      // The passes themselves, without the reporting that ends the process.
      case ELauf::ePass:
        NVelqor::vfnKonvertiereTypen(vc);
        break;
      case ELauf::ePassMitVorgaben:
        NVelqor::vfnKonvertiereMitVorgaben(vc);
        break;
      case ELauf::ePassNurVorgaben:  // no inference after the default types
        NVelqor::vfnKonvertiereTypen(vc);
        NVelqor::vfnDefaultEibTypen(vc);
        break;
    }
  } catch (const NMeldungen::CRuntimeError& e) {
    // The state is recorded after an error too, so the partial types left at the stop must match
    // as well.
    s.iCode = e.eID;
  } catch (const NMeldungen::CSyntaxError& e) {
    s.iCode = e.eID;
  }
  s.stWarnungen = testing::internal::GetCapturedStdout();
  // Each object's state is its type name, B or C when the bit length or calc type is fixed, and
  // its length, e.g. "u08BC/0".
  for (const auto& p : vcKopie)
    s.vcZustand.push_back(kstfnEibTyp(tfnTyp(p.get())) + (p->bBitLenFest ? "B" : "") + (p->bCalcTypFest ? "C" : "") +
                          "/" + std::to_string(p->uStringLen));
  return s;
}

// A random graph of constants, group addresses and operators, mostly of one
// value type so that types can spread; with bEingaben also input objects
// of group addresses, which the default types concern. The objects in
// vcVorlage, the order of the object vector in vcOrdnung.
void vfnZufallsGraph(unsigned uSaat, bool bEingaben, std::vector<std::unique_ptr<CObjekt>>& vcVorlage,
                     std::vector<std::size_t>& vcOrdnung) {
  const TEibTyp kaFamilien[] = {ktU08, ktF16, ktB01, ktC14};
  const EProcObjectType kaOperatoren[] = {kePlus, keMal, keUnd, eObjVariable, eObjVariable, kePlus};
  std::mt19937 zufall(uSaat);
  // One family per graph lets types spread between objects.
  const TEibTyp tFamilie = kaFamilien[zufall() % 4];
  const std::size_t n = 8 + zufall() % 40;
  vcVorlage.clear();
  for (std::size_t i = 0; i < n; ++i) {
    vcVorlage.push_back(std::make_unique<CObjekt>());
    CObjekt& o = *vcVorlage.back();
    o.stName = "n" + std::to_string(i);
    // The first three objects are leaves, so every operator built later has earlier objects to
    // take.
    if (i < 3 || zufall() % 4 == 0) {
      const unsigned uBlatt = zufall() % 8;
      if (uBlatt < 3) {
        // Most constants have the family type. A few f16 ones cause conflicts and errors.
        o.bmfSetzeTyp(uBlatt == 0 && zufall() % 4 == 0 ? ktF16 : tFamilie);
        o.eTyp = eObjKonstante;
      } else {
        o.eTyp = eObjGruppenadresse;
        // Only uBlatt 3 gets a bit length; its calc type stays open, and the other group addresses
        // are fully open.
        if (uBlatt == 3) o.eBitLen = tFamilie.first;
      }
      continue;
    }
    if (bEingaben && zufall() % 5 == 0) {
      // An input reads a group address of the graph, or a new one.
      CObjekt* pAdresse = nullptr;
      for (std::size_t k = 0; k < i && pAdresse == nullptr; ++k)
        if (vcVorlage[k]->eTyp == eObjGruppenadresse && zufall() % 3 == 0) pAdresse = vcVorlage[k].get();
      // With no earlier group address picked, the object becomes a group address itself.
      o.eTyp = pAdresse != nullptr ? eObjInput : eObjGruppenadresse;
      if (pAdresse != nullptr) o.vcParameter.push_back(pAdresse);
      continue;
    }
    const unsigned uArt = zufall() % 12;
    // uArt 0 to 5 picks from the table, 11 picks keGleich and 6 to 10 picks plus. uArt 4 makes a
    // variable whose name starts with "$".
    o.eTyp = uArt < 6 ? kaOperatoren[uArt] : uArt == 11 ? keGleich : kePlus;
    if (uArt == 4) o.stName = "$" + o.stName;
    const std::size_t uParameter = o.eTyp == eObjVariable ? 1 : o.eTyp == keGleich ? 2 : 2 + zufall() % 2;
    // i is at least 3 here, and zufall() % i picks only earlier objects, so the graph has no
    // cycle.
    for (std::size_t k = 0; k < uParameter; ++k) o.vcParameter.push_back(vcVorlage[zufall() % i].get());
  }
  vcOrdnung.resize(n);
  for (std::size_t i = 0; i < n; ++i) vcOrdnung[i] = i;
  // Half the seeds keep creation order, in which parameters come first; the rest are shuffled.
  if (zufall() % 2 == 0) std::shuffle(vcOrdnung.begin(), vcOrdnung.end(), zufall);
}

TEST_F(TypTest, PassEqualsThePlainInferenceOnRandomGraphs) {
  // Verbose, so the pass prints warnings just as vfnSchlicht does, and the warning texts compare.
  sOptions.uVerbose = 1;
  int iOhneFehler = 0, iMitWarnung = 0;
  std::vector<std::unique_ptr<CObjekt>> vcVorlage;
  std::vector<std::size_t> vcOrdnung;
  // Each seed gives one fixed graph, so a failing seed can be rerun alone from the message.
  for (unsigned uSaat = 0; uSaat < 2000; ++uSaat) {
    vfnZufallsGraph(uSaat, false, vcVorlage, vcOrdnung);
    const SErgebnis sSchlicht = sfnLauf(vcVorlage, vcOrdnung, ELauf::eSchlicht);
    const SErgebnis sPass = sfnLauf(vcVorlage, vcOrdnung, ELauf::ePass);
    ASSERT_EQ(sSchlicht, sPass) << "seed " << uSaat;
    if (sPass.iCode == 0) ++iOhneFehler;
    if (!sPass.stWarnungen.empty()) ++iMitWarnung;
  }
  // The graphs must exercise the propagation, not only fail early.
  EXPECT_GT(iOhneFehler, 300);
  EXPECT_GT(iMitWarnung, 600);
}

// The check after the default types goes on from the state of the first
// one: it must end as the plain inference run whole before and after them.
TEST_F(TypTest, CheckAfterTheDefaultTypesEqualsAWholeSecondInference) {
  // Input objects are included here, since the default types concern them.
  sOptions.uVerbose = 1;
  int iOhneFehler = 0, iGeaendert = 0;
  std::vector<std::unique_ptr<CObjekt>> vcVorlage;
  std::vector<std::size_t> vcOrdnung;
  for (unsigned uSaat = 0; uSaat < 2000; ++uSaat) {
    vfnZufallsGraph(uSaat, true, vcVorlage, vcOrdnung);
    // The plain run infers everything again after vfnDefaultEibTypen. The pass continues from the
    // state of its first inference.
    const SErgebnis sSchlicht = sfnLauf(vcVorlage, vcOrdnung, ELauf::eSchlichtMitVorgaben);
    const SErgebnis sPass = sfnLauf(vcVorlage, vcOrdnung, ELauf::ePassMitVorgaben);
    ASSERT_EQ(sSchlicht, sPass) << "seed " << uSaat;
    if (sPass.iCode == 0) ++iOhneFehler;
    // The second inference must have work to do: a default type reached
    // an object beyond the one it was given to.
    if (sPass.iCode == 0 && sPass.vcZustand != sfnLauf(vcVorlage, vcOrdnung, ELauf::ePassNurVorgaben).vcZustand)
      ++iGeaendert;
  }
  // The seeds must yield enough clean graphs and enough graphs where the second inference changed
  // something.
  EXPECT_GT(iOhneFehler, 300);
  EXPECT_GT(iGeaendert, 300);
}

}  // namespace
