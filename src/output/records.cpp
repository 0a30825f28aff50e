// The text of one object in the object file and in the side tables, with
// the last checks before output.
//
// The object file of a large program holds tens of thousands of records, so
// its record is appended field by field to the writer's buffer instead of
// being put together from temporary strings.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "compiler/graph/objekt.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "output/eiboutput.h"

namespace NInternalsAusgabe {

std::size_t ufnHex4(char* pZiel, unsigned uZahl) {
  // As "%04x": lower-case hex digits, at least four, written in place from
  // the last one; four digits (every object number) without a loop.
  static const char kacZiffern[] = "0123456789abcdef";
  if (uZahl <= 0xffff) {
    pZiel[0] = kacZiffern[uZahl >> 12];
    pZiel[1] = kacZiffern[(uZahl >> 8) & 0xf];
    pZiel[2] = kacZiffern[(uZahl >> 4) & 0xf];
    pZiel[3] = kacZiffern[uZahl & 0xf];
    return 4;
  }
  std::size_t n = 4;
  while (n < 2 * sizeof uZahl && (uZahl >> (4 * n)) != 0) ++n;
  for (std::size_t i = n; i-- > 0; uZahl >>= 4) pZiel[i] = kacZiffern[uZahl & 0xf];
  return n;
}

std::size_t ufnDezimal5(char* pZiel, unsigned uZahl) {
  // As "%05u": decimal digits, at least five.
  char acText[12];
  char* pEnde = acText + sizeof acText;
  char* p = pEnde;
  do {
    *--p = static_cast<char>('0' + uZahl % 10);
    uZahl /= 10;
  } while (uZahl != 0);
  while (pEnde - p < 5) *--p = '0';
  const std::size_t n = static_cast<std::size_t>(pEnde - p);
  std::memcpy(pZiel, p, n);
  return n;
}

void vfnHex4Anhaengen(std::string& stText, unsigned uZahl) {
  char acText[8];
  stText.append(acText, ufnHex4(acText, uZahl));
}

std::string stfnHex4(unsigned uZahl) {
  std::string stText;
  vfnHex4Anhaengen(stText, uZahl);
  return stText;
}

std::string_view svfnEigenschaft(const NVelqor::CObjekt* pObjekt, int iEigenschaft) {
  return pObjekt->mpEigenschaften.svmfText(static_cast<std::size_t>(iEigenschaft));
}

namespace {

// A decimal piece of an address: leading white space and a sign are taken,
// reading stops at the first character that is no digit, no digit reads as 0.
unsigned ufnAdressTeil(std::string_view svTeil) {
  // The pieces of an imported address are one to three digits.
  if (svTeil.size() <= 3) {
    unsigned uWert = 0;
    bool bZiffern = true;
    for (char c : svTeil) {
      bZiffern = bZiffern && c >= '0' && c <= '9';
      uWert = uWert * 10 + static_cast<unsigned>(c - '0');
    }
    if (bZiffern) return uWert;
  }
  return static_cast<unsigned>(std::strtoul(std::string(svTeil).c_str(), nullptr, 10));
}

}  // namespace

unsigned ufnGruppenadresse(const NVelqor::CObjekt* pObjekt) {
  if (pObjekt->eTyp != NEibHelfer::eObjGruppenadresse) return 0x10000;
  std::string_view svAdresse;
  if (pObjekt->mpEigenschaften.bmfHat(NInternals::eEigAdresse)) {
    svAdresse = pObjekt->mpEigenschaften.svmfText(NInternals::eEigAdresse);
  } else {
    // An address written in the program: its name without the quotes.
    if (pObjekt->stName.size() <= 2) NMeldungen::vfnInternalError(NMeldungen::eIntern114);
    svAdresse = std::string_view(pObjekt->stName).substr(1, pObjekt->stName.size() - 2);
  }
  // Split at every "/", empty pieces dropped; the first three count.
  unsigned auTeile[3] = {0, 0, 0};
  std::size_t uTeile = 0;
  std::size_t uAnfang = 0;
  for (std::size_t i = 0; i <= svAdresse.size() && uTeile < 3; ++i) {
    if (i < svAdresse.size() && svAdresse[i] != '/') continue;
    if (i > uAnfang) auTeile[uTeile++] = ufnAdressTeil(svAdresse.substr(uAnfang, i - uAnfang));
    uAnfang = i + 1;
  }
  if (uTeile < 3) {
    NMeldungen::vfnDatenFehler(NMeldungen::cMsg.stmfSyntax("EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version") +
                                   ":>" + pObjekt->stName + "<",
                               NMeldungen::eExitEsfAdresse);
  }
  return (auTeile[0] << 11) + (auTeile[1] << 8) + auTeile[2];
}

CObjektNummern::CObjektNummern(bool bTabelle) {
  if (!bTabelle) return;
  const std::size_t uAnzahl = NInternals::mpIndex.size();
  vcNachNummer.assign(uAnzahl, nullptr);
  for (const auto& eintrag : NInternals::mpIndex) {
    if (eintrag.first == nullptr || eintrag.second < 0) continue;
    const std::size_t uNummer = static_cast<std::size_t>(eintrag.second);
    // A number beyond the table, or one that a second object shares, is
    // left to the index itself.
    if (uNummer >= uAnzahl || vcNachNummer[uNummer] != nullptr) continue;
    vcNachNummer[uNummer] = eintrag.first;
    NVelqor::CObjektVektor::vfnMerken(eintrag.first, uNummer);
  }
}

unsigned CObjektNummern::umfNummer(const NVelqor::CObjekt* pObjekt) const {
  const std::size_t uGemerkt = NVelqor::CObjektVektor::ufnGemerktePosition(vcNachNummer, pObjekt);
  if (uGemerkt < vcNachNummer.size()) return static_cast<unsigned>(uGemerkt);
  // An object missing from the index is a broken assumption of the passes.
  const auto it = NInternals::mpIndex.find(const_cast<NVelqor::CObjekt*>(pObjekt));
  if (it == NInternals::mpIndex.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern102);
  return static_cast<unsigned>(it->second);
}

CSchreibPuffer::CSchreibPuffer(std::ostream& gStrom) : gAusgabe(gStrom) { stText.reserve(kuGroesse + kuGroesse / 4); }

void CSchreibPuffer::vmfLeeren() {
  gAusgabe.write(stText.data(), static_cast<std::streamsize>(stText.size()));
  stText.clear();
}

}  // namespace NInternalsAusgabe

