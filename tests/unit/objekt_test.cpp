#include "compiler/graph/objekt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"

#if __has_include("compiler/catalogue/catalogue.h")
#include "compiler/catalogue/catalogue.h"
#define VELQOR_MIT_KATALOG 1
#endif

namespace {

using NEibHelfer::EBitLen;
using NEibHelfer::ECalcType;
using NEibHelfer::EProcObjectType;
using NEibHelfer::TEibTyp;
using NVelqor::CObjekt;
using NVelqor::TObjektVektor;

const EProcObjectType keOperator = EProcObjectType(3);  // any built-in id

// Every test starts with empty symbol tables and a parser state at zero.
class ObjektTest : public ::testing::Test {
 protected:
  void SetUp() override { vfnZuruecksetzen(); }
  void TearDown() override { vfnZuruecksetzen(); }
  static void vfnZuruecksetzen() {
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::vfnParserZustandZuruecksetzen();
    NMeldungen::vfnMeldungenZuruecksetzen();
  }
  // The objects live in one store until the tests end.
  static CObjekt* pfnObjekt(EProcObjectType eTyp, const std::string& stName = std::string()) {
    static NVelqor::CObjektSpeicher speicher;
    CObjekt* p = speicher.pmfNeu();
    p->eTyp = eTyp;
    p->stName = stName;
    return p;
  }
};

// Runs the call and returns the exception of class E it raised (eID 0 when none).
template <typename E, typename F>
E tfnFehler(F f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  }
  return E();
}

TEST_F(ObjektTest, NewObjectStartsUntypedAndUnlinked) {
  const CObjekt o{};
  EXPECT_EQ(o.eTyp, 0xffff);
  EXPECT_EQ(o.eBitLen, 0);
  EXPECT_EQ(o.eCalcTyp, 0);
  EXPECT_TRUE(o.stWert.empty() && o.stName.empty() && o.stFunktional.empty());
  EXPECT_TRUE(o.vcParameter.empty() && o.vcEltern.empty() && o.vcAbhaengigkeiten.empty() &&
              o.vcLeerObjekte.empty() && o.mpEigenschaften.empty());
  EXPECT_FALSE(o.bBitLenFest || o.bCalcTypFest || o.bTypKomplett || o.bVordefiniert || o.bInitGA);
  EXPECT_EQ(o.uStringLen, 0);
  EXPECT_EQ(o.pErsatz, nullptr);
  EXPECT_EQ(o.pTor, nullptr);
  EXPECT_FALSE(o.bmfIstLeerObjekt());
  CObjekt leer;
  leer.eTyp = NEibHelfer::eObjLeer;
  EXPECT_TRUE(leer.bmfIstLeerObjekt());
}

// ---- bmfSetzeTyp ----

struct STypFall {
  const char* kstFall;
  EProcObjectType eTyp;
  EBitLen eBitVorher;
  ECalcType eCalcVorher;
  bool bBitFestVorher;
  bool bCalcFestVorher;
  TEibTyp tArgument;
  bool bErgebnis;
  EBitLen eBitNachher;
  ECalcType eCalcNachher;
  bool bBitFestNachher;
  bool bCalcFestNachher;
  bool bKomplettNachher;
};

TEST_F(ObjektTest, SetTypeGivesEachNonZeroHalf) {
  using namespace NEibHelfer;
  const STypFall kaFaelle[] = {
      {"nothing given", keOperator, eBit8, eCalcUnsigned, false, false, {eBitUndef, eCalcUndef}, false, eBit8,
       eCalcUnsigned, false, false, false},
      {"same bit length again", keOperator, eBit8, eCalcUndef, false, false, {eBit8, eCalcUndef}, true, eBit8,
       eCalcUndef, true, false, false},
      {"bit length onto open", keOperator, eBitUndef, eCalcUndef, false, false, {eBit16, eCalcUndef}, true, eBit16,
       eCalcUndef, true, false, false},
      {"both halves", keOperator, eBitUndef, eCalcUndef, false, false, {eBit8, eCalcSigned}, true, eBit8,
       eCalcSigned, true, true, true},
      {"calc type without fixed bit length", keOperator, eBitUndef, eCalcUndef, false, false,
       {eBitUndef, eCalcFloat}, true, eBitUndef, eCalcFloat, false, true, false},
      {"calc type completes a fixed bit length", keOperator, eBit32, eCalcUndef, true, false, {eBitUndef, eCalcFloat},
       true, eBit32, eCalcFloat, true, true, true},
      {"nothing given completes when both are fixed", keOperator, eBit8, eCalcUnsigned, true, true,
       {eBitUndef, eCalcUndef}, false, eBit8, eCalcUnsigned, true, true, true},
      {"open calc type may change while not fixed", keOperator, eBitUndef, eCalcUnsigned, false, false,
       {eBitUndef, eCalcSigned}, true, eBitUndef, eCalcSigned, false, true, false},
      {"same calc type on a fixed one", keOperator, eBitUndef, eCalcUnsigned, false, true, {eBitUndef, eCalcUnsigned},
       true, eBitUndef, eCalcUnsigned, false, true, false},
      {"constant keeps its own calc type", NEibHelfer::eObjKonstante, eBit8, eCalcUnsigned, true, true,
       {eBit8, eCalcUnsigned}, true, eBit8, eCalcUnsigned, true, true, true},
  };
  for (const STypFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    CObjekt o;
    o.eTyp = f.eTyp;
    o.eBitLen = f.eBitVorher;
    o.eCalcTyp = f.eCalcVorher;
    o.bBitLenFest = f.bBitFestVorher;
    o.bCalcTypFest = f.bCalcFestVorher;
    EXPECT_EQ(o.bmfSetzeTyp(f.tArgument), f.bErgebnis);
    EXPECT_EQ(o.eBitLen, f.eBitNachher);
    EXPECT_EQ(o.eCalcTyp, f.eCalcNachher);
    EXPECT_EQ(o.bBitLenFest, f.bBitFestNachher);
    EXPECT_EQ(o.bCalcTypFest, f.bCalcFestNachher);
    EXPECT_EQ(o.bTypKomplett, f.bKomplettNachher);
  }
}

