// The tables Tessaro reads beside the object file: debug table, event-log
// table, assignment table and group-address table.
#include <algorithm>
#include <iostream>
#include <iterator>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "output/eiboutput.h"

namespace NVelqor {

using NInternalsAusgabe::svfnEigenschaft;
using NInternalsAusgabe::ufnGruppenadresse;

// Column 0 holds every pair equal, so a stable sort by it would keep the order; vfnSortiere
// returns before it is ever used.
template <>
bool btfnVergleich<SInt2Type<0>>(const CObjekt*, const CObjekt*) {
  return false;
}
template <>
bool btfnVergleich<SInt2Type<1>>(const CObjekt* a, const CObjekt* b) {
  // Column 1 orders rows by the full object name, compared byte by byte as std::string does.
  return a->stName < b->stName;
}
template <>
bool btfnVergleich<SInt2Type<2>>(const CObjekt* a, const CObjekt* b) {
  return static_cast<int>(a->eBitLen) < static_cast<int>(b->eBitLen);
}
template <>
bool btfnVergleich<SInt2Type<3>>(const CObjekt* a, const CObjekt* b) {
  return static_cast<int>(a->eCalcTyp) < static_cast<int>(b->eCalcTyp);
}
// Columns 4 to 6 compare the imported property texts as string_views, byte by byte.
template <>
bool btfnVergleich<SInt2Type<4>>(const CObjekt* a, const CObjekt* b) {
  return svfnEigenschaft(a, NInternals::eEigHauptgruppe) < svfnEigenschaft(b, NInternals::eEigHauptgruppe);
}
template <>
bool btfnVergleich<SInt2Type<5>>(const CObjekt* a, const CObjekt* b) {
  return svfnEigenschaft(a, NInternals::eEigMittelgruppe) < svfnEigenschaft(b, NInternals::eEigMittelgruppe);
}
template <>
bool btfnVergleich<SInt2Type<6>>(const CObjekt* a, const CObjekt* b) {
  return svfnEigenschaft(a, NInternals::eEigName) < svfnEigenschaft(b, NInternals::eEigName);
}
// Columns 7 to 9 take the parts of the packed address again on each comparison. For 1/2/3, packed
// as 2048+512+3 = 2563, they give 2563>>11 = 1, (2563>>8)&7 = 2 and 2563&0xff = 3.
template <>
bool btfnVergleich<SInt2Type<7>>(const CObjekt* a, const CObjekt* b) {
  return (ufnGruppenadresse(a) >> 11) < (ufnGruppenadresse(b) >> 11);
}
template <>
bool btfnVergleich<SInt2Type<8>>(const CObjekt* a, const CObjekt* b) {
  return ((ufnGruppenadresse(a) >> 8) & 7) < ((ufnGruppenadresse(b) >> 8) & 7);
}
template <>
bool btfnVergleich<SInt2Type<9>>(const CObjekt* a, const CObjekt* b) {
  return (ufnGruppenadresse(a) & 0xff) < (ufnGruppenadresse(b) & 0xff);
}

}  // namespace NVelqor

