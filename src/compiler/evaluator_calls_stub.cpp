// Stand-in for the built-in call case until the call evaluation is linked
// in: every call is an unknown function.
#include "compiler/evaluator.h"
#include "diagnostics/messages.h"

namespace NVelqor {

std::string stfnAufrufFall(const TKnotenConstIter& /*itKnoten*/, TObjektVektor& /*vcObjekte*/,
                           NEibHelfer::EProcObjectType /*eParentTyp*/, unsigned /*uParent*/, bool /*bParameter*/,
                           bool /*bParentAbhaengig*/, bool /*bVomParentAbhaengig*/, int /*iSlot*/, bool /*bEltern*/,
                           int /*iTor*/, std::string& /*stWorkText*/) {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6, NMeldungen::cMsg.stmfSyntax("Funktion unbekannt"));
}

}  // namespace NVelqor
