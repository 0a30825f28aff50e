// Evaluator cases for names, ETS names, group-address literals, the comment
// wrapper of a primary, and the prefix and infix operators.
#include <algorithm>
#include <string>

#include "compiler/catalogue/catalogue.h"
#include "compiler/evaluator/evaluator.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

using NEibHelfer::EProcObjectType;
using NMeldungen::cMsg;


const char* const kstEibUnbekannt =
    "EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise.";

[[noreturn]] void vfnEibUnbekannt() { NMeldungen::vfnWirfSyntax(NMeldungen::eFehler15, cMsg.stmfSyntax(kstEibUnbekannt)); }

void vfnDeklariere(const std::string& stName, TObjektVektor& vcObjekte, EProcObjectType eTyp,
                   const NEibHelfer::TEibTyp& tTyp, bool bAnlegen) {
  static CObjekt cHelfer;  // vmfNeueVariable does not use the object it is called on
  cHelfer.vmfNeueVariable(stName, vcObjekte, eTyp, tTyp.second, tTyp.first, bAnlegen, -1);
}

// Object number of a registered name, found with one lookup when the name
// is known (the common case). An unknown name is handed to fnUnbekannt
// first, which declares it or raises the error of the caller.
template <typename TUnbekannt>
unsigned ufnRegistriert(const std::string& stName, TObjektVektor& vcObjekte, TUnbekannt fnUnbekannt) {
  CObjekt* pVariable = pfnVariable(stName);
  if (pVariable == nullptr) {
    fnUnbekannt();
    pVariable = pfnVariable(stName);
    if (pVariable == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern115);
  }
  const std::size_t uPosition = vcObjekte.umfPosition(pVariable);
  if (uPosition >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern115);
  return static_cast<unsigned>(uPosition);
}

bool bfnGruppenadressKontext(EProcObjectType eParentTyp) {
  return eParentTyp == NEibHelfer::eObjInput || eParentTyp == NEibHelfer::eObjStoreScene || eParentTyp == NEibHelfer::eObjCallScene ||
         eParentTyp == NEibHelfer::eObjPresetScene || eParentTyp == NEibHelfer::eObjGAArgument;
}

// The constant that names the bit length of a group address below a scene
// call follows the address among the call's arguments.
void vfnBitLaengenKonstante(const CObjekt& cAdresse, TObjektVektor& vcObjekte, const SRahmen& link) {
  const std::string stBit = std::to_string(static_cast<int>(cAdresse.eBitLen));
  const unsigned u = ufnRegistriert(stBit, vcObjekte, [&] {
    vfnDeklariere(stBit, vcObjekte, NEibHelfer::eObjKonstante, NEibHelfer::TEibTyp(NEibHelfer::eBit8, NEibHelfer::eCalcUnsigned),
                  true);
  });
  link.vmfVerbinde(vcObjekte, u);
  vcObjekte[u]->vmfSetzeFunktional(stBit);
}

bool bfnFunktionalBekannt(const std::string& stText) { return NInternals::mpFunktionale.count(stText) != 0; }

// The input object that reads a group address: registered under its
// functional text "input(" + name + ")".
unsigned ufnInputObjekt(const std::string& stText, TObjektVektor& vcObjekte) {
  const unsigned u = ufnHoleFunktionalIndex(stText, vcObjekte, false);
  if (u >= vcObjekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern116);
  return u;
}

// Makes the appended object uInput an input object and evaluates the node
// once more below it, which attaches the group address as its parameter.
std::string stfnNeuesInputObjekt(const TKnotenConstIter& it, TObjektVektor& vcObjekte, unsigned uInput,
                                 const SRahmen& link) {
  link.vmfVerbinde(vcObjekte, uInput);
  CObjekt* pInput = vcObjekte[uInput];
  pInput->stName = "input";
  pInput->eTyp = efnInputID();
  return link.smfOperand(pInput->eTyp, uInput, false).stmfAuswerten(it, vcObjekte);
}

