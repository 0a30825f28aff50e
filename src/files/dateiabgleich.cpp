#include "files/dateiabgleich.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "files/ausgabedatei.h"

namespace NInternalsAusgabe {

namespace {

// What makes two names the same file.
struct SDateiSchluessel {
  enum EArt { eKeiner, eKennung, ePfad } eArt = eKeiner;  // eKeiner: a device or pipe, never the same
  dev_t uGeraet = 0;
  ino_t uKnoten = 0;
  std::string stPfad;  // eArt ePfad: the absolute path, links and "." / ".." resolved

  bool bmfGleich(const SDateiSchluessel& sAnderer) const {
    if (eArt == eKeiner || eArt != sAnderer.eArt) return false;
    if (eArt == eKennung) return uGeraet == sAnderer.uGeraet && uKnoten == sAnderer.uKnoten;
    return stPfad == sAnderer.stPfad;
  }
  // The key as text, for the lookup of the inputs by key; empty for eKeiner.
  std::string stmfText() const {
    if (eArt == eKennung) return "i" + std::to_string(uGeraet) + ":" + std::to_string(uKnoten);
    if (eArt == ePfad) return "p" + stPfad;
    return std::string();
  }
};

struct SDateiName {
  std::string stHerkunft;
  std::string stPfad;     // with the work directory
  bool bKonsole = false;  // the --streamout log
};

// A name with its keys as they were worked out at stand ulStand.
struct SBenannt {
  SDateiName name;
  SDateiSchluessel sDatei;    // the file
  SDateiSchluessel sKonsole;  // the file or pipe, for the comparison with the console
  unsigned long ulStand = 0;  // 0: not worked out yet
};

using TKennung = std::pair<dev_t, ino_t>;

// Advanced whenever the run creates or replaces a file: a key worked out
// before may name another file now.
unsigned long ulStand = 1;

std::vector<SBenannt> vcAusgaben;  // one per source
std::vector<SBenannt> vcEingaben;  // announced, each source and name once, in their order
std::unordered_set<std::string> setEingaben;                // source + "\n" + path of each of them
std::unordered_map<std::string, std::string> mpHerkunft;    // path -> the source that announced it last
// The first announced input of each key (by its text); vcEingaben up to
// uIndexiert is in it, with the keys of ulIndexStand.
std::unordered_map<std::string, std::size_t> mpEingabeNachSchluessel;
std::size_t uIndexiert = 0;
unsigned long ulIndexStand = 0;
std::map<TKennung, SDateiName> mpGeoeffnet;  // regular files opened, by identity

SDateiSchluessel sfnKennung(const struct stat& sInfo) {
  SDateiSchluessel s;
  s.eArt = SDateiSchluessel::eKennung;
  s.uGeraet = sInfo.st_dev;
  s.uKnoten = sInfo.st_ino;
  return s;
}

// For the comparison with the console, a file or a pipe by its identity:
// the text written to it goes where the console's text goes. Nothing for
// anything else (a terminal, /dev/null) and for what is not there (iStat
// the result of the stat call).
SDateiSchluessel sfnKonsolenSchluessel(int iStat, const struct stat& sInfo) {
  if (iStat != 0 || !(S_ISREG(sInfo.st_mode) || S_ISFIFO(sInfo.st_mode))) return SDateiSchluessel();
  return sfnKennung(sInfo);
}

// The two keys of a name: the file, and the file or pipe for the comparison
// with the console. One status query.
struct SSchluessel {
  SDateiSchluessel sDatei;
  SDateiSchluessel sKonsole;
};

SSchluessel sfnSchluessel(const std::string& stPfad) {
  struct stat sInfo;
  const int iStat = ::stat(stPfad.c_str(), &sInfo);
  SSchluessel s{SDateiSchluessel(), sfnKonsolenSchluessel(iStat, sInfo)};
  if (iStat == 0) {
    if (S_ISREG(sInfo.st_mode)) s.sDatei = sfnKennung(sInfo);
    return s;
  }
  // Not there yet: where it will be created, as the writer finds it.
  std::string stZiel = stPfad;
  if (!bfnZielDerVerknuepfung(stZiel)) stZiel = stPfad;
  std::error_code ec;
  std::filesystem::path pfad = std::filesystem::absolute(stZiel, ec);
  if (!ec) pfad = std::filesystem::weakly_canonical(pfad, ec);
  s.sDatei.eArt = SDateiSchluessel::ePfad;
  s.sDatei.stPfad = ec ? stZiel : pfad.string();
  return s;
}

// Standard output or standard error as it is open now.
SDateiSchluessel sfnOffen(int iFd) {
  struct stat sInfo;
  const int iStat = ::fstat(iFd, &sInfo);
  return sfnKonsolenSchluessel(iStat, sInfo);
}

// The keys of a name, worked out anew when the run created or replaced a
// file since.
SBenannt& rfnAktuell(SBenannt& b) {
  if (b.ulStand == ulStand) return b;
  const SSchluessel s = sfnSchluessel(b.name.stPfad);
  b.sDatei = s.sDatei;
  b.sKonsole = s.sKonsole;
  b.ulStand = ulStand;
  return b;
}

// The same for an input: only a name that named no file yet may name
// another one now. The run creates files, and it never replaces an input
// (every output passes the gate first), so the file an input names stays
// the file it named.
SBenannt& rfnEingabeAktuell(SBenannt& b) {
  if (b.ulStand != 0 && b.sDatei.eArt != SDateiSchluessel::ePfad) b.ulStand = ulStand;
  return rfnAktuell(b);
}

// "Ausgabedatei von --output >main.txt< ist zugleich Eingabedatei von
// --config >main.txt<"; ends the run with user error 26.
[[noreturn]] void vfnZusammenstoss(const SDateiName& sAusgabe, const SDateiName& sAndere, bool bEingabe) {
  using NMeldungen::cMsg;
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler26,
      cMsg.stmfUser("Ausgabedatei von ") + sAusgabe.stHerkunft + " >" + sAusgabe.stPfad + "<" +
          cMsg.stmfUser(bEingabe ? " ist zugleich Eingabedatei von " : " ist zugleich Ausgabedatei von ") +
          sAndere.stHerkunft + " >" + sAndere.stPfad + "<");
}

// "Ausgabedatei von --output >/dev/stdout< ist zugleich die
// Standardausgabe" (or "... die Standardfehlerausgabe"); ends the run with
// user error 26.
[[noreturn]] void vfnKonsolenZusammenstoss(const SDateiName& sAusgabe, bool bFehlerausgabe) {
  using NMeldungen::cMsg;
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler26,
      cMsg.stmfUser("Ausgabedatei von ") + sAusgabe.stHerkunft + " >" + sAusgabe.stPfad + "<" +
          cMsg.stmfUser(bFehlerausgabe ? " ist zugleich die Standardfehlerausgabe"
                                       : " ist zugleich die Standardausgabe"));
}

