#include "source/source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <boost/lexical_cast.hpp>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "diagnostics/messages.h"
#include "files/dateiabgleich.h"
#include "base/options.h"
#include "base/quelltext.h"
#include "predefined/predefines.h"
#include "types/eibhelper.h"
#include "types/verdeckt.h"

namespace NDatei {

namespace {

using NMeldungen::cMsg;

// Error numbers of the two reader faults that have no enumerator yet.
const NMeldungen::EMeldungenID keVersionKeineZahl = NMeldungen::eFehler80;
const NMeldungen::EMeldungenID keRekursivesInclude = NMeldungen::eFehler84;

// The compiler's own version number, compared with #break_if_older_version.
const char* const kstEigeneVersion = "5.401";

// The preprocessor symbols; directives of any file change them for every
// file read later.
std::vector<std::string>& vcfnSymbole() { return NVordefiniert::vcDefines; }

// Files being read at this moment, outermost first, by their identity
// (device and inode, whatever path names them): an #include of one of them
// would never end.
using TKennung = std::pair<dev_t, ino_t>;
std::vector<TKennung> vcOffeneDateien;

// Bytes of all files read in this run.
std::size_t uGelesenGesamt = 0;
// Lines of all files read in this run whose lines it keeps.
std::size_t uZeilenGesamt = 0;

// Counts uZeilen more kept lines of the file stPfad; past the limit the run
// ends before they are kept.
void vfnZeilenZaehlen(std::size_t uZeilen, const std::string& stPfad) {
  if (uZeilen > kuHoechstZeilen - uZeilenGesamt)
    NMeldungen::vfnDateiUngeeignet(stPfad, NMeldungen::eMangelZuVieleZeilen);
  uZeilenGesamt += uZeilen;
}

bool bfnWeiss(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Index of the last character that is not white space, 0 when there is none.
std::size_t ufnLetztesZeichen(const std::string& st) {
  for (std::size_t i = st.size(); i > 0; --i)
    if (!bfnWeiss(st[i - 1])) return i - 1;
  return 0;
}

void vfnOhneWagenruecklauf(std::string& st) {
  if (st.find('\r') == std::string::npos) return;
  st.erase(std::remove(st.begin(), st.end(), '\r'), st.end());
}

std::string stfnOhneZeichen(const std::string& st, const std::string& stZeichen) {
  std::string stErgebnis;
  for (char c : st)
    if (stZeichen.find(c) == std::string::npos) stErgebnis += c;
  return stErgebnis;
}

// A directive: after any blanks and tabs the text begins with the keyword.
bool bfnDirektive(const std::string& st, std::string_view svWort, std::string& stRest) {
  const std::size_t uStart = st.find_first_not_of(" \t");
  if (uStart == std::string::npos || st.compare(uStart, svWort.size(), svWort) != 0) return false;
  stRest = st.substr(uStart + svWort.size());
  return true;
}

// An input file opened for reading. Only a regular file or a pipe is read (a
// device could deliver without end, a directory holds no lines), and only
// while all files of the run stay within the size limit; every refusal ends
// the run with status 2 and says why. A pipe is opened in the ordinary way:
// a named pipe waits for its writer, as any reader of it does (the pipe of
// another program's output has its writer already). Anything else is opened
// without blocking (a device could wait for ever), and its type is then
// taken from the open file itself. pVorher is the status of the path when
// the caller has just asked for it; sInfo receives that of the open file.
int ifnOeffnen(const std::string& stPfad, struct stat& sInfo, const struct stat* pVorher = nullptr) {
  const bool bRohr = pVorher != nullptr ? S_ISFIFO(pVorher->st_mode)
                                        : ::stat(stPfad.c_str(), &sInfo) == 0 && S_ISFIFO(sInfo.st_mode);
  const int iFd = ::open(stPfad.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | (bRohr ? 0 : O_NONBLOCK));
  if (iFd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
      NMeldungen::vfnDateiFehlt(stPfad);
    // Something that cannot be opened (a socket) is no file to read either.
    struct stat sArt;
    const bool bKeineDatei = ::stat(stPfad.c_str(), &sArt) == 0 && !S_ISREG(sArt.st_mode);
    NMeldungen::vfnDateiUngeeignet(stPfad,
                                   bKeineDatei ? NMeldungen::eMangelKeineDatei : NMeldungen::eMangelNichtLesbar);
  }
  NMeldungen::EDateiMangel eMangel = NMeldungen::eMangelNichtLesbar;
  bool bGut = ::fstat(iFd, &sInfo) == 0;
  // A pipe that took the place of another file meanwhile is read all the same.
  if (bGut && S_ISFIFO(sInfo.st_mode) && !bRohr) bGut = ::fcntl(iFd, F_SETFL, 0) == 0;
  if (bGut && S_ISDIR(sInfo.st_mode)) {
    eMangel = NMeldungen::eMangelVerzeichnis;
    bGut = false;
  } else if (bGut && !S_ISREG(sInfo.st_mode) && !S_ISFIFO(sInfo.st_mode)) {
    eMangel = NMeldungen::eMangelKeineDatei;
    bGut = false;
  } else if (bGut && static_cast<std::uintmax_t>(sInfo.st_size) > kuHoechstGroesse - uGelesenGesamt) {
    eMangel = NMeldungen::eMangelZuGross;
    bGut = false;
  }
  if (!bGut) {
    ::close(iFd);
    NMeldungen::vfnDateiUngeeignet(stPfad, eMangel);
  }
  // No output of the run may be this file.
  NAusgabe::vfnEingabeGeoeffnet(stPfad, sInfo);
  return iFd;
}

// Reads from the open file at the end of stText, at most uHoechstens bytes
// (fewer only at the end of the file). False when reading failed.
bool bfnLesen(int iFd, std::string& stText, std::size_t uHoechstens) {
  const std::size_t uAlt = stText.size();
  stText.resize(uAlt + uHoechstens);
  std::size_t uGelesen = 0;
  while (uGelesen < uHoechstens) {
    const ssize_t iStueck = ::read(iFd, &stText[uAlt + uGelesen], uHoechstens - uGelesen);
    if (iStueck < 0 && errno == EINTR) continue;
    if (iStueck < 0) {
      stText.resize(uAlt + uGelesen);
      return false;
    }
    if (iStueck == 0) break;
    uGelesen += static_cast<std::size_t>(iStueck);
  }
  stText.resize(uAlt + uGelesen);
  return true;
}

// The whole content of an input file, opened by ifnOeffnen (pVorher and
// sInfo as there).
std::string stfnInhalt(const std::string& stPfad, struct stat& sInfo, const struct stat* pVorher = nullptr) {
  const int iFd = ifnOeffnen(stPfad, sInfo, pVorher);
  // Read up to one byte past the limit: a file that grows meanwhile is
  // caught too.
  const std::size_t uRest = kuHoechstGroesse - uGelesenGesamt;
  std::string stInhalt;
  stInhalt.reserve(std::min<std::size_t>(S_ISREG(sInfo.st_mode) ? static_cast<std::size_t>(sInfo.st_size) : 0, uRest) +
                   1);
  bool bGut = true;
  for (;;) {
    const std::size_t uVorher = stInhalt.size();
    // The room reserved for the size the file had; beyond it (a file that
    // grows) twice what was read so far.
    const std::size_t uStueck = stInhalt.capacity() > uVorher ? stInhalt.capacity() - uVorher
                                                               : std::max<std::size_t>(uVorher, 4096);
    bGut = bfnLesen(iFd, stInhalt, std::min(uStueck, uRest + 1 - uVorher));
    if (!bGut || stInhalt.size() == uVorher || stInhalt.size() > uRest) break;
  }
  ::close(iFd);
  if (!bGut) NMeldungen::vfnDateiUngeeignet(stPfad, NMeldungen::eMangelNichtLesbar);
  if (stInhalt.size() > uRest) NMeldungen::vfnDateiUngeeignet(stPfad, NMeldungen::eMangelZuGross);
  uGelesenGesamt += stInhalt.size();
  return stInhalt;
}

// A regular file read for an #include or as a macro library, kept for the
// next reading of it: a file included (or listed) again and again is read
// once, and each later reading asks the system for its status only. Its
// bytes are taken again while the path names the same file (device and
// inode) with the same size and times. Every change stamps the file's
// status-change time with the clock of that moment, so a file is kept only
// when that stamp lies before the moment its reading began (bfnAlterStand):
// a file changed within the clock's present tick could change again under
// the same stamp.
struct SBehalten {
  struct stat sInfo;  // the status of the open file that was read
  std::shared_ptr<const std::string> pInhalt;
};
std::map<std::pair<dev_t, ino_t>, SBehalten> mpBehalten;

bool bfnGleicheZeit(const struct timespec& t1, const struct timespec& t2) {
  return t1.tv_sec == t2.tv_sec && t1.tv_nsec == t2.tv_nsec;
}

bool bfnVorher(const struct timespec& t1, const struct timespec& t2) {
  return t1.tv_sec < t2.tv_sec || (t1.tv_sec == t2.tv_sec && t1.tv_nsec < t2.tv_nsec);
}

// True when no change after tBeginn can carry the stamp tAenderung. A file
// system that stamps whole seconds (no nanoseconds), some every two
// seconds, needs the stamp two seconds before.
bool bfnAlterStand(const struct timespec& tAenderung, const struct timespec& tBeginn) {
  if (tAenderung.tv_nsec == 0) return tAenderung.tv_sec + 2 <= tBeginn.tv_sec;
  return bfnVorher(tAenderung, tBeginn);
}

bool bfnUnveraendert(const struct stat& sAlt, const struct stat& sNeu) {
  return sAlt.st_size == sNeu.st_size && bfnGleicheZeit(sAlt.st_mtim, sNeu.st_mtim) &&
         bfnGleicheZeit(sAlt.st_ctim, sNeu.st_ctim);
}

// The bytes of a kept file taken again count and are checked as a reading
// of them: the size limit of all files read, and the comparison with the
// outputs.
std::shared_ptr<const std::string> pfnWiederGelesen(const std::string& stPfad, const struct stat& sInfo,
                                                    const SBehalten& behalten) {
  const std::size_t uGroesse = behalten.pInhalt->size();
  if (uGroesse > kuHoechstGroesse - uGelesenGesamt)
    NMeldungen::vfnDateiUngeeignet(stPfad, NMeldungen::eMangelZuGross);
  NAusgabe::vfnEingabeGeoeffnet(stPfad, sInfo);
  uGelesenGesamt += uGroesse;
  return behalten.pInhalt;
}

// The content of an included file or a library: the bytes kept from an
// earlier reading of it while it is unchanged, else read anew (and kept when
// it is a regular file). A pipe is read each time, as every reader of it
// does. pVorher is the status of the path when the caller has just asked
// for it (else it is asked here, at every reading: the file may have changed
// since the last one, however short the time between them); sInfo receives
// that of the file read.
std::shared_ptr<const std::string> pfnBehaltenerInhalt(const std::string& stPfad, const struct stat* pVorher,
                                                       struct stat& sInfo) {
  struct stat sVorher;
  const bool bDa = pVorher != nullptr || ::stat(stPfad.c_str(), &sVorher) == 0;
  if (pVorher != nullptr) sVorher = *pVorher;
  if (bDa && S_ISREG(sVorher.st_mode)) {
    const auto it = mpBehalten.find({sVorher.st_dev, sVorher.st_ino});
    if (it != mpBehalten.end() && bfnUnveraendert(it->second.sInfo, sVorher)) {
      sInfo = sVorher;
      return pfnWiederGelesen(stPfad, sVorher, it->second);
    }
  }
  // Before the file is opened: a change from here on carries a later stamp.
  struct timespec tBeginn {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &tBeginn);
  auto pInhalt = std::make_shared<const std::string>(stfnInhalt(stPfad, sInfo, bDa ? &sVorher : nullptr));
  // A file whose size tells nothing of its bytes (as the system's own
  // status files) is read each time.
  const bool bBehalten = S_ISREG(sInfo.st_mode) && static_cast<std::uintmax_t>(sInfo.st_size) == pInhalt->size() &&
                         bfnAlterStand(sInfo.st_ctim, tBeginn);
  if (bBehalten) mpBehalten[{sInfo.st_dev, sInfo.st_ino}] = SBehalten{sInfo, pInhalt};
  return pInhalt;
}

// The physical lines of a file, one after the other. A line ends at a line
// feed; the text after the last line feed is a line too. A file without any
// line feed but with carriage returns (as old editors wrote it) ends its
// lines at the carriage returns. A UTF-8 byte-order mark at the start is no
// text. Every other carriage return is removed from its line.
class CZeilen {
 public:
  explicit CZeilen(std::shared_ptr<const std::string> pInhalt) : pInhalt_(std::move(pInhalt)), stInhalt_(*pInhalt_) {
    static const char kacBom[] = "\xEF\xBB\xBF";
    if (stInhalt_.compare(0, 3, kacBom) == 0) uPos_ = 3;
    if (stInhalt_.find('\n') == std::string::npos && stInhalt_.find('\r') != std::string::npos) cEnde_ = '\r';
  }
  bool bmfMehr() const { return !bFertig_; }
  std::size_t umfGroesse() const { return stInhalt_.size(); }
  // The number of lines the file holds, as the line limit counts them: one
  // per line end, and one for text after the last line end. The empty line
  // the reader delivers after a final line end (or for an empty file) is no
  // line of the file.
  std::size_t umfZeilen() const {
    const auto itAnfang = stInhalt_.begin() + static_cast<std::ptrdiff_t>(uPos_);
    const std::size_t uEnden = static_cast<std::size_t>(std::count(itAnfang, stInhalt_.end(), cEnde_));
    const bool bRest = uPos_ < stInhalt_.size() && stInhalt_.back() != cEnde_;
    return uEnden + (bRest ? 1 : 0);
  }
  std::string stmfNaechste() {
    const std::size_t uEnde = stInhalt_.find(cEnde_, uPos_);
    std::string st;
    if (uEnde == std::string::npos) {
      st = stInhalt_.substr(uPos_);
      bFertig_ = true;
    } else {
      st = stInhalt_.substr(uPos_, uEnde - uPos_);
      uPos_ = uEnde + 1;
    }
    vfnOhneWagenruecklauf(st);
    return st;
  }

 private:
  const std::shared_ptr<const std::string> pInhalt_;  // shared with the files kept for the next #include
  const std::string& stInhalt_;
  std::size_t uPos_ = 0;
  char cEnde_ = '\n';
  bool bFertig_ = false;
};

void vfnQuelleLesen(NBasis::SQuelltext& quelle, const std::string& stDatei, const std::string& stPfad,
                    const struct stat* pVorher, EDateiOptionen eModus);

// One call of the reader on one file.
class CLeser {
 public:
  CLeser(NBasis::SQuelltext& quelle, const std::string& stDatei, EDateiOptionen eModus, CZeilen& zeilen)
      : quelle_(quelle),
        stDatei_(stDatei),
        vcRoh_(quelle.vcRohLaengen),
        vcDateiRoh_(quelle.mpRohLaengen[stDatei]),
        zeilen_(zeilen) {
    // A file read a second time (included twice) measures its lines anew.
    vcDateiRoh_.clear();
    if (eModus == eDateiMakroLib)
      stPraefix_ = cMsg.stmfMakro("Beim Lesen der Makrolib \"") + NBasis::stfnPfad(stDatei) +
                   cMsg.stmfMakro("\" trat folgender Fehler auf:\n ");
  }

  void vmfLesen() {
    while (zeilen_.bmfMehr()) vmfAnweisung();
    // The English row of the text stands in the syntax catalogue.
    if (bOffeneBedingung_)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler93, cMsg.stmfSyntax("#endif fehlt in Datei ") + stDatei_);
  }

 private:
  NBasis::SQuelltext& quelle_;
  const std::string stDatei_;
  std::vector<unsigned>& vcRoh_;      // every physical line, in reading order
  std::vector<unsigned>& vcDateiRoh_; // the lines of this file
  CZeilen& zeilen_;            // the physical lines still to read
  unsigned uZaehler_ = 0;      // 0-based number of the next physical line
  int iKlammern_ = 0;          // running brace balance of this file
  bool bAktiv_ = true;         // false while a conditional skips lines
  bool bOffeneBedingung_ = false;
  std::string stPraefix_;  // names the library in mode 2
  std::string stLetzte_;   // the physical line read last, as read
  std::size_t uStueckZeilen_ = 0;  // physical lines of the statement being read, so far

  std::string stmfNaechsteZeile() { return zeilen_.stmfNaechste(); }

  // A text of the statement being read as a message quotes it: the lines
  // read before it tell whether its rows carry device keys or which of its
  // lines may be an FTP or mail password; secrets show "****". Only an error
  // asks, so the walk over the lines read costs nothing else.
  std::string stmfGezeigt(const std::string& stText) const {
    NVelqor::SGeheimLage lage;
    for (const std::string& st : quelle_.vcZeilen) NVelqor::vfnGeheimLage(st, lage);
    return NVelqor::stfnGeheimnisseVerdeckt(stText, lage, uStueckZeilen_);
  }

  [[noreturn]] void vmfFehler31(const char* kstText) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler31,
                                  stPraefix_ + cMsg.stmfSyntax(kstText) + " in >" + stmfGezeigt(stLetzte_) + "<");
  }

