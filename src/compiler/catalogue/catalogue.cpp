/*
 * Builds and queries the catalogue of built-in functions: names, hidden names, argument counts,
 * per-kind flags, string-length rules, constant positions and allowed argument kinds.
 * vfnInitKatalog fills every table once from the static row arrays, checks a name list against the
 * result and builds two indexes: a flag word per kind place and a hashed name table. The NVelqor
 * queries read these indexes and fall back to the maps for kinds outside the places. Before
 * initialisation the indexes are empty and every name counts as unknown.
 */
#include "compiler/catalogue/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "diagnostics/messages.h"

namespace NInternals {

// Name to kind for every registered function, hidden ones included; efnInputID, stfnFunktionsName
// and the name check read only this map.
std::map<std::string, NEibHelfer::EProcObjectType> mpFunktionsliste;
std::map<std::string, NEibHelfer::EProcObjectType> mpVersteckteFunktionsliste;
// Name to argument count: n ≥ 0 asks for exactly n arguments, a negative -n for at least n.
std::map<std::string, int> mpFunktionsArgumente;

TFlagTabelle mpParameterfreiKeinUmsort;
TFlagTabelle mpParameterfrei;
TFlagTabelle mpParameterVorne;
TFlagTabelle mpParameter1GA;
TFlagTabelle mpKeinToplevel;
TFlagTabelle mpKeinGTE;
TFlagTabelle mpErsetzung;
TFlagTabelle mpMSGOut;
TFlagTabelle mpAsync;
TFlagTabelle mpRekursiv;
TFlagTabelle mpReSort;

// Per kind: the string-length rule, the positions that need constants, and per position (-1 for
// any) the allowed argument kinds.
std::map<NEibHelfer::EProcObjectType, int> mpStringLen;
std::map<NEibHelfer::EProcObjectType, std::vector<int>> mpKonstParameter;
std::map<NEibHelfer::EProcObjectType, std::map<int, std::vector<NVelqor::ETypID>>> mpParameter;

namespace {

// The flags and the string-length rule of every kind by its place
// (NEibHelfer::ufnArtPlatz), read by the evaluator and the passes for every
// object: one index instead of a search in the maps above.
struct SArtEintrag {
  // The bits are ORed over every row of the kind, so a second row adds flags and never clears one.
  std::uint16_t uFlaggen = 0;     // bit n: flag table n has the kind
  bool bStringLen = false;
  int iStringLen = 0;
};
SArtEintrag aArten[NEibHelfer::kuArtPlaetze];

// Every name of the three name tables with what the evaluator asks of it at
// each call it meets: one hashed look instead of a search in each map.
struct SNamensEintrag {
  NEibHelfer::EProcObjectType eID = NEibHelfer::EProcObjectType(0);
  bool bFunktion = false;   // in mpFunktionsliste
  bool bVersteckt = false;  // in mpVersteckteFunktionsliste
  bool bAnzahl = false;     // in mpFunktionsArgumente
  int iAnzahl = 0;
};
std::unordered_map<std::string, SNamensEintrag> mpNamen;

// Must run after every registration: it copies the three maps as they are at that moment, and a
// later change to them is not seen through mpNamen.
void vfnNamenIndexieren() {
  for (const auto& e : mpFunktionsliste) {
    mpNamen[e.first].bFunktion = true;
    mpNamen[e.first].eID = e.second;
  }
  for (const auto& e : mpVersteckteFunktionsliste) mpNamen[e.first].bVersteckt = true;
  for (const auto& e : mpFunktionsArgumente) {
    mpNamen[e.first].bAnzahl = true;
    mpNamen[e.first].iAnzahl = e.second;
  }
}

const SNamensEintrag* pfnName(const std::string& stName) {
  const auto it = mpNamen.find(stName);
  return it == mpNamen.end() ? nullptr : &it->second;
}

// The flag tables by the bit number of a row's flags (NVelqor::EFlag).
TFlagTabelle* const kapFlagTabellen[NVelqor::eFlagAnzahl] = {
    &mpParameterfreiKeinUmsort, &mpParameterfrei, &mpParameterVorne, &mpParameter1GA,
    &mpKeinToplevel,            &mpKeinGTE,       &mpErsetzung,      &mpMSGOut,
    &mpAsync,                   &mpRekursiv,      &mpReSort};

// Enters one row into each table it touches; a later row with the same name overwrites the name,
// count, string-length and constant entries but only adds flags. Example: uFlags 0b101 puts the
// kind into the tables of bits 0 and 2.
void vfnRegistriere(const SFunktionsZeile& sZeile) {
  const auto eID = static_cast<NEibHelfer::EProcObjectType>(sZeile.iID);
  mpFunktionsliste[sZeile.kstName] = eID;
  if (sZeile.uFlags & kuVersteckt) mpVersteckteFunktionsliste[sZeile.kstName] = eID;
  if (sZeile.iAnzahl != kiOhne) mpFunktionsArgumente[sZeile.kstName] = sZeile.iAnzahl;
  const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eID);
  for (int n = 0; n < NVelqor::eFlagAnzahl; ++n) {
    if ((sZeile.uFlags & (1u << n)) == 0) continue;
    (*kapFlagTabellen[n])[eID] = true;
    if (uPlatz < NEibHelfer::kuArtPlaetze) aArten[uPlatz].uFlaggen |= static_cast<std::uint16_t>(1u << n);
  }
  if (sZeile.iStringLen != kiOhne) {
    mpStringLen[eID] = sZeile.iStringLen;
    if (uPlatz < NEibHelfer::kuArtPlaetze) {
      aArten[uPlatz].bStringLen = true;
      aArten[uPlatz].iStringLen = sZeile.iStringLen;
    }
  }
  if (sZeile.iKonstAnzahl > 0) {
    mpKonstParameter[eID].assign(sZeile.aiKonst, sZeile.aiKonst + sZeile.iKonstAnzahl);
  }
}

// Fills the tables once, in the order of registration.
struct SSingelton {
  // The order matters: the name check reads the registered names, and the index must see every
  // table complete.
  SSingelton() {
    for (std::size_t i = 0; i < kuKeinGTEBasis; ++i) {
      const auto eID = static_cast<NEibHelfer::EProcObjectType>(kaKeinGTEBasis[i]);
      mpKeinGTE[eID] = true;
      const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eID);
      if (uPlatz < NEibHelfer::kuArtPlaetze) aArten[uPlatz].uFlaggen |= 1u << NVelqor::eFlagKeinGTE;
    }
    for (std::size_t i = 0; i < kuFunktionsZeilen; ++i) vfnRegistriere(kaFunktionsZeilen[i]);
    for (std::size_t i = 0; i < kuArgArtZeilen; ++i) {
      const SArgArtZeile& sZeile = kaArgArtZeilen[i];
      mpParameter[static_cast<NEibHelfer::EProcObjectType>(sZeile.iID)][sZeile.iPosition].assign(
          sZeile.aeArten, sZeile.aeArten + sZeile.iArtAnzahl);
    }
    // Each name in kaArtNamen must be registered under exactly its listed kind; the first mismatch
    // stops with internal error 133.
    if (ifnArtNamenAbweichung(kaArtNamen, kuArtNamen) >= 0) NMeldungen::vfnInternalError(NMeldungen::eIntern133);
    vfnNamenIndexieren();
  }
};

}  // namespace

