/*
 * Two independent outputs: one writes "name=value" statements to a file of predefined variables as
 * tab-separated lines under a four-line header and reports the written file on the console; the
 * other prints a grid of cell texts to the console as a page/group table whose columns share a
 * width.
 */
#include "output/eiboutput.h"

#include <algorithm>
#include <iostream>

#include "base/options.h"
#include "diagnostics/messages.h"
#include "output/profile.h"

namespace NAusgabe {

int ifnAusgabeVordefiniert(const std::string& stName, const std::vector<std::string>& vcAnweisungen) {
  std::ofstream ofDatei;
  NInternalsAusgabe::vfnTemporaerOeffnen(stName, ofDatei, NBasis::stfnPfad(stName));
  ofDatei << "#\n"
          << "# Eib-ETS3 Predefined Variables included in " << sOptions.stProgramm << " " << sOptions.stVersion
          << "\n"
          << "#\n"
          << "# Name \t Value\n";
  for (const std::string& stAnweisung : vcAnweisungen) {
    // Split at the first "=" only: a value may hold "=" itself.
    const std::size_t uGleich = stAnweisung.find('=');
    // A statement without "=", with an empty name or with an empty value is internal error 122;
    // "A=b=c" gives name "A" and value "b=c".
    if (uGleich == std::string::npos || uGleich == 0 || uGleich + 1 == stAnweisung.size()) {
      NMeldungen::vfnInternalError(NMeldungen::eIntern122);
    }
    ofDatei << stAnweisung.substr(0, uGleich) << "\t" << stAnweisung.substr(uGleich + 1) << "\n";
  }
  NInternalsAusgabe::stfnSchliessenUndUmbenennen(ofDatei);
  std::cout << NInternalsAusgabe::stfnGeschriebenZeile(stName) << std::flush;
  return 1;
}


namespace {

// A cell of the grid; one outside it is empty.
const std::string& kstfnZelle(const std::vector<std::vector<std::string>>& vcMatrix, unsigned uZeile,
                              unsigned uSpalte) {
  // Static, so the returned reference stays valid after the call.
  static const std::string kstLeer;
  if (uZeile >= vcMatrix.size() || uSpalte >= vcMatrix[uZeile].size()) return kstLeer;
  return vcMatrix[uZeile][uSpalte];
}

}  // namespace

void vfnWebMatrix(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcMatrix,
                  const std::string& stSeite, const std::string& stGruppe) {
  std::vector<unsigned> vcBreite(uSpalten, 0);
  for (unsigned j = 0; j < uSpalten; ++j) {
    for (unsigned i = 0; i < uZeilen; ++i) {
      const unsigned uLaenge = static_cast<unsigned>(kstfnZelle(vcMatrix, i, j).size());
      // Widths are rounded up to even: a 5-character cell makes the column 6 wide, a 4-character
      // one keeps 4.
      vcBreite[j] = std::max(vcBreite[j], uLaenge + uLaenge % 2);
    }
  }
  std::string stText = "\n\n ====== " + NMeldungen::cMsg.stmfDatei("Seite:") + " " + stSeite + "/" + stGruppe +
                       "  ======" + "\n\n" + " ";
  for (unsigned i = 0; i < uZeilen; ++i) {
    for (unsigned j = 0; j < uSpalten; ++j) {
      // At least 2, so a column of empty cells still takes 4 characters.
      const unsigned g = std::max(vcBreite[j], 2u);
      const std::string& stZelle = kstfnZelle(vcMatrix, i, j);
      // A one-character cell is centred: g/2 blanks plus a field of g/2 + 2, which is g + 2 again
      // because g is even (g = 2 gives 1 + 3).
      if (stZelle.size() == 1) {
        stText += std::string(g / 2, ' ') + NInternalsAusgabe::kstfnAusrichten(stZelle, g / 2 + 2, true);
      } else {
        stText += NInternalsAusgabe::kstfnAusrichten(stZelle, g + 2, true);
      }
    }
    stText += "\n ";
  }
  std::cout << stText << std::flush;
}

}  // namespace NAusgabe
