#include "sections/sections.h"

#include <algorithm>
#include <iostream>

#include "compiler/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/eibhelper.h"

namespace NInternals {

std::map<std::string, TBereich> mpFormeln;
std::map<std::string, int> mpFormelnDateiZeilenIndex;
std::map<std::string, int> mpAddSektionID;

}  // namespace NInternals

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

using NInternals::vcSektionen;
const int kiZarvo = NInternals::eSekZarvo;
const int kiMacros = NInternals::eSekMacros;
const int kiMacroLibs = NInternals::eSekMacroLibs;
const int kiWebServer = NInternals::eSekWebServer;

// The lines the ranges point into: those of the last split.
const std::vector<std::string>* pvcQuelle = nullptr;

bool bfnBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t ufnNachBlanks(const std::string& st, std::size_t i = 0) {
  while (i < st.size() && bfnBlank(st[i])) ++i;
  return i;
}

bool bfnAb(const std::string& st, std::size_t i, const std::string& stWort) {
  return i <= st.size() && st.compare(i, stWort.size(), stWort) == 0;
}

// "[" Name "]" from the first character; anything may follow.
bool bfnSektionsKopf(const std::string& st, const std::string& stName) { return bfnAb(st, 0, "[" + stName + "]"); }

// Blanks, "#addto", at least one blank, "[" Name "]"; anything may follow.
bool bfnKopieKopf(const std::string& st, const std::string& stName) {
  std::size_t i = ufnNachBlanks(st);
  if (!bfnAb(st, i, "#addto")) return false;
  i += 6;
  const std::size_t j = ufnNachBlanks(st, i);
  return j > i && bfnAb(st, j, "[" + stName + "]");
}

// A line that ends every range.
bool bfnGrenze(const std::string& st) { return bfnAb(st, 0, "#addto [") || bfnAb(st, 0, "[") || bfnAb(st, 0, "-]"); }

// The rules of the two merging operations: any blanks first.
bool bfnZarvoKopf(const std::string& st) { return bfnAb(st, ufnNachBlanks(st), "[" + vcSektionen[kiZarvo] + "]"); }
bool bfnZarvoBlockKopf(const std::string& st) {
  std::size_t i = ufnNachBlanks(st);
  if (!bfnAb(st, i, "#addto")) return false;
  i = ufnNachBlanks(st, i + 6);
  const std::string stKopf = "[" + vcSektionen[kiZarvo] + "]";
  if (!bfnAb(st, i, stKopf)) return false;
  return ufnNachBlanks(st, i + stKopf.size()) == st.size();
}
bool bfnKopfAehnlich(const std::string& st) {
  const std::size_t i = ufnNachBlanks(st);
  return bfnAb(st, i, "[") || bfnAb(st, i, "#addto");
}

bool bfnLeerOderBlanks(const std::string& st) { return ufnNachBlanks(st) == st.size(); }

void vfnDump(const std::vector<std::string>& vcZeilen) {
  for (const auto& e : NInternals::mpFormeln) {
    const NInternals::TBereich& b = e.second;
    // A range that begins at the end of the source has no first line.
    const std::string stStart = b.first < vcZeilen.size() ? vcZeilen[b.first] : std::string();
    std::cout << "Section: " << e.first << "\n Start: >" << stStart << "< Stop: >";
    if (b.second < vcZeilen.size())
      std::cout << vcZeilen[b.second] << "<"
                << "\n";
    else
      std::cout << " End of File<"
                << "\n";
  }
}

[[noreturn]] void vfnFehler85() {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler85,
                                cMsg.stmfSyntax("Nach der Sektion [") + vcSektionen[kiZarvo] +
                                    cMsg.stmfSyntax("] muss ein 'Return'-Zeichen eingefügt werden."));
}

// Index of the first [Zarvo] main header, or the size when there is none.
std::size_t ufnZarvoKopf(const std::vector<std::string>& vcZeilen) {
  std::size_t i = 0;
  while (i < vcZeilen.size() && !bfnZarvoKopf(vcZeilen[i])) ++i;
  return i;
}