long ifnArtNamenAbweichung(const SArtName* paZeilen, std::size_t uZeilen) {
  for (std::size_t i = 0; i < uZeilen; ++i) {
    const auto it = mpFunktionsliste.find(paZeilen[i].kstName);
    if (it == mpFunktionsliste.end() || it->second != paZeilen[i].eID) return static_cast<long>(i);
  }
  return -1;
}

void vfnInitKatalog() {
  // A function-local static is built on the first call only, so later calls fill nothing a second
  // time.
  static const SSingelton sSingelton;
  (void)sSingelton;
}

}  // namespace NInternals

namespace NVelqor {

using NEibHelfer::EProcObjectType;

// Only the ASCII capitals A–Z are lowered; bytes from 128 up stay as they are, so multibyte
// characters pass through unchanged.
std::string stfnKleinASCII(const std::string& stName) {
  std::string stKlein(stName);
  for (char& c : stKlein) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') c = static_cast<char>(u - 'A' + 'a');
  }
  return stKlein;
}

// stName receives the lowered name even on failure; eID is set only when 1 is returned. Hidden
// functions and unknown names give 0.
int ifnEingebauteFunktion(const std::string& stGeschrieben, std::string& stName, EProcObjectType& eID) {
  stName = stfnKleinASCII(stGeschrieben);
  const NInternals::SNamensEintrag* p = NInternals::pfnName(stName);
  if (p == nullptr || !p->bFunktion || p->bVersteckt) return 0;
  eID = p->eID;
  return 1;
}

