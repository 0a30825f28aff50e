// The object file after its header: the web block, the configuration block
// and one record per object, with the usage profile of the objects.
#include <cstdio>
#include <iostream>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "output/config_records.h"
#include "output/eiboutput.h"
#include "output/profile.h"

namespace NAusgabe {

int ifnAusgabeWebServer(const std::vector<std::string>& vcWebZeilen, std::ofstream& ofDatei) {
  NInternalsAusgabe::vfnStromPruefen(ofDatei);
  if (vcWebZeilen.empty()) return 1;
  ofDatei << "\n";
  for (const std::string& stZeile : vcWebZeilen) ofDatei << stZeile << "\n";
  ofDatei << "\n";
  ofDatei.flush();
  return 1;
}

int ifnAusgabeObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei) {
  NInternalsAusgabe::vfnStromPruefen(ofDatei);
  ifnAusgabeKonfiguration(ofDatei);
  if (vcObjekte.size() > sOptions.uMaxObjects) {
    ofDatei.flush();
    NMeldungen::vfnAnwenderFehler(
        NMeldungen::eFehler29, NMeldungen::cMsg.stmfLaufzeit("Eibprogramm übersteigt die maximale Anzahl der Objekte"));
  }
  ofDatei << "\n";
  NInternalsAusgabe::CProfilZaehlung zaehlung;
  const NInternalsAusgabe::CObjektNummern nummern(true);
  NInternalsAusgabe::CSchreibPuffer puffer(ofDatei);
  std::string& stText = puffer.rmfText();
  for (std::size_t i = 0; i < vcObjekte.size(); ++i) {
    const NVelqor::CObjekt* pObjekt = vcObjekte[i];
    char acKopf[16] = "\nOBJ:0x";
    stText.append(acKopf, 7 + NInternalsAusgabe::ufnHex4(acKopf + 7, static_cast<unsigned>(i)));
    NInternalsAusgabe::vfnObjektdateiSatz(pObjekt, nummern, stText);
    zaehlung.imfZaehle(pObjekt);
    stText += '\n';
    puffer.vmfWeiter();
  }
  puffer.vmfLeeren();
  std::cout << NInternalsAusgabe::kstfnProfilerOut() << std::flush;
  if (!sOptions.stJson.empty()) NInternalsAusgabe::ifnProfilerJSON(sOptions.stJson, vcObjekte);

  // Count and capacity pass through single precision first, as the
  // controller's own tools compute the share (kept on purpose).
  const float fAnzahl = static_cast<float>(vcObjekte.size());
  const float fMaximum = static_cast<float>(sOptions.uMaxObjects);
  const double dProzent = static_cast<double>(fAnzahl) * 100.0 / static_cast<double>(fMaximum);
  char acProzent[32];
  std::snprintf(acProzent, sizeof acProzent, "%5.3g", dProzent);
  std::cout << "\n " << NMeldungen::cMsg.stmfLaufzeit("Genutzte Objekte Zarvo ") << acProzent << " %." << std::flush;
  ofDatei.flush();
  return 1;
}

}  // namespace NAusgabe