  std::string stmfZeilenAngabe(unsigned uZeile1) {
    return cMsg.stmfSyntax("Syntaxfehler in Zeile:") + "[" + std::to_string(uZeile1) + "]" +
           cMsg.stmfSyntax(" in der Datei \"") + stDatei_ + "\"";
  }

  // Statement level: one physical line and, when it asks for it, the lines
  // joined to it.
  void vmfAnweisung() {
    const std::string stZeile = stmfNaechsteZeile();
    stLetzte_ = stZeile;
    uStueckZeilen_ = 1;
    std::string stText = stZeile;
    iKlammern_ += ifnOffeneKlammer(stZeile);
    const unsigned uAnfang = uZaehler_;
    if (stZeile.empty()) {
      vmfRoh(0);
      ++uZaehler_;
      vmfAbschliessen(std::move(stText), uAnfang);
      return;
    }
    if (iKlammern_ != 0) stText = stfnKommentarWandeln(stZeile);
    if (bmfDirektive(stText, uZaehler_, false)) {
      quelle_.vmfZeile("//" + stText, NBasis::TUrsprung(static_cast<int>(uZaehler_), stDatei_));
      vmfRoh(static_cast<unsigned>(stZeile.size()));
      ++uZaehler_;
      return;
    }
    vmfRoh(static_cast<unsigned>(stZeile.size()));
    ++uZaehler_;
    vmfVerbinden(stText);
    vmfAbschliessen(std::move(stText), uAnfang);
  }