struct STypFehlerFall {
  const char* kstFall;
  EProcObjectType eTyp;
  EBitLen eBitVorher;
  ECalcType eCalcVorher;
  bool bBitFestVorher;
  bool bCalcFestVorher;
  TEibTyp tArgument;
  const char* kstText;
};

TEST_F(ObjektTest, SetTypeConflictsAreError12) {
  using namespace NEibHelfer;
  const STypFehlerFall kaFaelle[] = {
      // A bit length can be given once, whether or not it was marked as set.
      {"other bit length, not fixed", keOperator, eBit8, eCalcUndef, false, false, {eBit16, eCalcUndef},
       "Falscher Datentyp"},
      {"other bit length, fixed", keOperator, eBit8, eCalcUndef, true, false, {eBit16, eCalcUnsigned},
       "Falscher Datentyp"},
      {"constant of calc type u given s", NEibHelfer::eObjKonstante, eBitUndef, eCalcUnsigned, false, false,
       {eBitUndef, eCalcSigned}, "Falscher Datentyp"},
      {"constant without calc type given one", NEibHelfer::eObjKonstante, eBit8, eCalcUndef, true, false,
       {eBitUndef, eCalcUnsigned}, "Falscher Datentyp"},
      {"fixed calc type u given s", keOperator, eBitUndef, eCalcUnsigned, false, true, {eBitUndef, eCalcSigned},
       "Falscher Datentyp oder nicht konstant "},
  };
  for (const STypFehlerFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    CObjekt o;
    o.eTyp = f.eTyp;
    o.eBitLen = f.eBitVorher;
    o.eCalcTyp = f.eCalcVorher;
    o.bBitLenFest = f.bBitFestVorher;
    o.bCalcTypFest = f.bCalcFestVorher;
    const NMeldungen::CRuntimeError e = tfnFehler<NMeldungen::CRuntimeError>([&] { o.bmfSetzeTyp(f.tArgument); });
    EXPECT_EQ(e.eID, 12);
    EXPECT_EQ(e.stMeldung, f.kstText);
    // The conflicting half is not taken over.
    EXPECT_EQ(o.eBitLen, f.eBitVorher);
    EXPECT_EQ(o.eCalcTyp, f.eCalcVorher);
  }
}

TEST_F(ObjektTest, SetTypeConflictTextIsTranslated) {
  NMeldungen::cMsg.imfOpen("usa");
  CObjekt o;
  o.eBitLen = NEibHelfer::eBit8;
  const NMeldungen::CRuntimeError e = tfnFehler<NMeldungen::CRuntimeError>([&] { o.bmfSetzeTyp({NEibHelfer::eBit1, NEibHelfer::eCalcBit}); });
  EXPECT_EQ(e.eID, 12);
  EXPECT_EQ(e.stMeldung, "wrong datatype");
}

// ---- vmfSetzeFunktional ----

TEST_F(ObjektTest, OwnNameRecordsNothingExceptFirstTimeOnGroupAddress) {
  CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "a");
  pVar->vmfSetzeFunktional("a");
  EXPECT_EQ(pVar->stFunktional, "");
  EXPECT_TRUE(NInternals::mpFunktionale.empty());

  CObjekt* pGA = pfnObjekt(NEibHelfer::eObjGruppenadresse, "'1/2/3'b01");
  pGA->vmfSetzeFunktional("'1/2/3'b01");
  EXPECT_EQ(pGA->stFunktional, "'1/2/3'b01");
  pGA->vmfSetzeFunktional("'1/2/3'b01");
  EXPECT_EQ(pGA->stFunktional, "'1/2/3'b01");
  EXPECT_TRUE(NInternals::mpFunktionale.empty());
}

TEST_F(ObjektTest, FirstDefinitionIsRegisteredByNameAndText) {
  CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "a");
  pVar->vmfSetzeFunktional("a=1");
  EXPECT_EQ(pVar->stFunktional, "a=1");
  EXPECT_EQ(NInternals::mpFunktionale.at("aa=1"), pVar);

  // An input object is registered under its functional text alone.
  CObjekt* pInput = pfnObjekt(NEibHelfer::eObjInput, "input");
  pInput->vmfSetzeFunktional("input(\"Licht-1/2/3\")");
  EXPECT_EQ(NInternals::mpFunktionale.at("input(\"Licht-1/2/3\")"), pInput);

  // A later first definition under the same key takes the entry over.
  CObjekt* pZweite = pfnObjekt(NEibHelfer::eObjInput, "input");
  pZweite->vmfSetzeFunktional("input(\"Licht-1/2/3\")");
  EXPECT_EQ(NInternals::mpFunktionale.at("input(\"Licht-1/2/3\")"), pZweite);
}

TEST_F(ObjektTest, ConstantTakesItsNameAsValue) {
  CObjekt* pKonst = pfnObjekt(NEibHelfer::eObjKonstante, "5u08");
  pKonst->vmfSetzeFunktional("5u08");
  EXPECT_EQ(pKonst->stWert, "5u08");
  EXPECT_EQ(pKonst->stFunktional, "");
  CObjekt* pAndere = pfnObjekt(keOperator, "5u08");
  pAndere->vmfSetzeFunktional("5u08");
  EXPECT_EQ(pAndere->stWert, "");
}

TEST_F(ObjektTest, FurtherDefinitionsAreJoinedOutsideTheUserProgram) {
  for (int iModus : {int(NVelqor::eModusNichts), int(NVelqor::eModusVordefiniert), int(NVelqor::eModusImport)}) {
    SCOPED_TRACE(iModus);
    NVelqor::vfnObjektTabellenZuruecksetzen();
    NVelqor::cParserZustand.iModus = iModus;
    CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "x");
    pVar->vmfSetzeFunktional("a");
    pVar->vmfSetzeFunktional("b");
    // The joined text grows in place: a copy taken before keeps its text.
    const NVelqor::CText kopie = pVar->stFunktional;
    pVar->vmfSetzeFunktional("c");
    pVar->vmfSetzeFunktional("d");
    EXPECT_EQ(pVar->stFunktional, "a|b|c|d");
    EXPECT_EQ(kopie, "a|b");
    // Registered under the first definition only.
    ASSERT_EQ(NInternals::mpFunktionale.size(), 1u);
    EXPECT_EQ(NInternals::mpFunktionale.at("xa"), pVar);
  }
}

