#include "files/dateiabgleich.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "files/ausgabeart.h"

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
};

struct SDateiName {
  std::string stHerkunft;
  std::string stPfad;     // with the work directory
  bool bKonsole = false;  // the --streamout log
};

// An output with its keys as they were worked out at stand ulStand.
struct SBenannt {
  SDateiName name;
  SDateiSchluessel sDatei;    // the file
  SDateiSchluessel sKonsole;  // the file or pipe, for the comparison with the console
  unsigned long ulStand = 0;  // 0: not worked out yet
};

using TKennung = std::pair<dev_t, ino_t>;

struct SKennungHash {
  std::size_t operator()(const TKennung& kennung) const {
    return std::hash<dev_t>()(kennung.first) * 31 + std::hash<ino_t>()(kennung.second);
  }
};

// Advanced whenever the run creates or replaces a file: an output's key
// worked out before may name another file now.
unsigned long ulStand = 1;

std::vector<SBenannt> vcAusgaben;  // one per source

// What an announced input names, as its last status query found: not asked
// yet, a regular file (by its identity, in mpEingabeNachKennung), something
// else that is there (a folder, a device, a pipe: never an output's file),
// or nothing (by the path it resolves to, worked out only when an output of
// the same last name is compared with it).
enum class EEingabe : std::uint8_t { eOffen, eKennung, eAnderes, eFehlt };

constexpr std::uint32_t kuKeine = UINT32_MAX;

// An input, its path once however many sources announce it; a source by
// its place in vcHerkuenfte.
struct SEingabe {
  std::string stPfad;                    // with the work directory
  std::uint32_t uAufgeloest = kuKeine;   // eFehlt: its resolved path in dqAufgeloest, once worked out
  std::uint32_t uErste = 0;              // the source that announced it first (named in messages)
  std::uint32_t uLetzte = 0;             // the source that announced it last (names it when opened)
  EEingabe eStand = EEingabe::eOffen;
  bool bNichts = false;                  // eFehlt: no such file, or a folder on its way is missing
  bool bUnterEigenemNamen = false;       // in tFehlendeNachName under the last name of stPfad
};

// Places in dqEingaben by the hash of a text (a path, or a last name): one
// array, open addressing, each entry the hash and the place, so that a
// lookup reads the text of no input but those of the same hash. A place
// may stand in it under several texts, and under one text more than once.
class CPlatzTabelle {
 public:
  static std::uint32_t ufnHash(std::string_view svText) {
    const std::size_t u = std::hash<std::string_view>()(svText);
    return static_cast<std::uint32_t>(u ^ (u >> 32));
  }
  void vmfEintragen(std::uint32_t uHash, std::uint32_t uPlatz) {
    // At most half full, so that a search ends soon at a free entry.
    if (2 * (uBelegt_ + 1) > vcEintraege_.size()) vmfVergroessern();
    vfnSetzen(vcEintraege_, uHash, uPlatz);
    ++uBelegt_;
  }
  // Calls fn(place) for the places entered under the hash until it returns
  // true; returns whether it did.
  template <typename F>
  bool bmfSuchen(std::uint32_t uHash, F fn) const {
    if (vcEintraege_.empty()) return false;
    const std::size_t uMaske = vcEintraege_.size() - 1;
    for (std::size_t i = uHash & uMaske;; i = (i + 1) & uMaske) {
      const SEintrag& e = vcEintraege_[i];
      if (e.uPlatz == kuKeine) return false;
      if (e.uHash == uHash && fn(e.uPlatz)) return true;
    }
  }
  void vmfLeeren() {
    std::vector<SEintrag>().swap(vcEintraege_);
    uBelegt_ = 0;
  }

 private:
  struct SEintrag {
    std::uint32_t uHash = 0;
    std::uint32_t uPlatz = kuKeine;  // kuKeine: free
  };
  static void vfnSetzen(std::vector<SEintrag>& vc, std::uint32_t uHash, std::uint32_t uPlatz) {
    const std::size_t uMaske = vc.size() - 1;
    std::size_t i = uHash & uMaske;
    while (vc[i].uPlatz != kuKeine) i = (i + 1) & uMaske;
    vc[i] = SEintrag{uHash, uPlatz};
  }
  void vmfVergroessern() {
    std::vector<SEintrag> vcNeu(std::max<std::size_t>(64, 2 * vcEintraege_.size()));
    for (const SEintrag& e : vcEintraege_)
      if (e.uPlatz != kuKeine) vfnSetzen(vcNeu, e.uHash, e.uPlatz);
    vcEintraege_.swap(vcNeu);
  }
  std::vector<SEintrag> vcEintraege_;  // a power of two of them
  std::size_t uBelegt_ = 0;
};