  bool bmfBackslashBei(const std::string& stText, std::size_t uL) const {
    // L can lie past the end after two backslashes were cut and only a
    // directive or skipped line followed: no backslash is there then.
    return uL < stText.size() && stText[uL] == '\\';
  }

  // Joins lines while a brace is open or the statement ends in a backslash.
  void vmfVerbinden(std::string& stText) {
    std::size_t uL = ufnLetztesZeichen(stText);
    while (iKlammern_ > 0 || bmfBackslashBei(stText, uL)) {
      const bool bBackslash = bmfBackslashBei(stText, uL);
      if (bBackslash) {
        vcRoh_.back() -= std::min(vcRoh_.back(), 2u);
        vcDateiRoh_.back() -= std::min(vcDateiRoh_.back(), 2u);
      }
      if (!zeilen_.bmfMehr()) return;  // the statement keeps its backslashes
      if (iKlammern_ == 0) {
        if (uL + 1 != stText.size() || uL == 0)
          vmfFehler31("Zeilenumbruch mit exakt zwei >\\<-Zeichen am Ende (Leerzeichen beachten)");
        if (stText[uL - 1] != '\\') vmfFehler31("Zeilenumbruch erfolgt mit zwei >\\<-Zeichen am Ende ");
      }
      bool bFortgesetzterKommentar = false;
      if (bBackslash && uL >= 1 && stText[uL - 1] == '\\') {
        // The two backslashes themselves go, also when blanks follow them
        // inside an open brace.
        stText.erase(uL - 1, 2);
        bFortgesetzterKommentar = bfnGanzzeilenKommentar(stText);
      }
      std::string stZeile = stmfNaechsteZeile();
      const bool bWarNull = iKlammern_ == 0;
      if (!bFortgesetzterKommentar) iKlammern_ += ifnOffeneKlammer(stZeile);
      if (!bWarNull) stZeile = stfnKommentarWandeln(stZeile);
      stLetzte_ = stZeile;
      ++uStueckZeilen_;
      vmfRoh(static_cast<unsigned>(stZeile.size()));
      ++uZaehler_;
      if (bmfDirektive(stZeile, uZaehler_ - 1, true)) {
        // A directive or skipped line adds no text to the statement: the
        // file's own lengths, which place a column of the statement on its
        // physical line, count it as empty.
        vcDateiRoh_.back() = 0;
        continue;
      }
      stText += stZeile;
      uL = ufnLetztesZeichen(stText);
    }
  }