namespace NVelqor {

NEibHelfer::EProcObjectType tfnProfile(const CObjekt* pObjekt, NEibHelfer::ECalcType& eCalc) {
  eCalc = pObjekt->eCalcTyp;
  return pObjekt->eTyp;
}

namespace {

using NInternalsAusgabe::CObjektNummern;
using NInternalsAusgabe::svfnEigenschaft;
using NInternalsAusgabe::stfnHex4;
using NInternalsAusgabe::ufnGruppenadresse;
using NInternalsAusgabe::vfnHex4Anhaengen;

// The display width of the NAM field and the cut of a longer text.
constexpr std::size_t kuNamVoll = 50;
constexpr std::size_t kuNamSchnitt = 48;

// The fields of one record, gathered in a buffer of their own and appended
// to the text together: a record has a dozen short fields, and appending
// each to the text took a call of the string's own append. A text longer
// than the buffer goes to the text directly.
class CFeldPuffer {
 public:
  explicit CFeldPuffer(std::string& stZiel) : stText(stZiel) {}
  CFeldPuffer(const CFeldPuffer&) = delete;
  CFeldPuffer& operator=(const CFeldPuffer&) = delete;

  void append(const char* p, std::size_t n) {
    if (n > sizeof acText - uLaenge) {
      vmfLeeren();
      if (n > sizeof acText) {
        stText.append(p, n);
        return;
      }
    }
    std::memcpy(acText + uLaenge, p, n);
    uLaenge += n;
  }
  // Room for n characters (at most the buffer's size), filled by the caller
  // and taken by vmfGeschrieben.
  char* pmfPlatz(std::size_t n) {
    if (n > sizeof acText - uLaenge) vmfLeeren();
    return acText + uLaenge;
  }
  void vmfGeschrieben(std::size_t n) { uLaenge += n; }
  // Hands the gathered fields to the text.
  void vmfLeeren() {
    stText.append(acText, uLaenge);
    uLaenge = 0;
  }

