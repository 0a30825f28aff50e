// The two uses of the macros: the calls of a [Macros] block and the macros
// that statements call like functions, with the expansion log that locates
// an error in a generated line.
#include <cctype>
#include <set>

#include "source/source.h"
#include "macros/makrointern.h"

namespace NMakroIntern {

namespace {

using NMeldungen::cMsg;

std::string T(const std::string& st) { return cMsg.stmfMakro(st); }
std::string S(const std::string& st) { return cMsg.stmfSyntax(st); }

// The macro a call names, or nullptr. Every macro of the table would split
// the call alike and the first one offered would reject a malformed call,
// so a malformed call is error 42 naming the first macro of the table.
const CMakro* pfnAufgerufen(const std::string& stAufruf) {
  if (mpMakros.empty()) return nullptr;
  const auto it = mpMakros.find(stfnAufrufName(stAufruf));
  if (it != mpMakros.end()) return &it->second;
  mpMakros.begin()->second.vmfPruefeAufruf(stAufruf);
  return nullptr;
}

// The lines of a call of the macro it names (see pfnAufgerufen).
std::vector<std::string> vcfnExpandiere(const CMakro& makro, const std::string& stAufruf) {
  try {
    return makro(stAufruf);
  } catch (NMeldungen::CMakroError& e) {
    const CMakro& erster = mpMakros.begin()->second;
    if (e.eID == NMeldungen::eFehler42 && &erster != &makro)
      e.stMeldung = T("Makroname oder \"(\" fehlt.") + " Makro: \"" + erster.stName + "\" ==> " + stAufruf;
    throw;
  }
}

// The file names of the [Macros] blocks that log entries point to; a set
// never moves its elements.
std::set<std::string> setLogDateien;

// A log entry for line j of a call of the macro; internal error 131 when
// the macro has no body line j.
SLogEintrag sfnLogEintrag(const CMakro& makro, std::size_t j, const std::string& stErzeugt,
                          const std::string* pstDatei) {
  if (j >= makro.vcZeilen.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern131);
  return SLogEintrag{&makro, j, stErzeugt, pstDatei};
}

// "Makro: "name" in Zeile [line] in lib\n\tbody line ==>  generated line",
// for a [Macros] line followed by " in der Datei "file"".
std::string stfnLogText(const SLogEintrag& eintrag) {
  const CMakro& makro = *eintrag.pMakro;
  std::string st = "Makro: \"" + makro.stName + "\"" + T(" in Zeile [") + makro.stmfFehler(eintrag.uZeile) + "\n\t" +
                   makro.vcZeilen[eintrag.uZeile] + " ==>  " + eintrag.stErzeugt;
  if (eintrag.pstDatei != nullptr) st += S(" in der Datei \"") + *eintrag.pstDatei + "\"";
  return st;
}

bool bfnHatBuchstabeOderZiffer(const std::string& st) {
  for (const char c : st) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u)) return true;
  }
  return false;
}

// Origin of the block line i; a block line without one continues the
// numbering of the last origin given.
TUrsprung sfnBlockUrsprung(const std::vector<TUrsprung>& vcUrsprung, std::size_t i) {
  if (i < vcUrsprung.size()) return vcUrsprung[i];
  if (vcUrsprung.empty()) return TUrsprung(static_cast<int>(i), std::string());
  const TUrsprung& letzter = vcUrsprung.back();
  return TUrsprung(letzter.first + static_cast<int>(i - (vcUrsprung.size() - 1)), letzter.second);
}

}  // namespace

}  // namespace NMakroIntern

namespace NMakro {

using NMakroIntern::CMakro;

int ifnExpandMakros(const std::vector<std::string>& vcBlock, std::vector<std::string>& vcAus,
                    const std::vector<TUrsprung>& vcUrsprung, int iKopie) {
  for (std::size_t i = 0; i < vcBlock.size(); ++i) {
    const std::string& stAufruf = vcBlock[i];
    // Comment and blank lines come as empty entries and keep the positions.
    if (stAufruf.empty()) continue;
    const TUrsprung ursprung = NMakroIntern::sfnBlockUrsprung(vcUrsprung, i);
    const CMakro* pMakro = nullptr;
    std::vector<std::string> vcNeu;
    try {
      pMakro = NMakroIntern::pfnAufgerufen(stAufruf);
      if (pMakro != nullptr) vcNeu = NMakroIntern::vcfnExpandiere(*pMakro, stAufruf);
    } catch (const NMeldungen::CMakroError& e) {
      NMakroIntern::vfnMakroFehlerMelden(NMeldungen::eOrtMakro, TUrsprung(ursprung.first + e.iZeile, ursprung.second),
                                         e);
    }
    if (pMakro == nullptr) {
      // A line of punctuation and blanks only is no call.
      if (!NMakroIntern::bfnHatBuchstabeOderZiffer(stAufruf)) continue;
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler44,
                                    NMakroIntern::T("Makro nicht definiert") + ": \"" + stAufruf + "\"");
    }
    // A macro with an empty body gives no line.
    const std::string* pstDatei = vcNeu.empty() ? nullptr : &*NMakroIntern::setLogDateien.insert(ursprung.second).first;
    for (std::size_t j = 0; j < vcNeu.size(); ++j) {
      NMakroIntern::vcMakroMeldung.push_back(NMakroIntern::sfnLogEintrag(*pMakro, j, vcNeu[j], pstDatei));
      vcAus.push_back(std::move(vcNeu[j]));
    }
  }
  NDatei::ifnSchreibeMakros(vcAus, iKopie);
  return 1;
}

