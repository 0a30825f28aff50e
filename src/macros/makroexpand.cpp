// One call of one macro: the split of the call into its arguments and the
// expansion of the body with arguments and generated local names.
#include <boost/spirit/include/classic_confix.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/tokenizer.hpp>

#include <algorithm>

#include "source/source.h"
#include "macros/makrointern.h"

namespace NMakroIntern {

namespace {

using NMeldungen::cMsg;

std::string T(const std::string& st) { return cMsg.stmfMakro(st); }

typedef boost::tokenizer<boost::char_separator<char>> TTokenizer;

// The pieces of a call: "(", ")", "\"", "," and "$" are pieces of their
// own, blanks stay inside the pieces.
std::vector<std::string> vcfnAufrufStuecke(const std::string& stAufruf) {
  const boost::char_separator<char> trenner("", "()\",$", boost::keep_empty_tokens);
  const TTokenizer stuecke(stAufruf, trenner);
  return std::vector<std::string>(stuecke.begin(), stuecke.end());
}

bool bfnNurBlanks(const std::string& st) { return st.find_first_not_of(" \t") == std::string::npos; }

std::size_t ufnNaechstes(const std::vector<std::string>& vc, std::size_t i) {
  while (i < vc.size() && vc[i].empty()) ++i;
  return i;
}

// A last argument that is only a trailing comment or semicolon: a block
// comment, a line comment, blanks and ";", each optional, in this order.
bool bfnNurKommentar(const std::string& st) {
  namespace sp = boost::spirit::classic;
  return sp::parse(st.c_str(), st.c_str() + st.size(),
                   !sp::comment_p("/*", "*/") >> !sp::comment_p("//") >> *(sp::ch_p(' ') | sp::ch_p(';')))
      .full;
}

// Marks the occurrences of the locals in a body line: each becomes the
// byte '\x01', and vcMarken gets, in line order, the text it stands for.
// A '\x01' that was in the line already stands for itself.
std::string stfnLokaleMarkieren(const std::string& stZeile, const std::vector<std::string>& vcLokal,
                                const std::vector<std::string>& vcNamen, std::vector<const std::string*>& vcMarken) {
  static const std::string kstMarke(1, '\x01');
  std::string stAus;
  stAus.reserve(stZeile.size());
  std::size_t p = 0;
  while (p < stZeile.size()) {
    // No local holds another, and a local ends at its only "@": at most one
    // local starts here, and occurrences never overlap.
    std::size_t k = 0;
    while (k < vcLokal.size() && stZeile.compare(p, vcLokal[k].size(), vcLokal[k]) != 0) ++k;
    if (k < vcLokal.size()) {
      stAus += '\x01';
      vcMarken.push_back(&vcNamen[k]);
      p += vcLokal[k].size();
      continue;
    }
    if (stZeile[p] == '\x01') vcMarken.push_back(&kstMarke);
    stAus += stZeile[p++];
  }
  return stAus;
}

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

std::vector<std::string> CMakro::vcmfSplitKopf(const std::string& stAufruf, bool& bName) const {
  bName = false;
  const std::vector<std::string> vc = vcfnAufrufStuecke(stAufruf);
  std::size_t i = ufnNaechstes(vc, 0);
  if (i == vc.size()) return {};
  const std::size_t uAnfang = vc[i].find_first_not_of(" \t");
  const std::string stAufrufName = uAnfang == std::string::npos ? std::string() : vc[i].substr(uAnfang);
  bName = stAufrufName == stName;
  // A bare name calls a macro without parameters.
  i = ufnNaechstes(vc, i + 1);
  if (i == vc.size()) return {};
  if (vc[i] != "(") NMeldungen::vfnWirfMakro(NMeldungen::eFehler42, T("Makroname oder \"(\" fehlt."), 0);

  // Commas and parentheses separate only outside "..." and $...$ texts and
  // outside inner parentheses; blanks inside quotes are kept.
  std::vector<std::string> vcArgumente;
  bool bZitat = false;
  bool bDollar = false;
  int iTiefe = 0;
  unsigned uStuecke = 0;  // pieces of the current argument
  for (++i; i < vc.size(); ++i) {
    const std::string& st = vc[i];
    if (st.empty()) continue;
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
      std::string stNeu = st;
      NDatei::vfnEntferneLeerzeichen(stNeu);
      if (stNeu.empty()) continue;
      vcArgumente.push_back(stNeu);
    }
    if (!bDollar) ++uStuecke;
    if (st == "\"" && !bDollar) {
      bZitat = !bZitat;
    } else if (!bZitat && !bDollar) {
      if (st == "(") ++iTiefe;
      if (st == ")") --iTiefe;
    }
  }
  // A trailing comment or semicolon after the call is no argument.
  if (!vcArgumente.empty() && bfnNurKommentar(vcArgumente.back())) vcArgumente.pop_back();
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

std::vector<std::string> CMakro::operator()(const std::string& stAufruf) const {
  bool bName = false;
  std::vector<std::string> vcArgumente;
  try {
    vcArgumente = vcmfSplitKopf(stAufruf, bName);
  } catch (NMeldungen::CMakroError& e) {
    e.stMeldung += " Makro: \"" + stName + "\" ==> " + stAufruf;
    throw;
  }
  if (!bName) return {};
  if (vcArgumente.size() != vcParameter.size())
    NMeldungen::vfnWirfMakro(NMeldungen::eFehler43,
                             T("Falsche Anzahl von Makroargumenten bei der Expansion") + T(" Makro:") + " \"" +
                                 stName + "\" ==> " + stAufruf,
                             0);

  // Every local gets a name of its own for this call.
  std::vector<std::string> vcNamen;
  vcNamen.reserve(vcLokal.size());
  for (const std::string& stLokal : vcLokal)
    vcNamen.push_back("__" + stName + "_" + std::to_string(uDummyCount++) + "__" +
                      stLokal.substr(0, stLokal.size() - 1));
  // When two parameters share a name, the later one wins.
  std::map<std::string, std::size_t> mpParameter;
  for (std::size_t k = 0; k < vcParameter.size(); ++k) mpParameter[vcParameter[k]] = k;

  // The locals are renamed first, so that neither a parameter name inside
  // a generated name nor a local's text inside an argument is replaced.
  const boost::char_separator<char> trenner("^", " +-*/(){}!<>=_,;\t\r", boost::keep_empty_tokens);
  std::vector<std::string> vcAus;
  vcAus.reserve(vcZeilen.size());
  for (const std::string& stZeile : vcZeilen) {
    std::vector<const std::string*> vcMarken;
    const std::string stMarkiert = stfnLokaleMarkieren(stZeile, vcLokal, vcNamen, vcMarken);
    std::size_t uMarke = 0;
    std::string stAus;
    for (const std::string& stStueck : TTokenizer(stMarkiert, trenner)) {
      const auto it = mpParameter.find(stStueck);
      if (it != mpParameter.end()) {
        stAus += vcArgumente[it->second];
        uMarke += static_cast<std::size_t>(std::count(stStueck.begin(), stStueck.end(), '\x01'));
        continue;
      }
      for (const char c : stStueck) {
        if (c == '\x01' && uMarke < vcMarken.size())
          stAus += *vcMarken[uMarke++];
        else
          stAus += c;
      }
    }
    vcAus.push_back(std::move(stAus));
  }
  return vcAus;
}

}  // namespace NMakroIntern
