/*
 * Builds the usage profile from the category table and reports it. vfnInitProfil copies
 * kaProfilKategorien once into the global name list and the kind and calc-type maps. Objects are
 * then counted into mpProfileZaehler or uNoProfile, either one at a time by ifnProfiler or through
 * CProfilZaehlung, which looks up each kind's categories in advance. kstfnProfilerOut and
 * ifnProfilerJSON read the same globals to render the console table and the JSON file. Counting
 * before vfnInitProfil finds no categories, so every object lands in uNoProfile.
 */
#include "output/profile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "output/eiboutput.h"
#include "web/web.h"

namespace NInternalsAusgabe {

std::vector<std::string> vcProfiler;
std::map<std::string, std::vector<NEibHelfer::EProcObjectType>> mpProfilerTypen;
std::map<std::string, std::vector<NEibHelfer::ECalcType>> mpCalcTyp;
std::map<std::string, unsigned> mpProfileZaehler;
// Objects that no category takes; ufnSumme adds them to the category counts.
unsigned uNoProfile = 0;

// Only the counters go; vcProfiler keeps its names, so the table still lists every category, now
// with 0.
void vfnProfilZuruecksetzen() {
  mpProfileZaehler.clear();
  uNoProfile = 0;
}

namespace {

// Layout of the console table.
constexpr unsigned kuLabelBreite = 30;
constexpr unsigned kuZahlBreite = 6;
constexpr unsigned kuZweiteSpalte = 44;
const std::string kstStrichLinie = " " + std::string(38, '-');
const std::string kstGleichLinie = " " + std::string(38, '=');
// The web-interface count of the pages, not shown as an element row.
const char* const kstSeite = "page";

// Creates a mpCalcTyp entry for every category, even one with uCalc 0, so the lookups at 370 and
// 391 find an entry (possibly empty, meaning any calc type) for each category from the table.
struct SSingelton {
  SSingelton() {
    for (std::size_t i = 0; i < kuProfilKategorien; ++i) {
      const SProfilKategorie& sKategorie = kaProfilKategorien[i];
      std::vector<NEibHelfer::EProcObjectType>& vcTypen = mpProfilerTypen[sKategorie.kstName];
      for (std::size_t k = 0; k < sKategorie.uTypen; ++k) {
        vcTypen.push_back(NEibHelfer::EProcObjectType(sKategorie.piTypen[k]));
      }
      std::vector<NEibHelfer::ECalcType>& vcCalc = mpCalcTyp[sKategorie.kstName];
      for (std::size_t k = 0; k < sKategorie.uCalc; ++k) vcCalc.push_back(NEibHelfer::ECalcType(sKategorie.piCalc[k]));
      vcProfiler.push_back(sKategorie.kstName);
    }
  }
};

std::string stfnProfiler(const std::string& stText) { return NMeldungen::cMsg.stmfProfiler(stText); }

// Uses find rather than operator[], so reading an uncounted category gives 0 without adding an
// entry.
unsigned ufnZaehler(const std::string& stKategorie) {
  auto it = mpProfileZaehler.find(stKategorie);
  return it == mpProfileZaehler.end() ? 0u : it->second;
}

// A label row of either column: " ", the label filled to 30, "| ", the count right-aligned to 6.
std::string stfnZeile(const std::string& stLabel, unsigned uAnzahl) {
  // Each row is 1 + 30 + 2 + 6 = 39 characters, matching the width of kstStrichLinie; for example
  // ("Timer", 3) gives " Timer", 25 blanks, "| " and "     3". A label over 30 or a count over 6
  // digits is internal error 145.
  return " " + kstfnAusrichten(stLabel, kuLabelBreite, true) + "| " +
         kstfnAusrichten(std::to_string(uAnzahl), kuZahlBreite, false);
}

std::string stfnKopfZeile(const std::string& stLabel) {
  return " " + kstfnAusrichten(stfnProfiler(stLabel), kuLabelBreite, true) + "| " + stfnProfiler("Anzahl");
}

// Adds the processing objects to every category, so the sum equals the number of objects counted
// since the last reset.
unsigned ufnSumme() {
  unsigned uSumme = uNoProfile;
  for (const std::string& stKategorie : vcProfiler) uSumme += ufnZaehler(stKategorie);
  return uSumme;
}

}  // namespace

// The function-local static is constructed on the first call only, so later calls leave the tables
// as they are.
void vfnInitProfil() { static SSingelton sSingelton; }

// Categories are tried in reporting order, and a kind match whose calc type fails moves on to
// later categories. For example, an addition (kind 23) with float calc type fails "String
// Operationen" (which wants string or character) and counts under "Fliesskommaoperationen" with
// result 3. With any other calc type it counts as a processing object (result 1).
int ifnProfiler(const NVelqor::CObjekt* pObjekt) {
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  const NEibHelfer::EProcObjectType eTyp = NVelqor::tfnProfile(pObjekt, eCalc);
  for (const std::string& stKategorie : vcProfiler) {
    auto itTypen = mpProfilerTypen.find(stKategorie);
    if (itTypen == mpProfilerTypen.end()) continue;
    for (NEibHelfer::EProcObjectType eKandidat : itTypen->second) {
      if (eKandidat != eTyp) continue;
      auto itCalc = mpCalcTyp.find(stKategorie);
      if (itCalc == mpCalcTyp.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern144);
      const std::vector<NEibHelfer::ECalcType>& vcCalc = itCalc->second;
      if (vcCalc.empty()) {
        ++mpProfileZaehler[stKategorie];
        return 2;
      }
      if (std::find(vcCalc.begin(), vcCalc.end(), eCalc) != vcCalc.end()) {
        ++mpProfileZaehler[stKategorie];
        return 3;
      }
    }
  }
  ++uNoProfile;
  return 1;
}

// Walks categories in reporting order and appends one entry per listed kind, repeats included.
// Each kind's list therefore tries categories in the same order as ifnProfiler. pstName points
// into vcProfiler, which must not grow or shrink while this object lives.
CProfilZaehlung::CProfilZaehlung() : vcNachPlatz(NEibHelfer::kuArtPlaetze) {
  for (const std::string& stKategorie : vcProfiler) {
    auto itTypen = mpProfilerTypen.find(stKategorie);
    if (itTypen == mpProfilerTypen.end()) continue;
    auto itCalc = mpCalcTyp.find(stKategorie);
    for (NEibHelfer::EProcObjectType eKandidat : itTypen->second) {
      const SKategorie k{&stKategorie, itCalc == mpCalcTyp.end() ? nullptr : &itCalc->second, nullptr};
      const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eKandidat);
      if (uPlatz < NEibHelfer::kuArtPlaetze) {
        vcNachPlatz[uPlatz].push_back(k);
      } else {
        mpNachTyp[eKandidat].push_back(k);
      }
    }
  }
}

