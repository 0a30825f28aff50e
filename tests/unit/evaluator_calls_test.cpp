// Built-in calls in the evaluator: the objects that representative calls
// build (call objects, arguments, companions, dummy variables, timers,
// time switches, initga) and the exact error of every refused call.
#include "compiler/evaluator/evaluator_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/graph/objekt.h"
#include "diagnostics/messages.h"
#include "base/options.h"

namespace {

using NEibHelfer::EProcObjectType;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

// The parent type given when a statement is evaluated on its own, without an enclosing then
// branch; the error table writes the same value as 0xffff.
constexpr EProcObjectType keStatement = EProcObjectType(0xffff);

// Linear search by pointer identity, for any of the object lists.
template <typename TListe>
bool bfnEnthaelt(const TListe& vc, const CObjekt* p) {
  return std::find(vc.begin(), vc.end(), p) != vc.end();
}

class AufrufTest : public ::testing::Test {
 protected:
  TObjektVektor objekte;

  // The evaluator keeps its symbol tables, counters and parser state in globals; each of them is
  // reset here so no test sees another's variables or dummy counter.
  // EveryRefusedCallGivesItsNumberAndMessage calls this again per row.
  void SetUp() override {
    objekte.clear();
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnEvaluatorZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
    NMeldungen::vfnMeldungenZuruecksetzen();
    NBasis::vfnOptionenZuruecksetzen();
    // Off by default; SharedCallStandsAsEmptyObjectForItsSecondOccurrence turns it on for its own
    // run.
    sOptions.bNoDupe = false;
    // Object 0, the constant 0, exists before the first statement.
    CObjekt* pNull = objekte.pmfNeuAnhaengen();
    pNull->eTyp = NEibHelfer::eObjKonstante;
    pNull->stName = "0";
  }
  // The message language goes back too: a test that switched it would
  // otherwise leave it to the tests after it.
  void TearDown() override {
    NBasis::vfnOptionenZuruecksetzen();
    NMeldungen::vfnMeldungenZuruecksetzen();
  }

  // Evaluates one statement text as the evaluator frame does; the call node
  // is the root of the tree when the text is a single call.
  std::string stfnAuswerten(const std::string& stText, EProcObjectType eParent = keStatement, unsigned uParent = 0,
                            bool bEltern = false, int iTor = -1) {
    // The text must parse in full into a single tree; otherwise the test fails but still evaluates
    // the first tree.
    const NVelqor::TParseInfo info = NVelqor::tfnParseZeile(stText);
    EXPECT_TRUE(info.full) << stText;
    EXPECT_EQ(info.trees.size(), 1u) << stText;
    const NVelqor::TKnotenConstIter it = info.trees.begin();
    // The three false flags and the -1 are passed as given; only the parent, its index, the
    // parent-list flag and the gate index vary between tests.
    return NVelqor::stfnBasisEvaluator(it, objekte, eParent, uParent, false, false, false, -1, bEltern, iTor);
  }

  // The first object with this name, created by this test.
  CObjekt* pfnObjekt(const std::string& stName) {
    for (CObjekt* p : objekte) {
      if (p->stName == stName) return p;
    }
    // A non-fatal failure; the caller gets nullptr.
    ADD_FAILURE() << "no object " << stName;
    return nullptr;
  }
  // at() throws std::out_of_range when the name is no variable; the tests use it for names the
  // evaluator entered on first use, such as "kA".
  CObjekt* pfnVariable(const std::string& stName) { return NInternals::mpVariablen.at(stName); }

