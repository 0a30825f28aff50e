// Texts, labels and links: each text is checked against its byte limit and
// appended as a field; line labels go into the supplement of their grid
// row; the label list of a multi-state element gets its label count.
#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

const std::string kstLabel127 = "Maximale Länge des eingebauten WebInterfaces: 127 Bytes";

std::uint64_t ufnLaenge(const std::string& stText) { return NEibHelfer::ufnByteLaenge(stText.c_str()); }

// The text between the two dollars of a dollar text.
std::string stfnOhneDollar(const std::string& stDollarText) {
  return stDollarText.size() < 2 ? std::string() : stDollarText.substr(1, stDollarText.size() - 2);
}

// A text longer than the limit of its kind ends the run with user error 52.
void vfnLaengePruefen(std::uint64_t uLaenge, const std::string& stArt, const std::string& stMeldung,
                      const std::string& stEcho) {
  if (uLaenge > mpTextLimits[stArt])
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler52, cMsg.stmfWebServer(stMeldung) + " :>" + stEcho + "<");
}

// A label checked against its limit and appended as a counted text field.
void vfnGezaehlterText(const char* first, const char* last, const std::string& stArt, const std::string& stMeldung) {
  kpcEndParser = last;
  const std::string t = stfnOhneDollar(std::string(first, last));
  vfnLaengePruefen(ufnLaenge(t), stArt, stMeldung, t);
  stfnAktuelleZeile() += ":L" + stfnHex(ufnLaenge(t), 2) + ":" + t;
}

// A label that may not be empty.
void vfnPflichtText(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string t = stfnOhneDollar(std::string(first, last));
  vfnLaengePruefen(ufnLaenge(t), kstLabelID, kstLabel127, t);
  if (t.empty()) vfnFehler(NMeldungen::eFehler98, cMsg.stmfWebServer("Beschriftungstext fehlt"));
  stfnAktuelleZeile() += ":" + t;
}

void vfnLinkAnhaengen(const std::string& t) {
  vfnLaengePruefen(ufnLaenge(t), kstWebLinkID, "Maximale Länge des eingebauten WebInterfaces: 2048 Bytes", t);
  stfnAktuelleZeile() += ":LL" + stfnHex(ufnLaenge(t), 4) + ":" + t;
}

// A link body that starts with "$" loses its first and last byte.
void vfnLinkOhneVariable(const char* first, const char* last) {
  kpcEndParser = last;
  std::string t(first, last);
  if (!t.empty() && t.front() == '$') t = t.size() < 2 ? std::string() : t.substr(1, t.size() - 2);
  vfnLinkAnhaengen(t);
}

// Moves the line statement's line into the supplement of its grid row.
void vfnZeileInErgaenzung() {
  if (uReihe >= kuRasterGroesse) vfnZuVieleReihen();
  const std::string stPrefix = uReihe == uLastReihe ? "\n" : "";
  uLastReihe = uReihe;
  vcErgaenzungen[uReihe] += stPrefix + stfnAktuelleZeile();
  vcIWebServerConf.pop_back();
}

}  // namespace

void vfnText(const char* first, const char* last) { vfnPflichtText(first, last); }

void vfnTextLinkInt(const char* first, const char* last) { vfnPflichtText(first, last); }

void vfnTextDefault(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string s(first, last);
  vfnLaengePruefen(ufnLaenge(s) + 2, kstLabelID, kstLabel127, s);
  stfnAktuelleZeile() += ":" + stfnOhneDollar(s);
}

void vfnTextLine(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string s(first, last);
  vfnLaengePruefen(ufnLaenge(s), kstLabelLineID, kstLabel127, s);
  stfnAktuelleZeile() += stLineArg + ":" + stfnOhneDollar(s);
  stLineArg.clear();
}

void vfnTextSlider(const char* first, const char* last) { vfnGezaehlterText(first, last, kstLabelID, kstLabel127); }

void vfnTextSliderLabel(const char* first, const char* last) {
  vfnGezaehlterText(first, last, kstSliderLabelID, "Maximale Länge der Slidereinheit: 3 Bytes");
}

void vfnTextLen(const char* first, const char* last) {
  vfnGezaehlterText(first, last, kstLabelID, "Maximale Länge der Beschriftung: 127 Bytes");
  ++uLabelZaehler;
}

void vfnTextLabel31(const char* first, const char* last) {
  vfnGezaehlterText(first, last, kstTimeChartLabelID, "Maximale Länge der Beschriftung: 31 Bytes");
}

void vfnLineSort(const char*, const char*) { vfnZeileInErgaenzung(); }

void vfnArgOptionalLine(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);
  const std::string stWert = stfnWerteOderVariable(stText.substr(1, stText.size() - 2));
  stfnAktuelleZeile() += stWert;
  stLetzteID = stWert;
  stLineArg.clear();
  vfnZeileInErgaenzung();
}

void vfnLabelZaehlen(const char*, const char* last) {
  kpcEndParser = last;
  const std::string stFeld = ":I" + stfnHex(uLabelZaehler, 2);
  std::string& stZeile = stfnAktuelleZeile();
  // The count goes behind the element's first argument: after ":EX:hh" of
  // a multi shifter, after ":T:hh" of a multi button.
  std::size_t uPunkt = std::string::npos;
  const std::size_t uE = stZeile.find(":E");
  const std::size_t uT = stZeile.find(":T");
  if (uE != std::string::npos && uE <= 15)
    uPunkt = uE + 6;
  else if (uT != std::string::npos && uT <= 16)
    uPunkt = uT + 5;
  if (uPunkt == std::string::npos || uPunkt > stZeile.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern150);
  stZeile.insert(uPunkt, stFeld);
}

void vfnWebLink(const char* first, const char* last) {
  kpcEndParser = last;
  vfnLinkAnhaengen(stfnStringOderVariable(std::string(first, last)));
}

void vfnWebLink2048(const char* first, const char* last) { vfnLinkOhneVariable(first, last); }

void vfnDesignFormat(const char* first, const char* last) { vfnLinkOhneVariable(first, last); }

void vfnKommentar(const char* first, const char* last) {
  // A comment has no effect.
  (void)first;
  (void)last;
}

}  // namespace NWebIntern