EProcObjectType efnInputID() {
  const auto it = NInternals::mpFunktionsliste.find("input");
  if (it == NInternals::mpFunktionsliste.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern133);
  return it->second;
}

// Linear search by value; when several names share the kind, the one first in key order is
// returned.
std::string stfnFunktionsName(EProcObjectType eID) {
  for (const auto& sEintrag : NInternals::mpFunktionsliste) {
    if (sEintrag.second == eID) return sEintrag.first;
  }
  NMeldungen::vfnInternalError(NMeldungen::eIntern133);
}

void vfnCheckeArgumentAnzahl(const std::string& stName, std::size_t uArgumente) {
  // `scene` is counted by the signature table, but its registration in the
  // scene table needs a first argument: an empty call is refused here.
  bool bPasst = !(uArgumente == 0 && stName == "scene");
  const NInternals::SNamensEintrag* p = NInternals::pfnName(stName);
  // With a count entry, that entry alone decides. Example: -2 refuses 1 argument and accepts 2 or
  // 3; 2 accepts only 2.
  if (p != nullptr && p->bAnzahl) {
    const long long iSoll = p->iAnzahl;
    const long long iIst = static_cast<long long>(uArgumente);
    bPasst = iSoll >= 0 ? iIst == iSoll : iIst >= -iSoll;
  }
  if (!bPasst) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler10,
                              NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "));
  }
}

int ifnArgumentAnzahl(const std::string& stName) {
  const NInternals::SNamensEintrag* p = NInternals::pfnName(stName);
  return p == nullptr || !p->bAnzahl ? 0 : p->iAnzahl;
}

// Within the places the answer comes from aArten without a map search; beyond them, presence in
// the table counts, whatever value it holds.
bool bfnFlag(EFlag eFlag, EProcObjectType eID) {
  const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eID);
  // A kind beyond the places is in no row, but the table may have been given it.
  if (uPlatz >= NEibHelfer::kuArtPlaetze) return pmpfnFlagTabelle(eFlag)->count(eID) != 0;
  return (NInternals::aArten[uPlatz].uFlaggen >> eFlag) & 1u;
}

const NInternals::TFlagTabelle* pmpfnFlagTabelle(EFlag eFlag) {
  return NInternals::kapFlagTabellen[eFlag];
}

// Sets iRegel and returns 1 when the kind has a rule; otherwise returns 0 and leaves iRegel
// untouched.
int ifnStringLenRegel(EProcObjectType eID, int& iRegel) {
  const std::size_t uPlatz = NEibHelfer::ufnArtPlatz(eID);
  if (uPlatz >= NEibHelfer::kuArtPlaetze) {
    const auto it = NInternals::mpStringLen.find(eID);
    if (it == NInternals::mpStringLen.end()) return 0;
    iRegel = it->second;
    return 1;
  }
  const NInternals::SArtEintrag& e = NInternals::aArten[uPlatz];
  if (!e.bStringLen) return 0;
  iRegel = e.iStringLen;
  return 1;
}

namespace {

constexpr int kiStandardLaenge = 1400;

bool bfnIstString(const SStringParameter& sPar) { return sPar.tTyp.second == NEibHelfer::eCalcString; }

// 1400 is the default length and is stored as 0.
int ifnGespeichert(int iLaenge) { return iLaenge == kiStandardLaenge ? 0 : iLaenge; }

}  // namespace

