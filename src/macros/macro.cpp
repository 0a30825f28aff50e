#include "macros/macro.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

#include "compiler/evaluator/evaluator.h"
#include "compiler/graph/parserstate.h"
#include "compiler/statements/stmtdriver.h"
#include "diagnostics/messages.h"
#include "macros/makrointern.h"
#include "sections/sections.h"
#include "types/sektionen.h"

namespace NMakro {

void vfnMakroAnmelden() {
  NVelqor::vfnFunktionsMakroSetzen(&NMakroIntern::stfnFunktionsMakro);
  NVelqor::vfnMakroMeldungSetzen(&stfnMeldeMakroFehler);
}

namespace {

// A block whose header line a macro generated (its origin leads to the
// expansion log) is one more round; past the limit the run ends, naming
// the log entry of the header: the macro, its library line and the call's
// file.
void vfnRundeZaehlen(const TUrsprung& kopf, int& iRunden) {
  if (kopf.first >= 0) return;
  if (++iRunden <= kiHoechstRunden) return;
  // The figure is kiHoechstRunden.
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler37,
      NMeldungen::cMsg.stmfUser(
          "Zu viele Runden #addto [Macros]: Makros erzeugen höchstens 100 Blöcke #addto [Macros]. ") +
          stfnMeldeMakroFehler(kopf.first));
}

// The [Macros] blocks expanded so far. A generated "#addto [Macros]" header
// lands at the end of [Zarvo] and takes a copy number before the copies
// that follow [Zarvo], so the numbers of blocks already expanded move on:
// counted by number alone, a copy whose macro writes such a header would
// be taken again and again. A block is known by the origin of its header
// line and by how many earlier headers share that origin (a file included
// twice gives two); blocks of one origin are expanded in their order.
class CErledigt {
 public:
  void vmfErledigt(const TUrsprung& kopf) { ++mpAnzahl_[kopf]; }

  // The copy number (-1: [Macros] itself) of the first block of the series
  // not expanded yet; false when every block is.
  bool bmfNaechster(const NBasis::SQuelltext& quelle, int& k) const {
    const std::string& stName = NInternals::vcSektionen[NInternals::eSekMacros];
    std::map<TUrsprung, std::size_t> mpGesehen;
    for (int j = -1; j < quelle.imfKopien(stName); ++j) {
      NBasis::TBereich bereich;
      if (!quelle.bmfBereich(j < 0 ? stName : stName + "_" + std::to_string(j), bereich)) continue;
      if (bereich.first == 0 || bereich.first > quelle.vcUrsprung.size()) continue;
      const TUrsprung& kopf = quelle.vcUrsprung[bereich.first - 1];
      const std::size_t uRang = mpGesehen[kopf]++;
      const auto it = mpAnzahl_.find(kopf);
      if (it == mpAnzahl_.end() || uRang >= it->second) {
        k = j;
        return true;
      }
    }
    return false;
  }

 private:
  std::map<TUrsprung, std::size_t> mpAnzahl_;
};

// The origins of the lines of a block whose first line has index iErste.
std::vector<TUrsprung> vcfnBlockUrsprung(const NBasis::SQuelltext& quelle, int iErste, std::size_t uZeilen) {
  std::vector<TUrsprung> vcUrsprung;
  for (std::size_t i = 0; i < uZeilen; ++i) {
    const std::size_t uIndex = static_cast<std::size_t>(iErste) + i;
    if (uIndex < quelle.vcUrsprung.size()) vcUrsprung.push_back(quelle.vcUrsprung[uIndex]);
  }
  return vcUrsprung;
}

}  // namespace

int ifnMakroPhase(NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcLibs;
  NVelqor::ifnMakroLibs(quelle, vcLibs);
  ifnLadeMakroLibs(vcLibs);
  // The generated lines of the blocks join [Zarvo] together after the last
  // block: each block would put its lines at the same place, right behind
  // those of the block before, and they change no section. Only a generated
  // line that looks like a header could change where the next block lands or
  // what it holds; from such a line on, every block joins [Zarvo], the
  // sections are split anew and the next block is the first of the series
  // not expanded yet.
  std::vector<std::string> vcAnhang;
  int iAnhangBasis = 0;
  bool bGemischt = false;
  bool bEinzeln = false;
  CErledigt erledigt;
  // k runs over [Macros] (-1) and its #addto copies; the collector leaves it
  // at the copy number of the block it delivered.
  int k = -1;
  int iRunden = 0;
  // The n-th #addto [Macros] block of the run is copy n of the macro output
  // file; [Macros] itself is copy 0.
  int iKopien = 0;
  while (!bEinzeln || erledigt.bmfNaechster(quelle, k)) {
    std::vector<std::string> vcBlock;
    const int iErste = NVelqor::ifnMakros(quelle, vcBlock, k);
    if (iErste == 0) break;
    const std::size_t uKopf = static_cast<std::size_t>(iErste) - 1;
    const TUrsprung kopf = uKopf < quelle.vcUrsprung.size() ? quelle.vcUrsprung[uKopf] : TUrsprung(iErste - 1, "");
    erledigt.vmfErledigt(kopf);
    vfnRundeZaehlen(kopf, iRunden);
    // The origins are taken before the #addto [Zarvo] merge moves lines.
    const std::vector<TUrsprung> vcUrsprung = vcfnBlockUrsprung(quelle, iErste, vcBlock.size());
    // The merge moves every #addto [Zarvo] block at once; run again it finds
    // nothing left to move unless a generated header made a new block.
    if (!bGemischt || bEinzeln) NVelqor::ifnAddtoZARVOAktiveren(quelle);
    bGemischt = true;
    // The log entries of this block follow those of the blocks before it, so
    // the line numbers of the collected lines run on without a gap.
    const int iLogBasis = ifnLogGroesse();
    std::vector<std::string> vcAus;
    ifnExpandMakros(vcBlock, vcAus, vcUrsprung, k == 0 ? 0 : ++iKopien);
    NVelqor::cParserZustand.uMakroZeilen = static_cast<std::uint32_t>(vcAus.size());
    if (vcAnhang.empty()) iAnhangBasis = iLogBasis;
    bEinzeln = bEinzeln || std::any_of(vcAus.begin(), vcAus.end(), NVelqor::bfnWirktAufSektionen);
    vcAnhang.insert(vcAnhang.end(), std::make_move_iterator(vcAus.begin()), std::make_move_iterator(vcAus.end()));
    if (bEinzeln) {
      NVelqor::ifnAnhangSektionZARVO(quelle, vcAnhang, iAnhangBasis);
      vcAnhang.clear();
    }
  }
  NVelqor::ifnAnhangSektionZARVO(quelle, vcAnhang, iAnhangBasis);
  NDatei::vfnMakroDateiSchliessen();
  return 1;
}

}  // namespace NMakro
