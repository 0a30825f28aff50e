// The signature table is a list indexed by kind. This test keeps the plain
// form it replaced, six maps by kind filled from the same rows with the
// routines reading them, and compares both routines with it for every kind
// and many generated type lists.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/messages.h"
#include "types/signatures.h"

namespace {

using NEibHelfer::EBitLen;
using NEibHelfer::ECalcType;
using NEibHelfer::EProcObjectType;
using NEibHelfer::TEibTyp;
using NEibHelferInternals::kaSignaturZeilen;
using NEibHelferInternals::kuSignaturZeilen;

// An internal error of the plain form (the real routines end the process).
struct SIntern {
  // The internal error number; sfnAusgang copies it into iIntern, and a nonzero value makes the
  // test skip the comparison for that call.
  int iNummer;
};

// ---- The plain form ----------------------------------------------------------

struct SPlain {
  // A kind is known to the plain form only if it has an entry here; both plain routines throw
  // SIntern when the kind is missing.
  std::map<EProcObjectType, int> mpRueckgabeRegel;
  std::map<EProcObjectType, int> mpParameterRegel;
  // The return type followed by the parameter types, in the order of the row's two type strings.
  std::map<EProcObjectType, std::vector<TEibTyp>> mpSignatur;
  // Only vmfKopiere writes here, and its operator[] creates an empty entry for both source and
  // target, so the key set is exactly the kinds that took part in a copy; the second test compares
  // it with bKopie.
  std::map<EProcObjectType, std::pair<unsigned, std::vector<TEibTyp>>> mpZusatzSignatur;
  std::map<EProcObjectType, int> mpArgumentAnzahl;
  // Holds 1 for every limited kind and nothing else; vmfKopiere does not copy it, so a copy target
  // keeps its own limit.
  std::map<EProcObjectType, int> mpArgumenteBegrenzt;

  // A source without a result rule throws SIntern 104. Because the other maps are read with
  // operator[], a source that has no parameter rule or count gets a 0 entry, and so does the
  // target. Both then count as having those values, which matches what the copy test expects of
  // the real table.
  void vmfKopiere(EProcObjectType eQuelle, EProcObjectType eZiel) {
    const auto it = mpRueckgabeRegel.find(eQuelle);
    if (it == mpRueckgabeRegel.end()) throw SIntern{104};
    mpRueckgabeRegel[eZiel] = it->second;
    mpParameterRegel[eZiel] = mpParameterRegel[eQuelle];
    mpSignatur[eZiel] = mpSignatur[eQuelle];
    mpArgumentAnzahl[eZiel] = mpArgumentAnzahl[eQuelle];
    mpZusatzSignatur[eZiel] = mpZusatzSignatur[eQuelle];
  }
};

// Calls zfnTypWort repeatedly; each call sets eBit and eCalc for one word and returns where
// reading continues, or nullptr when no word is left, so each word becomes one list element and an
// empty string gives an empty list.
std::vector<TEibTyp> vcfnTypen(const char* kstTypen) {
  std::vector<TEibTyp> vc;
  EBitLen eBit = NEibHelfer::eBitUndef;
  ECalcType eCalc = NEibHelfer::eCalcUndef;
  bool bFehler = false;
  for (const char* pz = NEibHelferInternals::zfnTypWort(kstTypen, eBit, eCalc, bFehler); pz != nullptr;
       pz = NEibHelferInternals::zfnTypWort(pz, eBit, eCalc, bFehler))
    vc.emplace_back(eBit, eCalc);
  return vc;
}

// Built once, on the first call, by going through the rows in table order. A copy row reads the
// source's state at that point, and a rule row overwrites what an earlier row left, so the result
// depends on the row order just as the real table does.
const SPlain& sfnPlain() {
  static const SPlain s = [] {
    SPlain p;
    for (std::size_t u = 0; u < kuSignaturZeilen; ++u) {
      const NEibHelferInternals::SSignaturZeile& z = kaSignaturZeilen[u];
      const EProcObjectType eArt = EProcObjectType(z.iArt);
      switch (z.eArt) {
        case NEibHelferInternals::eZeileEigen: {
          p.mpRueckgabeRegel[eArt] = z.iRueckgabeRegel;
          // kiKeine marks a row without that value; such a kind then has no entry, and tfnWert
          // reads it as 0.
          if (z.iParameterRegel != NEibHelferInternals::kiKeine) p.mpParameterRegel[eArt] = z.iParameterRegel;
          std::vector<TEibTyp>& vcSignatur = p.mpSignatur[eArt];
          vcSignatur = vcfnTypen(z.kstRueckgabe);
          const std::vector<TEibTyp> vcParameter = vcfnTypen(z.kstParameter);
          vcSignatur.insert(vcSignatur.end(), vcParameter.begin(), vcParameter.end());
          if (z.iAnzahl != NEibHelferInternals::kiKeine) p.mpArgumentAnzahl[eArt] = z.iAnzahl;
          // Any nonzero iBegrenzt is stored as 1, so only presence matters.
          if (z.iBegrenzt != 0) p.mpArgumenteBegrenzt[eArt] = 1;
          break;
        }
        case NEibHelferInternals::eZeileKopie:
          // The source row must come earlier in the list, or vmfKopiere throws 104 while the
          // static is being built.
          p.vmfKopiere(EProcObjectType(z.iQuelle), eArt);
          break;
        case NEibHelferInternals::eZeileRegel:
          // Rule rows only replace the argument rule; they give copy targets a rule that differs
          // from their source's.
          p.mpParameterRegel[eArt] = z.iParameterRegel;
          break;
      }
    }
    return p;
  }();
  return s;
}

// Reproduces the real routines' count error: syntax error 10 with the count text.
[[noreturn]] void vfnAnzahlFehler() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler10,
                            NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "));
}

