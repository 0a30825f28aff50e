// The import phase: the ETS export, the first write of the group-address
// table, the input objects of the addresses and [KNXDevices].
#include "esf/esf.h"

#include <iostream>

#include "base/options.h"
#include "compiler/graph/parserstate.h"
#include "diagnostics/messages.h"
#include "sections/config.h"
#include "source/source.h"
#include "types/eibhelper.h"

namespace NEsf {

int ifnImportPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport,
                   std::string& stAdressTabelle, TEingabenBekannt pfnBekannt, TAdressTabelle pfnTabelle,
                   bool bProgramm) {
  std::string stEtsDatei = sOptions.stImportESF;
  if (stEtsDatei.empty()) stEtsDatei = NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(NVelqor::stfnImportESF(quelle));
  if (!stEtsDatei.empty()) {
    NVelqor::cParserZustand.iModus = NVelqor::eModusImport;
    // The export is data of its own, read row by row.
    NVelqor::vfnLeseEibExportDatei(stEtsDatei, vcObjekte, vcImport);
    stAdressTabelle = sOptions.stAddressTable;
    if (stAdressTabelle.empty()) stAdressTabelle = NVelqor::stfnGruppenadressenImport(quelle);
  }
  // Every file the run reads is known from here on: the first output may
  // follow, unless the run is bound to fail without knowing them all.
  const bool bSchreiben = pfnBekannt(quelle, stAdressTabelle);
  if (!stEtsDatei.empty()) {
    if (!stAdressTabelle.empty() && bSchreiben) {
      std::cout << NMeldungen::cMsg.stmfUser(" Gruppenadressen-Import:") << "\n";
      pfnTabelle(vcImport, vcObjekte, stAdressTabelle);
    }
    // An export with more rows than there are group addresses, which the
    // table (when one is named) has refused already.
    if (vcImport.size() > NVelqor::kuGruppenadressen) NVelqor::vfnDoppelteAdresse(vcImport, vcObjekte);
    if (bProgramm) NVelqor::vfnImportEingaenge(vcImport, vcObjekte);
  }
  NVelqor::ifnParseKNXDevices(quelle, vcObjekte);
  return 1;
}

std::vector<unsigned> vcfnImportNummern(const std::vector<const NVelqor::CObjekt*>& vcImportObjekte) {
  std::vector<unsigned> vcNummern;
  vcNummern.reserve(vcImportObjekte.size());
  for (const NVelqor::CObjekt* p : vcImportObjekte) {
    const auto it = NInternals::mpIndex.find(const_cast<NVelqor::CObjekt*>(p));
    if (it == NInternals::mpIndex.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern102);
    vcNummern.push_back(static_cast<unsigned>(it->second));
  }
  return vcNummern;
}

}  // namespace NEsf