std::string stfnEtsName(const TKnotenConstIter& it, TObjektVektor& vcObjekte, const SRahmen& link,
                        const std::string& stName) {
  const EProcObjectType eParentTyp = link.eParentTyp;
  if (bfnGruppenadressKontext(eParentTyp)) {
    const unsigned u = ufnRegistriert(stName, vcObjekte, [] { vfnEibUnbekannt(); });
    if (eParentTyp == NEibHelfer::eObjGAArgument) vcObjekte[u]->vmfNeueAbhaengigkeit(vcObjekte[link.uParent]);
    link.vmfVerbinde(vcObjekte, u);
    vcObjekte[u]->vmfSetzeFunktional(stName);
    return stName;
  }
  if (eParentTyp == NEibHelfer::eObjScene) {
    const unsigned u = ufnHoleIndex(stName, vcObjekte, true);
    link.vmfVerbinde(vcObjekte, u);
    vcObjekte[u]->vmfSetzeFunktional(stName);
    vfnBitLaengenKonstante(*vcObjekte[u], vcObjekte, link);
    return stName;
  }
  const std::string stInput = "input(" + stName + ")";
  if (bfnFunktionalBekannt(stInput)) {
    link.vmfVerbinde(vcObjekte, ufnInputObjekt(stInput, vcObjekte));
    return stName;
  }
  if (cParserZustand.iModus != eModusImport) vfnEibUnbekannt();
  const unsigned uInput = ufnInputObjekt(stInput, vcObjekte);
  const std::string stText = stfnNeuesInputObjekt(it, vcObjekte, uInput, link);
  CObjekt* pInput = vcObjekte[uInput];
  pInput->vmfSetzeFunktional("input(" + stText + ")");
  if (pInput->vcParameter.empty()) NMeldungen::vfnInternalError(NMeldungen::eIntern116);
  const CObjekt* pAdresse = pInput->vcParameter.front();
  pInput->bmfSetzeTyp(NEibHelfer::TEibTyp(pAdresse->eBitLen, pAdresse->eCalcTyp));
  return stName;
}

std::string stfnTypisierteAdresse(const TKnotenConstIter& it, TObjektVektor& vcObjekte, int iID, const SRahmen& link,
                                  const std::string& stText) {
  const EProcObjectType eParentTyp = link.eParentTyp;
  const bool bLiteral = iID == eGALiteral;
  const std::string stName = bLiteral ? stText : stText.substr(0, stText.size() - 3);
  const std::string stSuffix = stfnKleinASCII(stText.substr(stText.size() - 3));
  if (NInternals::mpDatenbereich.count(stSuffix) == 0) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler18, cMsg.stmfSyntax("Ungültiger Datentyp"));
  }
  if (bLiteral) vfnPruefeGruppenadresse(stText);
  const NEibHelfer::TEibTyp tTyp(NEibHelfer::efnBitLaengeDatentyp(stSuffix), NEibHelfer::efnCalcDatentyp(stSuffix));

  if (bfnGruppenadressKontext(eParentTyp) || eParentTyp == NEibHelfer::eObjScene) {
    const unsigned u = ufnRegistriert(stName, vcObjekte, [&] {
      // A typed ETS name must name an imported address.
      if (!bLiteral) vfnEibUnbekannt();
      vfnDeklariere(stName, vcObjekte, NEibHelfer::eObjGruppenadresse, tTyp, true);
    });
    CObjekt* pAdresse = vcObjekte[u];
    pAdresse->bmfSetzeTyp(tTyp);
    if (eParentTyp == NEibHelfer::eObjGAArgument) pAdresse->vmfNeueAbhaengigkeit(vcObjekte[link.uParent]);
    link.vmfVerbinde(vcObjekte, u);
    if (eParentTyp == NEibHelfer::eObjScene) {
      pAdresse->vmfSetzeFunktional(stText);
      vfnBitLaengenKonstante(*pAdresse, vcObjekte, link);
    } else {
      pAdresse->vmfSetzeFunktional(stName);
    }
    return stText;
  }

  const std::string stInput = "input(" + stName + ")";
  if (bfnFunktionalBekannt(stInput)) {
    const unsigned u = ufnInputObjekt(stInput, vcObjekte);
    link.vmfVerbinde(vcObjekte, u);
    CObjekt* pInput = vcObjekte[u];
    pInput->bmfSetzeTyp(tTyp);
    if (!bLiteral && !pInput->vcParameter.empty()) pInput->vcParameter.front()->bmfSetzeTyp(tTyp);
    return stText;
  }
  if (!bLiteral) vfnEibUnbekannt();
  const unsigned uInput = ufnInputObjekt(stInput, vcObjekte);
  CObjekt* pInput = vcObjekte[uInput];
  link.vmfVerbinde(vcObjekte, uInput);
  pInput->stName = "input";
  pInput->eTyp = efnInputID();
  if (tTyp.second != NEibHelfer::eCalcUndef) pInput->bmfSetzeTyp(tTyp);
  link.smfOperand(pInput->eTyp, uInput, false).stmfAuswerten(it, vcObjekte);
  pInput->vmfSetzeFunktional(stInput);
  return stText;
}

