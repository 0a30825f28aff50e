// Macro libraries: the tables of the module, the record built from one
// definition, and the loader that classifies the lines of a library file.
#include "base/parserbibliothek.h"
#include <boost/tokenizer.hpp>

#include <algorithm>

#include "source/source.h"
#include "macros/makrointern.h"

namespace NMakroIntern {

std::map<std::string, CMakro> mpMakros;
std::uint64_t uDummyCount = 0;
std::vector<SLogEintrag> vcMakroMeldung;
std::vector<std::string> vcExpandierteFunktionsMakros;
const std::string __NIX = "__EMPTY()";

namespace {

using NMeldungen::cMsg;

std::string T(const std::string& st) { return cMsg.stmfMakro(st); }

// A local as declared: letters, then letters, digits and "_", then "@",
// then blanks or tabs only. uLaenge becomes the length up to the "@".
bool bfnLokalGueltig(const std::string& st, std::size_t& uLaenge) {
  namespace sp = boost::spirit::classic;
  const auto buchstabe = sp::range_p('a', 'z') | sp::range_p('A', 'Z');
  const auto ziffer = sp::range_p('0', '9');
  const sp::parse_info<> info = sp::parse(st.c_str(), st.c_str() + st.size(),
                                          +buchstabe >> *(buchstabe | ziffer | sp::ch_p('_')) >> sp::ch_p('@') >>
                                              *(sp::ch_p(' ') | sp::ch_p('\t')));
  if (!info.full) return false;
  uLaenge = st.find('@') + 1;
  return true;
}

// Whether st begins with stAnfang.
bool bfnBeginntMit(const std::string& st, const std::string& stAnfang) {
  return stAnfang.size() <= st.size() && st.compare(0, stAnfang.size(), stAnfang) == 0;
}

// One pair of locals of which one holds the other: error 82.
[[noreturn]] void vfnLokaleUeberlappen(const std::string& stA, const std::string& stB) {
  const std::string stPfeil = stB.size() < stA.size() ? "\" => " : "\"  => ";
  NMeldungen::vfnWirfMakro(NMeldungen::eFehler82,
                           "\"" + stA + "\" <==> \"" + stB + stPfeil +
                               T("Fehler: Zwei lokale Makrovariablen haben Teile des Namens gleich."),
                           0);
}

// The head: the name, then "(" and the parameters. Only the space
// separates; "(", ")" and "," are pieces of their own.
void vfnKopfLesen(const std::string& stKopf, std::string& stName, std::vector<std::string>& vcParameter) {
  if (stKopf.empty()) NMeldungen::vfnWirfMakro(NMeldungen::eFehler42, T("Makroname fehlt."), 0);
  const boost::char_separator<char> trenner(" ", "(),", boost::keep_empty_tokens);
  const boost::tokenizer<boost::char_separator<char>> stuecke(stKopf, trenner);
  auto it = stuecke.begin();
  const auto naechstes = [&]() {
    while (it != stuecke.end() && it->empty()) ++it;
    return it != stuecke.end();
  };
  const std::string stOhneKlammer = T("Makroname oder \"(\" fehlt.");
  if (!naechstes()) NMeldungen::vfnWirfMakro(NMeldungen::eFehler42, stOhneKlammer, 0);
  stName = *it++;
  if (!naechstes() || *it != "(") NMeldungen::vfnWirfMakro(NMeldungen::eFehler42, stOhneKlammer, 0);
  ++it;

  // ")" does not end the list: places between commas are passed over and a
  // piece after ")" is one more parameter.
  vcParameter.clear();
  bool bErwartet = true;
  for (; naechstes(); ++it) {
    const std::string& st = *it;
    const bool bTrenner = st == "," || st == ")";
    if (bErwartet) {
      if (st.find('_') != std::string::npos)
        NMeldungen::vfnWirfMakro(NMeldungen::eFehler43, T("Makroargumente mit \"_\" in der Definition sind ungültig."),
                                 0);
      if (st == "(")
        NMeldungen::vfnWirfMakro(NMeldungen::eFehler50, T("Makroargumente werden mit \",\" getrennt."), 0);
      if (bTrenner) continue;
      vcParameter.push_back(st);
      bErwartet = false;
    } else {
      if (!bTrenner) NMeldungen::vfnWirfMakro(NMeldungen::eFehler50, T("Makroargumente werden mit \",\" getrennt."), 0);
      bErwartet = true;
    }
  }
}

// The locals as declared, each up to its "@".
std::vector<std::string> vcfnLokaleLesen(const std::vector<std::string>& vcLokalRoh) {
  std::vector<std::string> vcLokal;
  vcLokal.reserve(vcLokalRoh.size());
  for (std::size_t k = 0; k < vcLokalRoh.size(); ++k) {
    std::size_t uLaenge = 0;
    if (!bfnLokalGueltig(vcLokalRoh[k], uLaenge))
      NMeldungen::vfnWirfMakro(NMeldungen::eFehler81,
                               ">:var " + vcLokalRoh[k] + "<\n  " +
                                   T("Lokale Makrovariablen haben am Ende ein \"@\" Zeichen und werden zeilenweise "
                                     "getrennt definiert."),
                               static_cast<int>(k));
    vcLokal.push_back(vcLokalRoh[k].substr(0, uLaenge));
  }
  return vcLokal;
}

}  // namespace

CLokalEnden::CLokalEnden(const std::vector<std::string>& vcLokal) : vcLokal_(vcLokal) {
  vcSortiert_.reserve(vcLokal.size());
  for (std::size_t k = 0; k < vcLokal.size(); ++k)
    vcSortiert_.push_back(SEintrag{std::string(vcLokal[k].rbegin(), vcLokal[k].rend()), k});
  std::sort(vcSortiert_.begin(), vcSortiert_.end(), [](const SEintrag& a, const SEintrag& b) {
    const int iVergleich = a.stRueckwaerts.compare(b.stRueckwaerts);
    return iVergleich != 0 ? iVergleich < 0 : a.uIndex < b.uIndex;
  });
}

bool CLokalEnden::bmfErstesPaar(std::size_t& uA, std::size_t& uB) const {
  // A local is in a pair when a local that it ends with comes before it in
  // the order (those form a chain, each ending with the one before) or when
  // the next local in the order ends with it.
  std::vector<bool> vbImPaar(vcSortiert_.size(), false);
  std::vector<const std::string*> vcKette;
  for (std::size_t p = 0; p < vcSortiert_.size(); ++p) {
    const std::string& st = vcSortiert_[p].stRueckwaerts;
    while (!vcKette.empty() && !bfnBeginntMit(st, *vcKette.back())) vcKette.pop_back();
    const bool bNaechster = p + 1 < vcSortiert_.size() && bfnBeginntMit(vcSortiert_[p + 1].stRueckwaerts, st);
    if (!vcKette.empty() || bNaechster) vbImPaar[vcSortiert_[p].uIndex] = true;
    vcKette.push_back(&st);
  }
  // The first local in a pair has all its partners after it; the first of
  // them completes the pair.
  const auto it = std::find(vbImPaar.begin(), vbImPaar.end(), true);
  if (it == vbImPaar.end()) return false;
  uA = static_cast<std::size_t>(it - vbImPaar.begin());
  const std::string& stA = vcLokal_[uA];
  for (uB = uA + 1; uB < vcLokal_.size(); ++uB) {
    const std::string& stB = vcLokal_[uB];
    const bool bBKuerzer = stB.size() < stA.size();
    const std::string& stKurz = bBKuerzer ? stB : stA;
    const std::string& stLang = bBKuerzer ? stA : stB;
    if (stLang.compare(stLang.size() - stKurz.size(), stKurz.size(), stKurz) == 0) return true;
  }
  return false;
}

int CLokalEnden::imfEndetBei(const std::string& st, std::size_t uAt) const {
  // The line is read backwards from the "@"; the locals that agree with it
  // so far are a run of the order, narrowed by one character per step.
  auto itVon = vcSortiert_.begin();
  auto itBis = vcSortiert_.end();
  for (std::size_t d = 0; itVon != itBis; ++d) {
    // The shortest of the run comes first; no local ends with another, so
    // one read whole is the only one that ends here.
    if (itVon->stRueckwaerts.size() == d) return static_cast<int>(itVon->uIndex);
    if (d > uAt) return -1;
    const unsigned char c = static_cast<unsigned char>(st[uAt - d]);
    const auto ufnZeichen = [d](const SEintrag& e) { return static_cast<unsigned char>(e.stRueckwaerts[d]); };
    itVon = std::lower_bound(itVon, itBis, c,
                             [&](const SEintrag& e, unsigned char z) { return ufnZeichen(e) < z; });
    itBis = std::upper_bound(itVon, itBis, c,
                             [&](unsigned char z, const SEintrag& e) { return z < ufnZeichen(e); });
  }
  return -1;
}

std::string CMakro::stmfErzeugeMakro(const std::vector<std::string>& vcRumpf, const std::string& stKopf, int iReturn,
                                     const std::vector<std::string>& vcLokalRoh) {
  vcZeilen = vcRumpf;
  iReturnZeile = iReturn;
  vfnKopfLesen(stKopf, stName, vcParameter);
  vcLokal = vcfnLokaleLesen(vcLokalRoh);
  // Locals are found in a body line by their text, so no local may hold
  // another one.
  const CLokalEnden lokalEnden(vcLokal);
  std::size_t uA = 0;
  std::size_t uB = 0;
  if (lokalEnden.bmfErstesPaar(uA, uB)) vfnLokaleUeberlappen(vcLokal[uA], vcLokal[uB]);
  vmfVorlageBauen(lokalEnden);
  return stName;
}

std::string CMakro::stmfFehler(std::size_t i) const {
  if (i >= vcPosition.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern131);
  return std::to_string(static_cast<long long>(vcPosition[i].first) + 1) + "] in " + vcPosition[i].second;
}

void vfnMakroFehlerMelden(NMeldungen::EOrtArt eArt, const TUrsprung& ursprung, const NMeldungen::CMakroError& e) {
  NMeldungen::SOrt ort;
  ort.eArt = eArt;
  ort.iZeile = ursprung.first;
  ort.stDatei = ursprung.second;
  if (ursprung.first < 0) ort.stMakroSatz = NMakro::stfnMeldeMakroFehler(ursprung.first);
  NMeldungen::vfnMakroFehler(ort, e.stMeldung, e.eID);
}

namespace {

// Position after the blanks and tabs at the start of the line.
std::size_t ufnNachBlanks(const std::string& st) {
  std::size_t i = 0;
  while (i < st.size() && (st[i] == ' ' || st[i] == '\t')) ++i;
  return i;
}

// Blanks or tabs, then the keyword; stRest is what follows it.
bool bfnSchluessel(const std::string& st, const std::string& stWort, std::string& stRest) {
  const std::size_t i = ufnNachBlanks(st);
  if (st.compare(i, stWort.size(), stWort) != 0) return false;
  stRest = st.substr(i + stWort.size());
  return true;
}

enum EZeilenArt { eInfo, eEnde, eBeginn, eReturn, eVar, eSonst };

EZeilenArt efnZeilenArt(const std::string& st, std::string& stRest) {
  if (bfnSchluessel(st, ":info", stRest) || st.compare(0, 10, ":shortinfo") == 0) return eInfo;
  if (bfnSchluessel(st, ":end", stRest)) return eEnde;
  if (bfnSchluessel(st, ":begin", stRest)) return eBeginn;
  if (bfnSchluessel(st, ":return", stRest)) return eReturn;
  if (bfnSchluessel(st, ":var", stRest)) {
    stRest.erase(0, ufnNachBlanks(stRest));
    return eVar;
  }
  return eSonst;
}

// The lines of one library on their way through the loader.
class CFabrik {
 public:
  CFabrik(const std::vector<std::string>& vcZeilen, std::map<std::string, CMakro>& mpTabelle, const std::string& stLib,
          const std::vector<TUrsprung>& vcUrsprung)
      : vcZeilen_(vcZeilen), mpTabelle_(mpTabelle), stLib_(stLib), vcUrsprung_(vcUrsprung) {}

