// Import of the group-address export of an ETS project: one imported group
// address per address row, with its ESF properties and its quoted name in
// the variable table, and then the input object through which programs
// read it.
//
// An export can hold tens of thousands of rows, so a row is taken apart
// once, into views of the read text, each distinct type text is worked out
// once, and the objects are made directly: the input object is what the
// generated statement "$x_<bit length>=<name>" makes of the address.
#include "esf/esf.h"

#include <algorithm>
#include <boost/tokenizer.hpp>
#include <iostream>
#include <unordered_map>

#include "compiler/catalogue/catalogue.h"
#include "diagnostics/messages.h"
#include "source/source.h"
#include "types/eibhelper.h"
#include "types/sektionen.h"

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
bool bfnZahlBis(std::string_view sv, unsigned uMax, unsigned& uWert) {
  if (sv.empty()) return false;
  uWert = 0;
  for (char c : sv) {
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

bool bfnEsfAdresse(std::string_view svAdresse, unsigned& uAdresse) {
  static const unsigned kauMax[kiErsteTeile] = {31, 7, 255};
  static const unsigned kauStelle[kiErsteTeile] = {11, 8, 0};
  uAdresse = 0;
  std::size_t uAnfang = 0;
  for (int i = 0; i < kiErsteTeile; ++i) {
    const std::size_t uEnde = i + 1 < kiErsteTeile ? svAdresse.find('/', uAnfang) : svAdresse.size();
    if (uEnde == std::string_view::npos) return false;
    unsigned uTeil = 0;
    if (!bfnZahlBis(svAdresse.substr(uAnfang, uEnde - uAnfang), kauMax[i], uTeil)) return false;
    uAdresse += uTeil << kauStelle[i];
    uAnfang = uEnde + 1;
  }
  return true;
}

bool bfnEsfAdresseGueltig(const std::string& stAdresse) {
  unsigned uAdresse = 0;
  return bfnEsfAdresse(stAdresse, uAdresse);
}

void CEsfSpalten::vmfZerlegen(std::string_view svZeile) {
  uAnzahl = 0;
  const std::size_t uAnfang = svZeile.find_first_not_of('\t');
  if (uAnfang == std::string_view::npos) return;
  std::size_t uEnde = std::min(svZeile.find('\t', uAnfang), svZeile.size());
  const std::string_view svErste = svZeile.substr(uAnfang, uEnde - uAnfang);
  const std::size_t uErsterPunkt = svErste.find('.');
  const std::size_t uLetzterPunkt = svErste.rfind('.');
  if (uErsterPunkt == std::string_view::npos || uLetzterPunkt == uErsterPunkt) {
    // No main.middle.address path: rare, and never a valid row unless the
    // address comes from a later column; the plain form takes it apart.
    const std::vector<std::string> vcSpalten = vcfnEsfSpalten(std::string(svZeile));
    for (const std::string& st : vcSpalten) vmfAnhaengen(st, false, true);
    return;
  }
  vmfAnhaengen(svErste.substr(0, uErsterPunkt), false, false);
  vmfAnhaengen(svErste.substr(uErsterPunkt + 1, uLetzterPunkt - uErsterPunkt - 1), false, false);
  vmfAnhaengen(svErste.substr(uLetzterPunkt + 1), false, false);
  // The further tab columns; an empty one is no column.
  while (uEnde < svZeile.size()) {
    const std::size_t uSpalte = uEnde + 1;
    uEnde = std::min(svZeile.find('\t', uSpalte), svZeile.size());
    if (uEnde > uSpalte) vmfAnhaengen(svZeile.substr(uSpalte, uEnde - uSpalte), true, false);
  }
}

void CEsfSpalten::vmfAnhaengen(std::string_view sv, bool bTabSpalte, bool bKopieren) {
  if (uAnzahl < kuPlatz) {
    if (bKopieren || (bTabSpalte && sv.find('"') != std::string_view::npos)) {
      // A double quote in a tab column stands as "^" in the column.
      std::string& stKopie = astKopien[uAnzahl];
      stKopie.assign(sv.data(), sv.size());
      if (bTabSpalte) std::replace(stKopie.begin(), stKopie.end(), '"', '^');
      sv = stKopie;
    }
    asvSpalten[uAnzahl] = sv;
  }
  ++uAnzahl;
}

}  // namespace NEsfIntern

namespace NVelqor {

namespace {

using NMeldungen::cMsg;
using NEsfIntern::kuSpaltenMitSicherheit;
using NEsfIntern::kuSpaltenOhneSicherheit;

const char* const kstAdresseFehlerhaft = "EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version";

// A row the import cannot take: its columns do not fit or its address is
// no group address.
[[noreturn]] void vfnZeileFehlerhaft(std::string_view svZeile) {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler9, cMsg.stmfSyntax(kstAdresseFehlerhaft) + ":>" +
                                                          NEsfIntern::stfnEsfZeileVerdeckt(std::string(svZeile)) +
                                                          "<");
}

// A row with a NUL byte: refused like a malformed row, the byte shown as
// "\0" (no raw NUL reaches a message, a table or the object file).
[[noreturn]] void vfnNulInZeile(std::string_view svZeile, std::size_t uZeile) {
  std::string stGezeigt;
  for (char c : NEsfIntern::stfnEsfZeileVerdeckt(std::string(svZeile))) {
    if (c == '\0') {
      stGezeigt += "\\0";
    } else {
      stGezeigt += c;
    }
  }
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler9,
                                cMsg.stmfSyntax("NUL-Zeichen im ETS-Export in Zeile") + " " +
                                    std::to_string(uZeile + 1) + ":>" + stGezeigt + "<");
}

// The value type of each distinct type text, worked out once.
class CTypen {
 public:
  NEibHelfer::TEibTyp tmfTyp(std::string_view svTyp) {
    stSchluessel.assign(svTyp.data(), svTyp.size());
    const auto it = mpTypen.find(stSchluessel);
    if (it != mpTypen.end()) return it->second;
    const NEibHelfer::TEibTyp tTyp(NEibHelfer::efnEibBitLaenge(stSchluessel), NEibHelfer::efnCalcTyp(stSchluessel));
    mpTypen.emplace(stSchluessel, tTyp);
    return tTyp;
  }

 private:
  std::unordered_map<std::string, NEibHelfer::TEibTyp> mpTypen;
  std::string stSchluessel;
};

// One import of an export: the rows in order, each becoming one imported
// group address at the end of the object vector.
class CEtsImport {
 public:
  CEtsImport(TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport) : vcObjekte_(vcObjekte), vcImport_(vcImport) {}

  // One line of the export (no carriage returns in it), uZeile its number
  // counted from 0. Lines of three columns or fewer are passed over. False
  // once the rows are more than the group addresses: the import stops.
  bool bmfZeile(std::string_view svZeile, std::size_t uZeile);

 private:
  TObjektVektor& vcObjekte_;
  std::vector<unsigned>& vcImport_;
  NEsfIntern::CEsfSpalten spalten_;
  CTypen typen_;

  void vmfPruefeSpalten(std::string_view svZeile) const;
  void vmfNamen(CObjekt& o) const;
  void vmfTyp(CObjekt& o);
  void vmfEigenschaften(CObjekt& o, std::string_view svZeile) const;
};

bool CEtsImport::bmfZeile(std::string_view svZeile, std::size_t uZeile) {
  spalten_.vmfZerlegen(svZeile);
  if (spalten_.umfAnzahl() <= static_cast<std::size_t>(NEsfIntern::kiErsteTeile)) return true;
  if (svZeile.find('\0') != std::string_view::npos) vfnNulInZeile(svZeile, uZeile);
  CObjekt* pNeu = vcObjekte_.pmfNeuAnhaengen();
  const unsigned uIndex = static_cast<unsigned>(vcObjekte_.size() - 1);
  pNeu->eTyp = NEibHelfer::eObjGruppenadresse;
  vmfPruefeSpalten(svZeile);
  vmfNamen(*pNeu);
  vmfTyp(*pNeu);
  vmfEigenschaften(*pNeu, svZeile);
  pNeu->bBitLenFest = true;
  vcImport_.push_back(uIndex);
  return vcImport_.size() <= kuGruppenadressen;
}

// The column count and the address.
void CEtsImport::vmfPruefeSpalten(std::string_view svZeile) const {
  const std::size_t n = spalten_.umfAnzahl();
  if (n < kuSpaltenOhneSicherheit || n > kuSpaltenMitSicherheit) vfnZeileFehlerhaft(svZeile);
  const std::string_view svAdresse = spalten_.svmfSpalte(NInternals::eEigAdresse);
  if (n == kuSpaltenOhneSicherheit + 1) {
    NMeldungen::vfnDatenFehler(cMsg.stmfSyntax("KNX-Adresse mit Securityinformationen ist fehlerhaft importiert "
                                               "oder falsche ETS Version") +
                                   ":  >" + std::string(svAdresse) + "<",
                               NMeldungen::eExitImportDoppelt);
  }
  unsigned uAdresse = 0;
  if (!NEsfIntern::bfnEsfAdresse(svAdresse, uAdresse)) vfnZeileFehlerhaft(svZeile);
}

// The quoted name "Name-a/b/c", registered, and the ETS path as functional
// text. A name imported before ends the run.
void CEtsImport::vmfNamen(CObjekt& o) const {
  using namespace NInternals;
  const std::string_view svName = spalten_.svmfSpalte(eEigName);
  const std::string_view svAdresse = spalten_.svmfSpalte(eEigAdresse);
  o.stName.reserve(svName.size() + svAdresse.size() + 3);
  o.stName += '"';
  o.stName.append(svName.data(), svName.size()).append(1, '-').append(svAdresse.data(), svAdresse.size());
  o.stName += '"';
  const std::string_view svHaupt = spalten_.svmfSpalte(eEigHauptgruppe);
  const std::string_view svMitte = spalten_.svmfSpalte(eEigMittelgruppe);
  std::string stPfad;
  stPfad.reserve(svHaupt.size() + svMitte.size() + svName.size() + 2);
  stPfad.append(svHaupt.data(), svHaupt.size()).append(1, '.').append(svMitte.data(), svMitte.size());
  stPfad.append(1, '.').append(svName.data(), svName.size());
  o.stFunktional = std::move(stPfad);
  if (!mpVariablen.emplace(o.stName, &o).second) {
    NMeldungen::vfnDatenFehler(cMsg.stmfSyntax("Doppelte Eib-Variablendefinition von") + " >" + o.stName + "<",
                               NMeldungen::eExitImportDoppelt);
  }
}

// The value type from the type text; a text without a known length is
// imported with a warning.
void CEtsImport::vmfTyp(CObjekt& o) {
  const NEibHelfer::TEibTyp tTyp = typen_.tmfTyp(spalten_.svmfSpalte(NInternals::eEigTyp));
  o.eBitLen = tTyp.first;
  o.eCalcTyp = tTyp.second;
  if (o.eCalcTyp != NEibHelfer::eCalcUndef) o.bCalcTypFest = true;
  if (o.eBitLen == NEibHelfer::eBitUndef) {
    std::cout << "\n" << " " << cMsg.stmfLaufzeit("Warnung: Import einer Adresse nicht möglich") << " :>" << o.stName
              << "<" << "\n" << std::flush;
  }
}

// The columns as properties, the key and the device list of a row with
// security data in their normalised form; a bad key or device list ends
// the run with a message that names the row, its key hidden.
void CEtsImport::vmfEigenschaften(CObjekt& o, std::string_view svZeile) const {
  const std::size_t n = spalten_.umfAnzahl();
  std::string_view asvSpalten[kuSpaltenMitSicherheit];
  for (std::size_t i = 0; i < n; ++i) asvSpalten[i] = spalten_.svmfSpalte(i);
  std::string stSchluessel;
  std::string stGeraete;
  if (n == kuSpaltenMitSicherheit) {
    try {
      stSchluessel = NEibHelfer::zfnSecureKey(std::string(asvSpalten[NInternals::eEigSchluessel]));
      stGeraete = NEibHelfer::zfnSichereGeraeteKommunikation(std::string(asvSpalten[NInternals::eEigSichereGeraete]));
    } catch (const NMeldungen::CSyntaxError& e) {
      NMeldungen::vfnAnwenderFehler(e.eID, e.stMeldung + " in >" +
                                               NEsfIntern::stfnEsfZeileVerdeckt(std::string(svZeile)) + "<");
    }
    asvSpalten[NInternals::eEigSchluessel] = stSchluessel;
    asvSpalten[NInternals::eEigSichereGeraete] = stGeraete;
  }
  o.mpEigenschaften.vmfSpalten(asvSpalten, n);
}

}  // namespace

