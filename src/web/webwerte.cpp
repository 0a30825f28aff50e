// Argument values of elements and statements: a literal or the name of a
// declared constant, range-checked and written in a fixed form; names of a
// style table in place of a number; the size arguments that place outputs
// and time charts; and the graph colour record.
#include <boost/lexical_cast.hpp>
#include <cctype>
#include <cmath>
#include <sstream>

#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

const std::string kstUnbekannt = "Variable unbekannt, falscher Datentyp oder keine konstante Initialisierung";
const std::string kstNichtKonstant = "Variable unbekannt oder keine konstante Initialisierung";

[[noreturn]] void vfnWertFehler(const std::string& stMeldung, const std::string& stName) {
  vfnFehler(NMeldungen::eFehler62, cMsg.stmfWebServer(stMeldung) + " >" + stName + "<");
}

// The range test; its refusal becomes error 62 with the argument's name.
// A value that is no number of the test's kind passes here and is refused
// by the reading that follows.
template <typename T>
void vtfnTeste(const std::string& stWert, const NEibHelfer::SWerte& sBereich, const std::string& stName) {
  try {
    NEibHelfer::vtfnCheckeWerteBereichOderName<T>(stWert, sBereich);
  } catch (const NMeldungen::CRuntimeError& e) {
    vfnFehler(NMeldungen::eFehler62, e.stMeldung + " >" + stName + "<");
  }
}

bool bfnLiesDouble(const std::string& stText, double& dWert) {
  try {
    dWert = boost::lexical_cast<double>(stText);
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
  // "nan" and "inf" are names, not numbers.
  return std::isfinite(dWert);
}

std::string stfnDezimal(double dWert) {
  std::ostringstream os;
  os << dWert;
  return os.str();
}

std::string stfnZwischen(const char* first, const char* last) {
  const std::string st(first, last);
  return st.size() < 2 ? std::string() : st.substr(1, st.size() - 2);
}

// The value actions: the text is evaluated, ":" + value appended.
void vfnWertAnhaengen(const char* first, const char* last, const std::string& stText, const std::string& stKontext,
                      NEibHelfer::ECalcType eCalc, NEibHelfer::EBitLen eBit, unsigned uBreite) {
  (void)first;
  kpcEndParser = last;
  const std::string stWert = stfnWerteOderVariable(stText, stKontext, eCalc, eBit, uBreite);
  stfnAktuelleZeile() += ":" + stWert;
}

// The id argument of an element or statement, appended without ":".
void vfnIDArg(const char* first, const char* last, const std::string& stKontext) {
  kpcEndParser = last;
  const std::string stWert = stfnWerteOderVariable(stfnZwischen(first, last), stKontext, NEibHelfer::eCalcUnsigned,
                                                   NEibHelfer::eBit8, 2);
  stfnAktuelleZeile() += stWert;
  stLetzteID = stWert;
}

// Places an element whose size argument has just been read.
void vfnPlatziereNachGroesse(const std::string& stElement, const std::string& stGroesse, const TStilTabelle& mpStil) {
  uSpalten += static_cast<unsigned>(ifnMatrix(uReihe, uSpalten, stElement, stGroesse, mpStil));
  vfnErsetzeTabellenGroesse(kstfnTabellengroesse());
}

}  // namespace

