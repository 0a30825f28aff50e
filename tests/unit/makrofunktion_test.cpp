// Function macros: a call of a name that is no built-in function is
// expanded by the macro module (the hook it registers at start-up), and the
// expanded lines are evaluated on the spot.
#include <string>
#include <vector>

#include "evaluator_test_helfer.h"
#include "macros/makrointern.h"

namespace {

using Zeilen = std::vector<std::string>;

const char* const kstEnde = "\n// -------------- End of expansion ------------\n";
const std::string kstOhneReturn =
    "Entweder fehlt \":return\" oder letzte Makro-Zeile enthält keine Anweisung im Makro";

class FunktionsMakro : public CEvaluatorUmgebung {
 protected:
  void SetUp() override {
    CEvaluatorUmgebung::SetUp();
    NMakro::vfnMakroZuruecksetzen();
    Makro(" plus(x)", {}, {"x + 1u08"});
    Makro(" zwei(a, b)", {"a = 1u08", "b = a + 2u08"}, {"b"});
    Makro(" nix()", {}, {"  __EMPTY() "});
    Makro(" kaputt(x)", {"x = = 1"}, {"x"});
    Makro(" leer(x)", {"x = 1u08"}, {""});
    Makro(" ohne()", {}, {});
    Makro(" doppel(x)", {":var t@", "t@ = x * 2u08"}, {"t@"});
    Makro(" wrap(y)", {}, {"doppel(y) + doppel(y)"});
  }
  void TearDown() override {
    NMakro::vfnMakroZuruecksetzen();
    CEvaluatorUmgebung::TearDown();
  }

  // A macro as the loader enters it: the statement lines, then the return
  // line (none for an empty body); ":var" lines of vcVorn become locals.
  static void Makro(const std::string& stKopf, const Zeilen& vcVorn, const Zeilen& vcReturn) {
    Zeilen vcRumpf;
    Zeilen vcLokal;
    for (const std::string& st : vcVorn) {
      if (st.rfind(":var ", 0) == 0)
        vcLokal.push_back(st.substr(5));
      else
        vcRumpf.push_back(st);
    }
    vcRumpf.insert(vcRumpf.end(), vcReturn.begin(), vcReturn.end());
    NMakroIntern::CMakro m;
    const std::string stName = m.stmfErzeugeMakro(vcRumpf, stKopf, static_cast<int>(vcRumpf.size()) - 1, vcLokal);
    m.stDatei = "lib.mac";
    for (std::size_t i = 0; i <= vcRumpf.size(); ++i) m.vcPosition.emplace_back(static_cast<int>(i), "lib.mac");
    NMakroIntern::mpMakros[stName] = m;
  }
};

TEST_F(FunktionsMakro, ReturnLineStandsInPlaceOfTheCall) {
  Auswerten("a = 5u08");
  const std::string stOhneMakro = Text("a + 1u08");
  EXPECT_EQ(Text("plus(a)"), "Mak:plus==>" + stOhneMakro);
  // The name is lowered, the call text keeps its letters for the lookup.
  EXPECT_EQ(Fehler("x = PLUS(a)").stMeldung.rfind("Funktion unbekannt", 0), 0u);
}

TEST_F(FunktionsMakro, StatementLinesThenReturnLineThenTheEndMarker) {
  const std::size_t uVorher = vcObjekte.size();
  Auswerten("y = zwei(p, q)");
  EXPECT_NE(Var("p"), nullptr);
  EXPECT_NE(Var("q"), nullptr);
  EXPECT_GT(vcObjekte.size(), uVorher);
  EXPECT_EQ(NMakroIntern::vcExpandierteFunktionsMakros, (Zeilen{"p = 1u08", "q = p + 2u08", "q", kstEnde}));
  EXPECT_EQ(static_cast<std::size_t>(NMakro::ifnLogGroesse()), 3u);
  EXPECT_EQ(NVelqor::cParserZustand.iModus, NVelqor::eModusProgramm);
  EXPECT_EQ(NVelqor::cParserZustand.iMakroTiefe, 0);
}

TEST_F(FunktionsMakro, NestedMacrosRestoreModeAndDepthOnlyAtTheOutermost) {
  Auswerten("a = 5u08");
  Auswerten("z = wrap(a)");
  EXPECT_EQ(NMakroIntern::vcExpandierteFunktionsMakros,
            (Zeilen{"doppel(a) + doppel(a)", "__doppel_0__t = a * 2u08", "__doppel_0__t", kstEnde,
                    "__doppel_1__t = a * 2u08", "__doppel_1__t", kstEnde, kstEnde}));
  EXPECT_NE(Var("__doppel_1__t"), nullptr);
  EXPECT_EQ(NVelqor::cParserZustand.iModus, NVelqor::eModusProgramm);
  EXPECT_EQ(NVelqor::cParserZustand.iMakroTiefe, 0);
}

TEST_F(FunktionsMakro, EmptyMarkerGivesNoObjectAndNoError) {
  Auswerten("");
  const std::size_t uVorher = vcObjekte.size();
  EXPECT_EQ(Text("nix()"), "Mak:nix==>");
  EXPECT_EQ(vcObjekte.size(), uVorher);
  // The marker is no parsed line: only the end marker is recorded.
  EXPECT_EQ(NMakroIntern::vcExpandierteFunktionsMakros, Zeilen{kstEnde});
}

TEST_F(FunktionsMakro, StatementLinesAreNotGatedByTheIf) {
  Auswerten("c = '1/1/1'b01");
  Auswerten("if c then y = zwei(p, q) endif");
  ASSERT_NE(Var("p"), nullptr);
  EXPECT_EQ(Var("p")->pTor, nullptr);
}

struct SFehlerfall {
  const char* kstAnweisung;
  bool bLaufzeit;
  std::string stAnfang;  // the message before the evaluator's context
};

TEST_F(FunktionsMakro, FaultyExpansionsAreError6) {
  const std::vector<SFehlerfall> faelle = {
      {"y = foo(1)", false, "Funktion unbekannt"},
      {"y = kaputt(a)", false, "Makro genieriert ungültigen Code >a = = 1<"},
      {"y = leer(a)", true, kstOhneReturn},
      // A blank return line at statement level is evaluated; an expansion
      // that made no object then has no statement at all.
      {"ohne()", false, kstOhneReturn},
  };
  for (const SFehlerfall& fall : faelle) {
    SCOPED_TRACE(fall.kstAnweisung);
    Zuruecksetzen();
    const SFehler f = Fehler(fall.kstAnweisung);
    EXPECT_EQ(f.iCode, 6);
    EXPECT_EQ(f.bLaufzeit, fall.bLaufzeit);
    EXPECT_EQ(f.stMeldung.rfind(fall.stAnfang, 0), 0u) << f.stMeldung;
  }
}

}  // namespace