 private:
  std::string& stText;
  std::size_t uLaenge = 0;
  char acText[512];
};

// A field "\n<tag>0x<number>": the tag with its colon, the number as four
// hex digits at least; put together on the stack and appended in one piece.
template <std::size_t N>
void vfnHexFeld(CFeldPuffer& satz, const char (&acFeld)[N], unsigned uZahl) {
  char* p = satz.pmfPlatz(N + 8);
  std::memcpy(p, acFeld, N - 1);
  satz.vmfGeschrieben(N - 1 + NInternalsAusgabe::ufnHex4(p + N - 1, uZahl));
}

// A field "\n<tag><text>" with the tag and its colon, the text given by its
// first character and length.
template <std::size_t N>
void vfnFeld(CFeldPuffer& satz, const char (&acFeld)[N], const char* kpcText, std::size_t uLaenge) {
  satz.append(acFeld, N - 1);
  satz.append(kpcText, uLaenge);
}
template <std::size_t N>
void vfnFeld(CFeldPuffer& satz, const char (&acFeld)[N], const std::string& st) {
  vfnFeld(satz, acFeld, st.data(), st.size());
}
template <std::size_t N>
void vfnFeld(CFeldPuffer& satz, const char (&acFeld)[N], const NVelqor::CText& t) {
  vfnFeld(satz, acFeld, t.data(), t.size());
}

// The name of an object as messages show it: a KNX Secure device carries
// its key in the name, which no message shows.
std::string stfnMeldungsName(const CObjekt* pObjekt) {
  return pObjekt->eTyp == NEibHelfer::eObjSecureGeraet ? std::string("****") : pObjekt->stName;
}

bool bfnIstElternteil(const CObjekt* pObjekt, const CObjekt* pKandidat) {
  for (const CObjekt* pEltern : pObjekt->vcEltern) {
    if (pEltern == pKandidat) return true;
  }
  return false;
}

// The first parameter of an input object: the group address it reads.
const CObjekt* pfnErsterParameter(const CObjekt* pObjekt) {
  if (pObjekt->vcParameter.empty() || pObjekt->vcParameter.front() == nullptr) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern102);
  }
  return pObjekt->vcParameter.front();
}

// Every dependency in order that is not also one of the object's parents;
// each is looked up before the test, so a left-out one must be indexed too.
void vfnAbhaengigkeiten(const CObjekt* pObjekt, const CObjektNummern& nummern, CFeldPuffer& satz) {
  for (const CObjekt* pAbh : pObjekt->vcAbhaengigkeiten) {
    const unsigned uNummer = nummern.umfNummer(pAbh);
    if (!bfnIstElternteil(pObjekt, pAbh)) vfnHexFeld(satz, "\nDEP:0x", uNummer);
  }
}

