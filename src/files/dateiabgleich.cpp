#include "files/dateiabgleich.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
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
};

struct SDateiName {
  std::string stHerkunft;
  std::string stPfad;     // with the work directory
  bool bKonsole = false;  // the --streamout log
};

using TKennung = std::pair<dev_t, ino_t>;

std::vector<SDateiName> vcAusgaben;              // one per source
std::vector<SDateiName> vcEingaben;              // announced, not yet opened
std::map<TKennung, SDateiName> mpGeoeffnet;      // regular files opened, by identity

SDateiSchluessel sfnSchluessel(const std::string& stPfad) {
  SDateiSchluessel s;
  struct stat sInfo;
  if (::stat(stPfad.c_str(), &sInfo) == 0) {
    if (!S_ISREG(sInfo.st_mode)) return s;
    s.eArt = SDateiSchluessel::eKennung;
    s.uGeraet = sInfo.st_dev;
    s.uKnoten = sInfo.st_ino;
    return s;
  }
  // Not there yet: where it will be created, as the writer finds it.
  std::string stZiel = stPfad;
  if (!bfnZielDerVerknuepfung(stZiel)) stZiel = stPfad;
  std::error_code ec;
  std::filesystem::path pfad = std::filesystem::absolute(stZiel, ec);
  if (!ec) pfad = std::filesystem::weakly_canonical(pfad, ec);
  s.eArt = SDateiSchluessel::ePfad;
  s.stPfad = ec ? stZiel : pfad.string();
  return s;
}

// For the comparison with the console, a file or a pipe by its identity:
// the text written to it goes where the console's text goes. Nothing for
// anything else (a terminal, /dev/null) and for what is not there (iStat
// the result of the stat call).
SDateiSchluessel sfnKonsolenSchluessel(int iStat, const struct stat& sInfo) {
  SDateiSchluessel s;
  if (iStat != 0 || !(S_ISREG(sInfo.st_mode) || S_ISFIFO(sInfo.st_mode))) return s;
  s.eArt = SDateiSchluessel::eKennung;
  s.uGeraet = sInfo.st_dev;
  s.uKnoten = sInfo.st_ino;
  return s;
}

SDateiSchluessel sfnKonsolenSchluessel(const std::string& stPfad) {
  struct stat sInfo;
  const int iStat = ::stat(stPfad.c_str(), &sInfo);
  return sfnKonsolenSchluessel(iStat, sInfo);
}

// Standard output as it is open now.
SDateiSchluessel sfnStandardausgabe() {
  struct stat sInfo;
  const int iStat = ::fstat(STDOUT_FILENO, &sInfo);
  return sfnKonsolenSchluessel(iStat, sInfo);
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
// Standardausgabe"; ends the run with user error 26.
[[noreturn]] void vfnKonsolenZusammenstoss(const SDateiName& sAusgabe) {
  using NMeldungen::cMsg;
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler26, cMsg.stmfUser("Ausgabedatei von ") + sAusgabe.stHerkunft +
                                                           " >" + sAusgabe.stPfad + "<" +
                                                           cMsg.stmfUser(" ist zugleich die Standardausgabe"));
}

void vfnAnkuendigen(std::vector<SDateiName>& vc, const std::string& stHerkunft, const std::string& stName,
                    bool bErsetzen, bool bKonsole = false) {
  if (bErsetzen) {
    for (auto it = vc.begin(); it != vc.end(); ++it) {
      if (it->stHerkunft != stHerkunft) continue;
      vc.erase(it);
      break;
    }
  }
  if (!stName.empty()) vc.push_back(SDateiName{stHerkunft, NBasis::stfnPfad(stName), bKonsole});
}

// The opened input that is the file of the key; nullptr for none.
const SDateiName* pfnGeoeffnet(const SDateiSchluessel& sSchluessel) {
  if (sSchluessel.eArt != SDateiSchluessel::eKennung) return nullptr;
  const auto it = mpGeoeffnet.find(TKennung(sSchluessel.uGeraet, sSchluessel.uKnoten));
  return it != mpGeoeffnet.end() ? &it->second : nullptr;
}

// The input, announced or opened, that the path names; nullptr for none.
const SDateiName* pfnEingabe(const std::string& stPfad) {
  const SDateiSchluessel sSchluessel = sfnSchluessel(stPfad);
  for (const SDateiName& sEingabe : vcEingaben)
    if (sSchluessel.bmfGleich(sfnSchluessel(sEingabe.stPfad))) return &sEingabe;
  return pfnGeoeffnet(sSchluessel);
}

