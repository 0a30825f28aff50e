#include "compiler/graph/parserstate.h"

namespace NVelqor {

// Every member starts at zero: mode 0, line 0, empty file name.
CParserZustand cParserZustand;

void vfnParserZustandZuruecksetzen() { cParserZustand = CParserZustand(); }

}  // namespace NVelqor