std::vector<std::string> vcHerkuenfte;  // the sources, each once
// The inputs in the order of their first announcement, by their path.
std::deque<SEingabe> dqEingaben;
CPlatzTabelle tEingabeNachPfad;
std::size_t uGefragt = 0;  // the inputs before this place have all been asked for
// The first input of each regular file.
std::unordered_map<TKennung, std::uint32_t, SKennungHash> mpEingabeNachKennung;
// The inputs that named nothing, by the last name of their path, or of the
// path they resolve to where the two may differ (a link, "." or "..").
CPlatzTabelle tFehlendeNachName;
std::deque<std::string> dqAufgeloest;  // the resolved paths of inputs that name nothing

// A regular file the reader opened: the source that names it, and its path.
struct SGeoeffnet {
  std::uint32_t uHerkunft;
  std::string stPfad;
};
std::unordered_map<TKennung, SGeoeffnet, SKennungHash> mpGeoeffnet;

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

// The last name of a path: what follows its last "/".
std::string_view svfnLetzterName(std::string_view svPfad) {
  const std::size_t u = svPfad.rfind('/');
  return u == std::string_view::npos ? svPfad : svPfad.substr(u + 1);
}

// A last name that the path it resolves to need not end in.
bool bfnOhneEigenenNamen(std::string_view svName) { return svName.empty() || svName == "." || svName == ".."; }

// Where a path that names nothing would be created, as the writer's walk
// finds it: the folder the walk ended in, by its identity, and the name
// there (or the rest of the way from it, where the walk stopped short).
// Empty for a place the run may not write, which no output's place is.
std::string stfnOrtSchluessel(const NAusgabe::SAusgabeOrt& ort) {
  if (ort.eArt == NAusgabe::eArtNichtAnlegbar || ort.eArt == NAusgabe::eArtDeskriptor) return std::string();
  struct stat sOrdner;
  if (ort.iOrdner < 0 || ::fstat(ort.iOrdner, &sOrdner) != 0) return ort.stName;
  return std::to_string(sOrdner.st_dev) + ":" + std::to_string(sOrdner.st_ino) + "/" + ort.stName;
}

std::string stfnAufgeloest(const std::string& stPfad) { return stfnOrtSchluessel(NAusgabe::sfnAusgabeOrt(stPfad)); }

// The two keys of a name: the file, and the file or pipe for the comparison
// with the console.
struct SSchluessel {
  SDateiSchluessel sDatei;
  SDateiSchluessel sKonsole;
};

SSchluessel sfnSchluessel(const NAusgabe::SAusgabeOrt& ort) {
  // A name that the run may not write names nothing of it: whatever the
  // run holds under a descriptor's number the caller did not give, or a
  // file that a planted link leads to. Another user's regular file that
  // the walk reached is still that file.
  if (ort.eArt == NAusgabe::eArtNichtAnlegbar && !(ort.bVorhanden && S_ISREG(ort.sInfo.st_mode)))
    return SSchluessel();
  struct stat sInfo = ort.sInfo;
  int iStat = ort.bVorhanden ? 0 : -1;
  if (ort.eArt == NAusgabe::eArtDeskriptor && (iStat = ::fstat(ort.iFd, &sInfo)) != 0) return SSchluessel();
  SSchluessel s{SDateiSchluessel(), sfnKonsolenSchluessel(iStat, sInfo)};
  if (iStat == 0) {
    if (S_ISREG(sInfo.st_mode)) s.sDatei = sfnKennung(sInfo);
    return s;
  }
  s.sDatei.eArt = SDateiSchluessel::ePfad;
  s.sDatei.stPfad = stfnOrtSchluessel(ort);
  return s;
}

SSchluessel sfnSchluessel(const std::string& stPfad) { return sfnSchluessel(NAusgabe::sfnAusgabeOrt(stPfad)); }

