// Evaluator cases for literal constants, the constant tables that a
// declaration fills, and the lookup into them.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

using NEibHelfer::EProcObjectType;
using NEibHelfer::SWerte;
using NMeldungen::cMsg;

// Raises syntax error 18. Being noreturn, it lets sfnBereich dereference the iterator right after
// the check without any other path.
[[noreturn]] void vfnUngueltigerDatentyp() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler18, cMsg.stmfSyntax("Ungültiger Datentyp"));
}

// Looks up the value range of a data-type keyword in mpDatenbereich. An unknown keyword never
// returns, so the reference always points into the map.
const SWerte& sfnBereich(const std::string& stTyp) {
  const auto it = NInternals::mpDatenbereich.find(stTyp);
  if (it == NInternals::mpDatenbereich.end()) vfnUngueltigerDatentyp();
  return it->second;
}

// Type suffix of a literal: its last three characters in lower case, which
// must be a data-type keyword.
std::string stfnSuffix(const std::string& stText) {
  // The text must have at least three characters: with fewer, size() - 3 wraps around and substr
  // throws std::out_of_range. Example: "12u16" gives "u16".
  const std::string stSuffix = stfnKleinASCII(stText.substr(stText.size() - 3));
  // The result is discarded; the call only makes an unknown suffix raise error 18.
  sfnBereich(stSuffix);
  return stSuffix;
}

// The unsigned 64-bit check takes a leading "-" modulo 2^64 (the web values
// rely on that); a literal below zero is refused as for the other unsigned
// types. "-0" is zero.
void vfnKeinNegativerWert(const std::string& stZahl, const SWerte& sBereich) {
  // Returns without error for an empty text, a text without a leading "-", and a "-" followed only
  // by zeros or by nothing ("-", "-0", "-000"). "-5" raises error 17 with the range appended.
  if (stZahl.empty() || stZahl[0] != '-' || stZahl.find_first_not_of('0', 1) == std::string::npos) return;
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler17, cMsg.stmfLaufzeit("Vorgabewert zu klein für gegebenen Datentyp") +
                                                         " [" + sBereich.stMin + ":" + sBereich.stMax + "]");
}

// The pair holds the bit length first and the calculation type second, so pfnKonstante passes
// tTyp.second before tTyp.first.
NEibHelfer::TEibTyp tfnTyp(const std::string& stTyp) {
  return NEibHelfer::TEibTyp(NEibHelfer::efnBitLaengeDatentyp(stTyp), NEibHelfer::efnCalcDatentyp(stTyp));
}

// Creates the constant unless the name exists, links it under the parent and
// records its functional text. Returns the object.
CObjekt* pfnKonstante(const std::string& stName, const std::string& stTyp, const std::string& stFunktional,
                      TObjektVektor& vcObjekte, const SRahmen& r) {
  static CObjekt cHelfer;  // vmfNeueVariable does not use the object it is called on
  const NEibHelfer::TEibTyp tTyp = tfnTyp(stTyp);
  cHelfer.vmfNeueVariable(stName, vcObjekte, NEibHelfer::eObjKonstante, tTyp.second, tTyp.first, true, -1);
  // An index at or past the end means the name was not found after declaring it, which is internal
  // error 115.
  const unsigned u = ufnHoleIndex(stName, vcObjekte, true);
  if (u >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern115);
  // Links the object under the frame's parent before the functional text is set.
  r.vmfVerbinde(vcObjekte, u);
  vcObjekte[u]->vmfSetzeFunktional(stFunktional);
  return vcObjekte[u];
}

// Hexadecimal digits (after "0x") as a number; more than 64 bits is too
// large for any suffix.
unsigned long long ufnHex(const std::string& stZiffern, const SWerte& sBereich) {
  // Digits accumulate four bits at a time. '0'..'9' subtract '0'; letters are lowered by OR-ing
  // 0x20, so 'F' and 'f' both give 15. Example: "1ff" gives 1, then 31, then 511.
  unsigned long long u = 0;
  for (const char c : stZiffern) {
    const unsigned char z = static_cast<unsigned char>(c);
    const unsigned uZiffer = z <= '9' ? z - '0' : (z | 0x20u) - 'a' + 10u;
    // Checked before the shift. Once u exceeds 2^60 - 1, shifting by four would drop high bits, so
    // a 17th significant digit raises error 16. Leading zeros pass.
    if (u > (~0ULL >> 4)) {
      NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler16,
                                  cMsg.stmfLaufzeit("Vorgabewert zu groß für gegebenen Datentyp") + " [" +
                                      sBereich.stMin + ":" + sBereich.stMax + "]");
    }
    u = (u << 4) | uZiffer;
  }
  return u;
}

