// Signatures of the built-in functions, operators and internal object kinds,
// and the two routines that derive types from them: the type of an object
// from its own and its arguments' types, and the type one argument must have.
//
// Both routines take a kind and a vector of value types: element 0 is the
// object's own current type, element k the current type of argument k. An
// answer equal to ktEibUndef means "the table fixes nothing here".
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "types/eibhelper.h"
#include "types/typtabellen.h"

namespace NEibHelfer {

// Fills the signature table. Idempotent: later calls do nothing.
void vfnInitSignaturen();

// Class checks on one value type. Each returns silently when the type is in
// its class and otherwise throws NMeldungen::CRuntimeError 13 ("DatenTyp
// nicht möglich "). The undefined type (0, 0) passes every check: a type that
// is not known yet cannot be wrong yet.
void vfnCTyp(const TEibTyp& tTyp);          // numeric (bit length only)
void vfnCOrStringTyp(const TEibTyp& tTyp);  // numeric or string (bit length only)
void vfnIntTyp(const TEibTyp& tTyp);        // u or s of 8, 16, 24, 32 or 64 bit
void vfnUintTyp(const TEibTyp& tTyp);       // u of 8, 16, 24, 32 or 64 bit
void vfnS08Typ(const TEibTyp& tTyp);        // exactly s08
void vfnFTyp(const TEibTyp& tTyp);          // float of any length
void vfnStringTyp(const TEibTyp& tTyp);     // string of any length

// The value type of an object of kind eArt. Throws CRuntimeError 13, 14, 28
// and CSyntaxError 10, 40; a kind without a row ends the process (110), so
// does an empty vector for a kind whose result follows an argument (105).
TEibTyp efnErmittleRueckgabe(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen);

// The type the kind demands of argument uIndex + 1 (uIndex counts from 0).
// Throws CSyntaxError 10, 40 and CRuntimeError 13; a kind without a row ends
// the process (113), so does an argument no signature can answer (106).
TEibTyp efnErmittleParameterTypen(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen,
                                  unsigned uIndex);

}  // namespace NEibHelfer

namespace NEibHelferInternals {

using NEibHelfer::EProcObjectType;
using NEibHelfer::TEibTyp;

// The signature table: one row per kind, spread over six maps.
struct SChecker {
  std::map<EProcObjectType, int> mpRueckgabeRegel;  // result rule
  std::map<EProcObjectType, int> mpParameterRegel;  // argument rule
  // Declared types: element 0 the return type, element k parameter k.
  std::map<EProcObjectType, std::vector<TEibTyp>> mpSignatur;
  // Additional signature; only the row copy creates entries (0, empty).
  std::map<EProcObjectType, std::pair<unsigned, std::vector<TEibTyp>>> mpZusatzSignatur;
  // n >= 0: exactly n arguments; -n: at least n.
  std::map<EProcObjectType, int> mpArgumentAnzahl;
  // Non-zero: no more arguments than declared parameters.
  std::map<EProcObjectType, int> mpArgumenteBegrenzt;