TEST_F(ObjektTest, SecondDeclarationOfAVariableInTheProgramIsError35) {
  for (int iModus : {NVelqor::eModusProgramm, NVelqor::eModusMakro}) {
    SCOPED_TRACE(iModus);
    NVelqor::cParserZustand.iModus = iModus;
    CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "x");
    pVar->vmfSetzeFunktional("x=1");
    const NMeldungen::CSyntaxError e = tfnFehler<NMeldungen::CSyntaxError>([&] { pVar->vmfSetzeFunktional("x=2"); });
    EXPECT_EQ(e.eID, 35);
    EXPECT_EQ(e.stMeldung, "Deklaration der Variable muss eindeutig sein");
    EXPECT_EQ(pVar->stFunktional, "x=1|x=2");
  }
  // Only variables: another kind takes a second definition in the program.
  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  CObjekt* pGA = pfnObjekt(NEibHelfer::eObjGruppenadresse, "g");
  pGA->vmfSetzeFunktional("g=1");
  pGA->vmfSetzeFunktional("g=2");
  EXPECT_EQ(pGA->stFunktional, "g=1|g=2");
}

TEST_F(ObjektTest, RedefiningAPredefinedVariableIsError24) {
  for (int iModus : {NVelqor::eModusProgramm, NVelqor::eModusMakro, NVelqor::eModusImport}) {
    SCOPED_TRACE(iModus);
    NVelqor::cParserZustand.iModus = iModus;
    CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "EIN");
    pVar->stFunktional = "EIN=1b01";
    pVar->bVordefiniert = true;
    const NMeldungen::CSyntaxError e = tfnFehler<NMeldungen::CSyntaxError>([&] { pVar->vmfSetzeFunktional("EIN=0b01"); });
    EXPECT_EQ(e.eID, 24);
    EXPECT_EQ(e.stMeldung, "Vordefinierte Variable kann nicht neu definiert werden");
    EXPECT_EQ(pVar->stFunktional, "EIN=1b01");
  }
}

TEST_F(ObjektTest, PredefinedNameDefinedTwiceByThePredefinedListIsInternal121) {
  NVelqor::cParserZustand.iModus = NVelqor::eModusVordefiniert;
  CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "EIN");
  pVar->stFunktional = "EIN=1b01";
  pVar->bVordefiniert = true;
  EXPECT_EXIT(pVar->vmfSetzeFunktional("EIN=1b01"), ::testing::ExitedWithCode(121), "");
}

// The last predefined statement is evaluated after the user program. When
// the program already defined its name, that is the user's error 24 (the
// statement may run in mode 1 or, marking the name predefined first, 3).
TEST_F(ObjektTest, UserVariableNamedLikeTheLastPredefinedStatementIsUserError24) {
  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "VelqorVersion");
  pVar->vmfSetzeFunktional("VelqorVersion=1");
  NVelqor::cParserZustand.uVerschiebeAnfang = 40;
  EXPECT_EXIT(pVar->vmfSetzeFunktional("VelqorVersion=5.401f32"), ::testing::ExitedWithCode(24), "");

  NVelqor::cParserZustand.iModus = NVelqor::eModusVordefiniert;
  pVar->bVordefiniert = true;
  EXPECT_EXIT(pVar->vmfSetzeFunktional("VelqorVersion=5.401f32"), ::testing::ExitedWithCode(24), "");
}

// The program may use the constant of the last predefined statement: it is
// shared, as any constant, and its second definition is no error.
TEST_F(ObjektTest, LastPredefinedStatementSharesItsConstantWithTheProgram) {
  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  CObjekt* pKonstante = pfnObjekt(NEibHelfer::eObjKonstante, "5.401f32");
  pKonstante->vmfSetzeFunktional("5.401");
  NVelqor::cParserZustand.uVerschiebeAnfang = 40;
  pKonstante->vmfSetzeFunktional("5.401");
  EXPECT_EQ(pKonstante->stFunktional, "5.401|5.401");
}

TEST_F(ObjektTest, LastPredefinedStatementMayDefineANameTheProgramOnlyRead) {
  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  CObjekt* pVar = pfnObjekt(NEibHelfer::eObjVariable, "VelqorVersion");
  pVar->vmfSetzeFunktional("VelqorVersion");  // a read: the name alone
  NVelqor::cParserZustand.uVerschiebeAnfang = 40;
  pVar->vmfSetzeFunktional("VelqorVersion=5.401f32");
  EXPECT_EQ(pVar->stFunktional, "VelqorVersion=5.401f32");
}

// ---- dependencies and parameters ----

TEST_F(ObjektTest, DependencyThatClosesACycleIsDropped) {
  CObjekt a, b, c, d;
  a.vmfNeueAbhaengigkeit(&b);
  b.vmfNeueAbhaengigkeit(&a);
  EXPECT_EQ(a.vcAbhaengigkeiten, std::vector<CObjekt*>{&b});
  EXPECT_TRUE(b.vcAbhaengigkeiten.empty());

  a.vmfNeueAbhaengigkeit(&b);
  EXPECT_EQ(a.vcAbhaengigkeiten.size(), 1u);

  // Longer cycle a -> b -> c -> a; the other dependency of c stays.
  b.vmfNeueAbhaengigkeit(&c);
  c.vmfNeueAbhaengigkeit(&d);
  c.vmfNeueAbhaengigkeit(&a);
  EXPECT_EQ(c.vcAbhaengigkeiten, std::vector<CObjekt*>{&d});

  // An object cannot depend on itself.
  d.vmfNeueAbhaengigkeit(&d);
  EXPECT_TRUE(d.vcAbhaengigkeiten.empty());
}

