// The entry of the web compiler and its page compiler: cuts a section into
// pages, parses every line of a page, writes the records that each line
// leaves, turns the page grid into lines and closes the page with its tail.
#include "web/web.h"

#include "base/parserbibliothek.h"
#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>

#include "base/options.h"
#include "compiler/evaluator/evaluator.h"
#include "diagnostics/messages.h"
#include "sections/sections.h"
#include "web/webintern.h"

namespace NWebIntern {

namespace {

using namespace boost::spirit::classic;
using NMeldungen::cMsg;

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
  SGrammatikHalter() = default;
  ~SGrammatikHalter() { vfnGrammatikFreigeben(p); }
  SGrammatikHalter(const SGrammatikHalter&) = delete;
  SGrammatikHalter& operator=(const SGrammatikHalter&) = delete;
};

const NBasis::TUrsprung& kfnUrsprung(const NBasis::SQuelltext& quelle, std::size_t uIndex) {
  static const NBasis::TUrsprung kLeer(-1, std::string());
  return uIndex < quelle.vcUrsprung.size() ? quelle.vcUrsprung[uIndex] : kLeer;
}

SZeilenOrt sfnZeilenOrt(const NBasis::SQuelltext& quelle, std::size_t uIndex, const std::string& stZeile) {
  const NBasis::TUrsprung& ursprung = kfnUrsprung(quelle, uIndex);
  const std::vector<unsigned>* pvcRoh = ursprung.first < 0 ? nullptr : quelle.pvcmfRohLaengen(ursprung.second);
  return SZeilenOrt{ursprung.first, ursprung.second, stZeile, pvcRoh};
}

// Why the grammar stopped, as far as the unread rest tells: a text whose
// closing "$" is missing, parentheses nested (no form of the web language
// nests them) or not closed. Empty when the rest tells nothing.
std::string stfnStoppGrund(const std::string& stRest) {
  bool bText = false;
  unsigned uTiefe = 0;
  unsigned uHoechste = 0;
  for (char c : stRest) {
    if (c == '$') {
      bText = !bText;
    } else if (!bText && c == '(') {
      uHoechste = std::max(uHoechste, ++uTiefe);
    } else if (!bText && c == ')' && uTiefe > 0) {
      --uTiefe;
    }
  }
  if (bText) return cMsg.stmfWebServer("Text ohne schließendes $-Zeichen");
  if (uHoechste > 1) return cMsg.stmfWebServer("Verschachtelte Klammern sind im WebInterface nicht erlaubt");
  if (uTiefe > 0) return cMsg.stmfSyntax("Klammern nicht geschlossen");
  return std::string();
}

// The report of a line that the grammar did not read to its end: the stop
// is the start of stRest, the unread rest of the trimmed line. Without a
// reason given, the rest as shown tells it, so that a reason tells nothing
// of a hidden password.
[[noreturn]] void vfnNichtGelesen(const SZeilenOrt& ort, const std::string& stRest,
                                  const std::string& stGrund = std::string()) {
  NMeldungen::SOrt sOrt;
  NMeldungen::SStopp sStopp;
  vfnStoppOrt(ort, stRest, sOrt, sStopp);
  sStopp.stGrund = stGrund.empty() ? stfnStoppGrund(sStopp.stRest) : stGrund;
  NMeldungen::vfnSektionsSyntaxFehler(sOrt, sStopp);
}

// Marks the line whose actions run, for their user errors.
struct SZeilenOrtSetzen {
  explicit SZeilenOrtSetzen(const SZeilenOrt& ort) { pZeilenOrt = &ort; }
  ~SZeilenOrtSetzen() { pZeilenOrt = nullptr; }
  SZeilenOrtSetzen(const SZeilenOrtSetzen&) = delete;
  SZeilenOrtSetzen& operator=(const SZeilenOrtSetzen&) = delete;
};

// Parses one line of a page and writes what it leaves; a line that fails
// ends the run with its report.
void vfnSeitenZeile(SWebParser& cGrammatik, const SZeilenOrt& ort, std::vector<std::string>& vcWebZeilen) {
  const std::string stText = stfnOhneEndLeerzeichen(ort.stZeile);
  // A NUL byte would reach the object file as it is: the line stops there.
  const std::size_t uNull = stText.find('\0');
  if (uNull != std::string::npos)
    vfnNichtGelesen(ort, stText.substr(uNull), cMsg.stmfSyntax("Zeile enthält Sonderzeichen"));
  // The report quotes from here when no action of this line has run.
  kpcEndParser = stText.c_str();
  const SZeilenOrtSetzen ortSetzen(ort);
  SZeilenErgebnis ergebnis;
  try {
    ergebnis = sfnZeileUebersetzen(cGrammatik, stText, vcWebZeilen);
  } catch (const NMeldungen::CSyntaxError& e) {
    const NMeldungen::SOrt sOrt = sfnAusnahmeOrt(ort);
    NMeldungen::vfnAnweisungsFehler(&sOrt, NMeldungen::eArtSyntax, e.stMeldung, e.eID);
  } catch (const NMeldungen::CLaufEnde&) {
    // A run that a harness takes back has ended already.
    throw;
  } catch (const std::exception& e) {
    // An unexpected failure is no success: report the line and stop.
    const NMeldungen::SOrt sOrt = sfnAusnahmeOrt(ort);
    NMeldungen::vfnAnweisungsFehler(&sOrt, NMeldungen::eArtSyntax, std::string("fehler: ") + e.what(),
                                    NMeldungen::eExitSyntax);
  } catch (...) {
    const NMeldungen::SOrt sOrt = sfnAusnahmeOrt(ort);
    NMeldungen::vfnAnweisungsFehler(&sOrt, NMeldungen::eArtSyntax, "fehler", NMeldungen::eExitSyntax);
  }
  if (!ergebnis.bVoll) vfnNichtGelesen(ort, std::string(kpcEndParser));
}

}  // namespace

