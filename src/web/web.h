// The web-interface compiler as the driver sees it: [WebServer] and its
// #addto copies become the element lines of the object file. Not built yet:
// the phase appends no line.
#pragma once

#include <string>
#include <vector>

#include "base/quelltext.h"
#include "compiler/graph/objekt.h"

namespace NWeb {

// Prints the layout grid of one page (--debugwebdesign): rows, columns, the
// cells, the page and group texts. The output module has the printer; the
// driver registers it at start-up. Without one nothing is printed.
using TRasterDruck = void (*)(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcMatrix,
                              const std::string& stSeite, const std::string& stGruppe);
void vfnRasterDruckSetzen(TRasterDruck pfnDruck);
// The registered printer; nullptr while none is registered.
TRasterDruck pfnRasterDruck();

// The web phase, after the statements: compiles [WebServer] and then its
// copies in copy order, looking up the objects of the program, and appends
// their element lines to vcWebZeilen. Returns 1.
int ifnWebPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte,
                std::vector<std::string>& vcWebZeilen);

}  // namespace NWeb
