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
#include <unordered_map>
#include <utility>
#include <vector>

namespace NInternalsAusgabe {

namespace {

// Where a path leads: the entry of a descriptor folder of the process file
// system, or a link on the way that the run may not follow. Anything else
// is a file, a folder, a device or pipe, or nothing yet.
struct SWeg {
  int iNummer = -1;        // the number of the descriptor entry the path leads to, -1: none
  bool bEigener = false;   // that entry is in this process's own descriptor folder
  bool bGesperrt = false;  // a link on the way may not be followed, or the path goes through
                           // a descriptor folder's entry that the caller did not give
};

// Every path told so far.
std::unordered_map<std::string, SWeg> mpWege;
// The working folder, where a relative path starts; asked for once.
std::string stArbeitsordner;
// The most links one path may go through, as the system allows.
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

// A path's last name, and the folder before it ("" for the root).
std::string_view svfnLetzterName(std::string_view svPfad) { return svPfad.substr(svPfad.rfind('/') + 1); }
std::string_view svfnOrdnerTeil(std::string_view svPfad) {
  const std::size_t u = svPfad.rfind('/');
  return u == std::string_view::npos ? std::string_view() : svPfad.substr(0, u);
}

// Whether a folder (absolute and free of links, "" for the root) is a
// descriptor folder of the process file system, <proc>/<pid>/fd or
// <proc>/<pid>/task/<tid>/fd: told by the file system it lies in, not by
// its spelling. bEigener: it is this process's own, the one that
// <proc>/self leads to.
bool bfnDeskriptorOrdner(const std::string& stOrdner, bool& bEigener) {
  if (svfnLetzterName(stOrdner) != "fd") return false;
  struct statfs sSystem;
  if (::statfs(stOrdner.c_str(), &sSystem) != 0 || sSystem.f_type != PROC_SUPER_MAGIC) return false;
  std::string_view svProzess = svfnOrdnerTeil(stOrdner);
  if (svfnLetzterName(svfnOrdnerTeil(svProzess)) == "task") svProzess = svfnOrdnerTeil(svfnOrdnerTeil(svProzess));
  char acSelbst[32];
  const ssize_t iLaenge =
      ::readlink((std::string(svfnOrdnerTeil(svProzess)) + "/self").c_str(), acSelbst, sizeof acSelbst);
  bEigener = iLaenge > 0 && std::string_view(acSelbst, static_cast<std::size_t>(iLaenge)) == svfnLetzterName(svProzess);
  return true;
}

// The rule of protected links: in a folder that is sticky and writable by
// others (/tmp), anyone may have planted a link, so it is followed only
// where it belongs to the user running or to the folder's owner.
bool bfnVerknuepfungFolgen(const std::string& stOrdner, const struct stat& sVerknuepfung) {
  struct stat sOrdner;
  if (::stat(stOrdner.empty() ? "/" : stOrdner.c_str(), &sOrdner) != 0) return false;
  if ((sOrdner.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return sVerknuepfung.st_uid == ::geteuid() || sVerknuepfung.st_uid == sOrdner.st_uid;
}

// A walk along a path, name by name, following symbolic links by the
// text they read as the system does: the folder reached so far, the names
// still to go (the next one last), and what the walk found once it ends.
struct SGang {
  std::string stOrt;  // absolute and free of links, "" for the root
  std::vector<std::string> vcRest;
  int iVerknuepfungen = 0;
  bool bFertig = false;
  SWeg weg;
};

// Every folder part of a path told so far, walked once.
std::unordered_map<std::string, SGang> mpOrdnerGaenge;

// Puts the names of a path on the walk, so that its first one comes next.
void vfnNamenAuflegen(std::string_view svPfad, std::vector<std::string>& vcRest) {
  std::vector<std::string> vcNamen;
  for (std::size_t u = 0; u <= svPfad.size();) {
    const std::size_t uEnde = std::min(svPfad.find('/', u), svPfad.size());
    if (uEnde > u) vcNamen.emplace_back(svPfad.substr(u, uEnde - u));
    u = uEnde + 1;
  }
  vcRest.insert(vcRest.end(), vcNamen.rbegin(), vcNamen.rend());
}

// The walk's start: the root for an absolute path, else the working folder.
SGang sfnGangBeginnen(std::string_view svPfad) {
  SGang gang;
  if (svPfad.empty() || svPfad[0] != '/') {
    if (stArbeitsordner.empty()) {
      char acOrdner[PATH_MAX];
      if (::getcwd(acOrdner, sizeof acOrdner) == nullptr) {
        gang.bFertig = true;  // a working folder gone: no link or descriptor folder can be told
        return gang;
      }
      stArbeitsordner = acOrdner;
    }
    gang.stOrt = stArbeitsordner == "/" ? std::string() : stArbeitsordner;
  }
  vfnNamenAuflegen(svPfad, gang.vcRest);
  return gang;
}

// The entry of a descriptor folder that the walk reached. As the path's
// last name it is that descriptor; within the path it is a folder that a
// descriptor holds, which the run goes through only for a descriptor the
// caller gave it.
void vfnDeskriptorErreicht(SGang& gang, int iNummer, bool bEigener, bool bLetzter) {
  gang.bFertig = true;
  if (bLetzter) {
    gang.weg.iNummer = iNummer;
    gang.weg.bEigener = bEigener;
  } else {
    gang.weg.bGesperrt = !(bEigener && bfnVomAufrufer(iNummer));
  }
}

// One name of the walk. bOrdner: the walk goes along a folder part only,
// so even its last name has more after it.
void vfnSchritt(SGang& gang, bool bOrdner) {
  const std::string stName = std::move(gang.vcRest.back());
  gang.vcRest.pop_back();
  if (stName == ".") return;
  if (stName == "..") {
    gang.stOrt = std::string(svfnOrdnerTeil(gang.stOrt));
    return;
  }
  const bool bLetzter = gang.vcRest.empty() && !bOrdner;
  bool bEigener = false;
  const int iNummer = ifnNummer(stName);
  if (iNummer >= 0 && bfnDeskriptorOrdner(gang.stOrt, bEigener))
    return vfnDeskriptorErreicht(gang, iNummer, bEigener, bLetzter);
  std::string stWeiter = gang.stOrt + "/" + stName;
  struct stat sInfo;
  // What does not exist (yet) holds no link.
  if (::lstat(stWeiter.c_str(), &sInfo) != 0) {
    gang.bFertig = true;
    return;
  }
  if (!S_ISLNK(sInfo.st_mode)) {
    gang.bFertig = !S_ISDIR(sInfo.st_mode);
    gang.stOrt = std::move(stWeiter);
    return;
  }
  if (!bfnVerknuepfungFolgen(gang.stOrt, sInfo)) {
    gang.weg.bGesperrt = true;
    gang.bFertig = true;
    return;
  }
  char acZiel[PATH_MAX];
  const ssize_t iLaenge = ::readlink(stWeiter.c_str(), acZiel, sizeof acZiel);
  // A chain of links that does not end fails where the file is opened.
  if (++gang.iVerknuepfungen > kiVerknuepfungen || iLaenge <= 0 || static_cast<std::size_t>(iLaenge) >= sizeof acZiel) {
    gang.bFertig = true;
    return;
  }
  if (acZiel[0] == '/') gang.stOrt.clear();
  vfnNamenAuflegen(std::string_view(acZiel, static_cast<std::size_t>(iLaenge)), gang.vcRest);
}

// The walk along a folder part of a path as given ("out/", "/tmp/", "" for
// none), worked out once: every name of the same folder starts from it.
const SGang& rfnOrdnerGang(const std::string& stOrdner) {
  auto it = mpOrdnerGaenge.find(stOrdner);
  if (it != mpOrdnerGaenge.end()) return it->second;
  SGang gang = sfnGangBeginnen(stOrdner.empty() ? std::string_view(".") : std::string_view(stOrdner));
  while (!gang.bFertig && !gang.vcRest.empty()) vfnSchritt(gang, true);
  return mpOrdnerGaenge.emplace(stOrdner, std::move(gang)).first->second;
}

// Where a path leads (see SWeg), worked out once per path.
const SWeg& rfnWeg(const std::string& stPfad) {
  auto it = mpWege.find(stPfad);
  if (it != mpWege.end()) return it->second;
  const std::size_t uName = stPfad.rfind('/') + 1;
  SGang gang = rfnOrdnerGang(stPfad.substr(0, uName));
  if (!gang.bFertig) {
    gang.vcRest.emplace_back(stPfad.substr(uName));
    while (!gang.bFertig && !gang.vcRest.empty()) vfnSchritt(gang, false);
  }
  return mpWege.emplace(stPfad, gang.weg).first->second;
}

// Whether the run may not write where a path leads: a way through a link
// it may not follow, or a descriptor that the caller did not give it.
bool bfnWegGesperrt(const SWeg& weg) {
  return weg.bGesperrt || (weg.iNummer >= 0 && !(weg.bEigener && bfnVomAufrufer(weg.iNummer)));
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

bool bfnNichtAnlegbar(const std::string& stPfad) { return bfnWegGesperrt(rfnWeg(stPfad)); }

SAusgabeArt sfnAusgabeArt(const std::string& stPfad) {
  SAusgabeArt art;
  const SWeg& weg = rfnWeg(stPfad);
  if (bfnWegGesperrt(weg)) {
    art.eArt = eArtNichtAnlegbar;
    return art;
  }
  if (weg.iNummer >= 0) {
    art.eArt = eArtDeskriptor;
    art.iFd = weg.iNummer;
    return art;
  }
  struct stat sInfo;
  if (::stat(stPfad.c_str(), &sInfo) == 0 && !S_ISREG(sInfo.st_mode) && !S_ISDIR(sInfo.st_mode)) art.eArt = eArtGeraet;
  return art;
}

int ifnLogDeskriptor(const std::string& stPfad) {
  struct stat sInfo;
  if (::stat(stPfad.c_str(), &sInfo) == 0 && (S_ISREG(sInfo.st_mode) || S_ISFIFO(sInfo.st_mode))) {
    for (int iFd : {STDOUT_FILENO, STDERR_FILENO}) {
      struct stat sOffen;
      if (::fstat(iFd, &sOffen) == 0 && sOffen.st_dev == sInfo.st_dev && sOffen.st_ino == sInfo.st_ino) return iFd;
    }
  }
  const SAusgabeArt art = sfnAusgabeArt(stPfad);
  return art.eArt == eArtDeskriptor ? art.iFd : -1;
}

bool bfnSchreibbar(int iFd) {
  const int iFlags = ::fcntl(iFd, F_GETFL);
  return iFlags >= 0 && (iFlags & O_ACCMODE) != O_RDONLY;
}

void vfnAusgabeArtZuruecksetzen() {
  mpWege.clear();
  mpOrdnerGaenge.clear();
  stArbeitsordner.clear();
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