std::string stfnWerteOderVariable(std::string stText, const std::string& stKontext, NEibHelfer::ECalcType eCalc,
                                  NEibHelfer::EBitLen eBit, unsigned uBreite) {
  const std::string stName = stfnGetrimmt(stText);
  std::string stWert;
  const bool bKonstante = pfnKonstante != nullptr && pfnKonstante(stName, stWert, eCalc, eBit);
  if (!bKonstante) stWert = stName;
  const NEibHelfer::SWerte& sBereich = mpDatenbereich[stKontext];

  switch (eCalc) {
    case NEibHelfer::eCalcUnsigned:
    case NEibHelfer::eCalcSigned: {
      std::uint32_t uWert = 0;
      if (bKonstante) {
        if (!bfnLiesU32(stWert, uWert)) vfnWertFehler(kstNichtKonstant, stName);
        const std::string stHex = stfnHex(uWert, uBreite);
        vtfnTeste<unsigned long long>(stWert, sBereich, stName);
        return stHex;
      }
      vtfnTeste<unsigned long long>(stWert, sBereich, stName);
      if (!bfnLiesU32(stWert, uWert)) vfnWertFehler(kstUnbekannt, stName);
      return stfnHex(uWert, uBreite);
    }
    case NEibHelfer::eCalcFloat: {
      double dWert = 0;
      if (bKonstante) {
        if (!bfnLiesDouble(stWert, dWert)) vfnWertFehler(kstNichtKonstant, stName);
        const std::string stDezimal = stfnDezimal(dWert);
        vtfnTeste<double>(stWert, sBereich, stName);
        return stDezimal;
      }
      vtfnTeste<double>(stWert, sBereich, stName);
      if (!bfnLiesDouble(stWert, dWert)) vfnWertFehler(kstUnbekannt, stName);
      return stfnDezimal(dWert);
    }
    case NEibHelfer::eCalcString:
      return bKonstante ? stWert : std::string();
    default:
      return std::string();
  }
}

