#include "driver/startup.h"

#include "compiler/catalogue/catalogue.h"
#include "macros/macro.h"
#include "output/eiboutput.h"
#include "output/profile.h"
#include "predefined/predefines.h"
#include "types/sektionen.h"
#include "types/signatures.h"
#include "web/web.h"

namespace NStart {

void vfnStartup() {
  static bool bFertig = false;
  if (bFertig) return;
  bFertig = true;
  // Order: options (already constructed), built-in catalogue and parser
  // state, message object (German until --language), profile categories,
  // signature table, predefined statements, macro tables (the web tables
  // are filled by the first page of a web section).
  NInternals::vfnInitSektionen();
  NInternals::vfnInitKatalog();
  NInternalsAusgabe::vfnInitProfil();
  NEibHelfer::vfnInitSignaturen();
  NVordefiniert::vfnInit();
  // The hooks of the modules above the compiler.
  NMakro::vfnMakroAnmelden();
  NWeb::vfnRasterDruckSetzen(&NAusgabe::vfnWebMatrix);
}

}  // namespace NStart
