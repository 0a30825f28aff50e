#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/passes/passes.h"
#include "base/options.h"

namespace {

using NEibHelfer::EProcObjectType;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

const EProcObjectType kePlus = EProcObjectType(23);  // in no flag table
const EProcObjectType keReadTcp = EProcObjectType(112);
const EProcObjectType keSendMail = EProcObjectType(82);
const EProcObjectType keWriteFlash = EProcObjectType(126);
const EProcObjectType keWrite = EProcObjectType(46);
const EProcObjectType keDelay = EProcObjectType(79);
const EProcObjectType keAfter = EProcObjectType(136);
const EProcObjectType keEibTelegramm = EProcObjectType(31);

class SortiereTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uVerboseVorher = sOptions.uVerbose;
    bNoDupeVorher = sOptions.bNoDupe;
    sOptions.uVerbose = 0;
    sOptions.bNoDupe = false;
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
  }
  void TearDown() override {
    sOptions.uVerbose = uVerboseVorher;
    sOptions.bNoDupe = bNoDupeVorher;
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
  }

  CObjekt* pmfNeu(EProcObjectType eTyp, const std::string& stName) {
    vcBesitz.push_back(std::make_unique<CObjekt>());
    CObjekt* p = vcBesitz.back().get();
    p->eTyp = eTyp;
    p->stName = stName;
    return p;
  }
  // Objects of kind 23 named by the words of the text, in that order.
  TObjektVektor vcmfObjekte(const std::string& stNamen) {
    TObjektVektor vc;
    std::string stWort;
    for (char c : stNamen + " ") {
      if (c != ' ') {
        stWort += c;
      } else if (!stWort.empty()) {
        vc.push_back(pmfNeu(kePlus, stWort));
        stWort.clear();
      }
    }
    return vc;
  }
  static std::string stfnNamen(const TObjektVektor& vc) {
    std::string st;
    for (const CObjekt* p : vc) st += (st.empty() ? "" : " ") + p->stName;
    return st;
  }
  // mpIndex holds exactly the objects of the vector with their positions.
  static void vfnPruefeIndex(const TObjektVektor& vc) {
    ASSERT_EQ(NInternals::mpIndex.size(), vc.size());
    for (std::size_t i = 0; i < vc.size(); ++i) {
      const auto it = NInternals::mpIndex.find(vc[i]);
      ASSERT_NE(it, NInternals::mpIndex.end()) << vc[i]->stName;
      EXPECT_EQ(it->second, static_cast<int>(i)) << vc[i]->stName;
    }
  }

  unsigned uVerboseVorher = 0;
  bool bNoDupeVorher = false;
  std::vector<std::unique_ptr<CObjekt>> vcBesitz;
};

TEST_F(SortiereTest, EmptyVectorStaysEmptyAndVerbosePrintsBothTexts) {
  sOptions.uVerbose = 1;
  NInternals::mpIndex[pmfNeu(kePlus, "stale")] = 3;
  TObjektVektor vc;
  testing::internal::CaptureStdout();
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n Der Op-Code für den Zarvo wird optimiert ...  Fertig.\n");
  EXPECT_TRUE(vc.empty());
  EXPECT_TRUE(NInternals::mpIndex.empty());
}

TEST_F(SortiereTest, QuietWithoutVerbose) {
  TObjektVektor vc = vcmfObjekte("a b");
  testing::internal::CaptureStdout();
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SortiereTest, DependencyOrderRestartsBehindTheSwap) {
  TObjektVektor vc = vcmfObjekte("A B C");
  vc[0]->vcAbhaengigkeiten = {vc[1]};  // A before B
  vc[2]->vcAbhaengigkeiten = {vc[0]};  // C before A
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "C A B");
  vfnPruefeIndex(vc);
}

TEST_F(SortiereTest, ObjectWhoseDependentsStandBehindDoesNotMove) {
  TObjektVektor vc = vcmfObjekte("x a b c d e f g");
  vc[0]->vcAbhaengigkeiten = {vc[7], vc[3]};
  vc[3]->vcAbhaengigkeiten = {vc[7]};
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "x a b c d e f g");
  vfnPruefeIndex(vc);
}

