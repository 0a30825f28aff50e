// Object records of the object file (mode 1) and the checks made on them.
#include "compiler/evaluator/evaluator.h"
#include "output_testobjekte.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using NAusgabeTest::CAusgabeTest;
using NAusgabeTest::CObjekt;
using NAusgabeTest::stfnWoertlich;
using NAusgabeTest::vfnKonsoleAufFehlerstrom;
using namespace NEibHelfer;

// Tests single object records in mode 1, taken through stfnSatz, and tests stfnAusgabe in the
// debug, event-log and other modes. A record is a run of newline-led KEY:value fields in the order
// the expectations show: name and type first, then gate, text, length and calc type, then
// references, then values and the group-address fields. References are index numbers, which follow
// creation order through pfnNeu, written as four hex digits. Wrong input ends the program with
// user errors 9, 28 and 30 or internal errors 102, 114, 117, 118 and 129. The hand-written number
// formatting is compared with snprintf.
class CSatzTest : public CAusgabeTest {};

// ---- Constants ----

struct SKonstantenFall {
  // Label for SCOPED_TRACE only.
  const char* kstFall;
  int iTyp;
  const char* kstName;
  // Copied into stWert after creation; an empty text leaves the object without a value.
  const char* kstWert;
  EBitLen eLen;
  ECalcType eCalc;
  // Copied into uStringLen; only the 1400 case gives a CLN field.
  int iStringLen;
  // The expected record, beginning with the newline of its first field.
  const char* kstSatz;
};

