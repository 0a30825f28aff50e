// A macro called like a function inside a statement: its lines are parsed
// and evaluated on the spot, the return line in place of the call.
#include "compiler/evaluator/evaluator.h"
#include "compiler/grammar/grammar.h"
#include "compiler/grammar/subtree.h"
#include "compiler/graph/parserstate.h"
#include "macros/makrointern.h"
#include "source/source.h"

namespace NMakroIntern {

namespace {

using NMeldungen::cMsg;

const char* const kstOhneReturn = "Entweder fehlt \":return\" oder letzte Makro-Zeile enthält keine Anweisung im Makro";
const char* const kstEndeDerExpansion = "\n// -------------- End of expansion ------------\n";

bool bfnLeerOderBlanks(const std::string& st) { return st.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::string stfnFunktionsMakro(const NVelqor::TKnotenConstIter& itKnoten, NVelqor::TObjektVektor& objekte,
                               const NVelqor::SRahmen& rahmen, std::string& stWorkText) {
  NVelqor::CParserZustand& zustand = NVelqor::cParserZustand;
  const std::string stAufruf = NVelqor::stfnErmittleZeile(itKnoten);
  // A statement that a [Macros] block generated carries its negative line
  // number on to the expander, which locates an error by the log entry.
  const NMakro::TUrsprung ursprung(zustand.bMakroZeile ? -zustand.iZeile : zustand.iZeile, zustand.stDatei);
  std::vector<std::string> vcZeilen;
  unsigned uReturn = 0;
  if (NMakro::ifnExpandFunktion(stAufruf, vcZeilen, ursprung, uReturn, zustand.iMakroTiefe) == 0)
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6, cMsg.stmfSyntax("Funktion unbekannt"));

  stWorkText = "Mak:" + stWorkText + "==>";
  const std::size_t uVorher = objekte.size();
  std::size_t uLeer = 0;
  if (!vcZeilen.empty()) ++zustand.iMakroTiefe;
  for (std::size_t i = 0; i < vcZeilen.size(); ++i) {
    const std::string& stZeile = vcZeilen[i];
    zustand.iModus = NVelqor::eModusMakro;
    const NVelqor::TParseInfo info = NVelqor::tfnParseZeile(stZeile);
    if (!info.full) {
      std::string stKopie = stZeile;
      if (!NMakro::bfnIstLeerMakro(stKopie))
        NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6,
                                  cMsg.stmfSyntax("Makro genieriert ungültigen Code") + " >" + stZeile + "<");
      ++uLeer;
      continue;
    }
    NMakro::vfnExpandierteFunktion(stZeile);
    if (i == uReturn) {
      // The return expression takes the place of the call.
      if (bfnLeerOderBlanks(stZeile) && rahmen.eParentTyp != NVelqor::keStatementEbene)
        NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler6, cMsg.stmfLaufzeit(kstOhneReturn));
      if (!info.trees.empty()) stWorkText += rahmen.stmfAuswerten(info.trees.begin(), objekte);
    } else if (!info.trees.empty()) {
      // Every other line is a statement of its own, never gated.
      NVelqor::stfnBasisEvaluator(info.trees.begin(), objekte, NVelqor::keStatementEbene, 0, false, false, false, -1,
                                  false, -1);
    }
  }
  // The English row of the text stands in the runtime catalogue.
  if (objekte.size() + uLeer == uVorher)
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler6, cMsg.stmfLaufzeit(kstOhneReturn));
  if (--zustand.iMakroTiefe == 0) zustand.iModus = NVelqor::eModusProgramm;
  // The lines were counted as they were generated; the closing record and
  // the text that stands for the call in its statement (the expansions
  // nested in it included) are generated text too. Calls that double their
  // text level by level reach the budget that way.
  NDatei::vfnErzeugt(std::char_traits<char>::length(kstEndeDerExpansion) + 1 + stWorkText.size(),
                     NDatei::eErzeugerMakro, stfnAufrufName(stAufruf));
  NMakro::vfnExpandierteFunktion(kstEndeDerExpansion);
  return stWorkText;
}

}  // namespace NMakroIntern