// Written there, an output other than the log would take the console's
// place (a file renamed over it) or mix with its text.
void vfnNichtDieKonsole(const SDateiName& sAusgabe, const SDateiSchluessel& sKonsole) {
  if (sAusgabe.bKonsole) return;
  if (sKonsole.bmfGleich(sfnOffen(STDOUT_FILENO))) vfnKonsolenZusammenstoss(sAusgabe, false);
  if (sKonsole.bmfGleich(sfnOffen(STDERR_FILENO))) vfnKonsolenZusammenstoss(sAusgabe, true);
}

// The opened input that is the file of the key; nullptr for none.
const SDateiName* pfnGeoeffnet(const SDateiSchluessel& sSchluessel) {
  if (sSchluessel.eArt != SDateiSchluessel::eKennung) return nullptr;
  const auto it = mpGeoeffnet.find(TKennung(sSchluessel.uGeraet, sSchluessel.uKnoten));
  return it != mpGeoeffnet.end() ? &it->second : nullptr;
}

// The input, announced (the first of them) or opened, that is the file of
// the key; nullptr for none.
const SDateiName* pfnEingabe(const SDateiSchluessel& sSchluessel) {
  if (ulIndexStand != ulStand) {
    mpEingabeNachSchluessel.clear();
    uIndexiert = 0;
    ulIndexStand = ulStand;
  }
  for (; uIndexiert < vcEingaben.size(); ++uIndexiert) {
    const std::string stText = rfnEingabeAktuell(vcEingaben[uIndexiert]).sDatei.stmfText();
    if (!stText.empty()) mpEingabeNachSchluessel.emplace(stText, uIndexiert);
  }
  const std::string stText = sSchluessel.stmfText();
  const auto it = stText.empty() ? mpEingabeNachSchluessel.end() : mpEingabeNachSchluessel.find(stText);
  if (it != mpEingabeNachSchluessel.end()) return &vcEingaben[it->second].name;
  return pfnGeoeffnet(sSchluessel);
}

// Output i against the outputs before it; a pipe counts where one of the
// two is the --streamout log.
void vfnAusgabenUntereinander(std::size_t i) {
  const SBenannt& a = rfnAktuell(vcAusgaben[i]);
  for (std::size_t j = 0; j < i; ++j) {
    const SBenannt& b = rfnAktuell(vcAusgaben[j]);
    const bool bLog = a.name.bKonsole || b.name.bKonsole;
    if (a.sDatei.bmfGleich(b.sDatei) || (bLog && a.sKonsole.bmfGleich(b.sKonsole)))
      vfnZusammenstoss(b.name, a.name, false);
  }
}

