#include "diagnostics/messages.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "base/options.h"
#include "diagnostics/catalogue_rows.h"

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

// The English text of a message this compiler adds, or nullptr.
const char* kstfnErgaenzung(int index, const std::string& text) {
  for (std::size_t i = 0; i < NMeldungenIntern::kuErgaenzungen; ++i) {
    const NMeldungenIntern::SKatalogErgaenzung& e = NMeldungenIntern::kaErgaenzungen[i];
    if (e.iKatalog == index && text == e.stDeutsch) return e.stEnglisch;
  }
  return nullptr;
}

// The hooks of the two steps of an error exit.
std::vector<TEndeHook> vcEndeHooks[2];

void vfnLadeZeilen(SMeldung& katalog, int n) {
  const NMeldungenIntern::SKatalogTabelle& tabelle = NMeldungenIntern::kaKataloge[n];
  for (std::size_t i = 0; i < tabelle.uAnzahl; ++i) {
    katalog.mpText[tabelle.pZeilen[i].stDeutsch] = tabelle.pZeilen[i].stEnglisch;
  }
}

}  // namespace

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
    std::exit(eExitKatalog);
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

void vfnInternalError(EInternalErrorsID id) {
  std::cout << "\n Internal Error" << "\n" << std::flush;
  std::cout << " Please report this bug" << "\n" << std::flush;
  std::cout << " EC:" << static_cast<int>(id) << "\n" << std::flush;
  vfnExit(id);
}

void vfnDateiNichtAngelegt(const std::string& path) {
  std::cout << cMsg.stmfDatei("Datei: ") << path << cMsg.stmfDatei(" konnte nicht angelegt werden") << "\n"
            << "\n"
            << "EC:" << static_cast<int>(eExitAnlegen) << std::flush;
  vfnExit(eExitAnlegen);
}

int ifnKommandozeilenFehler(const std::string& text) {
  std::cout << text << "\n" << std::flush;
  std::cout << " EC:" << static_cast<int>(eExitKommandozeile) << std::flush;
  return eExitKommandozeile;
}

void vfnExit(int status) {
  vfnEndeHooks(eEndeVorSchlusszeile);
  std::cout << "\n " << sOptions.stProgramm << cMsg.stmfHoleMeldung(eKatUser, " wurde mit Fehler beendet.") << "\n"
            << std::flush;
  std::cout.flush();
  vfnEndeHooks(eEndeNachSchlusszeile);
  std::exit(status);
}

void vfnBeimEnde(EEndeSchritt eSchritt, TEndeHook pfnHook) {
  std::vector<TEndeHook>& vc = vcEndeHooks[eSchritt];
  if (std::find(vc.begin(), vc.end(), pfnHook) == vc.end()) vc.push_back(pfnHook);
}

void vfnEndeHooks(EEndeSchritt eSchritt) {
  for (TEndeHook pfn : vcEndeHooks[eSchritt]) pfn();
}

}  // namespace NMeldungen
