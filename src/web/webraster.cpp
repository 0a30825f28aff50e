// The layout grid of a page: places elements on the 100 by 100 cells,
// makes the cell-size field of their lines, and turns the grid into web
// lines row by row with the row supplements and the filler lines.
#include <iostream>
#include <sstream>

#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

const std::string kstFuellerFrei = "W00:CS01:RS01:N1";
const std::string kstFuellerUnten = "W00:CS01:RS01:N2";

// An optional sign and decimal digits, not empty, that fit an int.
bool bfnLiesInt(const std::string& stText, int& iWert) {
  std::size_t i = 0;
  bool bNegativ = false;
  if (i < stText.size() && (stText[i] == '+' || stText[i] == '-')) bNegativ = stText[i++] == '-';
  if (i == stText.size()) return false;
  long long llWert = 0;
  for (; i < stText.size(); ++i) {
    if (stText[i] < '0' || stText[i] > '9') return false;
    llWert = llWert * 10 + (stText[i] - '0');
    if (llWert > 2147483648LL) return false;
  }
  if (bNegativ) llWert = -llWert;
  if (llWert > 2147483647LL) return false;
  iWert = static_cast<int>(llWert);
  return true;
}

// The size of an element in the size table under style T, or -1.
int ifnAusTabelle(const std::string& stT, const std::string& stK, bool bHoehe) {
  const auto it = mpElementHB.find(stK);
  if (it == mpElementHB.end()) NMeldungen::vfnInternalError(NMeldungen::eIntern149);
  const std::string stGross = stfnGross(stT);
  const std::map<std::string, int>& mp = bHoehe ? it->second.first : it->second.second;
  const auto itGroesse = mp.find(stGross);
  const int iWert = itGroesse == mp.end() ? -1 : itGroesse->second;
  (bHoehe ? mpElementHoehe : mpElementBreite)[ufnElementSchluessel()] = iWert;
  if (iWert < 1) vfnFehler(NMeldungen::eFehler118, cMsg.stmfWebServer("Größenangabe des Webelements ungültig") + " >" + stGross + "<");
  return iWert;
}

[[noreturn]] void vfnUeberlappen() {
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler117,
                                cMsg.stmfWebServer("Konfiguration des WebInterface beim Überlappen nicht möglich"));
}

// Compact layout: the first column from uS on where uW cells of row uR are free.
unsigned ufnFreieSpalte(unsigned uR, unsigned uS, int iW) {
  if (uS >= kuRasterGroesse) vfnUeberlappen();
  unsigned c = uS;
  int n = iW;
  unsigned x = uS;
  for (;;) {
    if (vcMatrix[uR][x].eArt != eZelleFrei) {
      if (x == kuRasterGroesse - 1) vfnUeberlappen();
      c = x + 1;
      n = iW;
      ++x;
      continue;
    }
    if (n == 1) return c;
    if (x + 1 >= kuRasterGroesse) {
      vfnMatrixDebug(uReihe, uSpalten);
      vfnUeberlappen();
    }
    ++x;
    --n;
  }
}

}  // namespace

unsigned ufnElementSchluessel() { return bParseGlobal ? uElemente - 1 : uElemente + 127; }

int ifnMatrix(unsigned uR, unsigned uS, const std::string& stK, const std::string& stT, const TStilTabelle& mpM) {
  if (mpElementHB.count(stK) == 0) NMeldungen::vfnInternalError(NMeldungen::eIntern152);
  // A style given by its number stands for the first name with that number.
  std::string s = stT;
  int iNummer = 0;
  if (bfnLiesInt(stT, iNummer)) {
    for (const auto& eintrag : mpM) {
      if (eintrag.second == iNummer) {
        s = eintrag.first;
        break;
      }
    }
  }
  int w = -1;
  int h = -1;
  if (&mpM == &mpStileOutputSize && bfnAutoHoehe(stT, w, h)) {
    // The written size is taken as it is.
  } else {
    h = ifnHoehe(s, stK);
    w = ifnBreite(s, stK);
  }
  // The English row of this text stands in the syntax catalogue.
  if (h < 1 || w < 1)
    vfnFehler(NMeldungen::eFehler54, cMsg.stmfSyntax("Das Argument ist nicht vorhanden bzw. ist ungültig.") + " => >" + s + "<");

  // No placement reaches outside the grid or beyond the columns of a page.
  if (uR >= kuRasterGroesse || static_cast<unsigned>(h) > kuRasterGroesse - uR) vfnZuVieleReihen();
  const unsigned c = bCompact ? ufnFreieSpalte(uR, uS, w) : uS;
  if (c > kuMaxSpalten || static_cast<unsigned>(w) > kuMaxSpalten - c)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler60, cMsg.stmfWebServer("Maximale Anzahl Spalten des WebInterfaces: 10 Spalten"));

  const unsigned uBreite = static_cast<unsigned>(w);
  const unsigned uHoehe = static_cast<unsigned>(h);
  for (unsigned x = c; x < c + uBreite; ++x) {
    for (unsigned y = uR; y < uR + uHoehe; ++y) {
      SZelle& zelle = rfnZelle(y, x);
      if (zelle.eArt != eZelleFrei) NMeldungen::vfnInternalError(NMeldungen::eIntern151);
      if (y == uR && x == c) {
        zelle.eArt = eZelleElement;
        zelle.stText = stK;
      } else if (y == uR) {
        zelle.eArt = eZelleRechts;
        zelle.stText = kstEmptyAuto;
      } else {
        zelle.eArt = eZelleUnten;
        zelle.stText = stK + kstFreiraum;
      }
      vcMatrixOut[y][x] = zelle.stText;
    }
  }
  if (uR + uHoehe > uAktletzteReihe) uAktletzteReihe = uR + uHoehe;
  const unsigned uSpaltenEnde = uSpalten + (c - uS) + uBreite;
  if (uSpaltenEnde > uMaxSpalten) uMaxSpalten = uSpaltenEnde;
  uAktSpalte = c;
  return static_cast<int>((c - uS) + uBreite);
}