TEST_F(CSatzTest, ConstantsOfEveryKind) {
  // DEF loses a type suffix (5u08 and 5U08 both give 5) but keeps an exponent. A string's DEF is
  // its text between dollar signs, and CLN:0x0579 is 1401, one more than the length 1400. Length
  // codes follow the bit length (8 bit 0x0004, 16 bit 0x0005, 32 bit 0x0007), and calc codes
  // follow the calc type (unsigned 2, signed 3, float 4, string 6). The ping and call records
  // carry no NAM. The ping falls back to DEF:255, and a call's value without suffix gives no DEF.
  const SKonstantenFall kaFaelle[] = {
      {"integer with suffix", 6, "5u08", "5u08", eBit8, eCalcUnsigned, 0,
       "\nNAM:5u08\nTYP:0x0006\nLEN:0x0004\nCAL:0x0002\nDEF:5"},
      {"suffix in upper case", 6, "5U08", "5U08", eBit8, eCalcUnsigned, 0,
       "\nNAM:5U08\nTYP:0x0006\nLEN:0x0004\nCAL:0x0002\nDEF:5"},
      {"signed", 6, "-300s16", "-300s16", eBit16, eCalcSigned, 0,
       "\nNAM:-300s16\nTYP:0x0006\nLEN:0x0005\nCAL:0x0003\nDEF:-300"},
      {"float with suffix", 6, "1.5f32", "1.5f32", eBit32, eCalcFloat, 0,
       "\nNAM:1.5f32\nTYP:0x0006\nLEN:0x0007\nCAL:0x0004\nDEF:1.5"},
      {"float, 20 digits and no trailing zeros", 6, "0.1f16", "0.1f16", eBit16, eCalcFloat, 0,
       "\nNAM:0.1f16\nTYP:0x0006\nLEN:0x0005\nCAL:0x0004\nDEF:0.1"},
      {"float in exponent form keeps its exponent", 6, "x", "2.5e-3", eBit16, eCalcFloat, 0,
       "\nNAM:x\nTYP:0x0006\nLEN:0x0005\nCAL:0x0004\nDEF:2.5e-3"},
      {"no suffix", 6, "1000", "1000", eBit16, eCalcUnsigned, 0,
       "\nNAM:1000\nTYP:0x0006\nLEN:0x0005\nCAL:0x0002\nDEF:1000"},
      {"three characters", 6, "255", "255", eBit8, eCalcUnsigned, 0,
       "\nNAM:255\nTYP:0x0006\nLEN:0x0004\nCAL:0x0002\nDEF:255"},
      {"short string: no CLN", 6, "$Hallo$c14", "$Hallo$c14", eBit14Byte, eCalcString, 5,
       "\nNAM:$Hallo$c14\nTYP:0x0006\nLEN:0x000b\nCAL:0x0006\nDEF:Hallo"},
      {"long string: CLN", 6, "$Text$c1400", "$Text$c1400", eBit1400Byte, eCalcString, 1400,
       "\nNAM:$Text$c1400\nTYP:0x0006\nLEN:0x000c\nCAL:0x0006\nCLN:0x0579\nDEF:Text"},
      {"string name without dollar", 6, "ab", "ab", eBit1400Byte, eCalcString, 0,
       "\nNAM:ab\nTYP:0x0006\nLEN:0x000c\nCAL:0x0006\nDEF:b"},
      {"string name with its only dollar first", 6, "$abc", "$abc", eBit1400Byte, eCalcString, 0,
       "\nNAM:$abc\nTYP:0x0006\nLEN:0x000c\nCAL:0x0006\nDEF:abc"},
      {"open calc type takes the default", 6, "1b01", "1b01", eBit1, eCalcUndef, 0,
       "\nNAM:1b01\nTYP:0x0006\nLEN:0x0001\nCAL:0x0001\nDEF:1"},
      {"variable without value", 26, "Zaehler", "", eBit16, eCalcUnsigned, 0,
       "\nNAM:Zaehler\nTYP:0x001a\nLEN:0x0005\nCAL:0x0002"},
      {"ping without value", 142, "p", "", eBit8, eCalcUnsigned, 0, "\nTYP:0x008e\nLEN:0x0004\nCAL:0x0002\nDEF:255"},
      {"call with a typed value", 57, "c", "10u08", eBit8, eCalcUnsigned, 0,
       "\nTYP:0x0039\nLEN:0x0004\nCAL:0x0002\nDEF:10"},
      {"call with a value without suffix", 57, "c", "1000", eBit8, eCalcUnsigned, 0,
       "\nTYP:0x0039\nLEN:0x0004\nCAL:0x0002"},
  };
  for (const SKonstantenFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstFall);
    // Each case is a fresh object with the next index number; its value and string length are set
    // after creation.
    CObjekt* p = pfnNeu(f.iTyp, f.kstName, f.eLen, f.eCalc);
    p->stWert = f.kstWert;
    p->uStringLen = f.iStringLen;
    EXPECT_EQ(stfnSatz(p), f.kstSatz);
  }
}

// Only a trailing type keyword after a number is cut, in either case. A bare u08, 12x99, an
// exponent and the dollar-string forms stay as they are, and an empty text stays empty.
TEST(OhneTypSuffix, CutsOnlyATypeKeyword) {
  const std::pair<const char*, const char*> kaFaelle[] = {
      {"5u08", "5"},     {"1.5f32", "1.5"}, {"2.5e-3", "2.5e-3"}, {"7B01", "7"},
      {"1000", "1000"},  {"u08", "u08"},    {"ab", "ab"},         {"$x$c14", "$x$c14"}, {"$x$CXX", "$x$CXX"},
      {"12x99", "12x99"}, {"", ""},
  };
  for (const auto& fall : kaFaelle) EXPECT_EQ(NVelqor::stfnOhneTypSuffix(fall.first), fall.second) << fall.first;
}

// ---- Operators, gates, calls ----

TEST_F(CSatzTest, OperatorWithGateAndInputs) {
  // The gate was made first, so GTE:0x0000. INP follows vcParameter in order, and a repeated input
  // is written twice.
  CObjekt* pTor = pfnNeu(25, "if_then", eBit1, eCalcBit);
  CObjekt* pA = pfnNeu(26, "a");
  CObjekt* pB = pfnNeu(26, "b");
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->stFunktional = "a+b";
  pAdd->pTor = pTor;
  pAdd->vcParameter = {pA, pB, pA};
  EXPECT_EQ(stfnSatz(pAdd), "\nNAM:a+b\nTYP:0x0017\nGTE:0x0000\nLEN:0x0004\nCAL:0x0002\nINP:0x0001\nINP:0x0002\nINP:0x0001");
}