// A call at position 2 whose dependents stand at 3 and 6: step 7 puts the
// parameter-free ones directly before the last dependent; which of them
// then go to the end depends on their class.
TEST_F(SortiereTest, ParameterFreeCallsByClass) {
  struct SFall {
    const char* kstFall;
    EProcObjectType eTyp;
    const char* kstErwartet;
  };
  const SFall kaFaelle[] = {
      {"readtcp: before its last dependent, then to the end", keReadTcp, "o0 o1 o3 o4 o5 o6 X"},
      {"sendmail: asynchronous, stays where step 7 put it", keSendMail, "o0 o1 o3 o4 o5 X o6"},
      {"writeflash: asynchronous but re-sorted, to the end", keWriteFlash, "o0 o1 o3 o4 o5 o6 X"},
      {"write: bus telegram, step 7 only", keWrite, "o0 o1 o3 o4 o5 X o6"},
      {"plain operator: not moved", kePlus, "o0 o1 X o3 o4 o5 o6"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    NVelqor::vfnObjektTabellenZuruecksetzen();
    TObjektVektor vc = vcmfObjekte("o0 o1 X o3 o4 o5 o6");
    vc[2]->eTyp = f.eTyp;
    vc[2]->vcAbhaengigkeiten = {vc[3], vc[6]};
    NVelqor::vfnSortiereBaum(vc);
    EXPECT_EQ(stfnNamen(vc), f.kstErwartet);
    vfnPruefeIndex(vc);
  }
}

TEST_F(SortiereTest, ParameterFreeCallDirectlyBehindItsLastDependentStays) {
  // Last dependent at i + 1: nothing to move.
  TObjektVektor vc = vcmfObjekte("S a b");
  vc[0]->eTyp = keSendMail;
  vc[0]->vcAbhaengigkeiten = {vc[1]};
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "S a b");
}

TEST_F(SortiereTest, SendmailAgainstWriteflash) {
  TObjektVektor vc = vcmfObjekte("S a b F c d");
  vc[0]->eTyp = keSendMail;
  vc[0]->vcAbhaengigkeiten = {vc[1], vc[2]};
  vc[3]->eTyp = keWriteFlash;
  vc[3]->vcAbhaengigkeiten = {vc[4], vc[5]};
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "a S b c d F");
  vfnPruefeIndex(vc);
}

TEST_F(SortiereTest, WriteStaysBeforeItsLastDependentAndItsCompanionGoesLast) {
  TObjektVektor vc = vcmfObjekte("o0 W d1 o3 d2 M R o7");
  vc[1]->eTyp = keWrite;
  vc[1]->vcAbhaengigkeiten = {vc[2], vc[4]};
  vc[5]->eTyp = NEibHelfer::eObjMeldungAusgabe;
  vc[6]->eTyp = keReadTcp;
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "o0 d1 o3 W d2 o7 R M");
  vfnPruefeIndex(vc);
}

TEST_F(SortiereTest, DelayGoesBehindItsArgumentsWhichNoLongerListIt) {
  struct SFall {
    const char* kstFall;
    EProcObjectType eVorher;
    EProcObjectType eNachher;
  };
  const SFall kaFaelle[] = {
      {"delay", keDelay, keDelay},
      {"delayc becomes delay", NEibHelfer::eObjDelayc, keDelay},
      {"afterc becomes after", NEibHelfer::eObjAfterc, keAfter},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    NVelqor::vfnObjektTabellenZuruecksetzen();
    TObjektVektor vc = vcmfObjekte("D x y");
    CObjekt* pD = vc[0];
    pD->eTyp = f.eVorher;
    pD->vcParameter = {vc[1], vc[2]};
    vc[1]->vcAbhaengigkeiten = {pD};
    vc[2]->vcAbhaengigkeiten = {vc[1], pD};
    NVelqor::vfnSortiereBaum(vc);
    EXPECT_EQ(stfnNamen(vc), "y x D");
    EXPECT_EQ(pD->eTyp, f.eNachher);
    EXPECT_TRUE(vc[1]->vcAbhaengigkeiten.empty());
    EXPECT_EQ(vc[0]->vcAbhaengigkeiten, TObjektVektor{vc[1]});
    vfnPruefeIndex(vc);
  }
}