void vfnNam(const CObjekt* pObjekt, CFeldPuffer& satz) {
  const int iTyp = pObjekt->eTyp;
  if (sOptions.bDeveloperMode || iTyp == NEibHelfer::eObjUndef || iTyp == NEibHelfer::eObjKonstante ||
      iTyp == NEibHelfer::eObjInput || iTyp == NEibHelfer::eObjVariable || iTyp == NEibHelfer::eObjGruppenadresse ||
      iTyp == NEibHelfer::eObjSecureGeraet) {
    vfnFeld(satz, "\nNAM:", pObjekt->stName);
    return;
  }
  const NVelqor::CText& stFunktional = pObjekt->stFunktional;
  if (stFunktional.empty()) return;
  if (stFunktional.size() <= kuNamVoll) {
    vfnFeld(satz, "\nNAM:", stFunktional);
    return;
  }
  std::size_t uLaenge = kuNamSchnitt;
  // A cut inside a two-byte character drops that character whole (kept on
  // purpose as the controller shows it, also for longer characters).
  if (static_cast<unsigned char>(stFunktional[kuNamSchnitt - 1]) >= 0x80) uLaenge -= 2;
  vfnFeld(satz, "\nNAM:", stFunktional.data(), uLaenge);
  satz.append("..", 2);
}

// Record of a group-address variable.
void vfnGruppenadressSatz(const CObjekt* pObjekt, unsigned uAdresse, const CObjektNummern& nummern,
                          CFeldPuffer& satz) {
  // Every group address is written as 16 bit, whatever type it carries.
  vfnHexFeld(satz, "\nLEN:0x", NEibHelfer::eBit16);
  vfnHexFeld(satz, "\nCAL:0x", NEibHelfer::eCalcUnsigned);
  vfnAbhaengigkeiten(pObjekt, nummern, satz);
  char acAdresse[16];
  vfnFeld(satz, "\nDEF:", acAdresse, NInternalsAusgabe::ufnDezimal5(acAdresse, uAdresse));
  if (pObjekt->bInitGA) satz.append("\nIRD:1", 6);
  if (pObjekt->eTyp != NEibHelfer::eObjGruppenadresse) return;
  const std::string_view svSchluessel = svfnEigenschaft(pObjekt, NInternals::eEigSchluessel);
  if (!svSchluessel.empty()) vfnFeld(satz, "\nSKY:", svSchluessel.data(), svSchluessel.size());
  const std::string_view stGeraete = svfnEigenschaft(pObjekt, NInternals::eEigSichereGeraete);
  // Pieces end at a "," or at the end; a trailing comma adds no piece.
  std::size_t uAnfang = 0;
  while (uAnfang < stGeraete.size()) {
    std::size_t uEnde = stGeraete.find(',', uAnfang);
    if (uEnde == std::string_view::npos) uEnde = stGeraete.size();
    vfnFeld(satz, "\nSSD:", stGeraete.data() + uAnfang, uEnde - uAnfang);
    uAnfang = uEnde + 1;
  }
}

// The DEF field of any other object; nothing when it gets none.
void vfnWertFeld(const CObjekt* pObjekt, CFeldPuffer& satz) {
  const std::string& stWert = pObjekt->stWert;
  if (stWert.empty()) {
    if (pObjekt->eTyp == NEibHelfer::eObjPing) satz.append("\nDEF:255", 8);
    return;
  }
  if (pObjekt->eCalcTyp == NEibHelfer::eCalcString) {
    // A string constant: its name between the first character and the last "$".
    const std::string& stName = pObjekt->stName;
    if (stName.size() < 2) NMeldungen::vfnInternalError(NMeldungen::eIntern129);
    const std::size_t uDollar = stName.rfind('$');
    const std::size_t uEnde = (uDollar == std::string::npos || uDollar == 0) ? stName.size() : uDollar;
    vfnFeld(satz, "\nDEF:", stName.data() + 1, uEnde - 1);
    return;
  }
  if (stWert.size() <= 3) {
    vfnFeld(satz, "\nDEF:", stWert);
    return;
  }
  const std::string stOhneSuffix = stfnOhneTypSuffix(stWert);
  if (stOhneSuffix.size() == stWert.size()) {
    if (pObjekt->eTyp == NEibHelfer::eObjKonstante) vfnFeld(satz, "\nDEF:", stWert);
    return;
  }
  if (pObjekt->eCalcTyp != NEibHelfer::eCalcFloat) {
    vfnFeld(satz, "\nDEF:", stOhneSuffix);
    return;
  }
  char* pEnde = nullptr;
  const long double ldWert = std::strtold(stOhneSuffix.c_str(), &pEnde);
  if (stOhneSuffix.empty() || pEnde != stOhneSuffix.c_str() + stOhneSuffix.size()) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern118);
  }
  char acZahl[64];
  std::snprintf(acZahl, sizeof acZahl, "%.20Lg", ldWert);
  vfnFeld(satz, "\nDEF:", acZahl, std::strlen(acZahl));
}