TEST_F(ObjektTest, RecursionTestFollowsDependencyLists) {
  CObjekt a, b, c, d, e;
  a.vcAbhaengigkeiten = {&b, &c};
  b.vcAbhaengigkeiten = {&d};
  c.vcAbhaengigkeiten = {&d};
  d.vcAbhaengigkeiten = {&e};
  EXPECT_TRUE(a.bmfTesteRekursion(&e));
  EXPECT_TRUE(c.bmfTesteRekursion(&e));
  EXPECT_FALSE(a.bmfTesteRekursion(&a));
  EXPECT_FALSE(d.bmfTesteRekursion(&b));
  EXPECT_FALSE(e.bmfTesteRekursion(&a));
}

TEST_F(ObjektTest, RecursionTestStaysFastOnManySharedPaths) {
  // 60 layers of two objects, each depending on both of the next layer:
  // 2^60 paths, found or refused at once.
  std::vector<CObjekt> vcSchicht(120);
  for (std::size_t i = 0; i + 2 < vcSchicht.size(); i += 2) {
    for (std::size_t k = 0; k < 2; ++k) vcSchicht[i + k].vcAbhaengigkeiten = {&vcSchicht[i + 2], &vcSchicht[i + 3]};
  }
  CObjekt ende;
  EXPECT_FALSE(vcSchicht[0].bmfTesteRekursion(&ende));
  vcSchicht[119].vmfNeueAbhaengigkeit(&vcSchicht[0]);
  EXPECT_TRUE(vcSchicht[119].vcAbhaengigkeiten.empty());
}

// The cycle check of a new dependency searches from both ends over the
// reverse links it keeps; compared with a plain forward search on random
// graphs, among them objects of no store (whose reverse links it cannot
// trust) and lists edited directly, as the passes do.
TEST_F(ObjektTest, NewDependencyAgreesWithAPlainCycleSearch) {
  for (unsigned uSaat = 1; uSaat <= 40; ++uSaat) {
    std::mt19937 zufall(uSaat);
    NVelqor::CObjektSpeicher speicher;
    std::vector<CObjekt> vcOhneSpeicher(uSaat % 3 == 0 ? 4 : 0);
    std::vector<CObjekt*> vc;
    const std::size_t n = 10 + zufall() % 50;
    for (std::size_t i = 0; i < n; ++i) vc.push_back(speicher.pmfNeu());
    for (CObjekt& o : vcOhneSpeicher) vc.push_back(&o);
    std::vector<std::vector<CObjekt*>> vcErwartet(vc.size());
    auto bfnErreicht = [&](std::size_t uVon, const CObjekt* pZiel) {
      std::vector<std::size_t> vcOffen{uVon};
      std::vector<bool> vcGesehen(vc.size());
      while (!vcOffen.empty()) {
        const std::size_t u = vcOffen.back();
        vcOffen.pop_back();
        for (CObjekt* p : vcErwartet[u]) {
          if (p == pZiel) return true;
          const std::size_t k = static_cast<std::size_t>(std::find(vc.begin(), vc.end(), p) - vc.begin());
          if (!vcGesehen[k]) {
            vcGesehen[k] = true;
            vcOffen.push_back(k);
          }
        }
      }
      return false;
    };
    for (int iSchritt = 0; iSchritt < 400; ++iSchritt) {
      const std::size_t a = zufall() % vc.size();
      const std::size_t b = zufall() % vc.size();
      if (zufall() % 50 == 0 && !vcErwartet[a].empty()) {
        // Edited directly: the last dependency goes.
        vcErwartet[a].pop_back();
        vc[a]->vcAbhaengigkeiten.pop_back();
      }
      std::vector<CObjekt*>& vcA = vcErwartet[a];
      const bool bBekannt = std::find(vcA.begin(), vcA.end(), vc[b]) != vcA.end();
      if (!bBekannt && a != b && !bfnErreicht(b, vc[a])) vcA.push_back(vc[b]);
      vc[a]->vmfNeueAbhaengigkeit(vc[b]);
      ASSERT_EQ(vc[a]->vcAbhaengigkeiten, vcA) << "seed " << uSaat << " step " << iSchritt;
    }
  }
}

TEST_F(ObjektTest, ParameterTestSearchesTheWholeParameterTree) {
  CObjekt wurzel, links, rechts, blatt;
  wurzel.eTyp = keOperator;
  links.eTyp = keOperator;
  rechts.eTyp = NEibHelfer::eObjVariable;
  blatt.eTyp = NEibHelfer::eObjThen;
  wurzel.vmfNeuerParameter(&links);
  wurzel.vmfNeuerParameter(&rechts);
  rechts.vmfNeuerParameter(&blatt);
  EXPECT_TRUE(wurzel.bmfTesteParameterRekursiv(keOperator));
  EXPECT_TRUE(wurzel.bmfTesteParameterRekursiv(NEibHelfer::eObjThen));
  EXPECT_FALSE(links.bmfTesteParameterRekursiv(NEibHelfer::eObjThen));
  EXPECT_FALSE(wurzel.bmfTesteParameterRekursiv(NEibHelfer::eObjKonstante));
  // Duplicates are allowed in the parameter list.
  wurzel.vmfNeuerParameter(&links);
  EXPECT_EQ(wurzel.vcParameter.size(), 3u);
  wurzel.vmfNeuesLeerObjekt(&links);
  EXPECT_EQ(wurzel.vcLeerObjekte, std::vector<CObjekt*>{&links});
}