TEST_F(SortiereTest, GateAlignment) {
  TObjektVektor vc = vcmfObjekte("else then k z in op");
  CObjekt* pElse = vc[0];
  CObjekt* pThen = vc[1];
  pElse->eTyp = NEibHelfer::eObjElse;
  pThen->eTyp = NEibHelfer::eObjThen;
  vc[2]->eTyp = NEibHelfer::eObjKonstante;
  vc[3]->eTyp = NEibHelfer::eObjZuweisungZweig;
  vc[4]->eTyp = NEibHelfer::eObjInput;
  pElse->vcAbhaengigkeiten = {vc[2], vc[3]};
  pThen->vcAbhaengigkeiten = {vc[4], vc[5]};
  vc[3]->pTor = pElse;
  vc[4]->pTor = pThen;
  vc[5]->pTor = pThen;
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(pElse->vcAbhaengigkeiten, TObjektVektor{vc[3]});
  EXPECT_EQ(pThen->vcAbhaengigkeiten, TObjektVektor{vc[5]});
  EXPECT_EQ(vc[4]->pTor, nullptr);   // input object: no gate
  EXPECT_EQ(vc[3]->pTor, pElse);     // assignment keeps its gate
  EXPECT_EQ(vc[5]->pTor, pThen);
}

TEST_F(SortiereTest, GroupAddressesAndEibtelegrammGoInFrontOfTheProgram) {
  // p0 p1 stand before the program (p1 an imported group address).
  TObjektVektor vc = vcmfObjekte("p0 p1 u0 G1 e1 u1 G2 u2");
  vc[1]->eTyp = NEibHelfer::eObjGruppenadresse;
  vc[3]->eTyp = NEibHelfer::eObjGruppenadresse;
  vc[6]->eTyp = NEibHelfer::eObjGruppenadresse;
  vc[4]->eTyp = keEibTelegramm;
  NVelqor::cParserZustand.uObjekteVorProgramm = 2;
  NVelqor::cParserZustand.uVerschiebeAnfang = 8;
  NVelqor::cParserZustand.uVerschiebeEnde = 8;
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "p0 p1 G1 G2 e1 u0 u1 u2");
  EXPECT_EQ(NVelqor::cParserZustand.uObjekteVorProgramm, 4u);
  EXPECT_EQ(NVelqor::cParserZustand.uVerschiebeAnfang, 2u);
  EXPECT_EQ(NVelqor::cParserZustand.uVerschiebeEnde, 2u);
  vfnPruefeIndex(vc);
}

// Objects without dependencies of kinds of every class, the program
// starting at a random place: the sort moves them as the plain steps do,
// each step reading the kinds from the catalogue's tables: group addresses,
// then the kinds that go in front, to the front of the program; the
// parameter-free calls, then the message outputs, to the end, unless they
// complete later by themselves.
TEST_F(SortiereTest, ClassStepsAsThePlainPartitionsOnRandomKinds) {
  std::vector<EProcObjectType> vcArten = {kePlus, NEibHelfer::eObjGruppenadresse, NEibHelfer::eObjMeldungAusgabe};
  for (const NInternals::TFlagTabelle* pmp : {&NInternals::mpParameterVorne, &NInternals::mpParameterfrei,
                                              &NInternals::mpMSGOut, &NInternals::mpAsync, &NInternals::mpReSort})
    for (const auto& e : *pmp)
      if (e.first != NEibHelfer::eObjAfterc && e.first != NEibHelfer::eObjDelayc) vcArten.push_back(e.first);
  auto bIn = [](const NInternals::TFlagTabelle& mp, const CObjekt* p) { return mp.count(p->eTyp) != 0; };
  auto bAnsEnde = [&](const CObjekt* p) {
    return !bIn(NInternals::mpAsync, p) || bIn(NInternals::mpReSort, p);
  };
  for (unsigned uSaat = 0; uSaat < 300; ++uSaat) {
    std::mt19937 zufall(uSaat);
    TObjektVektor vc;
    const std::size_t n = zufall() % 40;
    for (std::size_t i = 0; i < n; ++i) vc.push_back(pmfNeu(vcArten[zufall() % vcArten.size()], "o" + std::to_string(i)));
    const unsigned uVor = static_cast<unsigned>(zufall() % (n + 3));
    NVelqor::cParserZustand.uObjekteVorProgramm = uVor;
    NVelqor::cParserZustand.uVerschiebeAnfang = NVelqor::cParserZustand.uVerschiebeEnde = static_cast<unsigned>(n);

    std::vector<CObjekt*> vcSchlicht(vc.begin(), vc.end());
    auto nachVorne = [&](std::size_t uAb, auto fPassend) -> std::size_t {
      if (uAb >= vcSchlicht.size()) return 0;
      return static_cast<std::size_t>(std::stable_partition(vcSchlicht.begin() + static_cast<std::ptrdiff_t>(uAb),
                                                            vcSchlicht.end(), fPassend) -
                                      (vcSchlicht.begin() + static_cast<std::ptrdiff_t>(uAb)));
    };
    const std::size_t uGA =
        nachVorne(uVor, [](const CObjekt* p) { return p->eTyp == NEibHelfer::eObjGruppenadresse; });
    nachVorne(uVor + uGA, [&](const CObjekt* p) { return bIn(NInternals::mpParameterVorne, p); });
    std::stable_partition(vcSchlicht.begin(), vcSchlicht.end(), [&](const CObjekt* p) {
      return !(bIn(NInternals::mpParameterfrei, p) && !bIn(NInternals::mpMSGOut, p) && bAnsEnde(p));
    });
    std::stable_partition(vcSchlicht.begin(), vcSchlicht.end(), [&](const CObjekt* p) {
      return !(p->eTyp == NEibHelfer::eObjMeldungAusgabe && bAnsEnde(p));
    });

    NVelqor::vfnSortiereBaum(vc);
    ASSERT_EQ(std::vector<CObjekt*>(vc.begin(), vc.end()), vcSchlicht) << "seed " << uSaat;
    ASSERT_EQ(NVelqor::cParserZustand.uObjekteVorProgramm, uVor + uGA) << "seed " << uSaat;
    vfnPruefeIndex(vc);
  }
}

