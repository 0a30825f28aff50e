#include "types/verdeckt.h"

#include <algorithm>
#include <cctype>

#include "types/sektionen.h"
#include "types/sektionszeilen.h"

namespace NVelqor {

namespace {

constexpr std::size_t kuSchluesselLauf = 16;

bool bfnHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool bfnHaeltSchluesselLauf(const std::string& st) {
  std::size_t uLauf = 0;
  for (char c : st) {
    uLauf = bfnHex(c) ? uLauf + 1 : 0;
    if (uLauf >= kuSchluesselLauf) return true;
  }
  return false;
}

std::string stfnWebPasswoerterVerdeckt(const std::string& stZeile, std::size_t uAb) {
  const auto bfnLeer = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto ufnNachLeer = [&](std::size_t i) {
    while (i < stZeile.size() && bfnLeer(stZeile[i])) ++i;
    return i;
  };
  std::string stAus;
  std::size_t uKopiert = std::min(uAb, stZeile.size());
  std::size_t i = 0;
  while (i + 4 <= stZeile.size()) {
    std::string stWort = stZeile.substr(i, 4);
    std::transform(stWort.begin(), stWort.end(), stWort.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::size_t j = ufnNachLeer(i + 4);
    std::size_t uName = std::string::npos;
    if (stWort == "user" && j < stZeile.size() && stZeile[j] == '$') uName = stZeile.find('$', j + 1);
    if (uName == std::string::npos) {
      ++i;
      continue;
    }
    j = ufnNachLeer(uName + 1);
    if (j >= stZeile.size() || stZeile[j] != '[') {
      i = uName + 1;
      continue;
    }
    const std::size_t uAnfang = j + 1;
    const std::size_t uEnde = std::min(stZeile.find(']', uAnfang), stZeile.size());
    if (uEnde > uAnfang && uEnde > uKopiert) {
      if (uAnfang > uKopiert) stAus.append(stZeile, uKopiert, uAnfang - uKopiert);
      stAus += "****";
      uKopiert = uEnde;
    }
    i = uEnde;
  }
  if (uKopiert < stZeile.size()) stAus.append(stZeile, uKopiert, std::string::npos);
  return stAus;
}

namespace {

// The sections whose entry of a fixed number is a password: the number
// (from 0) and the rule of its reader for the lines that are no entries.
struct SPasswortSektion {
  NInternals::ESektion eSektion;
  std::size_t uEintrag;
  bool (*pfnKeinEintrag)(const std::string&);
};
const SPasswortSektion kaPasswortSektionen[] = {
    {NInternals::eSekMailConf, 3, &bfnKommentarOderBlanks},
    {NInternals::eSekFTP, 2, &bfnKommentarOderLeer},
};

// A header of the section or of a copy of it.
bool bfnKopfVon(const std::string& stZeile, NInternals::ESektion eSektion) {
  const std::string stKopf = "[" + NInternals::vcSektionen[eSektion] + "]";
  return bfnSektionsKopf(stZeile, stKopf) || bfnKopieKopf(stZeile, stKopf);
}

// Keys: any line whose first mark after blanks (and an "#addto") is "["
// decides, so that no header-like line leaves a key row unmasked.
void vfnSchluesselSektion(const std::string& stZeile, bool& bSchluessel) {
  std::size_t i = stZeile.find_first_not_of(" \t");
  if (i == std::string::npos) return;
  if (stZeile.compare(i, 6, "#addto") == 0) {
    i = stZeile.find_first_not_of(" \t", i + 6);
    if (i == std::string::npos) return;
  }
  if (stZeile[i] != '[') return;
  const std::string stKopf = "[" + NInternals::vcSektionen[NInternals::eSekKNXDevices] + "]";
  bSchluessel = stZeile.compare(i, stKopf.size(), stKopf) == 0;
}

}  // namespace

void vfnGeheimLage(const std::string& stZeile, SGeheimLage& lage) {
  vfnSchluesselSektion(stZeile, lage.bSchluessel);
  // Passwords: as the splitter sees the ranges that their readers take.
  const bool bGrenze = bfnSektionsGrenze(stZeile);
  for (const SPasswortSektion& s : kaPasswortSektionen) {
    if (!bfnKopfVon(stZeile, s.eSektion)) continue;
    lage.pfnKeinEintrag = s.pfnKeinEintrag;
    lage.uPasswortEintrag = s.uEintrag;
    lage.uEintraege = 0;
    return;
  }
  if (bGrenze) {
    lage.pfnKeinEintrag = nullptr;
    return;
  }
  if (lage.pfnKeinEintrag != nullptr && !lage.pfnKeinEintrag(stZeile)) ++lage.uEintraege;
}

std::string stfnGeheimnisseVerdeckt(const std::string& stText, const SGeheimLage& lage, std::size_t uZeilen) {
  // One line is the password when it is the entry of its number; a text
  // joined from several lines when they reach the password's place.
  const bool bPasswortStelle = lage.pfnKeinEintrag != nullptr && lage.uEintraege <= lage.uPasswortEintrag &&
                               lage.uPasswortEintrag < lage.uEintraege + uZeilen;
  if (bPasswortStelle && (uZeilen > 1 || !lage.pfnKeinEintrag(stText))) return "****";
  const std::string stOhnePasswort = stfnWebPasswoerterVerdeckt(stText);
  if (!lage.bSchluessel) return stOhnePasswort;
  std::string stAus;
  std::size_t i = 0;
  while (i < stOhnePasswort.size()) {
    std::size_t j = i;
    while (j < stOhnePasswort.size() && bfnHex(stOhnePasswort[j])) ++j;
    if (j - i >= kuSchluesselLauf) {
      stAus += "****";
    } else {
      stAus.append(stOhnePasswort, i, j - i);
    }
    if (j < stOhnePasswort.size()) stAus += stOhnePasswort[j];
    i = j + 1;
  }
  return stAus;
}

}  // namespace NVelqor