  void vmfLaden() {
    for (std::size_t i = 0; i < vcZeilen_.size(); ++i) {
      std::string stRest;
      switch (efnZeilenArt(vcZeilen_[i], stRest)) {
        case eInfo:
          break;
        case eEnde:
          vmfEnde(i);
          break;
        case eBeginn:
          if (bInnen_) vmfEndeFehlt(i);
          stKopf_ = stRest;
          iReturn_ = -1;
          bInnen_ = true;
          break;
        case eReturn:
          if (!bInnen_) break;
          iReturn_ = static_cast<int>(vcRumpf_.size());
          vmfRumpfzeile(stRest, i);
          break;
        case eVar:
          if (!bInnen_) break;
          vcLokalRoh_.push_back(stRest);
          vcLokalIndex_.push_back(i);
          break;
        case eSonst:
          if (bInnen_) vmfRumpfzeile(vcZeilen_[i], i);
          break;
      }
    }
    // An open definition without a body line is dropped.
    if (!vcRumpf_.empty() && !vcZeilen_.empty()) vmfEndeFehlt(vcZeilen_.size() - 1);
  }

 private:
  const std::vector<std::string>& vcZeilen_;
  std::map<std::string, CMakro>& mpTabelle_;
  const std::string& stLib_;
  const std::vector<TUrsprung>& vcUrsprung_;

