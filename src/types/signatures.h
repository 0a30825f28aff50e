// Signatures of the built-in functions, operators and internal object kinds,
// and the two routines that derive types from them: the type of an object
// from its own and its arguments' types, and the type one argument must have.
//
// Both routines take a kind and a vector of value types: element 0 is the
// object's own current type, element k the current type of argument k. An
// answer equal to ktEibUndef means "the table fixes nothing here".
#pragma once

#include <cstddef>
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

// The value type of an object of kind eArt from the uTypen types at ptTypen.
// Throws CRuntimeError 13, 14, 28 and CSyntaxError 10, 40; a kind without a
// row ends the process (110), so does an empty list for a kind whose result
// follows an argument (105).
TEibTyp efnErmittleRueckgabe(EProcObjectType eArt, const TEibTyp* ptTypen, std::size_t uTypen);
inline TEibTyp efnErmittleRueckgabe(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen) {
  return efnErmittleRueckgabe(eArt, vcTypen.data(), vcTypen.size());
}

// The type the kind demands of argument uIndex + 1 (uIndex counts from 0).
// Throws CSyntaxError 10, 40 and CRuntimeError 13; a kind without a row ends
// the process (113), so does an argument no signature can answer (106).
TEibTyp efnErmittleParameterTypen(EProcObjectType eArt, const TEibTyp* ptTypen, std::size_t uTypen,
                                  unsigned uIndex);
inline TEibTyp efnErmittleParameterTypen(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen,
                                         unsigned uIndex) {
  return efnErmittleParameterTypen(eArt, vcTypen.data(), vcTypen.size(), uIndex);
}

}  // namespace NEibHelfer

namespace NEibHelferInternals {

using NEibHelfer::EProcObjectType;
using NEibHelfer::TEibTyp;

// One kind's row of the signature table. The flags tell which values the
// row sets; a value it does not set reads as 0.
struct SSignatur {
  bool bDa = false;               // the kind has a row (its result rule is set)
  bool bParameterRegel = false;   // the argument rule is set
  bool bAnzahl = false;           // the argument count is set
  bool bBegrenzt = false;         // no more arguments than declared parameters
  bool bKopie = false;            // made or replaced by a row copy
  int iRueckgabeRegel = 0;        // result rule
  int iParameterRegel = 0;        // argument rule
  int iAnzahl = 0;                // n >= 0: exactly n arguments; -n: at least n
  // Declared types: element 0 the return type, element k parameter k.
  std::vector<TEibTyp> vcSignatur;
};

// The signature table: the rows by kind, found with one index into a list
// (NEibHelfer::ufnArtPlatz); any other kind only ever gets a row in a test,
// kept apart.
class CSignaturTabelle {
 public:
  // The row of the kind, or nullptr when it has none.
  const SSignatur* pmfZeile(EProcObjectType eArt) const {
    const std::size_t u = NEibHelfer::ufnArtPlatz(eArt);
    const SSignatur* p = u < NEibHelfer::kuArtPlaetze ? &aZeilen[u] : pmfSonst(eArt);
    return p != nullptr && p->bDa ? p : nullptr;
  }
  // The row of the kind to be filled in, made empty (bDa false) when missing.
  SSignatur& rmfZeile(EProcObjectType eArt);
  // The kind has no row any more.
  void vmfEntfernen(EProcObjectType eArt) { rmfZeile(eArt) = SSignatur(); }
  // Makes the target's row equal to the source's; the target keeps its own
  // limit (bBegrenzt). A source without a row is internal error 104.
  void vmfKopiere(EProcObjectType eQuelle, EProcObjectType eZiel);
  // The kinds that have a row, in ascending order.
  std::vector<EProcObjectType> vcmfArten() const;

 private:
  SSignatur aZeilen[NEibHelfer::kuArtPlaetze];
  std::vector<std::pair<EProcObjectType, SSignatur>> vcSonst;

  const SSignatur* pmfSonst(EProcObjectType eArt) const;
};

extern CSignaturTabelle sChecker;

// Enters the rows into a table in their order.
void vfnLadeSignaturen(CSignaturTabelle& tabelle);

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