// Splits at every separator and keeps empty parts: "1.2." gives {"1", "2", ""}, and an empty text
// gives one empty part. The result therefore always has at least one element.
std::vector<std::string> vcfnTeile(const std::string& stText, char cTrenner) {
  std::vector<std::string> vc;
  std::size_t uPos = 0;
  while (true) {
    const std::size_t u = stText.find(cTrenner, uPos);
    vc.push_back(stText.substr(uPos, u == std::string::npos ? std::string::npos : u - uPos));
    if (u == std::string::npos) break;
    uPos = u + 1;
  }
  return vc;
}

// Byte length of a UTF-8 text in ISO 8859-1 (the text converts: checked before).
std::size_t ufnLatin1Laenge(const std::string& stText) {
  // One byte more than the input is enough, because each character takes at least one byte in
  // UTF-8 and exactly one in ISO 8859-1.
  std::vector<unsigned char> vcAus(stText.size() + 1);
  std::uint64_t uAus = vcAus.size();  // in: capacity, out: bytes written
  std::uint64_t uEin = stText.size();
  NEibHelfer::UTF8Toisolat1(vcAus.data(), &uAus, reinterpret_cast<const unsigned char*>(stText.data()), &uEin);
  return static_cast<std::size_t>(uAus);
}

}  // namespace