// Reproduces the forbidden-type error: syntax error 40.
[[noreturn]] void vfnArgumenttypFehler() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler40, NMeldungen::cMsg.stmfSyntax("Unerlaubter Argumenttyp in "));
}

// Builds runtime error 14 as the text, a space, the position and the suffix, so k = 2 gives
// "<text> 2-tes Argument von ".
[[noreturn]] void vfnUngleichFehler(const char* kstText, std::size_t k) {
  NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler14, NMeldungen::cMsg.stmfLaufzeit(kstText) + " " +
                                                         std::to_string(k) +
                                                         NMeldungen::cMsg.stmfLaufzeit("-tes Argument von "));
}

bool bfnUndef(const TEibTyp& t) { return t == NEibHelfer::ktEibUndef; }

// A missing key gives a value-initialized T, so an absent parameter rule or count reads as 0 and
// triggers no rule.
template <typename T>
T tfnWert(const std::map<EProcObjectType, T>& mp, EProcObjectType eArt) {
  const auto it = mp.find(eArt);
  return it == mp.end() ? T() : it->second;
}

// Unknown kinds get the empty static vector; the returned reference stays valid because the map is
// never changed after it is built.
const std::vector<TEibTyp>& vcfnSignatur(EProcObjectType eArt) {
  static const std::vector<TEibTyp> vcLeer;
  const auto it = sfnPlain().mpSignatur.find(eArt);
  return it == sfnPlain().mpSignatur.end() ? vcLeer : it->second;
}

// uAb 0 also checks element 0, the object's own type; uAb 1 checks only the arguments. A start at
// or past the end checks nothing.
void vfnPruefeAb(void (*pfnCheck)(const TEibTyp&), const std::vector<TEibTyp>& vc, std::size_t uAb) {
  for (std::size_t k = uAb; k < vc.size(); ++k) pfnCheck(vc[k]);
}

// The argument rules that run the agreement check in vfnAbgleich and get a demand from the
// parameter routine.
bool bfnAbgleichRegel(int i) { return i == 1 || i == 2 || i == 3 || i == 4 || i == 16 || i == 18 || i == 19; }

// Fires only when both lists have a position 1 and argument 1 is defined and exactly equals
// declared parameter 1.
void vfnVerbotenerTyp(const std::vector<TEibTyp>& vcTypen, const std::vector<TEibTyp>& vcSignatur) {
  if (vcTypen.size() < 2 || vcSignatur.size() < 2) return;
  if (!bfnUndef(vcTypen[1]) && vcTypen[1] == vcSignatur[1]) vfnArgumenttypFehler();
}

