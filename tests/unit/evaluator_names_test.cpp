// ETS names, typed ETS names and group-address literals: the input objects
// that read them, the group-address context of a call's first argument and
// the scene context with its bit-length constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "evaluator_test_helfer.h"

namespace {

using namespace NVelqor;

// Bit-length and calculation-type pairs used as import types.
const NEibHelfer::TEibTyp ktB01(NEibHelfer::eBit1, NEibHelfer::eCalcBit);
const NEibHelfer::TEibTyp ktU16(NEibHelfer::eBit16, NEibHelfer::eCalcUnsigned);

// Fixture with helpers to import an address together with its input object, and to evaluate a lone
// operand below a chosen parent.
class EvaluatorNamenTest : public CEvaluatorUmgebung {
 protected:
  // An imported address with the input object that its generated import
  // statement makes.
  CObjekt* ImportMitInput(const std::string& stName, NEibHelfer::TEibTyp tTyp) {
    // Importiere registers the address. Then a statement "$x_<bit length>=name" is evaluated in
    // import mode, which makes the input object.
    CObjekt* pAdresse = Importiere(stName, tTyp);
    const int iModus = cParserZustand.iModus;
    cParserZustand.iModus = eModusImport;
    Auswerten("$x_" + std::to_string(static_cast<int>(tTyp.first)) + "=" + stName);
    // The previous mode is restored so later statements run as before.
    cParserZustand.iModus = iModus;
    return pAdresse;
  }

  // Evaluates a single operand below a parent object of the given kind.
  std::string UnterParent(const std::string& stOperand, int iParentTyp, CObjekt* pParent) {
    const TParseInfo info = tfnParseZeile(stOperand);
    EXPECT_TRUE(info.full);
    // Finds the parent's index in vcObjekte, which the evaluator takes together with the parent
    // kind.
    const unsigned uParent =
        static_cast<unsigned>(std::find(vcObjekte.begin(), vcObjekte.end(), pParent) - vcObjekte.begin());
    // Returns the evaluator's text for the operand; objects made on the way go into vcObjekte.
    return stfnBasisEvaluator(info.trees.begin(), vcObjekte, NEibHelfer::EProcObjectType(iParentTyp), uParent, true,
                              false, false, -1, false, -1);
  }

  CObjekt* NeuerParent() {
    // Sets up the environment with an empty statement before a blank object is appended to serve
    // as parent.
    if (vcObjekte.empty()) Auswerten("");
    return vcObjekte.pmfNeuAnhaengen();
  }
};

TEST_F(EvaluatorNamenTest, ImportStatementMakesTheInputObject) {
  // The object count after an empty evaluation, so the import's additions can be counted.
  const std::size_t n = (Auswerten(""), vcObjekte.size());
  CObjekt* pAdresse = ImportMitInput("\"Light-1/2/3\"", ktB01);
  CObjekt* pInput = Funktional("input(\"Light-1/2/3\")");
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->eTyp, 14);
  EXPECT_EQ(pInput->stName, "input");
  ASSERT_EQ(pInput->vcParameter.size(), 1u);
  EXPECT_EQ(pInput->vcParameter[0], pAdresse);
  EXPECT_EQ(pInput->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(pInput->eCalcTyp, NEibHelfer::eCalcBit);
  // Only the address (imported) and its input object; the "$" name is not evaluated.
  EXPECT_EQ(vcObjekte.size(), n + 2);
  // The "$x_1" target of the import statement never becomes a variable.
  EXPECT_EQ(Var("$x_1"), nullptr);
}

TEST_F(EvaluatorNamenTest, EtsNameAsValueIsItsInputObject) {
  ImportMitInput("\"Light-1/2/3\"", ktB01);
  CObjekt* pInput = Funktional("input(\"Light-1/2/3\")");
  // An ETS name used as a value renders as written and links to the input object. The typed
  // spelling b01 links to the same input object.
  EXPECT_EQ(Text("v = \"Light-1/2/3\""), "v=\"Light-1/2/3\"");
  EXPECT_EQ(Var("v")->vcParameter.at(0), pInput);
  Auswerten("w = \"Light-1/2/3\"b01");
  EXPECT_EQ(Var("w")->vcParameter.at(0), pInput);
  EXPECT_EQ(Var("w")->stFunktional, "w=\"Light-1/2/3\"b01");
}

TEST_F(EvaluatorNamenTest, TypedEtsNameGivesTheTypeToInputAndAddress) {
  CObjekt* pAdresse = ImportMitInput("\"Dimmer-1/2/4\"", NEibHelfer::ktEibUndef);
  // The address was imported without a type. The typed use u16 gives 16-bit unsigned to both the
  // input object and the address.
  Auswerten("w = \"Dimmer-1/2/4\"u16");
  CObjekt* pInput = Funktional("input(\"Dimmer-1/2/4\")");
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->eBitLen, NEibHelfer::eBit16);
  EXPECT_EQ(pInput->eCalcTyp, NEibHelfer::eCalcUnsigned);
  EXPECT_EQ(pAdresse->eBitLen, NEibHelfer::eBit16);
  EXPECT_EQ(pAdresse->eCalcTyp, NEibHelfer::eCalcUnsigned);
}