// Standard output or standard error as it is open now.
SDateiSchluessel sfnOffen(int iFd) {
  struct stat sInfo;
  const int iStat = ::fstat(iFd, &sInfo);
  return sfnKonsolenSchluessel(iStat, sInfo);
}

// The keys of an output, worked out anew when the run created or replaced
// a file since.
SBenannt& rfnAktuell(SBenannt& b) {
  if (b.ulStand == ulStand) return b;
  const SSchluessel s = sfnSchluessel(b.name.stPfad);
  b.sDatei = s.sDatei;
  b.sKonsole = s.sKonsole;
  b.ulStand = ulStand;
  return b;
}

std::uint32_t ufnHerkunft(const std::string& stHerkunft) {
  for (std::size_t u = 0; u < vcHerkuenfte.size(); ++u)
    if (vcHerkuenfte[u] == stHerkunft) return static_cast<std::uint32_t>(u);
  vcHerkuenfte.push_back(stHerkunft);
  return static_cast<std::uint32_t>(vcHerkuenfte.size() - 1);
}

// The first input of each regular file stays the one named.
void vfnKennungMerken(const struct stat& sInfo, std::uint32_t u) {
  const auto [it, bNeu] = mpEingabeNachKennung.emplace(TKennung(sInfo.st_dev, sInfo.st_ino), u);
  if (!bNeu && u < it->second) it->second = u;
}

// An input that names nothing: kept by its last name. A path whose last
// name is a link, "." or ".." is resolved now (rare), and kept by the last
// name of where it leads.
void vfnFehlendMerken(std::uint32_t u, bool bVerknuepfung) {
  SEingabe& e = dqEingaben[u];
  const std::string_view svName = svfnLetzterName(e.stPfad);
  if (!bVerknuepfung && !bfnOhneEigenenNamen(svName)) {
    e.uAufgeloest = kuKeine;
    if (!e.bUnterEigenemNamen) tFehlendeNachName.vmfEintragen(CPlatzTabelle::ufnHash(svName), u);
    e.bUnterEigenemNamen = true;
    return;
  }
  const std::uint32_t uVorher = e.uAufgeloest;
  dqAufgeloest.push_back(stfnAufgeloest(e.stPfad));
  e.uAufgeloest = static_cast<std::uint32_t>(dqAufgeloest.size() - 1);
  const std::string_view svZielName = svfnLetzterName(dqAufgeloest.back());
  if (uVorher == kuKeine || svfnLetzterName(dqAufgeloest[uVorher]) != svZielName)
    tFehlendeNachName.vmfEintragen(CPlatzTabelle::ufnHash(svZielName), u);
}

// What input u names now: one status query, a second one for a link.
void vfnFragen(std::uint32_t u) {
  SEingabe& e = dqEingaben[u];
  struct stat sInfo;
  int iStat = ::lstat(e.stPfad.c_str(), &sInfo);
  const bool bVerknuepfung = iStat == 0 && S_ISLNK(sInfo.st_mode);
  if (bVerknuepfung) iStat = ::stat(e.stPfad.c_str(), &sInfo);
  const int iFehler = errno;
  if (iStat == 0) {
    e.eStand = S_ISREG(sInfo.st_mode) ? EEingabe::eKennung : EEingabe::eAnderes;
    if (e.eStand == EEingabe::eKennung) vfnKennungMerken(sInfo, u);
    return;
  }
  e.eStand = EEingabe::eFehlt;
  e.bNichts = iFehler == ENOENT || iFehler == ENOTDIR;
  vfnFehlendMerken(u, bVerknuepfung);
}

// Every input announced is asked for once.
void vfnEingabenFragen() {
  for (; uGefragt < dqEingaben.size(); ++uGefragt)
    if (dqEingaben[uGefragt].eStand == EEingabe::eOffen) vfnFragen(static_cast<std::uint32_t>(uGefragt));
}

// The path that input u, which names nothing, resolves to.
const std::string& rfnAufgeloest(std::uint32_t u) {
  SEingabe& e = dqEingaben[u];
  if (e.uAufgeloest == kuKeine) {
    dqAufgeloest.push_back(stfnAufgeloest(e.stPfad));
    e.uAufgeloest = static_cast<std::uint32_t>(dqAufgeloest.size() - 1);
  }
  return dqAufgeloest[e.uAufgeloest];
}

