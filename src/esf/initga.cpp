// [InitGA]: the imported group addresses whose values the controller reads
// from the bus at start-up, each optionally with the type of its value.
#include "base/parserbibliothek.h"
#include <map>

#include "compiler/evaluator/evaluator_calls.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "esf/esf.h"
#include "sections/config.h"
#include "sections/sections.h"
#include "types/eibhelper.h"

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

// Blanks and tabs, then a double-quoted name. Returns false when the line
// does not begin so; otherwise the name (quotes included) and the type text
// (what follows the name, without its leading blanks and tabs).
bool bfnNamensZeile(const std::string& stZeile, std::string& stName, std::string& stTyp) {
  using namespace boost::spirit::classic;
  const char* pAnfang = stZeile.c_str();
  const char* pEnde = pAnfang + stZeile.size();
  const char* pNameAnfang = nullptr;
  const char* pNameEnde = nullptr;
  const parse_info<const char*> info =
      parse(pAnfang, pEnde,
            *blank_p >> confix_p(ch_p('"'), *anychar_p, ch_p('"'))[([&](const char* a, const char* b) {
              pNameAnfang = a;
              pNameEnde = b;
            })]);
  if (!info.hit) return false;
  stName.assign(pNameAnfang, pNameEnde);
  const char* p = info.stop;
  while (p != pEnde && (*p == ' ' || *p == '\t')) ++p;
  stTyp.assign(p, pEnde);
  return true;
}

std::string stfnKlein(std::string st) {
  for (char& c : st)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return st;
}

const char* const kstUnbekannt = "\n  Sektion [InitGA] enthält unbekannte Eib-Adresse";

}  // namespace

int ifnParseInitGA(const NBasis::SQuelltext& quelle, TObjektVektor& vcObjekte) {
  const std::string& stSektion = NInternals::vcSektionen[NInternals::eSekInitGA];
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(quelle, stSektion, vcZeilen)) return 2;

  // Every name read (true while no address has been found for it), and the
  // last non-empty type text given for it.
  std::map<std::string, bool> mpNamen;
  std::map<std::string, std::string> mpTypen;
  for (const std::string& stZeile : vcZeilen) {
    if (bfnKommentarOderLeer(stZeile)) continue;
    std::string stName;
    std::string stTyp;
    if (!bfnNamensZeile(stZeile, stName, stTyp))
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler86, cMsg.stmfUser(kstUnbekannt) + ": >" + stZeile + "<");
    if (!stTyp.empty()) mpTypen[stName] = stTyp;
    mpNamen[stName] = true;
  }
  if (mpNamen.empty()) return 2;

  // The first imported address of each name and the first object of each
  // input text, in vector order, found in one pass.
  std::map<std::string, CObjekt*> mpAdressen;
  std::map<std::string, CObjekt*> mpInputs;
  const std::string kstInput = "input(";
  for (CObjekt* p : vcObjekte) {
    if (p == nullptr) continue;
    if (p->eTyp == NEibHelfer::eObjGruppenadresse && mpNamen.count(p->stName) != 0) mpAdressen.emplace(p->stName, p);
    if (p->stFunktional.compare(0, kstInput.size(), kstInput) == 0) mpInputs.emplace(p->stFunktional, p);
  }

  for (auto& eintrag : mpNamen) {
    const std::string& stName = eintrag.first;
    const auto itAdresse = mpAdressen.find(stName);
    if (itAdresse == mpAdressen.end() || !bfnInitGAMarkieren(*itAdresse->second, stName)) continue;
    eintrag.second = false;
    const auto itTyp = mpTypen.find(stName);
    if (itTyp == mpTypen.end()) continue;
    const std::string stTyp = stfnKlein(itTyp->second);
    const std::string stOrt = "[" + stSektion + "] : ";
    if (NInternals::mpDatenbereich.count(stTyp) == 0) {
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler18,
                                    stOrt + cMsg.stmfSyntax("Ungültiger Datentyp") + "in >" + stName + stTyp + "<");
    }
    // Without an input object the program never reads the address: the
    // keyword has nothing to type.
    const auto itInput = mpInputs.find(kstInput + stName + ")");
    if (itInput == mpInputs.end()) continue;
    try {
      itInput->second->bmfSetzeTyp(
          NEibHelfer::TEibTyp(NEibHelfer::efnBitLaengeDatentyp(stTyp), NEibHelfer::efnCalcDatentyp(stTyp)));
    } catch (const NMeldungen::CRuntimeError& e) {
      NMeldungen::vfnAnwenderFehler(e.eID, stOrt + e.stMeldung + "in >" + stName + stTyp + "<");
    }
  }

  for (const auto& eintrag : mpNamen) {
    if (eintrag.second)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler86, cMsg.stmfUser(kstUnbekannt) + ": >" + eintrag.first + "<");
  }
  return 1;
}

}  // namespace NVelqor
