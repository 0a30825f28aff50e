#include "macros/macro.h"

#include "compiler/evaluator/evaluator.h"

namespace NMakro {

void vfnMakroAnmelden() {
  // No macro is known yet: every call goes to the evaluator's own default.
  NVelqor::vfnFunktionsMakroSetzen(&NVelqor::stfnKeinFunktionsMakro);
}

int ifnMakroPhase(NBasis::SQuelltext& /*quelle*/) { return 1; }

}  // namespace NMakro