  // Appends the finished statement with the origin of its first line. Both
  // go in together so that the entries of a file included inside the join
  // keep their own origins at their own indices.
  void vmfAbschliessen(std::string&& stText, unsigned uAnfang) {
    const bool bKommentar = bfnGanzzeilenKommentar(stText);
    if (iKlammern_ > 0 && !bKommentar) {
      std::string st = stPraefix_ + cMsg.stmfSyntax("Syntaxfehler in Zeile:") + " [" + std::to_string(uZaehler_) +
                       "]\n " + "\"{}\"-" + cMsg.stmfSyntax("Klammern nicht geschlossen") + "\n   in >";
      // The joined text may hold a device key or a web password.
      const std::string stGezeigt = stmfGezeigt(stText);
      if (stGezeigt.size() <= 80)
        st += stGezeigt + "<";
      else
        st += stGezeigt.substr(0, 80) + "< .. \n " + cMsg.stmfSyntax("Weitere Anweisungen folgen.") + "\n";
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler65, st);
    }
    if (iKlammern_ < 0 && !bKommentar)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler64, stPraefix_ + cMsg.stmfSyntax("Syntaxfehler in Zeile:") +
                                                               " [" + std::to_string(uZaehler_) + "] >\n " +
                                                               cMsg.stmfSyntax("Zu viele \"{}\"-Klammern geschlossen") +
                                                               " in >" + stmfGezeigt(stLetzte_) + "<");
    quelle_.vmfZeile(std::move(stText), NBasis::TUrsprung(static_cast<int>(uAnfang), stDatei_));
  }

  void vmfRoh(unsigned uLaenge) {
    vcRoh_.push_back(uLaenge);
    vcDateiRoh_.push_back(uLaenge);
  }

  // Carries out a directive, or passes over a line that a conditional skips.
  // Returns false for an ordinary line. uZeile is the 0-based number of the
  // line; bImJoin tells that a statement is being joined.
  bool bmfDirektive(const std::string& stText, unsigned uZeile, bool bImJoin) {
    // Every directive starts with '#' after the blanks: any other line is
    // ordinary, or skipped while a conditional is off.
    const std::size_t uStart = stText.find_first_not_of(" \t");
    if (uStart == std::string::npos || stText[uStart] != '#') return !bAktiv_;
    std::string stRest;
    if (bfnDirektive(stText, "#ifdef ", stRest)) {
      if (!bfnDefiniert(stfnOhneZeichen(stRest, " \t"))) bAktiv_ = false;
      bOffeneBedingung_ = true;
      return true;
    }
    if (bfnDirektive(stText, "#ifndef ", stRest)) {
      if (bfnDefiniert(stfnOhneZeichen(stRest, " \t"))) bAktiv_ = false;
      bOffeneBedingung_ = true;
      return true;
    }
    if (bfnDirektive(stText, "#endif", stRest)) {
      if (!bOffeneBedingung_)
        NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler90, cMsg.stmfSyntax("#endif ohne vorangehendes #ifdef") +
                                                                 "\n" + stmfZeilenAngabe(uZeile + 1));
      bAktiv_ = true;
      bOffeneBedingung_ = false;
      return true;
    }
    if (!bAktiv_) return true;
    if (bfnDirektive(stText, "#include ", stRest)) {
      vmfEinbinden(bImJoin ? stRest : NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(stRest), uZeile);
      return true;
    }
    if (bfnDirektive(stText, "#define ", stRest)) {
      vcfnSymbole().push_back(stfnOhneZeichen(stRest, " \t"));
      return true;
    }
    if (bfnDirektive(stText, "#undef ", stRest)) {
      std::vector<std::string>& vc = vcfnSymbole();
      const auto it = std::find(vc.begin(), vc.end(), stfnOhneZeichen(stRest, " \t"));
      if (it != vc.end()) vc.erase(it);
      return true;
    }
    if (bfnDirektive(stText, "#break_if_older_version", stRest)) {
      vmfVersionPruefen(stfnOhneZeichen(stRest, " "), uZeile);
      return true;
    }
    return false;
  }

  static bool bfnDefiniert(const std::string& stSymbol) {
    const std::vector<std::string>& vc = vcfnSymbole();
    return std::find(vc.begin(), vc.end(), stSymbol) != vc.end();
  }

  void vmfVersionPruefen(const std::string& stArgument, unsigned uZeile) {
    float fVerlangt = 0;
    try {
      fVerlangt = boost::lexical_cast<float>(stArgument);
    } catch (const boost::bad_lexical_cast&) {
      NMeldungen::vfnAnwenderFehler(
          keVersionKeineZahl, stPraefix_ + cMsg.stmfSyntax("#break_if_older_version erwartet eine Versionsnummer") +
                                  " >" + stArgument + "<\n" + stmfZeilenAngabe(uZeile + 1));
    }
    if (fVerlangt > boost::lexical_cast<float>(kstEigeneVersion))
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler89,
          stPraefix_ + cMsg.stmfUser("\n\n !!**!! Falsche Version Tessaro (Velqor). Upgrade erforderlich !!**!! \n\n"));
  }

  void vmfEinbinden(const std::string& stName, unsigned uZeile) {
    // The system would read the name up to the byte: another file.
    if (stName.find('\0') != std::string::npos)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler18, stPraefix_ + cMsg.stmfUser("NUL-Zeichen in ") +
                                                               "#include: >" + NEibHelfer::stfnNulSichtbar(stName) +
                                                               "<\n" + stmfZeilenAngabe(uZeile + 1));
    const std::string stPfad = NBasis::stfnPfad(stName);
    struct stat sVorher;
    const bool bDa = ::stat(stPfad.c_str(), &sVorher) == 0;
    if (bDa && std::find(vcOffeneDateien.begin(), vcOffeneDateien.end(), TKennung(sVorher.st_dev, sVorher.st_ino)) !=
                   vcOffeneDateien.end())
      NMeldungen::vfnAnwenderFehler(keRekursivesInclude, stPraefix_ +
                                                             cMsg.stmfSyntax("Rekursives #include der Datei ") +
                                                             stName + "\n" + stmfZeilenAngabe(uZeile + 1));
    // The reader recurses once per nested file.
    if (vcOffeneDateien.size() >= kuHoechstTiefe)
      NMeldungen::vfnAnwenderFehler(keRekursivesInclude,
                                    stPraefix_ + cMsg.stmfSyntax("#include zu tief verschachtelt (höchstens 100 Dateien): ") +
                                        stName + "\n" + stmfZeilenAngabe(uZeile + 1));
    vfnQuelleLesen(quelle_, stName, stPfad, bDa ? &sVorher : nullptr, eDateiQuelle);
  }
};

