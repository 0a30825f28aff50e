// The signature table and the derivation of result and argument types.

#include "types/signatures.h"

#include <algorithm>
#include <string>

#include "diagnostics/messages.h"

namespace NEibHelferInternals {

// Every derivation below reads this one table; vfnInitSignaturen fills it from kaSignaturZeilen.
CSignaturTabelle sChecker;

// Kinds with a place in the fixed array use it. Any other kind gets a default row appended to
// vcSonst on first request, so this never fails.
SSignatur& CSignaturTabelle::rmfZeile(EProcObjectType eArt) {
  const std::size_t u = NEibHelfer::ufnArtPlatz(eArt);
  if (u < NEibHelfer::kuArtPlaetze) return aZeilen[u];
  for (auto& e : vcSonst)
    if (e.first == eArt) return e.second;
  vcSonst.emplace_back(eArt, SSignatur());
  return vcSonst.back().second;
}

// Only looks and never inserts; returns nullptr when the kind has no row in vcSonst.
const SSignatur* CSignaturTabelle::pmfSonst(EProcObjectType eArt) const {
  for (const auto& e : vcSonst)
    if (e.first == eArt) return &e.second;
  return nullptr;
}

void CSignaturTabelle::vmfKopiere(EProcObjectType eQuelle, EProcObjectType eZiel) {
  // When pmfZeile finds no source row, internal error 104 is raised before anything changes.
  if (pmfZeile(eQuelle) == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern104);
  // A value the source does not set reads as 0 for the target too; from now
  // on both rows count as setting it, and both as taking part in a copy.
  SSignatur& quelle = rmfZeile(eQuelle);
  quelle.bParameterRegel = true;
  quelle.bAnzahl = true;
  quelle.bKopie = true;
  // The copy is taken before the target row is fetched, because fetching an unknown kind appends
  // to vcSonst, which can move the row that quelle refers to.
  SSignatur kopie = quelle;
  SSignatur& ziel = rmfZeile(eZiel);
  // Everything but bBegrenzt comes from the source, including bDa and the signature; the target
  // keeps its own limit.
  kopie.bBegrenzt = ziel.bBegrenzt;
  ziel = std::move(kopie);
}

std::vector<EProcObjectType> CSignaturTabelle::vcmfArten() const {
  std::vector<EProcObjectType> vc;
  for (std::size_t u = 0; u < NEibHelfer::kuArtPlaetze; ++u) {
    if (!aZeilen[u].bDa) continue;
    // Places map back to kinds: below 256 the place is the kind, and place 256 + i is 0xfff0 + i,
    // so place 270 is 0xfffe.
    vc.push_back(EProcObjectType(u < 256 ? static_cast<int>(u) : 0xfff0 + static_cast<int>(u - 256)));
  }
  for (const auto& e : vcSonst)
    if (e.second.bDa) vc.push_back(e.first);
  std::sort(vc.begin(), vc.end());
  return vc;
}

namespace {

void vfnTypenAnhaengen(const char* kstTypen, std::vector<TEibTyp>& vc) {
  NEibHelfer::EBitLen eBit = NEibHelfer::eBitUndef;
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  bool bFehler = false;  // the rows are checked when they are compiled
  // Each call reads the next type word into eBit and eCalc and returns where to go on. One pair is
  // appended per word until the call returns nullptr; bFehler is not looked at.
  for (const char* pz = zfnTypWort(kstTypen, eBit, eCalc, bFehler); pz != nullptr;
       pz = zfnTypWort(pz, eBit, eCalc, bFehler))
    vc.emplace_back(eBit, eCalc);
}

struct SSignaturenStart {
  // Construction loads sChecker; as a function-local static in vfnInitSignaturen this happens
  // once.
  SSignaturenStart() { vfnLadeSignaturen(sChecker); }
};

}  // namespace

void vfnLadeSignaturen(CSignaturTabelle& tabelle) {
  // Rows apply in table order, so a copy or rule row acts on the row as earlier rows left it.
  for (std::size_t u = 0; u < kuSignaturZeilen; ++u) {
    const SSignaturZeile& z = kaSignaturZeilen[u];
    const EProcObjectType eArt = EProcObjectType(z.iArt);
    switch (z.eArt) {
      case eZeileEigen: {
        SSignatur& zeile = tabelle.rmfZeile(eArt);
        zeile.bDa = true;
        zeile.iRueckgabeRegel = z.iRueckgabeRegel;
        // kiKeine leaves flag and value as they were, for example as an earlier copy set them.
        if (z.iParameterRegel != kiKeine) {
          zeile.bParameterRegel = true;
          zeile.iParameterRegel = z.iParameterRegel;
        }
        zeile.vcSignatur.clear();
        vfnTypenAnhaengen(z.kstRueckgabe, zeile.vcSignatur);
        // Result types come first, then parameter types, so vcSignatur[0] is the result and
        // vcSignatur[k] is parameter k. This is the same numbering as the type lists the
        // derivations receive.
        vfnTypenAnhaengen(z.kstParameter, zeile.vcSignatur);
        if (z.iAnzahl != kiKeine) {
          zeile.bAnzahl = true;
          zeile.iAnzahl = z.iAnzahl;
        }
        if (z.iBegrenzt != 0) zeile.bBegrenzt = true;
        break;
      }
      case eZeileKopie:
        tabelle.vmfKopiere(EProcObjectType(z.iQuelle), eArt);
        break;
      case eZeileRegel: {
        SSignatur& zeile = tabelle.rmfZeile(eArt);
        zeile.bParameterRegel = true;
        // A rule row changes only the argument rule; signature, count and bDa stay.
        zeile.iParameterRegel = z.iParameterRegel;
        break;
      }
    }
  }
}

}  // namespace NEibHelferInternals