// Calls fn(place) for each input that named nothing and that stands under
// the last name svName: its own, or that of the path it resolves to.
template <typename F>
void vfnFehlendeNamens(std::string_view svName, F fn) {
  tFehlendeNachName.bmfSuchen(CPlatzTabelle::ufnHash(svName), [&](std::uint32_t u) {
    const SEingabe& e = dqEingaben[u];
    if (e.eStand == EEingabe::eFehlt &&
        ((e.bUnterEigenemNamen && svfnLetzterName(e.stPfad) == svName) ||
         (e.uAufgeloest != kuKeine && svfnLetzterName(dqAufgeloest[e.uAufgeloest]) == svName)))
      fn(u);
    return false;
  });
}

// The first input that names nothing and resolves to stAufgeloest; kuKeine
// for none. Only the inputs of its last name are resolved.
std::uint32_t ufnFehlendeEingabe(const std::string& stAufgeloest) {
  std::uint32_t uErste = kuKeine;
  vfnFehlendeNamens(svfnLetzterName(stAufgeloest), [&](std::uint32_t u) {
    if (u < uErste && rfnAufgeloest(u) == stAufgeloest) uErste = u;
  });
  return uErste;
}

// The place of the input of that path (uHash the hash of the path); kuKeine
// for none.
std::uint32_t ufnEingabeNachPfad(std::string_view svPfad, std::uint32_t uHash) {
  std::uint32_t uGefunden = kuKeine;
  tEingabeNachPfad.bmfSuchen(uHash, [&](std::uint32_t u) {
    if (dqEingaben[u].stPfad != svPfad) return false;
    uGefunden = u;
    return true;
  });
  return uGefunden;
}

std::uint32_t ufnEingabeNachPfad(std::string_view svPfad) {
  return ufnEingabeNachPfad(svPfad, CPlatzTabelle::ufnHash(svPfad));
}