// Plain names, "__" names and "$" names: a variable, declared on first use.
std::string stfnName(TObjektVektor& vcObjekte, const SRahmen& link, const std::string& stName) {
  const unsigned u = ufnRegistriert(stName, vcObjekte, [&] {
    vfnDeklariere(stName, vcObjekte, NEibHelfer::eObjVariable, NEibHelfer::ktEibUndef, true);
  });
  link.vmfVerbinde(vcObjekte, u);
  vcObjekte[u]->vmfSetzeFunktional(stName);
  return stName;
}

// Names beginning with "__" belong to code that a macro generated.
bool bfnMakroCode() { return cParserZustand.iModus == eModusMakro || cParserZustand.bMakroZeile; }

// Operators to object kinds: the grammar node of the operator and its text
// (nullptr: every text of that node).
struct SOperator {
  int iKnoten;
  const char* kstText;
  EProcObjectType eTyp;
};
const SOperator kaOperatoren[] = {
    {eUnaer, "!", NEibHelfer::eObjNicht},
    {eUnaer, "-", NEibHelfer::eObjMinus},
    {eProdukt, "*", NEibHelfer::eObjMult},
    {eProdukt, "/", NEibHelfer::eObjDiv},
    {eSumme, "+", NEibHelfer::eObjAdd},
    {eSumme, "-", NEibHelfer::eObjSub},
    {eVergleich, "==", NEibHelfer::eObjGleich},
    {eVergleich, "!=", NEibHelfer::eObjUngleich},
    {eVergleich, "<", NEibHelfer::eObjKleiner},
    {eVergleich, ">", NEibHelfer::eObjGroesser},
    {eVergleich, "<=", NEibHelfer::eObjKleinerGleich},
    {eVergleich, "=<", NEibHelfer::eObjKleinerGleich},
    {eVergleich, ">=", NEibHelfer::eObjGroesserGleich},
    {eVergleich, "=>", NEibHelfer::eObjGroesserGleich},
    {eKonjunktion, nullptr, NEibHelfer::eObjAnd},
    {eAusdruck, "xor", NEibHelfer::eObjXor},
    {eAusdruck, nullptr, NEibHelfer::eObjOr},
};

// The kind of an operator node. A text that the grammar cannot give is an
// internal error; a product keeps no kind (as it always did).
EProcObjectType efnOperator(int iKnoten, const std::string& stOp) {
  for (const SOperator& o : kaOperatoren) {
    if (o.iKnoten == iKnoten && (o.kstText == nullptr || stOp == o.kstText)) return o.eTyp;
  }
  if (iKnoten == eUnaer) NMeldungen::vfnInternalError(NMeldungen::eIntern109);
  if (iKnoten == eSumme) NMeldungen::vfnInternalError(NMeldungen::eIntern128);
  if (iKnoten == eVergleich) NMeldungen::vfnInternalError(NMeldungen::eIntern108);
  return NEibHelfer::eObjOhneTyp;
}

}  // namespace