// Without a functional text an operator record has no NAM and starts with TYP; one bit gives LEN
// and CAL of 0x0001.
TEST_F(CSatzTest, OperatorWithoutFunctionalTextStartsWithTyp) {
  CObjekt* pA = pfnNeu(26, "a");
  CObjekt* pNicht = pfnNeu(48, "!", eBit1, eCalcBit);
  pNicht->vcParameter = {pA};
  EXPECT_EQ(stfnSatz(pNicht), "\nTYP:0x0030\nLEN:0x0001\nCAL:0x0001\nINP:0x0000");
}

TEST_F(CSatzTest, CallWithDependenciesLeavesOutItsParents) {
  CObjekt* pEltern = pfnNeu(26, "x");
  CObjekt* pZiel = pfnNeu(26, "y");
  CObjekt* pKonst = pfnKonstante("3u08", eBit8, eCalcUnsigned);
  CObjekt* pAufruf = pfnNeu(79, "delay", eBit8, eCalcUnsigned);
  pAufruf->stFunktional = "delay(x,3u08)";
  pAufruf->vcParameter = {pEltern, pKonst};
  pAufruf->vcEltern = {pEltern};
  pAufruf->vcAbhaengigkeiten = {pZiel, pEltern, pKonst};
  // Parent x (index 0) is dropped from DEP, leaving the target and the constant (1 and 2), yet it
  // still appears as INP:0x0000.
  EXPECT_EQ(stfnSatz(pAufruf),
            "\nNAM:delay(x,3u08)\nTYP:0x004f\nLEN:0x0004\nCAL:0x0002\nDEP:0x0001\nDEP:0x0002\nINP:0x0000"
            "\nINP:0x0002");
}

TEST_F(CSatzTest, ObjectWithoutReturnValueIsWrittenAsEightBit) {
  CObjekt* pA = pfnNeu(26, "a");
  CObjekt* pSchreibe = pfnNeu(46, "write", eBitNoRet, eCalcUndef);
  pSchreibe->stFunktional = "write('1/2/3'b01,a)";
  pSchreibe->vcParameter = {pA};
  // A value without return value is written with the codes of an unsigned eight-bit value, LEN
  // 0x0004 and CAL 0x0002.
  EXPECT_EQ(stfnSatz(pSchreibe), "\nNAM:write('1/2/3'b01,a)\nTYP:0x002e\nLEN:0x0004\nCAL:0x0002\nINP:0x0000");
}

// Type 15 may take a parameter without return value; the same parameter under an operator ends
// with user error 28 below.
TEST_F(CSatzTest, MessageOutputMayTakeAParameterWithoutReturnValue) {
  CObjekt* pSchreibe = pfnNeu(46, "write", eBitNoRet, eCalcUndef);
  CObjekt* pMsg = pfnNeu(15, "x", eBit1, eCalcBit);
  pMsg->stFunktional = "write()--MsgOut";
  pMsg->vcParameter = {pSchreibe};
  EXPECT_EQ(stfnSatz(pMsg), "\nNAM:write()--MsgOut\nTYP:0x000f\nLEN:0x0001\nCAL:0x0001\nINP:0x0000");
}

