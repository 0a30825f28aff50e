// Style lists: icons of buttons, sliders and links, icon and kind of input
// fields, sizes of charts and pictures (which place them on the grid), the
// icons of shifters, the four labels of a chart, and the graph and line
// styles and graph labels of multi charts and pictures.
#include <boost/tokenizer.hpp>

#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

const std::string kstKeinGrafikElement = "Das Grafik-Element ist nicht vorhanden.";
const std::string kstKeinChartArgument = "Das Chart-Argument ist nicht vorhanden oder ungültig.";

// The entries of a list, split at "," with empty entries dropped.
std::vector<std::string> vcfnEintraege(const std::string& stListe) {
  const boost::char_separator<char> trenner(",");
  const boost::tokenizer<boost::char_separator<char>> tokens(stListe, trenner);
  return std::vector<std::string>(tokens.begin(), tokens.end());
}

std::string stfnOhneKlammern(const char* first, const char* last) {
  const std::string st(first, last);
  return st.size() < 2 ? std::string() : st.substr(1, st.size() - 2);
}

[[noreturn]] void vfnFehler54(const std::string& stMeldung, const std::string& stName) {
  vfnFehler(NMeldungen::eFehler54, cMsg.stmfWebServer(stMeldung) + " => >" + stName + "<");
}

// An entry that is a name of the table or a number up to 255; trimmed and
// lower-cased first.
std::uint32_t ufnStilNummer(const std::string& stEintrag, const TStilTabelle& mpTabelle) {
  const std::string stName = stfnKlein(stfnGetrimmt(stEintrag));
  const auto it = mpTabelle.find(stName);
  if (it != mpTabelle.end()) return static_cast<std::uint32_t>(it->second);
  std::uint32_t uZahl = 0;
  if (!bfnHatZiffer(stName) || !bfnLiesU32(stName, uZahl) || uZahl > 255) vfnFehler54(kstKeinGrafikElement, stName);
  return uZahl;
}

// A graph or line style: a name of the table, or the number of one of its names.
std::uint32_t ufnChartNummer(const std::string& stText, const TStilTabelle& mpTabelle) {
  const std::string stName = stfnKlein(stText);
  const auto it = mpTabelle.find(stName);
  if (it != mpTabelle.end()) return static_cast<std::uint32_t>(it->second);
  std::uint32_t uZahl = 0;
  if (bfnHatZiffer(stName) && bfnLiesU32(stName, uZahl)) {
    for (const auto& eintrag : mpTabelle)
      if (static_cast<std::uint32_t>(eintrag.second) == uZahl) return uZahl;
  }
  vfnFehler54(kstKeinChartArgument, stName);
}

// Label text of a graph or picture, with its byte count.
std::string stfnZaehltext(const std::string& stText) {
  return ":L" + stfnHex(NEibHelfer::ufnByteLaenge(stText.c_str()), 2) + ":" + stText;
}

constexpr std::size_t kuChartLabelMax = 16;  // bytes of one chart label

}  // namespace

void vfnStil(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stListe = stfnOhneKlammern(first, last);
  const std::vector<std::string> vcEintraege = vcfnEintraege(stListe);
  if (vcEintraege.empty()) vfnFehler(NMeldungen::eFehler55, cMsg.stmfWebServer("Zu wenig Argumente.") + " => >" + stListe + "<");
  stfnAktuelleZeile() += ":" + stfnHex(ufnStilNummer(vcEintraege[0], mpStile), 2);
  // A second entry is allowed and not read.
  if (vcEintraege.size() > 2) vfnFehler(NMeldungen::eFehler59, cMsg.stmfWebServer("Zu viele Argumente."));
}

void vfnStilInput(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stListe = stfnOhneKlammern(first, last);
  const std::vector<std::string> vcEintraege = vcfnEintraege(stListe);
  if (vcEintraege.empty()) vfnFehler(NMeldungen::eFehler55, cMsg.stmfWebServer("Zu wenig Argumente.") + " => >" + stListe + "<");
  stfnAktuelleZeile() += ":" + stfnHex(ufnStilNummer(vcEintraege[0], mpStile), 2);
  if (vcEintraege.size() < 2)
    stfnAktuelleZeile() += ":00";
  else
    stfnAktuelleZeile() += ":" + stfnHex(ufnStilNummer(vcEintraege[1], mpStileInput), 2);
  if (vcEintraege.size() > 2) vfnFehler(NMeldungen::eFehler59, cMsg.stmfWebServer("Zu viele Argumente."));
}

void vfnStilMchart(const char* first, const char* last) { vfnStilMchartExt(first, last, kstMchart); }

void vfnStilPicture(const char* first, const char* last) { vfnStilMchartExt(first, last, kstPicture); }