  // An imported group address (kind 51) and the input object reading it, as
  // the ESF import leaves them.
  CObjekt* pfnImportAdresse(const std::string& stName) {
    // The address is entered as a variable under its quoted name, and the input object created
    // after it takes the address as its only parameter.
    CObjekt* pAdresse = objekte.pmfNeuAnhaengen();
    pAdresse->eTyp = NEibHelfer::eObjGruppenadresse;
    pAdresse->stName = stName;
    NInternals::mpVariablen[stName] = pAdresse;
    pfnInputObjekt(stName)->vmfNeuerParameter(pAdresse);
    return pAdresse;
  }
  CObjekt* pfnInputObjekt(const std::string& stName) {
    CObjekt* pInput = objekte.pmfNeuAnhaengen();
    pInput->eTyp = NEibHelfer::eObjInput;
    pInput->stName = "input";
    // The functional text "input(name)" is what the InitGA fixture's Input helper looks up.
    pInput->vmfSetzeFunktional("input(" + stName + ")");
    return pInput;
  }
  // A numeric constant as a constant declaration records it.
  CObjekt* pfnKonstante(const std::string& stName, const std::string& stWert) {
    // The value object is named by the value; the constant is recorded both in the u08 constant
    // table and in the table that maps it to this object.
    CObjekt* pWert = objekte.pmfNeuAnhaengen();
    pWert->eTyp = NEibHelfer::eObjKonstante;
    pWert->stName = stWert;
    NInternals::mpKonstanteU08[stName] = stWert;
    NInternals::mpCOKonstante[stName] = pWert;
    return pWert;
  }
};

// ---- Resolution and the general argument loop ----

TEST_F(AufrufTest, CallObjectPrecedesItsArgumentsAndParametersKeepSourceOrder) {
  // Function names are lower-cased and blanks dropped in the returned text.
  EXPECT_EQ(stfnAuswerten("MAX(Abs(kA), abs(kB))"), "max(abs(kA),abs(kB))");
  // Index 1: the call object is made before any of its arguments.
  CObjekt* pMax = objekte[1];
  EXPECT_EQ(pMax->stName, "max");
  EXPECT_EQ(pMax->eTyp, 41);
  EXPECT_EQ(pMax->stFunktional, "max(abs(kA),abs(kB))");
  ASSERT_EQ(pMax->vcParameter.size(), 2u);
  CObjekt* pAbs1 = pMax->vcParameter[0];
  CObjekt* pAbs2 = pMax->vcParameter[1];
  EXPECT_EQ(pAbs1, objekte[2]);
  EXPECT_EQ(pAbs1->stName, "abs");
  EXPECT_EQ(pAbs1->stFunktional, "abs(kA)");
  // The second argument is created after the first, keeping source order.
  EXPECT_GT(std::find(objekte.begin(), objekte.end(), pAbs2), std::find(objekte.begin(), objekte.end(), pAbs1));
  // Not parameter-free: every argument gets the call as its dependent.
  EXPECT_TRUE(bfnEnthaelt(pAbs1->vcAbhaengigkeiten, pMax));
  // The unknown name kA becomes a variable whose dependent is the inner abs.
  EXPECT_TRUE(bfnEnthaelt(pfnVariable("kA")->vcAbhaengigkeiten, pAbs1));
}

TEST_F(AufrufTest, ParameterFreeCallIsNoDependentOfItsArguments) {
  // A then object at index 1, given as parent index 1 below.
  CObjekt* pTor = objekte.pmfNeuAnhaengen();
  pTor->eTyp = NEibHelfer::eObjThen;
  pfnImportAdresse("\"Ziel-1/1/2\"");
  EXPECT_EQ(stfnAuswerten("write(\"Ziel-1/1/2\", kWert)", NEibHelfer::eObjThen, 1), "write(\"Ziel-1/1/2\",kWert)");
  CObjekt* pWrite = pfnObjekt("write");
  // write is parameter-free: its arguments do not list it as their dependent, yet it still holds
  // both as parameters.
  EXPECT_FALSE(bfnEnthaelt(pfnVariable("kWert")->vcAbhaengigkeiten, pWrite));
  ASSERT_EQ(pWrite->vcParameter.size(), 2u);
}

TEST_F(AufrufTest, FirstArgumentOfAGroupAddressFunctionIsEvaluatedAsGroupAddress) {
  CObjekt* pAdresse = pfnImportAdresse("\"Licht-1/2/3\"");
  EXPECT_EQ(stfnAuswerten("read(\"Licht-1/2/3\")"), "read(\"Licht-1/2/3\")");
  CObjekt* pRead = pfnObjekt("read");
  ASSERT_EQ(pRead->vcParameter.size(), 1u);
  // Below the group-address context the name stands for the address
  // itself, not for its input object, and the call depends on it.
  EXPECT_EQ(pRead->vcParameter[0], pAdresse);
  EXPECT_TRUE(bfnEnthaelt(pAdresse->vcAbhaengigkeiten, pRead));
}

// With the parent list on and gate index 1, the call gets the then object as parent and only the
// second argument gets the call; the first argument's list stays empty.
TEST_F(AufrufTest, ParentListReachesTheArgumentsFromTheSecondOn) {
  CObjekt* pTor = objekte.pmfNeuAnhaengen();
  pTor->eTyp = NEibHelfer::eObjThen;
  stfnAuswerten("max(kE1, kE2)", NEibHelfer::eObjThen, 1, true, 1);
  CObjekt* pMax = pfnObjekt("max");
  EXPECT_TRUE(bfnEnthaelt(pMax->vcEltern, pTor));
  EXPECT_TRUE(pfnVariable("kE1")->vcEltern.empty());
  EXPECT_TRUE(bfnEnthaelt(pfnVariable("kE2")->vcEltern, pMax));
  EXPECT_EQ(pMax->pTor, pTor);
}

TEST_F(AufrufTest, CallWithoutArgumentsHasEmptyParentheses) {
  EXPECT_EQ(stfnAuswerten("devicenr()"), "devicenr()");
  EXPECT_EQ(pfnObjekt("devicenr")->stFunktional, "devicenr()");
}

TEST_F(AufrufTest, DeclaredResultTypeIsSetAtOnce) {
  // wtime has its type fixed as a bit when it is created, before any later type step.
  stfnAuswerten("wtime(7, 30, 0, 8)");
  CObjekt* pUhr = pfnObjekt("wtime");
  EXPECT_EQ(pUhr->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(pUhr->eCalcTyp, NEibHelfer::eCalcBit);
}

// ---- Message-output companion, scenes, presetscene ----

TEST_F(AufrufTest, BusTelegramGetsMessageOutputCompanion) {
  pfnImportAdresse("\"Ziel-1/1/2\"");
  // Parent index 0 here, only the parent type counts for the companion.
  EXPECT_EQ(stfnAuswerten("write(\"Ziel-1/1/2\", 1)", NEibHelfer::eObjThen), "write(\"Ziel-1/1/2\",1)");
  CObjekt* pWrite = pfnObjekt("write");
  // The companion is named after the call's functional text plus "--MsgOut", is appended last, and
  // takes the call as its only parameter.
  CObjekt* pAusgabe = pfnObjekt("write(\"Ziel-1/1/2\",1)--MsgOut");
  EXPECT_EQ(pAusgabe->eTyp, NEibHelfer::eObjMeldungAusgabe);
  ASSERT_EQ(pAusgabe->vcParameter.size(), 1u);
  EXPECT_EQ(pAusgabe->vcParameter[0], pWrite);
  EXPECT_TRUE(bfnEnthaelt(pWrite->vcAbhaengigkeiten, pAusgabe));
  EXPECT_EQ(objekte.back(), pAusgabe);
}

TEST_F(AufrufTest, SceneGetsDummyVariableBehindEveryLaterVariableArgument) {
  // From the second argument on, each variable argument is followed by a bit dummy, so three
  // arguments give five parameters; the dummies count from 0 after SetUp. The scene is registered
  // under "presetscene - " and its first argument.
  EXPECT_EQ(stfnAuswerten("scene(kS1, kS2, kS3)"), "scene(kS1,kS2,kS3)");
  CObjekt* pSzene = pfnObjekt("scene");
  ASSERT_EQ(pSzene->vcParameter.size(), 5u);
  EXPECT_EQ(pSzene->vcParameter[0], pfnVariable("kS1"));
  EXPECT_EQ(pSzene->vcParameter[1], pfnVariable("kS2"));
  EXPECT_EQ(pSzene->vcParameter[2], pfnVariable("0dummySzeneVar"));
  EXPECT_EQ(pSzene->vcParameter[3], pfnVariable("kS3"));
  EXPECT_EQ(pSzene->vcParameter[4], pfnVariable("1dummySzeneVar"));
  CObjekt* pDummy = pfnVariable("0dummySzeneVar");
  EXPECT_EQ(pDummy->eTyp, NEibHelfer::eObjKonstante);
  EXPECT_EQ(pDummy->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(pDummy->eCalcTyp, NEibHelfer::eCalcBit);
  EXPECT_EQ(NInternals::mpSzenen.at("presetscene - kS1"), pSzene);
  EXPECT_EQ(pfnObjekt("scene(kS1,kS2,kS3)--MsgOut")->eTyp, NEibHelfer::eObjMeldungAusgabe);
}

TEST_F(AufrufTest, LaterSceneWithSameFirstArgumentReplacesTheSceneEntry) {
  stfnAuswerten("scene(kT1, kT2)");
  // Same first argument, other second one: not refused as a duplicate, but the map entry now
  // points at the later scene.
  stfnAuswerten("scene(kT1, kT3)");
  EXPECT_EQ(NInternals::mpSzenen.at("presetscene - kT1")->stFunktional, "scene(kT1,kT3)");
}

TEST_F(AufrufTest, PresetsceneIsNamedAfterItsScene) {
  // The presetscene object is named after the scene of its first argument and gets no dummy
  // parameters: four arguments, four parameters.
  EXPECT_EQ(stfnAuswerten("presetscene(kP1, 1, kP2, 3)"), "presetscene(kP1,1,kP2,3)");
  CObjekt* pPreset = objekte[1];
  EXPECT_EQ(pPreset->eTyp, 149);
  EXPECT_EQ(pPreset->stName, "presetscene - kP1");
  EXPECT_EQ(pPreset->vcParameter.size(), 4u);
}

// ---- Constant arguments ----

TEST_F(AufrufTest, ConstantArgumentIsReplacedByTheConstantsValueObject) {
  CObjekt* pWert = pfnKonstante("kKonst", "5");
  // The constant's name is replaced by the value object recorded for it.
  EXPECT_EQ(stfnAuswerten("webbutton(kKonst)"), "webbutton(kKonst)");
  CObjekt* pKnopf = pfnObjekt("webbutton");
  ASSERT_EQ(pKnopf->vcParameter.size(), 1u);
  EXPECT_EQ(pKnopf->vcParameter[0], pWert);
}

TEST_F(AufrufTest, PlainNumberIsAConstantArgumentWithoutLookup) {
  // A plain number needs no table entry; a constant object named by its text is made.
  stfnAuswerten("webbutton(50)");
  CObjekt* pKnopf = pfnObjekt("webbutton");
  ASSERT_EQ(pKnopf->vcParameter.size(), 1u);
  EXPECT_EQ(pKnopf->vcParameter[0]->stName, "50");
}

// ---- Event functions, read, address ----

TEST_F(AufrufTest, AddressCallIsReplacedByItsArgument) {
  // The address call stays in the vector but points at its argument for replacement.
  EXPECT_EQ(stfnAuswerten("address(kAd)"), "address(kAd)");
  CObjekt* pAddress = objekte[1];
  EXPECT_EQ(pAddress->eTyp, NEibHelfer::eObjAddress);
  EXPECT_EQ(pAddress->pErsatz, pfnVariable("kAd"));
}

// Both the outer and the inner call point at kAk, so no replacement chain passes through an
// address object.
TEST_F(AufrufTest, NestedAddressCallsAreReplacedByTheEndOfTheChain) {
  stfnAuswerten("address(address(kAk))");
  EXPECT_EQ(objekte[1]->pErsatz, pfnVariable("kAk"));
  EXPECT_EQ(objekte[2]->pErsatz, pfnVariable("kAk"));
}

TEST_F(AufrufTest, AddressAsEventArgumentBecomesAnInputObject) {
  // As an event argument the address call becomes an input object itself and is not replaced.
  EXPECT_EQ(stfnAuswerten("event(address(kEv))"), "event(address(kEv))");
  CObjekt* pAddress = objekte[2];
  EXPECT_EQ(pAddress->eTyp, NEibHelfer::eObjInput);
  EXPECT_EQ(pAddress->pErsatz, nullptr);
  EXPECT_EQ(objekte[1]->vcParameter.at(0), pAddress);
}

TEST_F(AufrufTest, NotOfAnInputAsEventArgumentIsReplacedByTheInput) {
  pfnImportAdresse("\"Taste-1/1/1\"");
  // Inside event, the imported name stands for its input object, which becomes the not's
  // replacement.
  EXPECT_EQ(stfnAuswerten("event(!\"Taste-1/1/1\")"), "event(!\"Taste-1/1/1\")");
  CObjekt* pNicht = pfnObjekt("!");
  CObjekt* pInput = pNicht->vcParameter.at(0);
  EXPECT_EQ(pInput->eTyp, NEibHelfer::eObjInput);
  EXPECT_EQ(pNicht->pErsatz, pInput);
}

TEST_F(AufrufTest, NotOfAnAddressCallLeadsToTheAddressArgument) {
  // The address call is itself replaced: the not must not keep pointing at
  // an object that the minimisation removes.
  stfnAuswerten("event(!address(kEn))");
  CObjekt* pNicht = pfnObjekt("!");
  EXPECT_EQ(pNicht->pErsatz, pfnVariable("kEn"));
}

// ---- Time and date switches ----

TEST_F(AufrufTest, TimeSwitchParametersBeginWithTheSmallestUnit) {
  // wtime, cwtime, mtime and cmtime reorder both the text and the parameters to start with the
  // smallest unit: wtime(7, 30, 0, 8) becomes wtime(0,30,7,8). htime and chtime keep the written
  // text but reverse the parameters; date, month and day change nothing.
  struct SFall {
    const char* kstAufruf;
    const char* kstText;
    std::vector<std::string> vcParameter;
    int iTyp;
  };
  const SFall aFaelle[] = {
      {"wtime(7, 30, 0, 8)", "wtime(0,30,7,8)", {"0", "30", "7", "8"}, 9},
      {"cwtime(7, 30, 5, 1)", "cwtime(5,30,7,1)", {"5", "30", "7", "1"}, 10},
      {"HTime(7, 30, 0)", "htime(7,30,0)", {"0", "30", "7"}, 9},
      {"chtime(1, 2, 3)", "chtime(1,2,3)", {"3", "2", "1"}, 10},
      {"mtime(1, 2)", "mtime(2,1)", {"2", "1"}, 9},
      {"cmtime(1, 2)", "cmtime(2,1)", {"2", "1"}, 10},
      {"stime(59)", "stime(59)", {"59"}, 9},
      {"cstime(0)", "cstime(0)", {"0"}, 10},
      {"date(31, 12, 255)", "date(31,12,255)", {"31", "12", "255"}, 11},
      {"month(1, 2)", "month(1,2)", {"1", "2"}, 11},
      {"day(5)", "day(5)", {"5"}, 11},
  };
  for (const SFall& fall : aFaelle) {
    const std::size_t uVorher = objekte.size();
    EXPECT_EQ(stfnAuswerten(fall.kstAufruf), fall.kstText);
    CObjekt* pUhr = objekte[uVorher];
    EXPECT_EQ(pUhr->eTyp, fall.iTyp) << fall.kstAufruf;
    EXPECT_EQ(pUhr->stFunktional, fall.kstText);
    std::vector<std::string> vcNamen;
    for (CObjekt* p : pUhr->vcParameter) vcNamen.push_back(p->stName);
    EXPECT_EQ(vcNamen, fall.vcParameter) << fall.kstAufruf;
  }
}

TEST_F(AufrufTest, TimeSwitchArgumentsAreNeitherDependentsNorDependencies) {
  // Time-switch arguments are stored as parameters only.
  stfnAuswerten("stime(kSek)");
  CObjekt* pUhr = objekte[1];
  EXPECT_EQ(pUhr->vcParameter.at(0), pfnVariable("kSek"));
  EXPECT_TRUE(pfnVariable("kSek")->vcAbhaengigkeiten.empty());
  EXPECT_TRUE(pUhr->vcAbhaengigkeiten.empty());
}

TEST_F(AufrufTest, RangeErrorComesAfterTheArgumentsEvaluatedBeforeIt) {
  // The arguments are evaluated in parameter order, seconds first: 5 and then 0 become parameters,
  // and the hour 24 fails before the weekday is read. Object 0, the call and the two constants
  // make four objects.
  EXPECT_THROW(stfnAuswerten("wtime(24, 0, 5, 0)"), NMeldungen::CRuntimeError);
  // Call object, then the third and second arguments.
  ASSERT_EQ(objekte.size(), 4u);
  EXPECT_EQ(objekte[1]->vcParameter.size(), 2u);
  EXPECT_EQ(objekte[2]->stName, "5");
}

// ---- Timers ----

TEST_F(AufrufTest, AfterAndDelayGetU64AndB01DummyVariables) {
  // Each call takes two numbers from the shared dummy counter, a u64 and then a bit variable,
  // appended after the two arguments.
  for (const char* kstName : {"delay", "after"}) {
    const std::size_t uVorher = objekte.size();
    const unsigned uZaehler = NInternals::uDummyCount;
    const std::string stAufruf = std::string(kstName) + "(kD1, kD2)";
    EXPECT_EQ(stfnAuswerten(stAufruf), std::string(kstName) + "(kD1,kD2)");
    CObjekt* pTimer = objekte[uVorher];
    ASSERT_EQ(pTimer->vcParameter.size(), 4u);
    EXPECT_EQ(pTimer->vcParameter[0], pfnVariable("kD1"));
    EXPECT_EQ(pTimer->vcParameter[1], pfnVariable("kD2"));
    CObjekt* pLang = pTimer->vcParameter[2];
    CObjekt* pBit = pTimer->vcParameter[3];
    EXPECT_EQ(pLang->stName, std::to_string(uZaehler) + "dummyVar");
    EXPECT_EQ(pBit->stName, std::to_string(uZaehler + 1) + "dummyVar");
    EXPECT_EQ(pLang->eTyp, NEibHelfer::eObjKonstante);
    EXPECT_EQ(pLang->eBitLen, NEibHelfer::eBit64);
    EXPECT_EQ(pLang->eCalcTyp, NEibHelfer::eCalcUnsigned);
    EXPECT_EQ(pBit->eBitLen, NEibHelfer::eBit1);
    EXPECT_EQ(pBit->eCalcTyp, NEibHelfer::eCalcBit);
    // Both arguments make the timer their dependent.
    EXPECT_TRUE(bfnEnthaelt(pfnVariable("kD1")->vcAbhaengigkeiten, pTimer));
    EXPECT_TRUE(bfnEnthaelt(pfnVariable("kD2")->vcAbhaengigkeiten, pTimer));
  }
  // Two calls, two dummies each, from 0 after SetUp.
  EXPECT_EQ(NInternals::uDummyCount, 4u);
}

TEST_F(AufrufTest, CycleGetsOneU64DummyVariable) {
  // cycle gets a single u64 dummy as its third parameter.
  EXPECT_EQ(stfnAuswerten("cycle(10, 30)"), "cycle(10,30)");
  CObjekt* pZyklus = objekte[1];
  EXPECT_EQ(pZyklus->eTyp, 57);
  ASSERT_EQ(pZyklus->vcParameter.size(), 3u);
  EXPECT_EQ(pZyklus->vcParameter[2]->stName, "0dummyVar");
  EXPECT_EQ(pZyklus->vcParameter[2]->eBitLen, NEibHelfer::eBit64);
}

TEST_F(AufrufTest, DummyVariablesOfScenesAndTimersShareOneCounter) {
  // The scene takes number 0 with its own suffix, so the following cycle gets 1.
  stfnAuswerten("scene(kC1, kC2)");
  stfnAuswerten("cycle(kC3, kC4)");
  EXPECT_NE(NInternals::mpVariablen.count("0dummySzeneVar"), 0u);
  EXPECT_NE(NInternals::mpVariablen.count("1dummyVar"), 0u);
}

TEST_F(AufrufTest, AftercLinksItsThirdArgumentAsDependent) {
  EXPECT_EQ(stfnAuswerten("afterc(kF1, kF2, kF3)"), "afterc(kF1,kF2,kF3)");
  CObjekt* pTimer = objekte[1];
  EXPECT_EQ(pTimer->eTyp, NEibHelfer::eObjAfterc);
  ASSERT_EQ(pTimer->vcParameter.size(), 4u);
  EXPECT_EQ(pTimer->vcParameter[3]->stName, "0dummyVar");
  EXPECT_EQ(pTimer->vcParameter[3]->eBitLen, NEibHelfer::eBit1);
  // At statement level the first two follow the call's own (unset) flags.
  EXPECT_FALSE(bfnEnthaelt(pfnVariable("kF1")->vcAbhaengigkeiten, pTimer));
  // Only the third argument is linked, and in the opposite direction: the timer lists kF3 as its
  // dependent, not kF3 the timer.
  EXPECT_TRUE(bfnEnthaelt(pTimer->vcAbhaengigkeiten, pfnVariable("kF3")));
  EXPECT_FALSE(bfnEnthaelt(pfnVariable("kF3")->vcAbhaengigkeiten, pTimer));
}

// ---- initga ----

TEST_F(AufrufTest, InitgaMarksTheImportedAddressAndMakesNoCallObject) {
  CObjekt* pAdresse = pfnImportAdresse("\"Licht-1/2/3\"");
  const std::size_t uVorher = objekte.size();
  // initga only sets the flag on the address: no call object is appended.
  EXPECT_EQ(stfnAuswerten("initga(\"Licht-1/2/3\")"), "initga(\"Licht-1/2/3\")");
  EXPECT_TRUE(pAdresse->bInitGA);
  EXPECT_EQ(objekte.size(), uVorher);
}

TEST_F(AufrufTest, InitgaWithTypeSuffixTypesTheInputObject) {
  CObjekt* pAdresse = pfnImportAdresse("\"Dimmer-1/2/4\"");
  // The suffix types the input object that reads the address, not the address itself.
  EXPECT_EQ(stfnAuswerten("initga(\"Dimmer-1/2/4\"u08)"), "initga(\"Dimmer-1/2/4\"u08)");
  EXPECT_TRUE(pAdresse->bInitGA);
  CObjekt* pInput = pfnObjekt("input");
  EXPECT_EQ(pInput->eBitLen, NEibHelfer::eBit8);
  EXPECT_EQ(pInput->eCalcTyp, NEibHelfer::eCalcUnsigned);
}

TEST_F(AufrufTest, InitgaOfComobjectMarksEveryAddress) {
  CObjekt* pA = pfnImportAdresse("\"A-1/2/3\"");
  CObjekt* pB = pfnImportAdresse("\"B-1/2/5\"");
  // Every address inside comobject is marked.
  EXPECT_EQ(stfnAuswerten("initga(comobject(\"A-1/2/3\", \"B-1/2/5\"))"),
            "initga(comobject(\"A-1/2/3\",\"B-1/2/5\"))");
  EXPECT_TRUE(pA->bInitGA);
  EXPECT_TRUE(pB->bInitGA);
}

TEST_F(AufrufTest, InitgaOfPrefixOperatorMarksItsOperand) {
  CObjekt* pA = pfnImportAdresse("\"P-3/3/3\"");
  // The prefix operator is marked through to its operand and left out of the returned text.
  EXPECT_EQ(stfnAuswerten("initga(!\"P-3/3/3\")"), "initga(\"P-3/3/3\")");
  EXPECT_TRUE(pA->bInitGA);
}

TEST_F(AufrufTest, InitgaOfAnEmptyComobjectKeepsItsParentheses) {
  EXPECT_EQ(stfnAuswerten("initga(comobject())"), "initga(comobject())");
}

TEST_F(AufrufTest, SharedCallStandsAsEmptyObjectForItsSecondOccurrence) {
  sOptions.bNoDupe = true;
  // With bNoDupe on, the second call, identical once blanks are dropped, is not built again.
  EXPECT_EQ(stfnAuswerten("abs(kGeteilt)"), "abs(kGeteilt)");
  CObjekt* pAbs = objekte[1];
  const std::size_t uVorher = objekte.size();
  EXPECT_EQ(stfnAuswerten("abs( kGeteilt )"), "abs(kGeteilt)");
  ASSERT_EQ(objekte.size(), uVorher + 1);
  // It adds exactly one empty object, which the first call records in its list.
  EXPECT_EQ(objekte.back()->eTyp, NEibHelfer::eObjLeer);
  ASSERT_EQ(pAbs->vcLeerObjekte.size(), 1u);
  EXPECT_EQ(pAbs->vcLeerObjekte[0], objekte.back());
  sOptions.bNoDupe = false;
}

// ---- Errors: number and exact message of every refused call ----

struct SFehlerFall {
  const char* kstAnweisung;
  int iParentTyp;
  // Selects which of the two exception types the row must throw.
  bool bSyntax;  // CSyntaxError, else CRuntimeError
  int iCode;
  const char* kstMeldung;
  // The argument's own evaluation may refuse the argument first: compare
  // the text before the first context, and that the call is named.
  bool bNurRahmen = false;
};

// Each expected message is the text, then " in >context< ", where context is the text built up to
// the failing point; the range errors show how far the reordered text got.
const SFehlerFall kaFehlerFaelle[] = {
    {"foo(1)", 0xffff, true, 6, "Funktion unbekannt in >foo< "},
    {"input(1)", 0xffff, true, 6, "Funktion unbekannt in >input< "},
    {"write(kX, 1)", 0xffff, true, 106, "Funktion darf nur im then-Zweig stehen:  in >write< "},
    {"ReadFlash(1)", 0xffff, true, 106, "Funktion darf nur im then-Zweig stehen:  in >readflash< "},
    {"wtime(1, 2, 3)", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >wtime< "},
    {"stringformat(1, 2, 3)", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >stringformat< "},
    {"scene()", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >scene< "},
    {"presetscene()", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >presetscene< "},
    {"delay(1)", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >delay< "},
    {"wtime(24, 0, 0, 0)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:23] in >wtime(0,0< "},
    {"wtime(0, 0, 0, 9)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:8] in >wtime(0,0,0< "},
    {"htime(0, 60, 0)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:59] in >htime(< "},
    {"day(0)", 0xffff, false, 17, "Vorgabewert zu klein für gegebenen Datentyp [1:31] in >day(< "},
    {"stime(60)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:59] in >stime(< "},
    {"date(1, 13, 0)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [1:12] in >date(1< "},
    {"stime(99999999999)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:59] in >stime(< "},
    // A plain number is a u08 literal: its own range check comes first.
    {"cycle(256, 0)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:255] in >256<  in >cycle< "},
    {"cycle(1, 60)", 0xffff, false, 16, "Vorgabewert zu groß für gegebenen Datentyp [0:59] in >cycle(1,60< "},
    {"cycle(-1, 0)", 0xffff, false, 17, "Vorgabewert zu klein für gegebenen Datentyp [0:255] in >-1<  in >cycle< "},
    {"event(5)", 0xffff, true, 18, "Ungültiger Datentyp in >event(5< "},
    {"event(!kN)", 0xffff, true, 48, "Unerlaubter Argumenttyp in  in >event(!kN)< "},
    {"event(abs(1))", 0xffff, true, 48, "Unerlaubter Argumenttyp in  in >event(abs(1))< "},
    {"read(!kR)", 0xffff, true, 48, "Unerlaubter Argumenttyp in  in >read(!kR)< "},
    {"webbutton(kKeine)", 0xffff, false, 76, "Konstantes Argument erwartet: >kKeine< in >webbutton(kKeine< "},
    {"webbutton(1b01)", 0xffff, false, 76, "Konstantes Argument erwartet: >1b01< in >webbutton(1b01< "},
    {"webbutton(kText)", 0xffff, false, 76, "Konstantes Argument erwartet: >kText< in >webbutton(kText< "},
    {"initga(\"Licht-1/2/3\")", 26, true, 88,
     "Funktion hat keine Abhängigkeit und Rückgabewertinitga in >initga< "},
    {"initga()", 0xffff, true, 10, "Falsche Anzahl von Argumente von  in >initga< "},
    {"initga(\"Licht-1/2/3\", \"Licht-1/2/3\")", 0xffff, true, 10,
     "Falsche Anzahl von Argumente von  in >initga< "},
    {"initga(kX)", 0xffff, true, 88, "Unerlaubter Argumenttyp in  in >initga< "},
    {"initga(Comobject(\"Licht-1/2/3\"))", 0xffff, true, 88, "Unerlaubter Argumenttyp in  in >initga< "},
    {"initga(comobject(\"Licht-1/2/3\", kX))", 0xffff, true, 88,
     "Unerlaubter Argumenttyp in >initga(comobject(\"Licht-1/2/3\",kX,< "},
    {"initga(!kX)", 0xffff, true, 88, "Unerlaubter Argumenttyp in >initga< "},
    {"initga(\"Geist-1/1/1\")", 0xffff, true, 88,
     "Adresse nicht bekanntinitga(\"Geist-1/1/1\") in >initga(\"Geist-1/1/1\")< "},
    {"initga(comobject(\"Geist-1/1/1\"))", 0xffff, true, 88,
     "Adresse nicht bekanntinitga(comobject(\"Geist-1/1/1\", in >initga(comobject(\"Geist-1/1/1\",< "},
    {"initga(-\"Geist-1/1/1\")", 0xffff, true, 88,
     "Adresse nicht bekanntinitga(\"Geist-1/1/1\") in >initga(\"Geist-1/1/1\")< "},
    {"initga(\"Licht-1/2/3\"u17)", 0xffff, true, 18, "Ungültiger Datentyp in >initga(\"Licht-1/2/3\"u17)< ", true},
    {"initga(\"Fehlt-7/7/7\")", 0xffff, true, 15,
     "EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise. in >\"Fehlt-7/7/7\"<  in "
     ">initga< "},
};

TEST_F(AufrufTest, EveryRefusedCallGivesItsNumberAndMessage) {
  for (const SFehlerFall& fall : kaFehlerFaelle) {
    // A fresh state per row, so dummy counters, scenes and variables of earlier rows do not change
    // the messages.
    SetUp();
    pfnImportAdresse("\"Licht-1/2/3\"");
    // An input object without imported address: initga finds no address.
    pfnInputObjekt("\"Geist-1/1/1\"");
    // A text constant: webbutton refuses it as non-numeric with 76.
    NInternals::mpKonstanteCXX["kText"] = "abc";
    int iCode = 0;
    std::string stMeldung;
    try {
      stfnAuswerten(fall.kstAnweisung, EProcObjectType(fall.iParentTyp));
    } catch (const NMeldungen::CSyntaxError& e) {
      EXPECT_TRUE(fall.bSyntax) << fall.kstAnweisung;
      iCode = e.eID;
      stMeldung = e.stMeldung;
    } catch (const NMeldungen::CRuntimeError& e) {
      EXPECT_FALSE(fall.bSyntax) << fall.kstAnweisung;
      iCode = e.eID;
      stMeldung = e.stMeldung;
    }
    EXPECT_EQ(iCode, fall.iCode) << fall.kstAnweisung;
    const std::string stErwartet = fall.kstMeldung;
    if (fall.bNurRahmen) {
      // Only the part before the first " in >" is compared, plus a check that the initga call is
      // named somewhere.
      const std::string stText = stErwartet.substr(0, stErwartet.find(" in >"));
      EXPECT_EQ(stMeldung.substr(0, stText.size()), stText) << fall.kstAnweisung;
      EXPECT_NE(stMeldung.find(" in >initga"), std::string::npos) << fall.kstAnweisung;
    } else {
      EXPECT_EQ(stMeldung, stErwartet) << fall.kstAnweisung;
    }
  }
}

TEST_F(AufrufTest, SameSceneWrittenTwiceIsRefused) {
  stfnAuswerten("scene(kQ1, kQ2)");
  try {
    // Blanks differ, but the normalised text matches the earlier scene, so the call is refused
    // with 63.
    stfnAuswerten("scene(kQ1,  kQ2)");
    ADD_FAILURE() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 63);
    EXPECT_EQ(e.stMeldung, "Szene wurde doppelt definiert: in >scene(kQ1,kQ2< ");
  }
}

TEST_F(AufrufTest, MessagesAreTranslated) {
  // After switching to English the message starts with the translated syntax text and holds no
  // German word from it.
  NMeldungen::ifnInitMeldungen("usa");
  try {
    stfnAuswerten("wtime(1, 2, 3)");
    ADD_FAILURE() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 10);
    EXPECT_NE(e.stMeldung.rfind(NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "), 0),
              std::string::npos);
    EXPECT_EQ(e.stMeldung.find("Falsche"), std::string::npos);
  }
}

using AufrufTod = AufrufTest;

// A separate suite name for the tests in which the process ends.
TEST_F(AufrufTod, TypeConflictWhileEvaluatingTheInitgaArgumentIsAUserError) {
  pfnImportAdresse("\"Fest-2/2/2\"");
  // The input object already has u08, so the b01 suffix conflicts and ends the run with 12.
  pfnObjekt("input")->bmfSetzeTyp(NEibHelfer::TEibTyp(NEibHelfer::eBit8, NEibHelfer::eCalcUnsigned));
  // The report goes to the console; send it where the death test reads.
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        stfnAuswerten("initga(\"Fest-2/2/2\"b01)");
      },
      ::testing::ExitedWithCode(12), "Falscher Datentyp.* in >initga\\(\"Fest-2/2/2\"b01\\)<");
}

TEST_F(AufrufTod, SerialPortCallsNeedAnInterfaceOtherThanTheGatewayModule) {
  // With the default interface and with "GM" the serial calls end the run with 67; with an IP
  // interface the call is built.
  EXPECT_EXIT(stfnAuswerten("readrs232(kRx, 1)"), ::testing::ExitedWithCode(67), "");
  sOptions.stInterface = "GM";
  EXPECT_EXIT(stfnAuswerten("sendrs232(kTx)"), ::testing::ExitedWithCode(67), "");
  sOptions.stInterface = "192.168.0.10";
  EXPECT_EQ(stfnAuswerten("sendrs232(kTx)"), "sendrs232(kTx)");
}

}  // namespace
