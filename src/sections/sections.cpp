/*
 * Splits the source lines into named section ranges and numbered #addto copies, records them in
 * the source text's mpBereiche and mpKopien, and reads or rewrites those ranges. Splitting must
 * come first, because the collectors only look up what it recorded; a section with no mpKopien
 * entry is internal error 146. The two operations on [Zarvo] move or insert lines together with
 * their origins. Because ranges are stored as line indices, both then clear and rebuild every
 * range. vcfnGenannteDateien works on bare lines and needs no recorded ranges.
 */
#include "sections/sections.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/eibhelper.h"
#include "types/sektionszeilen.h"

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

using NInternals::vcSektionen;
// Positions in vcSektionen, through which the names of these sections are looked up.
const int kiZarvo = NInternals::eSekZarvo;
const int kiMacros = NInternals::eSekMacros;
const int kiMacroLibs = NInternals::eSekMacroLibs;
const int kiWebServer = NInternals::eSekWebServer;

bool bfnBlank(char c) { return c == ' ' || c == '\t'; }

// Returns the first index at or after i that is not a space or tab, or st.size() when only blanks
// remain; for "  [A]" it is 2.
std::size_t ufnNachBlanks(const std::string& st, std::size_t i = 0) {
  while (i < st.size() && bfnBlank(st[i])) ++i;
  return i;
}

// The i <= st.size() test keeps compare from throwing out_of_range for a position past the end. At
// i == st.size() only an empty word matches.
bool bfnAb(const std::string& st, std::size_t i, const std::string& stWort) {
  return i <= st.size() && st.compare(i, stWort.size(), stWort) == 0;
}
// The same for a word given as a literal, which then needs no string of its own.
bool bfnAb(const std::string& st, std::size_t i, const char* pszWort) {
  const std::size_t n = std::char_traits<char>::length(pszWort);
  return i <= st.size() && st.compare(i, n, pszWort, n) == 0;
}

// A line that heads a section or a copy of one.
struct SKopf {
  std::size_t uZeile;
  bool bKopie;  // «#addto [Name]»
};

// The rows of [KNXDevices] and of its copies hold keys, which no output
// shows.
bool bfnGeheimeSektion(const std::string& stName) {
  // Matches the name itself or the name followed by "_" and anything, which is how
  // ifnParseSektionen keys copies (Name_0, Name_1).
  const std::string& stGeraete = vcSektionen[NInternals::eSekKNXDevices];
  return stName == stGeraete || bfnAb(stName, 0, stGeraete + "_");
}

// The lines of [WebServer] and of its copies may hold web passwords.
bool bfnWebSektion(const std::string& stName) {
  const std::string& stWeb = vcSektionen[kiWebServer];
  return stName == stWeb || bfnAb(stName, 0, stWeb + "_");
}

// Start is the line after a range's header and Stop is the boundary line ending it. An empty range
// (first == second) is left unmasked because its Start is that boundary line, which belongs to no
// secret section.
void vfnDump(const NBasis::SQuelltext& quelle) {
  const std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  for (const auto& e : quelle.mpBereiche) {
    const NBasis::TBereich& b = e.second;
    // A range that begins at the end of the source has no first line.
    std::string stStart = b.first < vcZeilen.size() ? vcZeilen[b.first] : std::string();
    if (b.first < b.second && bfnGeheimeSektion(e.first)) stStart = "****";
    if (b.first < b.second && bfnWebSektion(e.first)) stStart = stfnWebPasswoerterVerdeckt(stStart);
    std::cout << "Section: " << e.first << "\n Start: >" << stStart << "< Stop: >";
    if (b.second < vcZeilen.size())
      std::cout << vcZeilen[b.second] << "<"
                << "\n";
    else
      std::cout << " End of File<"
                << "\n";
  }
}