// The run created a file of that name (in the folder its walk ended in):
// the inputs that named nothing and may name it now (those of its name)
// are asked for anew. The file an input named stays the file it names:
// the run never replaces an input (every output passes the gate first).
void vfnEingabenNachAnlegen(const std::string& stName) {
  const std::string_view svName = svfnLetzterName(stName);
  std::vector<std::uint32_t> vcNeuFragen;
  if (bfnOhneEigenenNamen(svName)) {
    for (std::size_t u = 0; u < dqEingaben.size(); ++u) vcNeuFragen.push_back(static_cast<std::uint32_t>(u));
  } else {
    vfnFehlendeNamens(svName, [&](std::uint32_t u) { vcNeuFragen.push_back(u); });
  }
  for (std::uint32_t u : vcNeuFragen)
    if (dqEingaben[u].eStand == EEingabe::eFehlt) vfnFragen(u);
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

// The input, announced (the first of them) or opened, that is the file of
// the key; false for none.
bool bfnEingabe(const SDateiSchluessel& sSchluessel, SDateiName& sEingabe) {
  vfnEingabenFragen();
  std::uint32_t u = kuKeine;
  const TKennung kennung(sSchluessel.uGeraet, sSchluessel.uKnoten);
  if (sSchluessel.eArt == SDateiSchluessel::eKennung) {
    const auto it = mpEingabeNachKennung.find(kennung);
    if (it != mpEingabeNachKennung.end()) u = it->second;
  } else if (sSchluessel.eArt == SDateiSchluessel::ePfad) {
    u = ufnFehlendeEingabe(sSchluessel.stPfad);
  }
  if (u != kuKeine) {
    sEingabe = SDateiName{vcHerkuenfte[dqEingaben[u].uErste], dqEingaben[u].stPfad};
    return true;
  }
  if (sSchluessel.eArt != SDateiSchluessel::eKennung) return false;
  const auto it = mpGeoeffnet.find(kennung);
  if (it == mpGeoeffnet.end()) return false;
  sEingabe = SDateiName{vcHerkuenfte[it->second.uHerkunft], it->second.stPfad};
  return true;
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
  std::string stPfad = NBasis::stfnPfad(stName);
  const std::uint32_t uHerkunft = ufnHerkunft(stHerkunft);
  const std::uint32_t uHash = CPlatzTabelle::ufnHash(stPfad);
  const std::uint32_t uDa = ufnEingabeNachPfad(stPfad, uHash);
  if (uDa != kuKeine) {
    dqEingaben[uDa].uLetzte = uHerkunft;
    return;
  }
  SEingabe e;
  e.stPfad = std::move(stPfad);
  e.uErste = e.uLetzte = uHerkunft;
  dqEingaben.push_back(std::move(e));
  tEingabeNachPfad.vmfEintragen(uHash, static_cast<std::uint32_t>(dqEingaben.size() - 1));
}

void vfnEingabeGeoeffnet(const std::string& stPfad, const struct stat& sInfo) {
  if (!S_ISREG(sInfo.st_mode)) return;
  const TKennung kennung(sInfo.st_dev, sInfo.st_ino);
  if (mpGeoeffnet.count(kennung) != 0) return;
  // Named by the source that announced it last, else read by an #include.
  const std::uint32_t uEingabe = ufnEingabeNachPfad(stPfad);
  const std::uint32_t uHerkunft = uEingabe != kuKeine ? dqEingaben[uEingabe].uLetzte : ufnHerkunft("#include");
  mpGeoeffnet.emplace(kennung, SGeoeffnet{uHerkunft, stPfad});
  const SDateiName sEingabe{vcHerkuenfte[uHerkunft], stPfad};
  const SDateiSchluessel sSchluessel = sfnKennung(sInfo);
  for (SBenannt& b : vcAusgaben)
    if (rfnAktuell(b).sDatei.bmfGleich(sSchluessel)) vfnZusammenstoss(b.name, sEingabe, true);
}

void vfnDateienAbgleichen() {
  SDateiName sEingabe;
  for (std::size_t i = 0; i < vcAusgaben.size(); ++i) {
    vfnAusgabenUntereinander(i);
    const SBenannt& b = rfnAktuell(vcAusgaben[i]);
    if (bfnEingabe(b.sDatei, sEingabe)) vfnZusammenstoss(b.name, sEingabe, true);
    vfnNichtDieKonsole(b.name, b.sKonsole);
  }
}

void vfnAusgabePruefen(const std::string& stName, const SAusgabeOrt& ort) {
  const SDateiName sAusgabe = sfnAusgabe(NBasis::stfnPfad(stName));
  const SSchluessel s = sfnSchluessel(ort);
  SDateiName sEingabe;
  if (bfnEingabe(s.sDatei, sEingabe)) vfnZusammenstoss(sAusgabe, sEingabe, true);
  vfnNichtDieKonsole(sAusgabe, s.sKonsole);
}

bool bfnBekannteDatei(const SAusgabeOrt& ort) {
  const SSchluessel s = sfnSchluessel(ort);
  SDateiName sEingabe;
  if (bfnEingabe(s.sDatei, sEingabe)) return true;
  for (SBenannt& b : vcAusgaben) {
    if (b.name.bKonsole) continue;
    if (rfnAktuell(b).sDatei.bmfGleich(s.sDatei) || b.sKonsole.bmfGleich(s.sKonsole)) return true;
  }
  return false;
}

bool bfnNenntNichts(const std::string& stPfad) {
  const std::uint32_t u = ufnEingabeNachPfad(stPfad);
  if (u == kuKeine) return false;
  if (dqEingaben[u].eStand == EEingabe::eOffen) vfnFragen(u);
  const SEingabe& e = dqEingaben[u];
  return e.eStand == EEingabe::eFehlt && e.bNichts;
}

void vfnDateiAngelegt(const std::string& stName) {
  ++ulStand;
  vfnEingabenNachAnlegen(stName);
}

void vfnDateiAbgleichZuruecksetzen() {
  vcAusgaben.clear();
  tEingabeNachPfad.vmfLeeren();
  mpEingabeNachKennung.clear();
  tFehlendeNachName.vmfLeeren();
  dqEingaben.clear();
  dqAufgeloest.clear();
  vcHerkuenfte.clear();
  uGefragt = 0;
  mpGeoeffnet.clear();
  ++ulStand;
}

}  // namespace NAusgabe