// Reads the source, a macro library or an included file (stPfad with the
// work directory; pVorher its status when the caller has just asked for it,
// else nullptr).
void vfnQuelleLesen(NBasis::SQuelltext& quelle, const std::string& stDatei, const std::string& stPfad,
                    const struct stat* pVorher, EDateiOptionen eModus) {
  const bool bInclude = !vcOffeneDateien.empty();
  struct stat sInfo;
  // Included files and libraries may be read again and again (a library
  // listed many times): their bytes are kept.
  CZeilen zeilen(bInclude || eModus == eDateiMakroLib
                     ? pfnBehaltenerInhalt(stPfad, pVorher, sInfo)
                     : std::make_shared<const std::string>(stfnInhalt(stPfad, sInfo, pVorher)));
  vfnZeilenZaehlen(zeilen.umfZeilen(), stPfad);
  // An included file's lines are generated text, each time it is included.
  if (bInclude) vfnErzeugt(zeilen.umfGroesse(), eErzeugerInclude, stDatei);
  vcOffeneDateien.emplace_back(sInfo.st_dev, sInfo.st_ino);
  CLeser(quelle, stDatei, eModus, zeilen).vmfLesen();
  vcOffeneDateien.pop_back();
}

// The files that files include, learned without reading them for the run
// (see bfnIncludesErkunden): the files scanned so far, by their path, each
// with whether everything reachable from it was learned; and the bytes the
// scans read, within a budget as large as the run's own.
std::unordered_map<std::string, bool> mpErkundet;
std::size_t uErkundetGesamt = 0;

// A file that could not be opened (iFehler the reason) holds nothing to
// learn when the reader would refuse it as missing, or as no file it reads
// (a folder, a device, a socket).
bool bfnNichtsZuLernen(const std::string& stPfad, int iFehler) {
  if (iFehler == ENOENT || iFehler == ENOTDIR || iFehler == ENAMETOOLONG || iFehler == ELOOP) return true;
  struct stat sArt;
  return ::stat(stPfad.c_str(), &sArt) == 0 && !S_ISREG(sArt.st_mode) && !S_ISFIFO(sArt.st_mode);
}

