// The timers of the call case (after, delay, cycle, afterc, delayc), which
// evaluate their arguments with fixed link flags and get generated dummy
// variables as extra parameters, and initga, which makes no call object but
// marks a group address to be read at start-up.
#include <cctype>

#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator_calls.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {


[[noreturn]] void vfnFalscheAnzahl() {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler10, NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "));
}

void vfnNeuerDummyParameter(SAufruf& aufruf, NEibHelfer::ECalcType eCalc, NEibHelfer::EBitLen eBit) {
  aufruf.pAufruf->vmfNeuerParameter(pfnNeueDummyVariable(aufruf, "dummyVar", eCalc, eBit));
}

void vfnAnhaengen(SAufruf& aufruf, int iPosition, const std::string& stArgument) {
  aufruf.stText += iPosition == 0 ? "(" : ",";
  aufruf.stText += stArgument;
}

// after, delay and cycle: two arguments, each making the call its dependent.
void vfnZweiArgumente(SAufruf& aufruf) {
  const auto& vcKinder = aufruf.itKnoten->children;
  if (vcKinder.size() < 2) vfnFalscheAnzahl();
  const SArgumentLink link{aufruf.eID, true, true, false, -1, false};
  for (int i = 0; i < 2; ++i) vfnAnhaengen(aufruf, i, stfnArgument(aufruf, vcKinder.begin() + i, link));

  if (aufruf.eID == NEibHelfer::eObjCycle) {
    vfnCheckeArgumentBereich(stfnKnotenText(vcKinder[0]), "0", "255");
    vfnCheckeArgumentBereich(stfnKnotenText(vcKinder[1]), "0", "59");
    vfnNeuerDummyParameter(aufruf, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit64);
    return;
  }
  vfnNeuerDummyParameter(aufruf, NEibHelfer::eCalcUnsigned, NEibHelfer::eBit64);
  vfnNeuerDummyParameter(aufruf, NEibHelfer::eCalcBit, NEibHelfer::eBit1);
}

// afterc and delayc: up to three arguments; the first two follow the call's
// own links, the third makes itself the call's dependent.
void vfnDreiArgumente(SAufruf& aufruf) {
  const auto& vcKinder = aufruf.itKnoten->children;
  const SRahmen& r = aufruf.rahmen;
  const SArgumentLink aLinks[3] = {
      {aufruf.eID, true, r.bParentAbhaengig, r.bVomParentAbhaengig, r.iSlot, r.bEltern},
      {aufruf.eID, true, r.bParentAbhaengig, false, r.iSlot, r.bEltern},
      {aufruf.eID, true, false, true, r.iSlot, false},
  };
  if (vcKinder.empty()) aufruf.stText += "(";
  for (std::size_t i = 0; i < vcKinder.size() && i < 3; ++i) {
    vfnAnhaengen(aufruf, static_cast<int>(i), stfnArgument(aufruf, vcKinder.begin() + i, aLinks[i]));
  }
  vfnNeuerDummyParameter(aufruf, NEibHelfer::eCalcBit, NEibHelfer::eBit1);
}

// ---- initga ----

bool bfnAdressForm(int iID) { return iID == eGAName || iID == eGALiteral || iID == eGANameTyp; }

// Splits an address argument into the address text and a type suffix: a
// double-quoted text after optional blanks and tabs, else a single-quoted
// text with the letters and digits behind it; the rest is the suffix.
void vfnTeileAdresse(const std::string& stArgument, std::string& stAdresse, std::string& stSuffix) {
  std::size_t u = 0;
  while (u < stArgument.size() && (stArgument[u] == ' ' || stArgument[u] == '\t')) ++u;
  std::size_t uEnde = std::string::npos;
  std::size_t uAnfang = 0;
  if (u < stArgument.size() && stArgument[u] == '"') {
    const std::size_t uZu = stArgument.find('"', u + 1);
    if (uZu != std::string::npos) uEnde = uZu + 1;
  }
  if (uEnde == std::string::npos && !stArgument.empty() && stArgument[0] == '\'') {
    const std::size_t uZu = stArgument.find('\'', 1);
    if (uZu != std::string::npos) {
      uEnde = uZu + 1;
      while (uEnde < stArgument.size() && std::isalnum(static_cast<unsigned char>(stArgument[uEnde]))) ++uEnde;
    }
  }
  if (uEnde == std::string::npos) uEnde = uAnfang;
  stAdresse = stArgument.substr(uAnfang, uEnde - uAnfang);
  stSuffix = stArgument.substr(uEnde);
}

// Marks the first object that is the imported group address of this text;
// none: CSyntaxError 88 "Adresse nicht bekannt" followed by the call text.
void vfnMarkiereAdresse(SAufruf& aufruf, const std::string& stAdresse) {
  for (CObjekt* pObjekt : aufruf.objekte) {
    if (pObjekt != nullptr && bfnInitGAMarkieren(*pObjekt, stAdresse)) return;
  }
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler88,
                            NMeldungen::cMsg.stmfSyntax("Adresse nicht bekannt") + aufruf.stText);
}

[[noreturn]] void vfnUnerlaubt(const char* kstText) {
  NMeldungen::vfnWirfSyntax(NMeldungen::eFehler88, NMeldungen::cMsg.stmfSyntax(kstText));
}