void vfnStilMchartExt(const char* first, const char* last, const std::string& stArt) {
  kpcEndParser = last;
  std::string stGroesse = stfnKlein(stfnGetrimmt(std::string(first, last)));
  const auto it = mpStileMchart.find(stGroesse);
  const int iNummer = it == mpStileMchart.end() ? 0 : it->second;
  // A size that the chart table does not name may be written as width X height.
  const TStilTabelle& mpKarte = it == mpStileMchart.end() ? mpStileOutputSize : mpStileMchart;
  stGroesse = stfnGross(stGroesse);
  uSpalten += static_cast<unsigned>(ifnMatrix(uReihe, uSpalten, stArt, stGroesse, mpKarte));
  vfnErsetzeTabellenGroesse(kstfnTabellengroesse());
  stfnAktuelleZeile() += ":" + stfnHex(static_cast<unsigned>(iNummer), 1);
}

void vfnStil3(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stListe = stfnOhneKlammern(first, last);
  std::string& stZeile = stfnAktuelleZeile();
  std::size_t uCode = stZeile.find(":EX");
  if (uCode == std::string::npos) uCode = stZeile.find(":DX");
  if (uCode == std::string::npos) NMeldungen::vfnInternalError(NMeldungen::eIntern157);
  const std::vector<std::string> vcEintraege = vcfnEintraege(stListe);
  // A list of commas only names no style.
  if (vcEintraege.empty()) vfnFehler(NMeldungen::eFehler55, cMsg.stmfWebServer("Zu wenig Argumente.") + " => >" + stListe + "<");
  if (vcEintraege.size() > 4) vfnFehler(NMeldungen::eFehler59, cMsg.stmfWebServer("Zu viele Argumente.") + " => >" + stListe + "<");
  const std::size_t n = vcEintraege.size();
  stZeile[uCode + 2] = static_cast<char>('0' + n);
  for (std::size_t i = 0; i < n; ++i) {
    stZeile += ":" + stfnHex(ufnStilNummer(vcEintraege[i], mpStile), 2);
    // The separator follows every value but the last, and for three values
    // the third instead of the second.
    const bool bTrenner = (n == 3) ? (i != 1) : (i + 1 < n);
    if (bTrenner) stZeile += ":1";
  }
}

void vfnStilDiagramm(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stListe = stfnOhneKlammern(first, last);
  const std::vector<std::string> vcEintraege = vcfnEintraege(stListe);
  std::string stLetzte = stListe;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i >= vcEintraege.size())
      vfnFehler(NMeldungen::eFehler55, cMsg.stmfWebServer("Zu wenig Argumente.") + " => >" + stLetzte + "<");
    const std::string& stEintrag = vcEintraege[i];
    if (stEintrag.size() < 2 || stEintrag.front() != '$' || stEintrag.back() != '$')
      vfnFehler(NMeldungen::eFehler57,
                cMsg.stmfWebServer("Beschriftungstext muss  mit $-Zeichen eingerahmt werden.") + " => >" + stEintrag + "<");
    const std::string stText = stEintrag.substr(1, stEintrag.size() - 2);
    if (NEibHelfer::ufnByteLaenge(stText.c_str()) > kuChartLabelMax)
      vfnFehler(NMeldungen::eFehler57, cMsg.stmfWebServer("Beschriftung mit max. 16 Zeichen erlaubt.") + " => >" + stEintrag + "<");
    stfnAktuelleZeile() += stfnZaehltext(stText);
    stLetzte = stText;
  }
  if (vcEintraege.size() > 4) vfnFehler(NMeldungen::eFehler59, cMsg.stmfWebServer("Zu viele Argumente.") + " => >" + stLetzte + "<");
}

void vfnStilMchartGraf(const char* first, const char* last) {
  kpcEndParser = last;
  const std::uint32_t uNummer = ufnChartNummer(std::string(first, last), mpStileMchartGraf);
  std::string& stZeile = stfnAktuelleZeile();
  stZeile += stfnHex(uNummer, 1);
  // The size and graph digits go in front of the id argument: ":M:05:12"
  // becomes ":M:12:05".
  const std::size_t L = stZeile.size();
  if (L < 6) NMeldungen::vfnInternalError(NMeldungen::eIntern156);
  stZeile = stZeile.substr(0, L - 6) + stZeile.substr(L - 3) + stZeile.substr(L - 6, 3);
}

void vfnStilMchartLinie(const char* first, const char* last) {
  kpcEndParser = last;
  stfnAktuelleZeile() += ":" + stfnHex(ufnChartNummer(std::string(first, last), mpStileMchartLinie), 1);
}

void vfnStilMchartLabel(const char* first, const char* last) {
  const std::string stText = stfnOhneKlammern(first, last);
  if (NEibHelfer::ufnByteLaenge(stText.c_str()) > mpTextLimits[kstpMchart])
    vfnFehler(NMeldungen::eFehler74, cMsg.stmfWebServer("Maximale Länge des eingebauten WebInterfaces: 127 Bytes") + " => >" + stText + "<");
  stfnAktuelleZeile() += stfnZaehltext(stText);
}

}  // namespace NWebIntern
