#include "driver/startup.h"

#include "base/options.h"
#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator.h"
#include "compiler/graph/objekt.h"
#include "compiler/graph/parserstate.h"
#include "compiler/statements/stmtdriver.h"
#include "diagnostics/messages.h"
#include "driver/velqor.h"
#include "files/ausgabeart.h"
#include "files/ausgabedatei.h"
#include "macros/macro.h"
#include "output/eiboutput.h"
#include "output/profile.h"
#include "predefined/predefines.h"
#include "source/source.h"
#include "types/sektionen.h"
#include "types/signatures.h"
#include "web/web.h"

namespace NStart {
namespace {

// What the predefined statements of the current table leave, kept by
// vfnVordefinierteObjekte after vfnVordefiniertMerken(true).
struct SVordefiniertStand {
  bool bMerken = false;
  bool bGenommen = false;
  NVelqor::TObjektVektor vcObjekte;
  NVelqor::SSymbolTabellen tabellen;
  NVelqor::CParserZustand zustand;
};

SVordefiniertStand& rfnStand() {
  static SVordefiniertStand stand;
  return stand;
}

// Copies the objects of one vector into the other (empty) one, and the
// tables that point to them. (Whether an object was used as a parameter is
// a mark on the object and comes along with it.)
void vfnUebertragen(const NVelqor::TObjektVektor& vcVon, const NVelqor::SSymbolTabellen& tabellen,
                    NVelqor::TObjektVektor& vcNach, NVelqor::SSymbolTabellen& tabellenNach) {
  NVelqor::TObjektZuordnung mpZuordnung;
  vcNach.vmfKopieVon(vcVon, mpZuordnung);
  tabellenNach = NVelqor::sfnAbgebildet(tabellen, mpZuordnung);
}

}  // namespace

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

void vfnLaufZuruecksetzen() {
  NDriver::vfnKonsoleZurueck();
  NDriver::vfnKonsoleZuruecksetzen();
  if (gofFilestr.is_open()) gofFilestr.close();
  gofFilestr.clear();
  NAusgabe::vfnTemporaereDateienEntfernen();
  NAusgabe::vfnAusgabeArtZuruecksetzen();
  NBasis::vfnOptionenZuruecksetzen();
  NMeldungen::vfnMeldungenZuruecksetzen();
  NVordefiniert::vfnVordefiniertZuruecksetzen();
  NDatei::vfnLeserZuruecksetzen();
  NVelqor::vfnObjektTabellenZuruecksetzen();
  NVelqor::vfnEvaluatorZuruecksetzen();
  NVelqor::vfnParserZustandZuruecksetzen();
  NMakro::vfnMakroZuruecksetzen();
  NMakro::vfnVorablesenZuruecksetzen();
  NWeb::vfnWebZuruecksetzen();
  NInternalsAusgabe::vfnProfilZuruecksetzen();
}

void vfnVordefinierteObjekte(NVelqor::TObjektVektor& vcObjekte) {
  SVordefiniertStand& stand = rfnStand();
  // --oldtable appends the old table: another list, parsed every time.
  const bool bMerken = stand.bMerken && !sOptions.bOldTable;
  if (bMerken && stand.bGenommen) {
    NVelqor::SSymbolTabellen tabellen;
    vfnUebertragen(stand.vcObjekte, stand.tabellen, vcObjekte, tabellen);
    NVelqor::vfnSymbolTabellenSetzen(std::move(tabellen));
    NVelqor::cParserZustand = stand.zustand;
    return;
  }
  const std::vector<std::string>& vcVordefiniert = NVordefiniert::vcAusdruecke;
  NVelqor::cParserZustand.iModus = NVelqor::eModusVordefiniert;
  NVelqor::ifnParseListe(std::vector<std::string>(vcVordefiniert.begin(), vcVordefiniert.end() - 1), vcObjekte);
  if (!bMerken) return;
  vfnUebertragen(vcObjekte, NVelqor::sfnSymbolTabellen(), stand.vcObjekte, stand.tabellen);
  stand.zustand = NVelqor::cParserZustand;
  stand.bGenommen = true;
}

void vfnVordefiniertMerken(bool bMerken) {
  SVordefiniertStand& stand = rfnStand();
  stand.bMerken = bMerken;
  if (bMerken) return;
  stand.bGenommen = false;
  stand.vcObjekte = NVelqor::TObjektVektor();
  stand.tabellen = NVelqor::SSymbolTabellen();
}

}  // namespace NStart