int ifnExpandFunktion(const std::string& stAufruf, std::vector<std::string>& vcAus, const TUrsprung& ursprung,
                      unsigned& uReturn, int iTiefe) {
  const CMakro* pMakro = nullptr;
  std::vector<std::string> vcNeu;
  try {
    pMakro = NMakroIntern::pfnAufgerufen(stAufruf);
    if (pMakro == nullptr) return 0;
    // A macro whose lines call it again, directly or through others, would
    // be expanded without end.
    if (iTiefe >= NMakroIntern::kiMaxMakroTiefe)
      NMeldungen::vfnWirfMakro(NMeldungen::eFehler43,
                               NMakroIntern::T("Makros zu tief verschachtelt, ruft sich das Makro selbst auf? "
                                               "Maximale Tiefe: ") +
                                   std::to_string(NMakroIntern::kiMaxMakroTiefe) + NMakroIntern::T(" Makro:") +
                                   " \"" + pMakro->stName + "\" ==> " + stAufruf,
                               0);
    vcNeu = NMakroIntern::vcfnExpandiere(*pMakro, stAufruf);
  } catch (const NMeldungen::CMakroError& e) {
    // A statement that a [Macros] block generated is located through its
    // log entry; its line number only leads there.
    const int iZeile = ursprung.first < 0 ? ursprung.first : ursprung.first + e.iZeile;
    NMakroIntern::vfnMakroFehlerMelden(NMeldungen::eOrtMakro, TUrsprung(iZeile, ursprung.second), e);
  }
  if (!vcNeu.empty() && (pMakro->iReturnZeile < 0 || static_cast<std::size_t>(pMakro->iReturnZeile) >= vcNeu.size()))
    NMeldungen::vfnInternalError(NMeldungen::eIntern131);
  for (std::size_t j = 0; j < vcNeu.size(); ++j) {
    NMakroIntern::vcMakroMeldung.push_back(NMakroIntern::sfnLogEintrag(*pMakro, j, vcNeu[j], nullptr));
    vcAus.push_back(std::move(vcNeu[j]));
  }
  uReturn = vcNeu.empty() ? 0u : static_cast<unsigned>(pMakro->iReturnZeile);
  return 1;
}

std::string stfnMeldeMakroFehler(int n) {
  const std::vector<NMakroIntern::SLogEintrag>& vc = NMakroIntern::vcMakroMeldung;
  if (n >= 0 || static_cast<std::size_t>(-(static_cast<long long>(n) + 1)) >= vc.size())
    NMeldungen::vfnInternalError(NMeldungen::eIntern132);
  return NMakroIntern::stfnLogText(vc[static_cast<std::size_t>(-(static_cast<long long>(n) + 1))]);
}

int ifnLogGroesse() { return static_cast<int>(NMakroIntern::vcMakroMeldung.size()); }

void vfnExpandierteFunktion(const std::string& stText) { NMakroIntern::vcExpandierteFunktionsMakros.push_back(stText); }

int ifnSchreibeExpandierteMakros() {
  if (NMakroIntern::vcExpandierteFunktionsMakros.empty()) return 1;
  return NDatei::ifnSchreibeExpandierteFunktionsMakros(NMakroIntern::vcExpandierteFunktionsMakros);
}

void vfnMakroZuruecksetzen() {
  NMakroIntern::mpMakros.clear();
  NMakroIntern::uDummyCount = 0;
  NMakroIntern::vcMakroMeldung.clear();
  NMakroIntern::setLogDateien.clear();
  NMakroIntern::vcExpandierteFunktionsMakros.clear();
  NMakroIntern::vfnMakroDateiVergessen();
  NDatei::vfnErzeugtZuruecksetzen();
}

bool bfnIstLeerMakro(std::string& stText) {
  NDatei::vfnEntferneLeerzeichen(stText);
  return stText == NMakroIntern::__NIX;
}

}  // namespace NMakro