// Record of any object without a group address.
void vfnObjektSatz(const CObjekt* pObjekt, const CObjektNummern& nummern, CFeldPuffer& satz) {
  const bool bGeraet = pObjekt->eTyp == NEibHelfer::eObjSecureGeraet;
  if (sOptions.bDeveloperMode && !bGeraet && !pObjekt->stFunktional.empty()) {
    vfnFeld(satz, "\nAUS:", pObjekt->stFunktional);
  }
  unsigned uLen = static_cast<unsigned>(pObjekt->eBitLen);
  unsigned uCal = static_cast<unsigned>(pObjekt->eCalcTyp);
  if (pObjekt->eBitLen == NEibHelfer::eBitNoRet) {
    uLen = NEibHelfer::eBit8;
    uCal = NEibHelfer::eCalcUnsigned;
  } else if (pObjekt->eCalcTyp == NEibHelfer::eCalcUndef) {
    uCal = static_cast<unsigned>(NEibHelfer::ktfnDefaultCalcType(pObjekt->eBitLen));
  }
  vfnHexFeld(satz, "\nLEN:0x", uLen);
  vfnHexFeld(satz, "\nCAL:0x", uCal);
  if (bGeraet) {
    vfnFeld(satz, "\nDEF:", pObjekt->stWert);
    vfnFeld(satz, "\nSSN:", pObjekt->stFunktional);
  }
  vfnAbhaengigkeiten(pObjekt, nummern, satz);
  for (const CObjekt* pParameter : pObjekt->vcParameter) {
    if (pParameter->eBitLen == NEibHelfer::eBitNoRet && pObjekt->eTyp != NEibHelfer::eObjMeldungAusgabe) {
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler28,
                                    NMeldungen::cMsg.stmfLaufzeit("Funktion oder Ausdruck hat keinen Rückgabewert") +
                                        ": " + pObjekt->stFunktional + " <=" + stfnMeldungsName(pParameter));
    }
    vfnHexFeld(satz, "\nINP:0x", nummern.umfNummer(pParameter));
  }
  if (pObjekt->eCalcTyp == NEibHelfer::eCalcString && pObjekt->uStringLen != 0 &&
      pObjekt->eBitLen != NEibHelfer::eBit14Byte) {
    vfnHexFeld(satz, "\nCLN:0x", static_cast<unsigned>(pObjekt->uStringLen + 1));
  }
  // A device's DEF field is its address, written above; it gets no second one.
  if (!bGeraet) vfnWertFeld(pObjekt, satz);

  const int iTyp = pObjekt->eTyp;
  if (iTyp == NEibHelfer::eObjInput || iTyp == NEibHelfer::eObjMeldungAusgabe ||
      iTyp == NEibHelfer::eObjGruppenadresse || (!pObjekt->stName.empty() && pObjekt->stName[0] == '$')) {
    return;
  }
  for (const CObjekt* pParameter : pObjekt->vcParameter) {
    if (pParameter->eCalcTyp == NEibHelfer::eCalcUndef && pParameter->eTyp != NEibHelfer::eObjGruppenadresse) {
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler30,
          NMeldungen::cMsg.stmfLaufzeit("Datentyp konnte nicht ermittelt werden. Bitte ergänzen.") + "\n  in " +
              pObjekt->stFunktional);
    }
  }
}

