#include "macros/macro.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "compiler/evaluator/evaluator.h"
#include "compiler/graph/parserstate.h"
#include "compiler/statements/stmtdriver.h"
#include "diagnostics/messages.h"
#include "macros/makrointern.h"
#include "sections/sections.h"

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
void vfnRundeZaehlen(const NBasis::SQuelltext& quelle, std::size_t uKopf, int& iRunden) {
  if (uKopf >= quelle.vcUrsprung.size() || quelle.vcUrsprung[uKopf].first >= 0) return;
  if (++iRunden <= kiHoechstRunden) return;
  // The figure is kiHoechstRunden.
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler37,
      NMeldungen::cMsg.stmfUser(
          "Zu viele Runden #addto [Macros]: Makros erzeugen höchstens 100 Blöcke #addto [Macros]. ") +
          stfnMeldeMakroFehler(quelle.vcUrsprung[uKopf].first));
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
  // what it holds; from such a line on, every block joins [Zarvo] and the
  // sections are split anew before the next block is taken.
  std::vector<std::string> vcAnhang;
  int iAnhangBasis = 0;
  bool bGemischt = false;
  bool bEinzeln = false;
  // k runs over [Macros] (-1) and its #addto copies; the collector leaves it
  // at the copy number of the block it delivered.
  int k = -1;
  int iRunden = 0;
  while (true) {
    std::vector<std::string> vcBlock;
    const int iErste = NVelqor::ifnMakros(quelle, vcBlock, k);
    if (iErste == 0) break;
    vfnRundeZaehlen(quelle, static_cast<std::size_t>(iErste) - 1, iRunden);
    // The origins are taken before the #addto [Zarvo] merge moves lines.
    std::vector<TUrsprung> vcUrsprung;
    for (std::size_t i = 0; i < vcBlock.size(); ++i) {
      const std::size_t uIndex = static_cast<std::size_t>(iErste) + i;
      if (uIndex < quelle.vcUrsprung.size()) vcUrsprung.push_back(quelle.vcUrsprung[uIndex]);
    }
    // The merge moves every #addto [Zarvo] block at once; run again it finds
    // nothing left to move unless a generated header made a new block.
    if (!bGemischt || bEinzeln) NVelqor::ifnAddtoZARVOAktiveren(quelle);
    bGemischt = true;
    // The log entries of this block follow those of the blocks before it, so
    // the line numbers of the collected lines run on without a gap.
    const int iLogBasis = ifnLogGroesse();
    std::vector<std::string> vcAus;
    ifnExpandMakros(vcBlock, vcAus, vcUrsprung, k);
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
  return 1;
}

}  // namespace NMakro