  // The open definition. The head and the return index stay after ":end":
  // a stray ":end" works on them.
  std::string stKopf_;
  int iReturn_ = -1;
  bool bInnen_ = false;
  std::vector<std::string> vcRumpf_;
  std::vector<std::size_t> vcRumpfIndex_;  // delivered line of each body line
  std::vector<std::string> vcLokalRoh_;
  std::vector<std::size_t> vcLokalIndex_;  // delivered line of each ":var"

  void vmfRumpfzeile(const std::string& st, std::size_t i) {
    vcRumpf_.push_back(st);
    vcRumpfIndex_.push_back(i);
  }

  // The origin of delivered line i; the last one for an index beyond them.
  TUrsprung smfUrsprung(std::size_t i) const {
    if (i < vcUrsprung_.size()) return vcUrsprung_[i];
    if (!vcUrsprung_.empty()) return vcUrsprung_.back();
    return TUrsprung(static_cast<int>(i), stLib_);
  }

  int imfReturnIndex() const { return iReturn_ >= 0 ? iReturn_ : static_cast<int>(vcRumpf_.size()) - 1; }

  // Builds the record of the open definition; an error of the build is
  // reported at the line it concerns, i being the line that closes the
  // definition.
  CMakro cmfBauen(std::size_t i) {
    CMakro makro;
    try {
      makro.stmfErzeugeMakro(vcRumpf_, stKopf_, imfReturnIndex(), vcLokalRoh_);
    } catch (NMeldungen::CMakroError& e) {
      // The head and the locals stand before the first body line; without
      // a body line the closing line is the nearest.
      const std::size_t uErste = vcRumpf_.empty() ? i : vcRumpfIndex_.front();
      const std::string stH = stKopf_.substr(0, stKopf_.find('('));
      TUrsprung ort = smfUrsprung(uErste);
      if (e.eID == NMeldungen::eFehler81) {
        const std::size_t k = static_cast<std::size_t>(e.iZeile);
        if (k < vcLokalIndex_.size()) ort = smfUrsprung(vcLokalIndex_[k]);
        e.stMeldung = "In Makro \"" + stH + "\": " + e.stMeldung;
      } else if (e.eID == NMeldungen::eFehler43 || e.eID == NMeldungen::eFehler82) {
        e.stMeldung = "In Makro \"" + stH + "\":  >" + vcZeilen_[uErste] + "< : " + e.stMeldung;
      }
      e.iZeile = ort.first;
      vfnMakroFehlerMelden(NMeldungen::eOrtMakroLib, ort, e);
    }
    return makro;
  }