// NAM holds at most 50 bytes: 51 bytes become 48 plus two dots. Both strings whose two-byte
// character sits at bytes 47–48 or 48–49 end after 46 bytes plus two dots, so no byte of the
// character remains.
TEST_F(CSatzTest, NamFieldIsCutAfter50Bytes) {
  const std::string st50(50, 'a');
  const std::string st51(51, 'b');
  // 48th byte the first byte of a two-byte character; then a continuation byte.
  const std::string stLead = std::string(47, 'c') + "\xc3\xa4" + "dd";
  const std::string stFolge = std::string(46, 'e') + "\xc3\xa4" + "fff";
  const std::pair<std::string, std::string> kaFaelle[] = {
      {st50, "\nNAM:" + st50},
      {st51, "\nNAM:" + std::string(48, 'b') + ".."},
      {stLead, "\nNAM:" + std::string(46, 'c') + ".."},
      {stFolge, "\nNAM:" + std::string(46, 'e') + ".."},
  };
  for (const auto& fall : kaFaelle) {
    CObjekt* p = pfnNeu(24, "*");
    p->stFunktional = fall.first;
    EXPECT_EQ(stfnSatz(p), fall.second + "\nTYP:0x0018\nLEN:0x0004\nCAL:0x0002");
  }
}

TEST_F(CSatzTest, DeveloperModeNamesEveryObjectAndAddsItsText) {
  // Developer mode writes NAM for every object, taken from the name, and adds AUS with the
  // functional text.
  sOptions.bDeveloperMode = true;
  CObjekt* pA = pfnNeu(26, "a");
  pA->stFunktional = "a";
  CObjekt* pMal = pfnNeu(24, "*");
  pMal->stFunktional = "a*a";
  pMal->vcParameter = {pA, pA};
  CObjekt* pAdresse = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  CObjekt* pGeraet = pfnNeu(216, "00112233445566778899aabbccddeeff", eBit16, eCalcUnsigned);
  pGeraet->stWert = "4353";
  pGeraet->stFunktional = "0x000000000001";
  EXPECT_EQ(stfnSatz(pA), "\nNAM:a\nTYP:0x001a\nAUS:a\nLEN:0x0004\nCAL:0x0002");
  EXPECT_EQ(stfnSatz(pMal), "\nNAM:*\nTYP:0x0018\nAUS:a*a\nLEN:0x0004\nCAL:0x0002\nINP:0x0000\nINP:0x0000");
  // An imported address is named name-address in quotes, and 1/0/0 gives DEF:02048 in five digits.
  EXPECT_EQ(stfnSatz(pAdresse), "\nNAM:\"Licht-1/0/0\"\nTYP:0x0033\nLEN:0x0005\nCAL:0x0002\nDEF:02048");
  // A secure device writes its name as NAM, its value as DEF and its functional text as SSN.
  EXPECT_EQ(stfnSatz(pGeraet),
            "\nNAM:00112233445566778899aabbccddeeff\nTYP:0x00d8\nLEN:0x0005\nCAL:0x0002\nDEF:4353"
            "\nSSN:0x000000000001");
}

// ---- Group addresses and KNX Secure ----

TEST_F(CSatzTest, ImportedGroupAddressWithSecureFields) {
  CObjekt* pLeser = pfnNeu(26, "x");
  // The reader was created first, so DEP:0x0000.
  CObjekt* pAdresse = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  // Schlüssel becomes SKY. The device list becomes one SSD per piece, and the trailing comma adds
  // none.
  pAdresse->mpEigenschaften.vmfSetze("Schlüssel", "00112233445566778899aabbccddeeff");
  pAdresse->mpEigenschaften.vmfSetze("SichereGeräteKommuniktion", "0x0001,0x1101,");
  // bInitGA adds IRD:1 after DEF.
  pAdresse->bInitGA = true;
  pAdresse->vcAbhaengigkeiten = {pLeser};
  EXPECT_EQ(stfnSatz(pAdresse),
            "\nNAM:\"Licht-1/0/0\"\nTYP:0x0033\nLEN:0x0005\nCAL:0x0002\nDEP:0x0000\nDEF:02048\nIRD:1"
            "\nSKY:00112233445566778899aabbccddeeff\nSSD:0x0001\nSSD:0x1101");
}