NWeb::TKonstantenSuche pfnKonstante = &NVelqor::bfnIstKonstante;
NWeb::TRasterDruck pfnDruck = nullptr;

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

const SZeilenOrt* pZeilenOrt = nullptr;

std::string stfnZeilenAngabe() {
  if (pZeilenOrt == nullptr) return std::string();
  const SZeilenOrt& ort = *pZeilenOrt;
  std::string st = "\n  " + cMsg.stmfWebServer("in Zeile:");
  if (ort.iZeile >= 0) st += "[" + std::to_string(ort.iZeile + 1) + "]";
  return st + " >" + NVelqor::stfnWebPasswoerterVerdeckt(ort.stZeile) + "<" + cMsg.stmfSyntax(" in der Datei \"") +
         ort.stDatei + "\"";
}

NMeldungen::SOrt sfnAusnahmeOrt(const SZeilenOrt& ort) {
  NMeldungen::SOrt sOrt;
  sOrt.eArt = NMeldungen::eOrtWebServer;
  sOrt.iZeile = ort.iZeile;
  sOrt.stDatei = ort.stDatei;
  sOrt.stText = NVelqor::stfnWebPasswoerterVerdeckt(ort.stZeile);
  // A statement joined from several physical lines names its last one.
  std::size_t uLaenge = ort.stZeile.size();
  if (ort.pvcRoh != nullptr && ort.iZeile >= 0) {
    const std::vector<unsigned>& vcRoh = *ort.pvcRoh;
    std::size_t j = static_cast<std::size_t>(ort.iZeile);
    if (j < vcRoh.size() && vcRoh[j] < uLaenge) {
      uLaenge -= vcRoh[j++];
      while (j < vcRoh.size() && uLaenge > vcRoh[j]) uLaenge -= vcRoh[j++];
      sOrt.uBisZeile = j + 1;
    }
  }
  return sOrt;
}

