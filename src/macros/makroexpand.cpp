// One call of one macro: the split of the call into its arguments and the
// expansion of the body with arguments and generated local names.
#include "base/parserbibliothek.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "source/source.h"
#include "macros/makrointern.h"

namespace NMakroIntern {

namespace {

using NMeldungen::cMsg;

std::string T(const std::string& st) { return cMsg.stmfMakro(st); }

// A set of separator characters, looked up by their byte.
struct STrennerTabelle {
  bool abTrenner[256] = {};
  explicit STrennerTabelle(const char* pszZeichen) {
    for (const char* p = pszZeichen; *p != '\0'; ++p) abTrenner[static_cast<unsigned char>(*p)] = true;
  }
};

// The separators of a call's pieces.
const STrennerTabelle kAufrufTrenner("()\",$");
const bool* const kabTrenner = kAufrufTrenner.abTrenner;

// The non-empty pieces of a call, one after the other: "(", ")", "\"", ","
// and "$" are pieces of their own; the text between two of them is one
// piece, blanks included.
class CAufrufStuecke {
 public:
  explicit CAufrufStuecke(const std::string& stAufruf) : st_(stAufruf) {}
  bool bmfNaechstes(std::string_view& stStueck) {
    if (uPos_ >= st_.size()) return false;
    if (kabTrenner[static_cast<unsigned char>(st_[uPos_])]) {
      stStueck = std::string_view(st_).substr(uPos_, 1);
      ++uPos_;
    } else {
      std::size_t uEnde = uPos_ + 1;
      while (uEnde < st_.size() && !kabTrenner[static_cast<unsigned char>(st_[uEnde])]) ++uEnde;
      stStueck = std::string_view(st_).substr(uPos_, uEnde - uPos_);
      uPos_ = uEnde;
    }
    return true;
  }

 private:
  const std::string& st_;
  std::size_t uPos_ = 0;
};

bool bfnNurBlanks(std::string_view st) { return st.find_first_not_of(" \t") == std::string_view::npos; }

// A last argument that is only a trailing comment or semicolon: a block
// comment, a line comment, blanks and ";", each optional, in this order.
bool bfnNurKommentar(const std::string& st) {
  namespace sp = boost::spirit::classic;
  return sp::parse(st.c_str(), st.c_str() + st.size(),
                   !sp::comment_p("/*", "*/") >> !sp::comment_p("//") >> *(sp::ch_p(' ') | sp::ch_p(';')))
      .full;
}

// The characters that end a piece of a body line and are a piece of their
// own; "^" ends a piece and goes.
const STrennerTabelle kTrenner(" +-*/(){}!<>=_,;\t\r");

// Marks the occurrences of the locals in a body line: each becomes the
// byte '\x01', and vcMarken gets, in line order, the index of the local it
// stands for. A '\x01' that was in the line already stands for itself (-1).
std::string stfnLokaleMarkieren(const std::string& stZeile, const std::vector<std::string>& vcLokal,
                                const CLokalEnden& lokalEnden, std::vector<int>& vcMarken) {
  std::string stAus;
  stAus.reserve(stZeile.size());
  for (std::size_t p = 0; p < stZeile.size(); ++p) {
    // A local ends at its only "@" and no local ends with another: at most
    // one local ends here, and occurrences never overlap, so its text
    // before the "@" went out as it stands and holds no mark.
    const int k = stZeile[p] == '@' ? lokalEnden.imfEndetBei(stZeile, p) : -1;
    if (k >= 0) {
      stAus.resize(stAus.size() + 1 - vcLokal[static_cast<std::size_t>(k)].size());
      stAus += '\x01';
      vcMarken.push_back(k);
      continue;
    }
    if (stZeile[p] == '\x01') vcMarken.push_back(-1);
    stAus += stZeile[p];
  }
  return stAus;
}

// Builds the template of one body line from its pieces.
class CVorlagenBau {
 public:
  CVorlagenBau(const std::map<std::string, std::size_t>& mpParameter, std::vector<CMakro::SStueck>& vcTeile)
      : mpParameter_(mpParameter), vcTeile_(vcTeile) {}