TEST_F(ObjektTest, ValueWithoutTypeSuffix) {
  struct SFall {
    EProcObjectType eTyp;
    const char* kstWert;
    const char* kstErwartet;
  };
  const SFall kaFaelle[] = {
      {NEibHelfer::eObjKonstante, "12", "12"},
      {NEibHelfer::eObjKonstante, "5u08", "5"},
      {NEibHelfer::eObjKonstante, "-3s16", "-3"},
      {NEibHelfer::eObjKonstante, "3.14f32", "3.14"},
      {NEibHelfer::eObjKonstante, "123", "123"},
      {NEibHelfer::eObjKonstante, "ab", "ab"},
      // Only a type keyword is cut: a plain decimal keeps its digits.
      {NEibHelfer::eObjKonstante, "3.14", "3.14"},
      {NEibHelfer::eObjKonstante, "2.5e-3", "2.5e-3"},
      {NEibHelfer::eObjKonstante, "$Hallo$c1400", "$Hallo$c1400"},
      {keOperator, "5u08", ""},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstWert);
    CObjekt o;
    o.eTyp = f.eTyp;
    o.stWert = f.kstWert;
    EXPECT_EQ(o.kstmfWert(), f.kstErwartet);
  }
}

// ---- vmfNeueVariable and the lookups ----

TEST_F(ObjektTest, NewVariableIsCreatedTypedAndRegistered) {
  TObjektVektor vc{pfnObjekt(NEibHelfer::eObjKonstante, "0")};
  CObjekt egal;
  egal.vmfNeueVariable("Licht", vc, NEibHelfer::eObjGruppenadresse, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, true, -1);
  ASSERT_EQ(vc.size(), 2u);
  CObjekt* p = vc[1];
  EXPECT_EQ(NInternals::mpVariablen.at("Licht"), p);
  EXPECT_EQ(p->stName, "Licht");
  EXPECT_EQ(p->eTyp, NEibHelfer::eObjGruppenadresse);
  EXPECT_EQ(p->eBitLen, NEibHelfer::eBit8);
  EXPECT_EQ(p->eCalcTyp, NEibHelfer::eCalcUnsigned);
  EXPECT_TRUE(p->bBitLenFest && p->bCalcTypFest && p->bTypKomplett);
  EXPECT_EQ(egal.stName, "");

  // A constant gets its type before its kind, so no conflict arises.
  egal.vmfNeueVariable("7", vc, NEibHelfer::eObjKonstante, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, true, 1);
  ASSERT_EQ(vc.size(), 3u);
  EXPECT_EQ(vc[1]->stName, "7");
  EXPECT_EQ(vc[2], p);
  EXPECT_EQ(NVelqor::ufnHoleIndex("Licht", vc, true), 2u);

  // An existing name changes neither type nor place.
  egal.vmfNeueVariable("Licht", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcFloat, NEibHelfer::eBit32, true, 0);
  EXPECT_EQ(vc.size(), 3u);
  EXPECT_EQ(vc[2], p);
  EXPECT_EQ(p->eTyp, NEibHelfer::eObjGruppenadresse);
  EXPECT_EQ(p->eBitLen, NEibHelfer::eBit8);
}

TEST_F(ObjektTest, NewVariableWithoutCreateFlagIsError15) {
  TObjektVektor vc;
  CObjekt egal;
  const NMeldungen::CSyntaxError e = tfnFehler<NMeldungen::CSyntaxError>([&] {
    egal.vmfNeueVariable("\"Licht\"", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcUndef, NEibHelfer::eBitUndef, false,
                         -1);
  });
  EXPECT_EQ(e.eID, 15);
  EXPECT_EQ(e.stMeldung, "EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise.");
  EXPECT_TRUE(vc.empty());
  EXPECT_TRUE(NInternals::mpVariablen.empty());
}

TEST_F(ObjektTest, NewVariableBehindTheEndIsAnInternalError) {
  TObjektVektor vc;
  vc.pmfNeuAnhaengen();
  CObjekt egal;
  EXPECT_EXIT(egal.vmfNeueVariable("x", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcUndef, NEibHelfer::eBitUndef, true, 2),
              ::testing::ExitedWithCode(138), "");
}

TEST_F(ObjektTest, IndexFollowsTheObjectThroughMovesAndRemoval) {
  TObjektVektor vc;
  vc.pmfNeuAnhaengen();
  vc.pmfNeuAnhaengen();
  CObjekt egal;
  egal.vmfNeueVariable("a", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcUndef, NEibHelfer::eBitUndef, true, -1);
  egal.vmfNeueVariable("b", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcUndef, NEibHelfer::eBitUndef, true, -1);
  EXPECT_EQ(NVelqor::ufnHoleIndex("a", vc, true), 2u);
  EXPECT_EQ(NVelqor::ufnHoleIndex("b", vc, true), 3u);
  // Another object inserted in front of them moves both back.
  egal.vmfNeueVariable("c", vc, NEibHelfer::eObjVariable, NEibHelfer::eCalcUndef, NEibHelfer::eBitUndef, true, 0);
  EXPECT_EQ(NVelqor::ufnHoleIndex("a", vc, true), 3u);
  EXPECT_EQ(NVelqor::ufnHoleIndex("c", vc, true), 0u);
  std::swap(vc[3], vc[4]);
  EXPECT_EQ(NVelqor::ufnHoleIndex("a", vc, true), 4u);
  EXPECT_EQ(NVelqor::ufnHoleIndex("b", vc, true), 3u);
  // Removed from the vector: its size.
  vc.erase(vc.begin() + 4);
  EXPECT_EQ(NVelqor::ufnHoleIndex("a", vc, true), 4u);
  EXPECT_EQ(NVelqor::ufnHoleIndex("a", vc, false), 4u);
  EXPECT_EQ(vc.size(), 4u);
}

TEST_F(ObjektTest, UnknownNameAppendsAnUnnamedObjectEachTime) {
  TObjektVektor vc;
  vc.pmfNeuAnhaengen();
  EXPECT_EQ(NVelqor::ufnHoleIndex("fehlt", vc, false), 1u);
  EXPECT_EQ(NVelqor::ufnHoleIndex("fehlt", vc, false), 2u);
  ASSERT_EQ(vc.size(), 3u);
  EXPECT_EQ(vc[1]->eTyp, 0xffff);
  EXPECT_EQ(vc[1]->stName, "");
  EXPECT_TRUE(NInternals::mpVariablen.empty());

  EXPECT_EQ(NVelqor::ufnHoleFunktionalIndex("input(\"x\")", vc, false), 3u);
  EXPECT_EQ(vc.size(), 4u);
  EXPECT_TRUE(NInternals::mpFunktionale.empty());
}

