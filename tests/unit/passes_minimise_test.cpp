/*
 * Tests two NVelqor passes. vfnDefaultEibTypen fills in the calc types of group addresses and
 * input objects. vfnMinimiereBaum drops every object that has a pErsatz, redirects all references
 * to the end of its replacement chain, and hands gates over to the replacement. Hand-built cases
 * fix each rule. vfnMinimiereSchlicht redoes the minimisation with one vfnErsetze per reference,
 * and runs on random graphs that are built twice from numbers so both results can be compared.
 * Each test resets the shared object tables, including NInternals::mpIndex, before and after it
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/passes/passes.h"

namespace {

using namespace NEibHelfer;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

const EProcObjectType kePlus = EProcObjectType(23);

class MinimiereTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps mpIndex entries of one test out of the next.
  // VectorWithoutReplacementsIsUnchanged counts those entries.
  void SetUp() override { NVelqor::vfnObjektTabellenZuruecksetzen(); }
  void TearDown() override { NVelqor::vfnObjektTabellenZuruecksetzen(); }

  // The fixture owns every object it creates, so the raw pointers in the vectors stay valid until
  // the test ends. Bit length and calc type default to undefined.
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
  // Group addresses: an undefined calc type is derived from the bit length, and a calc type
  // already set is kept. A 40-bit or undefined bit length leaves the calc type undefined.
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
    // None of the "fixed" flags may be set by taking a default.
    EXPECT_FALSE(vc[0]->bBitLenFest || vc[0]->bCalcTypFest || vc[0]->bTypKomplett);
  }
}

TEST_F(MinimiereTest, InputObjectsTakeTheirGroupAddressType) {
  struct SFall {
    const char* kstFall;
    TEibTyp tParameter;
    TEibTyp tErwartet;
  };
  // An input object copies the type of its first parameter, the group address, and the
  // group-address rules apply to it. A 4-bit unsigned type becomes a bit type, and a 14-byte type
  // is always a string, even when it was given as unsigned.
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
  // An input with its own calc type ignores its group address. A variable is not an input or a
  // group address, so its undefined calc type stays undefined.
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
  // An input object with no parameter has no group address to take a type from, and the pass exits
  // with code 140. The expected message is empty, so any output matches.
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
  // x's own entry for the call is dropped rather than becoming a reference to itself. t3 stays
  // once, although x and the call both listed it. The call's remaining dependent t1 is appended,
  // and the call's entry for x is skipped.
  EXPECT_EQ(pX->vcAbhaengigkeiten, (TObjektVektor{pT3, pT1}));
  EXPECT_EQ(pX->pTor, nullptr);
  EXPECT_EQ(pT1->vcParameter, (TObjektVektor{pX, pT2}));
  EXPECT_EQ(pT2->vcParameter, (TObjektVektor{pX, pX}));
  EXPECT_EQ(pT2->vcAbhaengigkeiten, TObjektVektor{pX});
  EXPECT_EQ(pT3->vcAbhaengigkeiten, TObjektVektor{pX});
  EXPECT_EQ(pAdresse->pErsatz, pX);  // replacement pointers stay
  // Each object left in the vector has its new position in mpIndex. For example, t1 moves from 3
  // to 2.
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
    // When a is handled first, c gains a's dependency d before b's dependency t. In the other
    // order, t comes first.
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
  // With nothing replaced, mpIndex holds exactly the two objects, at their unchanged positions.
  EXPECT_EQ(NInternals::mpIndex.size(), 2u);
  EXPECT_EQ(NInternals::mpIndex[pA], 0);
  EXPECT_EQ(NInternals::mpIndex[pB], 1);
}

TEST_F(MinimiereTest, ReplaceLeavesTheReplacedObjectAlone) {
  CObjekt* pA = pmfNeu(kePlus, "a");
  CObjekt* pN = pmfNeu(kePlus, "n");
  pA->vcParameter = {pA};
  pA->vcAbhaengigkeiten = {pN};
  // When the object being edited is the old target itself, its own lists are not rewritten. Its
  // self-reference stays, and n is not added a second time.
  NVelqor::vfnErsetze(*pA, pA, pN);
  EXPECT_EQ(pA->vcParameter, TObjektVektor{pA});
  EXPECT_EQ(pA->vcAbhaengigkeiten, TObjektVektor{pN});
}

// ---- The minimisation against its plain form on generated graphs ----

// The minimisation as one vfnErsetze per reference, each a pass over the
// whole list it edits: the reference for the minimisation, which must
// leave every list, gate and the vector exactly as this does.
CObjekt* pfnSchlichtesEnde(CObjekt* pObjekt) {
  // Follows pErsatz until an object has none, or until an object is met a second time. For a chain
  // a→b→c it returns c. For a circle a→b→a, started at a, it returns a; vfnMinimiereSchlicht then
  // skips a because the end equals the start.
  std::unordered_set<const CObjekt*> setGesehen;
  while (pObjekt->pErsatz != nullptr && setGesehen.insert(pObjekt).second) pObjekt = pObjekt->pErsatz;
  return pObjekt;
}

void vfnMinimiereSchlicht(std::vector<CObjekt*>& vc) {
  using TVerweise = std::unordered_map<const CObjekt*, std::vector<CObjekt*>>;
  // Notes only targets that are themselves replaced. It skips the referrer when that referrer was
  // noted last, so an object that lists the target in both of its lists, or twice, is noted once.
  auto vfnEintragen = [](TVerweise& mp, const CObjekt* pZiel, CObjekt* pVon) {
    if (pZiel == nullptr || pZiel->pErsatz == nullptr) return;
    std::vector<CObjekt*>& vcVon = mp[pZiel];
    if (vcVon.empty() || vcVon.back() != pVon) vcVon.push_back(pVon);
  };
  TVerweise mpVerweise;
  // For each replaced object, the map lists the objects that refer to it, in vector order.
  for (CObjekt* p : vc) {
    for (const CObjekt* pZiel : p->vcAbhaengigkeiten) vfnEintragen(mpVerweise, pZiel, p);
    for (const CObjekt* pZiel : p->vcParameter) vfnEintragen(mpVerweise, pZiel, p);
  }
  for (CObjekt* pAlt : vc) {
    if (pAlt->pErsatz == nullptr) continue;
    CObjekt* pNeu = pfnSchlichtesEnde(pAlt);
    if (pNeu == pAlt) continue;
    // The list is moved out and its key erased, so referrers noted later for pAlt cannot be
    // rewritten a second time.
    const std::vector<CObjekt*> vcVon = std::move(mpVerweise[pAlt]);
    mpVerweise.erase(pAlt);
    for (CObjekt* pVon : vcVon) {
      // pNeu is merged separately below. pAlt's own lists stay untouched, as
      // ReplaceLeavesTheReplacedObjectAlone requires.
      if (pVon == pNeu || pVon == pAlt) continue;
      NVelqor::vfnErsetze(*pVon, pAlt, pNeu);
      // pNeu still has a pErsatz only when its chain ran into a circle. Noting the referrer then
      // lets pNeu's own turn redirect the referrer again.
      vfnEintragen(mpVerweise, pNeu, pVon);
    }
    // Only a replacement that is in the vector absorbs pAlt. The merge can give it pAlt's
    // dependencies, so replaced ones among them are noted as referenced from pNeu.
    if (std::find(vc.begin(), vc.end(), pNeu) != vc.end()) {
      NVelqor::vfnErsetze(*pNeu, pAlt, pNeu);
      for (const CObjekt* pAbh : pAlt->vcAbhaengigkeiten) vfnEintragen(mpVerweise, pAbh, pNeu);
    }
  }
  // Every object with a replacement leaves the vector, including objects whose chain ended in a
  // circle.
  vc.erase(std::remove_if(vc.begin(), vc.end(), [](const CObjekt* p) { return p->pErsatz != nullptr; }), vc.end());
}

// A generated graph as numbers, so that it can be built twice.
struct SGraph {
  int iObjekte = 0;
  std::vector<int> vcOrdnung;                // objects in the vector, in order
  // -1 means no replacement or no gate.
  std::vector<int> vcErsatz, vcTor;          // -1: none
  std::vector<std::vector<int>> vcAbh, vcPar;  // -1 in a parameter list: nullptr
};

// Describes one kind of random graph, sized and shaped by these fields.
struct SGraphArt {
  const char* kstName;
  int iObjekte;
  int iNaben;             // objects that many others refer to or that replace many
  int iNabenGrad;         // references from or to each of them
  int iErsetztProzent;    // share of objects with a replacement
  bool bKreise;           // replacements may run in circles
  bool bNabeAlsZiel;      // the replaced objects go to the hubs
};

SGraph sfnErzeuge(const SGraphArt& art, std::mt19937& zufall) {
  auto iZahl = [&](int iBis) { return static_cast<int>(zufall() % static_cast<unsigned>(iBis)); };
  SGraph g;
  const int n = g.iObjekte = art.iObjekte;
  g.vcErsatz.assign(n, -1);
  g.vcTor.assign(n, -1);
  g.vcAbh.resize(n);
  g.vcPar.resize(n);
  for (int i = 0; i < n; ++i) {
    if (iZahl(100) < art.iErsetztProzent) {
      // Mostly to an earlier object, as the evaluator makes them; to any
      // object where circles are allowed.
      const int iZiel = art.bNabeAlsZiel && iZahl(4) != 0 ? iZahl(art.iNaben) : iZahl(art.bKreise ? n : std::max(i, 1));
      // An object is never its own replacement. For i = 0 without circles, the only target is 0,
      // so object 0 is never replaced in that case.
      if (iZiel != i) g.vcErsatz[i] = iZiel;
    }
    // About one object in five gets a gate, drawn from any object.
    if (iZahl(5) == 0) g.vcTor[i] = iZahl(n);
    for (int k = iZahl(4); k > 0; --k) g.vcAbh[i].push_back(iZahl(n));
    // About one parameter entry in ten is null.
    for (int k = iZahl(4); k > 0; --k) g.vcPar[i].push_back(iZahl(10) == 0 ? -1 : iZahl(n));
    if (iZahl(8) == 0 && !g.vcAbh[i].empty()) g.vcAbh[i].push_back(g.vcAbh[i].front());  // a duplicate
  }
  // Hubs: long dependency and parameter lists, and many references to them.
  for (int h = 0; h < art.iNaben && h < n; ++h) {
    for (int k = 0; k < art.iNabenGrad; ++k) {
      g.vcAbh[h].push_back(iZahl(n));
      g.vcPar[h].push_back(iZahl(n));
      g.vcAbh[iZahl(n)].push_back(h);
    }
  }
  for (int i = 0; i < n; ++i)
    if (iZahl(10) != 0) g.vcOrdnung.push_back(i);  // some stay outside the vector
  // After shuffling, the vector order is unrelated to the object numbers.
  std::shuffle(g.vcOrdnung.begin(), g.vcOrdnung.end(), zufall);
  return g;
}

struct SGebaut {
  std::vector<std::unique_ptr<CObjekt>> vcBesitz;
  std::vector<CObjekt*> vcOrdnung;
};

SGebaut sfnBaue(const SGraph& g) {
  SGebaut b;
  for (int i = 0; i < g.iObjekte; ++i) b.vcBesitz.push_back(std::make_unique<CObjekt>());
  // Maps -1 to nullptr. Each call to sfnBaue creates new objects, so the two builds share nothing.
  auto p = [&](int i) { return i < 0 ? nullptr : b.vcBesitz[static_cast<std::size_t>(i)].get(); };
  for (int i = 0; i < g.iObjekte; ++i) {
    CObjekt& o = *p(i);
    o.pErsatz = p(g.vcErsatz[i]);
    o.pTor = p(g.vcTor[i]);
    for (int j : g.vcAbh[i]) o.vcAbhaengigkeiten.push_back(p(j));
    for (int j : g.vcPar[i]) o.vcParameter.push_back(p(j));
  }
  for (int i : g.vcOrdnung) b.vcOrdnung.push_back(p(i));
  return b;
}

// Every object's lists and gate, and the vector, as numbers.
std::vector<std::vector<int>> vcfnZustand(const SGebaut& b) {
  // Null maps to -1, so null entries and missing gates compare equal. at() rejects any pointer
  // that the build does not own.
  std::unordered_map<const CObjekt*, int> mpNummer{{nullptr, -1}};
  for (std::size_t i = 0; i < b.vcBesitz.size(); ++i) mpNummer[b.vcBesitz[i].get()] = static_cast<int>(i);
  auto vcNummern = [&](const auto& vc) {
    std::vector<int> vcN;
    for (const CObjekt* p : vc) vcN.push_back(mpNummer.at(p));
    return vcN;
  };
  // The first row is the vector order, followed by three rows for each object: dependencies,
  // parameters and gate.
  std::vector<std::vector<int>> vcZustand{vcNummern(b.vcOrdnung)};
  for (const auto& pObjekt : b.vcBesitz) {
    vcZustand.push_back(vcNummern(pObjekt->vcAbhaengigkeiten));
    vcZustand.push_back(vcNummern(pObjekt->vcParameter));
    vcZustand.push_back({mpNummer.at(pObjekt->pTor)});
  }
  return vcZustand;
}

TEST_F(MinimiereTest, GivesWhatOneReplacementAfterTheOtherGives) {
  const SGraphArt kaArten[] = {
      {"small graphs, short lists", 40, 0, 0, 30, false, false},
      {"circles in the replacements", 60, 0, 0, 40, true, false},
      {"hubs with long lists", 400, 6, 60, 30, false, false},
      {"many objects replaced by a few hubs", 3000, 3, 40, 60, false, true},
      {"hubs and circles", 800, 4, 100, 50, true, true},
  };
  for (const SGraphArt& art : kaArten) {
    for (unsigned uSaat = 1; uSaat <= 20; ++uSaat) {
      SCOPED_TRACE(std::string(art.kstName) + ", seed " + std::to_string(uSaat));
      std::mt19937 zufall(uSaat);
      const SGraph g = sfnErzeuge(art, zufall);
      SGebaut schlicht = sfnBaue(g);
      SGebaut schnell = sfnBaue(g);
      vfnMinimiereSchlicht(schlicht.vcOrdnung);
      TObjektVektor vc(schnell.vcOrdnung.begin(), schnell.vcOrdnung.end());
      // vfnMinimiereBaum works on a TObjektVektor, so the pointers are copied in and the result is
      // copied back before the states are compared.
      NVelqor::vfnMinimiereBaum(vc);
      schnell.vcOrdnung.assign(vc.begin(), vc.end());
      ASSERT_EQ(vcfnZustand(schnell), vcfnZustand(schlicht));
      for (std::size_t i = 0; i < vc.size(); ++i) ASSERT_EQ(NInternals::mpIndex[vc[i]], static_cast<int>(i));
      // The objects of this seed are freed at the end of the iteration. Clearing mpIndex keeps
      // stale addresses, which new objects may reuse, out of the next seed.
      NVelqor::vfnObjektTabellenZuruecksetzen();
    }
  }
}

// Thousands of objects replaced by one, as a long sum of getaddress calls
// of one address makes them: the replacement collects every dependent once.
TEST_F(MinimiereTest, ManyObjectsReplacedByOne) {
  // The target starts with every call as a dependent. Each call's only dependent is its sum, and
  // each sum reads the previous sum and the call.
  CObjekt* pZiel = pmfNeu(eObjGruppenadresse, "1/2/3");
  TObjektVektor vc{pZiel};
  std::vector<CObjekt*> vcSumme;
  const int kiAufrufe = 20000;
  CObjekt* pLinks = pmfNeu(eObjVariable, "w");
  vc.push_back(pLinks);
  for (int i = 0; i < kiAufrufe; ++i) {
    CObjekt* pAufruf = pmfNeu(eObjAddress, "getaddress");
    CObjekt* pPlus = pmfNeu(kePlus, "+");
    pAufruf->pErsatz = pZiel;
    pAufruf->vcParameter = {pZiel};
    pZiel->vcAbhaengigkeiten.push_back(pAufruf);
    pAufruf->vcAbhaengigkeiten = {pPlus};
    pPlus->vcParameter = {pLinks, pAufruf};
    pLinks->vcAbhaengigkeiten.push_back(pPlus);
    vc.push_back(pAufruf);
    vc.push_back(pPlus);
    vcSumme.push_back(pPlus);
    pLinks = pPlus;
  }
  NVelqor::vfnMinimiereBaum(vc);
  // The vector keeps the target, w and every sum, while all calls leave it.
  ASSERT_EQ(vc.size(), 2u + kiAufrufe);
  // The target's dependencies become exactly the sums, each listed once and in the order of the
  // calls.
  EXPECT_EQ(pZiel->vcAbhaengigkeiten, vcSumme);
  for (const CObjekt* pPlus : vcSumme) EXPECT_EQ(pPlus->vcParameter[1], pZiel);
}

}  // namespace