TEST_F(SortiereTest, BlockMovesInFrontOfTheProgram) {
  TObjektVektor vc = vcmfObjekte("p0 u0 u1 w0 w1 v");
  NVelqor::cParserZustand.uObjekteVorProgramm = 1;
  NVelqor::cParserZustand.uVerschiebeAnfang = 3;
  NVelqor::cParserZustand.uVerschiebeEnde = 5;
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "p0 w0 w1 u0 u1 v");
  EXPECT_EQ(NVelqor::cParserZustand.uObjekteVorProgramm, 1u);
  EXPECT_EQ(NVelqor::cParserZustand.uVerschiebeAnfang, 1u);
  EXPECT_EQ(NVelqor::cParserZustand.uVerschiebeEnde, 3u);
}

TEST_F(SortiereTest, SharingMovesTheOriginalToItsLastDuplicate) {
  TObjektVektor vc = vcmfObjekte("X a E1 b E2 c");
  vc[2]->eTyp = NEibHelfer::eObjLeer;
  vc[4]->eTyp = NEibHelfer::eObjLeer;
  vc[0]->vcLeerObjekte = {vc[4], vc[2]};
  CObjekt* pX = vc[0];
  sOptions.bNoDupe = true;
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "a b X c");
  EXPECT_TRUE(pX->vcLeerObjekte.empty());
  vfnPruefeIndex(vc);
}

TEST_F(SortiereTest, SharingOffKeepsEmptyObjects) {
  TObjektVektor vc = vcmfObjekte("X a E1");
  vc[2]->eTyp = NEibHelfer::eObjLeer;
  vc[0]->vcLeerObjekte = {vc[2]};
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "X a E1");
  EXPECT_EQ(vc[0]->vcLeerObjekte.size(), 1u);
}

TEST_F(SortiereTest, DependencyCycleEndsWithTheClosingEdgeDropped) {
  TObjektVektor vc = vcmfObjekte("A B C");
  vc[0]->vcAbhaengigkeiten = {vc[1]};
  vc[1]->vcAbhaengigkeiten = {vc[2]};
  vc[2]->vcAbhaengigkeiten = {vc[0]};
  NVelqor::vfnSortiereBaum(vc);
  EXPECT_EQ(stfnNamen(vc), "A B C");
  EXPECT_TRUE(vc[2]->vcAbhaengigkeiten.empty());
  EXPECT_EQ(vc[0]->vcAbhaengigkeiten, TObjektVektor{vc[1]});
}