TEST_F(ObjektTest, UnknownNameThatMustExistIsUserError9) {
  TObjektVektor vc;
  EXPECT_EXIT(NVelqor::ufnHoleIndex("\"Licht-1/2/3\"", vc, true), ::testing::ExitedWithCode(9), "");
}

TEST_F(ObjektTest, FunctionalIndexFindsTheRegisteredDefinition) {
  TObjektVektor vc;
  vc.pmfNeuAnhaengen();
  vc.push_back(pfnObjekt(NEibHelfer::eObjInput, "input"));
  vc[1]->vmfSetzeFunktional("input(\"Licht\")");
  EXPECT_EQ(NVelqor::ufnHoleFunktionalIndex("input(\"Licht\")", vc, true), 1u);
  EXPECT_EXIT(NVelqor::ufnHoleFunktionalIndex("input(\"Dunkel\")", vc, true), ::testing::ExitedWithCode(103), "");
}

#ifdef VELQOR_MIT_KATALOG
// ---- the object limit while objects are made ----

// With the limit at two objects, a third object ends the run with user
// error 29 only when it is certain to reach the object file: empty objects,
// objects without a kind yet, nots and the calls that minimisation replaces
// by their argument may still leave the order.
TEST_F(ObjektTest, ObjectLimitCountsOnlyObjectsThatReachTheObjectFile) {
  struct SFall {
    const char* kstFall;
    EProcObjectType eDritte;
    bool bFehler29;
  };
  const SFall kaFaelle[] = {
      {"a constant", NEibHelfer::eObjKonstante, true},
      {"an address call made an input", NEibHelfer::eObjInput, true},
      {"an empty object", NEibHelfer::eObjLeer, false},
      {"an object without a kind yet", NEibHelfer::eObjOhneTyp, false},
      {"a not", NEibHelfer::eObjNicht, false},
      {"an address call", NEibHelfer::eObjAddress, false},
      {"a getaddress call", NEibHelfer::eObjGetaddress, false},
  };
  const unsigned uVorher = sOptions.uMaxObjects;
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    // Each row in this process, from the state a fresh one starts the test in.
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    sOptions.uMaxObjects = 2;
    TObjektVektor vc;
    vc.pmfNeuAnhaengen()->eTyp = NEibHelfer::eObjKonstante;
    vc.pmfNeuAnhaengen()->eTyp = NEibHelfer::eObjVariable;
    vc.vmfObjektGrenzePruefen();
    vc.pmfNeuAnhaengen()->eTyp = f.eDritte;
    if (f.bFehler29) {
      std::string stKonsole;
      EXPECT_EQ(ifnStatusImLauf([&] { vc.vmfObjektGrenzePruefen(); }, &stKonsole), 29);
      EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, "Eibprogramm übersteigt die maximale Anzahl der Objekte\n EC:29"))
          << stKonsole;
    } else {
      vc.vmfObjektGrenzePruefen();
      // The objects that count are counted again as the order grows.
      vc.pmfNeuAnhaengen()->eTyp = NEibHelfer::eObjVariable;
      EXPECT_EQ(ifnStatusImLauf([&] { vc.vmfObjektGrenzePruefen(); }), 29);
    }
  }
  sOptions.uMaxObjects = uVorher;
}

// The look-ahead ends the run exactly when appending that many objects that
// stay, each followed by the check, would end it; on orders of every size
// against the limit, with objects that do not count and counts made before.
TEST_F(ObjektTest, ObjectLimitLookAheadMatchesTheChecksItStandsFor) {
  const unsigned uVorher = sOptions.uMaxObjects;
  struct SFall {
    std::size_t uGrenze, uZaehlen, uLeer, uNeue;
    int iPruefen;  // checked after every object made before (1), never (0), now and then (-1)
  };
  std::vector<SFall> vcFaelle;
  // Near the limit, with or without many objects that do not count.
  std::mt19937 zufall(7);
  auto uZahl = [&](std::size_t uBis) { return static_cast<std::size_t>(zufall() % (uBis + 1)); };
  for (int i = 0; i < 400; ++i) {
    const std::size_t uGrenze = 1 + uZahl(40);
    const std::size_t uZaehlen = uGrenze - std::min(uGrenze, uZahl(12)) + (uZahl(5) == 0 ? uZahl(3) : 0);
    const std::size_t kaLeer[] = {0, uZahl(10), 8 * uGrenze + uZahl(100)};
    const std::size_t uLeer = kaLeer[uZahl(2)];
    const std::size_t uNeue = uZahl(2 * (uGrenze - std::min(uGrenze, uZaehlen)) + (uZaehlen + uLeer) / 4 + 3);
    vcFaelle.push_back({uGrenze, uZaehlen, uLeer, uNeue, -1});
  }
  // Every number of new objects around the counts just past the limit.
  for (std::size_t uGrenze : {17u, 40u})
    for (std::size_t uZaehlen : {uGrenze - 2, uGrenze})
      for (int iPruefen : {0, 1})
        for (std::size_t uNeue = 0; uNeue <= uGrenze / 4 + 3; ++uNeue)
          vcFaelle.push_back({uGrenze, uZaehlen, 0, uNeue, iPruefen});
  for (const SFall& f : vcFaelle) {
    SCOPED_TRACE("limit " + std::to_string(f.uGrenze) + ", " + std::to_string(f.uZaehlen) + " counting and " +
                 std::to_string(f.uLeer) + " other objects, " + std::to_string(f.uNeue) + " new");
    sOptions.uMaxObjects = static_cast<unsigned>(f.uGrenze);
    TObjektVektor vc;
    std::size_t uGezaehlt = 0;
    for (std::size_t u = 0; u < f.uZaehlen + f.uLeer; ++u) {
      const bool bZaehlt = uGezaehlt < f.uZaehlen && (u >= f.uLeer || uZahl(1) == 0);
      vc.pmfNeuAnhaengen()->eTyp = bZaehlt ? NEibHelfer::eObjVariable : NEibHelfer::eObjLeer;
      if (bZaehlt) ++uGezaehlt;
      // Checked while within the limit, as the evaluator checks: the next
      // count depends on the last one.
      if ((f.iPruefen == 1 || (f.iPruefen < 0 && uZahl(3) == 0)) && uGezaehlt <= f.uGrenze)
        vc.vmfObjektGrenzePruefen();
    }
    const int iVoraus = ifnStatusImLauf([&] { vc.vmfObjektGrenzeVorausPruefen(f.uNeue); });
    const int iSchritte = ifnStatusImLauf([&] {
      for (std::size_t u = 0; u < f.uNeue; ++u) {
        vc.pmfNeuAnhaengen()->eTyp = NEibHelfer::eObjVariable;
        vc.vmfObjektGrenzePruefen();
      }
    });
    EXPECT_EQ(iVoraus, iSchritte);
    EXPECT_TRUE(iVoraus == 0 || iVoraus == 29) << iVoraus;
  }
  sOptions.uMaxObjects = uVorher;
}

