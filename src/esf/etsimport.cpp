// Import of the group-address export of an ETS project: one imported group
// address per address row, with its ESF properties, its quoted name in the
// variable table and a generated import statement.
#include "esf/esf.h"

#include <algorithm>
#include <boost/tokenizer.hpp>
#include <iostream>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "predefined/predefines.h"
#include "types/eibhelper.h"

namespace NEsfIntern {

namespace {

using TTrenner = boost::char_separator<char>;
using TZerleger = boost::tokenizer<TTrenner>;

// Columns of a row: main group, middle group, address, name, type,
// priority (six), then key and device list (eight).
constexpr std::size_t kuSpaltenOhneSicherheit = 6;
constexpr std::size_t kuSpaltenMitSicherheit = 8;
// The first three columns come from the first tab column.
constexpr int kiErsteTeile = 3;
// Position of the key among the columns.
constexpr std::size_t kuSchluesselSpalte = 6;
// A column of this many hex digits and nothing else is taken for a key.
constexpr std::size_t kuSchluesselAehnlich = 16;

const char* const kstVerdeckt = "****";

std::vector<std::string> vcfnTeile(const std::string& stText, const char* pcTrenner) {
  const TZerleger zerleger(stText, TTrenner(pcTrenner));
  return std::vector<std::string>(zerleger.begin(), zerleger.end());
}

bool bfnIstHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool bfnSiehtAusWieSchluessel(const std::string& st) {
  if (st.size() < kuSchluesselAehnlich) return false;
  for (char c : st)
    if (!bfnIstHex(c)) return false;
  return true;
}

// Decimal digits only, value at most uMax.
bool bfnZahlBis(const std::string& st, unsigned uMax) {
  if (st.empty()) return false;
  unsigned uWert = 0;
  for (char c : st) {
    if (c < '0' || c > '9') return false;
    uWert = uWert * 10 + static_cast<unsigned>(c - '0');
    if (uWert > uMax) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> vcfnEsfSpalten(const std::string& stZeile, std::vector<int>* pvcQuelle) {
  std::vector<std::string> vcTab = vcfnTeile(stZeile, "\t");
  std::vector<std::string> vcSpalten;
  std::vector<int> vcQuelle;
  if (vcTab.empty()) {
    if (pvcQuelle != nullptr) pvcQuelle->clear();
    return vcSpalten;
  }
  const std::string& stErste = vcTab.front();
  const std::size_t uErsterPunkt = stErste.find('.');
  const std::size_t uLetzterPunkt = stErste.rfind('.');
  if (uErsterPunkt != std::string::npos && uLetzterPunkt != uErsterPunkt) {
    // Main group up to the first full stop, the address after the last one,
    // the middle group everything between (it may hold full stops itself).
    vcSpalten.push_back(stErste.substr(0, uErsterPunkt));
    vcSpalten.push_back(stErste.substr(uErsterPunkt + 1, uLetzterPunkt - uErsterPunkt - 1));
    vcSpalten.push_back(stErste.substr(uLetzterPunkt + 1));
    vcQuelle.assign(kiErsteTeile, 0);
  } else {
    // No main.middle.address path: the line is taken apart at every full
    // stop and tab, and the first three pieces stand in its place.
    for (std::size_t k = 0; k < vcTab.size() && vcSpalten.size() < static_cast<std::size_t>(kiErsteTeile); ++k) {
      for (const std::string& stTeil : vcfnTeile(vcTab[k], ".")) {
        if (vcSpalten.size() == static_cast<std::size_t>(kiErsteTeile)) break;
        vcSpalten.push_back(stTeil);
        vcQuelle.push_back(static_cast<int>(k));
      }
    }
  }
  // The tab column that the first pieces replace is left out: tab column 0
  // when they are three.
  const int iAusgelassen = kiErsteTeile - static_cast<int>(vcSpalten.size());
  for (std::size_t k = 0; k < vcTab.size(); ++k) {
    if (static_cast<int>(k) == iAusgelassen) continue;
    std::string st = vcTab[k];
    for (char& c : st)
      if (c == '"') c = '^';
    vcSpalten.push_back(std::move(st));
    vcQuelle.push_back(static_cast<int>(k));
  }
  if (pvcQuelle != nullptr) *pvcQuelle = std::move(vcQuelle);
  return vcSpalten;
}

std::string stfnEsfZeileVerdeckt(const std::string& stZeile) {
  std::vector<int> vcQuelle;
  const std::vector<std::string> vcSpalten = vcfnEsfSpalten(stZeile, &vcQuelle);
  const int iSchluessel = vcSpalten.size() > kuSchluesselSpalte ? vcQuelle[kuSchluesselSpalte] : -1;
  // The tab columns with their empty pieces, so the line keeps its shape.
  std::string stAus;
  int iSpalte = 0;
  std::size_t uAnfang = 0;
  while (true) {
    const std::size_t uEnde = stZeile.find('\t', uAnfang);
    const std::string stTeil =
        stZeile.substr(uAnfang, uEnde == std::string::npos ? std::string::npos : uEnde - uAnfang);
    if (stTeil.empty()) {
      // An empty piece is no column.
    } else {
      const bool bVerdecken = iSpalte > 0 && (iSpalte == iSchluessel || bfnSiehtAusWieSchluessel(stTeil));
      stAus += bVerdecken ? std::string(kstVerdeckt) : stTeil;
      ++iSpalte;
    }
    if (uEnde == std::string::npos) break;
    stAus += '\t';
    uAnfang = uEnde + 1;
  }
  return stAus;
}

bool bfnEsfAdresseGueltig(const std::string& stAdresse) {
  static const unsigned kauMax[kiErsteTeile] = {31, 7, 255};
  std::size_t uAnfang = 0;
  for (int i = 0; i < kiErsteTeile; ++i) {
    const std::size_t uEnde = i + 1 < kiErsteTeile ? stAdresse.find('/', uAnfang) : stAdresse.size();
    if (uEnde == std::string::npos) return false;
    if (!bfnZahlBis(stAdresse.substr(uAnfang, uEnde - uAnfang), kauMax[i])) return false;
    uAnfang = uEnde + 1;
  }
  return true;
}

}  // namespace NEsfIntern

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

const char* const kstAdresseFehlerhaft = "EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version";


// A row the import cannot take: its columns do not fit or its address is
// no group address.
[[noreturn]] void vfnZeileFehlerhaft(const std::string& stZeile) {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler9, cMsg.stmfSyntax(kstAdresseFehlerhaft) + ":>" +
                                                          NEsfIntern::stfnEsfZeileVerdeckt(stZeile) + "<");
}

const std::string& stfnEigenschaftsName(NInternals::EEibEigenschaft e) {
  return NInternals::vcEIBEigenschaften[static_cast<std::size_t>(e)];
}

// Fills the new object o from the columns of one row of the export.
void vfnImportESFEibVariable(CObjekt& o, const std::vector<std::string>& vcSpalten, const std::string& stZeile) {
  using namespace NInternals;
  o.eTyp = NEibHelfer::eObjGruppenadresse;
  const std::size_t n = vcSpalten.size();
  if (n < NEsfIntern::kuSpaltenOhneSicherheit || n > NEsfIntern::kuSpaltenMitSicherheit) vfnZeileFehlerhaft(stZeile);
  if (n == NEsfIntern::kuSpaltenOhneSicherheit + 1) {
    NMeldungen::vfnDatenFehler(cMsg.stmfSyntax("KNX-Adresse mit Securityinformationen ist fehlerhaft importiert oder falsche "
                                     "ETS Version") +
                         ":  >" + vcSpalten[eEigAdresse] + "<",
                     NMeldungen::eExitImportDoppelt);
  }
  if (!NEsfIntern::bfnEsfAdresseGueltig(vcSpalten[eEigAdresse])) vfnZeileFehlerhaft(stZeile);
  for (std::size_t i = 0; i < n; ++i) o.mpEigenschaften[vcEIBEigenschaften[i]] = vcSpalten[i];

  o.stName = "\"" + vcSpalten[eEigName] + "-" + vcSpalten[eEigAdresse] + "\"";
  o.stFunktional = vcSpalten[eEigHauptgruppe] + "." + vcSpalten[eEigMittelgruppe] + "." + vcSpalten[eEigName];
  if (mpVariablen.count(o.stName) != 0) {
    NMeldungen::vfnDatenFehler(cMsg.stmfSyntax("Doppelte Eib-Variablendefinition von") + " >" + o.stName + "<",
                     NMeldungen::eExitImportDoppelt);
  }
  mpVariablen[o.stName] = &o;

  const std::string& stTyp = vcSpalten[eEigTyp];
  o.eBitLen = NEibHelfer::efnEibBitLaenge(stTyp);
  o.eCalcTyp = NEibHelfer::efnCalcTyp(stTyp);
  if (o.eCalcTyp != NEibHelfer::eCalcUndef) o.bCalcTypFest = true;
  if (o.eBitLen == NEibHelfer::eBitUndef) {
    std::cout << "\n" << " " << cMsg.stmfLaufzeit("Warnung: Import einer Adresse nicht möglich") << " :>" << o.stName
              << "<" << "\n" << std::flush;
  }

  auto itSchluessel = o.mpEigenschaften.find(stfnEigenschaftsName(eEigSchluessel));
  if (itSchluessel != o.mpEigenschaften.end()) {
    try {
      itSchluessel->second = NEibHelfer::zfnSecureKey(itSchluessel->second);
      std::string& stGeraete = o.mpEigenschaften[stfnEigenschaftsName(eEigSichereGeraete)];
      stGeraete = NEibHelfer::zfnSichereGeraeteKommunikation(stGeraete);
    } catch (const NMeldungen::CSyntaxError& e) {
      NMeldungen::vfnAnwenderFehler(e.eID, e.stMeldung + " in >" + NEsfIntern::stfnEsfZeileVerdeckt(stZeile) + "<");
    }
  }
  o.bBitLenFest = true;
}

}  // namespace

void vfnLeseEibObjekteESF(const std::vector<std::string>& vcZeilen, TObjektVektor& vcObjekte,
                          std::vector<unsigned>& vcImport) {
  for (const std::string& stRoh : vcZeilen) {
    std::string stZeile = stRoh;
    stZeile.erase(std::remove(stZeile.begin(), stZeile.end(), '\r'), stZeile.end());
    const std::vector<std::string> vcSpalten = NEsfIntern::vcfnEsfSpalten(stZeile);
    if (vcSpalten.size() <= static_cast<std::size_t>(NEsfIntern::kiErsteTeile)) continue;
    CObjekt* pNeu = vcObjekte.pmfNeuAnhaengen();
    const unsigned uIndex = static_cast<unsigned>(vcObjekte.size() - 1);
    vfnImportESFEibVariable(*pNeu, vcSpalten, stZeile);
    vcImport.push_back(uIndex);
    NVordefiniert::vfnNeuerImport(pNeu->stName, pNeu->eBitLen);
  }
}

}  // namespace NVelqor