// Marked [[noreturn]], so callers go on after it only when the header is not the last line.
[[noreturn]] void vfnFehler85() {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler85,
                                cMsg.stmfSyntax("Nach der Sektion [") + vcSektionen[kiZarvo] +
                                    cMsg.stmfSyntax("] muss ein 'Return'-Zeichen eingefügt werden."));
}

// The copy series of one section; bMakro gives one entry per line.
int ifnSerie(const NBasis::SQuelltext& quelle, int iSektion, std::vector<std::string>& vcBlock, int& k, bool bMakro) {
  const std::string& stName = vcSektionen[iSektion];
  const auto itAnzahl = quelle.mpKopien.find(stName);
  // Missing only when the source was never split, since each split creates an entry for every
  // name.
  if (itAnzahl == quelle.mpKopien.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern146);
  for (; k < itAnzahl->second; ++k) {
    const std::string stKey = k < 0 ? stName : stName + "_" + std::to_string(k);
    NBasis::TBereich bereich;
    // A member with no recorded range is skipped; the loop's own ++k moves on to the next number.
    if (!quelle.bmfBereich(stKey, bereich)) continue;
    for (std::size_t i = bereich.first; i < bereich.second; ++i) {
      const std::string& st = quelle.vcZeilen[i];
      vcBlock.push_back(bMakro ? NInternalsSektionen::stfnMakroEintrag(st) : st);
    }
    // Needed because the return bypasses the loop increment, so without it the same member would
    // be read again.
    ++k;
    // A range always starts after its header line, so this is at least 1 and 0 can signal the end
    // of the series.
    return static_cast<int>(bereich.first);
  }
  return 0;
}

}  // namespace

}  // namespace NVelqor

namespace NInternalsSektionen {

using NVelqor::bfnAb;
using NVelqor::ufnNachBlanks;
using NInternals::vcSektionen;

// Blanks may come before the header and any text may follow it.
bool bfnZarvoKopf(const std::string& st) {
  return bfnAb(st, ufnNachBlanks(st), "[" + vcSektionen[NInternals::eSekZarvo] + "]");
}

// No blank is required between "#addto" and "[Zarvo]" here, so "#addto[Zarvo]" is accepted, but
// "#addto [Zarvo] x" is rejected because of the trailing text.
bool bfnZarvoBlockKopf(const std::string& st) {
  std::size_t i = ufnNachBlanks(st);
  if (!bfnAb(st, i, "#addto")) return false;
  // 6 is the length of "#addto".
  i = ufnNachBlanks(st, i + 6);
  const std::string stKopf = "[" + vcSektionen[NInternals::eSekZarvo] + "]";
  if (!bfnAb(st, i, stKopf)) return false;
  return ufnNachBlanks(st, i + stKopf.size()) == st.size();
}

bool bfnKopfAehnlich(const std::string& st) {
  const std::size_t i = ufnNachBlanks(st);
  return bfnAb(st, i, "[") || bfnAb(st, i, "#addto");
}

bool bfnLeerOderBlanks(const std::string& st) { return ufnNachBlanks(st) == st.size(); }

std::size_t ufnZarvoKopf(const std::vector<std::string>& vcZeilen) {
  std::size_t i = 0;
  while (i < vcZeilen.size() && !bfnZarvoKopf(vcZeilen[i])) ++i;
  return i;
}

std::string stfnMakroEintrag(const std::string& st) {
  return NVelqor::bfnBeginntMitKommentar(st) || bfnLeerOderBlanks(st) ? std::string() : st;
}

std::map<std::string, std::size_t> mpfnSektionsNummern() {
  std::map<std::string, std::size_t> mpNummer;
  // Walks downward so that a name listed twice maps to its lowest position, the one written last.
  for (std::size_t k = vcSektionen.size(); k-- > 0;) mpNummer[vcSektionen[k]] = k;
  return mpNummer;
}

// «[Name]» at the very start of the line (bfnSektionsKopf), or after
// «#addto» and at least one blank, blanks before it allowed (bfnKopieKopf,
// then bKopie).
std::size_t ufnKopfSektion(const std::string& st, const std::map<std::string, std::size_t>& mpNummer, bool& bKopie) {
  std::size_t i = 0;
  bKopie = false;
  if (st.empty() || st[0] != '[') {
    i = ufnNachBlanks(st);
    if (!bfnAb(st, i, "#addto")) return mpNummer.size();
    const std::size_t j = ufnNachBlanks(st, i + 6);
    // j == i + 6 means no blank follows "#addto".
    if (j == i + 6 || j >= st.size() || st[j] != '[') return mpNummer.size();
    i = j;
    bKopie = true;
  }
  const std::size_t uZu = st.find(']', i + 1);
  if (uZu == std::string::npos) return mpNummer.size();
  // The name runs from after "[" up to the first "]", so "[]" is looked up as "".
  const auto it = mpNummer.find(st.substr(i + 1, uZu - i - 1));
  return it == mpNummer.end() ? mpNummer.size() : it->second;
}

// Clearing is required: ifnParseSektionen keeps old entries and treats a main header already
// present as user error 94.
void vfnNeuAufteilen(NBasis::SQuelltext& quelle) {
  quelle.mpBereiche.clear();
  NVelqor::ifnParseSektionen(quelle);
}

void vfnDoppelteSektion(std::size_t uSektion) {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler94, NMeldungen::cMsg.stmfSyntax("Sektion [") +
                                                           vcSektionen[uSektion] + "] wurde mehrfach definiert.");
}

}  // namespace NInternalsSektionen