// Output i against the outputs before it; a pipe counts where one of the
// two is the --streamout log.
void vfnAusgabenUntereinander(std::size_t i, const std::vector<SDateiSchluessel>& vcAus,
                              const std::vector<SDateiSchluessel>& vcKonsole) {
  for (std::size_t j = 0; j < i; ++j) {
    const bool bLog = vcAusgaben[i].bKonsole || vcAusgaben[j].bKonsole;
    if (vcAus[i].bmfGleich(vcAus[j]) || (bLog && vcKonsole[i].bmfGleich(vcKonsole[j])))
      vfnZusammenstoss(vcAusgaben[j], vcAusgaben[i], false);
  }
}

}  // namespace

}  // namespace NInternalsAusgabe

namespace NAusgabe {

using namespace NInternalsAusgabe;

void vfnAusgabeAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAnkuendigen(vcAusgaben, stHerkunft, stName, true);
}

void vfnKonsoleAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAnkuendigen(vcAusgaben, stHerkunft, stName, true, true);
}

void vfnEingabeAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAnkuendigen(vcEingaben, stHerkunft, stName, false);
}

void vfnEingabeGeoeffnet(const std::string& stPfad, const struct stat& sInfo) {
  if (!S_ISREG(sInfo.st_mode)) return;
  const TKennung kennung(sInfo.st_dev, sInfo.st_ino);
  if (mpGeoeffnet.count(kennung) != 0) return;
  // Named by the source that announced it, else read by an #include.
  SDateiName sEingabe{"#include", stPfad};
  for (const SDateiName& sAngekuendigt : vcEingaben)
    if (sAngekuendigt.stPfad == stPfad) sEingabe.stHerkunft = sAngekuendigt.stHerkunft;
  mpGeoeffnet.emplace(kennung, sEingabe);
  SDateiSchluessel sSchluessel;
  sSchluessel.eArt = SDateiSchluessel::eKennung;
  sSchluessel.uGeraet = sInfo.st_dev;
  sSchluessel.uKnoten = sInfo.st_ino;
  for (const SDateiName& sAusgabe : vcAusgaben)
    if (sfnSchluessel(sAusgabe.stPfad).bmfGleich(sSchluessel)) vfnZusammenstoss(sAusgabe, sEingabe, true);
}

void vfnDateienAbgleichen() {
  std::vector<SDateiSchluessel> vcAus;
  std::vector<SDateiSchluessel> vcKonsole;
  for (const SDateiName& sAusgabe : vcAusgaben) {
    vcAus.push_back(sfnSchluessel(sAusgabe.stPfad));
    vcKonsole.push_back(sfnKonsolenSchluessel(sAusgabe.stPfad));
  }
  std::vector<SDateiSchluessel> vcEin;
  for (const SDateiName& sEingabe : vcEingaben) vcEin.push_back(sfnSchluessel(sEingabe.stPfad));
  const SDateiSchluessel sStandardausgabe = sfnStandardausgabe();
  for (std::size_t i = 0; i < vcAusgaben.size(); ++i) {
    vfnAusgabenUntereinander(i, vcAus, vcKonsole);
    for (std::size_t j = 0; j < vcEingaben.size(); ++j)
      if (vcAus[i].bmfGleich(vcEin[j])) vfnZusammenstoss(vcAusgaben[i], vcEingaben[j], true);
    if (const SDateiName* pGeoeffnet = pfnGeoeffnet(vcAus[i])) vfnZusammenstoss(vcAusgaben[i], *pGeoeffnet, true);
    // Written there, the output would take the console's place (a file
    // renamed over it) or mix with its text.
    if (!vcAusgaben[i].bKonsole && vcKonsole[i].bmfGleich(sStandardausgabe)) vfnKonsolenZusammenstoss(vcAusgaben[i]);
  }
}

void vfnAusgabePruefen(const std::string& stName) {
  const std::string stPfad = NBasis::stfnPfad(stName);
  const SDateiName* pEingabe = pfnEingabe(stPfad);
  if (pEingabe == nullptr) return;
  SDateiName sAusgabe{"", stPfad};
  for (const SDateiName& s : vcAusgaben)
    if (s.stPfad == stPfad) sAusgabe = s;
  vfnZusammenstoss(sAusgabe, *pEingabe, true);
}

bool bfnIstEingabe(const std::string& stName) { return pfnEingabe(NBasis::stfnPfad(stName)) != nullptr; }

void vfnDateiAbgleichZuruecksetzen() {
  vcAusgaben.clear();
  vcEingaben.clear();
  mpGeoeffnet.clear();
}

}  // namespace NAusgabe