// Whether the part is one to three decimal digits of a value up to uMax: a
// part that passes the range check without a doubt.
static bool bfnTeilImBereich(const std::string& st, std::size_t uVon, std::size_t uBis, unsigned uMax) {
  if (uBis <= uVon || uBis - uVon > 3) return false;
  unsigned uWert = 0;
  for (std::size_t i = uVon; i < uBis; ++i) {
    if (st[i] < '0' || st[i] > '9') return false;
    uWert = uWert * 10 + static_cast<unsigned>(st[i] - '0');
  }
  return uWert <= uMax;
}

// The three parts of a written group address must lie in their ranges. A
// part that is plainly in its range is seen so in place; any other goes
// through the range check, which gives the message.
void vfnPruefeGruppenadresse(const std::string& stLiteral) {
  const std::size_t uAnfang = stLiteral.find_first_not_of('\'');
  const std::size_t uEnde = std::min(stLiteral.find('\'', uAnfang), stLiteral.size());
  static const char* const kastMax[3] = {"31", "7", "255"};
  static const unsigned kauMax[3] = {31, 7, 255};
  std::size_t uPos = uAnfang;
  for (int i = 0; i < 3; ++i) {
    const std::size_t uStrich = std::min(stLiteral.find('/', uPos), uEnde);
    if (!bfnTeilImBereich(stLiteral, uPos, uStrich, kauMax[i])) {
      NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(stLiteral.substr(uPos, uStrich - uPos),
                                                             NEibHelfer::SWerte{"0", kastMax[i]});
    }
    uPos = uStrich == uEnde ? uEnde : uStrich + 1;
  }
}

std::string stfnNamensFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& link,
                           std::string& stWorkText) {
  const TKnoten& knoten = *itKnoten;
  const int iID = ifnKnotenID(knoten);
  switch (iID) {
    case eUnterstrichName:
      if (!bfnMakroCode()) NMeldungen::vfnWirfSyntax(NMeldungen::eFehler83, cMsg.stmfSyntax("Ungültiger Variablenname"));
      return stfnName(vcObjekte, link, stWorkText);
    case eDollarName:
      if (cParserZustand.iModus != eModusImport) {
        NMeldungen::vfnWirfSyntax(NMeldungen::eFehler23, cMsg.stmfSyntax("Ungültiger Variablenname"));
      }
      return stfnName(vcObjekte, link, stWorkText);
    case eVariable:
      return stfnName(vcObjekte, link, stWorkText);
    case eGAName:
      return stfnEtsName(itKnoten, vcObjekte, link, stWorkText);
    case eGALiteral:
    case eGANameTyp:
      return stfnTypisierteAdresse(itKnoten, vcObjekte, iID, link, stWorkText);
    default: {  // ePrimaer
      // A primary with comments beside it compiles as the primary alone:
      // the primary in the frame it would have without them. (The grammar
      // passes such comments over and builds this node for none.)
      for (auto itKind = knoten.children.begin(); itKind != knoten.children.end(); ++itKind) {
        if (ifnKnotenID(*itKind) == eKommentar) continue;
        return link.stmfAuswerten(itKind, vcObjekte);
      }
      return stWorkText;
    }
  }
}

namespace {

// One operator node under evaluation: its frame, its working text (the
// operator as written until its functional text is known) and its object.
struct SStufe {
  TKnotenConstIter it;
  SRahmen rahmen;
  std::string stWork;
  int iID = 0;
  std::string stOp;
  EProcObjectType eTyp = NEibHelfer::eObjOhneTyp;
  std::string stSchluessel;
  bool bGeteilt = false;
  CObjekt* pOp = nullptr;
  unsigned uOp = 0;

  SStufe(const TKnotenConstIter& itKnoten, const SRahmen& r, const std::string& st)
      : it(itKnoten), rahmen(r), stWork(st) {}