namespace NInternalsAusgabe {
namespace {

using TVergleich = bool (*)(const NVelqor::CObjekt*, const NVelqor::CObjekt*);

// The comparator of each sort column, by column number.
const TVergleich kaVergleiche[] = {
    &NVelqor::btfnVergleich<NVelqor::SInt2Type<0>>, &NVelqor::btfnVergleich<NVelqor::SInt2Type<1>>,
    &NVelqor::btfnVergleich<NVelqor::SInt2Type<2>>, &NVelqor::btfnVergleich<NVelqor::SInt2Type<3>>,
    &NVelqor::btfnVergleich<NVelqor::SInt2Type<4>>, &NVelqor::btfnVergleich<NVelqor::SInt2Type<5>>,
    &NVelqor::btfnVergleich<NVelqor::SInt2Type<6>>, &NVelqor::btfnVergleich<NVelqor::SInt2Type<7>>,
    &NVelqor::btfnVergleich<NVelqor::SInt2Type<8>>, &NVelqor::btfnVergleich<NVelqor::SInt2Type<9>>,
};
// The highest column number, 9 for ten comparators; it bounds the sort keys in both directions.
constexpr int kiSpaltenMax = static_cast<int>(std::size(kaVergleiche)) - 1;

// The controller's own event sources, listed after the objects.
struct SEreignisQuelle {
  // The number is stored with its tab, so it is written exactly as given, ahead of the text.
  const char* kstNummer;
  const char* kstText;
};
// These are written in this fixed order, fff9 to fffe, after every object row.
const SEreignisQuelle kaEreignisQuellen[] = {
    {"fff9\t", "Sonnenstandberechnung"}, {"fffa\t", "Web Schnittstelle"}, {"fffb\t", "UDP/TCP Schnittstelle"},
    {"fffc\t", "Zeitschaltuhren"},       {"fffd\t", "Präzisionstimer"},   {"fffe\t", "KNX Schnittstelle"},
};

// Re-sorts the whole list stably by one key: ascending for 1..9,
// descending for -9..-1, unchanged for 0.
void vfnSortiere(std::vector<const NVelqor::CObjekt*>& vcZeilen, int iSchluessel) {
  // A key outside -9..9 is an internal error. The bound comes from the table, so adding a
  // comparator widens the range.
  if (iSchluessel < -kiSpaltenMax || iSchluessel > kiSpaltenMax) NMeldungen::vfnInternalError(NMeldungen::eIntern123);
  if (iSchluessel == 0) return;
  // A negative key uses the comparator of its absolute value with the arguments swapped. For
  // example, -7 orders by descending main group, and equal rows keep their order.
  const TVergleich pVergleich = kaVergleiche[iSchluessel > 0 ? iSchluessel : -iSchluessel];
  if (iSchluessel > 0) {
    std::stable_sort(vcZeilen.begin(), vcZeilen.end(), pVergleich);
  } else {
    std::stable_sort(vcZeilen.begin(), vcZeilen.end(),
                     [pVergleich](const NVelqor::CObjekt* a, const NVelqor::CObjekt* b) { return pVergleich(b, a); });
  }
}

// One row per object in the given mode, in object order, through one buffer.
void vfnZeilenSchreiben(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei, NVelqor::EManip eModus,
                        NVelqor::TGesehen* pGesehen = nullptr, NVelqor::TBitLaengen* pBitLaengen = nullptr) {
  CSchreibPuffer puffer(ofDatei);
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) {
    // Assignment rows are appended straight into the buffer's text. pGesehen and pBitLaengen are
    // shared by every row, so duplicates and bit-length clashes are found across the whole table.
    // For the other modes, i is the object number.
    if (eModus == NVelqor::eManipZuordnung)
      vfnZuordnungsZeile(vcObjekte[i], pGesehen, pBitLaengen, puffer.rmfText());
    else
      puffer.rmfText() += NVelqor::stfnAusgabe(vcObjekte[i], eModus, static_cast<unsigned>(i), pGesehen, pBitLaengen);
    puffer.vmfWeiter();
  }
  // Writes to the stream whatever text is still in the buffer, then empties it.
  puffer.vmfLeeren();
}

}  // namespace
}  // namespace NInternalsAusgabe

namespace NAusgabe {

int ifnAusgabeDebugObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei) {
  NInternalsAusgabe::vfnStromPruefen(ofDatei);
  // Each row's number is the object's position in the vector, written as hex.
  NInternalsAusgabe::vfnZeilenSchreiben(vcObjekte, ofDatei, NVelqor::eManipDebug);
  ofDatei.flush();
  return 1;
}

int ifnAusgabeEventlogObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei) {
  NInternalsAusgabe::vfnStromPruefen(ofDatei);
  NInternalsAusgabe::vfnZeilenSchreiben(vcObjekte, ofDatei, NVelqor::eManipEventlog);
  // The event source texts go through stmfLaufzeit, like message texts, before they are written.
  for (const NInternalsAusgabe::SEreignisQuelle& sQuelle : NInternalsAusgabe::kaEreignisQuellen) {
    ofDatei << sQuelle.kstNummer << NMeldungen::cMsg.stmfLaufzeit(sQuelle.kstText) << "\n";
  }
  ofDatei.flush();
  return 1;
}

int ifnAusgabeZuordnungstabelle(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei) {
  NInternalsAusgabe::vfnStromPruefen(ofDatei);
  // The set and the map live for this one table, so a clash is found among the inputs of this
  // table only.
  NVelqor::TGesehen setGesehen;
  NVelqor::TBitLaengen mpBitLaengen;
  NInternalsAusgabe::vfnZeilenSchreiben(vcObjekte, ofDatei, NVelqor::eManipZuordnung, &setGesehen, &mpBitLaengen);
  ofDatei.flush();
  return 1;
}

int ifnAusgabeImportGruppenadressen(const std::vector<unsigned>& vcImport, const NVelqor::TObjektVektor& vcObjekte,
                                    std::string stName) {
  std::ofstream ofDatei;
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, stName);
  ofDatei << "#\n"
          << "# Eib-ETS3 Adresses imported by " << sOptions.stProgramm << " " << sOptions.stVersion << "\n"
          << "#\n"
          << "# Name \t BitLen \t Datatype \t MainGroup\t MiddleGroup\t Name \tAdress-Main \tAdress-Middle "
             "\tAdress-Under \n";

  // The import list names objects of the vector; any other number is a broken assumption.
  for (unsigned uIndex : vcImport)
    if (uIndex >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern102);
  // A sorted table needs the rows in a list of their own; an unsorted one
  // is written in the order of the import, without one.
  std::vector<const NVelqor::CObjekt*> vcZeilen;
  // Each key is a stable sort of the whole list. The last key therefore gives the main order, and
  // earlier keys break its ties. With keys {1, 7}, rows are grouped by main group, and names stay
  // ascending within each group.
  if (!sOptions.vcSortAddressTable.empty()) {
    vcZeilen.reserve(vcImport.size());
    for (unsigned uIndex : vcImport) vcZeilen.push_back(vcObjekte[uIndex]);
    for (int iSchluessel : sOptions.vcSortAddressTable) NInternalsAusgabe::vfnSortiere(vcZeilen, iSchluessel);
  }

  // The rows are written by hand into one buffer (a table of an export of
  // tens of thousands of addresses).
  NInternalsAusgabe::CAdressenGesehen gesehen;
  // The lookup key "input(<name>)" is rebuilt in this one string for every row, so its storage is
  // reused.
  std::string stSchluessel;
  {
    NInternalsAusgabe::CSchreibPuffer puffer(ofDatei);
    const std::size_t uZeilen = vcImport.size();
    for (std::size_t u = 0; u < uZeilen; ++u) {
      // An empty list means no sort was asked for, and rows follow the import order. A sorted list
      // has exactly one entry per import index.
      const NVelqor::CObjekt* pObjekt = vcZeilen.empty() ? vcObjekte[vcImport[u]] : vcZeilen[u];
      // gesehen spans the whole table, so a second row with an already written address raises
      // eFehler103.
      NInternalsAusgabe::vfnGruppenadressZeile(pObjekt, gesehen, stSchluessel, puffer.rmfText());
      puffer.rmfText() += '\n';
      puffer.vmfWeiter();
    }
    // The block ends the buffer's life before the stream is closed and renamed.
    puffer.vmfLeeren();
  }
  NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
  std::cout << NInternalsAusgabe::stfnGeschriebenZeile(stName) << "\n" << std::flush;
  return 1;
}

}  // namespace NAusgabe
