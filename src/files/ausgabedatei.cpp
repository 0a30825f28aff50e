#include "files/ausgabedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "files/ausgabeart.h"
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
  // The stream writes into this buffer instead of its own: for a temporary
  // file, into iDatei as it goes; for a descriptor the caller gave, into
  // that descriptor once complete.
  std::shared_ptr<NAusgabe::CDeskriptorPuffer> pPuffer;
  int iDatei = -1;  // the temporary file, created new and held by the run
};

// Files being written, by their stream.
std::map<const std::ofstream*, SOffeneDatei> mpOffeneDateien;
// Numbers the temporary files, so that two files of one target never meet.
unsigned long ulTemporaere = 0;
// A writer of every named pipe an output wrote, held until the run ends: a
// pipe written more than once (the group-address table) is one stream to
// its reader, which sees no end in between.
std::map<std::pair<dev_t, ino_t>, int> mpGehaltenePipes;  // the pipe's identity -> the writer

void vfnBeimEnde() { NAusgabe::vfnTemporaereDateienEntfernen(); }

// The longest name of one folder entry; a longer one is refused by the
// system (ENAMETOOLONG).
#ifdef NAME_MAX
constexpr std::size_t kuNameMax = NAME_MAX;
#else
constexpr std::size_t kuNameMax = 255;
#endif

// The temporary file sits beside the target, so the rename stays within one
// file system and replaces the target in one step: "<name>.<pid>.<n>.tmp",
// the name cut short where the whole would be longer than the system
// allows a name or a path to be, so that every name it allows can be
// written. Empty for a target that the system would refuse itself (a name
// or path too long): it cannot be created.
std::string stfnTemporaerName(const std::string& stZiel) {
  const std::size_t uStrich = stZiel.rfind('/');
  const std::size_t uName = uStrich == std::string::npos ? 0 : uStrich + 1;
  if (stZiel.size() - uName > kuNameMax || stZiel.size() >= PATH_MAX) return std::string();
  const std::string stEnde =
      "." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(++ulTemporaere) + ".tmp";
  std::size_t uLaenge = stZiel.size();
  if (uLaenge - uName + stEnde.size() > kuNameMax) uLaenge = uName + kuNameMax - std::min(kuNameMax, stEnde.size());
  if (uLaenge + stEnde.size() >= PATH_MAX) uLaenge = PATH_MAX - 1 - stEnde.size();
  if (uLaenge < uName) return std::string();
  return stZiel.substr(0, uLaenge) + stEnde;
}

// Whether a stream is open for an output: on its own file (a device or
// pipe), or writing into the buffer it was opened on, a temporary file's
// or a descriptor's (an entry left by a stream gone before it was finished
// does not count).
bool bfnStromOffen(const std::ofstream& ofDatei) {
  if (ofDatei.is_open()) return true;
  const auto it = mpOffeneDateien.find(&ofDatei);
  return it != mpOffeneDateien.end() && it->second.pPuffer != nullptr &&
         static_cast<const std::ostream&>(ofDatei).rdbuf() == it->second.pPuffer.get();
}

// Drops a stream's unfinished file, if it has one; a stream on a
// descriptor's buffer gets its own back, nothing of it written.
void vfnUnfertigeVerwerfen(std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end()) return;
  if (it->second.iDatei >= 0) ::close(it->second.iDatei);
  if (!it->second.stTemporaer.empty()) std::remove(it->second.stTemporaer.c_str());
  if (it->second.pPuffer) static_cast<std::ostream&>(ofDatei).rdbuf(ofDatei.rdbuf());
  vfnSignalPlatzFrei(it->second.iPlatz);
  mpOffeneDateien.erase(it);
}

