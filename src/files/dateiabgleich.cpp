#include "files/dateiabgleich.h"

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
  std::string stPfad;  // with the work directory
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

void vfnAnkuendigen(std::vector<SDateiName>& vc, const std::string& stHerkunft, const std::string& stName,
                    bool bErsetzen) {
  if (bErsetzen) {
    for (auto it = vc.begin(); it != vc.end(); ++it) {
      if (it->stHerkunft != stHerkunft) continue;
      vc.erase(it);
      break;
    }
  }
  if (!stName.empty()) vc.push_back(SDateiName{stHerkunft, NBasis::stfnPfad(stName)});
}

}  // namespace

}  // namespace NInternalsAusgabe

namespace NAusgabe {

using namespace NInternalsAusgabe;

void vfnAusgabeAnkuendigen(const std::string& stHerkunft, const std::string& stName) {
  vfnAnkuendigen(vcAusgaben, stHerkunft, stName, true);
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
  for (const SDateiName& sAusgabe : vcAusgaben) vcAus.push_back(sfnSchluessel(sAusgabe.stPfad));
  std::vector<SDateiSchluessel> vcEin;
  for (const SDateiName& sEingabe : vcEingaben) vcEin.push_back(sfnSchluessel(sEingabe.stPfad));
  for (std::size_t i = 0; i < vcAusgaben.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (vcAus[i].bmfGleich(vcAus[j])) vfnZusammenstoss(vcAusgaben[j], vcAusgaben[i], false);
    for (std::size_t j = 0; j < vcEingaben.size(); ++j)
      if (vcAus[i].bmfGleich(vcEin[j])) vfnZusammenstoss(vcAusgaben[i], vcEingaben[j], true);
    if (vcAus[i].eArt != SDateiSchluessel::eKennung) continue;
    const auto it = mpGeoeffnet.find(TKennung(vcAus[i].uGeraet, vcAus[i].uKnoten));
    if (it != mpGeoeffnet.end()) vfnZusammenstoss(vcAusgaben[i], it->second, true);
  }
}

void vfnDateiAbgleichZuruecksetzen() {
  vcAusgaben.clear();
  vcEingaben.clear();
  mpGeoeffnet.clear();
}

}  // namespace NAusgabe
