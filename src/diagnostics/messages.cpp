#include "diagnostics/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/options.h"
#include "diagnostics/catalogue_rows.h"
#include "diagnostics/konsole.h"

namespace NMeldungen {

CMeldungen cMsg;

namespace {

// The three language values that switch to English (after lower-casing).
bool bfnIstEnglisch(const std::string& language) {
  return language == "usa" || language == "en_us" || language == "en_gb";
}

// The row key that a known slip of a passed text stands for, or nullptr.
const char* kstfnZeileZuVariante(int index, const std::string& text) {
  for (std::size_t i = 0; i < NMeldungenIntern::kuVarianten; ++i) {
    const NMeldungenIntern::SKatalogVariante& v = NMeldungenIntern::kaVarianten[i];
    if (v.iKatalog == index && text == v.stVariante) return v.stZeile;
  }
  return nullptr;
}

// The English text of a message that has no catalogue row, or nullptr.
const char* kstfnErgaenzung(int index, const std::string& text) {
  for (std::size_t i = 0; i < NMeldungenIntern::kuErgaenzungen; ++i) {
    const NMeldungenIntern::SKatalogErgaenzung& e = NMeldungenIntern::kaErgaenzungen[i];
    if (e.iKatalog == index && text == e.stDeutsch) return e.stEnglisch;
  }
  return nullptr;
}

// The hooks of the two steps of an error exit.
std::vector<TEndeHook> vcEndeHooks[2];
// Set by a harness that takes the end of a run back (vfnLaufEndeWerfen).
bool bEndeWerfen = false;
// Set while sfnAufgefangen runs its step: an error exit ends the step only.
bool bAufschieben = false;
// Set once the note on lost console text is on the error stream.
bool bVerlustGemeldet = false;

// A run whose console lost text says so on the error stream, whatever its
// status: the text itself may be all it printed.
void vfnVerlustMelden() {
  if (bVerlustGemeldet || !NKonsole::bfnVerloren()) return;
  bVerlustGemeldet = true;
  std::cerr << cMsg.stmfUser("Die Konsolenausgabe ist fehlgeschlagen, Meldungen gingen verloren") << "\n" << std::flush;
}

// The error exit of a step whose errors are deferred.
struct SAufgeschoben {
  int iStatus = 0;
};

[[noreturn]] void vfnProzessEnde(int iStatus) {
  if (bEndeWerfen) {
    CLaufEnde ende;
    ende.iStatus = iStatus;
    throw ende;
  }
  std::exit(iStatus);
}

void vfnLadeZeilen(SMeldung& katalog, int n) {
  const NMeldungenIntern::SKatalogTabelle& tabelle = NMeldungenIntern::kaKataloge[n];
  for (std::size_t i = 0; i < tabelle.uAnzahl; ++i) {
    katalog.mpText[tabelle.pZeilen[i].stDeutsch] = tabelle.pZeilen[i].stEnglisch;
  }
}

}  // namespace

void vfnMeldungenZuruecksetzen() {
  cMsg.stSprache.clear();
  cMsg.vcKataloge.clear();
  bAufschieben = false;
  bVerlustGemeldet = false;
}

int ifnInitMeldungen(const std::string& language) {
  if (language == "de") return 1;
  cMsg.imfOpen(language);
  return 1;
}

int CMeldungen::imfOpen(const std::string& language) {
  if (!bfnIstEnglisch(language)) return 1;
  for (int n = 0; n < eKatAnzahl; ++n) {
    if (ifnGetUSAErrors(vcKataloge, n) == 0) vfnInternalError(eIntern134);
  }
  stSprache = language;
  return 1;
}

int ifnGetUSAErrors(std::vector<SMeldung>& vc, int n) {
  vc.resize(eKatAnzahl);
  if (n >= 9) {
    std::cout << "\nInternal error: No iCatalog-id" << n << "\n" << std::flush;
    std::cout << " Please report this bug" << "\n" << std::flush;
    return -1;
  }
  if (n == 8 || n < 0) return 0;
  vfnLadeZeilen(vc[n], n);
  // The user catalogue also carries the file texts.
  if (n == eKatUser) vfnLadeZeilen(vc[n], eKatDatei);
  return 1;
}

std::string CMeldungen::stmfHoleMeldung(int index, const std::string& text) {
  if (stSprache.empty()) return text;
  if (index < 0 || static_cast<std::size_t>(index) >= vcKataloge.size()) {
    std::cout << "\niCatalog-id " << index << " not defined\n" << std::flush;
    // The redirect file is destroyed at exit; the console must not keep its buffer.
    vfnEndeHooks(eEndeVorSchlusszeile);
    vfnEndeHooks(eEndeNachSchlusszeile);
    vfnVerlustMelden();
    vfnProzessEnde(eExitKatalog);
  }
  const auto& mp = vcKataloge[index].mpText;
  auto it = mp.find(text);
  if (it != mp.end()) return it->second;
  if (const char* zeile = kstfnZeileZuVariante(index, text)) {
    it = mp.find(zeile);
    if (it != mp.end()) return it->second;
  }
  if (const char* englisch = kstfnErgaenzung(index, text)) return englisch;
  std::cout << "\nCatalog for " << stSprache << " not fully present in " << index << ". Missing: \"" << text
            << "\"\n";
  std::cout << " Please report the missing text above to the maintainers of " << sOptions.stProgramm
            << " so that it can be added.\n";
  std::cout.flush();
  return text;
}

void vfnWirfSyntax(EMeldungenID id, const std::string& text) {
  CSyntaxError e;
  e.stMeldung = text;
  e.eID = id;
  throw e;
}

void vfnWirfLaufzeit(EMeldungenID id, const std::string& text) {
  CRuntimeError e;
  e.stMeldung = text;
  e.eID = id;
  throw e;
}

void vfnWirfMakro(EMeldungenID id, const std::string& text, int iZeile) {
  CMakroError e;
  e.stMeldung = text;
  e.eID = id;
  e.iZeile = iZeile;
  throw e;
}

void vfnAnwenderFehler(EMeldungenID id, std::string text) {
  std::cout << "\n ";
  std::cout << cMsg.stmfUser("\n!! Anwendungsfehler !!\n");
  std::cout << "  " << text << "\n";
  std::cout.flush();
  std::cout.flush();
  std::cout << " EC:" << static_cast<int>(id) << "\n" << std::flush;
  vfnExit(id);
}

namespace {

// A line break of its own, flushed, as the statement reports write it.
void vfnUmbruch() { std::cout << std::endl; }

// "<head>[n] \n >text< in der Datei "file"" of a line with its own number.
void vfnZeilenKopf(const std::string& stKopf, const SOrt& ort) {
  std::cout << stKopf << "[" << static_cast<long long>(ort.iZeile) + 1 << "] \n >" << ort.stText << "<"
            << cMsg.stmfSyntax(" in der Datei \"") << ort.stDatei << "\"";
}

void vfnBisZeile(const SOrt& ort) {
  if (ort.uBisZeile == 0) return;
  vfnUmbruch();
  std::cout << " " << cMsg.stmfSyntax("Anweisung erstreckt sich bis zur Zeile:") << " " << ort.uBisZeile;
}

// The reason of a stop, when there is one, on a line of its own.
void vfnGrund(const SStopp& stopp) {
  if (stopp.stGrund.empty()) return;
  std::cout << "  " << stopp.stGrund;
  vfnUmbruch();
}

[[noreturn]] void vfnTypFehler(EFehlerArt eArt, const std::string& stMeldung, int iNummer) {
  const bool bLaufzeit = eArt == eArtLaufzeit;
  std::cout << "\n" << std::flush;
  std::cout << cMsg.stmfSyntax(bLaufzeit ? "Laufzeitfehler" : "Syntax-Fehler") << ":\n" << (bLaufzeit ? "  ! " : " ! ")
            << stMeldung << " ! " << "\nID:" << iNummer;
  vfnExit(iNummer);
}

}  // namespace

void vfnAnweisungsFehler(const SOrt* pOrt, EFehlerArt eArt, const std::string& stMeldung, int iNummer) {
  if (pOrt == nullptr) vfnTypFehler(eArt, stMeldung, iNummer);
  const SOrt& ort = *pOrt;
  if (ort.eArt == eOrtWebServer) {
    // The web compiler ends every statement error with the syntax status.
    vfnZeilenKopf(cMsg.stmfWebServer("Syntaxfehler [Webserver] in Zeile:"), ort);
    vfnUmbruch();
    std::cout << "  " << stMeldung;
    vfnBisZeile(ort);
    vfnUmbruch();
    std::cout << "\n ID:" << static_cast<int>(eExitSyntax);
    vfnExit(eExitSyntax);
  }
  const bool bLaufzeit = eArt == eArtLaufzeit;
  const char* kstKopf = bLaufzeit ? "Laufzeitfehler in Zeile:" : "Syntaxfehler in Zeile:";
  if (ort.iZeile >= 0) {
    std::cout << "\n ";
    vfnZeilenKopf(cMsg.stmfSyntax(kstKopf), ort);
  } else if (bLaufzeit) {
    vfnUmbruch();
    std::cout << cMsg.stmfSyntax(kstKopf) << ort.stMakroSatz << cMsg.stmfSyntax(" in der Datei \"") << ort.stDatei
              << "\"";
  } else {
    std::cout << cMsg.stmfSyntax("Syntaxfehler in ") << ort.stMakroSatz;
  }
  std::cout << "\n  " << stMeldung << (bLaufzeit ? "  " : "") << "\n ID:" << iNummer;
  vfnExit(iNummer);
}

void vfnSektionsSyntaxFehler(const SOrt& ort, const SStopp& stopp) {
  if (ort.eArt == eOrtWebServer) {
    vfnZeilenKopf(cMsg.stmfWebServer("Syntaxfehler [Webserver] in Zeile:"), ort);
    vfnBisZeile(ort);
    vfnUmbruch();
    std::cout << " " << cMsg.stmfSyntax("Gültig bis Spaltenposition:") << " {" << stopp.uSpalte << "} ";
    if (!stopp.stRest.empty()) {
      std::cout << "STOP--> " << stopp.stRest;
      vfnUmbruch();
    } else if (!stopp.stGrund.empty()) {
      vfnUmbruch();
    }
    vfnGrund(stopp);
  } else if (ort.iZeile >= 0) {
    vfnUmbruch();
    vfnZeilenKopf(cMsg.stmfSyntax("Syntaxfehler in Zeile:"), ort);
    vfnBisZeile(ort);
    vfnUmbruch();
    std::cout << " " << cMsg.stmfSyntax("Gültig bis Spaltenposition:") << " {" << stopp.uSpalte
              << "} \n STOP Parser --> " << stopp.stRest;
    vfnUmbruch();
    vfnGrund(stopp);
  } else {
    vfnUmbruch();
    std::cout << cMsg.stmfSyntax("Syntaxfehler in ") << ort.stMakroSatz << cMsg.stmfSyntax(" in der Datei \"")
              << ort.stDatei << "\"";
    vfnUmbruch();
    std::cout << " " << cMsg.stmfSyntax("Gültig bis Position:") << " {" << stopp.uLaenge << "} STOP--> "
              << stopp.stRest;
    vfnUmbruch();
    vfnGrund(stopp);
  }
  vfnUmbruch();
  std::cout << "\n ID:" << static_cast<int>(eExitSyntax);
  vfnExit(eExitSyntax);
}

void vfnMakroFehler(const SOrt& ort, const std::string& stMeldung, int iNummer) {
  std::cout << "\n " << cMsg.stmfMakro("Makrofehler in Zeile: ");
  if (ort.iZeile < 0 && !ort.stMakroSatz.empty()) {
    // A line that a [Macros] block generated: its log entry names the
    // macro, the library line and the call's file.
    std::cout << ort.stMakroSatz;
  } else {
    std::cout << "[" << static_cast<long long>(ort.iZeile) + 1 << "]";
    // A library is named plainly, a source file as the statement reports name it.
    if (ort.eArt == eOrtMakroLib)
      std::cout << " in \"" << ort.stDatei << "\"";
    else
      std::cout << cMsg.stmfSyntax(" in der Datei \"") << ort.stDatei << "\"";
  }
  std::cout << "\n  " << stMeldung << "\n ID:" << iNummer;
  vfnExit(iNummer);
}

void vfnDatenFehler(const std::string& stText, int iStatus) {
  std::cout << stText << "\n"
            << "ID:" << iStatus << std::flush;
  vfnExit(iStatus);
}

void vfnDateiFehlt(const std::string& stPfad) {
  std::cout << cMsg.stmfDatei("Datei: \"") << stPfad << cMsg.stmfDatei("\" nicht gefunden") << "\n" << std::flush;
  vfnExit(eExitDateiFehlt);
}

void vfnDateiUngeeignet(const std::string& stPfad, EDateiMangel eMangel) {
  std::string stGrund;
  switch (eMangel) {
    case eMangelVerzeichnis: stGrund = cMsg.stmfDatei("\" ist ein Verzeichnis, keine Datei"); break;
    case eMangelKeineDatei: stGrund = cMsg.stmfDatei("\" ist keine gewöhnliche Datei"); break;
    case eMangelNichtLesbar: stGrund = cMsg.stmfDatei("\" kann nicht gelesen werden"); break;
    // The figure is the reader's limit (NDatei::kuHoechstGroesse).
    case eMangelZuGross: stGrund = cMsg.stmfDatei("\" ist zu groß: alle gelesenen Dateien zusammen höchstens 16 MiB"); break;
    // The figure is the reader's limit (NDatei::kuHoechstZeilen).
    case eMangelZuVieleZeilen:
      stGrund = cMsg.stmfDatei("\" hat zu viele Zeilen: alle gelesenen Dateien zusammen höchstens 1000000 Zeilen");
      break;
  }
  std::cout << cMsg.stmfDatei("Datei: \"") << stPfad << stGrund << "\n" << std::flush;
  vfnExit(eExitDateiFehlt);
}

namespace {

// A file that could not be created or written: on a line of its own (a
// line break first where the console stands in the middle of one), the
// file and what failed, an empty line and "EC:8"; then the failure exit.
[[noreturn]] void vfnAusgabeFehlgeschlagen(const std::string& stDatei, const char* kstWas) {
  if (!NKonsole::bfnZeilenAnfang()) std::cout << "\n";
  std::cout << stDatei << cMsg.stmfDatei(kstWas) << "\n\n"
            << "EC:" << static_cast<int>(eExitAnlegen) << std::flush;
  vfnExit(eExitAnlegen);
}

}  // namespace

void vfnDateiNichtAngelegt() { vfnAusgabeFehlgeschlagen(cMsg.stmfDatei("Datei"), " konnte nicht angelegt werden"); }

void vfnInternalError(EInternalErrorsID id) {
  std::cout << "\n Internal Error" << "\n" << std::flush;
  std::cout << " Please report this bug" << "\n" << std::flush;
  std::cout << " EC:" << static_cast<int>(id) << "\n" << std::flush;
  vfnExit(id);
}

void vfnDateiNichtAngelegt(const std::string& path) {
  vfnAusgabeFehlgeschlagen(cMsg.stmfDatei("Datei: ") + path, " konnte nicht angelegt werden");
}

void vfnDateiNichtGeschrieben(const std::string& path) {
  vfnAusgabeFehlgeschlagen(cMsg.stmfDatei("Datei: ") + path, " konnte nicht geschrieben werden");
}

void vfnKonsoleFehlgeschlagen() {
  bVerlustGemeldet = true;
  std::cerr << cMsg.stmfUser("Die Konsolenausgabe ist fehlgeschlagen, Meldungen gingen verloren") << "\n"
            << " EC:" << static_cast<int>(eExitAnlegen) << "\n"
            << std::flush;
  vfnExit(eExitAnlegen);
}

int ifnKommandozeilenFehler(const std::string& text) {
  std::cout << text << "\n" << std::flush;
  std::cout << " EC:" << static_cast<int>(eExitKommandozeile) << std::flush;
  vfnVerlustMelden();
  return eExitKommandozeile;
}

void vfnExit(int status) {
  if (bAufschieben) throw SAufgeschoben{status};
  vfnEndeHooks(eEndeVorSchlusszeile);
  std::cout << "\n " << sOptions.stProgramm << cMsg.stmfHoleMeldung(eKatUser, " wurde mit Fehler beendet.") << "\n"
            << std::flush;
  std::cout.flush();
  vfnEndeHooks(eEndeNachSchlusszeile);
  vfnVerlustMelden();
  vfnProzessEnde(status);
}

void vfnLaufFertig(int status) {
#ifdef VELQOR_FREE_AT_EXIT
  (void)status;
#else
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (bEndeWerfen) vfnProzessEnde(status);
  std::_Exit(status);
#endif
}

void vfnLaufEndeWerfen(bool bWerfen) { bEndeWerfen = bWerfen; }

SAufgefangen sfnAufgefangen(const std::function<void()>& fn) {
  SAufgefangen aufgefangen;
  // Back as before also when something else than an error exit leaves fn.
  struct SWieder {
    bool bVorher = bAufschieben;
    ~SWieder() {
      bAufschieben = bVorher;
      NKonsole::stfnAufgefangen();
    }
  } wieder;
  NKonsole::vfnAuffangen();
  bAufschieben = true;
  try {
    fn();
  } catch (const SAufgeschoben& e) {
    aufgefangen.iStatus = e.iStatus;
  }
  aufgefangen.stKonsole = NKonsole::stfnAufgefangen();
  return aufgefangen;
}

void vfnAufgefangenZeigen(const SAufgefangen& aufgefangen) {
  std::cout << aufgefangen.stKonsole;
  if (aufgefangen.iStatus != 0) vfnExit(aufgefangen.iStatus);
}

void vfnBeimEnde(EEndeSchritt eSchritt, TEndeHook pfnHook) {
  std::vector<TEndeHook>& vc = vcEndeHooks[eSchritt];
  if (std::find(vc.begin(), vc.end(), pfnHook) == vc.end()) vc.push_back(pfnHook);
}

void vfnEndeHooks(EEndeSchritt eSchritt) {
  for (TEndeHook pfn : vcEndeHooks[eSchritt]) pfn();
}

}  // namespace NMeldungen