  // The locals are marked before the line is cut, so that neither a
  // parameter name inside a local's generated name nor a local's text
  // inside an argument is replaced.
  void vmfZeile(const std::string& stZeile, const std::vector<std::string>& vcLokal, const CLokalEnden& lokalEnden) {
    vcMarken_.clear();
    uMarke_ = 0;
    const std::string stMarkiert = stfnLokaleMarkieren(stZeile, vcLokal, lokalEnden, vcMarken_);
    std::size_t uAnfang = 0;
    for (std::size_t i = 0; i <= stMarkiert.size(); ++i) {
      const unsigned char c = i < stMarkiert.size() ? static_cast<unsigned char>(stMarkiert[i]) : 0;
      if (i < stMarkiert.size() && c != '^' && !kTrenner.abTrenner[c]) continue;
      if (i > uAnfang) vmfStueck(stMarkiert.substr(uAnfang, i - uAnfang));
      if (i < stMarkiert.size() && c != '^') vmfStueck(std::string(1, static_cast<char>(c)));
      uAnfang = i + 1;
    }
  }

 private:
  const std::map<std::string, std::size_t>& mpParameter_;
  std::vector<CMakro::SStueck>& vcTeile_;
  std::vector<int> vcMarken_;
  std::size_t uMarke_ = 0;

