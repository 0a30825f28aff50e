#include "predefined/predefines.h"

#include <algorithm>
#include <cstddef>

#include "predefined/predefines_data.h"

namespace NVordefiniert {

std::vector<std::string> vcAusdruecke;
std::vector<std::string> vcImportAdressen;
std::vector<std::string> vcDefines;

}  // namespace NVordefiniert

namespace NInternals {
namespace {

// Whole texts, byte by byte as unsigned values, a prefix before the longer
// text: "LED3D=159" before "LED=158", "CLOCKDATE_STRING=" before "CLOCK_STRING=".
bool bfnVordefVorher(const std::string& stA, const std::string& stB) {
  return std::lexicographical_compare(
      stA.begin(), stA.end(), stB.begin(), stB.end(),
      [](char cA, char cB) { return static_cast<unsigned char>(cA) < static_cast<unsigned char>(cB); });
}

// Appends the table group by group. Group 1 keeps its written order; every
// later group is sorted on its own right after it is appended, so no sort
// reaches into what stood in the vector before. Then the version entry.
void vfnVordefAnhaengen(const SVordefTabelle& sTabelle, std::vector<std::string>& vcZiel) {
  std::size_t uZeile = 0;
  while (uZeile < sTabelle.uAnzahl) {
    const unsigned uGruppe = sTabelle.pZeilen[uZeile].uGruppe;
    const std::size_t uGruppenAnfang = vcZiel.size();
    for (; uZeile < sTabelle.uAnzahl && sTabelle.pZeilen[uZeile].uGruppe == uGruppe; ++uZeile) {
      vcZiel.emplace_back(sTabelle.pZeilen[uZeile].pcAnweisung);
    }
    if (uGruppe != 1) {
      std::sort(vcZiel.begin() + static_cast<std::ptrdiff_t>(uGruppenAnfang), vcZiel.end(),
                bfnVordefVorher);
    }
  }
  vcZiel.push_back(std::string(kpcVordefVersionsName) + sTabelle.pcVersionsNummer +
                   sTabelle.pcVersionsSuffix);
}

const NVordefiniert::SVorbelegung& rfnVorbelegung() {
  static const NVordefiniert::SVorbelegung sVorbelegung;
  return sVorbelegung;
}

}  // namespace
}  // namespace NInternals

namespace NVordefiniert {

SVorbelegung::SVorbelegung() {
  NInternals::vfnVordefAnhaengen(NInternals::ksVordefAktuell, vcAusdruecke);
  vcDefines.emplace_back("OSX");
}

void SVorbelegung::vmfVorbelegungAlt() const {
  NInternals::vfnVordefAnhaengen(NInternals::ksVordefAlt, vcAusdruecke);
  vcDefines.emplace_back("OSX");
}

void vfnInit() { NInternals::rfnVorbelegung(); }

void vfnVordefiniertZuruecksetzen() {
  vfnInit();
  vcAusdruecke.clear();
  vcImportAdressen.clear();
  vcDefines.clear();
  const SVorbelegung sNeu;
  (void)sNeu;
}

void vfnAlteKonstanten() { NInternals::rfnVorbelegung().vmfVorbelegungAlt(); }

void vfnNeuerImport(std::string stText, NEibHelfer::EBitLen eBitLen) {
  vcImportAdressen.push_back("$x_" + std::to_string(static_cast<int>(eBitLen)) + "=" + stText);
}

}  // namespace NVordefiniert