  // Makes the target's row equal to the source's (all maps but
  // mpArgumenteBegrenzt). A source without result rule is internal error 104.
  void vmfKopiere(EProcObjectType eQuelle, EProcObjectType eZiel);
};

extern SChecker sChecker;

// ---- The rows as data -------------------------------------------------

// Marks a missing argument rule or count in a row.
constexpr int kiKeine = -0x7fffffff;

enum EZeilenArt : int {
  eZeileEigen,  // a row of its own
  eZeileKopie,  // copy of an earlier, complete row
  eZeileRegel   // a new argument rule for an earlier row
};

// One row of the signature data. Types are written as type keywords
// separated by blanks ("u16 c1400"); "any" is ktEibUndef, "none" ktEibNoRet.
struct SSignaturZeile {
  EZeilenArt eArt;
  int iArt;             // the kind id
  const char* kstName;  // the function or object the kind stands for
  int iQuelle;          // copy: the source kind
  int iRueckgabeRegel;
  int iParameterRegel;  // kiKeine: no entry; rule row: the new rule
  int iAnzahl;          // kiKeine: no entry
  int iBegrenzt;        // 1: limited
  const char* kstRueckgabe;
  const char* kstParameter;
};

// Makers for the three sorts of row, so each row reads as one line.
constexpr SSignaturZeile sfnEigen(int iArt, const char* kstName, int iRueckgabe, int iParameter,
                                  int iAnzahl, const char* kstRueckgabe, const char* kstParameter,
                                  int iBegrenzt = 0) {
  return SSignaturZeile{eZeileEigen, iArt,    kstName,   0,           iRueckgabe,
                        iParameter,  iAnzahl, iBegrenzt, kstRueckgabe, kstParameter};
}
constexpr SSignaturZeile sfnKopie(int iQuelle, int iZiel, const char* kstName) {
  return SSignaturZeile{eZeileKopie, iZiel, kstName, iQuelle, 0, 0, 0, 0, "", ""};
}
constexpr SSignaturZeile sfnRegel(int iArt, const char* kstName, int iParameter) {
  return SSignaturZeile{eZeileRegel, iArt, kstName, 0, 0, iParameter, 0, 0, "", ""};
}

// Reads the type keyword that starts at pz (after any blanks) into eBit and
// eCalc and returns the position after it; returns nullptr at the end of the
// text and sets bFehler for a word that is no type keyword. "any" reads as
// (0, 0), "none" as (256, 0).
constexpr const char* zfnTypWort(const char* pz, NEibHelfer::EBitLen& eBit,
                                  NEibHelfer::ECalcType& eCalc, bool& bFehler) {
  using namespace NEibHelfer;
  while (*pz == ' ') ++pz;
  if (*pz == '\0') return nullptr;
  const char* pEnde = pz;
  while (*pEnde != ' ' && *pEnde != '\0') ++pEnde;
  const auto bfnGleich = [](const char* pa, const char* pb, const char* kstWort) {
    while (pa != pb && *kstWort != '\0' && *pa == *kstWort) {
      ++pa;
      ++kstWort;
    }
    return pa == pb && *kstWort == '\0';
  };
  eBit = eBitUndef;
  eCalc = eCalcUndef;
  if (bfnGleich(pz, pEnde, "any")) return pEnde;
  if (bfnGleich(pz, pEnde, "none")) {
    eBit = eBitNoRet;
    return pEnde;
  }
  bool bBuchstabe = false;
  for (const NEibHelferInternals::SCalcBuchstabe& b : NEibHelferInternals::kaCalcBuchstaben) {
    if (*pz == b.cBuchstabe) {
      eCalc = b.eCalc;
      bBuchstabe = true;
    }
  }
  if (!bBuchstabe) {
    bFehler = true;
    return pEnde;
  }
  bool bCode = false;
  for (const NEibHelferInternals::SBitCode& c : NEibHelferInternals::kaBitCodes) {
    if (bfnGleich(pz + 1, pEnde, c.pcCode)) {
      eBit = c.eLen;
      bCode = true;
    }
  }
  if (!bCode) bFehler = true;
  return pEnde;
}

// True when every word of the text is a type keyword and the number of
// words lies between uMin and uMax.
constexpr bool bfnTypenGueltig(const char* kstTypen, std::size_t uMin, std::size_t uMax) {
  bool bFehler = false;
  std::size_t uAnzahl = 0;
  NEibHelfer::EBitLen eBit = NEibHelfer::eBitUndef;
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  for (const char* pz = zfnTypWort(kstTypen, eBit, eCalc, bFehler); pz != nullptr;
       pz = zfnTypWort(pz, eBit, eCalc, bFehler))
    ++uAnzahl;
  return !bFehler && uAnzahl >= uMin && uAnzahl <= uMax;
}

// The rows in the order the table is built; copies and rule rows follow the
// complete row they refer to.
extern const SSignaturZeile kaSignaturZeilen[];
extern const std::size_t kuSignaturZeilen;

}  // namespace NEibHelferInternals