// A std::map element keeps its address when other keys are inserted, so the cached pointer stays
// valid from one count to the next. Clearing the counters during a count would leave it pointing
// at a removed element.
void CProfilZaehlung::vfnZaehle(SKategorie& k) {
  // The counter's entry is made by the first count, as before.
  if (k.pZaehler == nullptr) k.pZaehler = &mpProfileZaehler[*k.pstName];
  ++*k.pZaehler;
}

// Gives the same result and the same counter change as ifnProfiler for the object. A kind with no
// category entry leaves pvcKategorien null and counts as a processing object.
int CProfilZaehlung::imfZaehle(const NVelqor::CObjekt* pObjekt) {
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  const NEibHelfer::EProcObjectType eTyp = NVelqor::tfnProfile(pObjekt, eCalc);
  std::vector<SKategorie>* pvcKategorien = nullptr;
  const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eTyp);
  if (uPlatz < NEibHelfer::kuArtPlaetze) {
    pvcKategorien = &vcNachPlatz[uPlatz];
  } else {
    const auto it = mpNachTyp.find(eTyp);
    if (it != mpNachTyp.end()) pvcKategorien = &it->second;
  }
  if (pvcKategorien != nullptr) {
    for (SKategorie& k : *pvcKategorien) {
      if (k.pvcCalc == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern144);
      if (k.pvcCalc->empty()) {
        vfnZaehle(k);
        return 2;
      }
      if (std::find(k.pvcCalc->begin(), k.pvcCalc->end(), eCalc) != k.pvcCalc->end()) {
        vfnZaehle(k);
        return 3;
      }
    }
  }
  ++uNoProfile;
  return 1;
}