TEST_F(CSatzTest, DeviceListWithAnEmptyPieceGivesAnEmptySsdField) {
  CObjekt* pAdresse = pfnImport("Licht", "31/7/255", eBit8, eCalcUnsigned);
  pAdresse->mpEigenschaften.vmfSetze("SichereGeräteKommuniktion", "0x0001,,0x0002");
  // An empty piece in the middle of the list still gives an SSD field, an empty one; 31/7/255
  // gives 65535.
  EXPECT_EQ(stfnSatz(pAdresse),
            "\nNAM:\"Licht-31/7/255\"\nTYP:0x0033\nLEN:0x0005\nCAL:0x0002\nDEF:65535\nSSD:0x0001\nSSD:\nSSD:0x0002");
}

TEST_F(CSatzTest, ProgramGroupAddressTakesItsNumberFromTheName) {
  CObjekt* pAdresse = pfnNeu(51, "'1/2/3'b01", eBit1, eCalcBit);
  // A type 51 object takes its number from the address between quotes in its name: 1/2/3 gives
  // 02563, and the b01 after it is ignored.
  EXPECT_EQ(stfnSatz(pAdresse), "\nNAM:'1/2/3'b01\nTYP:0x0033\nLEN:0x0005\nCAL:0x0002\nDEF:02563");
}

TEST_F(CSatzTest, SecureDeviceRecordCarriesOneDefField) {
  CObjekt* pGeraet = pfnNeu(216, "00112233445566778899aabbccddeeff", eBit16, eCalcUnsigned);
  pGeraet->stWert = "12";
  pGeraet->stFunktional = "0x0000000000ff";
  // The value 12 appears once, as DEF, before SSN.
  EXPECT_EQ(stfnSatz(pGeraet),
            "\nNAM:00112233445566778899aabbccddeeff\nTYP:0x00d8\nLEN:0x0005\nCAL:0x0002\nDEF:12\nSSN:0x0000000000ff");
}

// ---- Other modes and containers ----

TEST_F(CSatzTest, DebugAndEventlogRows) {
  CObjekt* pAdresse = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  CObjekt* pInput = pfnInput(pAdresse, eBit1, eCalcBit);
  CObjekt* pAddress = pfnNeu(14, "address");
  pAddress->vcParameter = {pAdresse};
  CObjekt* pVar = pfnNeu(26, "Zaehler");
  CObjekt* pDollar = pfnNeu(26, "$intern");
  CObjekt* pCom = pfnNeu(26, "comobject");
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->stFunktional = "a+b";
  using NVelqor::stfnAusgabe;
  // In debug mode, an input of an imported address gives the quoted address name and the passed
  // number as 0x%04x, and a variable gives its name. The type 14 object, dollar names, comobject,
  // operators and the imported address itself give nothing.
  EXPECT_EQ(stfnAusgabe(pInput, NVelqor::eManipDebug, 10, nullptr, nullptr), "\"Licht-1/0/0\"\t0x000a\n");
  EXPECT_EQ(stfnAusgabe(pVar, NVelqor::eManipDebug, 0x1234, nullptr, nullptr), "Zaehler\t0x1234\n");
  for (CObjekt* p : {pAddress, pDollar, pCom, pAdd, pAdresse}) {
    EXPECT_EQ(stfnAusgabe(p, NVelqor::eManipDebug, 1, nullptr, nullptr), "") << p->stName;
  }
  // The event log writes an operator's number in hex without padding, followed by its functional
  // text; a variable gives nothing.
  EXPECT_EQ(stfnAusgabe(pAdd, NVelqor::eManipEventlog, 0x12345, nullptr, nullptr), "12345\ta+b\n");
  EXPECT_EQ(stfnAusgabe(pVar, NVelqor::eManipEventlog, 3, nullptr, nullptr), "");
}