namespace NVelqor {

using NInternalsSektionen::bfnKopfAehnlich;
using NInternalsSektionen::bfnLeerOderBlanks;
using NInternalsSektionen::bfnZarvoBlockKopf;
using NInternalsSektionen::ufnZarvoKopf;
using NInternalsSektionen::vfnNeuAufteilen;

bool bfnWirktAufSektionen(const std::string& stZeile) {
  return bfnKopfAehnlich(stZeile) || bfnSektionsGrenze(stZeile);
}

bool bfnBeginntMitKommentar(const std::string& stZeile) {
  if (bfnAb(stZeile, 0, "//")) return true;
  return bfnAb(stZeile, 0, "/*") && stZeile.find("*/", 2) != std::string::npos;
}

// Appends to vcZeilen without clearing it.
bool bfnSektionsZeilen(const NBasis::SQuelltext& quelle, const std::string& stSektion,
                       std::vector<std::string>& vcZeilen) {
  NBasis::TBereich bereich;
  if (!quelle.bmfBereich(stSektion, bereich)) return false;
  for (std::size_t i = bereich.first; i < bereich.second; ++i) vcZeilen.push_back(quelle.vcZeilen[i]);
  return true;
}

int ifnParseSektionen(NBasis::SQuelltext& quelle) {
  const std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  const std::size_t n = vcZeilen.size();
  // One look at every line: for every line the first boundary after it, and
  // the heads of each section («[Name]» at the start of a line) and of its
  // copies («#addto [Name]»), so that each section visits only its own heads
  // and each range is found at once. A line heads at most one section: a
  // name holds no "]".
  std::vector<std::size_t> vcNaechsteGrenze(n + 1, n);
  for (std::size_t z = n; z-- > 0;) {
    vcNaechsteGrenze[z] = z + 1 < n && bfnSektionsGrenze(vcZeilen[z + 1]) ? z + 1 : vcNaechsteGrenze[z + 1];
  }
  const std::map<std::string, std::size_t> mpNummer = NInternalsSektionen::mpfnSektionsNummern();
  std::vector<std::vector<SKopf>> vcKoepfe(vcSektionen.size());
  for (std::size_t z = 0; z < n; ++z) {
    SKopf kopf{z, false};
    const std::size_t uSektion = NInternalsSektionen::ufnKopfSektion(vcZeilen[z], mpNummer, kopf.bKopie);
    // Lines heading no known section give mpNummer.size() and are dropped here.
    if (uSektion < vcKoepfe.size()) vcKoepfe[uSektion].push_back(kopf);
  }
  for (std::size_t k = 0; k < vcSektionen.size(); ++k) {
    const std::string& stName = vcSektionen[k];
    // operator[] creates the entry if needed, and resetting it lets copy numbers restart from 0 on
    // every split.
    int& iKopien = quelle.mpKopien[stName];
    iKopien = 0;
    std::size_t z = 0;
    for (const SKopf& kopf : vcKoepfe[k]) {
      // A range ends at the next boundary, and the search for the next head
      // of this section goes on from there.
      if (kopf.uZeile < z) continue;
      const std::size_t uErste = kopf.uZeile + 1;
      const std::size_t uEnde = vcNaechsteGrenze[kopf.uZeile];
      std::string stKey = stName;
      if (!kopf.bKopie) {
        if (quelle.mpBereiche.count(stName)) NInternalsSektionen::vfnDoppelteSektion(k);
      } else {
        // Copies are numbered 0, 1, ... in source order; iKopien ends as their count, which
        // ifnSerie loops up to.
        stKey += "_" + std::to_string(iKopien++);
      }
      quelle.mpBereiche[stKey] = NBasis::TBereich(uErste, uEnde);
      z = uEnde;
    }
  }
  if (sOptions.uVerbose >= 4) vfnDump(quelle);
  return 1;
}

int ifnMakroLibs(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcLibs) {
  std::vector<std::string> vcZeilen;
  // Only the main [MacroLibs] range is read; its #addto copies are not.
  if (!bfnSektionsZeilen(quelle, vcSektionen[kiMacroLibs], vcZeilen)) return 0;
  for (const std::string& st : vcZeilen) {
    if (bfnBeginntMitKommentar(st) || bfnLeerOderBlanks(st)) continue;
    vfnOhneNul(vcSektionen[kiMacroLibs], st);
    vcLibs.push_back(NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(st));
  }
  return 1;
}

void vfnOhneNul(const std::string& stSektion, const std::string& stEintrag, bool bVerdeckt) {
  if (stEintrag.find('\0') == std::string::npos) return;
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler18,
                                cMsg.stmfUser("NUL-Zeichen in ") + "[" + stSektion + "]: >" +
                                    (bVerdeckt ? std::string("****") : NEibHelfer::stfnNulSichtbar(stEintrag)) + "<");
}