int ifnHoehe(std::string stT, std::string stK) { return ifnAusTabelle(stT, stK, true); }

int ifnBreite(std::string stT, std::string stK) { return ifnAusTabelle(stT, stK, false); }

bool bfnAutoHoehe(std::string stT, int& iBreite, int& iHoehe) {
  stT = stfnGross(stT);
  const std::size_t uX = stT.find('X');
  const std::string stBreite = uX == std::string::npos ? stT : stT.substr(0, uX);
  const std::string stHoehe = uX == std::string::npos ? stT : stT.substr(uX + 1);
  int b = 0;
  int h = 0;
  if (!bfnLiesInt(stBreite, b) || !bfnLiesInt(stHoehe, h)) return false;
  // A zero is no written size (0 alone is the number of a size name); a
  // written size below zero is refused by the caller.
  if (b == 0 || h == 0) {
    if (uX == std::string::npos) return false;
    b = b == 0 ? -1 : b;
    h = h == 0 ? -1 : h;
  }
  mpElementBreite[ufnElementSchluessel()] = b;
  mpElementHoehe[ufnElementSchluessel()] = h;
  iBreite = b;
  iHoehe = h;
  return true;
}

std::string kstfnTabellengroesse() {
  const unsigned uSchluessel = ufnElementSchluessel();
  const auto itB = mpElementBreite.find(uSchluessel);
  const auto itH = mpElementHoehe.find(uSchluessel);
  if (itB == mpElementBreite.end() || itH == mpElementHoehe.end())
    NMeldungen::vfnInternalError(NMeldungen::eIntern155);
  return ":CS" + stfnHex(static_cast<unsigned>(itB->second), 2) + ":RS" +
         stfnHex(static_cast<unsigned>(itH->second), 2);
}

void vfnErsetzeTabellenGroesse(const std::string& stFeld) {
  std::string& stZeile = stfnAktuelleZeile();
  const std::size_t uPos = stZeile.find(kstCSRSundef);
  if (uPos == std::string::npos) NMeldungen::vfnInternalError(NMeldungen::eIntern156);
  stZeile.replace(uPos, kstCSRSundef.size(), stFeld);
}

void vfnMatrixAdd(unsigned uR, unsigned uC, const std::string& stZeile) {
  if (uR >= kuRasterGroesse || uC >= kuRasterGroesse) NMeldungen::vfnInternalError(NMeldungen::eIntern151);
  SZelle& zelle = rfnZelle(uR, uC);
  zelle.eArt = eZelleElement;
  zelle.stText = stZeile;
  // The debug copy shows the id argument in decimal behind the keyword.
  unsigned uID = 0;
  std::istringstream is(stLetzteID);
  if (!(is >> std::hex >> uID)) uID = 0;
  vcMatrixOut[uR][uC] += " (" + std::to_string(uID) + ")";
}

void vfnMatrixZuKonf(unsigned uN, unsigned uC, std::vector<std::string>& vcWebZeilen) {
  for (unsigned r = 0; r < uN && r < kuRasterGroesse; ++r) {
    if (!vcErgaenzungen[r].empty()) vcWebZeilen.push_back(vcErgaenzungen[r]);
    for (unsigned c = 0; c < uC && c < kuRasterGroesse; ++c) {
      SZelle& zelle = rfnZelle(r, c);
      switch (zelle.eArt) {
        case eZelleRechts:
          break;
        case eZelleFrei:
          vcWebZeilen.push_back(kstFuellerFrei);
          zelle.eArt = eZelleFuellerFrei;
          zelle.stText = kstNoneAuto;
          vcMatrixOut[r][c] = kstNoneAuto;
          break;
        case eZelleUnten:
          vcWebZeilen.push_back(kstFuellerUnten);
          zelle.eArt = eZelleFuellerUnten;
          zelle.stText = kstFillAuto;
          vcMatrixOut[r][c] = kstFillAuto;
          break;
        case eZelleFuellerFrei:
          vcWebZeilen.push_back(kstFuellerFrei);
          break;
        case eZelleFuellerUnten:
          vcWebZeilen.push_back(kstFuellerUnten);
          break;
        case eZelleElement:
          vcWebZeilen.push_back(zelle.stText);
          break;
      }
    }
  }
  // Supplements of rows below the grid (line labels after the last element,
  // or on a page without elements) are written after it.
  for (unsigned r = uN; r < kuRasterGroesse; ++r)
    if (!vcErgaenzungen[r].empty()) vcWebZeilen.push_back(vcErgaenzungen[r]);
}

void vfnMatrixDebug(unsigned uN, unsigned uC) {
  std::string stText = "\n\n";
  if (uN != 0) {
    if (uC == 0) {
      stText.append(uN, '\n');
    } else {
      for (unsigned r = 0; r < uN && r < kuRasterGroesse; ++r) {
        for (unsigned c = 0; c < uC && c < kuRasterGroesse; ++c) stText += "\t" + vcMatrixOut[r][c];
        stText += "\n";
      }
    }
  }
  std::cout << stText << std::flush;
}

}  // namespace NWebIntern