TEST_F(CSatzTest, OtherModesGiveNothingAndTouchNoContainer) {
  CObjekt* pAdresse = pfnImport("Licht", "1/0/0", eBit1, eCalcBit);
  CObjekt* pInput = pfnInput(pAdresse, eBit1, eCalcBit);
  NVelqor::TGesehen setGesehen;
  NVelqor::TBitLaengen mpBit;
  for (int iModus : {-1, 5, 99}) {
    // Mode values outside the named ones give an empty text and leave both containers untouched.
    EXPECT_EQ(NVelqor::stfnAusgabe(pInput, NVelqor::EManip(iModus), 0, &setGesehen, &mpBit), "");
  }
  EXPECT_TRUE(setGesehen.empty());
  EXPECT_TRUE(mpBit.empty());
}

// ---- Errors ----

TEST_F(CSatzTest, ParameterWithoutReturnValueIsUserError28) {
  CObjekt* pSchreibe = pfnNeu(46, "write", eBitNoRet, eCalcUndef);
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->stFunktional = "write(a)+1";
  pAdd->vcParameter = {pSchreibe};
  // The message shows the functional text of the operator and, after <=, the name of the parameter
  // without return value.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), stfnSatz(pAdd)), ::testing::ExitedWithCode(28),
              stfnWoertlich("\n!! Anwendungsfehler !!\n  Funktion oder Ausdruck hat keinen Rückgabewert: write(a)+1 "
                            "<=write\n EC:28\n"));
}

// A KNX Secure device carries its key as its name; no message shows it.
TEST_F(CSatzTest, MessagesNeverShowASecureKey) {
  CObjekt* pGeraet = pfnNeu(216, "00112233445566778899aabbccddeeff", eBitNoRet, eCalcUndef);
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->stFunktional = "f(x)";
  pAdd->vcParameter = {pGeraet};
  // The name after <= is replaced by four asterisks.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), stfnSatz(pAdd)), ::testing::ExitedWithCode(28),
              stfnWoertlich("Rückgabewert: f(x) <=****\n EC:28\n"));
}

TEST_F(CSatzTest, ParameterWithOpenCalcTypeIsUserError30) {
  CObjekt* pOffen = pfnNeu(26, "a", eBit8, eCalcUndef);
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->stFunktional = "a+1";
  pAdd->vcParameter = {pOffen};
  // An operator's parameter with eCalcUndef ends with user error 30, naming the functional text.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), stfnSatz(pAdd)), ::testing::ExitedWithCode(30),
              stfnWoertlich("Datentyp konnte nicht ermittelt werden. Bitte ergänzen.\n  in a+1\n EC:30\n"));
}

TEST_F(CSatzTest, OpenCalcTypeIsAcceptedWhereTheFinalCheckDoesNotLook) {
  CObjekt* pOffen = pfnNeu(26, "a", eBit8, eCalcUndef);
  CObjekt* pAdresse = pfnNeu(51, "'1/2/3'", eBit8, eCalcUndef);
  CObjekt* pInput = pfnNeu(14, "input");
  pInput->vcParameter = {pOffen};
  CObjekt* pDollar = pfnNeu(26, "$intern");
  pDollar->vcParameter = {pOffen};
  CObjekt* pAdd = pfnNeu(23, "+");
  pAdd->vcParameter = {pAdresse};
  // The open-calc-type check lets through a type 51 address as an operator parameter and an
  // open-typed parameter of an input object or of a dollar name. In the pAdd record, a is index 0
  // and the address index 1.
  EXPECT_EQ(stfnSatz(pInput), "\nNAM:input\nTYP:0x000e\nLEN:0x0004\nCAL:0x0002\nINP:0x0000");
  EXPECT_EQ(stfnSatz(pDollar), "\nNAM:$intern\nTYP:0x001a\nLEN:0x0004\nCAL:0x0002\nINP:0x0000");
  EXPECT_EQ(stfnSatz(pAdd), "\nTYP:0x0017\nLEN:0x0004\nCAL:0x0002\nINP:0x0001");
}