std::string stfnWerteOderVariable(const std::string& stText) {
  return stfnWerteOderVariable(stText, "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2);
}

std::string stfnStringOderVariable(const std::string& stText) {
  if (!stText.empty() && stText.front() == '$' && stText.back() == '$')
    return stText.size() < 2 ? std::string() : stText.substr(1, stText.size() - 2);
  const std::string stWert =
      stfnWerteOderVariable(stText, "web", NEibHelfer::eCalcString, NEibHelfer::eBit1400Byte, 0);
  if (stWert.empty()) vfnWertFehler(kstUnbekannt, stText);
  return stWert;
}

std::uint32_t ufnArgEval(const std::string& stText, const TStilTabelle& mpStil) {
  std::uint32_t uZahl = 0;
  const auto it = mpStil.find(stfnKlein(stText));
  if (it != mpStil.end()) {
    uZahl = static_cast<std::uint32_t>(it->second);
  } else {
    bool bGelesen = false;
    try {
      const std::string stHex = stfnWerteOderVariable(stText, "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 1);
      uZahl = static_cast<std::uint32_t>(std::stoul(stHex, nullptr, 16));
      bGelesen = true;
    } catch (const NMeldungen::CSyntaxError&) {
      // A number up to 255, or nothing.
    }
    // The English row of this text stands in the syntax catalogue.
    if (!bGelesen && (!bfnHatZiffer(stText) || !bfnLiesU32(stText, uZahl) || uZahl >= 256))
      vfnFehler(NMeldungen::eFehler54, cMsg.stmfSyntax("Das Argument ist nicht vorhanden bzw. ist ungültig.") + " => >" + stText + "<");
  }
  stfnAktuelleZeile() += ":" + stfnHex(uZahl, 1);
  return uZahl;
}

void vfnArg(const char* first, const char* last) { vfnIDArg(first, last, "web"); }

void vfnArg40(const char* first, const char* last) { vfnIDArg(first, last, "web40"); }

void vfnLineArg(const char* first, const char* last) {
  // The argument of a line statement is written together with its label,
  // so that a line written without a label carries it only once.
  kpcEndParser = last;
  stLineArg = stfnWerteOderVariable(stfnZwischen(first, last));
  stLetzteID = stLineArg;
}

void vfnPageArg(const char* first, const char* last) {
  kpcEndParser = last;
  stPageAktuell = stfnWerteOderVariable(stfnZwischen(first, last), kstPage, NEibHelfer::eCalcUnsigned,
                                        NEibHelfer::eBit8, 2);
  // One number, one page: the pages of all sections go into one object file.
  if (!setSeiten.insert(stPageAktuell).second)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler116, cMsg.stmfWebServer("Webseite mehrfach deklariert") + " :>" +
                                                              stfnGetrimmt(stfnZwischen(first, last)) + "<" +
                                                              stfnZeilenAngabe());
  stfnAktuelleZeile() += stPageAktuell;
}

void vfnLinkArg(const char* first, const char* last) {
  vfnWertAnhaengen(first, last, stfnZwischen(first, last), kstPage, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2);
}

void vfnVal04(const char* first, const char* last) {
  vfnWertAnhaengen(first, last, std::string(first, last), "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 1);
}

void vfnVal8(const char* first, const char* last) {
  std::string stText(first, last);
  if (stText.size() >= 3 && stText.compare(stText.size() - 3, 3, "u08") == 0) stText.resize(stText.size() - 3);
  vfnWertAnhaengen(first, last, stText, "bit8", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2);
}

void vfnVal16(const char* first, const char* last) {
  vfnWertAnhaengen(first, last, std::string(first, last), "len", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit16, 4);
}

void vfnValf32(const char* first, const char* last) {
  vfnWertAnhaengen(first, last, std::string(first, last), "f32", NEibHelfer::eCalcFloat, NEibHelfer::eBit32, 0);
}

void vfnValf16(const char* first, const char* last) {
  vfnWertAnhaengen(first, last, std::string(first, last), "f16", NEibHelfer::eCalcFloat, NEibHelfer::eBit16, 0);
}

void vfnOutputIcon(const char* first, const char* last) {
  kpcEndParser = last;
  ufnArgEval(std::string(first, last), mpStileOutputIcon);
}

void vfnMTimeChartAxis(const char* first, const char* last) {
  kpcEndParser = last;
  ufnArgEval(std::string(first, last), mpStileMTchartAxis);
}

void vfnMTimeChartTyp(const char* first, const char* last) {
  kpcEndParser = last;
  ufnArgEval(std::string(first, last), mpStileMTchartTyp);
}

void vfnMTimeChartSize(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stGroesse(first, last);
  ufnArgEval(stGroesse, mpStileMTsize);
  vfnPlatziereNachGroesse(kstMTimeChart, stGroesse, mpStileMTsize);
}

void vfnOutputSize(const char* first, const char* last) {
  kpcEndParser = last;
  vfnPlatziereNachGroesse(kstOutput, std::string(first, last), mpStileOutputSize);
}

void vfnHistoryBufferSize(const char* first, const char* last) {
  kpcEndParser = last;
  vfnPlatziereNachGroesse(kstHistoryChart, std::string(first, last), mpStileOutputSize);
}

void vfnTimeChartColor(const char* first, const char* last) {
  (void)first;
  kpcEndParser = last;
  vcIWebServerConf.push_back("TCC");
}

void vfnTimeChartNum(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stZiffern(first, last);
  stfnAktuelleZeile() += ":" + stZiffern;
  std::uint32_t uNummer = 0;
  // A number that cannot be read is too large as well.
  // The English row of this text stands in the macro catalogue.
  if (!bfnLiesU32(stZiffern, uNummer) || uNummer >= 5)
    vfnFehler(NMeldungen::eFehler113, cMsg.stmfMakro("Maximal 4 Grafen für die Farbwahl erlaubt."));
}

void vfnTimeChartCol(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stFarbe(first, last);
  bool bHex = stFarbe.size() == 6;
  for (char c : stFarbe) bHex = bHex && std::isxdigit(static_cast<unsigned char>(c)) != 0;
  if (!bHex) vfnFehler(NMeldungen::eFehler113, cMsg.stmfWebServer("6-Stelligen Farbcode in der Form #10FF56 erwartet."));
  stfnAktuelleZeile() += ":" + stFarbe;
}

}  // namespace NWebIntern
