#include "compiler/grammar/subtree.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "types/objektarten.h"

namespace NVelqor {

namespace {

bool bfnGleichOhneFall(std::string_view a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool bfnInfixArt(int iID) { return iID >= eUnaer && iID <= eAusdruck; }
bool bfnKlammerArt(int iID) { return iID == eFunktionsAufruf || iID == eUnaer; }

void vfnErmittleZeile(const TKnoten& wurzel, std::string& stAus);

// The text of a stub's chain as the replaced levels would give it, written
// level by level from its steps parsed again a part at a time (a chain of
// millions of operators never becomes a tree): "(" for every level, the
// operand in front of the chain, then for each level " ", its operator,
// " ", its right operand and ")". Only for a chain whose levels are infix
// operators that take the stub's rule number, as operator chains are;
// false, with stAus as it was, for any other stub or node.
bool bfnKettenText(const TKnoten& stumpf, std::string& stAus) {
  const SKnotenWert& wert = stumpf.value;
  const int iID = static_cast<int>(wert.id().to_long());
  if (!wert.bmfStumpf() || wert.bmfRest() || stumpf.children.size() != 1 || !bfnInfixArt(iID)) return false;
  const std::size_t uVorher = stAus.size();
  stAus.append(wert.umfSchritte(), '(');
  vfnErmittleZeile(stumpf.children.front(), stAus);
  bool bGleich = true;
  const bool bGelesen = bfnKetteLesen(stumpf, [&](const TKnoten& stufe, bool bUnten) {
    // The tree the levels would make: each an operator root without a rule
    // number of its own, the lowest taking the stub's operand in front.
    const std::size_t uKinder = stufe.children.size();
    bGleich = bGleich && stufe.value.is_root() && stufe.value.id().to_long() == 0 &&
              (bUnten ? uKinder == 1 && !stufe.children.front().value.is_root() : uKinder == 1 || uKinder == 2);
    if (!bGleich) return;
    stAus += ' ';
    stAus.append(stufe.value.begin(), stufe.value.end());
    if (iID == eStringKurz) stAus += "c14";
    if (bfnKlammerArt(iID)) stAus += '(';
    stAus += ' ';
    vfnErmittleZeile(stufe.children.back(), stAus);
    stAus += ')';
  });
  if (bGelesen && bGleich) return true;
  stAus.resize(uVorher);
  return false;
}

// The text of a node is its own text (a short string with "c14"), for a
// call or prefix operator followed by "(", then " " and each child's text
// (a call puts "," before every child but the first), then ")" for a call,
// a prefix or an infix operator. An infix operator (7 to 12 with two
// children) puts "(", its first child's text and " " in front of its own
// text. Written into one string with a stack of its own: a chain of
// operators nests as deep as it is long. The bottom of a long chain and
// the children behind the kept ones of a long list are written from their
// text a part at a time (bfnKettenText, vfnRestLesen), never made whole.
void vfnErmittleZeile(const TKnoten& wurzel, std::string& stAus) {
  struct SRahmen {
    const TKnoten* pKnoten;
    std::size_t uKind;  // next child to write
  };
  auto bInfix = [](const TKnoten& k) { return bfnInfixArt(ifnKnotenID(k)) && k.children.size() == 2; };
  auto bKlammer = [](const TKnoten& k) { return bfnKlammerArt(ifnKnotenID(k)); };
  // The part of a node in front of the child uKind (own text after the
  // first child of an infix operator).
  auto vfnVorKind = [&](const TKnoten& k, std::size_t uKind) {
    const bool bIn = bInfix(k);
    if (uKind == 0 && bIn) {
      stAus += '(';
      return;
    }
    if (bIn && uKind == 1) {
      stAus += ' ';
      stAus.append(k.value.begin(), k.value.end());
      if (ifnKnotenID(k) == eStringKurz) stAus += "c14";
      if (bKlammer(k)) stAus += '(';
    }
    if (ifnKnotenID(k) == eFunktionsAufruf && uKind > 0) stAus += ',';
    stAus += ' ';
  };
  auto vfnAnfang = [&](const TKnoten& k) {
    if (bInfix(k)) return;  // its own text follows its first child
    stAus.append(k.value.begin(), k.value.end());
    if (ifnKnotenID(k) == eStringKurz) stAus += "c14";
    if (bKlammer(k)) stAus += '(';
  };
  auto vfnEnde = [&](const TKnoten& k) {
    if (bInfix(k) || bKlammer(k)) stAus += ')';
  };
  if (bfnKettenText(wurzel, stAus)) return;
  std::vector<SRahmen> vcStapel;
  vfnAufklappen(wurzel);
  vfnAnfang(wurzel);
  vcStapel.push_back({&wurzel, 0});
  while (!vcStapel.empty()) {
    SRahmen& rahmen = vcStapel.back();
    const TKnoten& k = *rahmen.pKnoten;
    if (rahmen.uKind == k.children.size()) {
      vfnEnde(k);
      vcStapel.pop_back();
      continue;
    }
    const TKnoten& kind = k.children[rahmen.uKind];
    const std::size_t uKind = rahmen.uKind++;
    if (kind.value.bmfRest()) {
      // Never the first child: a list keeps at least its first steps.
      vfnRestLesen(kind, [&](const TKnotenConstIter& it) {
        vfnVorKind(k, uKind);
        vfnErmittleZeile(*it, stAus);
      });
      continue;
    }
    vfnVorKind(k, uKind);
    if (bfnKettenText(kind, stAus)) continue;
    vfnAufklappen(kind);
    vfnAnfang(kind);
    vcStapel.push_back({&kind, 0});
  }
}

}  // namespace

std::string stfnErmittleZeile(const TKnoten& knoten) {
  std::string stAus;
  vfnErmittleZeile(knoten, stAus);
  return stAus;
}

int ifnFindeParserNode(const TKnoten& knoten, const std::string& stSchluessel, unsigned& uIndex,
                       std::string& stText, int& iID) {
  const std::size_t uAnzahl = knoten.children.size();
  for (std::size_t i = uIndex; i < uAnzahl; ++i) {
    const TKnoten& kind = knoten.children[i];
    iID = ifnKnotenID(kind);
    if (iID == eKommentar) continue;
    if (!bfnGleichOhneFall(svfnKnotenText(kind), stSchluessel)) continue;
    if (i == uIndex) return 0;
    uIndex = static_cast<unsigned>(i - 1);
    const TKnoten& davor = knoten.children[uIndex];
    stText = stfnKnotenText(davor);
    iID = ifnKnotenID(davor);
    return 1;
  }
  uIndex = static_cast<unsigned>(uAnzahl);
  return 0;
}

bool bfnNieTeilen(int eTyp) {
  return eTyp == NEibHelfer::eObjThen || eTyp == NEibHelfer::eObjWriteResponse || eTyp == NEibHelfer::eObjWrite ||
         eTyp == NEibHelfer::eObjElse || eTyp == NEibHelfer::eObjSendUdp;
}

}  // namespace NVelqor