void vfnNeuAufteilen(const std::vector<std::string>& vcZeilen) {
  NInternals::mpFormeln.clear();
  ifnParseSektionen(vcZeilen);
}

// The copy series of one section; bMakro gives one entry per line.
int ifnSerie(int iSektion, std::vector<std::string>& vcBlock, int& k, bool bMakro) {
  const std::string& stName = vcSektionen[iSektion];
  const auto itAnzahl = NInternals::mpAddSektionID.find(stName);
  if (itAnzahl == NInternals::mpAddSektionID.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern146);
  for (; k < itAnzahl->second; ++k) {
    const std::string stKey = k < 0 ? stName : stName + "_" + std::to_string(k);
    const auto it = NInternals::mpFormeln.find(stKey);
    if (it == NInternals::mpFormeln.end()) continue;
    for (std::size_t i = it->second.first; i < it->second.second; ++i) {
      const std::string& st = (*pvcQuelle)[i];
      if (bMakro && (bfnBeginntMitKommentar(st) || bfnLeerOderBlanks(st)))
        vcBlock.emplace_back();
      else
        vcBlock.push_back(st);
    }
    ++k;
    return NInternals::mpFormelnDateiZeilenIndex[stKey];
  }
  return 0;
}

}  // namespace

bool bfnBeginntMitKommentar(const std::string& stZeile) {
  if (bfnAb(stZeile, 0, "//")) return true;
  return bfnAb(stZeile, 0, "/*") && stZeile.find("*/", 2) != std::string::npos;
}

bool bfnSektionsZeilen(const std::string& stSektion, std::vector<std::string>& vcZeilen) {
  const auto it = NInternals::mpFormeln.find(stSektion);
  if (it == NInternals::mpFormeln.end()) return false;
  for (std::size_t i = it->second.first; i < it->second.second; ++i) vcZeilen.push_back((*pvcQuelle)[i]);
  return true;
}

int ifnParseSektionen(const std::vector<std::string>& vcZeilen) {
  pvcQuelle = &vcZeilen;
  const std::size_t n = vcZeilen.size();
  for (const std::string& stName : vcSektionen) {
    int& iKopien = NInternals::mpAddSektionID[stName];
    iKopien = 0;
    std::size_t z = 0;
    while (z < n) {
      const bool bSektion = bfnSektionsKopf(vcZeilen[z], stName);
      if (!bSektion && !bfnKopieKopf(vcZeilen[z], stName)) {
        ++z;
        continue;
      }
      const std::size_t uErste = z + 1;
      std::size_t uEnde = uErste;
      while (uEnde < n && !bfnGrenze(vcZeilen[uEnde])) ++uEnde;
      std::string stKey = stName;
      if (bSektion) {
        if (NInternals::mpFormeln.count(stName))
          NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler94,
                                        cMsg.stmfSyntax("Sektion [") + stName + "] wurde mehrfach definiert.");
      } else {
        stKey += "_" + std::to_string(iKopien++);
      }
      NInternals::mpFormeln[stKey] = NInternals::TBereich(uErste, uEnde);
      NInternals::mpFormelnDateiZeilenIndex[stKey] = static_cast<int>(uErste);
      z = uEnde;
    }
  }
  if (sOptions.uVerbose >= 4) vfnDump(vcZeilen);
  return 1;
}

int ifnMakroLibs(std::vector<std::string>& vcLibs) {
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(vcSektionen[kiMacroLibs], vcZeilen)) return 0;
  for (const std::string& st : vcZeilen) {
    if (bfnBeginntMitKommentar(st) || bfnLeerOderBlanks(st)) continue;
    vcLibs.push_back(NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(st));
  }
  return 1;
}

int ifnMakros(std::vector<std::string>& vcBlock, int& k) { return ifnSerie(kiMacros, vcBlock, k, true); }

