// The state of the web compiler (run, page and source line), its resets,
// and the small helpers that every part of the compiler uses.
#include <boost/lexical_cast.hpp>
#include <algorithm>
#include <cctype>

#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

// Run: never reset between pages or sections.
std::map<std::string, int> mpProfile;
std::map<std::string, std::string> mpUserPasswort;
std::string gstUserID;
std::string stGruppe;
std::string stGruppeAktuell;
std::string stPageAktuell;
std::string stSeiteName;
std::string stLetzteID;
std::set<std::string> setSeiten;
unsigned uAktSpalte = 0;
std::vector<std::vector<std::string>> vcMatrixOut;
const char* kpcEndParser = nullptr;
// Page.
std::vector<std::vector<SZelle>> vcMatrix;
std::vector<std::string> vcErgaenzungen(kuRasterGroesse);
std::map<unsigned, int> mpElementHoehe;
std::map<unsigned, int> mpElementBreite;
unsigned uElemente = 0;
unsigned uReihe = 0;
unsigned uMaxSpalten = 0;
unsigned uAktletzteReihe = 0;
unsigned uLastReihe = kuKeineReihe;
bool bCompact = false;
// Source line.
std::vector<std::string> vcIWebServerConf;
bool bElementOffen = false;
std::string stLineArg;
bool bParseGlobal = true;
int bAnweisung = 0;
bool bSichtbareElemente = false;
unsigned uSpalten = 0;
unsigned uLabelZaehler = 0;

namespace {
// Rows and columns of the grid that hold cells written since it was last
// cleared; a page uses a few of its 100 x 100 cells, and a section of many
// short copies starts a page for each of them.
unsigned uGeschriebeneReihen = kuRasterGroesse;
unsigned uGeschriebeneSpalten = kuRasterGroesse;
}  // namespace

SZelle& rfnZelle(unsigned uR, unsigned uC) {
  uGeschriebeneReihen = std::max(uGeschriebeneReihen, uR + 1);
  uGeschriebeneSpalten = std::max(uGeschriebeneSpalten, uC + 1);
  return vcMatrix[uR][uC];
}

void vfnRasterLeeren() {
  if (vcMatrix.size() != kuRasterGroesse) {
    vcMatrix.assign(kuRasterGroesse, std::vector<SZelle>(kuRasterGroesse));
  } else {
    for (unsigned r = 0; r < uGeschriebeneReihen; ++r)
      for (unsigned c = 0; c < uGeschriebeneSpalten; ++c) vcMatrix[r][c] = SZelle();
  }
  uGeschriebeneReihen = 0;
  uGeschriebeneSpalten = 0;
}

void vfnZeilenStart() {
  bParseGlobal = true;
  uSpalten = 0;
  vcIWebServerConf.clear();
  bElementOffen = false;
  stLineArg.clear();
  bAnweisung = 0;
  bSichtbareElemente = false;
  vfnLimitsZuruecksetzen();
}

void vfnSeitenStart() {
  vfnTabellenBereit();
  uElemente = 0;
  uReihe = 0;
  uAktletzteReihe = 0;
  uMaxSpalten = 2;
  // A line label of an earlier page is no neighbour of this page's labels.
  uLastReihe = kuKeineReihe;
  vfnRasterLeeren();
  if (vcMatrixOut.size() != kuRasterGroesse)
    vcMatrixOut.assign(kuRasterGroesse, std::vector<std::string>(kuRasterGroesse));
  vcErgaenzungen.assign(kuRasterGroesse, std::string());
  mpElementBreite.clear();
  mpElementHoehe.clear();
  bCompact = false;
  stSeiteName.clear();
}

std::string stfnHex(std::uint64_t uWert, unsigned uBreite) {
  static const char kacZiffern[] = "0123456789abcdef";
  std::string st;
  do {
    st.insert(st.begin(), kacZiffern[uWert % 16]);
    uWert /= 16;
  } while (uWert != 0);
  if (st.size() < uBreite) st.insert(0, uBreite - st.size(), '0');
  return st;
}

std::string stfnKlein(std::string stText) {
  for (char& c : stText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stText;
}

std::string stfnGross(std::string stText) {
  for (char& c : stText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return stText;
}

std::string stfnGetrimmt(std::string stText) {
  const auto istLeer = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t uAnfang = 0;
  while (uAnfang < stText.size() && istLeer(stText[uAnfang])) ++uAnfang;
  std::size_t uEnde = stText.size();
  while (uEnde > uAnfang && istLeer(stText[uEnde - 1])) --uEnde;
  return stText.substr(uAnfang, uEnde - uAnfang);
}

bool bfnHatZiffer(const std::string& stText) {
  for (char c : stText)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

bool bfnLiesU32(const std::string& stText, std::uint32_t& uWert) {
  try {
    uWert = boost::lexical_cast<std::uint32_t>(stText);
    return true;
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

void vfnFehler(int iNummer, const std::string& stText) {
  NMeldungen::vfnWirfSyntax(static_cast<NMeldungen::EMeldungenID>(iNummer), stText);
}

std::string& stfnAktuelleZeile() {
  // The grammar opens a line before any action that extends it runs.
  if (vcIWebServerConf.empty()) NMeldungen::vfnInternalError(NMeldungen::eIntern156);
  return vcIWebServerConf.back();
}

void vfnZuVieleReihen() {
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler60,
      NMeldungen::cMsg.stmfWebServer("Maximale Anzahl Zeilen des WebInterfaces: 100 Zeilen") + " :>" + stSeiteName +
          "<");
}

}  // namespace NWebIntern