// ---- a copy of the graph ----

// Every pointer of a copied object names a copy (or, pointing outside the
// graph, stays), the order is the same, and the tables follow the copies.
TEST_F(ObjektTest, CopyOfTheGraphPointsOnlyToItsCopies) {
  CObjekt* const pDraussen = pfnObjekt(keOperator, "draussen");
  TObjektVektor vcQuelle;
  CObjekt* pA = vcQuelle.pmfNeuAnhaengen();
  CObjekt* pB = vcQuelle.pmfNeuAnhaengen();
  CObjekt* pC = vcQuelle.pmfNeu();  // made, but not in the order
  pA->stName = "a";
  pA->eTyp = keOperator;
  pA->vcParameter = {pB, pC, pDraussen};
  pA->vcEltern = {pC};
  pB->vmfNeueAbhaengigkeit(pA);
  pB->vcLeerObjekte = {pC};
  pC->pErsatz = pA;
  pC->pTor = pB;
  NInternals::mpVariablen["a"] = pA;
  NInternals::mpFunktionale[std::string("a+b")] = pA;
  NInternals::mpParserObjekt["(b)"] = pB;
  NInternals::mpIndex[pB] = 1;
  NInternals::mpKonstanteU08["k"] = "5";
  NInternals::uDummyCount = 7;

  TObjektVektor vcKopie;
  NVelqor::TObjektZuordnung mpZuordnung;
  vcKopie.vmfKopieVon(vcQuelle, mpZuordnung);
  NVelqor::vfnSymbolTabellenSetzen(NVelqor::sfnAbgebildet(NVelqor::sfnSymbolTabellen(), mpZuordnung));

  ASSERT_EQ(mpZuordnung.size(), 3u);
  CObjekt* pA2 = mpZuordnung.at(pA);
  CObjekt* pB2 = mpZuordnung.at(pB);
  CObjekt* pC2 = mpZuordnung.at(pC);
  EXPECT_EQ(vcKopie.umfImSpeicher(), 3u);
  EXPECT_EQ(std::vector<CObjekt*>(vcKopie.begin(), vcKopie.end()), (std::vector<CObjekt*>{pA2, pB2}));
  EXPECT_EQ(pA2->stName, "a");
  EXPECT_EQ(pA2->vcParameter, (std::vector<CObjekt*>{pB2, pC2, pDraussen}));
  EXPECT_EQ(pA2->vcEltern, (std::vector<CObjekt*>{pC2}));
  EXPECT_EQ(pB2->vcAbhaengigkeiten, (std::vector<CObjekt*>{pA2}));
  EXPECT_EQ(pB2->vcLeerObjekte, (std::vector<CObjekt*>{pC2}));
  EXPECT_EQ(pC2->pErsatz, pA2);
  EXPECT_EQ(pC2->pTor, pB2);
  // The reverse links came along: a cycle through the copies is refused.
  pA2->vmfNeueAbhaengigkeit(pB2);
  EXPECT_TRUE(pA2->vcAbhaengigkeiten.empty());
  EXPECT_EQ(NInternals::mpVariablen.at("a"), pA2);
  EXPECT_EQ(NInternals::mpFunktionale.at("a+b"), pA2);
  EXPECT_EQ(NInternals::mpParserObjekt.at("(b)"), pB2);
  EXPECT_EQ(NInternals::mpIndex.size(), 1u);
  EXPECT_EQ(NInternals::mpIndex.count(pB2), 1u);
  EXPECT_EQ(NInternals::mpKonstanteU08.at("k"), "5");
  EXPECT_EQ(NInternals::uDummyCount, 7u);
  // The source is as it was.
  EXPECT_EQ(pA->vcParameter, (std::vector<CObjekt*>{pB, pC, pDraussen}));
  EXPECT_EQ(pC->pErsatz, pA);
}

// ---- the gate search (needs the catalogue's table of kinds it stops at) ----

