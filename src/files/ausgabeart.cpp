#include "files/ausgabeart.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NInternalsAusgabe {

namespace {

// Every path told so far -> the number of the descriptor it names, -1: none.
std::unordered_map<std::string, int> mpDeskriptoren;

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

// A file name of digits only (a descriptor number), else -1.
int ifnNummer(const std::string& stName) {
  if (stName.empty() || stName.size() > 9 || stName.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(stName.c_str());
}

// Whether the folder is where this process finds its descriptors by
// number (/dev/fd, /proc/self/fd and the links that lead there).
bool bfnDeskriptorOrdner(const std::string& stOrdner) {
  char acEcht[PATH_MAX];
  if (::realpath(stOrdner.c_str(), acEcht) == nullptr) return false;
  const std::string stEcht(acEcht);
  return stEcht == "/proc/" + std::to_string(static_cast<long>(::getpid())) + "/fd" || stEcht == "/proc/self/fd" ||
         stEcht == "/dev/fd";
}

// The number of the descriptor whose entry a path names, following
// symbolic links by the text they read up to that entry (whose own link
// text is no path), whether a descriptor of that number is open or not;
// -1 for a path that leads to no such entry.
int ifnDeskriptorErmitteln(std::string stPfad) {
  for (int iSchritt = 0; iSchritt < 40; ++iSchritt) {
    const std::size_t uStrich = stPfad.rfind('/');
    const std::string stOrdner =
        uStrich == std::string::npos ? std::string(".") : stPfad.substr(0, uStrich == 0 ? 1 : uStrich);
    const int iNummer = ifnNummer(uStrich == std::string::npos ? stPfad : stPfad.substr(uStrich + 1));
    if (iNummer >= 0 && bfnDeskriptorOrdner(stOrdner)) return iNummer;
    struct stat sInfo;
    if (::lstat(stPfad.c_str(), &sInfo) != 0 || !S_ISLNK(sInfo.st_mode)) return -1;
    char acZiel[PATH_MAX];
    const ssize_t iLaenge = ::readlink(stPfad.c_str(), acZiel, sizeof acZiel);
    if (iLaenge <= 0 || static_cast<std::size_t>(iLaenge) >= sizeof acZiel) return -1;
    const std::string stZiel(acZiel, static_cast<std::size_t>(iLaenge));
    stPfad = stZiel[0] == '/' ? stZiel : stOrdner + "/" + stZiel;
  }
  return -1;
}

// The number a path names (see ifnDeskriptorErmitteln), worked out once.
int ifnDeskriptorNummer(const std::string& stPfad) {
  auto it = mpDeskriptoren.find(stPfad);
  if (it == mpDeskriptoren.end()) it = mpDeskriptoren.emplace(stPfad, ifnDeskriptorErmitteln(stPfad)).first;
  return it->second;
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
  // any file of the run could take them; opened for reading only, they
  // take no text, as the closed ones did not.
  for (int iFd : {STDOUT_FILENO, STDERR_FILENO})
    if (::fcntl(iFd, F_GETFD) == -1 && errno == EBADF) {
      const int iPlatz = ::open("/dev/null", O_RDONLY | O_NOCTTY);
      if (iPlatz >= 0 && iPlatz != iFd) ::close(iPlatz);
    }
  vcAufrufer = vcfnOffeneDeskriptoren();
  bAufruferGemerkt = true;
}

SAusgabeArt sfnAusgabeArt(const std::string& stPfad) {
  SAusgabeArt art;
  const int iNummer = ifnDeskriptorNummer(stPfad);
  if (iNummer >= 0) {
    art.eArt = bfnVomAufrufer(iNummer) ? eArtDeskriptor : eArtKeinDeskriptor;
    art.iFd = art.eArt == eArtDeskriptor ? iNummer : -1;
    return art;
  }
  struct stat sInfo;
  if (::stat(stPfad.c_str(), &sInfo) == 0 && !S_ISREG(sInfo.st_mode) && !S_ISDIR(sInfo.st_mode)) art.eArt = eArtGeraet;
  return art;
}

bool bfnFremderDeskriptor(const std::string& stPfad) {
  const int iNummer = ifnDeskriptorNummer(stPfad);
  return iNummer >= 0 && !bfnVomAufrufer(iNummer);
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
  mpDeskriptoren.clear();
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