// A program at the object limit of the shapes that made the ordering slow:
// ordered and minimised correctly (its speed is what `make bench` measures).
TEST_F(SortiereTest, ObjectLimitIsSortedAndMinimised) {
  const std::size_t kuKette = 30000, kuFaecher = 20000, kuLesen = 4000, kuVerzoegern = 4000, kuAdressen = 3000,
                    kuPaare = 1000, kuVorne = 364;
  std::mt19937 zufall(4711);
  TObjektVektor vc;
  for (std::size_t i = 0; i < kuVorne; ++i) vc.push_back(pmfNeu(NEibHelfer::eObjGruppenadresse, "ga"));
  NVelqor::cParserZustand.uObjekteVorProgramm = static_cast<unsigned>(vc.size());
  CObjekt* pNull = pmfNeu(NEibHelfer::eObjKonstante, "0");
  vc.push_back(pNull);
  // A long chain: each link evaluated after the one before.
  std::vector<CObjekt*> vcKette;
  for (std::size_t i = 0; i < kuKette; ++i) {
    CObjekt* p = pmfNeu(kePlus, "k");
    if (!vcKette.empty()) {
      vcKette.back()->vcAbhaengigkeiten.push_back(p);
      p->vcParameter.push_back(vcKette.back());
    }
    vcKette.push_back(p);
    vc.push_back(p);
  }
  // Fan-out: many objects reading the constant.
  for (std::size_t i = 0; i < kuFaecher; ++i) {
    CObjekt* p = pmfNeu(i % 50 == 0 ? NEibHelfer::eObjGruppenadresse : kePlus, "f");
    p->vcParameter.push_back(pNull);
    pNull->vcAbhaengigkeiten.push_back(p);
    vc.push_back(p);
  }
  // Parameter-free calls in the middle of the chain, with later dependents.
  for (std::size_t i = 0; i < kuLesen; ++i) {
    CObjekt* p = pmfNeu(keReadTcp, "r");
    const std::size_t k = zufall() % (kuKette - 10);
    vc.insert(vc.begin() + static_cast<std::ptrdiff_t>(kuVorne + 1 + k), p);
    p->vcAbhaengigkeiten = {vcKette[k + 3], vcKette[k + 9]};
  }
  // Calls that no argument triggers.
  for (std::size_t i = 0; i < kuVerzoegern; ++i) {
    CObjekt* p = pmfNeu(keDelay, "d");
    CObjekt* pArg = vcKette[zufall() % kuKette];
    p->vcParameter = {pArg, pNull};
    pArg->vcAbhaengigkeiten.push_back(p);
    vc.push_back(p);
  }
  // address() calls replaced by their argument, each read by one object.
  for (std::size_t i = 0; i < kuAdressen; ++i) {
    CObjekt* pArg = vcKette[zufall() % kuKette];
    CObjekt* pAdr = pmfNeu(NEibHelfer::eObjAddress, "address");
    CObjekt* pLeser = pmfNeu(kePlus, "l");
    pAdr->vcParameter = {pArg};
    pAdr->pErsatz = pArg;
    pArg->vcAbhaengigkeiten.push_back(pAdr);
    pAdr->vcAbhaengigkeiten = {pLeser};
    pLeser->vcParameter = {pAdr};
    vc.push_back(pAdr);
    vc.push_back(pLeser);
  }
  // Pairs created dependent first: the dependency order swaps them.
  for (std::size_t i = 0; i < kuPaare; ++i) {
    CObjekt* pSpaeter = pmfNeu(kePlus, "s");
    CObjekt* pFrueher = pmfNeu(kePlus, "q");
    pFrueher->vcAbhaengigkeiten = {pSpaeter};
    vc.push_back(pSpaeter);
    vc.push_back(pFrueher);
  }
  ASSERT_GE(vc.size(), 65000u);
  NVelqor::cParserZustand.uVerschiebeAnfang = static_cast<unsigned>(vc.size());
  NVelqor::cParserZustand.uVerschiebeEnde = static_cast<unsigned>(vc.size());
  const std::size_t uVorher = vc.size();

  NVelqor::vfnSortiereBaum(vc);
  NVelqor::vfnMinimiereBaum(vc);

  ASSERT_EQ(vc.size(), uVorher - kuAdressen);
  // The minimisation keeps the entries of the removed objects.
  ASSERT_EQ(NInternals::mpIndex.size(), uVorher);
  for (std::size_t i = 0; i < vc.size(); ++i) ASSERT_EQ(NInternals::mpIndex[vc[i]], static_cast<int>(i));
  // The chain keeps its order, and every plain object stands before its
  // dependents.
  for (std::size_t i = 0; i + 1 < kuKette; ++i)
    ASSERT_LT(NInternals::mpIndex[vcKette[i]], NInternals::mpIndex[vcKette[i + 1]]);
  for (const CObjekt* p : vc) {
    if (p->eTyp != kePlus) continue;
    for (CObjekt* pAbh : p->vcAbhaengigkeiten)
      ASSERT_LT(NInternals::mpIndex[const_cast<CObjekt*>(p)], NInternals::mpIndex[pAbh]);
  }
}

}  // namespace

