#include "files/ausgabedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "files/dateiabgleich.h"
#include "files/signale.h"

namespace NInternalsAusgabe {
namespace {

// An output file between its creation and its rename into place.
struct SOffeneDatei {
  std::string stTemporaer;  // the file being written; empty: written straight through
  std::string stZiel;       // where the content goes (the target of a link)
  std::string stAnzeige;    // the path named in messages
  std::string stName;       // the name as the caller gave it
  int iPlatz = -1;          // its place in the signal table, -1: none
};

// Files being written, by their stream.
std::map<const std::ofstream*, SOffeneDatei> mpOffeneDateien;
// Numbers the temporary files, so that two files of one target never meet.
unsigned long ulTemporaere = 0;

void vfnBeimEnde() { NAusgabe::vfnTemporaereDateienEntfernen(); }

// The temporary file sits beside the target, so the rename stays within one
// file system and replaces the target in one step.
std::string stfnTemporaerName(const std::string& stZiel) {
  return stZiel + "." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(++ulTemporaere) +
         ".tmp";
}

// Drops a stream's unfinished file, if it has one.
void vfnUnfertigeVerwerfen(const std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end()) return;
  if (!it->second.stTemporaer.empty()) std::remove(it->second.stTemporaer.c_str());
  vfnSignalPlatzFrei(it->second.iPlatz);
  mpOffeneDateien.erase(it);
}

}  // namespace