// The bytes of a file for the scan, when it is a regular file within what
// is left of the scan's budget. Nothing else is read: a pipe's bytes
// belong to the reading of the run, and a device may never end. True when
// the file is learned whole: read, or holding nothing to learn (missing, a
// folder, a device, a socket); false for a regular file that cannot be
// opened or read or is beyond the budget, and for a pipe.
bool bfnErkundenInhalt(const std::string& stPfad, std::string& stInhalt) {
  const int iFd = ::open(stPfad.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (iFd < 0) return bfnNichtsZuLernen(stPfad, errno);
  struct stat sInfo;
  const std::size_t uRest = kuHoechstGroesse - uErkundetGesamt;
  bool bGut = ::fstat(iFd, &sInfo) == 0;
  if (bGut && S_ISREG(sInfo.st_mode))
    bGut = static_cast<std::uintmax_t>(sInfo.st_size) <= uRest &&
           bfnLesen(iFd, stInhalt, static_cast<std::size_t>(sInfo.st_size));
  else if (bGut)
    bGut = !S_ISFIFO(sInfo.st_mode);
  ::close(iFd);
  uErkundetGesamt += stInhalt.size();
  return bGut;
}

// The names the #include lines of one file name: every such line counts,
// whatever conditional directive stands around it. False when the file
// could not be learned whole (see bfnErkundenInhalt).
bool bfnIncludeNamen(const std::string& stPfad, std::vector<std::string>& vcNamen) {
  auto pInhalt = std::make_shared<std::string>();
  if (!bfnErkundenInhalt(stPfad, *pInhalt)) return false;
  CZeilen zeilen(std::move(pInhalt));
  std::string stRest;
  while (zeilen.bmfMehr()) {
    if (!bfnDirektive(zeilen.stmfNaechste(), "#include ", stRest)) continue;
    // The system would read a name with a NUL byte up to the byte: the
    // reader refuses it.
    if (stRest.find('\0') == std::string::npos)
      vcNamen.push_back(NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(stRest));
  }
  return true;
}

constexpr std::uint32_t kuKeinVorgaenger = UINT32_MAX;

// A file that one scan reads first: whether it was learned whole (at the
// end: everything reachable from it), and the files of the scan that
// include it.
struct SErkundung {
  std::string stPfad;
  bool bVollstaendig = true;
  std::vector<std::uint32_t> vcVon;
};

// A file to be scanned, and the one of vcNeu that includes it.
struct SZuErkunden {
  std::string stPfad;
  std::uint32_t uVon;
};

// Scans the files reachable from stPfad that no scan read before into
// vcNeu (stPfad first), each once; a file before that is not learned whole
// flaws the file that includes it. A path that the output comparison found
// to name nothing is not opened: it holds nothing to learn.
void vfnNeuErkunden(const std::string& stPfad, std::vector<SErkundung>& vcNeu) {
  std::unordered_map<std::string, std::uint32_t> mpNeu;
  std::vector<SZuErkunden> vcOffen{{stPfad, kuKeinVorgaenger}};
  while (!vcOffen.empty()) {
    const SZuErkunden offen = std::move(vcOffen.back());
    vcOffen.pop_back();
    if (NAusgabe::bfnNenntNichts(offen.stPfad)) continue;
    const auto itAlt = mpErkundet.find(offen.stPfad);
    if (itAlt != mpErkundet.end()) {
      if (!itAlt->second && offen.uVon != kuKeinVorgaenger) vcNeu[offen.uVon].bVollstaendig = false;
      continue;
    }
    const auto [it, bNeu] = mpNeu.emplace(offen.stPfad, static_cast<std::uint32_t>(vcNeu.size()));
    if (bNeu) {
      vcNeu.emplace_back();
      vcNeu.back().stPfad = offen.stPfad;
    }
    if (offen.uVon != kuKeinVorgaenger) vcNeu[it->second].vcVon.push_back(offen.uVon);
    if (!bNeu) continue;
    std::vector<std::string> vcNamen;
    if (!bfnIncludeNamen(offen.stPfad, vcNamen)) vcNeu.back().bVollstaendig = false;
    for (const std::string& stName : vcNamen) {
      NAusgabe::vfnEingabeAnkuendigen("#include", stName);
      vcOffen.push_back(SZuErkunden{NBasis::stfnPfad(stName), it->second});
    }
  }
}

// A file not learned whole flaws every file it is reachable from.
void vfnMaengelWeitergeben(std::vector<SErkundung>& vcNeu) {
  std::vector<std::uint32_t> vcMangelhaft;
  for (std::uint32_t u = 0; u < vcNeu.size(); ++u)
    if (!vcNeu[u].bVollstaendig) vcMangelhaft.push_back(u);
  while (!vcMangelhaft.empty()) {
    const std::uint32_t u = vcMangelhaft.back();
    vcMangelhaft.pop_back();
    for (const std::uint32_t uVon : vcNeu[u].vcVon) {
      if (!vcNeu[uVon].bVollstaendig) continue;
      vcNeu[uVon].bVollstaendig = false;
      vcMangelhaft.push_back(uVon);
    }
  }
}

// The scan of a source that the run has not read (see bfnQuelleErkunden):
// the files being spliced, the innermost last, each with the lines still to
// scan; the bytes of each file read, by its identity, for its next
// #include; and the lines and generated text so far, within the reader's
// limits.
class CQuellErkundung {
 public:
  explicit CQuellErkundung(std::vector<std::string>& vcZeilen) : vcZeilen_(vcZeilen) {}

  bool bmfErkunden(const std::string& stDatei) {
    vmfEinbinden(stDatei, false);
    while (bVollstaendig_ && !vcOffen_.empty()) {
      SOffen& offen = vcOffen_.back();
      if (!offen.zeilen.bmfMehr()) {
        vcOffen_.pop_back();
        continue;
      }
      std::string stZeile = offen.zeilen.stmfNaechste();
      std::string stName;
      if (!bfnDirektive(stZeile, "#include ", stName)) {
        vcZeilen_.push_back(std::move(stZeile));
      } else if (stName.find('\0') == std::string::npos) {
        // The reader refuses a name with a NUL byte: nothing is spliced.
        vmfEinbinden(NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(stName), true);
      }
    }
    return bVollstaendig_;
  }

 private:
  struct SOffen {
    TKennung kennung;
    CZeilen zeilen;
  };
  std::vector<std::string>& vcZeilen_;
  std::vector<SOffen> vcOffen_;
  std::map<TKennung, std::shared_ptr<const std::string>> mpInhalte_;
  std::size_t uZeilen_ = 0;   // lines of every file spliced, each time
  std::size_t uErzeugt_ = 0;  // bytes of every included file, each time
  bool bVollstaendig_ = true;

  bool bmfOffen(const TKennung& kennung) const {
    return std::any_of(vcOffen_.begin(), vcOffen_.end(), [&](const SOffen& o) { return o.kennung == kennung; });
  }

  // Begins the lines of the file stDatei names: the source, or the file of
  // an #include line (bInclude). A name that names nothing, a folder, a
  // device or a socket add no line.
  void vmfEinbinden(const std::string& stDatei, bool bInclude) {
    if (bInclude) NAusgabe::vfnEingabeAnkuendigen("#include", stDatei);
    const std::string stPfad = NBasis::stfnPfad(stDatei);
    // Known to name nothing from its announcement: not asked for again.
    if (NAusgabe::bfnNenntNichts(stPfad)) return;
    struct stat sInfo;
    if (::stat(stPfad.c_str(), &sInfo) != 0) {
      if (!bfnNichtsZuLernen(stPfad, errno)) bVollstaendig_ = false;
      return;
    }
    // A pipe goes on to bfnErkundenInhalt, which refuses it.
    if (!S_ISREG(sInfo.st_mode) && !S_ISFIFO(sInfo.st_mode)) return;
    const TKennung kennung(sInfo.st_dev, sInfo.st_ino);
    if (bmfOffen(kennung) || vcOffen_.size() >= kuHoechstTiefe) return;
    std::shared_ptr<const std::string>& pInhalt = mpInhalte_[kennung];
    if (!pInhalt) {
      auto pNeu = std::make_shared<std::string>();
      if (!bfnErkundenInhalt(stPfad, *pNeu)) {
        bVollstaendig_ = false;
        return;
      }
      pInhalt = std::move(pNeu);
    }
    CZeilen zeilen(pInhalt);
    uZeilen_ += zeilen.umfZeilen();
    if (bInclude) uErzeugt_ += zeilen.umfGroesse();
    if (uZeilen_ > kuHoechstZeilen || uErzeugt_ > kuHoechstErzeugt) {
      bVollstaendig_ = false;
      return;
    }
    vcOffen_.push_back(SOffen{kennung, std::move(zeilen)});
  }
};

}  // namespace