std::string stfnGruppenadressZeile(const CObjekt* pObjekt, TGesehen* pGesehen) {
  const unsigned uAdresse = ufnGruppenadresse(pObjekt);
  if (!pGesehen->insert(uAdresse).second) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103,
                                  NMeldungen::cMsg.stmfLaufzeit("Gruppenadresse wurde doppelt definiert:") +
                                      stfnMeldungsName(pObjekt));
  }
  // The type the program settled for the address is that of its input object.
  const CObjekt* pTypQuelle = pObjekt;
  auto it = NInternals::mpFunktionale.find("input(" + pObjekt->stName + ")");
  if (it != NInternals::mpFunktionale.end() && it->second != nullptr) pTypQuelle = it->second;
  return pObjekt->stName + "\t" + NEibHelfer::kstfnEibBitLaenge(pTypQuelle->eBitLen) + "\t" +
         NEibHelfer::kstfnCalcTypKlartext(pTypQuelle->eCalcTyp, pObjekt->eBitLen) + "\t" +
         std::string(svfnEigenschaft(pObjekt, NInternals::eEigHauptgruppe)) + "\t" +
         std::string(svfnEigenschaft(pObjekt, NInternals::eEigMittelgruppe)) + "\t" +
         std::string(svfnEigenschaft(pObjekt, NInternals::eEigName)) + "\t" + "\t" + std::to_string(uAdresse >> 11) + "\t" +
         std::to_string((uAdresse >> 8) & 7) + "\t" + std::to_string(uAdresse & 0xff);
}

// The decimal digits of the number, written at p; the end of them.
char* pfnDezimal(char* p, unsigned uZahl) {
  char acZiffern[12];
  char* pZiffer = acZiffern + sizeof acZiffern;
  do {
    *--pZiffer = static_cast<char>('0' + uZahl % 10);
    uZahl /= 10;
  } while (uZahl != 0);
  while (pZiffer != acZiffern + sizeof acZiffern) *p++ = *pZiffer++;
  return p;
}

std::string stfnDebugZeile(const CObjekt* pObjekt, unsigned uNummer) {
  if (pObjekt->eTyp == NEibHelfer::eObjInput) {
    if (pObjekt->stName == "address") return std::string();
    return pfnErsterParameter(pObjekt)->stName + "\t0x" + stfnHex4(uNummer) + "\n";
  }
  if (pObjekt->eTyp == NEibHelfer::eObjVariable) {
    if (pObjekt->stName.compare(0, 1, "$") == 0 || pObjekt->stName == "comobject") return std::string();
    return pObjekt->stName + "\t0x" + stfnHex4(uNummer) + "\n";
  }
  return std::string();
}

std::string stfnEventlogZeile(const CObjekt* pObjekt, unsigned uNummer) {
  if (pObjekt->stFunktional.empty()) return std::string();
  return stfnHex4(uNummer) + "\t" + pObjekt->stFunktional + "\n";
}

// Keys of program addresses lie above those of imported ones.
constexpr unsigned kuProgrammAdresse = 0x10000;

