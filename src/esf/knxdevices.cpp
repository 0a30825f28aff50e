// [KNXDevices]: the devices that take part in KNX Secure communication,
// one object of kind 216 per device row.
#include <boost/tokenizer.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "esf/esf.h"
#include "types/verdeckt.h"
#include "sections/config.h"
#include "sections/sections.h"
#include "types/eibhelper.h"

namespace NEsfIntern {

namespace {

bool bfnLeer(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool bfnZiffer(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of a device address column: white
// space, a sign, digits, and the white space after them.
std::size_t ufnZahlAmAnfang(const std::string& st) {
  std::size_t i = 0;
  while (i < st.size() && bfnLeer(st[i])) ++i;
  if (i < st.size() && (st[i] == '+' || st[i] == '-')) ++i;
  while (i < st.size() && bfnZiffer(st[i])) ++i;
  while (i < st.size() && bfnLeer(st[i])) ++i;
  return i;
}

// Digits of the largest device address, 65535.
constexpr long kiAdressZiffern = 5;

}  // namespace

std::string stfnGeraeteZeileVerdeckt(const std::string& stZeile) {
  const boost::tokenizer<boost::char_separator<char>> zerleger(stZeile, boost::char_separator<char>("\t"));
  const std::size_t uSpalten = static_cast<std::size_t>(std::distance(zerleger.begin(), zerleger.end()));
  std::string stAus;
  std::size_t uSpalte = 0;
  std::size_t uAnfang = 0;
  while (true) {
    const std::size_t uEnde = stZeile.find('\t', uAnfang);
    std::string stTeil = stZeile.substr(uAnfang, uEnde == std::string::npos ? std::string::npos : uEnde - uAnfang);
    if (!stTeil.empty()) {
      if (uSpalten == 3) {
        // Address, key, counter: the key column is hidden, and a key that
        // stands in another column.
        if (uSpalte == 1 || NVelqor::bfnHaeltSchluesselLauf(stTeil)) stTeil = "****";
      } else if (uSpalte == 0) {
        // Columns run together: the leading number names the device, the
        // rest may hold the key. A number longer than any device address
        // may be the start of the key itself.
        const std::size_t i = ufnZahlAmAnfang(stTeil);
        const std::string stZahl = stTeil.substr(0, i);
        if (std::count_if(stZahl.begin(), stZahl.end(), bfnZiffer) > kiAdressZiffern)
          stTeil = "****";
        else if (i < stTeil.size())
          stTeil = stZahl + "****";
      } else {
        stTeil = "****";
      }
      ++uSpalte;
    }
    stAus += stTeil;
    if (uEnde == std::string::npos) break;
    stAus += '\t';
    uAnfang = uEnde + 1;
  }
  return stAus;
}

}  // namespace NEsfIntern

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

constexpr std::size_t kuGeraeteSpalten = 3;
// The largest device address (16 bit) and the first sequence counter that
// no longer fits into 48 bits.
constexpr long kiGroessteGeraeteAdresse = 65535;
constexpr std::int64_t kiZaehlerGrenze = std::int64_t(1) << 48;

[[noreturn]] void vfnFehler(const std::string& stText) {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler123, stText);
}

// The device address: a decimal number as a whole (white space and a sign
// before the digits), 0 to 65535.
void vfnGeraeteAdresse(const std::string& stSpalte) {
  std::size_t i = 0;
  while (i < stSpalte.size() && std::isspace(static_cast<unsigned char>(stSpalte[i]))) ++i;
  bool bNegativ = false;
  if (i < stSpalte.size() && (stSpalte[i] == '+' || stSpalte[i] == '-')) bNegativ = stSpalte[i++] == '-';
  const std::size_t uZiffern = i;
  long iWert = 0;
  bool bZuGross = false;
  while (i < stSpalte.size() && stSpalte[i] >= '0' && stSpalte[i] <= '9') {
    iWert = iWert * 10 + (stSpalte[i++] - '0');
    if (iWert > kiGroessteGeraeteAdresse) {
      bZuGross = true;
      iWert = kiGroessteGeraeteAdresse;
    }
  }
  // Without a digit nothing is read, and the whole column is the rest.
  const std::size_t uRest = i == uZiffern ? 0 : i;
  // A key written into the address column is not shown.
  const bool bSchluessel = NVelqor::bfnHaeltSchluesselLauf(stSpalte);
  if (uRest < stSpalte.size())
    vfnFehler(cMsg.stmfSyntax("Adresse muss aus gültigen Hexziffern bestehen") + " => " +
              (bSchluessel ? std::string("****") : stSpalte.substr(uRest)));
  if (bZuGross || (bNegativ && iWert != 0))
    vfnFehler(cMsg.stmfSyntax("Geräteadresse nicht erlaubt") + " => " + (bSchluessel ? "****" : stSpalte));
}

// Fills the new object o from the columns of one device row.
void vfnKNXDeviceAnlegen(CObjekt& o, const std::vector<std::string>& vcSpalten) {
  if (vcSpalten.size() != kuGeraeteSpalten) {
    vfnFehler(cMsg.stmfSyntax("Falsches Format: Es müssen exakt ") + std::to_string(kuGeraeteSpalten) +
              cMsg.stmfSyntax(" definiert werden"));
  }
  o.eTyp = NEibHelfer::eObjSecureGeraet;
  o.bmfSetzeTyp(NEibHelfer::TEibTyp(NEibHelfer::eBit16, NEibHelfer::eCalcUnsigned));
  o.stWert = vcSpalten[0];
  vfnGeraeteAdresse(o.stWert);
  o.stName = vcSpalten[1];
  try {
    // Checked like the keys of the export; kept as written.
    NEibHelfer::zfnSecureKey(o.stName);
  } catch (const NMeldungen::CSyntaxError& e) {
    vfnFehler(e.stMeldung);
  }
  const std::string& stZaehler = vcSpalten[2];
  // A key written into the counter column is not shown.
  const std::string stZaehlerText = NVelqor::bfnHaeltSchluesselLauf(stZaehler) ? "****" : stZaehler;
  if (!NEibHelfer::bfnIstGueltigeDezimalzahl(stZaehler)) {
    vfnFehler(cMsg.stmfSyntax("Der Sequenzcounter muss im Dezimalformat vorliegen ") + " => >" + stZaehlerText + "< ");
  }
  const std::int64_t iZaehler = NEibHelfer::ifnDezimalStringZuZahl(stZaehler);
  if (iZaehler >= kiZaehlerGrenze) vfnFehler(cMsg.stmfSyntax("Sequenzzähler zu groß") + ": " + stZaehlerText + " ");
  char acHex[24];
  std::snprintf(acHex, sizeof acHex, "0x%012llx", static_cast<unsigned long long>(iZaehler));
  o.stFunktional = acHex;
}

}  // namespace

int ifnParseKNXDevices(const NBasis::SQuelltext& quelle, TObjektVektor& vcObjekte) {
  const std::string& stSektion = NInternals::vcSektionen[NInternals::eSekKNXDevices];
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(quelle, stSektion, vcZeilen)) return 1;
  for (const std::string& stZeile : vcZeilen) {
    if (bfnKommentarOderLeer(stZeile)) continue;
    const boost::tokenizer<boost::char_separator<char>> zerleger(stZeile, boost::char_separator<char>("\t"));
    const std::vector<std::string> vcSpalten(zerleger.begin(), zerleger.end());
    CObjekt* pGeraet = vcObjekte.pmfNeuAnhaengen();
    try {
      vfnKNXDeviceAnlegen(*pGeraet, vcSpalten);
    } catch (const NMeldungen::CSyntaxError& e) {
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler123, "[" + stSektion + "] : " + e.stMeldung + "in >" +
                                                                NEsfIntern::stfnGeraeteZeileVerdeckt(stZeile) + "<");
    }
  }
  return 1;
}

}  // namespace NVelqor
