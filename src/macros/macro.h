// The macro expander as the driver and the compiler see it: the hooks it
// registers at start-up and the macro phase. The expander itself is not
// built yet: the phase changes nothing and a call of a name that is no
// built-in function stays an unknown function.
#pragma once

#include "base/quelltext.h"

namespace NMakro {

// Registers the module's hooks with the compiler: the expansion of function
// macros in the evaluator (NVelqor::vfnFunktionsMakroSetzen) and, once there
// are macro-generated lines, their locating text for the statement driver
// (NVelqor::vfnMakroMeldungSetzen). Called once at start-up.
void vfnMakroAnmelden();

// The macro phase, after the group-address import and before the
// configuration sections: loads the libraries of [MacroLibs], expands each
// [Macros] block into [Zarvo], merges the #addto [Zarvo] blocks and splits
// the source text anew. Returns 1.
int ifnMakroPhase(NBasis::SQuelltext& quelle);

}  // namespace NMakro
