#include "macros/macro.h"

#include "compiler/evaluator/evaluator.h"
#include "compiler/graph/parserstate.h"
#include "compiler/statements/stmtdriver.h"
#include "macros/makrointern.h"
#include "sections/sections.h"

namespace NMakro {

void vfnMakroAnmelden() {
  NVelqor::vfnFunktionsMakroSetzen(&NMakroIntern::stfnFunktionsMakro);
  NVelqor::vfnMakroMeldungSetzen(&stfnMeldeMakroFehler);
}

int ifnMakroPhase(NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcLibs;
  NVelqor::ifnMakroLibs(quelle, vcLibs);
  ifnLadeMakroLibs(vcLibs);
  // k runs over [Macros] (-1) and its #addto copies; the collector leaves it
  // at the copy number of the block it delivered.
  int k = -1;
  while (true) {
    std::vector<std::string> vcBlock;
    const int iErste = NVelqor::ifnMakros(quelle, vcBlock, k);
    if (iErste == 0) break;
    // The origins are taken before the #addto [Zarvo] merge moves lines.
    std::vector<TUrsprung> vcUrsprung;
    for (std::size_t i = 0; i < vcBlock.size(); ++i) {
      const std::size_t uIndex = static_cast<std::size_t>(iErste) + i;
      if (uIndex < quelle.vcUrsprung.size()) vcUrsprung.push_back(quelle.vcUrsprung[uIndex]);
    }
    NVelqor::ifnAddtoZARVOAktiveren(quelle);
    // The log entries of this block follow those of the blocks before it.
    const int iLogBasis = ifnLogGroesse();
    std::vector<std::string> vcAus;
    ifnExpandMakros(vcBlock, vcAus, vcUrsprung, k);
    NVelqor::ifnAnhangSektionZARVO(quelle, vcAus, iLogBasis);
    NVelqor::cParserZustand.uMakroZeilen = static_cast<std::uint32_t>(vcAus.size());
  }
  return 1;
}

}  // namespace NMakro
