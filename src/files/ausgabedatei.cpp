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
  std::string stTemporaer;  // the temporary file's name in iOrdner; empty: written straight through
  std::string stZiel;       // a temporary file: the name in iOrdner it is renamed to (a link's target)
  std::string stAnzeige;    // the path named in messages
  std::string stName;       // the name as the caller gave it
  int iPlatz = -1;          // its place in the signal table, -1: none
  // The stream writes into this buffer instead of its own: for a temporary
  // file, a device or a pipe, into iDatei as it goes; for a descriptor the
  // caller gave, into that descriptor once complete.
  std::shared_ptr<NAusgabe::CDeskriptorPuffer> pPuffer;
  int iDatei = -1;      // the temporary file (created new) or the device or pipe, held by the run
  int iOrdner = -1;     // the folder the walk ended in, held until the temporary file is in place
  bool bGeraet = false;  // iDatei is a device or pipe
  bool bZielNeu = false;  // a temporary file: nothing stood at stZiel when the walk looked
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

// The temporary file sits beside the target, in the folder the walk ended
// in, so the rename stays within one file system and replaces the target
// in one step: "<name>.<pid>.<n>.tmp", the name cut short where the whole
// would be longer than the system allows a name to be, so that every name
// it allows can be written.
std::string stfnTemporaerName(const std::string& stZiel) {
  const std::string stEnde =
      "." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(++ulTemporaere) + ".tmp";
  return stZiel.substr(0, kuNameMax - std::min(kuNameMax, stEnde.size())) + stEnde;
}

// Whether a stream is open for an output: writing into the buffer it was
// opened on (an entry left by a stream gone before it was finished does
// not count).
bool bfnStromOffen(const std::ofstream& ofDatei) {
  if (ofDatei.is_open()) return true;
  const auto it = mpOffeneDateien.find(&ofDatei);
  return it != mpOffeneDateien.end() && it->second.pPuffer != nullptr &&
         static_cast<const std::ostream&>(ofDatei).rdbuf() == it->second.pPuffer.get();
}

// Lets go of what an entry holds: its temporary file is removed (while its
// folder is still held) and its place in the signal table freed in one
// step that no signal comes between, so that the handler never removes
// what another may have put at the name once it is free.
void vfnEintragAufgeben(SOffeneDatei& sDatei) {
  if (sDatei.iDatei >= 0) ::close(sDatei.iDatei);
  sDatei.iDatei = -1;
  if (!sDatei.stTemporaer.empty() || sDatei.iPlatz >= 0) {
    const CSignaleAufgehalten aufgehalten;
    if (!sDatei.stTemporaer.empty()) ::unlinkat(sDatei.iOrdner, sDatei.stTemporaer.c_str(), 0);
    sDatei.stTemporaer.clear();
    vfnSignalPlatzFrei(sDatei.iPlatz);
    sDatei.iPlatz = -1;
  }
  if (sDatei.iOrdner >= 0) ::close(sDatei.iOrdner);
  sDatei.iOrdner = -1;
}

// Drops a stream's unfinished file, if it has one; a stream on a buffer
// gets its own back, nothing more of it written.
void vfnUnfertigeVerwerfen(std::ofstream& ofDatei) {
  auto it = mpOffeneDateien.find(&ofDatei);
  if (it == mpOffeneDateien.end()) return;
  if (it->second.pPuffer) static_cast<std::ostream&>(ofDatei).rdbuf(ofDatei.rdbuf());
  vfnEintragAufgeben(it->second);
  mpOffeneDateien.erase(it);
}

// Creates the temporary file of a target new, in the folder iOrdner, never
// through a name that exists (a link planted there is not followed, a file
// there is not emptied): where the name is taken, the next one is tried.
// The signal table gets each file as it is created, and only a file that
// was created, so that a signal finds every temporary file of the run and
// no other. With bAnhaengen, every write goes to the file's end. Returns
// the descriptor (-1: cannot be created) and sets the name and the place
// in the table.
int ifnTemporaerAnlegen(int iOrdner, const std::string& stZiel, bool bAnhaengen, std::string& stTemporaer,
                        int& iPlatz) {
  constexpr int kiVersuche = 100;
  for (int iVersuch = 0; iVersuch < kiVersuche; ++iVersuch) {
    stTemporaer = stfnTemporaerName(stZiel);
    const int iFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (bAnhaengen ? O_APPEND : 0);
    const int iFd = ifnAnlegenUndEintragen(iOrdner, stTemporaer, iFlags, iPlatz);
    if (iFd >= 0) return iFd;
    if (errno != EEXIST) break;
  }
  stTemporaer.clear();
  return -1;
}