namespace {

// ---- The dependency order against the plain scan ----
//
// The plain scan as it stands written: from the front, an object with a
// dependent in front of it changes places with the foremost one, and the
// scan goes on behind that place. Positions come from a map that follows
// every swap.
void vfnSchlichteOrdnung(std::vector<CObjekt*>& vc) {
  std::map<const CObjekt*, int> mpPlatz;
  for (std::size_t i = 0; i < vc.size(); ++i) mpPlatz[vc[i]] = static_cast<int>(i);
  std::size_t i = 0;
  while (i < vc.size()) {
    int iKleinste = -1;
    for (const CObjekt* pAbh : vc[i]->vcAbhaengigkeiten) {
      const auto it = mpPlatz.find(pAbh);
      const int iPos = it == mpPlatz.end() ? -1 : it->second;
      if (iPos >= 0 && (iKleinste < 0 || iPos < iKleinste)) iKleinste = iPos;
    }
    if (iKleinste >= 0 && static_cast<std::size_t>(iKleinste) < i) {
      std::swap(vc[i], vc[static_cast<std::size_t>(iKleinste)]);
      mpPlatz[vc[i]] = static_cast<int>(i);
      mpPlatz[vc[static_cast<std::size_t>(iKleinste)]] = iKleinste;
      i = static_cast<std::size_t>(iKleinste) + 1;
    } else {
      ++i;
    }
  }
}

// Random acyclic dependency graphs of several shapes: edges that follow a
// hidden order, operator chains built parent first as the evaluator builds
// them, fans, and mixtures; some lists name objects outside the vector,
// null or the same object twice.
struct SGraph {
  std::vector<std::unique_ptr<CObjekt>> vcBesitz;
  std::vector<CObjekt*> vcFolge;
};

SGraph sfnZufallsGraph(std::mt19937& zufall) {
  SGraph g;
  const std::size_t n = 2 + zufall() % 60;
  for (std::size_t i = 0; i < n; ++i) {
    g.vcBesitz.push_back(std::make_unique<CObjekt>());
    g.vcBesitz.back()->stName = std::to_string(i);
  }
  // The hidden order: an edge a -> b only when a comes before b in it.
  std::vector<std::size_t> vcRang(n);
  for (std::size_t i = 0; i < n; ++i) vcRang[i] = i;
  std::shuffle(vcRang.begin(), vcRang.end(), zufall);
  auto kante = [&](std::size_t a, std::size_t b) {
    if (a == b) return;
    if (vcRang[a] > vcRang[b]) std::swap(a, b);
    g.vcBesitz[a]->vcAbhaengigkeiten.push_back(g.vcBesitz[b].get());
  };
  const unsigned uForm = zufall() % 4;
  if (uForm == 0) {
    // Chains created parent first: each link depends on the one before it.
    for (std::size_t i = 0; i < n; ++i) vcRang[i] = n - i;
    for (std::size_t i = 1; i < n; ++i) {
      if (zufall() % 8 != 0) kante(i, i - 1);
      if (zufall() % 5 == 0) kante(zufall() % n, zufall() % n);
    }
  } else if (uForm == 1) {
    // Fans: a few objects with many dependents.
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t uQuelle = zufall() % std::min<std::size_t>(3, n);
      if (uQuelle != i && zufall() % 3 != 0) kante(uQuelle, i);
      if (zufall() % 4 == 0) kante(zufall() % n, zufall() % n);
    }
  } else {
    const std::size_t uKanten = zufall() % (3 * n + 1);
    for (std::size_t k = 0; k < uKanten; ++k) kante(zufall() % n, zufall() % n);
  }
  for (auto& p : g.vcBesitz) {
    if (zufall() % 10 == 0 && !p->vcAbhaengigkeiten.empty()) p->vcAbhaengigkeiten.push_back(p->vcAbhaengigkeiten[0]);
    if (zufall() % 15 == 0) p->vcAbhaengigkeiten.push_back(nullptr);
  }
  // Some objects are left out of the vector.
  for (auto& p : g.vcBesitz)
    if (zufall() % 12 != 0) g.vcFolge.push_back(p.get());
  if (zufall() % 2 == 0) std::shuffle(g.vcFolge.begin(), g.vcFolge.end(), zufall);
  return g;
}