TEST_F(ObjektTest, GateTakesTheKindFoundBelowItsDependents) {
  const EProcObjectType keGesucht = EProcObjectType(0x7001);
  const EProcObjectType keHalt = EProcObjectType(0x7002);
  NInternals::mpParameterfreiKeinUmsort[keHalt] = true;
  CObjekt tor, op, tief, gesucht1, gesucht2, gesucht3, inneresTor, unterInnerem, halt, unterHalt;
  tor.eTyp = NEibHelfer::eObjThen;
  op.eTyp = keOperator;
  tief.eTyp = keOperator;
  gesucht1.eTyp = gesucht2.eTyp = gesucht3.eTyp = unterInnerem.eTyp = unterHalt.eTyp = keGesucht;
  inneresTor.eTyp = NEibHelfer::eObjElse;
  halt.eTyp = keHalt;
  // tor -> op(tief(gesucht2, gesucht1), gesucht1), inneresTor(unterInnerem),
  //        halt(unterHalt), gesucht3
  tief.vcParameter = {&gesucht2, &gesucht1};
  op.vcParameter = {&tief, &gesucht1};
  inneresTor.vcParameter = {&unterInnerem};
  halt.vcParameter = {&unterHalt};
  tor.vcAbhaengigkeiten = {&op, &inneresTor, &halt, &gesucht3};
  tor.vmfRekursivEinhaengenBisIf(keGesucht);
  const std::vector<CObjekt*> vcErwartet{&op, &inneresTor, &halt, &gesucht3, &gesucht2, &gesucht1};
  EXPECT_EQ(tor.vcAbhaengigkeiten, vcErwartet);

  // Below a parameter, gates no longer stop the search.
  std::vector<CObjekt*> vcGefunden;
  CObjekt wurzel;
  wurzel.vcParameter = {&inneresTor};
  wurzel.vmfRekursivEinhaengen(keGesucht, vcGefunden, &tor);
  EXPECT_EQ(vcGefunden, std::vector<CObjekt*>{&unterInnerem});
  NInternals::mpParameterfreiKeinUmsort.erase(keHalt);
}

// The search for all kinds of a table at once gives the gate the same
// dependents, in the same order, as the plain form: one search per kind of
// the table, in ascending order. On random graphs of parameters below random
// dependents (gates, stopping kinds, shared and repeated parameters), with
// kinds inside and beyond the kinds of the catalogue.
// Two copies of one random graph below a gate (object 0): parameters point
// only to later objects, the gate's dependents are random objects.
std::vector<std::vector<CObjekt>> vcfnZweiTorGraphen(unsigned uSaat, const std::vector<EProcObjectType>& vcArten) {
  std::mt19937 zufall(uSaat);
  const std::size_t n = 2 + zufall() % 30;
  std::vector<std::vector<CObjekt>> vcKopien(2, std::vector<CObjekt>(n));
  std::vector<EProcObjectType> vcArt(n);
  std::vector<std::vector<std::size_t>> vcParameter(n);
  for (std::size_t i = 0; i < n; ++i) {
    vcArt[i] = vcArten[zufall() % vcArten.size()];
    for (unsigned k = zufall() % 4; k > 0 && i + 1 < n; --k) vcParameter[i].push_back(i + 1 + zufall() % (n - i - 1));
  }
  std::vector<std::size_t> vcAbh;
  for (unsigned k = 1 + zufall() % 6; k > 0; --k) vcAbh.push_back(1 + zufall() % (n - 1));
  for (std::vector<CObjekt>& vc : vcKopien) {
    vc[0].eTyp = NEibHelfer::eObjThen;
    for (std::size_t i = 1; i < n; ++i) {
      vc[i].eTyp = vcArt[i];
      for (std::size_t j : vcParameter[i]) vc[i].vcParameter.push_back(&vc[j]);
    }
    for (std::size_t j : vcAbh) vc[0].vcAbhaengigkeiten.push_back(&vc[j]);
  }
  return vcKopien;
}

// The gate's dependents by their number in the graph.
std::vector<std::size_t> vcfnTorNummern(const std::vector<CObjekt>& vc) {
  std::vector<std::size_t> vcNr;
  for (const CObjekt* p : vc[0].vcAbhaengigkeiten) vcNr.push_back(static_cast<std::size_t>(p - vc.data()));
  return vcNr;
}

TEST_F(ObjektTest, GateSearchForAllKindsAtOnceAsOneSearchPerKind) {
  const EProcObjectType keHalt = EProcObjectType(0x7002);
  NInternals::mpParameterfreiKeinUmsort[keHalt] = true;
  const std::map<EProcObjectType, bool> mpArten{
      {EProcObjectType(201), true}, {EProcObjectType(202), true}, {EProcObjectType(0x7005), true}};
  const std::vector<EProcObjectType> vcArten = {EProcObjectType(201), EProcObjectType(202), EProcObjectType(0x7005),
                                                EProcObjectType(203), keHalt, NEibHelfer::eObjThen, NEibHelfer::eObjElse};
  for (unsigned uSaat = 1; uSaat <= 300; ++uSaat) {
    std::vector<std::vector<CObjekt>> vcKopien = vcfnZweiTorGraphen(uSaat, vcArten);
    vcKopien[0][0].vmfRekursivEinhaengenBisIf(mpArten);
    for (const auto& eintrag : mpArten) vcKopien[1][0].vmfRekursivEinhaengenBisIf(eintrag.first);
    ASSERT_EQ(vcfnTorNummern(vcKopien[0]), vcfnTorNummern(vcKopien[1])) << "seed " << uSaat;
  }
  NInternals::mpParameterfreiKeinUmsort.erase(keHalt);
}

// The gate search by a flag of the catalogue finds what the search by its
// flag table finds.
TEST_F(ObjektTest, GateSearchByAFlagAsByItsTable) {
  const NInternals::TFlagTabelle& mpRekursiv = *NVelqor::pmpfnFlagTabelle(NVelqor::eFlagRekursiv);
  ASSERT_GE(mpRekursiv.size(), 2u);
  // Kinds of the table and kinds beside it.
  std::vector<EProcObjectType> vcArten = {mpRekursiv.begin()->first, mpRekursiv.rbegin()->first,
                                          NEibHelfer::eObjVariable, NEibHelfer::eObjElse};
  for (const auto& eintrag : NInternals::mpParameterfreiKeinUmsort) vcArten.push_back(eintrag.first);
  for (unsigned uSaat = 1; uSaat <= 300; ++uSaat) {
    std::vector<std::vector<CObjekt>> vcKopien = vcfnZweiTorGraphen(uSaat, vcArten);
    vcKopien[0][0].vmfRekursivEinhaengenBisIf(NVelqor::eFlagRekursiv);
    vcKopien[1][0].vmfRekursivEinhaengenBisIf(mpRekursiv);
    ASSERT_EQ(vcfnTorNummern(vcKopien[0]), vcfnTorNummern(vcKopien[1])) << "seed " << uSaat;
  }
}
#endif

}  // namespace