  void vmfEnde(std::size_t i) {
    const int r = imfReturnIndex();
    iReturn_ = r;
    CMakro makro = cmfBauen(i);
    makro.stDatei = stLib_;
    for (std::size_t uZeile : vcRumpfIndex_) makro.vcPosition.push_back(smfUrsprung(uZeile));
    makro.vcPosition.push_back(smfUrsprung(i));
    const std::string stName = makro.stName;
    if (mpTabelle_.count(stName)) {
      const std::string stWo = " Makro: \"" + stName + "\" in >" + stLib_ + "<";
      if (bInnen_)
        NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler45, T("Makrodefinition doppelt vorhanden.") + stWo);
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler119,
                                    T("\":end\" zu Makrodefinition doppelt vorhanden oder \":begin\" fehlerhaft "
                                      "definiert, sodass neue Defintion nicht erkannt wurde.") +
                                        stWo);
    }
    mpTabelle_.emplace(stName, std::move(makro));
    vcRumpf_.clear();
    vcRumpfIndex_.clear();
    vcLokalRoh_.clear();
    vcLokalIndex_.clear();
    bInnen_ = false;
  }

  // The open definition has no ":end" before line i.
  [[noreturn]] void vmfEndeFehlt(std::size_t i) {
    const CMakro makro = cmfBauen(i);
    NMeldungen::CMakroError e;
    e.eID = NMeldungen::eFehler42;
    e.stMeldung = " Makro: >" + makro.stName + "<: " + T("\":end\" am Ende der Makrodefinition fehlt.");
    const TUrsprung ort = smfUrsprung(i);
    e.iZeile = ort.first;
    vfnMakroFehlerMelden(NMeldungen::eOrtMakroLib, ort, e);
  }
};

}  // namespace

int ifnMakroFabrik(const std::vector<std::string>& vcZeilen, std::map<std::string, CMakro>& mpTabelle,
                   const std::string& stLib, const std::vector<TUrsprung>& vcUrsprung) {
  CFabrik(vcZeilen, mpTabelle, stLib, vcUrsprung).vmfLaden();
  return 1;
}

}  // namespace NMakroIntern

namespace NMakro {

int ifnLadeMakroLibs(const std::vector<std::string>& vcLibs) {
  if (vcLibs.empty()) return 0;
  for (const std::string& stLib : vcLibs) {
    if (stLib.empty()) continue;
    std::shared_ptr<const NBasis::SQuelltext> pLib = NMakroIntern::pfnVorabGelesen(stLib);
    if (pLib == nullptr) {
      auto pGelesen = std::make_shared<NBasis::SQuelltext>();
      NDatei::vfnEinlesenDatei(*pGelesen, stLib, NDatei::eDateiMakroLib);
      pLib = std::move(pGelesen);
    }
    NMakroIntern::ifnMakroFabrik(pLib->vcZeilen, NMakroIntern::mpMakros, stLib, pLib->vcUrsprung);
  }
  return 1;
}

}  // namespace NMakro