void vfnStoppOrt(const SZeilenOrt& ort, const std::string& stRest, NMeldungen::SOrt& sOrt,
                 NMeldungen::SStopp& sStopp) {
  sOrt.eArt = NMeldungen::eOrtWebServer;
  sOrt.iZeile = ort.iZeile;
  sOrt.stDatei = ort.stDatei;
  sOrt.stText = NVelqor::stfnWebPasswoerterVerdeckt(ort.stZeile);
  // The rest is the end of the trimmed line: a password in it, or one that
  // the rest starts in, is hidden as in the whole line.
  const std::string stGetrimmt = stfnOhneEndLeerzeichen(ort.stZeile);
  const bool bEndstueck = stRest.size() <= stGetrimmt.size() &&
                          stGetrimmt.compare(stGetrimmt.size() - stRest.size(), stRest.size(), stRest) == 0;
  sStopp.stRest = bEndstueck ? NVelqor::stfnWebPasswoerterVerdeckt(stGetrimmt, stGetrimmt.size() - stRest.size())
                             : NVelqor::stfnWebPasswoerterVerdeckt(stRest);
  // The column counts the line as written (trailing blanks included), the
  // rest is what the trimmed copy left unread.
  std::size_t c = ort.stZeile.size() - std::min(stRest.size(), ort.stZeile.size());
  // The stop is the first unread character, on the physical line that holds
  // it; with nothing unread it is the end of the statement's last line.
  const auto weiter = [&stRest](std::size_t uSpalte, unsigned uRoh) {
    return stRest.empty() ? uSpalte > uRoh : uSpalte >= uRoh;
  };
  if (ort.pvcRoh != nullptr && ort.iZeile >= 0) {
    const std::vector<unsigned>& vcRoh = *ort.pvcRoh;
    std::size_t j = static_cast<std::size_t>(ort.iZeile);
    if (j < vcRoh.size() && weiter(c, vcRoh[j])) {
      c -= vcRoh[j++];
      while (j < vcRoh.size() && weiter(c, vcRoh[j])) c -= vcRoh[j++];
      sOrt.uBisZeile = j + 1;
    }
  }
  sStopp.uSpalte = c;
}

}  // namespace NWebIntern

namespace NWeb {

using namespace NWebIntern;
using NMeldungen::cMsg;

void vfnRasterDruckSetzen(TRasterDruck pfnNeu) { pfnDruck = pfnNeu; }

TRasterDruck pfnRasterDruck() { return pfnDruck; }

void vfnKonstantenSucheSetzen(TKonstantenSuche pfnSuche) {
  pfnKonstante = pfnSuche != nullptr ? pfnSuche : &NVelqor::bfnIstKonstante;
}

int ifnWebPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& /*vcObjekte*/,
                std::vector<std::string>& vcWebZeilen) {
  std::vector<std::string> vcSektion;
  int iKopie = -1;
  for (int r = NVelqor::ifnWebServer(quelle, vcSektion, iKopie); r != 0;
       r = NVelqor::ifnWebServer(quelle, vcSektion, iKopie)) {
    ifnExpandWebServer(vcSektion, vcWebZeilen, quelle, static_cast<unsigned>(r));
    vcSektion.clear();
  }
  return 1;
}

int ifnExpandWebServer(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                       const NBasis::SQuelltext& quelle, unsigned uErste) {
  for (const std::string& stZeile : vcZeilen) {
    if (bfnSeitenZeile(stZeile)) return ifnExpandWebServerVieleSeiten(vcZeilen, vcWebZeilen, quelle, uErste);
  }
  const std::size_t uVorher = vcWebZeilen.size();
  ifnExpandWebServerEineSeite(vcZeilen, vcWebZeilen, quelle, uErste);
  if (vcWebZeilen.size() > uVorher) {
    std::string stBanner = " !! ** !!";
    for (int i = 0; i < 12; ++i) stBanner += "  ** !!";
    std::cout << "\n"
              << stBanner << " \n !"
              << cMsg.stmfWebServer("Warnung: Nutzung des älteren Webservermodul 1.0 - keine Seite (page) definiert.")
              << "\n"
              << std::flush;
  }
  return 1;
}