CExportZeilen::CExportZeilen(const std::string& stDatei) : stPfad_(NBasis::stfnPfad(stDatei)), iFd_(-1) {
  struct stat sInfo;
  iFd_ = ifnOeffnen(stPfad_, sInfo);
}

CExportZeilen::~CExportZeilen() {
  if (iFd_ >= 0) ::close(iFd_);
}

bool CExportZeilen::bmfNaechste(std::string_view& svZeile) {
  if (bFertig_) return false;
  for (;;) {
    const std::string_view svText(pPuffer_.get(), uLaenge_);
    if (cEnde_ != 0) {
      const std::size_t uEnde = svText.find(cEnde_, std::max(uPos_, uGesucht_));
      if (uEnde != std::string_view::npos) {
        svZeile = svText.substr(uPos_, uEnde - uPos_);
        uPos_ = uEnde + 1;
        return true;
      }
      uGesucht_ = uLaenge_;
      if (iFd_ < 0) {
        svZeile = svText.substr(uPos_);
        bFertig_ = true;
        return true;
      }
    } else if (iFd_ < 0) {
      // No line feed anywhere: carriage returns end the lines, if any.
      cEnde_ = svText.find('\r') != std::string_view::npos ? '\r' : '\n';
      uGesucht_ = 0;
      continue;
    }
    vmfNachlesen();
  }
}

void CExportZeilen::vmfNachlesen() {
  // The lines handed out are given back.
  if (uPos_ > 0) std::memmove(pPuffer_.get(), pPuffer_.get() + uPos_, uLaenge_ - uPos_);
  uLaenge_ -= uPos_;
  uSauber_ -= uPos_;
  uGesucht_ = uGesucht_ > uPos_ ? uGesucht_ - uPos_ : 0;
  uPos_ = 0;
  vmfLesen();
  if (bBomOffen_) {
    // Settled once three bytes are there (or the file ends); until then no
    // line can be handed out, the bytes of the mark being no line end.
    static const std::string_view ksvBom = "\xEF\xBB\xBF";
    const std::string_view svText(pPuffer_.get(), uLaenge_);
    const bool bTeil = uLaenge_ < ksvBom.size() && iFd_ >= 0 && ksvBom.substr(0, uLaenge_) == svText;
    if (!bTeil) {
      if (svText.substr(0, ksvBom.size()) == ksvBom) {
        std::memmove(pPuffer_.get(), pPuffer_.get() + ksvBom.size(), uLaenge_ - ksvBom.size());
        uLaenge_ -= ksvBom.size();
      }
      bBomOffen_ = false;
    }
  }
  if (bBomOffen_) return;
  if (cEnde_ == 0) {
    // Until a line feed shows, nothing is handed out and nothing changed.
    if (std::string_view(pPuffer_.get(), uLaenge_).find('\n', uGesucht_) == std::string_view::npos) {
      uGesucht_ = uLaenge_;
      return;
    }
    cEnde_ = '\n';
    uGesucht_ = 0;
  }
  // With line feeds in the file, every carriage return goes.
  if (cEnde_ == '\n') {
    char* const pAnfang = pPuffer_.get();
    uLaenge_ = static_cast<std::size_t>(std::remove(pAnfang + uSauber_, pAnfang + uLaenge_, '\r') - pAnfang);
    uSauber_ = uLaenge_;
  }
}