namespace NEibHelfer {

using NEibHelferInternals::sChecker;

void vfnInitSignaturen() {
  static NEibHelferInternals::SSignaturenStart sStart;
  (void)sStart;
}

namespace {

[[noreturn]] void vfnDatentypFehler() {
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler13,
                              NMeldungen::cMsg.stmfLaufzeit("DatenTyp nicht möglich "));
}

[[noreturn]] void vfnAnzahlFehler() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler10,
                            NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "));
}

[[noreturn]] void vfnArgumenttypFehler() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler40,
                            NMeldungen::cMsg.stmfSyntax("Unerlaubter Argumenttyp in "));
}

// Error 14 for argument k (counted from 1) with the given leading text.
[[noreturn]] void vfnUngleichFehler(const char* kstText, std::size_t k) {
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler14,
                              NMeldungen::cMsg.stmfLaufzeit(kstText) + " " + std::to_string(k) +
                                  NMeldungen::cMsg.stmfLaufzeit("-tes Argument von "));
}

bool bfnUndef(const TEibTyp& tTyp) { return tTyp == ktEibUndef; }

bool bfnGanzzahlLaenge(EBitLen eBit) {
  return eBit == eBit8 || eBit == eBit16 || eBit == eBit24 || eBit == eBit32 || eBit == eBit64;
}

// The types of an object and its arguments as the two routines read them.
struct STypen {
  // A view on the caller's array: index 0 is the object's own type, 1 onward its arguments;
  // nothing is copied.
  const TEibTyp* p;
  std::size_t n;
  std::size_t size() const { return n; }
  bool empty() const { return n == 0; }
  const TEibTyp& operator[](std::size_t k) const { return p[k]; }
};

// Runs a check on the elements from uAb to the end, lowest index first.
void vfnPruefeAb(void (*pfnCheck)(const TEibTyp&), const STypen& vcTypen, std::size_t uAb) {
  // The check functions end in [[noreturn]] helpers on failure, so the first failing element stops
  // the loop.
  for (std::size_t k = uAb; k < vcTypen.size(); ++k) pfnCheck(vcTypen[k]);
}