// Whether every object of the vector has its place noted, so that the
// passes after the order find it without a search.
bool bfnPlaetzeGemerkt(const std::vector<CObjekt*>& vc) {
  for (const CObjekt* p : vc)
    if (p != nullptr && NVelqor::CObjektVektor::ufnGemerktePosition(vc, p) >= vc.size()) return false;
  return true;
}

TEST(AbhaengigkeitsOrdnung, EqualsThePlainScanOnRandomGraphs) {
  for (unsigned uSaat = 0; uSaat < 20000; ++uSaat) {
    std::mt19937 zufall(uSaat);
    SGraph g = sfnZufallsGraph(zufall);
    std::vector<CObjekt*> vcSchlicht = g.vcFolge;
    vfnSchlichteOrdnung(vcSchlicht);
    // Place by place throughout, run-wise throughout, and a switch from the
    // one to the other somewhere in between.
    for (std::size_t uArbeit : {static_cast<std::size_t>(-1), std::size_t(0), std::size_t(zufall() % 200)}) {
      std::vector<CObjekt*> vcSchnell = g.vcFolge;
      NVelqor::vfnAbhaengigkeitsOrdnung(vcSchnell, uArbeit);
      ASSERT_EQ(vcSchnell, vcSchlicht) << "seed " << uSaat << " budget " << uArbeit;
      ASSERT_TRUE(bfnPlaetzeGemerkt(vcSchnell)) << "seed " << uSaat << " budget " << uArbeit;
    }
  }
}

// A chain of operators as one long expression leaves it (parent first, each
// the dependent of the next, the operand variable last) and as a sum of
// declared variables: the order the scan gives, on sizes the scan can still
// be run for.
TEST(AbhaengigkeitsOrdnung, EqualsThePlainScanOnOperatorChains) {
  for (std::size_t n : {1u, 2u, 7u, 100u, 700u}) {
    std::vector<std::unique_ptr<CObjekt>> vcBesitz;
    auto neu = [&](const std::string& st) {
      vcBesitz.push_back(std::make_unique<CObjekt>());
      vcBesitz.back()->stName = st;
      return vcBesitz.back().get();
    };
    std::vector<CObjekt*> vc;
    CObjekt* pV = neu("v");
    CObjekt* pS = neu("s");
    vc.push_back(pV);
    vc.push_back(pS);
    std::vector<CObjekt*> vcOps;
    for (std::size_t i = 0; i < n; ++i) {
      CObjekt* pOp = neu("op" + std::to_string(i));
      pOp->vcAbhaengigkeiten.push_back(i == 0 ? pS : vcOps.back());
      vcOps.push_back(pOp);
      vc.push_back(pOp);
    }
    for (std::size_t i = 0; i < n; ++i) {
      CObjekt* pBlatt = neu("a" + std::to_string(i));
      pBlatt->vcAbhaengigkeiten.push_back(vcOps[n - 1 - i]);
      pV->vcAbhaengigkeiten.push_back(vcOps[n - 1 - i]);
      vc.push_back(pBlatt);
    }
    std::vector<CObjekt*> vcSchlicht = vc;
    vfnSchlichteOrdnung(vcSchlicht);
    for (std::size_t uArbeit : {static_cast<std::size_t>(-1), std::size_t(0), std::size_t(3 * n)}) {
      std::vector<CObjekt*> vcSchnell = vc;
      NVelqor::vfnAbhaengigkeitsOrdnung(vcSchnell, uArbeit);
      ASSERT_EQ(vcSchnell, vcSchlicht) << n << " budget " << uArbeit;
    }
  }
}

}  // namespace

