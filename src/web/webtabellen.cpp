// The loader of the web tables: fills the maps from the arrays of webdaten.cpp.
#include "web/webdaten.h"
#include "web/webintern.h"

namespace NWebIntern {

std::map<std::string, NEibHelfer::SWerte> mpDatenbereich;
std::map<std::string, unsigned> mpTextLimits;
std::map<std::string, int> mpLimits;
std::map<std::string, int> mpPreset;
std::map<std::string, std::string> mpWebValues;
std::map<std::string, std::string> mpDesign;
TStilTabelle mpStile;
TStilTabelle mpStileInput;
TStilTabelle mpStileMchart;
TStilTabelle mpStileMchartGraf;
TStilTabelle mpStileMchartLinie;
TStilTabelle mpStileMTsize;
TStilTabelle mpStileMTchartTyp;
TStilTabelle mpStileMTchartAxis;
TStilTabelle mpStileOutputIcon;
TStilTabelle mpStileOutputSize;
TStilTabelle mpStileFrame;
TStilTabelle mpStileDFrame;
TStilTabelle mpDefault;
TZellGroessen mpElementHB;

namespace {

// Maps each table kind to its map; eStileDefault, and any value without a case, falls through to
// mpDefault.
TStilTabelle& mpfnStilTabelle(EStilTabelle eTabelle) {
  switch (eTabelle) {
    case eStile: return mpStile;
    case eStileInput: return mpStileInput;
    case eStileMchart: return mpStileMchart;
    case eStileMchartGraf: return mpStileMchartGraf;
    case eStileMchartLinie: return mpStileMchartLinie;
    case eStileMTsize: return mpStileMTsize;
    case eStileMTchartTyp: return mpStileMTchartTyp;
    case eStileMTchartAxis: return mpStileMTchartAxis;
    case eStileOutputIcon: return mpStileOutputIcon;
    case eStileOutputSize: return mpStileOutputSize;
    case eStileFrame: return mpStileFrame;
    case eStileDFrame: return mpStileDFrame;
    case eStileDefault: break;
  }
  return mpDefault;
}

// For each size name, first receives the height and second the width; a name given again
// overwrites the earlier values.
void vfnGroessenEintragen(TZellGroessen::mapped_type& eintrag, const SZellGroesse* pGroessen, std::size_t uAnzahl) {
  for (std::size_t i = 0; i < uAnzahl; ++i) {
    eintrag.first[pGroessen[i].pGroesse] = pGroessen[i].iHoehe;
    eintrag.second[pGroessen[i].pGroesse] = pGroessen[i].iBreite;
  }
}

}  // namespace

// Sets the limit of every listed element back to kiLimitStart, whatever a run changed it to.
void vfnLimitsZuruecksetzen() {
  for (std::size_t i = 0; i < kuLimitElemente; ++i) mpLimits[kaLimitElemente[i]] = kiLimitStart;
}

namespace {
// Set by vfnLadeTabellen, so vfnTabellenBereit loads the tables only on its first call.
bool bGeladen = false;
}  // namespace

void vfnTabellenBereit() {
  if (!bGeladen) vfnLadeTabellen();
}

// The per-run part of loading: data ranges are rebuilt from empty, limits are reset and presets
// are set to zero. Presets are only overwritten, not cleared, and the style tables are left
// untouched.
void vfnLaufTabellenLaden() {
  mpDatenbereich.clear();
  for (std::size_t i = 0; i < kuDatenbereiche; ++i)
    mpDatenbereich[kaDatenbereiche[i].pName] = NEibHelfer::SWerte{kaDatenbereiche[i].pMin, kaDatenbereiche[i].pMax};
  vfnLimitsZuruecksetzen();
  for (std::size_t i = 0; i < kuPresets; ++i) mpPreset[kaPresets[i]] = 0;
}

void vfnLadeTabellen() {
  bGeladen = true;
  vfnLaufTabellenLaden();
  for (std::size_t i = 0; i < kuTextLimits; ++i) mpTextLimits[kaTextLimits[i].pName] = kaTextLimits[i].uBytes;
  for (std::size_t i = 0; i < kuWebValues; ++i) mpWebValues[kaWebValues[i].pName] = kaWebValues[i].pText;
  for (std::size_t i = 0; i < kuDesigns; ++i) mpDesign[kaDesigns[i].pName] = kaDesigns[i].pText;
  // Rows go into the existing maps without clearing them, so a name listed twice keeps the number
  // of its last row.
  for (std::size_t i = 0; i < kuStilTabellen; ++i) {
    TStilTabelle& mp = mpfnStilTabelle(kaStilTabellen[i].eTabelle);
    for (std::size_t j = 0; j < kaStilTabellen[i].uAnzahl; ++j)
      mp[kaStilTabellen[i].pZeilen[j].pName] = kaStilTabellen[i].pZeilen[j].iZahl;
  }
  for (std::size_t i = 0; i < kuElementGroessen; ++i) {
    const SElementGroessen& g = kaElementGroessen[i];
    // operator[] creates the entry of a new element, and entries named more than once share one
    // pair of maps.
    TZellGroessen::mapped_type& eintrag = mpElementHB[g.pElement];
    vfnGroessenEintragen(eintrag, g.pGroessen, g.uAnzahl);
    // Elements flagged bNxM also get the shared NxM sizes after their own, so an NxM name
    // overrides an own size of the same name.
    if (g.bNxM) vfnGroessenEintragen(eintrag, kpGroessenNxM, kuGroessenNxM);
  }
}

}  // namespace NWebIntern
