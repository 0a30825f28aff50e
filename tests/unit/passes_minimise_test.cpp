#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/passes/passes.h"

namespace {

using namespace NEibHelfer;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

const EProcObjectType kePlus = EProcObjectType(23);

class MinimiereTest : public ::testing::Test {
 protected:
  void SetUp() override { NVelqor::vfnObjektTabellenZuruecksetzen(); }
  void TearDown() override { NVelqor::vfnObjektTabellenZuruecksetzen(); }

  CObjekt* pmfNeu(EProcObjectType eTyp, const std::string& stName, EBitLen eBit = eBitUndef,
                  ECalcType eCalc = eCalcUndef) {
    vcBesitz.push_back(std::make_unique<CObjekt>());
    CObjekt* p = vcBesitz.back().get();
    p->eTyp = eTyp;
    p->stName = stName;
    p->eBitLen = eBit;
    p->eCalcTyp = eCalc;
    return p;
  }

  std::vector<std::unique_ptr<CObjekt>> vcBesitz;
};

TEST_F(MinimiereTest, GroupAddressesGetTheDefaultOfTheirBitLength) {
  struct SFall {
    EBitLen eBit;
    ECalcType eCalcVorher;
    ECalcType eCalcNachher;
  };
  const SFall kaFaelle[] = {
      {eBit16, eCalcUndef, eCalcFloat},       {eBit1, eCalcUndef, eCalcBit},
      {eBit14Byte, eCalcUndef, eCalcString},  {eBit40, eCalcUndef, eCalcUndef},
      {eBit8, eCalcSigned, eCalcSigned},      {eBit8, eCalcUndef, eCalcUnsigned},
      {eBit64, eCalcUndef, eCalcDateTime},    {eBitUndef, eCalcUndef, eCalcUndef},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(kstfnEibTyp(TEibTyp(f.eBit, f.eCalcVorher)));
    TObjektVektor vc{pmfNeu(eObjGruppenadresse, "1/2/3", f.eBit, f.eCalcVorher)};
    NVelqor::vfnDefaultEibTypen(vc);
    EXPECT_EQ(vc[0]->eBitLen, f.eBit);
    EXPECT_EQ(vc[0]->eCalcTyp, f.eCalcNachher);
    EXPECT_FALSE(vc[0]->bBitLenFest || vc[0]->bCalcTypFest || vc[0]->bTypKomplett);
  }
}

TEST_F(MinimiereTest, InputObjectsTakeTheirGroupAddressType) {
  struct SFall {
    const char* kstFall;
    TEibTyp tParameter;
    TEibTyp tErwartet;
  };
  const SFall kaFaelle[] = {
      {"u08 stays u08", {eBit8, eCalcUnsigned}, {eBit8, eCalcUnsigned}},
      {"4 bit u becomes 4 bit b", {eBit4, eCalcUnsigned}, {eBit4, eCalcBit}},
      {"16 bit without calc type becomes f16", {eBit16, eCalcUndef}, {eBit16, eCalcFloat}},
      {"s16 stays s16", {eBit16, eCalcSigned}, {eBit16, eCalcSigned}},
      {"14 byte always c", {eBit14Byte, eCalcUnsigned}, {eBit14Byte, eCalcString}},
      {"5 byte without calc type stays open", {eBit40, eCalcUndef}, {eBit40, eCalcUndef}},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    CObjekt* pGA = pmfNeu(eObjGruppenadresse, "ga", f.tParameter.first, f.tParameter.second);
    CObjekt* pInput = pmfNeu(eObjInput, "input");
    pInput->vcParameter = {pGA};
    TObjektVektor vc{pInput};
    NVelqor::vfnDefaultEibTypen(vc);
    EXPECT_EQ(TEibTyp(pInput->eBitLen, pInput->eCalcTyp), f.tErwartet);
    EXPECT_FALSE(pInput->bBitLenFest || pInput->bCalcTypFest);
  }
}

TEST_F(MinimiereTest, ObjectsWithACalcTypeAndOtherKindsStayAsTheyAre) {
  CObjekt* pInput = pmfNeu(eObjInput, "input", eBit8, eCalcSigned);
  pInput->vcParameter = {pmfNeu(eObjGruppenadresse, "ga", eBit16, eCalcFloat)};
  CObjekt* pVariable = pmfNeu(eObjVariable, "v", eBit16, eCalcUndef);
  TObjektVektor vc{pInput, pVariable};
  NVelqor::vfnDefaultEibTypen(vc);
  EXPECT_EQ(TEibTyp(pInput->eBitLen, pInput->eCalcTyp), TEibTyp(eBit8, eCalcSigned));
  EXPECT_EQ(TEibTyp(pVariable->eBitLen, pVariable->eCalcTyp), TEibTyp(eBit16, eCalcUndef));
}

TEST_F(MinimiereTest, InputObjectWithoutParameterIsInternalError140) {
  TObjektVektor vc{pmfNeu(eObjInput, "input")};
  EXPECT_EXIT(NVelqor::vfnDefaultEibTypen(vc), ::testing::ExitedWithCode(140), "");
}

// address(x): the call is replaced by x everywhere and leaves the vector.
TEST_F(MinimiereTest, ReplacedCallIsMergedIntoItsArgument) {
  CObjekt* pTor = pmfNeu(eObjThen, "if_then");
  CObjekt* pX = pmfNeu(eObjVariable, "x");
  CObjekt* pAdresse = pmfNeu(eObjAddress, "address");
  CObjekt* pT1 = pmfNeu(kePlus, "t1");
  CObjekt* pT2 = pmfNeu(kePlus, "t2");
  CObjekt* pT3 = pmfNeu(kePlus, "t3");
  pX->pTor = pTor;  // the call has no gate: x loses its own
  pX->vcAbhaengigkeiten = {pAdresse, pT3};
  pAdresse->vcParameter = {pX};
  pAdresse->pErsatz = pX;
  pAdresse->vcAbhaengigkeiten = {pT1, pT3, pX};
  pT1->vcParameter = {pAdresse, pT2};
  pT2->vcParameter = {pAdresse, pAdresse};
  pT2->vcAbhaengigkeiten = {pAdresse};
  pT3->vcAbhaengigkeiten = {pAdresse, pX};  // both: one entry stays
  TObjektVektor vc{pTor, pX, pAdresse, pT1, pT2, pT3};

  NVelqor::vfnMinimiereBaum(vc);

  EXPECT_EQ(vc, (TObjektVektor{pTor, pX, pT1, pT2, pT3}));
  EXPECT_EQ(pX->vcAbhaengigkeiten, (TObjektVektor{pT3, pT1}));
  EXPECT_EQ(pX->pTor, nullptr);
  EXPECT_EQ(pT1->vcParameter, (TObjektVektor{pX, pT2}));
  EXPECT_EQ(pT2->vcParameter, (TObjektVektor{pX, pX}));
  EXPECT_EQ(pT2->vcAbhaengigkeiten, TObjektVektor{pX});
  EXPECT_EQ(pT3->vcAbhaengigkeiten, TObjektVektor{pX});
  EXPECT_EQ(pAdresse->pErsatz, pX);  // replacement pointers stay
  for (std::size_t i = 0; i < vc.size(); ++i) EXPECT_EQ(NInternals::mpIndex[vc[i]], static_cast<int>(i));
  EXPECT_EQ(NInternals::mpIndex[pAdresse], 2);  // the removed object's entry is kept
}

TEST_F(MinimiereTest, ReplacementTakesTheGateOfTheReplacedObject) {
  CObjekt* pTor = pmfNeu(eObjElse, "if_else");
  CObjekt* pX = pmfNeu(kePlus, "x");
  CObjekt* pA = pmfNeu(kePlus, "a");
  pA->pTor = pTor;
  pA->pErsatz = pX;
  TObjektVektor vc{pTor, pA, pX};
  NVelqor::vfnMinimiereBaum(vc);
  EXPECT_EQ(vc, (TObjektVektor{pTor, pX}));
  EXPECT_EQ(pX->pTor, pTor);
}

// A replaced by B, B by C: every reference ends at C, in either order.
TEST_F(MinimiereTest, ReplacementChainsAreFollowedToTheirEnd) {
  for (bool bAVorB : {true, false}) {
    SCOPED_TRACE(bAVorB ? "A before B" : "B before A");
    CObjekt* pC = pmfNeu(kePlus, "c");
    CObjekt* pB = pmfNeu(kePlus, "b");
    CObjekt* pA = pmfNeu(kePlus, "a");
    CObjekt* pT = pmfNeu(kePlus, "t");
    CObjekt* pD = pmfNeu(kePlus, "d");
    pA->pErsatz = pB;
    pB->pErsatz = pC;
    pT->vcParameter = {pA, pB};
    pT->vcAbhaengigkeiten = {pA, pB, pD};
    pA->vcAbhaengigkeiten = {pD};
    pB->vcAbhaengigkeiten = {pT};
    TObjektVektor vc = bAVorB ? TObjektVektor{pC, pA, pB, pT, pD} : TObjektVektor{pC, pB, pA, pT, pD};
    NVelqor::vfnMinimiereBaum(vc);
    EXPECT_EQ(vc, (TObjektVektor{pC, pT, pD}));
    EXPECT_EQ(pT->vcParameter, (TObjektVektor{pC, pC}));
    EXPECT_EQ(pT->vcAbhaengigkeiten, (TObjektVektor{pC, pD}));
    EXPECT_EQ(pC->vcAbhaengigkeiten, bAVorB ? (TObjektVektor{pD, pT}) : (TObjektVektor{pT, pD}));
  }
}

TEST_F(MinimiereTest, VectorWithoutReplacementsIsUnchanged) {
  CObjekt* pA = pmfNeu(kePlus, "a");
  CObjekt* pB = pmfNeu(kePlus, "b");
  pA->vcAbhaengigkeiten = {pB};
  pB->vcParameter = {pA};
  TObjektVektor vc{pA, pB};
  NVelqor::vfnMinimiereBaum(vc);
  EXPECT_EQ(vc, (TObjektVektor{pA, pB}));
  EXPECT_EQ(pA->vcAbhaengigkeiten, TObjektVektor{pB});
  EXPECT_EQ(pB->vcParameter, TObjektVektor{pA});
  EXPECT_EQ(NInternals::mpIndex.size(), 2u);
  EXPECT_EQ(NInternals::mpIndex[pA], 0);
  EXPECT_EQ(NInternals::mpIndex[pB], 1);
}

TEST_F(MinimiereTest, ReplaceLeavesTheReplacedObjectAlone) {
  CObjekt* pA = pmfNeu(kePlus, "a");
  CObjekt* pN = pmfNeu(kePlus, "n");
  pA->vcParameter = {pA};
  pA->vcAbhaengigkeiten = {pN};
  NVelqor::vfnErsetze(*pA, pA, pN);
  EXPECT_EQ(pA->vcParameter, TObjektVektor{pA});
  EXPECT_EQ(pA->vcAbhaengigkeiten, TObjektVektor{pN});
}

}  // namespace