// The entry of the assignment table for one object, appended to stText.
void vfnZuordnung(const CObjekt* pObjekt, TGesehen* pGesehen, TBitLaengen* pBitLaengen, std::string& stText) {
  if (pObjekt->eTyp != NEibHelfer::eObjInput) return;
  const CObjekt* pAdresse = pfnErsterParameter(pObjekt);
  const unsigned uAdresse = ufnGruppenadresse(pAdresse);
  // An input that reads no group address (event(address(n)) watches the
  // address n the program computes) has no entry: no address above 65535
  // exists, and the debug table has no row for it either.
  if (uAdresse >= 0x10000) return;
  const bool bImportiert =
      pAdresse->mpEigenschaften.bmfHat(NInternals::eEigAdresse);
  const unsigned uSchluessel = bImportiert ? uAdresse : uAdresse + kuProgrammAdresse;
  if (!pGesehen->insert(uSchluessel).second) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103,
                                  NMeldungen::cMsg.stmfLaufzeit("Gruppenadresse wurde doppelt definiert:") +
                                      stfnMeldungsName(pAdresse));
  }
  // An imported and a program address of the same number must agree on the
  // bit length, whichever of the two comes first.
  const unsigned uGegenstueck = uSchluessel >= kuProgrammAdresse ? uSchluessel - kuProgrammAdresse
                                                                 : uSchluessel + kuProgrammAdresse;
  auto it = pBitLaengen->find(uGegenstueck);
  if (it != pBitLaengen->end() && it->second != pObjekt->eBitLen) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler104,
                                  NMeldungen::cMsg.stmfLaufzeit("Datentyp der Gruppenadresse ist nicht eindeutig") +
                                      "+: " + stfnMeldungsName(pAdresse));
  }
  (*pBitLaengen)[uSchluessel] = pObjekt->eBitLen;
  // "<address> { {<name>} \t0x<bit length> \t0x<calc type> } ", put
  // together by hand (the table has a row for every input).
  char acAnfang[24];
  char* p = pfnDezimal(acAnfang, uAdresse);
  std::memcpy(p, " { {", 4);
  stText.append(acAnfang, static_cast<std::size_t>(p + 4 - acAnfang));
  stText.append(pAdresse->stName);
  char acEnde[48];
  p = acEnde;
  std::memcpy(p, "} \t0x", 5);
  p += 5;
  p += NInternalsAusgabe::ufnHex4(p, static_cast<unsigned>(pObjekt->eBitLen));
  std::memcpy(p, " \t0x", 4);
  p += 4;
  p += NInternalsAusgabe::ufnHex4(p, static_cast<unsigned>(pObjekt->eCalcTyp));
  std::memcpy(p, " } ", 3);
  p += 3;
  stText.append(acEnde, static_cast<std::size_t>(p - acEnde));
}

std::string stfnZuordnung(const CObjekt* pObjekt, TGesehen* pGesehen, TBitLaengen* pBitLaengen) {
  std::string stText;
  vfnZuordnung(pObjekt, pGesehen, pBitLaengen, stText);
  return stText;
}

}  // namespace

}  // namespace NVelqor

namespace NInternalsAusgabe {

bool CAdressenGesehen::bmfNeu(unsigned uAdresse) {
  if (uAdresse < vcBits.size()) {
    if (vcBits[uAdresse]) return false;
    vcBits[uAdresse] = true;
    return true;
  }
  return setWeitere.insert(uAdresse).second;
}

void vfnGruppenadressZeile(const NVelqor::CObjekt* pObjekt, CAdressenGesehen& gesehen, std::string& stSchluessel,
                           std::string& stText) {
  const unsigned uAdresse = ufnGruppenadresse(pObjekt);
  if (!gesehen.bmfNeu(uAdresse)) {
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103,
                                  NMeldungen::cMsg.stmfLaufzeit("Gruppenadresse wurde doppelt definiert:") +
                                      NVelqor::stfnMeldungsName(pObjekt));
  }
  // The type the program settled for the address is that of its input object.
  const NVelqor::CObjekt* pTypQuelle = pObjekt;
  stSchluessel.assign("input(").append(pObjekt->stName).append(")");
  const auto it = NInternals::mpFunktionale.find(stSchluessel);
  if (it != NInternals::mpFunktionale.end() && it->second != nullptr) pTypQuelle = it->second;
  const std::string stBitLaenge = NEibHelfer::kstfnEibBitLaenge(pTypQuelle->eBitLen);
  const std::string stDatentyp = NEibHelfer::kstfnCalcTypKlartext(pTypQuelle->eCalcTyp, pObjekt->eBitLen);
  // The number columns after an empty one.
  char acZahlen[48];
  char* pZahlen = acZahlen;
  for (const unsigned uZahl : {uAdresse >> 11, (uAdresse >> 8) & 7, uAdresse & 0xff}) {
    *pZahlen++ = '\t';
    pZahlen = NVelqor::pfnDezimal(pZahlen, uZahl);
  }
  const std::string_view asvSpalten[] = {
      pObjekt->stName, stBitLaenge, stDatentyp, svfnEigenschaft(pObjekt, NInternals::eEigHauptgruppe),
      svfnEigenschaft(pObjekt, NInternals::eEigMittelgruppe), svfnEigenschaft(pObjekt, NInternals::eEigName),
      std::string_view(acZahlen, static_cast<std::size_t>(pZahlen - acZahlen))};
  // Columns joined by tabs, written into room made once.
  std::size_t uLaenge = std::size(asvSpalten) - 1;
  for (const std::string_view& sv : asvSpalten) uLaenge += sv.size();
  std::size_t uZiel = stText.size();
  stText.resize(uZiel + uLaenge);
  for (std::size_t i = 0; i < std::size(asvSpalten); ++i) {
    if (i > 0) stText[uZiel++] = '\t';
    if (asvSpalten[i].empty()) continue;
    std::memcpy(&stText[uZiel], asvSpalten[i].data(), asvSpalten[i].size());
    uZiel += asvSpalten[i].size();
  }
}