// Renames the temporary file into place, replacing whatever is at the name
// now, a link too: it is never followed. Where nothing stood there when the
// walk looked, what was put there since is replaced only where the rule of
// the folder allows it (another user's file in a sticky folder open to
// others stays as it is; a file system that cannot rename without
// replacing gets the plain rename).
bool bfnUmbenennenOrt(const SOffeneDatei& sDatei) {
  const char* pVon = sDatei.stTemporaer.c_str();
  const char* pNach = sDatei.stZiel.c_str();
  if (sDatei.bZielNeu) {
    if (::renameat2(sDatei.iOrdner, pVon, sDatei.iOrdner, pNach, RENAME_NOREPLACE) == 0) return true;
    const int iFehler = errno;
    if (iFehler == EEXIST ? !NAusgabe::bfnErsetzbar(sDatei.iOrdner, sDatei.stZiel)
                          : iFehler != EINVAL && iFehler != ENOSYS)
      return false;
  }
  return ::renameat(sDatei.iOrdner, pVon, sDatei.iOrdner, pNach) == 0;
}

// The rename into place, and the temporary name out of the signal table as
// it succeeds, in one step that no signal comes between: the handler never
// finds a name the file no longer stands under (another may have put
// something there since).
bool bfnUmbenennen(SOffeneDatei& sDatei) {
  const CSignaleAufgehalten aufgehalten;
  if (!bfnUmbenennenOrt(sDatei)) return false;
  sDatei.stTemporaer.clear();
  vfnSignalPlatzFrei(sDatei.iPlatz);
  sDatei.iPlatz = -1;
  return true;
}

// Keeps a writer of a named pipe open to the end of the run (the first
// one of each pipe); closes the descriptor otherwise. False when the close
// failed (the system may report a write it could not complete only then).
bool bfnPipeHalten(int iFd) {
  struct stat sInfo;
  if (::fstat(iFd, &sInfo) == 0 && S_ISFIFO(sInfo.st_mode) &&
      mpGehaltenePipes.emplace(std::make_pair(sInfo.st_dev, sInfo.st_ino), iFd).second)
    return true;
  return ::close(iFd) == 0 || errno == EINTR;
}

// A writer of a named pipe that the run holds already: a copy of it, so
// that the pipe's reader, which has it open, gets the writing on the one
// stream (and a reader that has gone makes the writes fail, as on the
// first writing). -1 for a pipe the run does not hold.
int ifnGehaltenePipe(const NAusgabe::SAusgabeOrt& ort) {
  if (ort.iPipe < 0) return -1;
  const auto it = mpGehaltenePipes.find(std::make_pair(ort.sInfo.st_dev, ort.sInfo.st_ino));
  return it == mpGehaltenePipes.end() ? -1 : ::fcntl(it->second, F_DUPFD_CLOEXEC, 3);
}

// The permissions a file takes from the one it replaces: all of them, but
// the set-user-ID and set-group-ID bits only from a file of the user
// running; the new file is that user's, and another user's bits would
// make it run with that user's rights (so do cp and install when the owner
// changes).
mode_t ufnErbteRechte(const struct stat& sErsetzt) {
  const mode_t uRechte = sErsetzt.st_mode & 07777;
  return sErsetzt.st_uid == ::geteuid() ? uRechte : uRechte & ~static_cast<mode_t>(S_ISUID | S_ISGID);
}

// The entry of an output that the caller named stName, shown as stAnzeige,
// whose content goes to stZiel.
SOffeneDatei sfnEintrag(const std::string& stName, const std::string& stZiel, const std::string& stAnzeige) {
  SOffeneDatei sDatei;
  sDatei.stZiel = stZiel;
  sDatei.stAnzeige = stAnzeige;
  sDatei.stName = stName;
  return sDatei;
}

