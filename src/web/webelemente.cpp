// Element actions: each element keyword opens its element line (id, cell
// size, type code), is counted against its per-line limit and the usage
// profile, and is placed on the page grid when its size is known; the end
// of an element files the finished line in its grid cell.
#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

// How an element is placed: at once by its keyword action with the
// "DEFAULT" style of the given map, or later by its size action.
struct SElementArt {
  const std::string& stKeyword;
  const char* pTypCode;
  const TStilTabelle* pSofort;  // nullptr: placed later
};

[[noreturn]] void vfnZuVieleElemente(const std::string& stKeyword) {
  vfnFehler(NMeldungen::eFehler53,
            cMsg.stmfWebServer("Maximalanzahl Elemente bei Nutzung des eingebauten WebInterfaces überschritten für ") + stKeyword);
}

// Lowers the keyword's count of the source line; below 0 is error 53.
void vfnLimitZaehlen(const std::string& stKeyword, bool bPruefen) {
  if (--mpLimits[stKeyword] < 0 && bPruefen) vfnZuVieleElemente(stKeyword);
}

std::string stfnGroesseOderPlatzhalter(const SElementArt& art) {
  if (art.pSofort == nullptr) return kstCSRSundef;
  uSpalten += static_cast<unsigned>(ifnMatrix(uReihe, uSpalten, art.stKeyword, kstDefaultStil, *art.pSofort));
  return kstfnTabellengroesse();
}

// A page holds at most 127 numbered elements; the line statement takes a
// number too.
void vfnElementeProSeite() {
  if (uElemente > 127)
    vfnFehler(NMeldungen::eFehler53, cMsg.stmfWebServer("Maximal 127 Elemente bei Nutzung des eingebauten WebInterfaces möglich"));
}

void vfnZeileOeffnen(const std::string& stZeile) {
  vcIWebServerConf.push_back(stZeile);
  bElementOffen = true;
}

// An element with its own number, limit and profile entry.
void vfnOrdinaer(const char* last, const SElementArt& art, bool bLimit, bool bLimitPruefen, bool bProfil) {
  kpcEndParser = last;
  const unsigned n = uElemente++;
  if (bLimit) vfnLimitZaehlen(art.stKeyword, false);
  if (bProfil) ++mpProfile[art.stKeyword];
  if (bLimit && bLimitPruefen && mpLimits[art.stKeyword] < 0) vfnZuVieleElemente(art.stKeyword);
  const std::string stID = stfnHex(n, 2);
  vfnZeileOeffnen("W" + stID + stfnGroesseOderPlatzhalter(art) + art.pTypCode);
}

void vfnOrdinaer(const char* last, const SElementArt& art) { vfnOrdinaer(last, art, true, true, true); }

// The second form of an element: id + 128, no limit, grid keys + 128 for
// the rest of the source line.
void vfnPVariante(const char* last, const SElementArt& art, const std::string& stProfil) {
  kpcEndParser = last;
  ++mpProfile[stProfil];
  const unsigned n = uElemente++;
  const std::string stID = stfnHex(n + 128, 2);
  bParseGlobal = false;
  vfnZeileOeffnen("W" + stID + stfnGroesseOderPlatzhalter(art) + art.pTypCode);
}

}  // namespace

void vfnButton(const char*, const char* last) { vfnOrdinaer(last, {kstButton, ":S:", &mpDefault}); }
void vfnInput(const char*, const char* last) { vfnOrdinaer(last, {kstInput, ":I:", &mpStileInput}); }
void vfnOutput(const char*, const char* last) { vfnOrdinaer(last, {kstOutput, ":O:", nullptr}); }
void vfnSlider(const char*, const char* last) { vfnOrdinaer(last, {kstSlider, ":R:", &mpDefault}); }
void vfneSlider(const char*, const char* last) { vfnOrdinaer(last, {ksteSlider, ":RE:", &mpDefault}); }
void vfnMulti(const char*, const char* last) { vfnOrdinaer(last, {kstMulti, ":T:", &mpDefault}); }
void vfnDiagram(const char*, const char* last) { vfnOrdinaer(last, {kstChart, ":C:", &mpDefault}); }
void vfnMTimeChart(const char*, const char* last) { vfnOrdinaer(last, {kstMTimeChart, ":A:", nullptr}); }
void vfnHistoryChart(const char*, const char* last) { vfnOrdinaer(last, {kstHistoryChart, ":H:", nullptr}); }
void vfnMchart(const char*, const char* last) { vfnOrdinaer(last, {kstMchart, ":M:", nullptr}); }
void vfnButton3(const char*, const char* last) { vfnOrdinaer(last, {kstShifter, ":DX:", &mpDefault}); }
void vfnMshifter(const char*, const char* last) { vfnOrdinaer(last, {kstMshifter, ":EX:", &mpDefault}); }
// A frame is neither limited nor counted; a double frame is counted only.
void vfnFrame(const char*, const char* last) { vfnOrdinaer(last, {kstFrame, ":F1", &mpStileFrame}, false, false, false); }
void vfnDFrame(const char*, const char* last) {
  vfnOrdinaer(last, {kstDFrame, ":F2", &mpStileDFrame}, false, false, true);
}

