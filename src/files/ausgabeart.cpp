#include "files/ausgabeart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

namespace NInternalsAusgabe {

namespace {

// Every path told so far -> the descriptor it stands for, -1: none.
std::unordered_map<std::string, int> mpDeskriptoren;

// The passing-on buffer of the log writes whenever it holds this much.
constexpr std::size_t kuLogPuffer = 64 * 1024;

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

// The open descriptor that a path stands for, following symbolic links by
// the text they read up to the entry of a descriptor (whose own link text
// is no path); -1 for none.
int ifnDeskriptorErmitteln(std::string stPfad) {
  for (int iSchritt = 0; iSchritt < 40; ++iSchritt) {
    const std::size_t uStrich = stPfad.rfind('/');
    const std::string stOrdner =
        uStrich == std::string::npos ? std::string(".") : stPfad.substr(0, uStrich == 0 ? 1 : uStrich);
    const int iNummer = ifnNummer(uStrich == std::string::npos ? stPfad : stPfad.substr(uStrich + 1));
    if (iNummer >= 0 && bfnDeskriptorOrdner(stOrdner)) return ::fcntl(iNummer, F_GETFD) != -1 ? iNummer : -1;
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

// Writes as much of the text as the descriptor takes; the count written.
std::size_t ufnSchreiben(int iFd, const char* p, std::size_t n) {
  std::size_t uGeschrieben = 0;
  while (uGeschrieben < n) {
    const ssize_t i = ::write(iFd, p + uGeschrieben, n - uGeschrieben);
    if (i < 0 && errno == EINTR) continue;
    if (i <= 0) break;
    uGeschrieben += static_cast<std::size_t>(i);
  }
  return uGeschrieben;
}

}  // namespace

}  // namespace NInternalsAusgabe

namespace NAusgabe {

using namespace NInternalsAusgabe;

SAusgabeArt sfnAusgabeArt(const std::string& stPfad) {
  auto it = mpDeskriptoren.find(stPfad);
  if (it == mpDeskriptoren.end()) it = mpDeskriptoren.emplace(stPfad, ifnDeskriptorErmitteln(stPfad)).first;
  SAusgabeArt art;
  if (it->second >= 0) {
    art.eArt = eArtDeskriptor;
    art.iFd = it->second;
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

void vfnAusgabeArtZuruecksetzen() { mpDeskriptoren.clear(); }

bool bfnGanzSchreiben(int iFd, const char* pText, std::size_t uLaenge) {
  // Where the text begins in a regular file: at its end when it appends.
  struct stat sInfo;
  off_t lAnfang = -1;
  if (::fstat(iFd, &sInfo) == 0 && S_ISREG(sInfo.st_mode)) {
    const int iFlags = ::fcntl(iFd, F_GETFL);
    lAnfang = iFlags >= 0 && (iFlags & O_APPEND) != 0 ? sInfo.st_size : ::lseek(iFd, 0, SEEK_CUR);
  }
  if (ufnSchreiben(iFd, pText, uLaenge) == uLaenge) return true;
  // Only a text that stood past the earlier end is taken back: what it
  // wrote over cannot be.
  if (lAnfang >= 0 && lAnfang >= sInfo.st_size) (void)::ftruncate(iFd, sInfo.st_size);
  return false;
}

bool CDeskriptorPuffer::bmfWeitergeben() {
  if (bFehler_) return false;
  if (!stText_.empty() && ufnSchreiben(iFd_, stText_.data(), stText_.size()) != stText_.size()) bFehler_ = true;
  stText_.clear();
  return !bFehler_;
}

bool CDeskriptorPuffer::bmfAbschliessen() {
  if (!bSammeln_) return bmfWeitergeben();
  if (!bFehler_ && !bfnGanzSchreiben(iFd_, stText_.data(), stText_.size())) bFehler_ = true;
  std::string().swap(stText_);
  return !bFehler_;
}

CDeskriptorPuffer::int_type CDeskriptorPuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CDeskriptorPuffer::xsputn(const char* p, std::streamsize n) {
  if (bFehler_ || n <= 0) return 0;
  stText_.append(p, static_cast<std::size_t>(n));
  if (!bSammeln_ && stText_.size() >= kuLogPuffer && !bmfWeitergeben()) return 0;
  return n;
}

int CDeskriptorPuffer::sync() {
  if (bSammeln_) return bFehler_ ? -1 : 0;
  return bmfWeitergeben() ? 0 : -1;
}

}  // namespace NAusgabe