int ifnMakros(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcBlock, int& k) {
  return ifnSerie(quelle, kiMacros, vcBlock, k, true);
}

int ifnWebServer(const NBasis::SQuelltext& quelle, std::vector<std::string>& vcBlock, int& k) {
  return ifnSerie(quelle, kiWebServer, vcBlock, k, false);
}

int ifnAddtoZARVOAktiveren(NBasis::SQuelltext& quelle) {
  std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  std::vector<NBasis::TUrsprung>& vcUrsprung = quelle.vcUrsprung;
  if (vcZeilen.empty()) return 0;
  const std::size_t uKopf = ufnZarvoKopf(vcZeilen);
  if (uKopf == vcZeilen.size()) return 0;
  // With no line after the header, nothing could be moved under it or inserted before the next
  // one.
  if (uKopf + 1 == vcZeilen.size()) vfnFehler85();
  // The block lines go, in their order, right after the header; every other
  // line keeps its order behind them. One pass builds the new order.
  std::vector<std::size_t> vcBlock;
  std::vector<std::size_t> vcRest;
  bool bImBlock = false;
  bool bBlockGesehen = false;
  // Lines above the first header are never scanned, so blocks there stay in place.
  for (std::size_t i = uKopf + 1; i < vcZeilen.size(); ++i) {
    if (bfnZarvoBlockKopf(vcZeilen[i])) {
      // The block header itself stays among the rest and only the lines under it move. For
      // "[Zarvo]", "a", "#addto [Zarvo]", "b", "[X]" the result is "[Zarvo]", "b", "a", "#addto
      // [Zarvo]", "[X]".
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
    std::vector<NBasis::TUrsprung> vcNeuUrsprung(vcUrsprung.begin(),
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
  // A split happens whenever a block header was seen, even if every block was empty.
  if (bBlockGesehen) vfnNeuAufteilen(quelle);
  return 0;
}

int ifnAnhangSektionZARVO(NBasis::SQuelltext& quelle, const std::vector<std::string>& vcExpansion, int iLogBasis) {
  std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  std::vector<NBasis::TUrsprung>& vcUrsprung = quelle.vcUrsprung;
  if (vcExpansion.empty()) return 0;
  const std::size_t uKopf = ufnZarvoKopf(vcZeilen);
  if (uKopf == vcZeilen.size()) return 0;
  if (uKopf + 1 == vcZeilen.size()) vfnFehler85();
  std::size_t uZiel = uKopf + 1;
  while (uZiel < vcZeilen.size() && !bfnKopfAehnlich(vcZeilen[uZiel])) ++uZiel;
  // Without a later header the expansion goes before the last line.
  if (uZiel == vcZeilen.size()) uZiel = vcZeilen.size() - 1;
  // The file name is taken from the last origin in the vector.
  const std::string stDatei = vcUrsprung.empty() ? std::string() : vcUrsprung.back().second;
  std::vector<NBasis::TUrsprung> vcNeu;
  vcNeu.reserve(vcExpansion.size());
  for (std::size_t j = 0; j < vcExpansion.size(); ++j)
    vcNeu.emplace_back(-1 - (iLogBasis + static_cast<int>(j)), stDatei);
  vcZeilen.insert(vcZeilen.begin() + uZiel, vcExpansion.begin(), vcExpansion.end());
  // The position is capped at the origin count, so the insert stays within bounds when there are
  // fewer origins than lines.
  vcUrsprung.insert(vcUrsprung.begin() + std::min(uZiel, vcUrsprung.size()), vcNeu.begin(), vcNeu.end());
  vfnNeuAufteilen(quelle);
  return 1;
}

std::vector<SDateiNennung> vcfnGenannteDateien(const std::vector<std::string>& vcZeilen) {
  static const std::size_t kauSektionen[] = {NInternals::eSekOutput, NInternals::eSekShowEtsAdressen,
                                             NInternals::eSekEtsEsf, NInternals::eSekMacroLibs};
  const std::map<std::string, std::size_t> mpNummer = NInternalsSektionen::mpfnSektionsNummern();
  std::vector<SDateiNennung> vcNennungen;
  for (std::size_t z = 0; z < vcZeilen.size(); ++z) {
    bool bKopie = false;
    const std::size_t uSektion = NInternalsSektionen::ufnKopfSektion(vcZeilen[z], mpNummer, bKopie);
    // Copies and sections outside the list are skipped; a section headed twice is read at each
    // header.
    if (bKopie || std::find(std::begin(kauSektionen), std::end(kauSektionen), uSektion) == std::end(kauSektionen))
      continue;
    // A header starts the line and so ends every range before it: each
    // line is looked at once.
    for (std::size_t i = z + 1; i < vcZeilen.size() && !bfnSektionsGrenze(vcZeilen[i]); ++i) {
      const std::string& st = vcZeilen[i];
      // NUL lines are skipped instead of raising user error 18, so the scan never ends the run.
      if (bfnBeginntMitKommentar(st) || bfnLeerOderBlanks(st) || st.find('\0') != std::string::npos) continue;
      vcNennungen.push_back(SDateiNennung{"[" + vcSektionen[uSektion] + "]",
                                          NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(st),
                                          uSektion == NInternals::eSekMacroLibs});
    }
  }
  return vcNennungen;
}

}  // namespace NVelqor