void vfnAusgabeMerken(const std::string& stHerkunft, const std::string& stName, bool bKonsole) {
  for (auto it = vcAusgaben.begin(); it != vcAusgaben.end(); ++it) {
    if (it->name.stHerkunft != stHerkunft) continue;
    vcAusgaben.erase(it);
    break;
  }
  if (!stName.empty()) {
    SBenannt b;
    b.name = SDateiName{stHerkunft, NBasis::stfnPfad(stName), bKonsole};
    vcAusgaben.push_back(std::move(b));
  }
}

// The output announced with that path (the last of them); one without a
// source when none was.
SDateiName sfnAusgabe(const std::string& stPfad) {
  SDateiName sAusgabe{"", stPfad};
  for (const SBenannt& b : vcAusgaben)
    if (b.name.stPfad == stPfad) sAusgabe = b.name;
  return sAusgabe;
}

}  // namespace

}  // namespace NInternalsAusgabe

namespace NAusgabe {

using namespace NInternalsAusgabe;

void vfnAusgabeAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAusgabeMerken(stHerkunft, stName, false);
}

void vfnKonsoleAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAusgabeMerken(stHerkunft, stName, true);
}

void vfnEingabeAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  if (stName.empty()) return;
  const std::string stPfad = NBasis::stfnPfad(stName);
  mpHerkunft[stPfad] = stHerkunft;
  if (!setEingaben.insert(stHerkunft + "\n" + stPfad).second) return;
  SBenannt b;
  b.name = SDateiName{stHerkunft, stPfad};
  vcEingaben.push_back(std::move(b));
}

void vfnEingabeGeoeffnet(const std::string& stPfad, const struct stat& sInfo) {
  if (!S_ISREG(sInfo.st_mode)) return;
  const TKennung kennung(sInfo.st_dev, sInfo.st_ino);
  if (mpGeoeffnet.count(kennung) != 0) return;
  // Named by the source that announced it, else read by an #include.
  const auto itHerkunft = mpHerkunft.find(stPfad);
  const SDateiName sEingabe{itHerkunft != mpHerkunft.end() ? itHerkunft->second : "#include", stPfad};
  mpGeoeffnet.emplace(kennung, sEingabe);
  const SDateiSchluessel sSchluessel = sfnKennung(sInfo);
  for (SBenannt& b : vcAusgaben)
    if (rfnAktuell(b).sDatei.bmfGleich(sSchluessel)) vfnZusammenstoss(b.name, sEingabe, true);
}

void vfnDateienAbgleichen() {
  for (std::size_t i = 0; i < vcAusgaben.size(); ++i) {
    vfnAusgabenUntereinander(i);
    const SBenannt& b = rfnAktuell(vcAusgaben[i]);
    if (const SDateiName* pEingabe = pfnEingabe(b.sDatei)) vfnZusammenstoss(b.name, *pEingabe, true);
    vfnNichtDieKonsole(b.name, b.sKonsole);
  }
}

void vfnAusgabePruefen(const std::string& stName) {
  const std::string stPfad = NBasis::stfnPfad(stName);
  const SDateiName sAusgabe = sfnAusgabe(stPfad);
  const SSchluessel s = sfnSchluessel(stPfad);
  if (const SDateiName* pEingabe = pfnEingabe(s.sDatei)) vfnZusammenstoss(sAusgabe, *pEingabe, true);
  vfnNichtDieKonsole(sAusgabe, s.sKonsole);
}

bool bfnBekannteDatei(const std::string& stName) {
  const SSchluessel s = sfnSchluessel(NBasis::stfnPfad(stName));
  if (pfnEingabe(s.sDatei) != nullptr) return true;
  for (SBenannt& b : vcAusgaben) {
    if (b.name.bKonsole) continue;
    if (rfnAktuell(b).sDatei.bmfGleich(s.sDatei) || b.sKonsole.bmfGleich(s.sKonsole)) return true;
  }
  return false;
}

void vfnDateiAngelegt() { ++ulStand; }

void vfnDateiAbgleichZuruecksetzen() {
  vcAusgaben.clear();
  vcEingaben.clear();
  setEingaben.clear();
  mpHerkunft.clear();
  mpEingabeNachSchluessel.clear();
  uIndexiert = 0;
  ulIndexStand = 0;
  mpGeoeffnet.clear();
  ++ulStand;
}

}  // namespace NAusgabe
