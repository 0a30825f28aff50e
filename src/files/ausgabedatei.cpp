#include "files/ausgabedatei.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "base/options.h"
#include "diagnostics/messages.h"

namespace NInternalsAusgabe {
namespace {

// An output file between its creation and its rename into place.
struct SOffeneDatei {
  std::string stTemporaer;  // the file being written
  std::string stZiel;       // work directory + name
  std::string stName;       // the name as the caller gave it
};

std::map<const std::ofstream*, SOffeneDatei> mpOffeneDateien;

void vfnBeimEnde() { NAusgabe::vfnTemporaereDateienEntfernen(); }

// The temporary file sits beside the target, so the rename stays within one
// file system and replaces the target in one step.
std::string stfnTemporaerName(const std::string& stZiel) {
  return stZiel + "." + std::to_string(static_cast<long>(::getpid())) + ".tmp";
}

}  // namespace

// Opens the temporary file of work directory + name on the stream and
// registers it; a file that cannot be created ends the run with status 8,
// naming stAnzeige.
void vfnTemporaerOeffnen(const std::string& stName, std::ofstream& ofDatei, const std::string& stAnzeige) {
  // The failure path (NMeldungen::vfnExit) removes unfinished files itself;
  // this also covers every other way the process ends before they are done.
  static const bool bAufgeraeumtBeimEnde = (std::atexit(vfnBeimEnde) == 0);
  (void)bAufgeraeumtBeimEnde;
  NMeldungen::vfnBeimEnde(NMeldungen::eEndeVorSchlusszeile, &NAusgabe::vfnTemporaereDateienEntfernen);
  const std::string stZiel = NBasis::stfnPfad(stName);
  if (ofDatei.is_open()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  // A folder of that name would only fail at the rename, after the content
  // was written: it cannot be created now.
  std::error_code ec;
  if (std::filesystem::is_directory(stZiel, ec)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  // A stream whose earlier file was never finished: that file is dropped.
  auto itAlt = mpOffeneDateien.find(&ofDatei);
  if (itAlt != mpOffeneDateien.end()) {
    std::remove(itAlt->second.stTemporaer.c_str());
    mpOffeneDateien.erase(itAlt);
  }
  const std::string stTemporaer = stfnTemporaerName(stZiel);
  ofDatei.open(stTemporaer, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!ofDatei.is_open()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  mpOffeneDateien[&ofDatei] = SOffeneDatei{stTemporaer, stZiel, stName};
}

// A writer handed a stream that no opener prepared.
[[noreturn]] void vfnStromNichtOffen() { NMeldungen::vfnDateiNichtAngelegt(); }

void vfnStromPruefen(const std::ofstream& ofDatei) {
  if (!ofDatei.is_open()) vfnStromNichtOffen();
}

// Closes the stream and renames its file into place. Returns the name the
// caller gave. A write or rename that fails removes the temporary file and
// ends the run with status 8.
std::string stfnSchliessenUndUmbenennen(std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end() || !ofDatei.is_open()) vfnStromNichtOffen();
  const SOffeneDatei sDatei = it->second;
  mpOffeneDateien.erase(it);
  ofDatei.flush();
  bool bVollstaendig = ofDatei.good();
  ofDatei.close();
  bVollstaendig = bVollstaendig && !ofDatei.fail();
  if (!bVollstaendig || std::rename(sDatei.stTemporaer.c_str(), sDatei.stZiel.c_str()) != 0) {
    std::remove(sDatei.stTemporaer.c_str());
    NMeldungen::vfnDateiNichtAngelegt(sDatei.stZiel);
  }
  return sDatei.stName;
}

std::string stfnGeschriebenZeile(const std::string& stName) {
  return " " + NMeldungen::cMsg.stmfDatei("Datei: ") + "\"" + stName + "\"" +
         NMeldungen::cMsg.stmfDatei(" wurde geschrieben");
}

}  // namespace NInternalsAusgabe

namespace NAusgabe {

int ifnAusgabeAnlegen(const std::string& stName, std::ofstream& ofDatei, bool bOhneKopf) {
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, NBasis::stfnPfad(stName));
  if (!bOhneKopf) {
    ofDatei << "#\n"
            << "# Eib-Configuration by " << sOptions.stProgramm << " " << sOptions.stVersion << "\n"
            << "#\n";
  }
  ofDatei.flush();
  return 1;
}

int ifnAusgabeAbschliessen(std::ofstream& ofDatei) {
  const std::string stName = NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
  std::cout << NInternalsAusgabe::stfnGeschriebenZeile(stName) << "\n" << std::flush;
  return 1;
}

void vfnTemporaereDateienEntfernen() {
  for (const auto& eintrag : NInternalsAusgabe::mpOffeneDateien) std::remove(eintrag.second.stTemporaer.c_str());
  NInternalsAusgabe::mpOffeneDateien.clear();
}

}  // namespace NAusgabe