// ("42", 6, false) gives "    42"; a text exactly as wide as uBreite comes back unchanged.
std::string kstfnAusrichten(const std::string& stText, unsigned uBreite, bool bLinks) {
  if (stText.size() > uBreite) NMeldungen::vfnInternalError(NMeldungen::eIntern145);
  const std::string stFuellung(uBreite - stText.size(), ' ');
  return bLinks ? stText + stFuellung : stFuellung + stText;
}

// A left-column row of 39 characters is padded to 44 before the text. Callers pass consecutive row
// numbers from 0, so a missing row is always the next one after the last.
void vfnZweiteSpalte(std::vector<std::string>& vcZeilen, unsigned uZeile, const std::string& stText,
                     unsigned uSpalte) {
  if (uZeile < vcZeilen.size()) {
    vcZeilen[uZeile] = kstfnAusrichten(vcZeilen[uZeile], uSpalte, true) + stText;
  } else {
    vcZeilen.push_back(kstfnAusrichten(" ", uSpalte, true) + stText);
  }
}

const TWebProfil& kmpfnWebProfil() {
  return *NWeb::pmpfnProfileDatenWeb();
}

std::string kstfnProfilerOut() { return kstfnProfilerOut(kmpfnWebProfil()); }

// The left column has three head rows, one row per category, the processing objects, a rule and
// the right-aligned sum. The web column starts again at row 0, beside the left column's head, and
// extends the table when it has more rows.
std::string kstfnProfilerOut(const TWebProfil& mpWeb) {
  std::vector<std::string> vcZeilen;
  vcZeilen.push_back(kstStrichLinie);
  vcZeilen.push_back(stfnKopfZeile("Objektnutzung"));
  vcZeilen.push_back(kstGleichLinie);
  for (const std::string& stKategorie : vcProfiler) {
    vcZeilen.push_back(stfnZeile(stfnProfiler(stKategorie), ufnZaehler(stKategorie)));
  }
  vcZeilen.push_back(stfnZeile(stfnProfiler("Verarbeitungsobjekte"), uNoProfile));
  vcZeilen.push_back(kstStrichLinie);
  vcZeilen.push_back(" " + kstfnAusrichten(stfnProfiler("Summe "), kuLabelBreite, false) + "| " +
                     kstfnAusrichten(std::to_string(ufnSumme()), kuZahlBreite, false));

  if (!mpWeb.empty()) {
    unsigned uZeile = 0;
    vfnZweiteSpalte(vcZeilen, uZeile++, kstStrichLinie, kuZweiteSpalte);
    vfnZweiteSpalte(vcZeilen, uZeile++, stfnKopfZeile("Webserverobjekte"), kuZweiteSpalte);
    vfnZweiteSpalte(vcZeilen, uZeile++, kstGleichLinie, kuZweiteSpalte);
    int iSeiten = 0;
    unsigned uWebSumme = 0;
    // The map is ordered by keyword. "page" is left out of the rows and the web sum and appears
    // only as the page count in the sum label.
    for (const auto& eintrag : mpWeb) {
      if (eintrag.first == kstSeite) {
        iSeiten = eintrag.second;
        continue;
      }
      vfnZweiteSpalte(vcZeilen, uZeile++, stfnZeile(eintrag.first, static_cast<unsigned>(eintrag.second)),
                      kuZweiteSpalte);
      uWebSumme += static_cast<unsigned>(eintrag.second);
    }
    vfnZweiteSpalte(vcZeilen, uZeile++, kstStrichLinie, kuZweiteSpalte);
    // The whole label, page count included, must fit the 30 characters of the left field, or it is
    // internal error 145.
    const std::string stSummeLabel =
        stfnProfiler("Summe ") + "(" + std::to_string(iSeiten) + stfnProfiler(" Webseiten)") + " ";
    vfnZweiteSpalte(vcZeilen, uZeile++,
                    " " + kstfnAusrichten(stSummeLabel, kuLabelBreite, false) + "| " +
                        kstfnAusrichten(std::to_string(uWebSumme), kuZahlBreite, false),
                    kuZweiteSpalte);
  }

  std::string stText;
  for (const std::string& stZeile : vcZeilen) stText += stZeile + "\n";
  return stText;
}

