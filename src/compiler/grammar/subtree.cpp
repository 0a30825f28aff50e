#include "compiler/grammar/subtree.h"

#include <cctype>
#include <cstddef>

#include "types/objektarten.h"

namespace NVelqor {

namespace {

bool bfnGleichOhneFall(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The text of a node is its own text (a short string with "c14"), for a
// call or prefix operator followed by "(", then " " and each child's text
// (a call puts "," before every child but the first), then ")" for a call,
// a prefix or an infix operator. An infix operator (7 to 12 with two
// children) puts "(", its first child's text and " " in front of its own
// text. Written into one string with a stack of its own: a chain of
// operators nests as deep as it is long.
void vfnErmittleZeile(const TKnoten& wurzel, std::string& stAus) {
  struct SRahmen {
    const TKnoten* pKnoten;
    std::size_t uKind;  // next child to write
  };
  auto bInfix = [](const TKnoten& k) {
    const int iID = ifnKnotenID(k);
    return iID >= eUnaer && iID <= eAusdruck && k.children.size() == 2;
  };
  auto bKlammer = [](const TKnoten& k) {
    const int iID = ifnKnotenID(k);
    return iID == eFunktionsAufruf || iID == eUnaer;
  };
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
  std::vector<SRahmen> vcStapel;
  vfnAufklappen(wurzel);
  vfnKinderAufklappen(wurzel);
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
    vfnAufklappen(kind);
    vfnKinderAufklappen(kind);
    vfnVorKind(k, rahmen.uKind);
    ++rahmen.uKind;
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
    if (!bfnGleichOhneFall(stfnKnotenText(kind), stSchluessel)) continue;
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