TEST_F(CSatzTest, InternalErrorsOfTheRecord) {
  // The objects and the rows, made anew for each row.
  const auto vcfnFaelle = [this]() -> std::vector<std::pair<CObjekt*, int>> {
    // pFremd has no index number, so each reference to it, as gate, dependency, parent or input,
    // fails the lookup with 102.
    CObjekt* pFremd = vcObjekte.pmfNeu();  // in no index
    pFremd->eTyp = NEibHelfer::EProcObjectType(26);

    CObjekt* pTor = pfnNeu(23, "+");
    pTor->pTor = pFremd;
    CObjekt* pAbh = pfnNeu(23, "+");
    pAbh->vcAbhaengigkeiten = {pFremd};
    pAbh->vcEltern = {pFremd};  // left out, but still looked up
    CObjekt* pPar = pfnNeu(23, "+");
    pPar->vcParameter = {pFremd};
    // Types 0xffff and 0 give 117, a float constant that is no number gives 118, and a string
    // constant of a lone dollar gives 129.
    CObjekt* pOhne = pfnNeu(0xffff, "x");
    CObjekt* pNull = pfnNeu(0, "x");
    CObjekt* pFloat = pfnKonstante("abcf32", eBit32, eCalcFloat);
    CObjekt* pString = pfnNeu(6, "$", eBit1400Byte, eCalcString);
    pString->stWert = "$";
    return {{pTor, 102}, {pAbh, 102}, {pPar, 102}, {pOhne, 117}, {pNull, 117}, {pFloat, 118}, {pString, 129}};
  };
  // Called once only to count the rows; each row then builds its own objects after vfnNeuBeginnen.
  const std::size_t uFaelle = vcfnFaelle().size();
  for (std::size_t i = 0; i < uFaelle; ++i) {
    SCOPED_TRACE(i);
    vfnNeuBeginnen();
    const std::pair<CObjekt*, int> fall = vcfnFaelle()[i];
    std::string stKonsole;
    // ifnStatusImLauf runs the record and returns its exit status, putting the console text into
    // stKonsole for the message check.
    EXPECT_EQ(ifnStatusImLauf([&] { stfnSatz(fall.first); }, &stKonsole), fall.second);
    EXPECT_TRUE(bfnEnthaeltMuster(
        stKonsole, stfnWoertlich("\n Internal Error\n Please report this bug\n EC:" + std::to_string(fall.second))))
        << stKonsole;
  }
}

TEST_F(CSatzTest, MalformedImportedAddressEndsWithStatus9) {
  // An imported address of only two parts ends with status 9, quoting the object's name.
  CObjekt* pAdresse = pfnImport("Licht", "1/2", eBit1, eCalcBit);
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), stfnSatz(pAdresse)), ::testing::ExitedWithCode(9),
              stfnWoertlich("EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version:>\"Licht-1/2\"<\nID:9"));
}

TEST_F(CSatzTest, GroupAddressNumbers) {
  struct SFall {
    const char* kstAdresse;
    unsigned uWert;
  };
  // The numbers agree with main × 2048 + middle × 256 + sub: 1/2/3 is 2048 + 512 + 3 = 2563,
  // 31/7/255 is 65535, and 32/0/0 is 65536 with no range check. A fourth part is ignored and empty
  // pieces are skipped, so 1/2/3/4 and /1//2/3 also give 2563.
  const SFall kaFaelle[] = {{"1/2/3", 2563}, {"31/7/255", 65535}, {"0/0/1", 1}, {"1/2/3/4", 2563},
                            {"32/0/0", 65536}, {"/1//2/3", 2563}};
  for (const SFall& f : kaFaelle) {
    CObjekt* p = pfnImport("A", f.kstAdresse, eBit1, eCalcBit);
    EXPECT_EQ(NInternalsAusgabe::ufnGruppenadresse(p), f.uWert) << f.kstAdresse;
  }
  // A type 26 object named like an address is not read and gives 0x10000.
  EXPECT_EQ(NInternalsAusgabe::ufnGruppenadresse(pfnNeu(26, "'1/2/3'")), 0x10000u);
  // Empty quotes in a type 51 name end with internal error 114.
  EXPECT_EXIT(NInternalsAusgabe::ufnGruppenadresse(pfnNeu(51, "''")), ::testing::ExitedWithCode(114), "");
}