// The first defined argument from position 1 becomes the common type and is never refined. Each
// later defined argument must have its bit length and, unless either calculation type is open, its
// calculation type. For example, u08 then ?08 passes, while u08 then u16 fails at k = 2.
void vfnAbgleich(int iRegel, const std::vector<TEibTyp>& vcTypen, const std::vector<TEibTyp>& vcSignatur) {
  TEibTyp tGemeinsam = NEibHelfer::ktEibUndef;
  for (std::size_t k = 1; k < vcTypen.size(); ++k) {
    const TEibTyp& tArg = vcTypen[k];
    if (bfnUndef(tArg)) continue;
    if (bfnUndef(tGemeinsam)) {
      tGemeinsam = tArg;
      continue;
    }
    if (tArg.first == tGemeinsam.first &&
        (tGemeinsam.second == NEibHelfer::eCalcUndef || tArg.second == NEibHelfer::eCalcUndef ||
         tArg.second == tGemeinsam.second))
      continue;
    // Only the disagreeing argument is tested for no value, so "none u08" reports error 14 at
    // position 2 rather than error 28.
    if (tArg.first == NEibHelfer::eBitNoRet)
      NMeldungen::vfnWirfLaufzeit(
          NMeldungen::eFehler28,
          NMeldungen::cMsg.stmfLaufzeit("Funktion oder Ausdruck hat keinen Rückgabewert"));
    // Under rule 16, from position 2 on, a disagreeing argument is accepted if the declared type
    // at its position has an open half or equals it exactly. A position past the declared list
    // gets the parameter error.
    if (iRegel == 16 && k >= 2) {
      if (k < vcSignatur.size()) {
        const TEibTyp& tDekl = vcSignatur[k];
        if (tDekl.first == NEibHelfer::eBitUndef || tDekl.second == NEibHelfer::eCalcUndef || tArg == tDekl)
          continue;
      }
      vfnUngleichFehler("Datentyp des Parameter falsch.", k);
    }
    // Reached only under the other agreement rules, because the rule 16 branch never falls
    // through.
    vfnUngleichFehler(
        "Benutzten Sie Konvertierungsfunktionen:\n Datentyp der Parameter nicht gleich. "
        "Kontrollieren Sie auch die Zuweisung der Funktionsrückgabe.",
        k);
  }
}

// Runs the checks in a fixed order: class checks from the result rule (including the own type),
// class checks from the argument rule (from position 1), rule 17, agreement, forbidden type, and
// finally the count and the result. The first failing check throws, so this order decides which
// error is reported, and the real routine must report the same one.
TEibTyp tfnPlainRueckgabe(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen) {
  const SPlain& p = sfnPlain();
  const auto itRegel = p.mpRueckgabeRegel.find(eArt);
  if (itRegel == p.mpRueckgabeRegel.end()) throw SIntern{110};
  const int iR = itRegel->second;
  const int iA = tfnWert(p.mpParameterRegel, eArt);
  const std::vector<TEibTyp>& vcSignatur = vcfnSignatur(eArt);
  if (iR == 3) vfnPruefeAb(NEibHelfer::vfnCTyp, vcTypen, 0);
  if (iR == 16 || iR == 18) vfnPruefeAb(NEibHelfer::vfnIntTyp, vcTypen, 0);
  if (iR == 19 || iR == 20) vfnPruefeAb(NEibHelfer::vfnUintTyp, vcTypen, 0);
  if (iR == 2) vfnPruefeAb(NEibHelfer::vfnFTyp, vcTypen, 0);
  if (iA == 2) vfnPruefeAb(NEibHelfer::vfnFTyp, vcTypen, 1);
  if (iA == 3) vfnPruefeAb(NEibHelfer::vfnCTyp, vcTypen, 1);
  if (iR == 4) vfnPruefeAb(NEibHelfer::vfnCOrStringTyp, vcTypen, 0);
  if (iR == 5) vfnPruefeAb(NEibHelfer::vfnStringTyp, vcTypen, 0);
  if (iA == 4) vfnPruefeAb(NEibHelfer::vfnCOrStringTyp, vcTypen, 1);
  if (iA == 5) vfnPruefeAb(NEibHelfer::vfnStringTyp, vcTypen, 1);
  // Rule 17 needs an unsigned argument 1 and s08 from argument 2 on; with no argument nothing is
  // checked.
  if (iA == 17 && vcTypen.size() >= 2) {
    NEibHelfer::vfnUintTyp(vcTypen[1]);
    vfnPruefeAb(NEibHelfer::vfnS08Typ, vcTypen, 2);
  }
  if (bfnAbgleichRegel(iA)) vfnAbgleich(iA, vcTypen, vcSignatur);
  if (iA == 15) vfnVerbotenerTyp(vcTypen, vcSignatur);
  // Rules 6 to 9 return argument iR - 5, so 6 gives argument 1 and 9 gives argument 4. A count -n
  // means at least n arguments, n > 0 means exactly n, and 0 means no check; with count -2 and
  // "any u08", lArgumente is 1, which is below 2, so error 10 is raised.
  if (iR >= 6 && iR <= 9) {
    if (vcTypen.empty()) throw SIntern{105};
    const long lArgumente = static_cast<long>(vcTypen.size()) - 1;
    const int iAnzahl = tfnWert(p.mpArgumentAnzahl, eArt);
    if ((iAnzahl < 0 && lArgumente < -static_cast<long>(iAnzahl)) || (iAnzahl > 0 && lArgumente != iAnzahl))
      vfnAnzahlFehler();
    const std::size_t uPosition = static_cast<std::size_t>(iR - 5);
    // A position the list does not reach gives the undefined type instead of an error.
    return uPosition < vcTypen.size() ? vcTypen[uPosition] : NEibHelfer::ktEibUndef;
  }
  // Rules 11 and 13 give the declared return type, element 0 of the signature.
  if (iR == 11 || iR == 13) return vcSignatur.empty() ? NEibHelfer::ktEibUndef : vcSignatur[0];
  return NEibHelfer::ktEibUndef;
}