// A group address written as a name or literal, possibly with a type
// suffix that also types the address's input object.
void vfnInitGAAdresse(SAufruf& aufruf, const TKnotenConstIter& itArgument) {
  const std::string stArgument = stfnKnotenText(*itArgument);
  const SRahmen& r = aufruf.rahmen;
  const SArgumentLink link{NEibHelfer::eObjInitga, r.bParameter, r.bParentAbhaengig, r.bVomParentAbhaengig,
                           r.iSlot, r.bEltern};
  try {
    stfnArgument(aufruf, itArgument, link);
  } catch (const NMeldungen::CRuntimeError& e) {
    NMeldungen::vfnAnwenderFehler(e.eID, e.stMeldung + " in >initga(" + stArgument + ")<");
  }
  aufruf.stText += "(" + stArgument + ")";

  std::string stAdresse;
  std::string stSuffix;
  vfnTeileAdresse(stArgument, stAdresse, stSuffix);
  vfnMarkiereAdresse(aufruf, stAdresse);
  if (stSuffix.empty()) return;

  stSuffix = stfnKleinASCII(stSuffix);
  if (NInternals::mpDatenbereich.count(stSuffix) == 0) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler18, NMeldungen::cMsg.stmfSyntax("Ungültiger Datentyp"));
  }
  const std::string stInput = "input(" + stAdresse + ")";
  for (CObjekt* pObjekt : aufruf.objekte) {
    if (pObjekt != nullptr && pObjekt->stFunktional == stInput) {
      pObjekt->bmfSetzeTyp(
          NEibHelfer::TEibTyp(NEibHelfer::efnBitLaengeDatentyp(stSuffix), NEibHelfer::efnCalcDatentyp(stSuffix)));
      return;
    }
  }
}

// «comobject(a, b ...)»: every argument is an address that is marked; none
// of them is evaluated.
void vfnInitGAComobject(SAufruf& aufruf, const TKnotenConstIter& itArgument) {
  vfnKinderAufklappen(*itArgument);
  const auto& vcAdressen = itArgument->children;
  aufruf.stText += "(comobject(";
  for (auto it = vcAdressen.begin(); it != vcAdressen.end(); ++it) {
    const std::string stAdresse = stfnKnotenText(*it);
    aufruf.stText += stAdresse + ",";
    if (!bfnAdressForm(ifnKnotenID(*it))) vfnUnerlaubt("Unerlaubter Argumenttyp");
    vfnMarkiereAdresse(aufruf, stAdresse);
  }
  // The comma behind the last address closes the list; an empty list keeps
  // its opening parenthesis.
  if (vcAdressen.empty()) {
    aufruf.stText += ")";
  } else {
    aufruf.stText.back() = ')';
  }
  aufruf.stText += ")";
}

// «!address» or «-address»: the operator is dropped, the operand is the
// address text, suffix included; it is not evaluated.
void vfnInitGAPraefix(SAufruf& aufruf, const TKnotenConstIter& itArgument) {
  const auto& vcOperanden = itArgument->children;
  if (vcOperanden.empty()) vfnFalscheAnzahl();
  if (!bfnAdressForm(ifnKnotenID(vcOperanden.front()))) vfnUnerlaubt("Unerlaubter Argumenttyp");
  const std::string stOperand = stfnKnotenText(vcOperanden.front());
  aufruf.stText += "(" + stOperand + ")";
  vfnMarkiereAdresse(aufruf, stOperand);
  if (vcOperanden.size() != 1) vfnFalscheAnzahl();
}

}  // namespace

void vfnZeitgeberArgumente(SAufruf& aufruf) {
  if (aufruf.eID == NEibHelfer::eObjAfterc || aufruf.eID == NEibHelfer::eObjDelayc) {
    vfnDreiArgumente(aufruf);
  } else {
    vfnZweiArgumente(aufruf);
  }
}

std::string stfnInitGA(SAufruf& aufruf) {
  if (aufruf.rahmen.eParentTyp != NEibHelfer::eObjOhneTyp) {
    NMeldungen::vfnWirfSyntax(
        NMeldungen::eFehler88,
        NMeldungen::cMsg.stmfSyntax("Funktion hat keine Abhängigkeit und Rückgabewert") + aufruf.stText);
  }
  const auto& vcKinder = aufruf.itKnoten->children;
  if (vcKinder.size() != 1) vfnFalscheAnzahl();

  const TKnotenConstIter itArgument = vcKinder.begin();
  const int iArt = ifnKnotenID(*itArgument);
  if (bfnAdressForm(iArt)) {
    vfnInitGAAdresse(aufruf, itArgument);
  } else if (iArt == eFunktionsAufruf) {
    // The name is compared exactly as written.
    if (stfnKnotenText(*itArgument) != "comobject") vfnUnerlaubt("Unerlaubter Argumenttyp in ");
    vfnInitGAComobject(aufruf, itArgument);
  } else if (iArt == eUnaer) {
    vfnInitGAPraefix(aufruf, itArgument);
  } else {
    vfnUnerlaubt("Unerlaubter Argumenttyp in ");
  }
  return aufruf.stText;
}

}  // namespace NVelqor