TEST_F(EvaluatorNamenTest, GroupAddressLiteralMakesAddressAndInputOnce) {
  // A group-address literal makes a kind 51 address and a kind 14 input object, whose type is
  // fixed from the b01 suffix.
  Auswerten("g = '1/2/3'b01");
  CObjekt* pAdresse = Var("'1/2/3'b01");
  ASSERT_NE(pAdresse, nullptr);
  EXPECT_EQ(pAdresse->eTyp, 51);
  EXPECT_EQ(pAdresse->eBitLen, NEibHelfer::eBit1);
  EXPECT_EQ(pAdresse->eCalcTyp, NEibHelfer::eCalcBit);
  CObjekt* pInput = Funktional("input('1/2/3'b01)");
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->eTyp, 14);
  EXPECT_EQ(pInput->stName, "input");
  EXPECT_EQ(pInput->vcParameter, std::vector<CObjekt*>{pAdresse});
  EXPECT_TRUE(pInput->bBitLenFest && pInput->bCalcTypFest);
  EXPECT_EQ(Var("g")->vcParameter.at(0), pInput);
  const std::size_t n = vcObjekte.size();
  // The second use reuses both objects, so only h is added.
  Auswerten("h = '1/2/3'b01");
  EXPECT_EQ(Var("h")->vcParameter.at(0), pInput);
  EXPECT_EQ(vcObjekte.size(), n + 1);  // only h
  // The highest address of each part is accepted.
  Auswerten("k = '31/7/255'u08");
  EXPECT_NE(Var("'31/7/255'u08"), nullptr);
}

TEST_F(EvaluatorNamenTest, FirstArgumentGroupAddressContext) {
  CObjekt* pAdresse = ImportMitInput("\"Light-1/2/3\"", ktB01);
  CObjekt* pAufruf = NeuerParent();
  // Below a parent of kind 0xfff8, the operand links to the address itself rather than its input
  // object, and the address lists the parent among its dependencies.
  EXPECT_EQ(UnterParent("\"Light-1/2/3\"", 0xfff8, pAufruf), "\"Light-1/2/3\"");
  EXPECT_EQ(pAufruf->vcParameter, std::vector<CObjekt*>{pAdresse});
  EXPECT_NE(std::find(pAdresse->vcAbhaengigkeiten.begin(), pAdresse->vcAbhaengigkeiten.end(), pAufruf),
            pAdresse->vcAbhaengigkeiten.end());
  // A literal there declares the address without an input object.
  CObjekt* pAufruf2 = NeuerParent();
  EXPECT_EQ(UnterParent("'2/0/1'u16", 0xfff8, pAufruf2), "'2/0/1'u16");
  ASSERT_EQ(pAufruf2->vcParameter.size(), 1u);
  EXPECT_EQ(pAufruf2->vcParameter[0], Var("'2/0/1'u16"));
  EXPECT_EQ(Var("'2/0/1'u16")->eTyp, 51);
  EXPECT_EQ(Funktional("input('2/0/1'u16)"), nullptr);
}