void vfnObjektdateiSatz(const NVelqor::CObjekt* pObjekt, const CObjektNummern& nummern, std::string& stText) {
  NVelqor::CFeldPuffer satz(stText);
  NVelqor::vfnNam(pObjekt, satz);
  NVelqor::vfnHexFeld(satz, "\nTYP:0x", static_cast<unsigned>(pObjekt->eTyp));
  if (pObjekt->pTor != nullptr) NVelqor::vfnHexFeld(satz, "\nGTE:0x", nummern.umfNummer(pObjekt->pTor));
  if (pObjekt->eTyp == NEibHelfer::eObjOhneTyp || pObjekt->eTyp == NEibHelfer::eObjUndef) {
    NMeldungen::vfnInternalError(NMeldungen::eIntern117);
  }
  const unsigned uAdresse = ufnGruppenadresse(pObjekt);
  if (uAdresse < 0x10000) {
    NVelqor::vfnGruppenadressSatz(pObjekt, uAdresse, nummern, satz);
  } else {
    NVelqor::vfnObjektSatz(pObjekt, nummern, satz);
  }
  satz.vmfLeeren();
}

void vfnZuordnungsZeile(const NVelqor::CObjekt* pObjekt, NVelqor::TGesehen* pGesehen,
                        NVelqor::TBitLaengen* pBitLaengen, std::string& stText) {
  NVelqor::vfnZuordnung(pObjekt, pGesehen, pBitLaengen, stText);
}

}  // namespace NInternalsAusgabe

namespace NVelqor {

std::string stfnAusgabe(const CObjekt* pObjekt, EManip eModus, unsigned uNummer, TGesehen* pGesehen,
                        TBitLaengen* pBitLaengen) {
  switch (eModus) {
    case eManipGruppenadressen:
      return stfnGruppenadressZeile(pObjekt, pGesehen);
    case eManipObjektdatei: {
      std::string stText;
      NInternalsAusgabe::vfnObjektdateiSatz(pObjekt, NInternalsAusgabe::CObjektNummern(false), stText);
      return stText;
    }
    case eManipDebug:
      return stfnDebugZeile(pObjekt, uNummer);
    case eManipEventlog:
      return stfnEventlogZeile(pObjekt, uNummer);
    case eManipZuordnung:
      return stfnZuordnung(pObjekt, pGesehen, pBitLaengen);
  }
  return std::string();
}

}  // namespace NVelqor