// A record is gathered in a buffer of its own before it joins the text:
// fields longer than that buffer, and records of many fields, come out as
// the plain joining of their fields gives them.
TEST_F(CSatzTest, LongFieldsAndManyFieldsAreWrittenWhole) {
  std::mt19937 zufall(7);
  for (int iFall = 0; iFall < 60; ++iFall) {
    // Texts of up to 1499 bytes exceed the record buffer, and up to 119 dependencies make records
    // of many fields.
    const std::string stText(zufall() % 1500, static_cast<char>('a' + iFall % 26));
    const std::string stName = "$" + stText + "$c1400";
    CObjekt* pKonst = pfnNeu(6, stName, eBit1400Byte, eCalcString);
    pKonst->stWert = stName;
    pKonst->uStringLen = 1400;
    std::string stErwartet = "\nNAM:" + stName + "\nTYP:0x0006\nLEN:0x000c\nCAL:0x0006";
    const std::size_t uAbhaengige = zufall() % 120;
    std::vector<CObjekt*> vcAbhaengige;
    for (std::size_t i = 0; i < uAbhaengige; ++i) {
      vcAbhaengige.push_back(pfnNeu(26, "d" + std::to_string(iFall) + "_" + std::to_string(i)));
      char acFeld[32];
      // Each dependency is the newest object, so its index number is the last position in the
      // vector.
      std::snprintf(acFeld, sizeof acFeld, "\nDEP:0x%04x", static_cast<unsigned>(vcObjekte.size() - 1));
      stErwartet += acFeld;
    }
    pKonst->vcAbhaengigkeiten = vcAbhaengige;
    // CLN and DEF follow all DEP fields.
    stErwartet += "\nCLN:0x0579\nDEF:" + stText;
    EXPECT_EQ(stfnSatz(pKonst), stErwartet) << iFall;
  }
}

// The numbers of the records are written by hand; the plain form is the
// library's formatting, "%04x" and "%05u", for every number a record can
// carry and a sample far beyond.
TEST(SatzZahlen, HandWrittenNumbersAreThoseOfThePlainFormat) {
  // Each helper must match the library for the same number. ufnHex4 and ufnDezimal5 return how
  // many bytes they wrote, which gives the string length, and past their minimum width they must
  // grow just as %04x and %05u do.
  auto vfnPruefe = [](unsigned u) {
    // 16 bytes hold the longest result, eight hex or ten decimal digits.
    char acHand[16], acPlain[32];
    std::snprintf(acPlain, sizeof acPlain, "%04x", u);
    ASSERT_EQ(std::string(acHand, NInternalsAusgabe::ufnHex4(acHand, u)), acPlain) << u;
    std::snprintf(acPlain, sizeof acPlain, "%05u", u);
    ASSERT_EQ(std::string(acHand, NInternalsAusgabe::ufnDezimal5(acHand, u)), acPlain) << u;
    std::string st = "x";
    NInternalsAusgabe::vfnHex4Anhaengen(st, u);
    std::snprintf(acPlain, sizeof acPlain, "x%04x", u);
    ASSERT_EQ(st, acPlain) << u;
  };
  // Every value up to 0x20000, well past the 16-bit range.
  for (unsigned u = 0; u <= 0x20000; ++u) vfnPruefe(u);
  // Then a sparse sample with a large odd stride up to the top of the unsigned range.
  for (unsigned u = 0x20000; u < 0xffffffffu - 1000003u; u += 1000003u) vfnPruefe(u);
  // The largest value, with the most digits in both forms.
  vfnPruefe(0xffffffffu);
}

}  // namespace