namespace {

// ---- The cycle check against a plain search ----
//
// The search as it stands written, with the state of every object in a map
// by address.
void vfnSchlichteZyklen(const std::vector<CObjekt*>& vcObjekte) {
  std::map<const CObjekt*, int> mpZustand;  // 0 new, 1 open, 2 done
  std::vector<std::pair<CObjekt*, std::size_t>> vcStapel;
  for (CObjekt* pStart : vcObjekte) {
    if (pStart == nullptr || mpZustand[pStart] != 0) continue;
    mpZustand[pStart] = 1;
    vcStapel.push_back({pStart, 0});
    while (!vcStapel.empty()) {
      CObjekt* p = vcStapel.back().first;
      std::size_t& uNaechste = vcStapel.back().second;
      auto& vcAbh = p->vcAbhaengigkeiten;
      if (uNaechste >= vcAbh.size()) {
        mpZustand[p] = 2;
        vcStapel.pop_back();
      } else if (vcAbh[uNaechste] == nullptr || mpZustand[vcAbh[uNaechste]] == 2) {
        ++uNaechste;
      } else if (mpZustand[vcAbh[uNaechste]] == 1) {
        vcAbh.erase(vcAbh.begin() + static_cast<std::ptrdiff_t>(uNaechste));
      } else {
        CObjekt* pWeiter = vcAbh[uNaechste++];
        mpZustand[pWeiter] = 1;
        vcStapel.push_back({pWeiter, 0});
      }
    }
  }
}

// Random graphs full of cycles (self-references, back edges, cycles through
// objects outside the vector); every other vector holds an object twice or
// null entries. The search must leave the lists the plain one leaves, and
// the search followed by the order must give what the two steps one after
// the other give.
TEST(ZyklenEntfernen, EqualsThePlainSearchOnRandomGraphs) {
  for (unsigned uSaat = 0; uSaat < 6000; ++uSaat) {
    std::mt19937 zufall(uSaat);
    const std::size_t n = 1 + zufall() % 40;
    const bool bUnrein = zufall() % 2 == 0;  // objects twice, null entries
    // Three copies of one graph: plain search, search, search with order.
    std::vector<std::unique_ptr<CObjekt>> avcBesitz[3];
    for (auto& vc : avcBesitz)
      for (std::size_t i = 0; i < n; ++i) vc.push_back(std::make_unique<CObjekt>());
    const std::size_t uKanten = zufall() % (3 * n + 1);
    for (std::size_t k = 0; k < uKanten; ++k) {
      const std::size_t a = zufall() % n;
      const bool bNull = zufall() % 20 == 0;
      const std::size_t b = zufall() % n;
      for (auto& vc : avcBesitz) vc[a]->vcAbhaengigkeiten.push_back(bNull ? nullptr : vc[b].get());
    }
    std::vector<std::size_t> vcFolge;  // numbers of the vector, n for a null entry
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned uWahl = zufall() % 12;
      if (uWahl == 0) continue;  // outside the vector
      vcFolge.push_back(bUnrein && uWahl == 1 ? zufall() % n : i);
      if (bUnrein && zufall() % 25 == 0) vcFolge.push_back(n);
    }
    std::shuffle(vcFolge.begin(), vcFolge.end(), zufall);
    std::vector<CObjekt*> avcFolge[3];
    for (int k = 0; k < 3; ++k)
      for (std::size_t u : vcFolge) avcFolge[k].push_back(u < n ? avcBesitz[k][u].get() : nullptr);

    vfnSchlichteZyklen(avcFolge[0]);
    NVelqor::vfnZyklenEntfernen(avcFolge[1]);
    NVelqor::vfnZyklenUndOrdnung(avcFolge[2]);
    ASSERT_TRUE(bfnPlaetzeGemerkt(avcFolge[2])) << "seed " << uSaat;
    // The same entry: null, or the object of the same number.
    auto nummer = [&](int k, const CObjekt* p) {
      const auto it =
          std::find_if(avcBesitz[k].begin(), avcBesitz[k].end(), [&](const auto& q) { return q.get() == p; });
      return it - avcBesitz[k].begin();
    };
    for (int k = 1; k < 3; ++k) {
      for (std::size_t i = 0; i < n; ++i) {
        const auto& vcListe = avcBesitz[k][i]->vcAbhaengigkeiten;
        const auto& vcSchlicht = avcBesitz[0][i]->vcAbhaengigkeiten;
        ASSERT_EQ(vcListe.size(), vcSchlicht.size()) << "seed " << uSaat << " object " << i;
        for (std::size_t e = 0; e < vcListe.size(); ++e)
          ASSERT_EQ(nummer(k, vcListe[e]), nummer(0, vcSchlicht[e])) << "seed " << uSaat << " object " << i;
      }
    }
    // The order of the searched graph.
    NVelqor::vfnAbhaengigkeitsOrdnung(avcFolge[1]);
    ASSERT_EQ(avcFolge[1].size(), avcFolge[2].size());
    for (std::size_t e = 0; e < avcFolge[1].size(); ++e)
      ASSERT_EQ(nummer(1, avcFolge[1][e]), nummer(2, avcFolge[2][e])) << "seed " << uSaat;
  }
}

}  // namespace
