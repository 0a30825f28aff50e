#include "macros/macro.h"

#include <cstdint>
#include <utility>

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

}  // namespace

int ifnMakroPhase(NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcLibs;
  NVelqor::ifnMakroLibs(quelle, vcLibs);
  ifnLadeMakroLibs(vcLibs);
  NVelqor::CMakroBloecke bloecke(quelle);
  NVelqor::SMakroBlock block;
  int iRunden = 0;
  // The n-th #addto [Macros] block of the run is copy n of the macro output
  // file; [Macros] itself is copy 0.
  int iKopien = 0;
  while (bloecke.bmfNaechster(block)) {
    vfnRundeZaehlen(block.kopf, iRunden);
    bloecke.vmfZusammenfuehren();
    // The log entries of this block follow those of the blocks before it, so
    // the line numbers of its generated lines run on without a gap.
    const int iLogBasis = ifnLogGroesse();
    std::vector<std::string> vcAus;
    ifnExpandMakros(block.vcZeilen, vcAus, block.vcUrsprung, block.bHaupt ? 0 : ++iKopien);
    NVelqor::cParserZustand.uMakroZeilen = static_cast<std::uint32_t>(vcAus.size());
    // The calls are expanded: their lines need no room beside the generated ones.
    block = NVelqor::SMakroBlock();
    bloecke.vmfAnhaengen(std::move(vcAus), iLogBasis);
  }
  bloecke.vmfAbschliessen();
  NDatei::vfnMakroDateiSchliessen();
  return 1;
}

}  // namespace NMakro
