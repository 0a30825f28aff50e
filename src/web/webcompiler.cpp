// The entry of the web compiler and its page compiler: cuts a section into
// pages, parses every line of a page, writes the records that each line
// leaves, turns the page grid into lines and closes the page with its tail.
#include "web/webcompiler.h"

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_directives.hpp>
#include <cctype>
#include <exception>
#include <iostream>
#include <memory>

#include "diagnostics/messages.h"
#include "driver/options.h"
#include "web/webintern.h"

namespace NWebIntern {

namespace {

using namespace boost::spirit::classic;

// Blanks and tabs, then "page" in any case, then anything.
bool bfnSeitenZeile(const std::string& stZeile) {
  return parse(stZeile.c_str(), *(ch_p(' ') | '\t') >> as_lower_d[str_p("page")]).hit;
}

// Blanks and tabs, then "//", then anything.
bool bfnKommentarZeile(const std::string& stZeile) {
  return parse(stZeile.c_str(), *(ch_p(' ') | '\t') >> str_p("//")).hit;
}

// The line without its trailing white space; white space alone keeps its
// first character.
std::string stfnOhneEndLeerzeichen(const std::string& stZeile) {
  std::size_t uEnde = stZeile.size();
  while (uEnde > 0 && std::isspace(static_cast<unsigned char>(stZeile[uEnde - 1]))) --uEnde;
  if (uEnde == 0 && !stZeile.empty()) uEnde = 1;
  return stZeile.substr(0, uEnde);
}

struct SGrammatikHalter {
  SWebParser* p = pfnNeueGrammatik();
  ~SGrammatikHalter() { vfnGrammatikFreigeben(p); }
  SGrammatikHalter() = default;
  SGrammatikHalter(const SGrammatikHalter&) = delete;
  SGrammatikHalter& operator=(const SGrammatikHalter&) = delete;
};

std::string stfnBerichtKopf(const SZeilenOrt& ort) {
  return T("Syntaxfehler [Webserver] in Zeile:") + "[" + std::to_string(static_cast<long long>(ort.iZeile) + 1) +
         "] \n >" + ort.stZeile + "<" + NMeldungen::cMsg.stmfSyntax(" in der Datei \"") + ort.stDatei + "\"";
}

bool bfnRohLaengeDa(const SZeilenOrt& ort) {
  return ort.iZeile >= 0 && static_cast<std::size_t>(ort.iZeile) < ort.vcRohLaengen.size();
}

std::string stfnBisZeile(std::size_t m) {
  return "\n " + NMeldungen::cMsg.stmfSyntax("Anweisung erstreckt sich bis zur Zeile:") + " " + std::to_string(m + 1);
}

}  // namespace

// The report of a line that the grammar could not read to its end.
std::string stfnUnvollstaendigBericht(const SZeilenOrt& ort, const std::string& stRest) {
  std::string st = stfnBerichtKopf(ort);
  unsigned c = static_cast<unsigned>(ort.stZeile.size()) - static_cast<unsigned>(stRest.size());
  // The stop is the first unread character, on the physical line that holds
  // it; with nothing unread it is the end of the statement's last line.
  const auto weiter = [&stRest](unsigned uSpalte, unsigned uRoh) {
    return stRest.empty() ? uSpalte > uRoh : uSpalte >= uRoh;
  };
  if (bfnRohLaengeDa(ort) && weiter(c, ort.vcRohLaengen[ort.iZeile])) {
    std::size_t j = static_cast<std::size_t>(ort.iZeile);
    c -= ort.vcRohLaengen[j++];
    while (j < ort.vcRohLaengen.size() && weiter(c, ort.vcRohLaengen[j])) c -= ort.vcRohLaengen[j++];
    st += stfnBisZeile(j);
  }
  st += "\n " + NMeldungen::cMsg.stmfSyntax("Gültig bis Spaltenposition:") + " {" + std::to_string(c) + "} ";
  if (!stRest.empty()) st += "STOP--> " + stRest + "\n";
  st += "\n\n ID:4";
  return st;
}

// The report of an error that an action raised on the line.
std::string stfnAusnahmeBericht(const SZeilenOrt& ort, const std::string& stMeldung) {
  std::string st = stfnBerichtKopf(ort) + "\n" + "  " + stMeldung;
  std::size_t uLaenge = ort.stZeile.size();
  if (bfnRohLaengeDa(ort) && ort.vcRohLaengen[ort.iZeile] < uLaenge) {
    std::size_t j = static_cast<std::size_t>(ort.iZeile);
    uLaenge -= ort.vcRohLaengen[j++];
    while (j < ort.vcRohLaengen.size() && uLaenge > ort.vcRohLaengen[j]) uLaenge -= ort.vcRohLaengen[j++];
    st += stfnBisZeile(j);
  }
  st += "\n\n ID:4";
  return st;
}

namespace {

[[noreturn]] void vfnSyntaxEnde(const std::string& stBericht) {
  std::cout << stBericht << std::flush;
  NMeldungen::vfnExit(NMeldungen::eExitSyntax);
}

const NWeb::TUrsprung& kfnUrsprung(const std::vector<NWeb::TUrsprung>& vcUrsprung, std::size_t uIndex) {
  static const NWeb::TUrsprung kLeer(-1, std::string());
  return uIndex < vcUrsprung.size() ? vcUrsprung[uIndex] : kLeer;
}

// Parses one line of a page and writes what it leaves.
void vfnSeitenZeile(SWebParser& cGrammatik, const std::string& stZeile, const NWeb::TUrsprung& ursprung,
                    const std::vector<unsigned>& vcRohLaengen, std::vector<std::string>& vcWebZeilen) {
  const SZeilenOrt ort{ursprung.first, ursprung.second, stZeile, vcRohLaengen};
  const std::string stText = stfnOhneEndLeerzeichen(stZeile);
  // The report quotes from here when no action of this line has run.
  kpcEndParser = stText.c_str();
  SZeilenErgebnis ergebnis;
  try {
    ergebnis = sfnZeileUebersetzen(cGrammatik, stText, vcWebZeilen);
  } catch (const NMeldungen::CSyntaxError& e) {
    vfnSyntaxEnde(stfnAusnahmeBericht(ort, e.stMeldung));
  } catch (const std::exception& e) {
    // An unexpected failure is no success: report the line and stop.
    vfnSyntaxEnde(stfnAusnahmeBericht(ort, std::string("fehler: ") + e.what()));
  } catch (...) {
    vfnSyntaxEnde(stfnAusnahmeBericht(ort, "fehler"));
  }
  if (!ergebnis.bVoll) vfnSyntaxEnde(stfnUnvollstaendigBericht(ort, std::string(kpcEndParser)));
}

}  // namespace

SZeilenErgebnis sfnZeileUebersetzen(SWebParser& cGrammatik, const std::string& stText,
                                    std::vector<std::string>& vcWebZeilen) {
  const SZeilenErgebnis ergebnis = sfnParseZeile(cGrammatik, stText);
  if (!ergebnis.bVoll) return ergebnis;
  // Normal layout: the next line starts below everything placed so far;
  // compact layout: one row down after a line that completed an element.
  if (!bCompact && uAktletzteReihe != 0) uReihe = uAktletzteReihe;
  if (bCompact && bSichtbareElemente) ++uReihe;
  vcWebZeilen.insert(vcWebZeilen.end(), vcIWebServerConf.begin(), vcIWebServerConf.end());
  return ergebnis;
}

}  // namespace NWebIntern

