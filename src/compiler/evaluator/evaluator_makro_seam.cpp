// Call point of the function-macro expansion while no macro expander is
// linked: no macro can match a call, so a name that is no visible built-in
// function is unknown. The macro module replaces this file with the real
// expansion.
#include "compiler/evaluator/evaluator_calls.h"
#include "diagnostics/messages.h"

namespace NVelqor {

std::string stfnFunktionsMakroAufruf(const TKnotenConstIter& /*itKnoten*/, TObjektVektor& /*objekte*/,
                                     NEibHelfer::EProcObjectType /*eParentTyp*/, unsigned /*uParent*/,
                                     bool /*bParameter*/, bool /*bParentAbhaengig*/, bool /*bVomParentAbhaengig*/,
                                     int /*iSlot*/, bool /*bEltern*/, int /*iTor*/, std::string& /*stWorkText*/) {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6, NMeldungen::cMsg.stmfSyntax("Funktion unbekannt"));
}

}  // namespace NVelqor