// Rule -1 takes the longest parameter, rule n ≥ 0 the length of parameter n, and a rule below -1
// the fixed length -rule; every result is in stored form, with 1400 as 0.
int ifnStringLaenge(int iRegel, const std::vector<SStringParameter>& vcParameter) {
  if (iRegel == -1) {
    int iMax = 0;
    for (const SStringParameter& sPar : vcParameter) {
      int iLaenge = sPar.iStringLen;
      // An unsized string takes its type's width. Example: an unsized 1400-byte string and a
      // parameter of length 20 give a maximum of 1400, which is returned as 0.
      if (bfnIstString(sPar) && iLaenge == 0) {
        if (sPar.tTyp.first == NEibHelfer::eBit14Byte) iLaenge = 14;
        if (sPar.tTyp.first == NEibHelfer::eBit1400Byte) iLaenge = kiStandardLaenge;
      }
      iMax = std::max(iMax, iLaenge);
    }
    return ifnGespeichert(iMax);
  }
  if (iRegel >= 0) {
    // A rule past the last parameter gives the default length.
    if (static_cast<std::size_t>(iRegel) >= vcParameter.size()) return 0;
    const SStringParameter& sPar = vcParameter[static_cast<std::size_t>(iRegel)];
    if (bfnIstString(sPar) && sPar.iStringLen == 0) {
      return sPar.tTyp.first == NEibHelfer::eBit14Byte ? 14 : 0;
    }
    return ifnGespeichert(sPar.iStringLen);
  }
  return ifnGespeichert(-iRegel);
}

bool bfnKonstParameter(EProcObjectType eID, int iPosition) {
  const auto it = NInternals::mpKonstParameter.find(eID);
  if (it == NInternals::mpKonstParameter.end()) return false;
  return std::find(it->second.begin(), it->second.end(), iPosition) != it->second.end();
}

// Returns 0 when the position needs no constant or the text holds no ASCII letter (a literal such
// as 42), and 1 when bfnKonstante accepts the text; a refused text or an empty callback leads to
// error 76.
int ifnCheckeKonstArgument(EProcObjectType eID, int iPosition, const std::string& stText,
                           const std::function<bool(const std::string&)>& bfnKonstante) {
  if (!bfnKonstParameter(eID, iPosition)) return 0;
  const bool bBuchstabe = std::any_of(stText.begin(), stText.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  });
  if (!bBuchstabe) return 0;
  if (bfnKonstante && bfnKonstante(stText)) return 1;
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler76,
                              NMeldungen::cMsg.stmfLaufzeit("Konstantes Argument erwartet:") + " >" + stText + "<");
}

void vfnCheckeArgArt(EProcObjectType eID, long iKnotenID, int iPosition) {
  const auto itFunktion = NInternals::mpParameter.find(eID);
  if (itFunktion == NInternals::mpParameter.end()) return;
  const auto& mpPositionen = itFunktion->second;
  auto itZeile = mpPositionen.find(iPosition);
  // A position without its own row falls back to row -1, which holds for every position; with
  // neither, internal error 124 follows.
  if (itZeile == mpPositionen.end()) itZeile = mpPositionen.find(-1);
  if (itZeile == mpPositionen.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern124);
  const std::vector<ETypID>& vcArten = itZeile->second;
  // Node ids below 0 or from 1000 up are no argument kind at all.
  const bool bArt = iKnotenID >= 0 && iKnotenID < 1000;
  // eBeliebig admits any kind, but only for node ids 0 to 999; node id 1005, for example, fails
  // even then.
  const bool bErlaubt =
      bArt && (std::find(vcArten.begin(), vcArten.end(), eBeliebig) != vcArten.end() ||
               std::find(vcArten.begin(), vcArten.end(), static_cast<ETypID>(iKnotenID)) != vcArten.end());
  if (!bErlaubt) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler18, NMeldungen::cMsg.stmfSyntax("Ungültiger Datentyp"));
  }
}

}  // namespace NVelqor
