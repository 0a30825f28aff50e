// Default of the per-statement evaluation while no evaluator is linked: a
// statement is parsed and its syntax checked, nothing is evaluated. The
// evaluator module replaces this file with its own vfnEvaluator.
#include "compiler/driver.h"

namespace NVelqor {

void vfnEvaluator(const TParseInfo& /*info*/, TObjektVektor& /*objekte*/) {}

}  // namespace NVelqor