void vfnLeseEibObjekteESF(const std::vector<std::string>& vcZeilen, TObjektVektor& vcObjekte,
                          std::vector<unsigned>& vcImport) {
  CEtsImport import(vcObjekte, vcImport);
  std::string stZeile;
  for (std::size_t i = 0; i < vcZeilen.size(); ++i) {
    stZeile = vcZeilen[i];
    stZeile.erase(std::remove(stZeile.begin(), stZeile.end(), '\r'), stZeile.end());
    if (!import.bmfZeile(stZeile, i)) return;
  }
}

void vfnLeseEibExportDatei(const std::string& stDatei, TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport) {
  CEtsImport import(vcObjekte, vcImport);
  NDatei::CExportZeilen zeilen(stDatei);
  std::string_view svZeile;
  std::size_t uZeile = 0;
  while (zeilen.bmfNaechste(svZeile) && import.bmfZeile(svZeile, uZeile)) ++uZeile;
}

void vfnDoppelteAdresse(const std::vector<unsigned>& vcImport, const TObjektVektor& vcObjekte) {
  std::vector<bool> vcGesehen(kuGruppenadressen);
  for (unsigned uIndex : vcImport) {
    if (uIndex >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern102);
    const CObjekt* pAdresse = vcObjekte[uIndex];
    unsigned uAdresse = 0;
    if (!NEsfIntern::bfnEsfAdresse(pAdresse->mpEigenschaften.svmfText(NInternals::eEigAdresse), uAdresse)) {
      NMeldungen::vfnInternalError(NMeldungen::eIntern102);
    }
    if (!vcGesehen[uAdresse]) {
      vcGesehen[uAdresse] = true;
      continue;
    }
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103,
                                  cMsg.stmfLaufzeit("Gruppenadresse wurde doppelt definiert:") + pAdresse->stName);
  }
}

void vfnImportEingaenge(const std::vector<unsigned>& vcImport, TObjektVektor& vcObjekte) {
  const NEibHelfer::EProcObjectType eInput = efnInputID();
  std::string stText;
  for (unsigned uIndex : vcImport) {
    if (uIndex >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern102);
    CObjekt* pAdresse = vcObjekte[uIndex];
    stText.assign("input(").append(pAdresse->stName).append(")");
    // An address some object reads already gets no second input object.
    if (NInternals::mpFunktionale.count(stText) != 0) continue;
    // The object limit, checked as the evaluation of the statement would.
    vcObjekte.vmfObjektGrenzePruefen();
    CObjekt* pInput = vcObjekte.pmfNeuAnhaengen();
    pInput->stName = "input";
    pInput->eTyp = eInput;
    pInput->vmfNeuerParameter(pAdresse);
    pInput->vmfSetzeFunktional(stText);
    pInput->bmfSetzeTyp(NEibHelfer::TEibTyp(pAdresse->eBitLen, pAdresse->eCalcTyp));
  }
}

}  // namespace NVelqor