bool bfnZielDerVerknuepfung(std::string& stPfad) {
  for (int i = 0; i < 40; ++i) {
    struct stat sInfo;
    if (::lstat(stPfad.c_str(), &sInfo) != 0 || !S_ISLNK(sInfo.st_mode)) return true;
    std::vector<char> vcZiel(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t iLaenge = ::readlink(stPfad.c_str(), vcZiel.data(), vcZiel.size() - 1);
    if (iLaenge <= 0) return false;
    const std::string stZiel(vcZiel.data(), static_cast<std::size_t>(iLaenge));
    const std::size_t uOrdner = stPfad.rfind('/');
    if (stZiel[0] == '/' || uOrdner == std::string::npos)
      stPfad = stZiel;
    else
      stPfad = stPfad.substr(0, uOrdner + 1) + stZiel;
  }
  return false;
}

// A device or pipe named as an output, by the path as named: the system
// follows links itself, also those of /dev/fd that name a pipe without a
// path of its own (a shell's process substitution). False for anything
// else, or for what is not there.
bool bfnGeraet(const std::string& stPfad) {
  struct stat sInfo;
  return ::stat(stPfad.c_str(), &sInfo) == 0 && !S_ISREG(sInfo.st_mode) && !S_ISDIR(sInfo.st_mode);
}

// A device or pipe is written straight through; it is never replaced. A
// pipe that nobody reads fails here instead of waiting for ever.
void vfnGeraetOeffnen(const std::string& stName, const std::string& stPfad, std::ofstream& ofDatei,
                      const std::string& stAnzeige) {
  const int iFd = ::open(stPfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (iFd < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  ::close(iFd);
  ofDatei.open(stPfad, std::ios::out | std::ios::binary);
  if (!ofDatei.is_open()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  mpOffeneDateien[&ofDatei] = SOffeneDatei{"", stPfad, stAnzeige, stName};
}

// Opens the temporary file of work directory + name on the stream and
// registers it; a file that cannot be created ends the run with status 8,
// naming stAnzeige. piAnhaengen: see the header.
void vfnTemporaerOeffnen(const std::string& stName, std::ofstream& ofDatei, const std::string& stAnzeige,
                         int* piAnhaengen) {
  // The failure path (NMeldungen::vfnExit) removes unfinished files itself;
  // this also covers every other way the process ends before they are done.
  static const bool bAufgeraeumtBeimEnde = (std::atexit(vfnBeimEnde) == 0);
  (void)bAufgeraeumtBeimEnde;
  NMeldungen::vfnBeimEnde(NMeldungen::eEndeVorSchlusszeile, &NAusgabe::vfnTemporaereDateienEntfernen);
  if (ofDatei.is_open()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  // A stream whose earlier file was never finished: that file is dropped.
  vfnUnfertigeVerwerfen(ofDatei);
  // No input of the run, and not the console, is ever written over.
  NAusgabe::vfnAusgabePruefen(stName);
  std::string stZiel = NBasis::stfnPfad(stName);
  if (bfnGeraet(stZiel)) return vfnGeraetOeffnen(stName, stZiel, ofDatei, stAnzeige);
  if (!bfnZielDerVerknuepfung(stZiel)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  struct stat sInfo;
  const bool bVorhanden = ::stat(stZiel.c_str(), &sInfo) == 0;
  // A folder of that name would only fail at the rename, after the content
  // was written: it cannot be created now.
  if (bVorhanden && !S_ISREG(sInfo.st_mode)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  const std::string stTemporaer = stfnTemporaerName(stZiel);
  // Entered before the file exists, so that a signal never finds a
  // temporary file it does not know.
  const int iPlatz = ifnSignalPlatz(stTemporaer);
  if (iPlatz < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  ofDatei.open(stTemporaer, std::ios::out | std::ios::trunc | std::ios::binary);
  const int iAnhaengen =
      ofDatei.is_open() && piAnhaengen != nullptr ? ::open(stTemporaer.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
  if (!ofDatei.is_open() || (piAnhaengen != nullptr && iAnhaengen < 0)) {
    if (ofDatei.is_open()) {
      ofDatei.close();
      std::remove(stTemporaer.c_str());
    }
    vfnSignalPlatzFrei(iPlatz);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  }
  if (piAnhaengen != nullptr) *piAnhaengen = iAnhaengen;
  mpOffeneDateien[&ofDatei] = SOffeneDatei{stTemporaer, stZiel, stAnzeige, stName, iPlatz};
  // A file that replaces another keeps its permissions (the descriptor
  // opened above keeps writing to it, whatever they are).
  if (bVorhanden) ::chmod(stTemporaer.c_str(), sInfo.st_mode & 07777);
}

// A writer handed a stream that no opener prepared.
[[noreturn]] void vfnStromNichtOffen() { NMeldungen::vfnDateiNichtAngelegt(); }

void vfnStromPruefen(const std::ofstream& ofDatei) {
  if (!ofDatei.is_open()) vfnStromNichtOffen();
}

// Closes the stream and renames its file into place. Returns the name the
// caller gave. A write, close or rename that fails removes the temporary
// file and ends the run with status 8.
std::string stfnSchliessenUndUmbenennen(std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end() || !ofDatei.is_open()) vfnStromNichtOffen();
  const SOffeneDatei sDatei = it->second;
  ofDatei.flush();
  bool bVollstaendig = ofDatei.good();
  ofDatei.close();
  bVollstaendig = bVollstaendig && !ofDatei.fail();
  if (bVollstaendig && !sDatei.stTemporaer.empty()) {
    bVollstaendig = std::rename(sDatei.stTemporaer.c_str(), sDatei.stZiel.c_str()) == 0;
    NAusgabe::vfnDateiAngelegt(sDatei.stZiel);
  }
  if (!bVollstaendig) {
    vfnUnfertigeVerwerfen(ofDatei);
    NMeldungen::vfnDateiNichtGeschrieben(sDatei.stAnzeige);
  }
  vfnSignalPlatzFrei(sDatei.iPlatz);
  mpOffeneDateien.erase(it);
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
  vfnAusgabeGemeldet(stfnAusgabeFertigstellen(ofDatei));
  return 1;
}

std::string stfnAusgabeFertigstellen(std::ofstream& ofDatei) {
  return NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
}

void vfnAusgabeGemeldet(const std::string& stName) {
  std::cout << NInternalsAusgabe::stfnGeschriebenZeile(stName) << "\n" << std::flush;
}

CStueckDatei::~CStueckDatei() {
  if (iFd_ >= 0) ::close(iFd_);
}

void CStueckDatei::vmfAnlegen(const std::string& stName, const std::string& stText) {
  using NInternalsAusgabe::mpOffeneDateien;
  if (iFd_ >= 0) ::close(iFd_);
  iFd_ = -1;
  // The file gets a second descriptor before the first piece is finished,
  // and that stays open for the later pieces: the temporary file becomes
  // the file itself (opened before it takes the permissions of the file it
  // replaces, which may forbid writing), and a pipe keeps a writer, so its
  // reader sees no end in between.
  std::ofstream ofDatei;
  int iFd = -1;
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, NBasis::stfnPfad(stName), &iFd);
  ofDatei << stText;
  const NInternalsAusgabe::SOffeneDatei& sDatei = mpOffeneDateien.at(&ofDatei);
  bGeraet_ = sDatei.stTemporaer.empty();
  stAnzeige_ = sDatei.stAnzeige;
  if (bGeraet_) iFd = ::open(sDatei.stZiel.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (iFd < 0 || (bGeraet_ && ::fcntl(iFd, F_SETFL, ::fcntl(iFd, F_GETFL) & ~O_NONBLOCK) != 0)) {
    if (iFd >= 0) ::close(iFd);
    NInternalsAusgabe::vfnUnfertigeVerwerfen(ofDatei);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige_);
  }
  iFd_ = iFd;
  NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
  ullLaenge_ = stText.size();
}

void CStueckDatei::vmfAnhaengen(const std::string& stText) {
  if (iFd_ < 0) NInternalsAusgabe::vfnStromNichtOffen();
  const char* pc = stText.data();
  std::size_t uRest = stText.size();
  while (uRest > 0) {
    const ssize_t iGeschrieben = ::write(iFd_, pc, uRest);
    if (iGeschrieben < 0 && errno == EINTR) continue;
    if (iGeschrieben <= 0) break;
    pc += iGeschrieben;
    uRest -= static_cast<std::size_t>(iGeschrieben);
  }
  if (uRest > 0) {
    if (!bGeraet_) (void)::ftruncate(iFd_, static_cast<off_t>(ullLaenge_));
    NMeldungen::vfnDateiNichtGeschrieben(stAnzeige_);
  }
  ullLaenge_ += stText.size();
}

bool CStueckDatei::bmfSchliessen() {
  if (iFd_ < 0) return true;
  const int iFd = iFd_;
  iFd_ = -1;
  return ::close(iFd) == 0 || errno == EINTR;
}

void vfnTemporaereDateienEntfernen() {
  for (const auto& eintrag : NInternalsAusgabe::mpOffeneDateien) {
    if (!eintrag.second.stTemporaer.empty()) std::remove(eintrag.second.stTemporaer.c_str());
    NInternalsAusgabe::vfnSignalPlatzFrei(eintrag.second.iPlatz);
  }
  NInternalsAusgabe::mpOffeneDateien.clear();
}

}  // namespace NAusgabe