void CExportZeilen::vmfLesen() {
  if (uPlatz_ - uLaenge_ < kuStueck / 4) {
    // The room of a piece, doubled while a line fills most of it.
    const std::size_t uNeu = std::max(2 * uPlatz_, kuStueck);
    std::unique_ptr<char[]> pNeu(new char[uNeu]);
    if (uLaenge_ > 0) std::memcpy(pNeu.get(), pPuffer_.get(), uLaenge_);
    pPuffer_ = std::move(pNeu);
    uPlatz_ = uNeu;
  }
  std::size_t uGelesen = 0;
  for (;;) {
    const ssize_t iStueck = ::read(iFd_, pPuffer_.get() + uLaenge_, uPlatz_ - uLaenge_);
    if (iStueck < 0 && errno == EINTR) continue;
    if (iStueck < 0) NMeldungen::vfnDateiUngeeignet(stPfad_, NMeldungen::eMangelNichtLesbar);
    uGelesen = static_cast<std::size_t>(iStueck);
    break;
  }
  uLaenge_ += uGelesen;
  uGelesenGesamt += uGelesen;
  if (uGelesenGesamt > kuHoechstGroesse) NMeldungen::vfnDateiUngeeignet(stPfad_, NMeldungen::eMangelZuGross);
  if (uGelesen == 0) {
    ::close(iFd_);
    iFd_ = -1;
  }
}

void vfnEinlesenDatei(NBasis::SQuelltext& quelle, const std::string& stDatei, EDateiOptionen eModus) {
  if (eModus == eDateiETS) {
    // The export is data: its lines are taken as they are.
    CExportZeilen zeilen(stDatei);
    std::vector<unsigned>& vcDateiRoh = quelle.mpRohLaengen[stDatei];
    vcDateiRoh.clear();
    std::string_view svZeile;
    const std::string stPfad = NBasis::stfnPfad(stDatei);
    for (int i = 0; zeilen.bmfNaechste(svZeile); ++i) {
      vfnZeilenZaehlen(1, stPfad);
      quelle.vcRohLaengen.push_back(static_cast<unsigned>(svZeile.size()));
      vcDateiRoh.push_back(static_cast<unsigned>(svZeile.size()));
      quelle.vcZeilen.emplace_back(svZeile);
      quelle.vcUrsprung.emplace_back(i, stDatei);
    }
    return;
  }
  const std::string stPfad = NBasis::stfnPfad(stDatei);
  vfnQuelleLesen(quelle, stDatei, stPfad, nullptr, eModus);
}

bool bfnIncludesErkunden(const std::string& stDatei) {
  const std::string stPfad = NBasis::stfnPfad(stDatei);
  if (NAusgabe::bfnNenntNichts(stPfad)) return true;
  const auto itAlt = mpErkundet.find(stPfad);
  if (itAlt != mpErkundet.end()) return itAlt->second;
  std::vector<SErkundung> vcNeu;
  vfnNeuErkunden(stPfad, vcNeu);
  vfnMaengelWeitergeben(vcNeu);
  const bool bVollstaendig = vcNeu[0].bVollstaendig;
  for (SErkundung& erkundung : vcNeu) mpErkundet.emplace(std::move(erkundung.stPfad), erkundung.bVollstaendig);
  return bVollstaendig;
}

bool bfnQuelleErkunden(const std::string& stDatei, std::vector<std::string>& vcZeilen) {
  return CQuellErkundung(vcZeilen).bmfErkunden(stDatei);
}

void vfnLeserZuruecksetzen() {
  vcOffeneDateien.clear();
  mpBehalten.clear();
  mpErkundet.clear();
  uErkundetGesamt = 0;
  uGelesenGesamt = 0;
  uZeilenGesamt = 0;
  vfnErzeugtZuruecksetzen();
  // The files this run read and the outputs it announced go with them.
  NAusgabe::vfnDateiAbgleichZuruecksetzen();
}

bool bfnGanzzeilenKommentar(const std::string& stZeile) {
  std::size_t i = 0;
  while (i < stZeile.size() && (stZeile[i] == ' ' || stZeile[i] == '\t')) ++i;
  return i + 1 < stZeile.size() && stZeile[i] == '/' && stZeile[i + 1] == '/';
}

int ifnOffeneKlammer(const std::string& stZeile) {
  if (bfnGanzzeilenKommentar(stZeile)) return 0;
  int iSumme = 0;
  bool bImString = false;
  for (char c : stZeile) {
    if (c == '"')
      bImString = !bImString;
    else if (!bImString && c == '{')
      ++iSumme;
    else if (!bImString && c == '}')
      --iSumme;
  }
  return iSumme;
}

std::string stfnKommentarWandeln(const std::string& stZeile) {
  if (bfnGanzzeilenKommentar(stZeile)) return "/*" + stZeile + "*/";
  return stZeile;
}

void vfnEntferneLeerzeichen(std::string& stText) {
  if (stText.empty()) return;
  const auto itAnfang = std::find_if(stText.begin(), stText.end(), [](char c) { return !bfnWeiss(c); });
  stText.erase(stText.begin(), itAnfang);
  if (stText.empty()) return;
  const auto itEnde = std::find_if(stText.rbegin(), stText.rend(), [](char c) { return !bfnWeiss(c); });
  stText.erase(itEnde.base(), stText.end());
}

std::string stfnGeschweifteKlammerEntfernen(const std::string& stZeile) {
  if (bfnGanzzeilenKommentar(stZeile)) return stZeile;
  std::string stErgebnis;
  bool bNachBackslash = false;  // the last non-empty token was a backslash
  for (char c : stZeile) {
    if (c == '{' || c == '}')
      stErgebnis += bNachBackslash ? c : ' ';
    else
      stErgebnis += c;
    bNachBackslash = c == '\\';
  }
  return stErgebnis;
}

}  // namespace NDatei