// Per node kind, chooses the type keyword, the constant's name and its functional text, checks the
// value range, then creates or reuses the constant. stWorkText is returned unchanged.
std::string stfnLiteralFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& r,
                            std::string& stWorkText) {
  const std::string stText = stWorkText;
  const int iID = ifnKnotenID(*itKnoten);
  std::string stName = stText;
  std::string stTyp;
  std::string stFunktional = stText;
  std::string stGepackt;     // numeric value of an IP or physical address
  // Negative means no length: only values of zero or more reach uStringLen.
  long lStringLen = -1;      // declared string length (sized strings)

  switch (iID) {
    case eGanzzahl:
      // An integer without suffix is checked against the u08 range.
      stTyp = "u08";
      NEibHelfer::vtfnCheckeWerteBereich<int>(stText, sfnBereich(stTyp));
      break;
    case eReal:
      // A real without suffix is typed f16.
      stTyp = "f16";
      NEibHelfer::vtfnCheckeWerteBereich<long double>(stText, sfnBereich(stTyp));
      break;
    case eGanzzahlTyp: {
      stTyp = stfnSuffix(stText);
      // The name keeps the suffix and the functional text drops it: "12u16" is named "12u16" with
      // functional text "12".
      stFunktional = stText.substr(0, stText.size() - 3);
      if (stTyp == "u64") {
        vfnKeinNegativerWert(stFunktional, sfnBereich(stTyp));
        NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(stFunktional, sfnBereich(stTyp));
      } else {
        // Every typed integer except u64, signed ones included, is range-checked as long long.
        NEibHelfer::vtfnCheckeWerteBereich<long long>(stFunktional, sfnBereich(stTyp));
      }
      break;
    }
    case eRealTyp:
      stTyp = stfnSuffix(stText);
      stFunktional = stText.substr(0, stText.size() - 3);
      NEibHelfer::vtfnCheckeWerteBereich<long double>(stFunktional, sfnBereich(stTyp));
      break;
    case eProzent: {
      stTyp = "u08";
      // Drops the trailing "%" and scales 0..100 onto 0..255, truncating. "50%" gives 127.5, so
      // both the name and the functional text become "127".
      const float fProzent = std::strtof(stText.substr(0, stText.size() - 1).c_str(), nullptr);
      const float fWert = static_cast<float>(static_cast<double>(fProzent) / 100.0 * 255.0);
      stName = std::to_string(static_cast<int>(fWert));
      stFunktional = stName;
      NEibHelfer::vtfnCheckeWerteBereich<int>(stName, sfnBereich(stTyp));
      break;
    }
    case eStringKurz: {
      stTyp = "c14";
      // Drops the first and last character, the delimiters.
      const std::string stRoh = stText.substr(1, stText.size() - 2);
      std::string stLatin1;
      NEibHelfer::boolStringUTF8toC14(stLatin1, stRoh);
      // The limit of 14 counts bytes after conversion, so "ä" counts one byte although it takes
      // two in UTF-8. The name uses the converted text; the functional text keeps UTF-8.
      if (ufnLatin1Laenge(stRoh) > 14) {
        NMeldungen::vfnWirfSyntax(NMeldungen::eFehler34, cMsg.stmfSyntax("String zu lang"));
      }
      stName = "$" + stLatin1 + "$c14";
      stFunktional = stRoh;
      break;
    }
    case eString:
      stTyp = "c1400";
      stFunktional = stText.substr(1, stText.size() - 2);
      NEibHelfer::vtfnCheckeWerteBereich<std::string>(stFunktional, sfnBereich(stTyp));
      break;
    case eStringLaenge: {
      stTyp = "cxx";
      const std::size_t uDollar = stText.rfind('$');
      // The length starts two characters after the last '$', and the text runs from the second
      // character up to that '$'.
      const std::string stLaenge = stText.substr(uDollar + 2);
      stFunktional = stText.substr(1, uDollar - 1);
      NEibHelfer::vtfnCheckeWerteBereich<std::string>(stFunktional, SWerte{"0", stLaenge});
      // A length made only of zeros, or an empty one, takes the text's own size, at most 65534.
      // Any other length is checked against the cxx range and parsed.
      if (std::strtoul(stLaenge.c_str(), nullptr, 10) == 0 && stLaenge.find_first_not_of('0') == std::string::npos) {
        NEibHelfer::vtfnCheckeWerteBereich<std::string>(stFunktional, SWerte{"0", "65534"});
        lStringLen = static_cast<long>(stFunktional.size());
      } else {
        NEibHelfer::vtfnCheckeWerteBereich<int>(stLaenge, sfnBereich(stTyp));
        lStringLen = std::strtol(stLaenge.c_str(), nullptr, 10);
      }
      if (lStringLen == 1400) lStringLen = 0;
      break;
    }
    case eIPAdresse: {
      stTyp = "u32";
      std::uint32_t uWert = 0;
      for (const std::string& stTeil : vcfnTeile(stText, '.')) {
        NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(stTeil, sfnBereich("u08"));
        uWert = (uWert << 8) | static_cast<std::uint32_t>(std::strtoul(stTeil.c_str(), nullptr, 10));
      }
      stGepackt = std::to_string(uWert);
      break;
    }
    case ePhysAdresse: {
      stTyp = "u16";
      const std::vector<std::string> vcTeile = vcfnTeile(stText, '.');
      // Area and line are four bits each, the device eight.
      static const char* const kastMax[3] = {"15", "15", "255"};
      static const unsigned long kauFaktor[3] = {4096UL, 256UL, 1UL};
      unsigned long uWert = 0;
      // Only the first three parts count. "1.1.12" gives 4096 + 256 + 12 = 4364.
      for (std::size_t i = 0; i < vcTeile.size() && i < 3; ++i) {
        NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(vcTeile[i], SWerte{"0", kastMax[i]});
        uWert += std::strtoul(vcTeile[i].c_str(), nullptr, 10) * kauFaktor[i];
      }
      stGepackt = std::to_string(uWert);
      break;
    }
    case eHexByte: {
      stTyp = "u08";
      // "0xFF" is lowered, "0x" is dropped, and "ff" gives the name "255". The functional text
      // stays as written.
      stName = std::to_string(ufnHex(stfnKleinASCII(stText).substr(2), sfnBereich(stTyp)));
      NEibHelfer::vtfnCheckeWerteBereich<int>(stName, sfnBereich(stTyp));
      break;
    }
    default: {  // eHexTyp
      stTyp = stfnSuffix(stText);
      stFunktional = stText.substr(0, stText.size() - 3);
      // "0x1Fu16" has the functional text "0x1F" and the decimal value "31", and is named "31u16".
      const std::string stDezimal = std::to_string(ufnHex(stfnKleinASCII(stFunktional).substr(2), sfnBereich(stTyp)));
      if (stTyp == "u64") {
        NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(stDezimal, sfnBereich(stTyp));
      } else {
        NEibHelfer::vtfnCheckeWerteBereich<long long>(stDezimal, sfnBereich(stTyp));
      }
      stName = stDezimal + stTyp;
      break;
    }
  }

  CObjekt* pKonstante = pfnKonstante(stName, stTyp, stFunktional, vcObjekte, r);
  // For addresses the name stays the written text while the stored value becomes the packed
  // number.
  if (!stGepackt.empty()) pKonstante->stWert = stGepackt;
  if (lStringLen >= 0) pKonstante->uStringLen = static_cast<int>(lStringLen);
  return stWorkText;
}

