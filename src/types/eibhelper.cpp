// Type keywords, ESF type texts, KNX Secure settings and Modbus positions.
#include "types/eibhelper.h"

#include <boost/tokenizer.hpp>
#include <cstdio>
#include <sstream>
#include <vector>

#include "diagnostics/messages.h"
#include "types/typtabellen.h"

namespace NEibHelfer {

using namespace NEibHelferInternals;

namespace {

// ASCII letters only; bytes of 0x80 and above stay as they are.
unsigned char ucfnKlein(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Lowers only ASCII letters in place, byte by byte, so the bytes of multi-byte UTF-8 characters
// pass unchanged; zfnSecureKey calls it only after every character has been checked as a hex
// digit.
void vfnKlein(std::string& st) {
  for (char& c : st) c = static_cast<char>(ucfnKlein(static_cast<unsigned char>(c)));
}

bool bfnIstHex(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool bfnIstZiffer(unsigned char c) { return c >= '0' && c <= '9'; }

// boost::char_separator drops empty tokens by default, so separators that follow each other or
// stand at either end give no empty entries: "a((b)" split at "()" gives "a" and "b".
std::vector<std::string> vcfnTokens(const std::string& st, const char* pcTrenner) {
  boost::char_separator<char> sep(pcTrenner);
  boost::tokenizer<boost::char_separator<char>> tok(st, sep);
  return std::vector<std::string>(tok.begin(), tok.end());
}

}  // namespace

// ---- Type keywords ----

EBitLen efnBitLaengeDatentyp(const std::string& stTyp) {
  // "%" is the one type that stands alone; any other text needs a first letter and at least one
  // code character after it.
  if (stTyp == "%") return eBit8;
  if (stTyp.size() < 2) NMeldungen::vfnInternalError(NMeldungen::eIntern111);
  // The code after the first letter, compared in lower case in place.
  const std::size_t uCode = stTyp.size() - 1;
  // A table code matches only if it equals the whole rest of stTyp: with code "ab", stTyp "xab"
  // gives k 2 with pc[2] '\0', while "xa" stops at k 1 with pc[1] 'b', and "xabc" stops at k 2
  // with k short of uCode 3.
  for (std::size_t i = 0; i < kuBitCodes; ++i) {
    const char* pc = kaBitCodes[i].pcCode;
    std::size_t k = 0;
    while (k < uCode && pc[k] != '\0' && ucfnKlein(static_cast<unsigned char>(stTyp[k + 1])) == static_cast<unsigned char>(pc[k]))
      ++k;
    if (k == uCode && pc[k] == '\0') return kaBitCodes[i].eLen;
  }
  return eBitUndef;
}

ECalcType efnCalcDatentyp(const std::string& stTyp) {
  if (stTyp == "%") return eCalcUnsigned;
  if (stTyp.size() < 2) NMeldungen::vfnInternalError(NMeldungen::eIntern112);
  // Only the first letter chooses the calculation type; the characters after it are not looked at
  // here.
  const unsigned char cErstes = ucfnKlein(static_cast<unsigned char>(stTyp[0]));
  for (std::size_t i = 0; i < kuCalcBuchstaben; ++i)
    if (cErstes == static_cast<unsigned char>(kaCalcBuchstaben[i].cBuchstabe)) return kaCalcBuchstaben[i].eCalc;
  return eCalcUndef;
}

ECalcType ktfnDefaultCalcType(EBitLen eLen) {
  // Values outside the table's range give eCalcUndef rather than an index past the table.
  if (eLen < 0 || eLen >= kiBitLenGrenze) return eCalcUndef;
  return kaDefaultCalc[eLen];
}

std::string kstfnEibBitLaenge(EBitLen eLen) {
  if (eLen < 0 || eLen >= kiBitLenGrenze) return "XX";
  return kaBitCodeText[eLen];
}

std::string kstfnCalcTyp(ECalcType eCalc) {
  if (eCalc < 0 || eCalc >= kiCalcGrenze) return "YY";
  return kaCalcText[eCalc];
}

std::string kstfnCalcTypKlartext(ECalcType eCalc, EBitLen eLen) {
  if (eLen == eBitUndef) return "Unknown";
  // A calculation type from 1 up to the limit is named as it is; 0, negative or too large values
  // fall back to the default of the bit length, and without a default to "b".
  if (eCalc >= 1 && eCalc < kiCalcGrenze) return kaCalcKlartext[eCalc];
  const ECalcType eDefault = ktfnDefaultCalcType(eLen);
  if (eDefault == eCalcUndef) return "b";
  return kaCalcKlartext[eDefault];
}

// The text puts the calculation letter first and the bit code second, the reverse of the pair's
// order.
std::string kstfnEibTyp(const TEibTyp& tTyp) { return kstfnCalcTyp(tTyp.second) + kstfnEibBitLaenge(tTyp.first); }

// ---- ESF type texts ----

EBitLen efnEibBitLaenge(std::string stTyp) {
  // The length is the second token: in "A (B)" it is "B". A text starting with "(" has the length
  // as its first token, so it gives eBitUndef, as does a text without parentheses.
  const std::vector<std::string> vcTeile = vcfnTokens(stTyp, "()");
  if (vcTeile.size() < 2) return eBitUndef;
  std::string stLaenge = vcTeile[1];
  vfnKlein(stLaenge);
  for (std::size_t i = 0; i < kuEsfLaengen; ++i)
    if (stLaenge == kaEsfLaengen[i].pcText) return kaEsfLaengen[i].eLen;
  return eBitUndef;
}

ECalcType efnCalcTyp(std::string stTyp) {
  // The first word must be exactly "EIS" or "DPT" and the second the number; one table row serves
  // both, and any further words are ignored.
  const std::vector<std::string> vcWorte = vcfnTokens(stTyp, " ");
  if (vcWorte.size() < 2) return eCalcUndef;
  const bool bEis = vcWorte[0] == "EIS";
  if (!bEis && vcWorte[0] != "DPT") return eCalcUndef;
  for (std::size_t i = 0; i < kuEisDpt; ++i)
    if (vcWorte[1] == kaEisDpt[i].pcNummer) return bEis ? kaEisDpt[i].eEis : kaEisDpt[i].eDpt;
  return eCalcUndef;
}

// ---- KNX Secure ----

std::string zfnSecureKey(std::string stKey) {
  // The length is checked before the characters, and the key comes back in lower case.
  if (stKey.size() != 32)
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler121,
                              NMeldungen::cMsg.stmfSyntax("Schlüssel muss aus 32 Hexziffern bestehen"));
  // The key is a secret: the message points at the fault without showing it.
  for (char c : stKey) {
    if (!bfnIstHex(static_cast<unsigned char>(c)))
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler122,
                                NMeldungen::cMsg.stmfSyntax("Schlüssel muss aus gültigen Hexziffern bestehen") +
                                    " => ****");
  }
  vfnKlein(stKey);
  return stKey;
}

std::string zfnSichereGeraeteKommunikation(const std::string& stListe) {
  constexpr unsigned kuGroessteAdresse = 65535;
  std::istringstream isListe(stListe);
  std::string stEintrag;
  std::string stErgebnis;
  // A trailing comma adds no entry and an empty list gives an empty result; "1, 300" gives
  // "0x0001,0x012c".
  while (std::getline(isListe, stEintrag, ',')) {
    const std::size_t uAnfang = stEintrag.find_first_not_of(" \t\r\n");
    const std::size_t uEnde = stEintrag.find_last_not_of(" \t\r\n");
    // An entry of only white space, such as the one between two adjacent commas, fails here and
    // the loop never runs.
    bool bGut = uAnfang != std::string::npos;
    unsigned uWert = 0;
    for (std::size_t i = uAnfang; bGut && i <= uEnde; ++i) {
      const unsigned char c = static_cast<unsigned char>(stEintrag[i]);
      // Stops before the value can grow past the largest address, so long
      // digit strings cannot overflow.
      bGut = bfnIstZiffer(c) && (uWert = uWert * 10 + (c - '0')) <= kuGroessteAdresse;
    }
    if (!bGut)
      NMeldungen::vfnWirfSyntax(NMeldungen::eFehler124, NMeldungen::cMsg.stmfSyntax("Geräteadresse nicht erlaubt"));
    char acHex[8];
    // Eight bytes hold "0x", four hex digits and the terminator, because the value is at most
    // 65535.
    std::snprintf(acHex, sizeof(acHex), "0x%04x", uWert);
    if (!stErgebnis.empty()) stErgebnis += ',';
    stErgebnis += acHex;
  }
  return stErgebnis;
}

// ---- Modbus ----

bool bfnModbusKonfiguration(EModBusKonf ePos, ECalcType& eCalc, EBitLen& eLen) {
  // The unsigned cast turns a negative position into a large value, so one comparison rejects both
  // ends; on false, eCalc and eLen are left as they were.
  if (static_cast<unsigned>(ePos) >= static_cast<unsigned>(kiModBusPositionen)) return false;
  eCalc = kaModBusTypen[ePos].eCalc;
  eLen = kaModBusTypen[ePos].eLen;
  return true;
}

}  // namespace NEibHelfer