TEST_F(EvaluatorNamenTest, SceneArgumentLinksAddressAndBitLengthConstant) {
  CObjekt* pAdresse = ImportMitInput("\"Wert-1/2/5\"", ktU16);
  CObjekt* pSzene = NeuerParent();
  // Below a parent of kind 50, the parent gets two parameters: the address and the constant named
  // 5, typed 8-bit unsigned.
  UnterParent("\"Wert-1/2/5\"", 50, pSzene);
  ASSERT_EQ(pSzene->vcParameter.size(), 2u);
  EXPECT_EQ(pSzene->vcParameter[0], pAdresse);
  const CObjekt* pBit = pSzene->vcParameter[1];
  EXPECT_EQ(pBit, Var("5"));
  EXPECT_EQ(pBit->eTyp, 6);
  EXPECT_EQ(pBit->eBitLen, NEibHelfer::eBit8);
  EXPECT_EQ(pBit->eCalcTyp, NEibHelfer::eCalcUnsigned);
}

TEST_F(EvaluatorNamenTest, SceneArgumentWrittenAsLiteralDeclaresTheAddress) {
  CObjekt* pSzene = NeuerParent();
  EXPECT_EQ(UnterParent("'3/1/7'b01", 50, pSzene), "'3/1/7'b01");
  CObjekt* pAdresse = Var("'3/1/7'b01");
  ASSERT_NE(pAdresse, nullptr);
  EXPECT_EQ(pAdresse->eTyp, 51);
  // For a b01 address, the second parameter is the constant 1.
  EXPECT_EQ(pSzene->vcParameter, (std::vector<CObjekt*>{pAdresse, Var("1")}));
  // A typed ETS name there must have been imported.
  try {
    UnterParent("\"Nope-1/2/3\"b01", 50, pSzene);
    ADD_FAILURE() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 15);
  }
}

TEST_F(EvaluatorNamenTest, UnknownEtsNameBelowASceneEndsTheRun) {
  CObjekt* pSzene = NeuerParent();
  // An unknown untyped ETS name below kind 50 ends the process with exit code 9, while the typed
  // form raises error 15.
  EXPECT_EXIT(UnterParent("\"Nope-1/2/3\"", 50, pSzene), ::testing::ExitedWithCode(9), "");
}

TEST_F(EvaluatorNamenTest, UnknownAddressesAreRefused) {
  // Unknown names are refused with error 15 in declarations, as the first argument below kind
  // 0xfff8, and typed below kind 14. No variable is left behind.
  const char* kastFaelle[] = {"v = \"Nope-1/2/3\"", "v = \"Nope-1/2/3\"b01"};
  for (const char* kst : kastFaelle) {
    const auto f = Fehler(kst);
    EXPECT_EQ(f.iCode, 15) << kst;
  }
  CObjekt* pAufruf = NeuerParent();
  try {
    UnterParent("\"Nope-1/2/3\"", 0xfff8, pAufruf);
    ADD_FAILURE() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 15);
  }
  try {
    UnterParent("\"Nope-1/2/3\"u08", 14, pAufruf);
    ADD_FAILURE() << "no error";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 15);
  }
  EXPECT_EQ(Var("\"Nope-1/2/3\""), nullptr);
}

TEST_F(EvaluatorNamenTest, TypeThatContradictsTheImportedType) {
  ImportMitInput("\"Light-1/2/3\"", ktB01);
  // A u08 use of an address imported as b01 gives error 12, marked as a runtime error. The message
  // quotes the operand and the "=" operator.
  const auto f = Fehler("t = \"Light-1/2/3\"u08");
  EXPECT_EQ(f.iCode, 12);
  EXPECT_TRUE(f.bLaufzeit);
  EXPECT_EQ(f.stMeldung, "Falscher Datentyp in >\"Light-1/2/3\"u08<  in >=< ");
}

}  // namespace