void vfnpButton(const char*, const char* last) { vfnPVariante(last, {kstpButton, ":S:", &mpDefault}, kstpButton); }
void vfnpInput(const char*, const char* last) { vfnPVariante(last, {kstpInput, ":I:", &mpStileInput}, kstpInput); }
void vfnpSlider(const char*, const char* last) { vfnPVariante(last, {kstpSlider, ":R:", &mpDefault}, kstpSlider); }
void vfnpeSlider(const char*, const char* last) {
  vfnPVariante(last, {kstpeSlider, ":RE:", &mpDefault}, kstpeSlider);
}
void vfnLinkInt(const char*, const char* last) { vfnPVariante(last, {kstLinkInt, ":X1:", &mpDefault}, kstLinkInt); }
void vfnLinkExt(const char*, const char* last) { vfnPVariante(last, {kstLink, ":X2:", &mpDefault}, kstLink); }
void vfnpMulti(const char*, const char* last) { vfnPVariante(last, {kstpMulti, ":T:", &mpDefault}, kstpMulti); }
void vfnpDiagram(const char*, const char* last) { vfnPVariante(last, {kstpChart, ":C:", &mpDefault}, kstpChart); }
void vfnpButton3(const char*, const char* last) {
  vfnPVariante(last, {kstpShifter, ":DX:", &mpDefault}, kstpShifter);
}
void vfnpMshifter(const char*, const char* last) {
  vfnPVariante(last, {kstpMshifter, ":EX:", &mpDefault}, kstpMshifter);
}
// "mpchart" and "picture" share this action: counted as "mpchart", placed by their size.
void vfnpMchart(const char*, const char* last) { vfnPVariante(last, {kstpMchart, ":M:", nullptr}, kstpMchart); }

void vfnNone(const char*, const char* last) {
  kpcEndParser = last;
  const std::string stID = stfnHex(uElemente + 128, 2);
  uSpalten += static_cast<unsigned>(ifnMatrix(uReihe, uSpalten, kstNone, kstDefaultStil, mpDefault));
  vfnZeileOeffnen("W" + stID + ":CS01:RS01:N1");
}

void vfnLine(const char*, const char* last) {
  kpcEndParser = last;
  bAnweisung = 1;
  const unsigned n = uElemente++;
  const std::string stID = stfnHex(n + 128, 2);
  bParseGlobal = false;
  stLineArg.clear();
  vfnLimitZaehlen(kstLine, true);
  // Not an element: no vfnElement follows; the label actions move the line.
  vcIWebServerConf.push_back("W" + stID + kstCSRSundef + ":L");
  if (uSpalten != 0) vfnFehler(NMeldungen::eFehler56, cMsg.stmfWebServer("Anweisung nur am Anfang der Zeile"));
  // No element end follows a line statement: its number is checked here.
  vfnElementeProSeite();
}

void vfnElement(const char*, const char*) {
  uLabelZaehler = 0;
  // Only the element's own line goes into the grid; the records that the
  // source line made before it stay and are written after the line.
  if (bElementOffen && !vcIWebServerConf.empty()) {
    vfnMatrixAdd(uReihe, uAktSpalte, vcIWebServerConf.back());
    vcIWebServerConf.pop_back();
  }
  bElementOffen = false;
  bSichtbareElemente = true;
  if (bAnweisung != 0 && uSpalten != 0)
    vfnFehler(NMeldungen::eFehler58, cMsg.stmfWebServer("Keine weiteren Zeichen/Anweisungen erlaubt (Leerzeichen beachten)."));
  vfnElementeProSeite();
}

}  // namespace NWebIntern