  // A piece that names a parameter takes its argument (with the locals
  // marked inside it); any other piece is text, its marks the locals'
  // names.
  void vmfStueck(const std::string& stStueck) {
    const auto it = mpParameter_.find(stStueck);
    if (it != mpParameter_.end()) {
      vcTeile_.push_back(CMakro::SStueck{CMakro::SStueck::eArgument, it->second, std::string()});
      uMarke_ += static_cast<std::size_t>(std::count(stStueck.begin(), stStueck.end(), '\x01'));
      return;
    }
    for (const char c : stStueck) {
      if (c == '\x01' && uMarke_ < vcMarken_.size() && vcMarken_[uMarke_++] >= 0) {
        vcTeile_.push_back(
            CMakro::SStueck{CMakro::SStueck::eLokal, static_cast<std::size_t>(vcMarken_[uMarke_ - 1]), std::string()});
        continue;
      }
      if (vcTeile_.empty() || vcTeile_.back().eArt != CMakro::SStueck::eText)
        vcTeile_.push_back(CMakro::SStueck{CMakro::SStueck::eText, 0, std::string()});
      vcTeile_.back().stText += c;
    }
  }
};

}  // namespace

std::string stfnAufrufName(const std::string& stAufruf) {
  // The first piece of the split: the text before the first separator, or
  // the separator itself when the text begins with one.
  const std::size_t uTrenner = stAufruf.find_first_of("()\",$");
  if (uTrenner == 0) return stAufruf.substr(0, 1);
  const std::string stErstes = stAufruf.substr(0, uTrenner);
  const std::size_t uAnfang = stErstes.find_first_not_of(" \t");
  return uAnfang == std::string::npos ? std::string() : stErstes.substr(uAnfang);
}

namespace {

// A call with far more arguments than the macro has parameters (a call of
// millions of them) keeps only its last few: their number is wrong
// whatever follows, and the last one is still at hand for the check for a
// trailing comment. Never fewer than uParameter + 2 are kept, so the count
// stays wrong after that check.
void vfnUeberzaehligeVergessen(std::vector<std::string>& vcArgumente, std::size_t uParameter) {
  const std::size_t uBehalten = uParameter + 2;
  if (vcArgumente.size() < 2 * uBehalten + 64) return;
  vcArgumente.erase(vcArgumente.begin(), vcArgumente.end() - static_cast<std::ptrdiff_t>(uBehalten));
}

// The generated name of a local in one call: "__<macro>_<number>__" and
// the local without its "@"; the number in decimal without leading zeros,
// so two numbers never give the same text.
void vfnNamenAnhaengen(std::string& stAus, const std::string& stMakro, const std::string& stLokal,
                       std::uint64_t uNummer) {
  stAus += "__";
  stAus += stMakro;
  stAus += '_';
  stAus += std::to_string(uNummer);
  stAus += "__";
  stAus.append(stLokal, 0, stLokal.size() - 1);
}

// The length of that name, without building it.
std::size_t ufnNamensLaenge(const std::string& stMakro, const std::string& stLokal, std::uint64_t uNummer) {
  std::size_t uZiffern = 1;
  for (; uNummer >= 10; uNummer /= 10) ++uZiffern;
  return 5 + stMakro.size() + uZiffern + stLokal.size() - 1;
}

}  // namespace

std::vector<std::string> CMakro::vcmfSplitKopf(const std::string& stAufruf, bool& bName, bool* pbDollarOffen) const {
  bName = false;
  if (pbDollarOffen != nullptr) *pbDollarOffen = false;
  CAufrufStuecke stuecke(stAufruf);
  std::string_view st;
  if (!stuecke.bmfNaechstes(st)) return {};
  const std::size_t uAnfang = st.find_first_not_of(" \t");
  const std::string_view stAufrufName = uAnfang == std::string_view::npos ? std::string_view() : st.substr(uAnfang);
  bName = stAufrufName == stName;
  // A bare name calls a macro without parameters.
  if (!stuecke.bmfNaechstes(st)) return {};
  if (st != "(") NMeldungen::vfnWirfMakro(NMeldungen::eFehler42, T("Makroname oder \"(\" fehlt."), 0);

  // Commas and parentheses separate only outside "..." and $...$ texts and
  // outside inner parentheses; blanks inside quotes are kept.
  std::vector<std::string> vcArgumente;
  // As many as the macro takes; more are forgotten as they come (below).
  vcArgumente.reserve(vcParameter.size() + 1);
  bool bZitat = false;
  bool bDollar = false;
  int iTiefe = 0;
  unsigned uStuecke = 0;  // pieces of the current argument
  while (stuecke.bmfNaechstes(st)) {
    if (!bDollar && !bZitat && bfnNurBlanks(st)) continue;
    if ((st == "," || st == ")") && !bZitat && !bDollar && iTiefe == 0) {
      uStuecke = 0;
      continue;
    }
    const bool bDollarZeichen = st == "$" && !bZitat;
    if (bDollarZeichen) {
      bDollar = !bDollar;
      if (bDollar && uStuecke == 0) vcArgumente.emplace_back();
    }
    if (bDollar || uStuecke > 0 || bDollarZeichen) {
      if (vcArgumente.empty()) vcArgumente.emplace_back();
      vcArgumente.back() += st;
    } else {
      std::string stNeu(st);
      NDatei::vfnEntferneLeerzeichen(stNeu);
      if (stNeu.empty()) continue;
      vcArgumente.push_back(std::move(stNeu));
    }
    if (!bDollar) ++uStuecke;
    vfnUeberzaehligeVergessen(vcArgumente, vcParameter.size());
    if (st == "\"" && !bDollar) {
      bZitat = !bZitat;
    } else if (!bZitat && !bDollar) {
      if (st == "(") ++iTiefe;
      if (st == ")") --iTiefe;
    }
  }
  // A trailing comment or semicolon after the call is no argument.
  if (!vcArgumente.empty() && bfnNurKommentar(vcArgumente.back())) vcArgumente.pop_back();
  if (pbDollarOffen != nullptr) *pbDollarOffen = bDollar;
  return vcArgumente;
}

void CMakro::vmfPruefeAufruf(const std::string& stAufruf) const {
  bool bName = false;
  try {
    vcmfSplitKopf(stAufruf, bName);
  } catch (NMeldungen::CMakroError& e) {
    e.stMeldung += " Makro: \"" + stName + "\" ==> " + stAufruf;
    throw;
  }
}

void CMakro::vmfVorlageBauen(const CLokalEnden& lokalEnden) {
  // When two parameters share a name, the later one wins.
  std::map<std::string, std::size_t> mpParameter;
  for (std::size_t k = 0; k < vcParameter.size(); ++k) mpParameter[vcParameter[k]] = k;
  vcVorlage.assign(vcZeilen.size(), std::vector<SStueck>());
  for (std::size_t i = 0; i < vcZeilen.size(); ++i)
    CVorlagenBau(mpParameter, vcVorlage[i]).vmfZeile(vcZeilen[i], vcLokal, lokalEnden);
}

namespace {

// The lines of one call of m from its template: texts, arguments and the
// names of locals joined, local k numbered uErste + k. A name is built only
// where a line uses it: a local that no line names costs nothing.
std::vector<std::string> vcfnZeilenBauen(const CMakro& m, const std::vector<std::string>& vcArgumente,
                                         std::uint64_t uErste) {
  using SStueck = CMakro::SStueck;
  const auto ufnNummer = [&](std::size_t k) { return uErste + k; };
  const auto ufnLaenge = [&](const SStueck& s) {
    if (s.eArt == SStueck::eText) return s.stText.size();
    if (s.eArt == SStueck::eArgument) return vcArgumente[s.uIndex].size();
    return ufnNamensLaenge(m.stName, m.vcLokal[s.uIndex], ufnNummer(s.uIndex));
  };
  std::vector<std::string> vcAus;
  vcAus.reserve(m.vcVorlage.size());
  for (const std::vector<SStueck>& vcTeile : m.vcVorlage) {
    std::size_t uLaenge = 0;
    for (const SStueck& s : vcTeile) uLaenge += ufnLaenge(s);
    // Counted before it is built: a line beyond the budget never is.
    NDatei::vfnErzeugt(std::max(uLaenge + 1, kuMindestZeile), NDatei::eErzeugerMakro, m.stName);
    std::string stAus;
    stAus.reserve(uLaenge);
    for (const SStueck& s : vcTeile) {
      if (s.eArt == SStueck::eText)
        stAus += s.stText;
      else if (s.eArt == SStueck::eArgument)
        stAus += vcArgumente[s.uIndex];
      else
        vfnNamenAnhaengen(stAus, m.stName, m.vcLokal[s.uIndex], ufnNummer(s.uIndex));
    }
    vcAus.push_back(std::move(stAus));
  }
  return vcAus;
}

}  // namespace

std::vector<std::string> CMakro::operator()(const std::string& stAufruf) const {
  bool bName = false;
  bool bDollarOffen = false;
  std::vector<std::string> vcArgumente;
  try {
    vcArgumente = vcmfSplitKopf(stAufruf, bName, &bDollarOffen);
  } catch (NMeldungen::CMakroError& e) {
    e.stMeldung += " Makro: \"" + stName + "\" ==> " + stAufruf;
    throw;
  }
  if (!bName) return {};
  // A "$" text that runs to the end of the call has swallowed the closing
  // parenthesis and every argument after it: a syntax error of the call.
  if (bDollarOffen)
    NMeldungen::vfnWirfMakro(NMeldungen::EMeldungenID(NMeldungen::eExitSyntax),
                             T("Text ohne schließendes $-Zeichen") + "." +
                                 " Makro: \"" + stName + "\" ==> " + stAufruf,
                             0);
  if (vcArgumente.size() != vcParameter.size())
    NMeldungen::vfnWirfMakro(NMeldungen::eFehler43,
                             T("Falsche Anzahl von Makroargumenten bei der Expansion") + T(" Makro:") + " \"" +
                                 stName + "\" ==> " + stAufruf,
                             0);

  // Every local gets a number of its own for this call, local k the
  // number uErste + k; the 64-bit counter never comes back within a run.
  const std::uint64_t uErste = uDummyCount;
  uDummyCount += vcLokal.size();
  return vcfnZeilenBauen(*this, vcArgumente, uErste);
}

}  // namespace NMakroIntern