  // Kind, sharing check and the operator object, linked under the frame.
  // False when the subexpression was shared: stWork is then its text.
  bool bmfAnfang(TObjektVektor& vcObjekte) {
    iID = ifnKnotenID(*it);
    stOp = stWork;
    if (iID == eAusdruck) stOp = stfnKleinASCII(stOp);
    eTyp = efnOperator(iID, stOp);
    // The kind under which the subexpression is shared: "and" shares under
    // its parent's kind, every "or" and "xor" under "or".
    EProcObjectType eTeilTyp = eTyp;
    if (iID == eKonjunktion) eTeilTyp = rahmen.eParentTyp;
    if (iID == eAusdruck) eTeilTyp = NEibHelfer::eObjOr;
    unsigned uStatus = 0;
    stSchluessel = rahmen.stmfVermeideDoppeltes(it, vcObjekte, eTeilTyp, uStatus);
    if (uStatus == vcObjekte.size() + 3) {
      bGeteilt = true;
      stWork = stSchluessel;
      return false;
    }
    pOp = vcObjekte.pmfNeuAnhaengen();
    uOp = static_cast<unsigned>(vcObjekte.size() - 1);
    rahmen.vmfVerbinde(vcObjekte, uOp);
    pOp->stName = stOp;
    pOp->eTyp = eTyp;
    if (iID == eVergleich) pOp->bmfSetzeTyp(NEibHelfer::TEibTyp(NEibHelfer::eBit1, NEibHelfer::eCalcBit));
    return true;
  }

  // The frame of an operand.
  SRahmen smfOperand() const { return rahmen.smfOperand(eTyp, uOp, true); }

  // What stands between the two operands in the functional text. Kept on
  // purpose: "xor" and "||" read " or " there too.
  std::string stmfMitte() const { return iID == eAusdruck ? std::string(" or ") : stWork; }