// Creates the temporary file of a target new, never through a name that
// exists (a link planted there is not followed, a file there is not
// emptied): where the name is taken, the next one is tried. Each name is
// entered in the signal table before the file exists, so that a signal
// never finds a temporary file it does not know. With bAnhaengen, every
// write goes to the file's end. Returns the descriptor (-1: cannot be
// created) and sets the name and the place in the table.
int ifnTemporaerAnlegen(const std::string& stZiel, bool bAnhaengen, std::string& stTemporaer, int& iPlatz) {
  constexpr int kiVersuche = 100;
  for (int iVersuch = 0; iVersuch < kiVersuche; ++iVersuch) {
    stTemporaer = stfnTemporaerName(stZiel);
    if (stTemporaer.empty()) return -1;
    iPlatz = ifnSignalPlatz(stTemporaer);
    if (iPlatz < 0) return -1;
    const int iFd = ::open(stTemporaer.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (bAnhaengen ? O_APPEND : 0),
                           0666);
    if (iFd >= 0) return iFd;
    vfnSignalPlatzFrei(iPlatz);
    iPlatz = -1;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Keeps a writer of a named pipe open to the end of the run (the first
// one of each pipe); closes the descriptor otherwise.
void vfnPipeHalten(int iFd) {
  struct stat sInfo;
  if (::fstat(iFd, &sInfo) == 0 && S_ISFIFO(sInfo.st_mode) &&
      mpGehaltenePipes.emplace(std::make_pair(sInfo.st_dev, sInfo.st_ino), iFd).second)
    return;
  ::close(iFd);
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

// A device or pipe is written straight through; it is never replaced. A
// pipe that nobody reads fails here instead of waiting for ever.
void vfnGeraetOeffnen(const std::string& stName, const std::string& stPfad, std::ofstream& ofDatei,
                      const std::string& stAnzeige) {
  const int iFd = ::open(stPfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (iFd < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  vfnPipeHalten(iFd);
  ofDatei.open(stPfad, std::ios::out | std::ios::binary);
  if (!ofDatei.is_open()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  mpOffeneDateien[&ofDatei] = SOffeneDatei{"", stPfad, stAnzeige, stName, -1, nullptr};
}

// An open descriptor of the run is written as the caller opened it: the
// stream writes into a buffer that goes into the descriptor once the file
// is complete. With piAnhaengen, a second descriptor of it for the pieces
// that follow.
void vfnDeskriptorOeffnen(const std::string& stName, const std::string& stPfad, int iFd, std::ofstream& ofDatei,
                          const std::string& stAnzeige, int* piAnhaengen) {
  if (!NAusgabe::bfnSchreibbar(iFd)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  if (piAnhaengen != nullptr) {
    *piAnhaengen = ::fcntl(iFd, F_DUPFD_CLOEXEC, 3);
    if (*piAnhaengen < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  }
  SOffeneDatei sDatei{"", stPfad, stAnzeige, stName, -1, nullptr};
  sDatei.pPuffer = std::make_shared<NAusgabe::CDeskriptorPuffer>(iFd, true);
  static_cast<std::ostream&>(ofDatei).rdbuf(sDatei.pPuffer.get());
  mpOffeneDateien[&ofDatei] = sDatei;
}

// A file (or nothing yet) is written under a temporary name beside it,
// created new, and the stream writes into that file's descriptor; a link
// named as the output keeps pointing where it did, its target gets the
// content. piAnhaengen: see the header.
void vfnDateiOeffnen(const std::string& stName, std::string stZiel, std::ofstream& ofDatei,
                     const std::string& stAnzeige, int* piAnhaengen) {
  if (!bfnZielDerVerknuepfung(stZiel)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  struct stat sInfo;
  const bool bVorhanden = ::stat(stZiel.c_str(), &sInfo) == 0;
  // A folder of that name would only fail at the rename, after the content
  // was written: it cannot be created now.
  if (bVorhanden && !S_ISREG(sInfo.st_mode)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  std::string stTemporaer;
  int iPlatz = -1;
  const int iDatei = ifnTemporaerAnlegen(stZiel, piAnhaengen != nullptr, stTemporaer, iPlatz);
  // The pieces that follow go through a copy of the descriptor, which stays
  // open when the stream's is closed.
  const int iAnhaengen = iDatei >= 0 && piAnhaengen != nullptr ? ::fcntl(iDatei, F_DUPFD_CLOEXEC, 3) : -1;
  if (iDatei < 0 || (piAnhaengen != nullptr && iAnhaengen < 0)) {
    if (iDatei >= 0) {
      ::close(iDatei);
      std::remove(stTemporaer.c_str());
    }
    vfnSignalPlatzFrei(iPlatz);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  }
  if (piAnhaengen != nullptr) *piAnhaengen = iAnhaengen;
  SOffeneDatei sDatei{stTemporaer, stZiel, stAnzeige, stName, iPlatz, nullptr, iDatei};
  sDatei.pPuffer = std::make_shared<NAusgabe::CDeskriptorPuffer>(iDatei, false);
  static_cast<std::ostream&>(ofDatei).rdbuf(sDatei.pPuffer.get());
  mpOffeneDateien[&ofDatei] = sDatei;
  // A file that replaces another keeps its permissions (the descriptors
  // opened above keep writing to it, whatever they are).
  if (bVorhanden) ::fchmod(iDatei, sInfo.st_mode & 07777);
}

// Opens the output of work directory + name for the stream and registers
// it; an output that cannot be created ends the run with status 8, naming
// stAnzeige. piAnhaengen: see the header.
void vfnTemporaerOeffnen(const std::string& stName, std::ofstream& ofDatei, const std::string& stAnzeige,
                         int* piAnhaengen) {
  // The failure path (NMeldungen::vfnExit) removes unfinished files itself;
  // this also covers every other way the process ends before they are done.
  static const bool bAufgeraeumtBeimEnde = (std::atexit(vfnBeimEnde) == 0);
  (void)bAufgeraeumtBeimEnde;
  NMeldungen::vfnBeimEnde(NMeldungen::eEndeVorSchlusszeile, &NAusgabe::vfnTemporaereDateienEntfernen);
  if (bfnStromOffen(ofDatei)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  // A stream whose earlier file was never finished: that file is dropped.
  vfnUnfertigeVerwerfen(ofDatei);
  // No input of the run, and not the console, is ever written over.
  NAusgabe::vfnAusgabePruefen(stName);
  std::string stZiel = NBasis::stfnPfad(stName);
  const NAusgabe::SAusgabeArt art = NAusgabe::sfnAusgabeArt(stZiel);
  // A descriptor's name that the caller did not give names nothing (the
  // number may be a file of the run's own), and a link on the way that
  // anyone may have planted is not followed: it cannot be created.
  if (art.eArt == NAusgabe::eArtNichtAnlegbar) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  if (art.eArt == NAusgabe::eArtDeskriptor)
    return vfnDeskriptorOeffnen(stName, stZiel, art.iFd, ofDatei, stAnzeige, piAnhaengen);
  if (art.eArt == NAusgabe::eArtGeraet) return vfnGeraetOeffnen(stName, stZiel, ofDatei, stAnzeige);
  vfnDateiOeffnen(stName, stZiel, ofDatei, stAnzeige, piAnhaengen);
}

// A writer handed a stream that no opener prepared.
[[noreturn]] void vfnStromNichtOffen() { NMeldungen::vfnDateiNichtAngelegt(); }

void vfnStromPruefen(const std::ofstream& ofDatei) {
  if (!bfnStromOffen(ofDatei)) vfnStromNichtOffen();
}

// Closes the stream and renames its file into place (a descriptor gets
// the whole text now, and the stream its own buffer back). Returns the
// name the caller gave. A write, close or rename that fails removes the
// temporary file and ends the run with status 8.
std::string stfnSchliessenUndUmbenennen(std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end() || !bfnStromOffen(ofDatei)) vfnStromNichtOffen();
  const SOffeneDatei sDatei = it->second;
  ofDatei.flush();
  bool bVollstaendig = ofDatei.good();
  if (sDatei.pPuffer) {
    bVollstaendig = sDatei.pPuffer->bmfAbschliessen() && bVollstaendig;
    static_cast<std::ostream&>(ofDatei).rdbuf(ofDatei.rdbuf());
  } else {
    ofDatei.close();
    bVollstaendig = bVollstaendig && !ofDatei.fail();
  }
  // The system may report a write it could not complete only at the close.
  if (sDatei.iDatei >= 0) {
    bVollstaendig = ::close(sDatei.iDatei) == 0 && bVollstaendig;
    it->second.iDatei = -1;
  }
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
  const std::string stName = NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
  std::cout << NInternalsAusgabe::stfnGeschriebenZeile(stName) << "\n" << std::flush;
  return 1;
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
  // the file itself (a copy of the descriptor it was created with, which
  // writes at its end whatever permissions it takes), a pipe keeps a
  // writer, so its reader sees no end in between, and a descriptor of the
  // caller is written on as the caller opened it (its flags stay as they
  // are).
  std::ofstream ofDatei;
  int iFd = -1;
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, NBasis::stfnPfad(stName), &iFd);
  ofDatei << stText;
  const NInternalsAusgabe::SOffeneDatei& sDatei = mpOffeneDateien.at(&ofDatei);
  const bool bGeraet = sDatei.stTemporaer.empty() && sDatei.pPuffer == nullptr;
  stAnzeige_ = sDatei.stAnzeige;
  if (bGeraet) iFd = ::open(sDatei.stZiel.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (iFd < 0 || (bGeraet && ::fcntl(iFd, F_SETFL, ::fcntl(iFd, F_GETFL) & ~O_NONBLOCK) != 0)) {
    if (iFd >= 0) ::close(iFd);
    NInternalsAusgabe::vfnUnfertigeVerwerfen(ofDatei);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige_);
  }
  iFd_ = iFd;
  NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
}

void CStueckDatei::vmfAnhaengen(const std::string& stText) {
  if (iFd_ < 0) NInternalsAusgabe::vfnStromNichtOffen();
  // A regular file gets the piece whole or is cut back to the pieces before.
  if (!bfnGanzSchreiben(iFd_, stText.data(), stText.size())) NMeldungen::vfnDateiNichtGeschrieben(stAnzeige_);
}

bool CStueckDatei::bmfSchliessen() {
  if (iFd_ < 0) return true;
  const int iFd = iFd_;
  iFd_ = -1;
  return ::close(iFd) == 0 || errno == EINTR;
}

void vfnTemporaereDateienEntfernen() {
  using namespace NInternalsAusgabe;
  // A stream on a descriptor's buffer may be gone already: it is not
  // touched, and nothing of it is written.
  for (const auto& eintrag : mpOffeneDateien) {
    if (eintrag.second.iDatei >= 0) ::close(eintrag.second.iDatei);
    if (!eintrag.second.stTemporaer.empty()) std::remove(eintrag.second.stTemporaer.c_str());
    vfnSignalPlatzFrei(eintrag.second.iPlatz);
  }
  mpOffeneDateien.clear();
  for (const auto& eintrag : mpGehaltenePipes) ::close(eintrag.second);
  mpGehaltenePipes.clear();
}

}  // namespace NAusgabe
