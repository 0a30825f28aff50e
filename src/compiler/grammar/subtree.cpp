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

void vfnErmittleZeile(const TKnoten& knoten, std::string& stAus) {
  const int iID = ifnKnotenID(knoten);
  std::string stText = stfnKnotenText(knoten);
  // The grammar keeps the suffix of a short string out of its node.
  if (iID == eStringKurz) stText += "c14";
  const bool bInfix = iID >= eUnaer && iID <= eAusdruck && knoten.children.size() == 2;
  const bool bKlammer = iID == eFunktionsAufruf || iID == eUnaer;
  if (bKlammer) stText += '(';
  bool bErstes = true;
  for (const TKnoten& kind : knoten.children) {
    if (iID == eFunktionsAufruf && !bErstes) stText += ',';
    std::string stKind;
    vfnErmittleZeile(kind, stKind);
    if (bInfix && bErstes) {
      stText = "(" + stKind + " " + stText;
    } else {
      stText += ' ';
      stText += stKind;
    }
    bErstes = false;
  }
  if (bInfix || bKlammer) stText += ')';
  stAus += stText;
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