namespace NWeb {

using namespace NWebIntern;

void vfnInitWeb() {
  vfnLadeTabellen();
  vcMatrix.assign(kuRasterGroesse, std::vector<SZelle>(kuRasterGroesse));
  vcMatrixOut.assign(kuRasterGroesse, std::vector<std::string>(kuRasterGroesse));
  vcErgaenzungen.assign(kuRasterGroesse, std::string());
}

void vfnSetzeKonstantenSuche(TKonstantenSuche pfnSuche) { pfnKonstante = pfnSuche; }

void vfnSetzeRasterDruck(TRasterDruck pfnDruck) { pfnRasterDruck = pfnDruck; }

int ifnExpandWebServer(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                       const std::vector<TUrsprung>& vcUrsprung, const std::vector<unsigned>& vcRohLaengen,
                       unsigned uErste) {
  for (const std::string& stZeile : vcZeilen) {
    if (bfnSeitenZeile(stZeile))
      return ifnExpandWebServerVieleSeiten(vcZeilen, vcWebZeilen, vcUrsprung, vcRohLaengen, uErste);
  }
  const std::size_t uVorher = vcWebZeilen.size();
  ifnExpandWebServerEineSeite(vcZeilen, vcWebZeilen, vcUrsprung, vcRohLaengen, uErste);
  if (vcWebZeilen.size() > uVorher) {
    std::cout << "\n"
              << " !! ** !!" << [] {
                   std::string st;
                   for (int i = 0; i < 12; ++i) st += "  ** !!";
                   return st;
                 }() << " "
              << "\n"
              << " !" << T("Warnung: Nutzung des älteren Webservermodul 1.0 - keine Seite (page) definiert.") << "\n"
              << std::flush;
  }
  return 1;
}

int ifnExpandWebServerVieleSeiten(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                  const std::vector<TUrsprung>& vcUrsprung,
                                  const std::vector<unsigned>& vcRohLaengen, unsigned uErste) {
  bool bSeiteGesehen = false;
  std::size_t f = 0;
  std::vector<std::string> vcSeitenZeilen;
  const auto seiteUebersetzen = [&](std::size_t uVon, std::size_t uBis) {
    std::vector<std::string> vcSeite(vcZeilen.begin() + static_cast<std::ptrdiff_t>(uVon),
                                     vcZeilen.begin() + static_cast<std::ptrdiff_t>(uBis));
    ifnExpandWebServerEineSeite(vcSeite, vcWebZeilen, vcUrsprung, vcRohLaengen,
                                uErste + static_cast<unsigned>(uVon));
    vcSeitenZeilen.push_back(vcZeilen[uVon]);
  };
  for (std::size_t i = 0; i < vcZeilen.size(); ++i) {
    const std::string& stZeile = vcZeilen[i];
    if (bfnSeitenZeile(stZeile)) {
      if (bSeiteGesehen) seiteUebersetzen(f, i);
      f = i;
      bSeiteGesehen = true;
    } else if (!bSeiteGesehen && !stZeile.empty() && !bfnKommentarZeile(stZeile)) {
      // Configuration before the first page belongs to no page.
      const TUrsprung& ursprung = kfnUrsprung(vcUrsprung, uErste + i);
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler79,
          "\n\n !! " +
              T("Die Konfiguration der Webseite beginnt nach der ersten page-Defintion.\n    Folgendes Kommando "
                "bitte hinter die erste Page-Definition setzten:") +
              "\n  >" + NMeldungen::cMsg.stmfSyntax(" in der Datei \"") + ursprung.second + "\"" + stZeile + "<\n");
    }
  }
  if (bSeiteGesehen) seiteUebersetzen(f, vcZeilen.size());
  vcZeilen = vcSeitenZeilen;
  return 1;
}