// The limit check comes first, so a limited kind with more types than its signature fails whatever
// the index. Rules 12 and 13 return declared parameter uIndex + 1. With a count -n, indexes above
// n are undefined, so -2 answers indexes 0 to 2. Past the declared list, a positive count gives
// error 10; anything else is internal error 106.
TEibTyp tfnPlainParameter(EProcObjectType eArt, const std::vector<TEibTyp>& vcTypen, unsigned uIndex) {
  const SPlain& p = sfnPlain();
  const auto itRegel = p.mpRueckgabeRegel.find(eArt);
  if (itRegel == p.mpRueckgabeRegel.end()) throw SIntern{113};
  const int iR = itRegel->second;
  const int iA = tfnWert(p.mpParameterRegel, eArt);
  const int iAnzahl = tfnWert(p.mpArgumentAnzahl, eArt);
  const std::vector<TEibTyp>& vcSignatur = vcfnSignatur(eArt);
  if (tfnWert(p.mpArgumenteBegrenzt, eArt) != 0 && vcTypen.size() > vcSignatur.size()) vfnAnzahlFehler();
  if (iR == 12 || iR == 13) {
    if (iAnzahl < 0 && static_cast<long>(uIndex) > -static_cast<long>(iAnzahl)) return NEibHelfer::ktEibUndef;
    if (static_cast<std::size_t>(uIndex) + 1 < vcSignatur.size()) return vcSignatur[uIndex + 1];
    if (iAnzahl > 0) vfnAnzahlFehler();
    throw SIntern{106};
  }
  if (iA == 15) {
    vfnVerbotenerTyp(vcTypen, vcSignatur);
    return NEibHelfer::ktEibUndef;
  }
  if (!bfnAbgleichRegel(iA)) return NEibHelfer::ktEibUndef;
  // Only the calculation type decides whether an argument is known, so "u?" counts as known and
  // "?16" does not.
  std::size_t kBekannt = 0;
  for (std::size_t k = 1; k < vcTypen.size() && kBekannt == 0; ++k)
    if (vcTypen[k].second != NEibHelfer::eCalcUndef) kBekannt = k;
  // Rule 18 requires the first known argument to be an integer type; rule 16 does too, unless that
  // argument is at position 2, which rule 16 checks against its declared type instead.
  if (kBekannt != 0 && (iA == 18 || (iA == 16 && kBekannt != 2))) NEibHelfer::vfnIntTyp(vcTypen[kBekannt]);
  // Under rule 16 only argument 1 receives a demand.
  if (iA == 16 && uIndex != 0) return NEibHelfer::ktEibUndef;
  const std::size_t kGefragt = static_cast<std::size_t>(uIndex) + 1;
  if (kBekannt == 0 || kGefragt >= vcTypen.size()) return NEibHelfer::ktEibUndef;
  const ECalcType eGefragt = vcTypen[kGefragt].second;
  // The asked argument, at position uIndex + 1, is given the first known type when its own
  // calculation type is open or equal. For example, "any u16 s08" at index 1 yields undefined.
  if (eGefragt == NEibHelfer::eCalcUndef || eGefragt == vcTypen[kBekannt].second) return vcTypen[kBekannt];
  return NEibHelfer::ktEibUndef;
}