// Argument rules under which the arguments must agree in type.
bool bfnAbgleichRegel(int iRegel) {
  return iRegel == 1 || iRegel == 2 || iRegel == 3 || iRegel == 4 || iRegel == 16 ||
         iRegel == 18 || iRegel == 19;
}

// Rule 15: argument 1 may not have exactly the declared type of parameter 1.
void vfnVerbotenerTyp(const STypen& vcTypen, const std::vector<TEibTyp>& vcSignatur) {
  if (vcTypen.size() < 2 || vcSignatur.size() < 2) return;
  if (!bfnUndef(vcTypen[1]) && vcTypen[1] == vcSignatur[1]) vfnArgumenttypFehler();
}

// The arguments must agree with the first defined one: same bit length, and
// the same calculation type where both are known.
void vfnAbgleich(int iRegel, const STypen& vcTypen, const std::vector<TEibTyp>& vcSignatur) {
  TEibTyp tGemeinsam = ktEibUndef;
  for (std::size_t k = 1; k < vcTypen.size(); ++k) {
    const TEibTyp& tArg = vcTypen[k];
    if (bfnUndef(tArg)) continue;
    if (bfnUndef(tGemeinsam)) {
      tGemeinsam = tArg;
      continue;
    }
    // With s16 first and u16 later, the widths match but the calculation types (3 vs 2) differ, so
    // the check fails. An open calculation on either side matches any calculation of equal width.
    if (tArg.first == tGemeinsam.first &&
        (tGemeinsam.second == eCalcUndef || tArg.second == eCalcUndef ||
         tArg.second == tGemeinsam.second))
      continue;
    // A mismatching argument that has no return value gets error 28 instead of the type message.
    if (tArg.first == eBitNoRet)
      NMeldungen::vfnWirfLaufzeit(
          NMeldungen::eFehler28,
          NMeldungen::cMsg.stmfLaufzeit("Funktion oder Ausdruck hat keinen Rückgabewert"));
    if (iRegel == 16 && k >= 2) {
      // A parameter beyond the declared ones has nothing to fit.
      if (k < vcSignatur.size()) {
        const TEibTyp& tDekl = vcSignatur[k];
        // Under rule 16 a mismatch still passes when the declared parameter type is open in either
        // half or equals the argument exactly.
        if (tDekl.first == eBitUndef || tDekl.second == eCalcUndef || tArg == tDekl) continue;
      }
      vfnUngleichFehler("Datentyp des Parameter falsch.", k);
    }
    vfnUngleichFehler(
        "Benutzten Sie Konvertierungsfunktionen:\n Datentyp der Parameter nicht gleich. "
        "Kontrollieren Sie auch die Zuweisung der Funktionsrückgabe.",
        k);
  }
}

}  // namespace

// ---- Class checks

void vfnCTyp(const TEibTyp& tTyp) {
  // Rejected bit lengths as a bit set: 1 bit, 4 bit, 5 byte, 48 bit, 14 and
  // 1400 byte. Codes above 12 are outside the set.
  const unsigned uCode = static_cast<unsigned>(tTyp.first);
  // Example: eBit16 is code 5; 0x1b0a >> 5 is 0xd8, an even number, so it passes. Undefined (0)
  // and eBitNoRet (256) pass as well.
  if (uCode < 13 && ((0x1b0au >> uCode) & 1u)) vfnDatentypFehler();
}

void vfnCOrStringTyp(const TEibTyp& tTyp) {
  // As vfnCTyp, but the string lengths 14 and 1400 byte pass.
  const unsigned uCode = static_cast<unsigned>(tTyp.first);
  if (uCode < 10 && ((0x30au >> uCode) & 1u)) vfnDatentypFehler();
}