int ifnWebServer(std::vector<std::string>& vcBlock, int& k) { return ifnSerie(kiWebServer, vcBlock, k, false); }

int ifnAddtoZARVOAktiveren(std::vector<std::string>& vcZeilen, std::vector<NDatei::TUrsprung>& vcUrsprung) {
  if (vcZeilen.empty()) return 0;
  const std::size_t uKopf = ufnZarvoKopf(vcZeilen);
  if (uKopf == vcZeilen.size()) return 0;
  if (uKopf + 1 == vcZeilen.size()) vfnFehler85();
  // The block lines go, in their order, right after the header; every other
  // line keeps its order behind them. One pass builds the new order.
  std::vector<std::size_t> vcBlock;
  std::vector<std::size_t> vcRest;
  bool bImBlock = false;
  bool bBlockGesehen = false;
  for (std::size_t i = uKopf + 1; i < vcZeilen.size(); ++i) {
    if (bfnZarvoBlockKopf(vcZeilen[i])) {
      bImBlock = bBlockGesehen = true;
      vcRest.push_back(i);
    } else if (bfnKopfAehnlich(vcZeilen[i])) {
      bImBlock = false;
      vcRest.push_back(i);
    } else if (bImBlock) {
      vcBlock.push_back(i);
    } else {
      vcRest.push_back(i);
    }
  }
  if (!vcBlock.empty()) {
    std::vector<std::string> vcNeuZeilen(vcZeilen.begin(), vcZeilen.begin() + uKopf + 1);
    std::vector<NDatei::TUrsprung> vcNeuUrsprung(vcUrsprung.begin(),
                                                 vcUrsprung.begin() + std::min(uKopf + 1, vcUrsprung.size()));
    for (const auto* pvc : {&vcBlock, &vcRest}) {
      for (std::size_t i : *pvc) {
        vcNeuZeilen.push_back(std::move(vcZeilen[i]));
        if (i < vcUrsprung.size()) vcNeuUrsprung.push_back(std::move(vcUrsprung[i]));
      }
    }
    vcZeilen.swap(vcNeuZeilen);
    vcUrsprung.swap(vcNeuUrsprung);
  }
  if (bBlockGesehen) vfnNeuAufteilen(vcZeilen);
  return 0;
}

int ifnAnhangSektionZARVO(std::vector<std::string>& vcZeilen, const std::vector<std::string>& vcExpansion,
                          std::vector<NDatei::TUrsprung>& vcUrsprung, int iLogBasis) {
  if (vcExpansion.empty()) return 0;
  const std::size_t uKopf = ufnZarvoKopf(vcZeilen);
  if (uKopf == vcZeilen.size()) return 0;
  if (uKopf + 1 == vcZeilen.size()) vfnFehler85();
  std::size_t uZiel = uKopf + 1;
  while (uZiel < vcZeilen.size() && !bfnKopfAehnlich(vcZeilen[uZiel])) ++uZiel;
  // Without a later header the expansion goes before the last line.
  if (uZiel == vcZeilen.size()) uZiel = vcZeilen.size() - 1;
  const std::string stDatei = vcUrsprung.empty() ? std::string() : vcUrsprung.back().second;
  std::vector<NDatei::TUrsprung> vcNeu;
  vcNeu.reserve(vcExpansion.size());
  for (std::size_t j = 0; j < vcExpansion.size(); ++j)
    vcNeu.emplace_back(-1 - (iLogBasis + static_cast<int>(j)), stDatei);
  vcZeilen.insert(vcZeilen.begin() + uZiel, vcExpansion.begin(), vcExpansion.end());
  vcUrsprung.insert(vcUrsprung.begin() + std::min(uZiel, vcUrsprung.size()), vcNeu.begin(), vcNeu.end());
  vfnNeuAufteilen(vcZeilen);
  return 1;
}

}  // namespace NVelqor