// ---- Comparison ----------------------------------------------------------------

// The outcome of one call: a type, an error (number, kind, text) or, for the
// plain form only, the internal error that ends the process.
struct SAusgang {
  TEibTyp tTyp;
  int iFehler = 0;
  bool bSyntax = false;
  std::string stText;
  // Nonzero only for the plain form, whose internal errors are thrown rather than ending the
  // process.
  int iIntern = 0;
  bool operator==(const SAusgang& o) const {
    return tTyp == o.tTyp && iFehler == o.iFehler && bSyntax == o.bSyntax && stText == o.stText &&
           iIntern == o.iIntern;
  }
};

// Only the two message error types and SIntern are caught; any other exception escapes and fails
// the test.
template <typename F>
SAusgang sfnAusgang(F fn) {
  SAusgang s;
  try {
    s.tTyp = fn();
  } catch (const NMeldungen::CRuntimeError& e) {
    s.iFehler = e.eID;
    s.stText = e.stMeldung;
  } catch (const NMeldungen::CSyntaxError& e) {
    s.iFehler = e.eID;
    s.bSyntax = true;
    s.stText = e.stMeldung;
  } catch (const SIntern& e) {
    s.iIntern = e.iNummer;
  }
  return s;
}

// Writes the raw codes, so a trace shows exactly which list failed.
std::string stfnListe(const std::vector<TEibTyp>& vc) {
  std::string st;
  for (const TEibTyp& t : vc) st += "(" + std::to_string(t.first) + "," + std::to_string(t.second) + ")";
  return st;
}

// Types for the lists: every keyword type, the open type, no value, the
// halves of types, and codes beyond the known ones.
std::vector<TEibTyp> vcfnTypenVorrat() {
  // 14 bit codes times 10 calculation codes give 140 pairs, followed by three extra types.
  std::vector<TEibTyp> vc;
  for (int iBit = 0; iBit <= 13; ++iBit)
    for (int iCalc = 0; iCalc <= 9; ++iCalc) vc.emplace_back(EBitLen(iBit), ECalcType(iCalc));
  vc.emplace_back(NEibHelfer::eBitNoRet, NEibHelfer::eCalcUndef);
  vc.emplace_back(NEibHelfer::eBitNoRet, NEibHelfer::eCalcUnsigned);
  vc.emplace_back(EBitLen(-1), NEibHelfer::eCalcUndef);
  return vc;
}

// The kinds: every kind of either table and some that no row has.
std::vector<EProcObjectType> vcfnArten() {
  std::vector<EProcObjectType> vc;
  // A kind in both the plain maps and the real table appears twice; that only repeats its
  // comparisons.
  for (const auto& e : sfnPlain().mpRueckgabeRegel) vc.push_back(e.first);
  for (EProcObjectType e : NEibHelferInternals::sChecker.vcmfArten()) vc.push_back(e);
  for (int i : {0, 1, 2, 3, 4, 5, 7, 12, 200, 255, 0xfff8, 0xfffb, 0xfffe, 0xffff}) vc.push_back(EProcObjectType(i));
  return vc;
}