void vfnIntTyp(const TEibTyp& tTyp) {
  if (bfnUndef(tTyp)) return;
  // Undefined passes. Otherwise the width must be 8, 16, 24, 32 or 64 bit with an unsigned or
  // signed calculation, so a 40-bit or float type fails.
  if (!bfnGanzzahlLaenge(tTyp.first) || (tTyp.second != eCalcUnsigned && tTyp.second != eCalcSigned))
    vfnDatentypFehler();
}

void vfnUintTyp(const TEibTyp& tTyp) {
  if (bfnUndef(tTyp)) return;
  if (!bfnGanzzahlLaenge(tTyp.first) || tTyp.second != eCalcUnsigned) vfnDatentypFehler();
}

void vfnS08Typ(const TEibTyp& tTyp) {
  if (bfnUndef(tTyp)) return;
  if (tTyp != TEibTyp(eBit8, eCalcSigned)) vfnDatentypFehler();
}

void vfnFTyp(const TEibTyp& tTyp) {
  if (bfnUndef(tTyp)) return;
  if (tTyp.second != eCalcFloat) vfnDatentypFehler();
}

void vfnStringTyp(const TEibTyp& tTyp) {
  if (bfnUndef(tTyp)) return;
  if (tTyp.second != eCalcString) vfnDatentypFehler();
}

// ---- Result type

TEibTyp efnErmittleRueckgabe(EProcObjectType eArt, const TEibTyp* ptTypen, std::size_t uTypen) {
  const NEibHelferInternals::SSignatur* pZeile = sChecker.pmfZeile(eArt);
  if (pZeile == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern110);
  const STypen vcTypen{ptTypen, uTypen};
  const int iR = pZeile->iRueckgabeRegel;
  const int iA = pZeile->iParameterRegel;
  const std::vector<TEibTyp>& vcSignatur = pZeile->vcSignatur;

  // Class checks: result rules cover all types, argument rules the arguments.
  if (iR == 3) vfnPruefeAb(vfnCTyp, vcTypen, 0);
  // All class checks run before any result is chosen, and several may apply at once, for example
  // result rule 3 together with argument rule 4.
  if (iR == 16 || iR == 18) vfnPruefeAb(vfnIntTyp, vcTypen, 0);
  if (iR == 19 || iR == 20) vfnPruefeAb(vfnUintTyp, vcTypen, 0);
  if (iR == 2) vfnPruefeAb(vfnFTyp, vcTypen, 0);
  if (iA == 2) vfnPruefeAb(vfnFTyp, vcTypen, 1);
  if (iA == 3) vfnPruefeAb(vfnCTyp, vcTypen, 1);
  if (iR == 4) vfnPruefeAb(vfnCOrStringTyp, vcTypen, 0);
  if (iR == 5) vfnPruefeAb(vfnStringTyp, vcTypen, 0);
  if (iA == 4) vfnPruefeAb(vfnCOrStringTyp, vcTypen, 1);
  if (iA == 5) vfnPruefeAb(vfnStringTyp, vcTypen, 1);
  // Rule 17: argument 1 must be an unsigned integer, and every later argument exactly s08.
  if (iA == 17 && vcTypen.size() >= 2) {
    vfnUintTyp(vcTypen[1]);
    vfnPruefeAb(vfnS08Typ, vcTypen, 2);
  }

  if (bfnAbgleichRegel(iA)) vfnAbgleich(iA, vcTypen, vcSignatur);
  if (iA == 15) vfnVerbotenerTyp(vcTypen, vcSignatur);

  if (iR >= 6 && iR <= 9) {
    if (vcTypen.empty()) NMeldungen::vfnInternalError(NMeldungen::eIntern105);
    const long lArgumente = static_cast<long>(vcTypen.size()) - 1;
    const int iAnzahl = pZeile->iAnzahl;
    // A negative count means at least -count arguments, a positive one exactly that many, and 0
    // sets no limit. Count -2 with one argument fails with error 10.
    if ((iAnzahl < 0 && lArgumente < -static_cast<long>(iAnzahl)) ||
        (iAnzahl > 0 && lArgumente != iAnzahl))
      vfnAnzahlFehler();
    // Rules 6 to 9 return the type of argument 1 to 4: rule 7 gives vcTypen[2], or undefined when
    // that argument is absent.
    const std::size_t uPosition = static_cast<std::size_t>(iR - 5);
    return uPosition < vcTypen.size() ? vcTypen[uPosition] : ktEibUndef;
  }
  if (iR == 11 || iR == 13) return vcSignatur.empty() ? ktEibUndef : vcSignatur[0];
  return ktEibUndef;
}