// The stream writes into a buffer of the descriptor; the entry is noted.
void vfnEintragen(std::ofstream& ofDatei, SOffeneDatei sDatei, int iFd, bool bSammeln) {
  sDatei.pPuffer = std::make_shared<NAusgabe::CDeskriptorPuffer>(iFd, bSammeln);
  static_cast<std::ostream&>(ofDatei).rdbuf(sDatei.pPuffer.get());
  mpOffeneDateien[&ofDatei] = std::move(sDatei);
}

// With piAnhaengen, a copy of the descriptor for the pieces that follow:
// it stays open when the output's own is closed. -1 where none was asked
// for or it cannot be made.
int ifnAnhaengenKopie(int iFd, int* piAnhaengen) {
  if (piAnhaengen == nullptr) return -1;
  *piAnhaengen = ::fcntl(iFd, F_DUPFD_CLOEXEC, 3);
  return *piAnhaengen;
}

}  // namespace

// A device or pipe is written straight through, where the walk found it;
// it is never replaced. A named pipe waits for its reader, as any writer
// of a pipe does, unless the run holds a writer of it already.
// piAnhaengen: see the header.
void vfnGeraetOeffnen(const std::string& stName, const NAusgabe::SAusgabeOrt& ort, std::ofstream& ofDatei,
                      const std::string& stAnzeige, int* piAnhaengen) {
  int iFd = ifnGehaltenePipe(ort);
  if (iFd < 0) iFd = NAusgabe::ifnAmOrtOeffnen(ort, O_WRONLY);
  if (iFd < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  if (piAnhaengen != nullptr && ifnAnhaengenKopie(iFd, piAnhaengen) < 0) {
    ::close(iFd);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  }
  SOffeneDatei sDatei = sfnEintrag(stName, "", stAnzeige);
  sDatei.iDatei = iFd;
  sDatei.bGeraet = true;
  vfnEintragen(ofDatei, std::move(sDatei), iFd, false);
}

// An open descriptor of the run is written as the caller opened it: the
// stream writes into a buffer that goes into the descriptor once the file
// is complete. piAnhaengen: see the header.
void vfnDeskriptorOeffnen(const std::string& stName, int iFd, std::ofstream& ofDatei, const std::string& stAnzeige,
                          int* piAnhaengen) {
  if (!NAusgabe::bfnSchreibbar(iFd)) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  if (piAnhaengen != nullptr && ifnAnhaengenKopie(iFd, piAnhaengen) < 0) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  vfnEintragen(ofDatei, sfnEintrag(stName, "", stAnzeige), iFd, true);
}

// A file (or nothing yet) is written under a temporary name beside it, in
// the folder the walk ended in, created new, and the stream writes into
// that file's descriptor; a link named as the output keeps pointing where
// it did, its target gets the content. piAnhaengen: see the header.
void vfnDateiOeffnen(const std::string& stName, NAusgabe::SAusgabeOrt& ort, std::ofstream& ofDatei,
                     const std::string& stAnzeige, int* piAnhaengen) {
  SOffeneDatei sDatei = sfnEintrag(stName, ort.stName, stAnzeige);
  sDatei.iOrdner = ort.imfOrdnerNehmen();
  sDatei.bZielNeu = !ort.bVorhanden;
  sDatei.iDatei = ifnTemporaerAnlegen(sDatei.iOrdner, sDatei.stZiel, piAnhaengen != nullptr, sDatei.stTemporaer,
                                      sDatei.iPlatz);
  // The pieces that follow go through a copy of the descriptor, which stays
  // open when the stream's is closed.
  if (sDatei.iDatei < 0 || (piAnhaengen != nullptr && ifnAnhaengenKopie(sDatei.iDatei, piAnhaengen) < 0)) {
    vfnEintragAufgeben(sDatei);
    NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  }
  const int iDatei = sDatei.iDatei;
  vfnEintragen(ofDatei, std::move(sDatei), iDatei, false);
  // A file that replaces another keeps its permissions (the descriptors
  // opened above keep writing to it, whatever they are).
  if (ort.bVorhanden) ::fchmod(iDatei, ufnErbteRechte(ort.sInfo));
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
  // One walk finds where the output goes, and everything is done there.
  NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(NBasis::stfnPfad(stName));
  // No input of the run, and not the console, is ever written over.
  NAusgabe::vfnAusgabePruefen(stName, ort);
  // A descriptor's name that the caller did not give names nothing (the
  // number may be a file of the run's own), a link or FIFO that anyone may
  // have planted is not followed, a way that cannot be walked and a folder
  // cannot be written: it cannot be created.
  if (!ort.bmfBeschreibbar()) NMeldungen::vfnDateiNichtAngelegt(stAnzeige);
  if (ort.eArt == NAusgabe::eArtDeskriptor) return vfnDeskriptorOeffnen(stName, ort.iFd, ofDatei, stAnzeige, piAnhaengen);
  if (ort.eArt == NAusgabe::eArtGeraet) return vfnGeraetOeffnen(stName, ort, ofDatei, stAnzeige, piAnhaengen);
  vfnDateiOeffnen(stName, ort, ofDatei, stAnzeige, piAnhaengen);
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
  SOffeneDatei& sDatei = it->second;
  ofDatei.flush();
  bool bVollstaendig = sDatei.pPuffer->bmfAbschliessen() && ofDatei.good();
  static_cast<std::ostream&>(ofDatei).rdbuf(ofDatei.rdbuf());
  // The system may report a write it could not complete only at the close.
  if (sDatei.iDatei >= 0) {
    bVollstaendig = (sDatei.bGeraet ? bfnPipeHalten(sDatei.iDatei) : ::close(sDatei.iDatei) == 0) && bVollstaendig;
    sDatei.iDatei = -1;
  }
  if (bVollstaendig && !sDatei.stTemporaer.empty()) {
    bVollstaendig = bfnUmbenennen(sDatei);
    NAusgabe::vfnDateiAngelegt(sDatei.stZiel);
  }
  if (!bVollstaendig) {
    const std::string stAnzeige = sDatei.stAnzeige;
    vfnUnfertigeVerwerfen(ofDatei);
    NMeldungen::vfnDateiNichtGeschrieben(stAnzeige);
  }
  const std::string stName = sDatei.stName;
  vfnEintragAufgeben(sDatei);
  mpOffeneDateien.erase(it);
  return stName;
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
  // writes at its end whatever permissions it takes), a device or pipe is
  // written on through a copy of the descriptor opened where the walk
  // found it, so a pipe's reader sees no end in between, and a descriptor
  // of the caller is written on as the caller opened it (its flags stay as
  // they are).
  std::ofstream ofDatei;
  int iFd = -1;
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, NBasis::stfnPfad(stName), &iFd);
  ofDatei << stText;
  stAnzeige_ = mpOffeneDateien.at(&ofDatei).stAnzeige;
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

int ifnLogOeffnen(const SAusgabeOrt& ort, bool& bEigener) {
  bEigener = false;
  if (!ort.bmfBeschreibbar()) return -1;
  if (ort.eArt == eArtDeskriptor) return bfnSchreibbar(ort.iFd) ? ort.iFd : -1;
  if (ort.bVorhanden && (S_ISREG(ort.sInfo.st_mode) || S_ISFIFO(ort.sInfo.st_mode))) {
    for (int iFd : {STDOUT_FILENO, STDERR_FILENO}) {
      struct stat sOffen;
      if (::fstat(iFd, &sOffen) == 0 && sOffen.st_dev == ort.sInfo.st_dev && sOffen.st_ino == ort.sInfo.st_ino)
        return bfnSchreibbar(iFd) ? iFd : -1;
    }
  }
  const int iFd = ifnAmOrtOeffnen(ort, O_WRONLY | O_CREAT | O_TRUNC);
  if (iFd < 0) return -1;
  bEigener = true;
  // The file may be new: a name compared before may be this file now.
  vfnDateiAngelegt(ort.stName);
  return iFd;
}

void vfnTemporaereDateienEntfernen() {
  using namespace NInternalsAusgabe;
  // A stream on a descriptor's buffer may be gone already: it is not
  // touched, and nothing of it is written.
  for (auto& eintrag : mpOffeneDateien) vfnEintragAufgeben(eintrag.second);
  mpOffeneDateien.clear();
  for (const auto& eintrag : mpGehaltenePipes) ::close(eintrag.second);
  mpGehaltenePipes.clear();
}

}  // namespace NAusgabe