int ifnExpandWebServerVieleSeiten(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                  const NBasis::SQuelltext& quelle, unsigned uErste) {
  bool bSeiteGesehen = false;
  std::size_t f = 0;
  std::vector<std::string> vcSeitenZeilen;
  const auto seiteUebersetzen = [&](std::size_t uVon, std::size_t uBis) {
    std::vector<std::string> vcSeite(vcZeilen.begin() + static_cast<std::ptrdiff_t>(uVon),
                                     vcZeilen.begin() + static_cast<std::ptrdiff_t>(uBis));
    ifnExpandWebServerEineSeite(vcSeite, vcWebZeilen, quelle, uErste + static_cast<unsigned>(uVon));
    vcSeitenZeilen.push_back(vcZeilen[uVon]);
  };
  for (std::size_t i = 0; i < vcZeilen.size(); ++i) {
    const std::string& stZeile = vcZeilen[i];
    if (bfnSeitenZeile(stZeile)) {
      if (bSeiteGesehen) seiteUebersetzen(f, i);
      f = i;
      bSeiteGesehen = true;
    } else if (!bSeiteGesehen && !stZeile.empty() && !bfnKommentarZeile(stZeile)) {
      // Configuration before the first page belongs to no page. The English
      // row of the text stands in the macro catalogue.
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler79,
          "\n\n !! " +
              cMsg.stmfMakro("Die Konfiguration der Webseite beginnt nach der ersten page-Defintion.\n    "
                             "Folgendes Kommando bitte hinter die erste Page-Definition setzten:") +
              "\n  >" + cMsg.stmfSyntax(" in der Datei \"") + kfnUrsprung(quelle, uErste + i).second + "\"" +
              NVelqor::stfnWebPasswoerterVerdeckt(stZeile) + "<\n");
    }
  }
  if (bSeiteGesehen) seiteUebersetzen(f, vcZeilen.size());
  vcZeilen = vcSeitenZeilen;
  return 1;
}

int ifnExpandWebServerEineSeite(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                const NBasis::SQuelltext& quelle, unsigned uErste) {
  vfnSeitenStart();
  const SGrammatikHalter grammatik;
  for (std::size_t k = 0; k < vcZeilen.size(); ++k)
    vfnSeitenZeile(*grammatik.p, sfnZeilenOrt(quelle, uErste + k, vcZeilen[k]), vcWebZeilen);
  uReihe = uAktletzteReihe;
  vfnMatrixZuKonf(uAktletzteReihe, uMaxSpalten, vcWebZeilen);
  if (uMaxSpalten > kuMaxSpalten)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler60,
                                  cMsg.stmfWebServer("Maximale Anzahl Spalten des WebInterfaces: 10 Spalten"));
  if (sOptions.bDebugWebDesign && pfnDruck != nullptr)
    pfnDruck(uReihe, uMaxSpalten, vcMatrixOut, stPageAktuell, stGruppeAktuell);
  if (uElemente != 0) {
    vcWebZeilen.push_back("LBR:0x" + stfnHex(uMaxSpalten, 2));
    if (mpPreset[kstFooter] == 0) vcWebZeilen.push_back("FTR:0x01");
    if (mpPreset[kstHeader] == 0) vcWebZeilen.push_back("HDR:0x01");
  }
  return 1;
}

std::map<std::string, int>* pmpfnProfileDatenWeb() { return &mpProfile; }

void vfnWebZuruecksetzen() {
  mpProfile.clear();
  mpUserPasswort.clear();
  gstUserID.clear();
  stGruppe.clear();
  stGruppeAktuell.clear();
  stPageAktuell.clear();
  stSeiteName.clear();
  stLetzteID.clear();
  setSeiten.clear();
  uAktSpalte = 0;
  kpcEndParser = nullptr;
  uLastReihe = kuKeineReihe;
  vfnLaufTabellenLaden();
  // The printed grid empty again, in place: a harness that runs the
  // compiler many times in one process resets it after every run. A run
  // without a page has none (the first page makes it).
  for (std::vector<std::string>& vcZeile : vcMatrixOut) {
    for (std::string& stZelle : vcZeile) stZelle.clear();
  }
}

}  // namespace NWeb