// ---- Parameter types

TEibTyp efnErmittleParameterTypen(EProcObjectType eArt, const TEibTyp* ptTypen, std::size_t uTypen,
                                  unsigned uIndex) {
  const NEibHelferInternals::SSignatur* pZeile = sChecker.pmfZeile(eArt);
  if (pZeile == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern113);
  const STypen vcTypen{ptTypen, uTypen};
  const int iR = pZeile->iRueckgabeRegel;
  const int iA = pZeile->iParameterRegel;
  const int iAnzahl = pZeile->iAnzahl;
  const std::vector<TEibTyp>& vcSignatur = pZeile->vcSignatur;

  // Both lists hold the object or result at 0, so the sizes compare one to one. A limited row with
  // two declared parameters refuses a third argument.
  if (pZeile->bBegrenzt && vcTypen.size() > vcSignatur.size())
    vfnAnzahlFehler();

  if (iR == 12 || iR == 13) {
    // Arguments past the first -c + 1 of an at-least count are free.
    if (iAnzahl < 0 && static_cast<long>(uIndex) > -static_cast<long>(iAnzahl)) return ktEibUndef;
    if (static_cast<std::size_t>(uIndex) + 1 < vcSignatur.size()) return vcSignatur[uIndex + 1];
    // Past the declared parameters, a fixed count gives error 10; otherwise internal error 106 is
    // raised.
    if (iAnzahl > 0) vfnAnzahlFehler();
    NMeldungen::vfnInternalError(NMeldungen::eIntern106);
  }

  if (iA == 15) {
    vfnVerbotenerTyp(vcTypen, vcSignatur);
    return ktEibUndef;
  }

  if (!bfnAbgleichRegel(iA)) return ktEibUndef;

  // The first known argument: the first whose calculation type is set.
  std::size_t kBekannt = 0;
  // Unlike vfnAbgleich, a type counts as known only when its calculation type is set; a bit length
  // alone does not.
  for (std::size_t k = 1; k < vcTypen.size() && kBekannt == 0; ++k)
    if (vcTypen[k].second != eCalcUndef) kBekannt = k;
  // Rule 18, and rule 16 unless the known argument is argument 2, require the known argument to be
  // an integer.
  if (kBekannt != 0 && (iA == 18 || (iA == 16 && kBekannt != 2))) vfnIntTyp(vcTypen[kBekannt]);
  // Rule 16 derives only the type of the first argument.
  if (iA == 16 && uIndex != 0) return ktEibUndef;
  const std::size_t kGefragt = static_cast<std::size_t>(uIndex) + 1;
  if (kBekannt == 0 || kGefragt >= vcTypen.size()) return ktEibUndef;
  const ECalcType eGefragt = vcTypen[kGefragt].second;
  // The asked argument gets the known argument's full type when its own calculation is open or
  // equal. For arguments (u16, open), asking uIndex 1 gives u16; a differing calculation gives
  // undefined.
  if (eGefragt == eCalcUndef || eGefragt == vcTypen[kBekannt].second) return vcTypen[kBekannt];
  return ktEibUndef;
}

}  // namespace NEibHelfer