void vfnKonstanteEintragen(const std::string& stName, const CObjekt& cVariable) {
  // Reads the first parameter of a declared variable. Only a constant is filed, under the declared
  // name, in the table that matches its type.
  if (cVariable.vcParameter.empty()) return;
  CObjekt* pKonstante = cVariable.vcParameter.front();
  if (pKonstante == nullptr || pKonstante->eTyp != NEibHelfer::eObjKonstante) return;
  const NEibHelfer::ECalcType eCalc = pKonstante->eCalcTyp;
  const NEibHelfer::EBitLen eBit = pKonstante->eBitLen;
  const bool bGanz = eCalc == NEibHelfer::eCalcUnsigned || eCalc == NEibHelfer::eCalcSigned;
  const std::string stWert = stfnOhneTypSuffix(pKonstante->stWert);
  if (eCalc == NEibHelfer::eCalcUnsigned && eBit == NEibHelfer::eBit8) {
    NInternals::mpKonstanteU08[stName] = stWert;
  } else if (bGanz && eBit == NEibHelfer::eBit32) {
    NInternals::mpKonstanteX32[stName] = stWert;
  } else if (bGanz && eBit == NEibHelfer::eBit16) {
    NInternals::mpKonstanteX16[stName] = stWert;
  } else if (eCalc == NEibHelfer::eCalcFloat && (eBit == NEibHelfer::eBit16 || eBit == NEibHelfer::eBit32)) {
    NInternals::mpKonstanteF[stName] = stWert;
  } else if (eCalc == NEibHelfer::eCalcString && eBit == NEibHelfer::eBit1400Byte) {
    // Strings keep the constant's functional text rather than its value.
    NInternals::mpKonstanteCXX[stName] = pKonstante->stFunktional.str();
  } else {
    // Any other type combination is filed nowhere, not even in mpCOKonstante.
    return;
  }
  NInternals::mpCOKonstante[stName] = pKonstante;
}

// Picks the table for the requested type as vfnKonstanteEintragen files it, except that strings of
// any bit length and floats of any bit length are looked up as well. stWert changes only when it
// returns true.
bool bfnIstKonstante(const std::string& stName, std::string& stWert, NEibHelfer::ECalcType eCalc,
                     NEibHelfer::EBitLen eBit) {
  const bool bGanz = eCalc == NEibHelfer::eCalcUnsigned || eCalc == NEibHelfer::eCalcSigned;
  const std::map<std::string, std::string>* pmpTabelle = nullptr;
  if (eCalc == NEibHelfer::eCalcUnsigned && eBit == NEibHelfer::eBit8) {
    pmpTabelle = &NInternals::mpKonstanteU08;
  } else if (bGanz && eBit == NEibHelfer::eBit16) {
    pmpTabelle = &NInternals::mpKonstanteX16;
  } else if (bGanz && eBit == NEibHelfer::eBit32) {
    pmpTabelle = &NInternals::mpKonstanteX32;
  } else if (eCalc == NEibHelfer::eCalcString) {
    pmpTabelle = &NInternals::mpKonstanteCXX;
  } else if (eCalc == NEibHelfer::eCalcFloat) {
    pmpTabelle = &NInternals::mpKonstanteF;
  } else {
    return false;
  }
  // A table that no declaration has filled yet simply has no such name.
  const auto it = pmpTabelle->find(stName);
  if (it == pmpTabelle->end()) return false;
  stWert = it->second;
  return true;
}

}  // namespace NVelqor
