#include "files/ausgabeart.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace NInternalsAusgabe {

namespace {

// The most links one walk may go through, as the system allows.
constexpr int kiVerknuepfungen = 40;

// The descriptors the caller gave the run, in order; noted once.
std::vector<int> vcAufrufer;
bool bAufruferGemerkt = false;

// Where the run wrote a whole output file into a regular file behind a
// descriptor: the file's identity -> the place of the run's bytes.
struct SGeschrieben {
  off_t lAnfang;
  off_t lEnde;
};
std::map<std::pair<dev_t, ino_t>, SGeschrieben> mpGeschrieben;

// The passing-on buffer writes whenever it holds this much.
constexpr std::size_t kuBereich = 64 * 1024;

// A file name of digits only (a descriptor number or a process id), else -1.
int ifnNummer(std::string_view svName) {
  if (svName.empty() || svName.size() > 9 || svName.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::atoi(std::string(svName).c_str());
}

// The descriptors open now, read from the process's own list of them (the
// one the listing itself uses left out); where the system offers no such
// list, each number up to the limit of the process is asked for.
std::vector<int> vcfnOffeneDeskriptoren() {
  std::vector<int> vc;
  if (DIR* pOrdner = ::opendir("/proc/self/fd")) {
    const int iEigener = ::dirfd(pOrdner);
    while (const struct dirent* pEintrag = ::readdir(pOrdner)) {
      const int iNummer = ifnNummer(pEintrag->d_name);
      if (iNummer >= 0 && iNummer != iEigener) vc.push_back(iNummer);
    }
    ::closedir(pOrdner);
  } else {
    struct rlimit sGrenze;
    const rlim_t uGrenze = ::getrlimit(RLIMIT_NOFILE, &sGrenze) == 0 ? std::min<rlim_t>(sGrenze.rlim_cur, 65536) : 1024;
    for (int i = 0; static_cast<rlim_t>(i) < uGrenze; ++i)
      if (::fcntl(i, F_GETFD) != -1) vc.push_back(i);
  }
  std::sort(vc.begin(), vc.end());
  return vc;
}

bool bfnVomAufrufer(int iFd) {
  if (!bAufruferGemerkt) NAusgabe::vfnDeskriptorenMerken();
  return std::binary_search(vcAufrufer.begin(), vcAufrufer.end(), iFd);
}

// A descriptor that the walk holds, closed when it goes.
class CGehalten {
 public:
  explicit CGehalten(int iFd = -1) : iFd_(iFd) {}
  CGehalten(const CGehalten&) = delete;
  CGehalten& operator=(const CGehalten&) = delete;
  ~CGehalten() { vmfSchliessen(); }
  // Holds iFd instead (closing the one held).
  void vmfSetzen(int iFd) {
    vmfSchliessen();
    iFd_ = iFd;
  }
  int imfFd() const { return iFd_; }
  int imfNehmen() {
    const int iFd = iFd_;
    iFd_ = -1;
    return iFd;
  }

 private:
  void vmfSchliessen() {
    if (iFd_ >= 0) ::close(iFd_);
  }
  int iFd_;
};

// A folder, opened from the one before by its name there; never a link.
int ifnOrdnerOeffnen(int iVon, const char* pName) {
  return ::openat(iVon, pName, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The start of a walk: the root, or the working folder.
int ifnStartOeffnen(bool bWurzel) { return ::open(bWurzel ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

bool bfnSelbeDatei(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the entry of that name in folder iOrdner is the file of sInfo.
bool bfnEintragIst(int iOrdner, const char* pName, const struct stat& sInfo) {
  struct stat sEintrag;
  return iOrdner >= 0 && ::fstatat(iOrdner, pName, &sEintrag, AT_SYMLINK_NOFOLLOW) == 0 && bfnSelbeDatei(sEintrag, sInfo);
}

// Whether the folder held by iOrdner is a descriptor folder of the process
// file system, <proc>/<pid>/fd or <proc>/<pid>/task/<tid>/fd: told by the
// file system it lies in and by the folders above it, not by a spelling.
// bEigener: it is this process's own, the one that <proc>/self leads to.
bool bfnDeskriptorOrdner(int iOrdner, bool& bEigener) {
  struct statfs sSystem;
  struct stat sFd;
  if (::fstatfs(iOrdner, &sSystem) != 0 || sSystem.f_type != PROC_SUPER_MAGIC || ::fstat(iOrdner, &sFd) != 0)
    return false;
  CGehalten prozess(ifnOrdnerOeffnen(iOrdner, ".."));
  if (!bfnEintragIst(prozess.imfFd(), "fd", sFd)) return false;
  // A thread's folder lies in the "task" folder of its process.
  CGehalten oben(ifnOrdnerOeffnen(prozess.imfFd(), ".."));
  struct stat sOben;
  if (oben.imfFd() >= 0 && ::fstat(oben.imfFd(), &sOben) == 0) {
    CGehalten darueber(ifnOrdnerOeffnen(oben.imfFd(), ".."));
    if (bfnEintragIst(darueber.imfFd(), "task", sOben)) {
      prozess.vmfSetzen(darueber.imfNehmen());
      oben.vmfSetzen(ifnOrdnerOeffnen(prozess.imfFd(), ".."));
    }
  }
  struct stat sProzess;
  struct stat sSelbst;
  bEigener = oben.imfFd() >= 0 && ::fstat(prozess.imfFd(), &sProzess) == 0 &&
             ::fstatat(oben.imfFd(), "self", &sSelbst, 0) == 0 && bfnSelbeDatei(sSelbst, sProzess);
  return true;
}

// The rule of protected links, FIFOs and regular files: in a folder that
// is sticky and writable by others (/tmp), anyone may have put one there,
// so it is followed, opened, written or replaced only where it belongs to
// the user running or to the folder's owner.
bool bfnDemOrdnerNach(int iOrdner, const struct stat& sEintrag) {
  struct stat sOrdner;
  if (::fstat(iOrdner, &sOrdner) != 0) return false;
  if ((sOrdner.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return sEintrag.st_uid == ::geteuid() || sEintrag.st_uid == sOrdner.st_uid;
}

// A walk along a path: the folder reached so far, the names still to go
// (the next one last), and the links gone through.
struct SGang {
  CGehalten ordner;
  std::vector<std::string> vcRest;
  int iVerknuepfungen = 0;
};

// Puts the names of a path or a link's text on the walk, so that its first
// one comes next; a text that ends in "/" names a folder, which "." stands
// for at its end.
void vfnNamenAuflegen(std::string_view svPfad, std::vector<std::string>& vcRest) {
  std::vector<std::string> vcNamen;
  for (std::size_t u = 0; u <= svPfad.size();) {
    const std::size_t uEnde = std::min(svPfad.find('/', u), svPfad.size());
    if (uEnde > u) vcNamen.emplace_back(svPfad.substr(u, uEnde - u));
    u = uEnde + 1;
  }
  if (!vcNamen.empty() && svPfad.back() == '/') vcNamen.emplace_back(".");
  vcRest.insert(vcRest.end(), vcNamen.rbegin(), vcNamen.rend());
}

// The walk ends: the place is the folder reached and what follows there.
bool bfnAngekommen(SGang& gang, NAusgabe::SAusgabeOrt& ort, std::string stName) {
  ort.iOrdner = gang.ordner.imfNehmen();
  ort.stName = std::move(stName);
  return true;
}

// The walk cannot go on at stName: the place is the folder reached, with
// the rest of the way from it, which names nothing the run can write
// ("." and ".." in it taken as spelled, so that two spellings of one way
// that cannot be walked are one).
bool bfnKurz(SGang& gang, NAusgabe::SAusgabeOrt& ort, std::string stName, int iFehler) {
  std::vector<std::string> vcWeg;
  gang.vcRest.push_back(std::move(stName));
  for (auto it = gang.vcRest.rbegin(); it != gang.vcRest.rend(); ++it) {
    if (*it == "..") {
      if (!vcWeg.empty() && vcWeg.back() != "..") {
        vcWeg.pop_back();
        continue;
      }
    } else if (*it == ".") {
      continue;
    }
    vcWeg.push_back(std::move(*it));
  }
  gang.vcRest.clear();
  std::string stWeg;
  for (const std::string& stTeil : vcWeg) stWeg += (stWeg.empty() ? "" : "/") + stTeil;
  ort.iFehler = iFehler != 0 ? iFehler : ENOENT;
  return bfnAngekommen(gang, ort, std::move(stWeg));
}

bool bfnNichtAnlegbar(NAusgabe::SAusgabeOrt& ort) {
  ort.eArt = NAusgabe::eArtNichtAnlegbar;
  return true;
}

// The entry of a descriptor folder that the walk reached, of a descriptor
// the caller gave the run (else it names nothing): as the path's last
// name, that descriptor; within the path, the folder it holds, from which
// the walk goes on.
bool bfnDeskriptorErreicht(SGang& gang, NAusgabe::SAusgabeOrt& ort, int iNummer, bool bEigener) {
  if (!bEigener || !bfnVomAufrufer(iNummer)) return bfnNichtAnlegbar(ort);
  if (gang.vcRest.empty()) {
    ort.eArt = NAusgabe::eArtDeskriptor;
    ort.iFd = iNummer;
    return true;
  }
  const int iOrdner = ::openat(iNummer, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (iOrdner < 0) return bfnKurz(gang, ort, std::to_string(iNummer), errno);
  gang.ordner.vmfSetzen(iOrdner);
  return false;
}

// A link on the walk (iVerknuepfung holds it): followed by its text, from
// the folder it is in or from the root, where the rule allows it.
bool bfnVerknuepfung(SGang& gang, NAusgabe::SAusgabeOrt& ort, int iVerknuepfung, const struct stat& sInfo,
                     std::string stName) {
  if (!bfnDemOrdnerNach(gang.ordner.imfFd(), sInfo)) return bfnNichtAnlegbar(ort);
  if (++gang.iVerknuepfungen > kiVerknuepfungen) return bfnKurz(gang, ort, std::move(stName), ELOOP);
  char acZiel[PATH_MAX];
  const ssize_t iLaenge = ::readlinkat(iVerknuepfung, "", acZiel, sizeof acZiel);
  if (iLaenge <= 0 || static_cast<std::size_t>(iLaenge) >= sizeof acZiel)
    return bfnKurz(gang, ort, std::move(stName), iLaenge < 0 ? errno : ENAMETOOLONG);
  if (acZiel[0] == '/') {
    gang.ordner.vmfSetzen(ifnStartOeffnen(true));
    if (gang.ordner.imfFd() < 0) return bfnKurz(gang, ort, std::move(stName), errno);
  }
  vfnNamenAuflegen(std::string_view(acZiel, static_cast<std::size_t>(iLaenge)), gang.vcRest);
  return false;
}

// Whether the rule keeps the run from what is at a name: a FIFO or a
// regular file that, in a sticky folder open to others, belongs to
// another user.
bool bfnGeschuetzt(int iOrdner, const struct stat& sInfo) {
  return (S_ISFIFO(sInfo.st_mode) || S_ISREG(sInfo.st_mode)) && !bfnDemOrdnerNach(iOrdner, sInfo);
}

// What the walk found at its last name (sInfo; never a link): a file or a
// folder, a device, or a pipe, where the rule lets the run use it. A file
// it refuses stays known as what it is, so that the comparison with the
// inputs still knows it by its identity.
bool bfnGefunden(SGang& gang, NAusgabe::SAusgabeOrt& ort, const struct stat& sInfo, std::string stName) {
  ort.bVorhanden = true;
  ort.sInfo = sInfo;
  if (bfnGeschuetzt(gang.ordner.imfFd(), sInfo)) return bfnNichtAnlegbar(ort);
  ort.eArt = S_ISREG(sInfo.st_mode) || S_ISDIR(sInfo.st_mode) ? NAusgabe::eArtDatei : NAusgabe::eArtGeraet;
  return bfnAngekommen(gang, ort, std::move(stName));
}

// Whether what was opened at a place (sInfo) is what the walk found there:
// where it found something, the same kind of file, and for a regular file
// the same file; where it found nothing, a regular file (the one the open
// created, or one put there since); and nothing that another user put
// there since: no folder, and nothing the rule of the folder keeps the run
// from.
bool bfnWieGefunden(const NAusgabe::SAusgabeOrt& ort, const struct stat& sInfo) {
  if (S_ISDIR(sInfo.st_mode) || bfnGeschuetzt(ort.iOrdner, sInfo)) return false;
  if (!ort.bVorhanden) return S_ISREG(sInfo.st_mode);
  return (sInfo.st_mode & S_IFMT) == (ort.sInfo.st_mode & S_IFMT) &&
         (!S_ISREG(sInfo.st_mode) || bfnSelbeDatei(sInfo, ort.sInfo));
}

// Opens the FIFO that the walk found and holds (ort.iPipe) for writing,
// waiting for its reader as any writer of a pipe does. It is opened by the
// process file system's name of the descriptor that holds it, so that the
// open reaches that FIFO and no other: one put at its name since is never
// opened, nor waited on. The FIFO must still stand at its name, where a
// reader can find it; else it is not opened. Where the process file system
// is missing, it is opened by its name and then checked to be that FIFO.
int ifnPipeOeffnen(const NAusgabe::SAusgabeOrt& ort) {
  struct stat sJetzt;
  if (::fstatat(ort.iOrdner, ort.stName.c_str(), &sJetzt, AT_SYMLINK_NOFOLLOW) != 0 ||
      !bfnSelbeDatei(sJetzt, ort.sInfo))
    return -1;
  const std::string stGehalten = "/proc/self/fd/" + std::to_string(ort.iPipe);
  constexpr int kiFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  int iFd;
  do {
    iFd = ::open(stGehalten.c_str(), kiFlags);
    if (iFd < 0 && errno == ENOENT) iFd = ::openat(ort.iOrdner, ort.stName.c_str(), kiFlags | O_NOFOLLOW);
  } while (iFd < 0 && errno == EINTR);
  struct stat sInfo;
  if (iFd >= 0 && (::fstat(iFd, &sInfo) != 0 || !bfnSelbeDatei(sInfo, ort.sInfo) || !bfnWieGefunden(ort, sInfo))) {
    ::close(iFd);
    return -1;
  }
  return iFd;
}

// One name of the walk; true when the walk has ended, ort then tells where.
bool bfnSchritt(SGang& gang, NAusgabe::SAusgabeOrt& ort) {
  std::string stName = std::move(gang.vcRest.back());
  gang.vcRest.pop_back();
  const bool bLetzter = gang.vcRest.empty();
  if (stName == "." || stName == "..") {
    if (stName == "..") {
      const int iOben = ifnOrdnerOeffnen(gang.ordner.imfFd(), "..");
      if (iOben < 0) return bfnKurz(gang, ort, std::move(stName), errno);
      gang.ordner.vmfSetzen(iOben);
    }
    if (!bLetzter) return false;
    struct stat sInfo;
    if (::fstat(gang.ordner.imfFd(), &sInfo) != 0) return bfnKurz(gang, ort, ".", errno);
    return bfnGefunden(gang, ort, sInfo, ".");
  }
  bool bEigener = false;
  const int iNummer = ifnNummer(stName);
  if (iNummer >= 0 && bfnDeskriptorOrdner(gang.ordner.imfFd(), bEigener))
    return bfnDeskriptorErreicht(gang, ort, iNummer, bEigener);
  CGehalten eintrag(::openat(gang.ordner.imfFd(), stName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat sInfo;
  if (eintrag.imfFd() < 0 || ::fstat(eintrag.imfFd(), &sInfo) != 0) {
    const int iFehler = errno;
    // What is not there yet is created in the folder reached.
    if (iFehler == ENOENT && bLetzter) return bfnAngekommen(gang, ort, std::move(stName));
    return bfnKurz(gang, ort, std::move(stName), iFehler);
  }
  if (S_ISLNK(sInfo.st_mode)) return bfnVerknuepfung(gang, ort, eintrag.imfFd(), sInfo, std::move(stName));
  if (bLetzter) {
    bfnGefunden(gang, ort, sInfo, std::move(stName));
    // A FIFO the run may write is held: it is the one opened, whatever
    // comes to stand at its name.
    if (ort.eArt == NAusgabe::eArtGeraet && S_ISFIFO(sInfo.st_mode)) ort.iPipe = eintrag.imfNehmen();
    return true;
  }
  if (!S_ISDIR(sInfo.st_mode)) return bfnKurz(gang, ort, std::move(stName), ENOTDIR);
  gang.ordner.vmfSetzen(eintrag.imfNehmen());
  return false;
}

// Where the run's bytes stand in a regular file: from lAnfang to lEnde,
// unbroken (bGanz) while no other writer's bytes came between two of its
// writes. Unknown (-1) behind a pipe or device, and where the first write
// took the whole text.
struct SEigeneBytes {
  off_t lAnfang = -1;
  off_t lEnde = -1;
  bool bGanz = true;
};

// Writes as much of the text as the descriptor takes (a write cut short by
// a signal goes on); the count written. A text taken by the first write
// costs no other call; after a shorter one the offset tells where each
// write ended (O_APPEND included).
std::size_t ufnSchreibenVerfolgt(int iFd, const char* p, std::size_t n, SEigeneBytes& eigene) {
  std::size_t uGeschrieben = 0;
  while (uGeschrieben < n) {
    const ssize_t i = ::write(iFd, p + uGeschrieben, n - uGeschrieben);
    if (i < 0 && errno == EINTR) continue;
    if (i <= 0) break;
    uGeschrieben += static_cast<std::size_t>(i);
    if (uGeschrieben == n && eigene.lEnde < 0) break;
    const off_t lEnde = ::lseek(iFd, 0, SEEK_CUR);
    if (lEnde < 0) continue;
    if (eigene.lEnde < 0)
      eigene.lAnfang = lEnde - i;
    else if (lEnde != eigene.lEnde + i)
      eigene.bGanz = false;
    eigene.lEnde = lEnde;
  }
  return uGeschrieben;
}

// Takes the run's bytes back out of a regular file: only where the file
// still ends where they end and they stand unbroken.
void vfnZuruecknehmen(int iFd, const SEigeneBytes& eigene) {
  if (eigene.lAnfang < 0 || !eigene.bGanz) return;
  struct stat sInfo;
  if (::fstat(iFd, &sInfo) == 0 && S_ISREG(sInfo.st_mode) && sInfo.st_size == eigene.lEnde)
    (void)::ftruncate(iFd, eigene.lAnfang);
}

}  // namespace

}  // namespace NInternalsAusgabe

namespace NAusgabe {

using namespace NInternalsAusgabe;

void vfnDeskriptorenMerken() {
  // The console's numbers, where the caller closed them, are taken before
  // any file of the run could take them, each by exactly its own number
  // (the system gives the lowest free one, which may be standard input's);
  // opened for reading only, they take no text, as the closed ones did not.
  for (int iFd : {STDOUT_FILENO, STDERR_FILENO})
    if (::fcntl(iFd, F_GETFD) == -1 && errno == EBADF) {
      const int iPlatz = ::open("/dev/null", O_RDONLY | O_NOCTTY);
      if (iPlatz >= 0 && iPlatz != iFd) {
        (void)::dup2(iPlatz, iFd);
        ::close(iPlatz);
      }
    }
  vcAufrufer = vcfnOffeneDeskriptoren();
  bAufruferGemerkt = true;
}

SAusgabeOrt::SAusgabeOrt(SAusgabeOrt&& anderer) noexcept { *this = std::move(anderer); }

SAusgabeOrt& SAusgabeOrt::operator=(SAusgabeOrt&& anderer) noexcept {
  if (this == &anderer) return *this;
  if (iOrdner >= 0) ::close(iOrdner);
  eArt = anderer.eArt;
  iFd = anderer.iFd;
  iOrdner = anderer.imfOrdnerNehmen();
  if (iPipe >= 0) ::close(iPipe);
  iPipe = anderer.iPipe;
  anderer.iPipe = -1;
  stName = std::move(anderer.stName);
  iFehler = anderer.iFehler;
  bVorhanden = anderer.bVorhanden;
  sInfo = anderer.sInfo;
  return *this;
}

SAusgabeOrt::~SAusgabeOrt() {
  if (iOrdner >= 0) ::close(iOrdner);
  if (iPipe >= 0) ::close(iPipe);
}

int SAusgabeOrt::imfOrdnerNehmen() {
  const int i = iOrdner;
  iOrdner = -1;
  return i;
}

bool SAusgabeOrt::bmfBeschreibbar() const {
  if (eArt == eArtNichtAnlegbar || iFehler != 0) return false;
  return eArt == eArtDeskriptor || !(bVorhanden && S_ISDIR(sInfo.st_mode));
}

SAusgabeOrt sfnAusgabeOrt(const std::string& stPfad) {
  SAusgabeOrt ort;
  SGang gang;
  if (stPfad.size() >= PATH_MAX) {
    ort.iFehler = ENAMETOOLONG;
  } else {
    gang.ordner.vmfSetzen(ifnStartOeffnen(!stPfad.empty() && stPfad[0] == '/'));
    if (gang.ordner.imfFd() < 0) ort.iFehler = errno != 0 ? errno : ENOENT;
  }
  if (ort.iFehler != 0) {
    ort.stName = stPfad;
    return ort;
  }
  vfnNamenAuflegen(stPfad, gang.vcRest);
  for (;;) {
    // A way that ends in a folder (the root, a link to "/") ends there.
    if (gang.vcRest.empty()) gang.vcRest.emplace_back(".");
    if (bfnSchritt(gang, ort)) return ort;
  }
}

int ifnAmOrtOeffnen(const SAusgabeOrt& ort, int iFlags) {
  if (ort.iOrdner < 0 || !ort.bmfBeschreibbar()) return -1;
  if (ort.iPipe >= 0) return ifnPipeOeffnen(ort);
  // A file is emptied only once it has been checked: a file that is
  // refused keeps every byte.
  const bool bLeeren = (iFlags & O_TRUNC) != 0;
  const int iFd = ::openat(ort.iOrdner, ort.stName.c_str(),
                           (iFlags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (iFd < 0) return -1;
  struct stat sInfo;
  if (::fstat(iFd, &sInfo) != 0 || !bfnWieGefunden(ort, sInfo) ||
      ::fcntl(iFd, F_SETFL, ::fcntl(iFd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      (bLeeren && S_ISREG(sInfo.st_mode) && ::ftruncate(iFd, 0) != 0)) {
    ::close(iFd);
    return -1;
  }
  return iFd;
}

bool bfnErsetzbar(int iOrdner, const std::string& stName) {
  struct stat sInfo;
  if (::fstatat(iOrdner, stName.c_str(), &sInfo, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return bfnDemOrdnerNach(iOrdner, sInfo);
}

bool bfnSchreibbar(int iFd) {
  const int iFlags = ::fcntl(iFd, F_GETFL);
  return iFlags >= 0 && (iFlags & O_ACCMODE) != O_RDONLY;
}

void vfnAusgabeArtZuruecksetzen() {
  vcAufrufer.clear();
  bAufruferGemerkt = false;
  mpGeschrieben.clear();
}

bool bfnGanzSchreiben(int iFd, const char* pText, std::size_t uLaenge) {
  SEigeneBytes eigene;
  if (ufnSchreibenVerfolgt(iFd, pText, uLaenge, eigene) == uLaenge) return true;
  vfnZuruecknehmen(iFd, eigene);
  return false;
}

bool bfnDateiSchreiben(int iFd, const char* pText, std::size_t uLaenge) {
  struct stat sInfo;
  if (::fstat(iFd, &sInfo) != 0 || !S_ISREG(sInfo.st_mode)) return bfnGanzSchreiben(iFd, pText, uLaenge);
  const std::pair<dev_t, ino_t> kennung(sInfo.st_dev, sInfo.st_ino);
  const auto it = mpGeschrieben.find(kennung);
  if (it != mpGeschrieben.end() && it->second.lEnde == sInfo.st_size && ::ftruncate(iFd, it->second.lAnfang) == 0)
    (void)::lseek(iFd, it->second.lAnfang, SEEK_SET);
  mpGeschrieben.erase(kennung);
  SEigeneBytes eigene;
  if (ufnSchreibenVerfolgt(iFd, pText, uLaenge, eigene) != uLaenge) {
    vfnZuruecknehmen(iFd, eigene);
    return false;
  }
  // Where the text ends (for a descriptor that appends too: its write
  // left the offset there), and so where it began.
  const off_t lEnde = eigene.lEnde >= 0 ? eigene.lEnde : ::lseek(iFd, 0, SEEK_CUR);
  if (lEnde >= 0 && eigene.bGanz) mpGeschrieben[kennung] = SGeschrieben{lEnde - static_cast<off_t>(uLaenge), lEnde};
  return true;
}

CDeskriptorPuffer::CDeskriptorPuffer(int iFd, bool bSammeln) : iFd_(iFd), bSammeln_(bSammeln) {
  if (bSammeln_) return;
  pBereich_.reset(new char[kuBereich]);
  setp(pBereich_.get(), pBereich_.get() + kuBereich);
}

bool CDeskriptorPuffer::bmfWeitergeben() {
  const std::size_t uLaenge = static_cast<std::size_t>(pptr() - pbase());
  SEigeneBytes eigene;
  if (!bFehler_ && uLaenge > 0 && ufnSchreibenVerfolgt(iFd_, pbase(), uLaenge, eigene) != uLaenge) bFehler_ = true;
  setp(pBereich_.get(), pBereich_.get() + kuBereich);
  return !bFehler_;
}

bool CDeskriptorPuffer::bmfAbschliessen() {
  if (!bSammeln_) return bmfWeitergeben();
  if (!bFehler_ && !bfnDateiSchreiben(iFd_, stText_.data(), stText_.size())) bFehler_ = true;
  std::string().swap(stText_);
  return !bFehler_;
}

CDeskriptorPuffer::int_type CDeskriptorPuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (bSammeln_) return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  if (!bmfWeitergeben()) return traits_type::eof();
  *pptr() = ch;
  pbump(1);
  return c;
}

std::streamsize CDeskriptorPuffer::xsputn(const char* p, std::streamsize n) {
  if (bFehler_ || n <= 0) return 0;
  if (!bSammeln_) return std::streambuf::xsputn(p, n);
  stText_.append(p, static_cast<std::size_t>(n));
  return n;
}

int CDeskriptorPuffer::sync() {
  if (bSammeln_) return bFehler_ ? -1 : 0;
  return bmfWeitergeben() ? 0 : -1;
}

}  // namespace NAusgabe