void vfnJSONOpenObjekt(std::vector<std::string>& vcZeilen, const std::string& stName) {
  vcZeilen.push_back("  \"" + stName + "\": {");
}

void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const unsigned& uWert) {
  // Every entry line ends with a comma; the closing helpers strip the comma from the last entry.
  vcZeilen.push_back("\t\"" + stSchluessel + "\":" + std::to_string(uWert) + ",");
}

void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const int& iWert) {
  vcZeilen.push_back("\t\"" + stSchluessel + "\":" + std::to_string(iWert) + ",");
}

void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const double& dWert) {
  char acZahl[64];
  // 17 significant digits let the double be read back exactly, unlike the three-digit share
  // printed on the console.
  std::snprintf(acZahl, sizeof acZahl, "%.*g", 17, dWert);
  vcZeilen.push_back("\t\"" + stSchluessel + "\":" + acZahl + ",");
}

void vfnJSONClose(std::vector<std::string>& vcZeilen) {
  // Removes the last character of the previous line, the trailing comma of the last entry. Each
  // object here gets at least one entry; without one, the opening "{" would be the character
  // removed.
  if (!vcZeilen.empty() && !vcZeilen.back().empty()) vcZeilen.back().pop_back();
  vcZeilen.push_back("}");
}

void vfnJSONCloseObjekt(std::vector<std::string>& vcZeilen, const std::string& /*stName*/) {
  vfnJSONClose(vcZeilen);
  // Turns the "}" just added into "  },", so a following object or the final vfnJSONClose sees a
  // comma to strip.
  vcZeilen.back() = "  },";
}

int ifnProfilerJSON(const std::string& stName, const NVelqor::TObjektVektor& vcObjekte) {
  return ifnProfilerJSON(stName, vcObjekte, kmpfnWebProfil());
}

int ifnProfilerJSON(const std::string& stName, const NVelqor::TObjektVektor& vcObjekte, const TWebProfil& mpWeb) {
  std::vector<std::string> vcZeilen;
  vcZeilen.push_back("{");
  vfnJSONOpenObjekt(vcZeilen, "Objektnutzung");
  for (const std::string& stKategorie : vcProfiler) vfnJSONEintrag(vcZeilen, stKategorie, ufnZaehler(stKategorie));
  vfnJSONEintrag(vcZeilen, "Verarbeitungsobjekte", uNoProfile);
  vfnJSONEintrag(vcZeilen, "Summe", ufnSumme());
  vfnJSONCloseObjekt(vcZeilen, "Objektnutzung");

  if (!mpWeb.empty()) {
    vfnJSONOpenObjekt(vcZeilen, "Webserverobjekte");
    unsigned uSeiten = 0;
    unsigned uWebSumme = 0;
    for (const auto& eintrag : mpWeb) {
      if (eintrag.first == kstSeite) {
        uSeiten = static_cast<unsigned>(eintrag.second);
        continue;
      }
      vfnJSONEintrag(vcZeilen, eintrag.first, eintrag.second);
      uWebSumme += static_cast<unsigned>(eintrag.second);
    }
    vfnJSONEintrag(vcZeilen, "Webseiten", uSeiten);
    vfnJSONEintrag(vcZeilen, "Summe", uWebSumme);
    vfnJSONCloseObjekt(vcZeilen, "Webserverobjekte");
  }

  vfnJSONOpenObjekt(vcZeilen, "Objektauslastung");
  // Computed directly in double, without the single-precision step the console share takes.
  const double dProzent = static_cast<double>(vcObjekte.size()) * 100.0 / static_cast<double>(sOptions.uMaxObjects);
  vfnJSONEintrag(vcZeilen, "Prozent", dProzent);
  vfnJSONEintrag(vcZeilen, "MaxObjects", sOptions.uMaxObjects);
  vfnJSONCloseObjekt(vcZeilen, "Objektauslastung");
  vfnJSONClose(vcZeilen);

  std::ofstream ofDatei;
  NAusgabe::ifnAusgabeAnlegen(stName, ofDatei, true);
  for (const std::string& stZeile : vcZeilen) ofDatei << stZeile << "\n";
  NAusgabe::ifnAusgabeAbschliessen(ofDatei);
  // Returns 0 whatever the file calls report.
  return 0;
}

}  // namespace NInternalsAusgabe