TEST(SignaturFlach, BothRoutinesAnswerAsThePlainMapsOnGeneratedTypeLists) {
  // The real table must be filled before the real routines are called.
  NEibHelfer::vfnInitSignaturen();
  const std::vector<TEibTyp> vcVorrat = vcfnTypenVorrat();
  // The fixed seed makes the generated lists the same on every run, so a failure can be
  // reproduced.
  std::mt19937 zufall(20241214);
  std::size_t uVergleiche = 0;
  for (EProcObjectType eArt : vcfnArten()) {
    // Lists of the kind's own signature types, lists of the same type
    // repeated (so the agreement rules pass and later checks are reached),
    // and random ones.
    const std::vector<TEibTyp>& vcSignatur = vcfnSignatur(eArt);
    // Every kind is also tried with its own signature and with an empty list; the empty list
    // reaches the internal-error paths.
    std::vector<std::vector<TEibTyp>> vcListen{vcSignatur, {}};
    for (int iRunde = 0; iRunde < 100; ++iRunde) {
      // Lengths 0 to 8.
      const std::size_t uLaenge = zufall() % 9;
      std::vector<TEibTyp> vc;
      const TEibTyp tGleich = vcVorrat[zufall() % vcVorrat.size()];
      for (std::size_t k = 0; k < uLaenge; ++k) {
        const unsigned uWahl = zufall() % 4;
        if (uWahl == 0) {
          vc.push_back(tGleich);
        } else if (uWahl == 1 && k < vcSignatur.size()) {
          vc.push_back(vcSignatur[k]);
        } else if (uWahl == 2) {
          vc.push_back(NEibHelfer::ktEibUndef);
        } else {
          vc.push_back(vcVorrat[zufall() % vcVorrat.size()]);
        }
      }
      vcListen.push_back(vc);
    }
    for (const std::vector<TEibTyp>& vc : vcListen) {
      SCOPED_TRACE("kind " + std::to_string(eArt) + " " + stfnListe(vc));
      const SAusgang sPlain = sfnAusgang([&] { return tfnPlainRueckgabe(eArt, vc); });
      // The real routine ends the process where the plain form throws SIntern, so those calls are
      // not compared.
      if (sPlain.iIntern == 0) {
        EXPECT_TRUE(sPlain == sfnAusgang([&] { return NEibHelfer::efnErmittleRueckgabe(eArt, vc); }));
        ++uVergleiche;
      }
      // Indexes go one past the last argument, so the out-of-range answers are compared too.
      for (unsigned uIndex = 0; uIndex < vc.size() + 1; ++uIndex) {
        const SAusgang sPlainP = sfnAusgang([&] { return tfnPlainParameter(eArt, vc, uIndex); });
        if (sPlainP.iIntern != 0) continue;
        EXPECT_TRUE(sPlainP == sfnAusgang([&] { return NEibHelfer::efnErmittleParameterTypen(eArt, vc, uIndex); }))
            << "index " << uIndex;
        ++uVergleiche;
      }
    }
  }
  // A lower bound showing the generated lists really reached the routines, not only the
  // internal-error exits.
  EXPECT_GT(uVergleiche, 50000u);
}

TEST(SignaturFlach, EveryRowHoldsTheValuesOfThePlainMaps) {
  NEibHelfer::vfnInitSignaturen();
  const SPlain& p = sfnPlain();
  const std::vector<EProcObjectType> vcArten = NEibHelferInternals::sChecker.vcmfArten();
  // Together with the count check below, this shows that both forms know the same set of kinds.
  ASSERT_EQ(vcArten.size(), p.mpRueckgabeRegel.size());
  for (EProcObjectType e : vcArten) {
    SCOPED_TRACE("kind " + std::to_string(e));
    ASSERT_EQ(p.mpRueckgabeRegel.count(e), 1u);
    const NEibHelferInternals::SSignatur& z = *NEibHelferInternals::sChecker.pmfZeile(e);
    EXPECT_EQ(z.iRueckgabeRegel, p.mpRueckgabeRegel.at(e));
    // The flag says whether an entry exists; the value must be 0 when it does not, as tfnWert
    // reads it.
    EXPECT_EQ(z.bParameterRegel, p.mpParameterRegel.count(e) == 1);
    EXPECT_EQ(z.iParameterRegel, tfnWert(p.mpParameterRegel, e));
    EXPECT_EQ(z.bAnzahl, p.mpArgumentAnzahl.count(e) == 1);
    EXPECT_EQ(z.iAnzahl, tfnWert(p.mpArgumentAnzahl, e));
    EXPECT_EQ(z.bBegrenzt, p.mpArgumenteBegrenzt.count(e) == 1);
    // bKopie must hold exactly for the kinds that took part in a copy.
    EXPECT_EQ(z.bKopie, p.mpZusatzSignatur.count(e) == 1);
    EXPECT_EQ(z.vcSignatur, vcfnSignatur(e));
  }
}

}  // namespace