int ifnExpandWebServerEineSeite(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                const std::vector<TUrsprung>& vcUrsprung,
                                const std::vector<unsigned>& vcRohLaengen, unsigned uErste) {
  vfnSeitenStart();
  const SGrammatikHalter grammatik;
  for (std::size_t k = 0; k < vcZeilen.size(); ++k)
    vfnSeitenZeile(*grammatik.p, vcZeilen[k], kfnUrsprung(vcUrsprung, uErste + k), vcRohLaengen, vcWebZeilen);
  uReihe = uAktletzteReihe;
  vfnMatrixZuKonf(uAktletzteReihe, uMaxSpalten, vcWebZeilen);
  if (uMaxSpalten > kuMaxSpalten)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler60, T("Maximale Anzahl Spalten des WebInterfaces: 10 Spalten"));
  if (sOptions.bDebugWebDesign && pfnRasterDruck != nullptr)
    pfnRasterDruck(uReihe, uMaxSpalten, vcMatrixOut, stPageAktuell, stGruppeAktuell);
  if (uElemente != 0) {
    vcWebZeilen.push_back("LBR:0x" + stfnHex(uMaxSpalten, 2));
    if (mpPreset[kstFooter] == 0) vcWebZeilen.push_back("FTR:0x01");
    if (mpPreset[kstHeader] == 0) vcWebZeilen.push_back("HDR:0x01");
  }
  return 1;
}

std::map<std::string, int>* pmpfnProfileDatenWeb() { return &mpProfile; }

void vfnZuruecksetzen() {
  mpProfile.clear();
  mpUserPasswort.clear();
  gstUserID.clear();
  stGruppe.clear();
  stGruppeAktuell.clear();
  stPageAktuell.clear();
  stSeiteName.clear();
  stLetzteID.clear();
  uAktSpalte = 0;
  kpcEndParser = nullptr;
  uLastReihe = kuKeineReihe;
  for (auto& eintrag : mpPreset) eintrag.second = 0;
  vcMatrixOut.assign(kuRasterGroesse, std::vector<std::string>(kuRasterGroesse));
  vfnLadeTabellen();
}

}  // namespace NWeb
