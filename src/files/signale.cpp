#include "files/signale.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

#include "diagnostics/konsole.h"

namespace NInternalsAusgabe {

namespace {

// The temporary files being written. The handler may only read memory and
// make calls that are safe in a signal handler, so the table is fixed in
// size and holds each file as the folder it is in (held open by the
// writer) and its name there as a C string, prepared before the file
// exists.
// More files than places are never open at once: a run writes one file at a
// time, the object file with its JSON profile at most two.
constexpr int kiPlaetze = 16;
#ifdef NAME_MAX
constexpr std::size_t kuNameMax = NAME_MAX;
#else
constexpr std::size_t kuNameMax = 255;
#endif
struct SSignalPlatz {
  volatile sig_atomic_t bBelegt;
  int iOrdner;
  char acName[kuNameMax + 1];
};
SSignalPlatz aPlaetze[kiPlaetze];

// The signals whose default action ends the process; the last four are
// faults of the program itself.
const int kaiSignale[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS, SIGABRT,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGSEGV, SIGBUS,  SIGFPE,  SIGILL};
constexpr int kiSignale = static_cast<int>(sizeof(kaiSignale) / sizeof(kaiSignale[0]));
// What each signal did before its handler was installed.
struct sigaction aVorher[kiSignale];

bool bfnFehlerDesProgramms(int iSignal) {
  return iSignal == SIGSEGV || iSignal == SIGBUS || iSignal == SIGFPE || iSignal == SIGILL;
}

// Room for the handler when a fault is an overflow of the stack itself.
alignas(16) char acSignalStapel[64 * 1024];

void vfnSignalBehandeln(int iSignal, siginfo_t* pInfo, void* /*pKontext*/) {
  for (SSignalPlatz& platz : aPlaetze)
    if (platz.bBelegt) ::unlinkat(platz.iOrdner, platz.acName, 0);
  // The console's text kept for a log not opened yet would end with the
  // process: it goes to standard output now, the last the run writes there.
  // The files go first, so that a console that blocks the write leaves no
  // temporary file behind.
  NKonsole::vfnBehaltenesRetten();
  for (int i = 0; i < kiSignale; ++i)
    if (kaiSignale[i] == iSignal) ::sigaction(iSignal, &aVorher[i], nullptr);
  // A fault of the program comes again when the handler returns and then
  // meets the earlier action (the default one, or a checker's report).
  if (bfnFehlerDesProgramms(iSignal) && pInfo != nullptr && pInfo->si_code > 0) return;
  // Any other signal is raised again; it is blocked until the handler
  // returns and then ends the process with the signal's status.
  ::raise(iSignal);
}

// The signals that a table update holds back: every one the handler serves
// but the faults, which cannot be held back.
sigset_t sfnAufgehalten() {
  sigset_t set;
  ::sigemptyset(&set);
  for (int iSignal : kaiSignale)
    if (!bfnFehlerDesProgramms(iSignal)) ::sigaddset(&set, iSignal);
  return set;
}

}  // namespace

int ifnAnlegenUndEintragen(int iOrdner, const std::string& stName, int iFlags, int& iPlatz) {
  iPlatz = -1;
  if (stName.size() >= sizeof(aPlaetze[0].acName)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Held back, a signal that comes meanwhile is served once the table
  // tells what was created; the create of a new local file does not wait.
  const CSignaleAufgehalten aufgehalten;
  int i = 0;
  while (i < kiPlaetze && aPlaetze[i].bBelegt) ++i;
  int iFd = -1;
  int iFehler = EMFILE;  // no free place
  if (i < kiPlaetze) {
    iFd = ::openat(iOrdner, stName.c_str(), iFlags, 0666);
    iFehler = errno;
  }
  if (iFd >= 0) {
    aPlaetze[i].iOrdner = iOrdner;
    std::memcpy(aPlaetze[i].acName, stName.c_str(), stName.size() + 1);
    aPlaetze[i].bBelegt = 1;
    iPlatz = i;
  }
  errno = iFehler;
  return iFd;
}

CSignaleAufgehalten::CSignaleAufgehalten() {
  const sigset_t setAufgehalten = sfnAufgehalten();
  ::sigprocmask(SIG_BLOCK, &setAufgehalten, &setVorher_);
}

CSignaleAufgehalten::~CSignaleAufgehalten() {
  const int iFehler = errno;
  ::sigprocmask(SIG_SETMASK, &setVorher_, nullptr);
  errno = iFehler;
}

void vfnSignalPlatzFrei(int iPlatz) {
  if (iPlatz >= 0 && iPlatz < kiPlaetze) aPlaetze[iPlatz].bBelegt = 0;
}

}  // namespace NInternalsAusgabe

namespace NAusgabe {

void vfnSignaleEinrichten() {
  using namespace NInternalsAusgabe;
  static bool bEingerichtet = false;
  if (bEingerichtet) return;
  bEingerichtet = true;
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  // A stack of its own for the handler, unless one is set already (a
  // checker of the build may have set one).
  stack_t sStapel;
  if (::sigaltstack(nullptr, &sStapel) == 0 && (sStapel.ss_flags & SS_DISABLE) != 0) {
    sStapel.ss_sp = acSignalStapel;
    sStapel.ss_size = sizeof acSignalStapel;
    sStapel.ss_flags = 0;
    ::sigaltstack(&sStapel, nullptr);
  }
  struct sigaction sAktion;
  std::memset(&sAktion, 0, sizeof sAktion);
  sAktion.sa_sigaction = &vfnSignalBehandeln;
  sAktion.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigfillset(&sAktion.sa_mask);
  for (int i = 0; i < kiSignale; ++i) {
    if (::sigaction(kaiSignale[i], nullptr, &aVorher[i]) != 0) continue;
    // Started with the signal ignored (nohup, a background job): it stays so.
    if ((aVorher[i].sa_flags & SA_SIGINFO) == 0 && aVorher[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kaiSignale[i], &sAktion, nullptr);
  }
}

}  // namespace NAusgabe