  // The functional text is known: record it.
  void vmfEnde(const CText& text) {
    pOp->vmfSetzeFunktional(text);
    if (!stSchluessel.empty()) NInternals::mpParserObjekt[stSchluessel] = pOp;
  }
};

// An infix operator node (the grammar gives it two operands).
bool bfnInfix(const TKnoten& knoten) {
  vfnAufklappen(knoten);
  const int iID = ifnKnotenID(knoten);
  return iID >= eProdukt && iID <= eAusdruck && knoten.children.size() == 2;
}

template <typename TFehler>
[[noreturn]] void vfnKettenKontext(const TFehler& e, const std::vector<SStufe>& vcStufen, std::size_t uStufe,
                                   const std::string* pstFertig) {
  TFehler neu = e;
  // The levels below the first one, innermost first; the first one gets
  // its context from the frame that called the case. A level that failed
  // while recording its functional text has that text as working text.
  for (std::size_t k = uStufe; k >= 1; --k) {
    const std::string& st = k == uStufe && pstFertig != nullptr ? *pstFertig : vcStufen[k].stWork;
    if (!st.empty()) neu.stMeldung += " in >" + st + "< ";
  }
  throw neu;
}

// A chain of infix operators «a + b + c ...» nests to the left as deep as it
// is long. Evaluated as the plain recursion would, level by level, but with
// a list of levels in place of the call stack: first down the first
// operands, creating each level's object, then up, each level with its
// second operand; the error context of each open level is added as the
// plain recursion adds it. Each level's functional text is the beginning of
// the text of the level above, so all levels share one text.
std::string stfnOperatorKette(TObjektVektor& vcObjekte, SStufe oben, std::string& stWorkText) {
  std::vector<SStufe> vcStufen;
  vcStufen.push_back(std::move(oben));
  std::size_t uStufe = 0;
  CWachsenderText kette;
  bool bEnde = false;  // the level uStufe records its functional text
  try {
    // Down: every level whose first operand is an infix operator again.
    while (true) {
      const SStufe& s = vcStufen.back();
      const TKnotenConstIter itKind = s.it->children.begin();
      // The levels the parse left in the text: when the objects of as many
      // levels end the run, it ends so without them; else they are read.
      if (itKind->value.bmfStumpf()) vcObjekte.vmfObjektGrenzeVorausPruefen(itKind->value.umfSchritte());
      if (!bfnInfix(*itKind)) break;
      vcStufen.emplace_back(itKind, s.smfOperand(), stfnKnotenText(*itKind));
      uStufe = vcStufen.size() - 1;
      if (!vcStufen.back().bmfAnfang(vcObjekte)) break;
      // A chain makes all its objects before it evaluates an operand.
      vcObjekte.vmfObjektGrenzePruefen();
    }
    // The lowest level: both operands, unless it was shared.
    {
      SStufe& s = vcStufen.back();
      if (s.bGeteilt) {
        kette.vmfAnhaengen(s.stWork);
      } else {
        const SRahmen operand = s.smfOperand();
        kette.vmfAnhaengen(operand.stmfAuswerten(s.it->children.begin(), vcObjekte));
        const std::string stRechts = operand.stmfAuswerten(s.it->children.begin() + 1, vcObjekte);
        kette.vmfAnhaengen(s.stmfMitte());
        kette.vmfAnhaengen(stRechts);
        if (vcStufen.size() == 1) stWorkText = kette.stmfText();
        bEnde = true;
        s.vmfEnde(CText::tfnAnfang(kette));
        bEnde = false;
      }
    }
    // Up: each level's second operand.
    for (std::size_t k = vcStufen.size() - 1; k-- > 0;) {
      uStufe = k;
      SStufe& s = vcStufen[k];
      const std::string stRechts = s.smfOperand().stmfAuswerten(s.it->children.begin() + 1, vcObjekte);
      kette.vmfAnhaengen(s.stmfMitte());
      kette.vmfAnhaengen(stRechts);
      if (k == 0) stWorkText = kette.stmfText();
      bEnde = true;
      s.vmfEnde(CText::tfnAnfang(kette));
      bEnde = false;
    }
  } catch (const NMeldungen::CSyntaxError& e) {
    if (e.eID == NMeldungen::eFehler51) throw;
    const std::string stFertig = kette.stmfText();
    vfnKettenKontext(e, vcStufen, uStufe, bEnde ? &stFertig : nullptr);
  } catch (const NMeldungen::CRuntimeError& e) {
    const std::string stFertig = kette.stmfText();
    vfnKettenKontext(e, vcStufen, uStufe, bEnde ? &stFertig : nullptr);
  }
  return stWorkText;
}

}  // namespace

std::string stfnOperatorFall(const TKnotenConstIter& itKnoten, TObjektVektor& vcObjekte, const SRahmen& r,
                             std::string& stWorkText) {
  const TKnoten& knoten = *itKnoten;
  SStufe stufe(itKnoten, r, stWorkText);
  if (!stufe.bmfAnfang(vcObjekte)) {
    stWorkText = stufe.stWork;
    return stWorkText;
  }
  if (bfnInfix(knoten) && knoten.children.front().value.bmfStumpf())
    vcObjekte.vmfObjektGrenzeVorausPruefen(knoten.children.front().value.umfSchritte());
  if (bfnInfix(knoten) && bfnInfix(*knoten.children.begin())) return stfnOperatorKette(vcObjekte, stufe, stWorkText);

  std::vector<std::string> vcTexte;
  for (auto itKind = knoten.children.begin(); itKind != knoten.children.end(); ++itKind) {
    vcTexte.push_back(stufe.smfOperand().stmfAuswerten(itKind, vcObjekte));
  }
  if (stufe.iID == eUnaer) {
    stWorkText = stufe.stOp + (vcTexte.empty() ? std::string() : vcTexte[0]);
  } else {
    if (vcTexte.size() != 2) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
    stWorkText = vcTexte[0] + stufe.stmfMitte() + vcTexte[1];
  }
  stufe.stWork = stWorkText;
  stufe.vmfEnde(CText(stWorkText));
  return stWorkText;
}

}  // namespace NVelqor
