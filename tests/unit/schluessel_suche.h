// Reads from the compiler's sources which message key reaches which
// catalogue. Only the message-key test uses it.
//
// The one lookup is stmfHoleMeldung(eKat..., key); the accessors and every
// helper that translates a text reach it by handing a parameter on. From
// each call of the lookup the search follows the key back to its texts:
//   - string literals (adjacent ones joined), parts joined with "+" (every
//     combination), both branches of «c ? x : y», std::string(x), (x);
//   - a name: a constant or local with its initializer; a parameter, through
//     the arguments of every call of its function (in the function's file,
//     or in every file when a header declares or defines it); the variable
//     of a range-for, through the elements of its range;
//   - the elements of an array (its initializer) or of a container (the
//     arguments of its push_back and emplace_back);
//   - a member of a struct (x.m, x[i].m, x->m): that member in every brace
//     initializer of the struct's type.
// Whatever the search cannot read back to texts is reported with its file
// and line, so that a key assembled in a new way fails the test instead of
// passing unseen.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace NSchluesselSuche {

// One source file as the search reads it.
struct SDatei {
  std::string stName;
  std::string stText;  // comments blanked, literals kept
  std::string stCode;  // also the inside of every literal blanked
  bool bKopf = false;  // a header
};

// One key with the catalogue it is looked up in.
struct SSchluessel {
  int iKatalog = 0;
  std::string stText;
  std::string stOrt;  // "file:line" of its first literal
  bool operator<(const SSchluessel& o) const {
    return iKatalog != o.iKatalog ? iKatalog < o.iKatalog : stText < o.stText;
  }
};

struct SErgebnis {
  std::vector<SSchluessel> vcSchluessel;  // each (catalogue, text) once
  std::vector<std::string> vcUnlesbar;    // "file:line: expression" the search could not read
};

namespace NIntern {

constexpr std::size_t kuNichts = std::string::npos;

inline bool bfnWortZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
inline bool bfnLeer(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

inline void vfnLeeren(std::string& st, std::size_t b, std::size_t e) {
  for (std::size_t i = b; i < e && i < st.size(); ++i)
    if (st[i] != '\n') st[i] = ' ';
}

// End (exclusive) of the literal whose quote stands at i.
inline std::size_t ufnLiteralEnde(const std::string& st, std::size_t i) {
  const char cQuote = st[i];
  std::size_t j = i + 1;
  while (j < st.size() && st[j] != cQuote) j += st[j] == '\\' ? 2 : 1;
  return std::min(j + 1, st.size());
}

// End (exclusive) of the raw literal R"d(...)d" whose R stands at i.
inline std::size_t ufnRohEnde(const std::string& st, std::size_t i) {
  const std::size_t uAuf = st.find('(', i + 2);
  if (uAuf == kuNichts) return st.size();
  const std::string stEnde = ")" + st.substr(i + 2, uAuf - i - 2) + "\"";
  const std::size_t uEnde = st.find(stEnde, uAuf);
  return uEnde == kuNichts ? st.size() : uEnde + stEnde.size();
}

inline std::size_t ufnZeile(const SDatei& d, std::size_t uPos) {
  return 1 + static_cast<std::size_t>(std::count(d.stText.begin(), d.stText.begin() + static_cast<long>(uPos), '\n'));
}

inline std::string stfnOrt(const SDatei& d, std::size_t uPos) {
  return d.stName + ":" + std::to_string(ufnZeile(d, uPos));
}

inline std::size_t ufnVorLeer(const std::string& st, std::size_t i) {
  while (i > 0 && bfnLeer(st[i - 1])) --i;
  return i;
}

inline std::size_t ufnNachLeer(const std::string& st, std::size_t i) {
  while (i < st.size() && bfnLeer(st[i])) ++i;
  return i;
}

inline std::size_t ufnWortAnfang(const std::string& st, std::size_t i) {
  while (i > 0 && bfnWortZeichen(st[i - 1])) --i;
  return i;
}

inline std::size_t ufnWortEnde(const std::string& st, std::size_t i) {
  while (i < st.size() && bfnWortZeichen(st[i])) ++i;
  return i;
}

inline bool bfnAuf(char c) { return c == '(' || c == '[' || c == '{'; }
inline bool bfnZu(char c) { return c == ')' || c == ']' || c == '}'; }

// The bracket that closes the one at i (code text), or kuNichts.
inline std::size_t ufnPasst(const std::string& st, std::size_t i) {
  int iTiefe = 0;
  for (std::size_t j = i; j < st.size(); ++j) {
    if (bfnAuf(st[j])) ++iTiefe;
    if (bfnZu(st[j]) && --iTiefe == 0) return j;
  }
  return kuNichts;
}

// The bracket that opens the one that closes at i, or kuNichts.
inline std::size_t ufnPasstZurueck(const std::string& st, std::size_t i) {
  int iTiefe = 0;
  for (std::size_t j = i + 1; j-- > 0;) {
    if (bfnZu(st[j])) ++iTiefe;
    if (bfnAuf(st[j]) && --iTiefe == 0) return j;
  }
  return kuNichts;
}

// The innermost bracket opened before i and still open at i, or kuNichts.
inline std::size_t ufnUmgebend(const std::string& st, std::size_t i) {
  int iTiefe = 0;
  for (std::size_t j = i; j-- > 0;) {
    if (bfnZu(st[j])) ++iTiefe;
    if (bfnAuf(st[j]) && iTiefe-- == 0) return j;
  }
  return kuNichts;
}

// [b, e) without blanks at both ends.
inline std::pair<std::size_t, std::size_t> pfnGetrimmt(const std::string& st, std::size_t b, std::size_t e) {
  b = ufnNachLeer(st, b);
  while (e > b && bfnLeer(st[e - 1])) --e;
  return {b, e};
}

// The pieces of [b, e) between the separators at bracket depth 0.
inline std::vector<std::pair<std::size_t, std::size_t>> vcfnTeile(const std::string& st, std::size_t b, std::size_t e,
                                                                    char cTrenner) {
  std::vector<std::pair<std::size_t, std::size_t>> vc;
  int iTiefe = 0;
  std::size_t uAnfang = b;
  for (std::size_t i = b; i < e; ++i) {
    if (bfnAuf(st[i])) ++iTiefe;
    if (bfnZu(st[i])) --iTiefe;
    if (iTiefe != 0 || st[i] != cTrenner) continue;
    // "++", "+=" and a leading sign do not join parts.
    if (cTrenner == '+' && (st[i + 1] == '+' || st[i + 1] == '=' || (i > 0 && st[i - 1] == '+') ||
                            pfnGetrimmt(st, uAnfang, i).first == i))
      continue;
    vc.emplace_back(uAnfang, i);
    uAnfang = i + 1;
  }
  vc.emplace_back(uAnfang, e);
  return vc;
}

// Positions of the word stName in [b, e) of the code text.
inline std::vector<std::size_t> vcfnVorkommen(const std::string& st, const std::string& stName, std::size_t b,
                                              std::size_t e) {
  std::vector<std::size_t> vc;
  for (std::size_t i = st.find(stName, b); i != kuNichts && i + stName.size() <= e; i = st.find(stName, i + 1)) {
    if ((i > 0 && bfnWortZeichen(st[i - 1])) || bfnWortZeichen(st[i + stName.size()])) continue;
    vc.push_back(i);
  }
  return vc;
}

inline bool bfnSchluesselwort(const std::string& st) {
  static const std::set<std::string> kset = {"return", "case",   "else", "throw",     "new", "delete",
                                             "sizeof", "co_return", "co_yield", "and", "or",  "not", "do"};
  return kset.count(st) != 0;
}

// Start of the qualifier chain «a::b::» in front of the word at i.
inline std::size_t ufnOhneQualifizierer(const std::string& st, std::size_t i) {
  while (i >= 2 && st[i - 1] == ':' && st[i - 2] == ':') {
    const std::size_t j = ufnWortAnfang(st, i - 2);
    if (j == i - 2) break;
    i = j;
  }
  return i;
}

// Whether the word at i is being declared or defined: a type stands in
// front of it («std::string f(», «const T& x,», «std::vector<T> v;»).
inline bool bfnTypDavor(const std::string& st, std::size_t i) {
  const std::size_t k = ufnVorLeer(st, ufnOhneQualifizierer(st, i));
  if (k == 0) return false;
  const char c = st[k - 1];
  if (bfnWortZeichen(c)) return !bfnSchluesselwort(st.substr(ufnWortAnfang(st, k - 1), k - ufnWortAnfang(st, k - 1)));
  if (c == '>') return k < 2 || st[k - 2] != '-';
  if (c == '&' || c == '*') return k >= 2 && (bfnWortZeichen(st[k - 2]) || st[k - 2] == '>');
  return false;
}

// The value of the literals from b to e (adjacent literals joined), or
// false when [b, e) holds anything else.
inline bool bfnLiterale(const SDatei& d, std::size_t b, std::size_t e, std::string& stWert) {
  stWert.clear();
  std::size_t i = ufnNachLeer(d.stText, b);
  if (i >= e || d.stText[i] != '"') return false;
  while (i < e && d.stText[i] == '"') {
    const std::size_t uEnde = ufnLiteralEnde(d.stText, i);
    for (std::size_t j = i + 1; j + 1 < uEnde; ++j) {
      if (d.stText[j] != '\\') {
        stWert += d.stText[j];
        continue;
      }
      const char c = d.stText[++j];
      stWert += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == '0' ? '\0' : c;
    }
    i = ufnNachLeer(d.stText, uEnde);
  }
  return i >= e;
}

}  // namespace NIntern

// A file as the search reads it, from its name and its bytes.
inline SDatei sfnDatei(const std::string& stName, const std::string& stRoh) {
  using namespace NIntern;
  SDatei d;
  d.stName = stName;
  d.bKopf = stName.size() > 2 && stName.compare(stName.size() - 2, 2, ".h") == 0;
  d.stText = stRoh;
  d.stCode = stRoh;
  for (std::size_t i = 0; i < stRoh.size();) {
    const char c = stRoh[i];
    const char cNach = i + 1 < stRoh.size() ? stRoh[i + 1] : '\0';
    std::size_t uEnde = i + 1;
    if (c == '/' && cNach == '/') {
      uEnde = std::min(stRoh.find('\n', i), stRoh.size());
      vfnLeeren(d.stText, i, uEnde);
      vfnLeeren(d.stCode, i, uEnde);
    } else if (c == '/' && cNach == '*') {
      const std::size_t u = stRoh.find("*/", i + 2);
      uEnde = u == kuNichts ? stRoh.size() : u + 2;
      vfnLeeren(d.stText, i, uEnde);
      vfnLeeren(d.stCode, i, uEnde);
    } else if (c == 'R' && cNach == '"' && (i == 0 || !bfnWortZeichen(stRoh[i - 1]))) {
      uEnde = ufnRohEnde(stRoh, i);
      vfnLeeren(d.stCode, i + 2, uEnde - 1);
    } else if (c == '"' || (c == '\'' && (i == 0 || !bfnWortZeichen(stRoh[i - 1])))) {
      uEnde = ufnLiteralEnde(stRoh, i);
      vfnLeeren(d.stCode, i + 1, uEnde - 1);
    }
    i = uEnde;
  }
  return d;
}

// Every .cpp and .h file below the directory, by name.
inline std::vector<SDatei> vcfnDateienUnter(const std::string& stWurzel) {
  std::vector<SDatei> vc;
  for (const auto& eintrag : std::filesystem::recursive_directory_iterator(stWurzel)) {
    const std::string stEndung = eintrag.path().extension().string();
    if (stEndung != ".cpp" && stEndung != ".h") continue;
    std::ifstream ein(eintrag.path(), std::ios::binary);
    const std::string st((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    vc.push_back(sfnDatei(std::filesystem::relative(eintrag.path(), stWurzel).string(), st));
  }
  std::sort(vc.begin(), vc.end(), [](const SDatei& a, const SDatei& b) { return a.stName < b.stName; });
  return vc;
}

class CSuche {
 public:
  // vcKataloge names the catalogue constants (eKatSyntax ...) with their numbers.
  CSuche(std::vector<SDatei> vcDateien, std::map<std::string, int> mpKataloge)
      : vcDateien_(std::move(vcDateien)), mpKataloge_(std::move(mpKataloge)) {}

  SErgebnis sfnSuche() {
    std::set<SSchluessel> setGesehen;
    for (const SDatei& d : vcDateien_) {
      for (std::size_t uPos : NIntern::vcfnVorkommen(d.stCode, "stmfHoleMeldung", 0, d.stCode.size())) {
        const std::size_t uAuf = NIntern::ufnNachLeer(d.stCode, uPos + 15);
        if (uAuf >= d.stCode.size() || d.stCode[uAuf] != '(' || NIntern::bfnTypDavor(d.stCode, uPos)) continue;
        vfnLookup(d, uPos, uAuf, setGesehen);
      }
    }
    return std::move(ergebnis_);
  }

 private:
  using TBereich = std::pair<std::size_t, std::size_t>;
  // Texts with the place of their first literal ("file:line").
  using TTexte = std::map<std::string, std::string>;

  // What a name stands for at a place of the code.
  enum EArt { eParameter, eBereichsVariable, eMitWert, eOhneWert };
  struct SDeklaration {
    EArt eArt = eOhneWert;
    const SDatei* pDatei = nullptr;
    std::size_t uName = 0;
    TBereich wert{0, 0};       // initializer, or the range of a range-for
    bool bFeld = false;        // declared with [...]
    bool bKlammerWert = false; // initialized with a brace list
    std::string stFunktion;    // eParameter: the function ("" for a lambda)
    std::size_t uFunktion = 0; //   the position of its name
    std::size_t uIndex = 0;    //   the parameter's position
    std::size_t uRumpfEnde = 0;  // end of the function the name is local to (0: none)
    std::string stTyp;         // the type's last word
  };
  // The function around a place: its name, parameter list and body.
  struct SFunktion {
    bool bGefunden = false;
    std::string stName;
    std::size_t uName = 0;
    std::size_t uParamAuf = 0;
    std::size_t uParamZu = 0;
    std::size_t uRumpfZu = 0;
  };

  std::vector<SDatei> vcDateien_;
  std::map<std::string, int> mpKataloge_;
  SErgebnis ergebnis_;
  std::set<std::string> setUnterwegs_;  // parameters being followed (against cycles)

  void vfnUnlesbar(const SDatei& d, std::size_t uPos, const std::string& stWas) {
    const std::string st = NIntern::stfnOrt(d, uPos) + ": " + stWas;
    if (std::find(ergebnis_.vcUnlesbar.begin(), ergebnis_.vcUnlesbar.end(), st) == ergebnis_.vcUnlesbar.end())
      ergebnis_.vcUnlesbar.push_back(st);
  }

  std::string stfnAusdruck(const SDatei& d, TBereich b) const {
    std::string st = d.stText.substr(b.first, b.second - b.first);
    std::replace(st.begin(), st.end(), '\n', ' ');
    return st;
  }

  // One call of the lookup: its catalogue and the texts of its key.
  void vfnLookup(const SDatei& d, std::size_t uPos, std::size_t uAuf, std::set<SSchluessel>& setGesehen) {
    const std::size_t uZu = NIntern::ufnPasst(d.stCode, uAuf);
    const auto vcArgumente = NIntern::vcfnTeile(d.stCode, uAuf + 1, uZu, ',');
    if (vcArgumente.size() != 2) return vfnUnlesbar(d, uPos, "a lookup without catalogue and key");
    const TBereich katalog = NIntern::pfnGetrimmt(d.stCode, vcArgumente[0].first, vcArgumente[0].second);
    const std::size_t uWort = NIntern::ufnWortAnfang(d.stCode, katalog.second);
    const auto it = mpKataloge_.find(d.stCode.substr(uWort, katalog.second - uWort));
    if (it == mpKataloge_.end() || NIntern::ufnOhneQualifizierer(d.stCode, uWort) != katalog.first)
      return vfnUnlesbar(d, katalog.first, "cannot read the catalogue from >" + stfnAusdruck(d, katalog) + "<");
    // The texts that were read count even when some other part was not
    // (that part is reported).
    TTexte mpTexte;
    bfnAusdruck(d, vcArgumente[1], mpTexte);
    for (const auto& text : mpTexte) {
      const SSchluessel s{it->second, text.first, text.second};
      if (setGesehen.insert(s).second) ergebnis_.vcSchluessel.push_back(s);
    }
  }

  // The texts an expression can have; false (and reported) when some part
  // cannot be read.
  bool bfnAusdruck(const SDatei& d, TBereich b, TTexte& mpTexte) {
    b = NIntern::pfnGetrimmt(d.stCode, b.first, b.second);
    if (bfnBedingung(d, b, mpTexte)) return true;
    // Every combination of the texts that were read; a part that was not
    // read (and is reported) leaves the others.
    bool bGut = true;
    TTexte mpBisher = {{"", ""}};
    for (const TBereich& teil : NIntern::vcfnTeile(d.stCode, b.first, b.second, '+')) {
      TTexte mpTeil;
      bGut = bfnTerm(d, NIntern::pfnGetrimmt(d.stCode, teil.first, teil.second), mpTeil) && bGut;
      TTexte mpNeu;
      for (const auto& a : mpBisher)
        for (const auto& t : mpTeil) mpNeu.emplace(a.first + t.first, a.second.empty() ? t.second : a.second);
      mpBisher = std::move(mpNeu);
    }
    mpTexte.insert(mpBisher.begin(), mpBisher.end());
    return bGut;
  }

  // «c ? x : y» at depth 0: the texts of both branches.
  bool bfnBedingung(const SDatei& d, TBereich b, TTexte& mpTexte) {
    const std::string& st = d.stCode;
    std::size_t uFrage = NIntern::kuNichts;
    std::size_t uDoppel = NIntern::kuNichts;
    int iTiefe = 0;
    int iOffen = 0;
    for (std::size_t i = b.first; i < b.second && uDoppel == NIntern::kuNichts; ++i) {
      if (NIntern::bfnAuf(st[i])) ++iTiefe;
      if (NIntern::bfnZu(st[i])) --iTiefe;
      if (iTiefe != 0) continue;
      if (st[i] == '?' && iOffen++ == 0) uFrage = i;
      const bool bEinzeln = st[i] == ':' && st[i + 1] != ':' && (i == 0 || st[i - 1] != ':');
      if (bEinzeln && iOffen > 0 && --iOffen == 0) uDoppel = i;
    }
    if (uDoppel == NIntern::kuNichts) return false;
    // A branch that cannot be read is reported; the expression is handled.
    bfnAusdruck(d, {uFrage + 1, uDoppel}, mpTexte);
    bfnAusdruck(d, {uDoppel + 1, b.second}, mpTexte);
    return true;
  }

  bool bfnTerm(const SDatei& d, TBereich b, TTexte& mpTexte) {
    const std::string& st = d.stCode;
    std::string stLiteral;
    if (NIntern::bfnLiterale(d, b.first, b.second, stLiteral)) {
      mpTexte.emplace(stLiteral, NIntern::stfnOrt(d, b.first));
      return true;
    }
    if (b.first < b.second && st[b.first] == '(' && NIntern::ufnPasst(st, b.first) == b.second - 1)
      return bfnAusdruck(d, {b.first + 1, b.second - 1}, mpTexte);
    for (const char* kstUmwandlung : {"std::string(", "std::string{"}) {
      const std::string stU = kstUmwandlung;
      if (st.compare(b.first, stU.size(), stU) == 0 &&
          NIntern::ufnPasst(st, b.first + stU.size() - 1) == b.second - 1)
        return bfnAusdruck(d, {b.first + stU.size(), b.second - 1}, mpTexte);
    }
    return bfnName(d, b, mpTexte);
  }

  // A name, possibly qualified, with [...] and a member after it.
  bool bfnName(const SDatei& d, TBereich b, TTexte& mpTexte) {
    const std::string& st = d.stCode;
    std::size_t i = b.first;
    while (i < b.second && (NIntern::bfnWortZeichen(st[i]) || st[i] == ':')) ++i;
    const std::size_t uName = NIntern::ufnWortAnfang(st, i);
    if (uName == i || (!std::isalpha(static_cast<unsigned char>(st[uName])) && st[uName] != '_'))
      return bfnUnlesbar(d, b);
    const std::string stName = st.substr(uName, i - uName);
    bool bElement = false;
    while (i < b.second && st[i] == '[') {
      i = NIntern::ufnPasst(st, i) + 1;
      bElement = true;
    }
    if (i == b.second) {
      return bElement ? bfnElemente(d, uName, stName, mpTexte) : bfnWertDesNamens(d, uName, stName, mpTexte);
    }
    std::size_t uFeld = st.compare(i, 2, "->") == 0 ? i + 2 : st[i] == '.' ? i + 1 : NIntern::kuNichts;
    if (uFeld == NIntern::kuNichts) return bfnUnlesbar(d, b);
    const std::size_t uFeldEnde = NIntern::ufnWortEnde(st, uFeld);
    const std::string stFeld = st.substr(uFeld, uFeldEnde - uFeld);
    if (stFeld == "c_str" && st.compare(uFeldEnde, 2, "()") == 0 && uFeldEnde + 2 == b.second && !bElement)
      return bfnWertDesNamens(d, uName, stName, mpTexte);
    if (uFeldEnde != b.second || stFeld.empty()) return bfnUnlesbar(d, b);
    return bfnMitglied(d, uName, stName, stFeld, mpTexte);
  }

  bool bfnUnlesbar(const SDatei& d, TBereich b) {
    vfnUnlesbar(d, b.first, "cannot read the key from >" + stfnAusdruck(d, b) + "<");
    return false;
  }

  bool bfnWertDesNamens(const SDatei& d, std::size_t uPos, const std::string& stName, TTexte& mpTexte) {
    SDeklaration dekl;
    if (!bfnDeklaration(d, uPos, stName, dekl)) return bfnUnlesbar(d, {uPos, uPos + stName.size()});
    // A local or parameter changed between its declaration and this use
    // holds more than its declaration tells.
    if (dekl.pDatei == &d && dekl.uName < uPos && bfnVeraendert(d.stCode, stName, dekl.uName + stName.size(), uPos))
      return bfnUnlesbar(d, {uPos, uPos + stName.size()});
    switch (dekl.eArt) {
      case eParameter:
        return bfnParameter(dekl, mpTexte);
      case eBereichsVariable:
        return bfnBereichElemente(dekl, mpTexte);
      case eMitWert:
        if (!dekl.bKlammerWert || !dekl.bFeld) return bfnAusdruck(*dekl.pDatei, dekl.wert, mpTexte);
        break;
      case eOhneWert:
        break;
    }
    return bfnUnlesbar(d, {uPos, uPos + stName.size()});
  }

  // Whether stName is assigned or changed in place in [b, e).
  static bool bfnVeraendert(const std::string& st, const std::string& stName, std::size_t b, std::size_t e) {
    for (std::size_t uPos : NIntern::vcfnVorkommen(st, stName, b, e)) {
      if (uPos > 0 && (st[uPos - 1] == '.' || st[uPos - 1] == '>' || st[uPos - 1] == ':')) continue;
      const std::size_t i = NIntern::ufnNachLeer(st, uPos + stName.size());
      if (i + 1 >= st.size()) continue;
      if (st[i] == '=' && st[i + 1] != '=') return true;
      if (st[i + 1] == '=' && (st[i] == '+' || st[i] == '-' || st[i] == '|' || st[i] == '&')) return true;
      if (st[i] != '.') continue;
      const std::size_t uMethode = NIntern::ufnNachLeer(st, i + 1);
      const std::string stMethode = st.substr(uMethode, NIntern::ufnWortEnde(st, uMethode) - uMethode);
      for (const char* kst :
           {"append", "assign", "insert", "replace", "erase", "clear", "swap", "push_back", "pop_back"})
        if (stMethode == kst) return true;
    }
    return false;
  }

  // The elements of an array or container named at uPos.
  bool bfnElemente(const SDatei& d, std::size_t uPos, const std::string& stName, TTexte& mpTexte) {
    SDeklaration dekl;
    if (!bfnDeklaration(d, uPos, stName, dekl)) return bfnUnlesbar(d, {uPos, uPos + stName.size()});
    if (dekl.eArt == eMitWert && dekl.bKlammerWert) {
      const SDatei& dd = *dekl.pDatei;
      bool bGut = true;
      for (const TBereich& element : NIntern::vcfnTeile(dd.stCode, dekl.wert.first + 1, dekl.wert.second - 1, ','))
        if (NIntern::pfnGetrimmt(dd.stCode, element.first, element.second).first < element.second)
          bGut = bfnAusdruck(dd, element, mpTexte) && bGut;
      return bGut;
    }
    if (dekl.eArt == eOhneWert) return bfnAngehaengt(dekl, stName, mpTexte);
    return bfnUnlesbar(d, {uPos, uPos + stName.size()});
  }

  // The elements of the range of a range-for variable.
  bool bfnBereichElemente(const SDeklaration& dekl, TTexte& mpTexte) {
    const SDatei& d = *dekl.pDatei;
    const TBereich b = NIntern::pfnGetrimmt(d.stCode, dekl.wert.first, dekl.wert.second);
    const std::size_t uName = NIntern::ufnWortAnfang(d.stCode, b.second);
    if (uName == b.second || NIntern::ufnOhneQualifizierer(d.stCode, uName) != b.first) return bfnUnlesbar(d, b);
    return bfnElemente(d, uName, d.stCode.substr(uName, b.second - uName), mpTexte);
  }

  // The arguments of push_back and emplace_back of a container: within its
  // function when it is local, else in every file.
  bool bfnAngehaengt(const SDeklaration& dekl, const std::string& stName, TTexte& mpTexte) {
    bool bGut = true;
    bool bGefunden = false;
    for (const SDatei& d : vcDateien_) {
      const bool bLokal = dekl.uRumpfEnde != 0;
      if (bLokal && &d != dekl.pDatei) continue;
      const std::size_t uBis = bLokal ? dekl.uRumpfEnde : d.stCode.size();
      for (std::size_t uPos : NIntern::vcfnVorkommen(d.stCode, stName, bLokal ? dekl.uName : 0, uBis)) {
        const std::size_t uPunkt = uPos + stName.size();
        for (const std::string stAnhaengen : {".push_back(", ".emplace_back("}) {
          if (d.stCode.compare(uPunkt, stAnhaengen.size(), stAnhaengen) != 0) continue;
          const std::size_t uAuf = uPunkt + stAnhaengen.size() - 1;
          bGefunden = true;
          bGut = bfnAusdruck(d, {uAuf + 1, NIntern::ufnPasst(d.stCode, uAuf)}, mpTexte) && bGut;
        }
      }
    }
    if (!bGefunden) return bfnUnlesbar(*dekl.pDatei, {dekl.uName, dekl.uName + stName.size()});
    return bGut;
  }

  // A member of a struct: the member in every brace initializer of the type.
  bool bfnMitglied(const SDatei& d, std::size_t uPos, const std::string& stName, const std::string& stFeld,
                   TTexte& mpTexte) {
    SDeklaration dekl;
    std::string stTyp;
    if (bfnDeklaration(d, uPos, stName, dekl)) stTyp = stfnTypDerDeklaration(dekl);
    std::size_t uIndex = 0;
    if (stTyp.empty() || !bfnMitgliedIndex(stTyp, stFeld, uIndex))
      return bfnUnlesbar(d, {uPos, uPos + stName.size()});
    bool bGut = true;
    bool bGefunden = false;
    for (const SDatei& dd : vcDateien_) {
      for (const TBereich& felder : vcfnInitialisierer(dd, stTyp)) {
        const auto vcFelder = NIntern::vcfnTeile(dd.stCode, felder.first, felder.second, ',');
        if (uIndex >= vcFelder.size()) continue;
        bGefunden = true;
        const TBereich feld = NIntern::pfnGetrimmt(dd.stCode, vcFelder[uIndex].first, vcFelder[uIndex].second);
        if (dd.stCode.substr(feld.first, feld.second - feld.first) == "nullptr") continue;
        bGut = bfnAusdruck(dd, feld, mpTexte) && bGut;
      }
    }
    if (!bGefunden) return bfnUnlesbar(d, {uPos, uPos + stName.size()});
    return bGut;
  }

  // The type of a declared name; for «auto» in a range-for, the type of
  // the range's elements.
  std::string stfnTypDerDeklaration(const SDeklaration& dekl) {
    if (dekl.stTyp != "auto" || dekl.eArt != eBereichsVariable) return dekl.stTyp;
    const SDatei& d = *dekl.pDatei;
    const TBereich b = NIntern::pfnGetrimmt(d.stCode, dekl.wert.first, dekl.wert.second);
    const std::size_t uName = NIntern::ufnWortAnfang(d.stCode, b.second);
    SDeklaration bereich;
    if (uName == b.second || !bfnDeklaration(d, uName, d.stCode.substr(uName, b.second - uName), bereich)) return "";
    return bereich.stTyp;
  }

  // The position of a data member among the members of struct stTyp.
  bool bfnMitgliedIndex(const std::string& stTyp, const std::string& stFeld, std::size_t& uIndex) const {
    for (const SDatei& d : vcDateien_) {
      for (const char* kstArt : {"struct", "class"}) {
        for (std::size_t uPos : NIntern::vcfnVorkommen(d.stCode, kstArt, 0, d.stCode.size())) {
          const std::size_t uTyp = NIntern::ufnNachLeer(d.stCode, uPos + std::string(kstArt).size());
          if (d.stCode.compare(uTyp, stTyp.size(), stTyp) != 0 ||
              NIntern::bfnWortZeichen(d.stCode[uTyp + stTyp.size()]))
            continue;
          const std::size_t uAuf = d.stCode.find_first_of("{;", uTyp);
          if (uAuf == NIntern::kuNichts || d.stCode[uAuf] != '{') continue;
          return bfnIndexImRumpf(d.stCode, uAuf, stFeld, uIndex);
        }
      }
    }
    return false;
  }

  static bool bfnIndexImRumpf(const std::string& st, std::size_t uAuf, const std::string& stFeld,
                              std::size_t& uIndex) {
    uIndex = 0;
    for (const TBereich& glied : NIntern::vcfnTeile(st, uAuf + 1, NIntern::ufnPasst(st, uAuf), ';')) {
      std::string stGlied = st.substr(glied.first, glied.second - glied.first);
      // What a function body or nested type before the member leaves.
      const std::size_t uKoerper = stGlied.rfind('}');
      if (uKoerper != NIntern::kuNichts) stGlied = stGlied.substr(uKoerper + 1);
      const std::size_t uDoppelpunkt = stGlied.rfind(':');
      // Access labels, functions and nested types hold no data member.
      if (uDoppelpunkt != NIntern::kuNichts && (uDoppelpunkt == 0 || stGlied[uDoppelpunkt - 1] != ':'))
        stGlied = stGlied.substr(uDoppelpunkt + 1);
      if (stGlied.find('(') != NIntern::kuNichts || stGlied.find_first_not_of(" \t\n") == NIntern::kuNichts ||
          stGlied.find("static ") != NIntern::kuNichts)
        continue;
      for (const TBereich& name : NIntern::vcfnTeile(stGlied, 0, stGlied.size(), ',')) {
        std::size_t uEnde = std::min(stGlied.find_first_of("={[", name.first), name.second);
        uEnde = NIntern::ufnVorLeer(stGlied, uEnde);
        if (stGlied.substr(NIntern::ufnWortAnfang(stGlied, uEnde), uEnde - NIntern::ufnWortAnfang(stGlied, uEnde)) ==
            stFeld)
          return true;
        ++uIndex;
      }
    }
    return false;
  }

  // The brace lists that initialize objects of type stTyp in a file: the
  // elements of «T a[] = {{...}, ...}», the list of «T a = {...}» and of
  // «T{...}».
  static std::vector<TBereich> vcfnInitialisierer(const SDatei& d, const std::string& stTyp) {
    const std::string& st = d.stCode;
    std::vector<TBereich> vc;
    for (std::size_t uPos : NIntern::vcfnVorkommen(st, stTyp, 0, st.size())) {
      // The definition of the type itself initializes nothing.
      const std::size_t uVor = NIntern::ufnVorLeer(st, uPos);
      const std::string stVor = st.substr(NIntern::ufnWortAnfang(st, uVor), uVor - NIntern::ufnWortAnfang(st, uVor));
      if (stVor == "struct" || stVor == "class" || stVor == "enum") continue;
      std::size_t i = NIntern::ufnNachLeer(st, uPos + stTyp.size());
      if (i < st.size() && st[i] == '{') {
        vc.emplace_back(i + 1, NIntern::ufnPasst(st, i));
        continue;
      }
      const std::size_t uNameEnde = NIntern::ufnWortEnde(st, i);
      if (uNameEnde == i) continue;
      i = NIntern::ufnNachLeer(st, uNameEnde);
      const bool bFeld = i < st.size() && st[i] == '[';
      if (bFeld) i = NIntern::ufnNachLeer(st, NIntern::ufnPasst(st, i) + 1);
      if (i < st.size() && st[i] == '=') i = NIntern::ufnNachLeer(st, i + 1);
      if (i >= st.size() || st[i] != '{') continue;
      const std::size_t uZu = NIntern::ufnPasst(st, i);
      if (!bFeld) {
        vc.emplace_back(i + 1, uZu);
        continue;
      }
      for (const TBereich& element : NIntern::vcfnTeile(st, i + 1, uZu, ',')) {
        const TBereich e = NIntern::pfnGetrimmt(st, element.first, element.second);
        if (e.first < e.second && st[e.first] == '{') vc.emplace_back(e.first + 1, e.second - 1);
      }
    }
    return vc;
  }

  // ---- declarations ----

  // The function whose parameter list or body holds uPos.
  static SFunktion sfnFunktion(const std::string& st, std::size_t uPos) {
    SFunktion f;
    for (std::size_t uAuf = NIntern::ufnUmgebend(st, uPos); uAuf != NIntern::kuNichts;
         uAuf = NIntern::ufnUmgebend(st, uAuf)) {
      if (st[uAuf] != '{') continue;
      std::size_t k = NIntern::ufnVorLeer(st, uAuf);
      for (const std::string stZusatz : {"const", "override", "noexcept", "final", "mutable"}) {
        if (k >= stZusatz.size() && st.compare(k - stZusatz.size(), stZusatz.size(), stZusatz) == 0)
          k = NIntern::ufnVorLeer(st, k - stZusatz.size());
      }
      if (k == 0 || st[k - 1] != ')') {
        // else, do, try: a block inside a function; anything else ends the search.
        const std::size_t uWort = NIntern::ufnWortAnfang(st, k);
        const std::string stWort = st.substr(uWort, k - uWort);
        if (stWort == "else" || stWort == "do" || stWort == "try") continue;
        return f;
      }
      const std::size_t uParamAuf = NIntern::ufnPasstZurueck(st, k - 1);
      const std::size_t uVor = NIntern::ufnVorLeer(st, uParamAuf);
      const std::size_t uName = NIntern::ufnWortAnfang(st, uVor);
      const std::string stName = st.substr(uName, uVor - uName);
      if (stName == "if" || stName == "for" || stName == "while" || stName == "switch" || stName == "catch") continue;
      f.bGefunden = true;
      f.stName = uVor > 0 && st[uVor - 1] == ']' ? "" : stName;
      f.uName = uName;
      f.uParamAuf = uParamAuf;
      f.uParamZu = k - 1;
      f.uRumpfZu = NIntern::ufnPasst(st, uAuf);
      return f;
    }
    return f;
  }

  // The declaration of stName that is seen at uPos: in the functions around
  // it, then in its file, then in the other files.
  bool bfnDeklaration(const SDatei& d, std::size_t uPos, const std::string& stName, SDeklaration& dekl) {
    for (SFunktion f = sfnFunktion(d.stCode, uPos); f.bGefunden; f = sfnFunktion(d.stCode, f.uParamAuf)) {
      const std::vector<std::size_t> vc = NIntern::vcfnVorkommen(d.stCode, stName, f.uParamAuf, uPos);
      for (auto it = vc.rbegin(); it != vc.rend(); ++it) {
        if (bfnLiesDeklaration(d, *it, stName, f, dekl)) return true;
      }
    }
    if (bfnDeklarationAussen(d, stName, dekl)) return true;
    for (const SDatei& dd : vcDateien_)
      if (&dd != &d && bfnDeklarationAussen(dd, stName, dekl) && dekl.eArt == eMitWert) return true;
    for (const SDatei& dd : vcDateien_)
      if (&dd != &d && bfnDeklarationAussen(dd, stName, dekl)) return true;
    return false;
  }

  // A declaration of stName outside every function of the file; one with a
  // value first.
  bool bfnDeklarationAussen(const SDatei& d, const std::string& stName, SDeklaration& dekl) {
    bool bGefunden = false;
    for (std::size_t uPos : NIntern::vcfnVorkommen(d.stCode, stName, 0, d.stCode.size())) {
      if (sfnFunktion(d.stCode, uPos).bGefunden) continue;
      SDeklaration kandidat;
      if (!bfnLiesDeklaration(d, uPos, stName, SFunktion(), kandidat)) continue;
      if (!bGefunden || (dekl.eArt != eMitWert && kandidat.eArt == eMitWert)) dekl = kandidat;
      bGefunden = true;
    }
    return bGefunden;
  }

  // Whether the name at uPos is declared there, and how.
  bool bfnLiesDeklaration(const SDatei& d, std::size_t uPos, const std::string& stName, const SFunktion& f,
                          SDeklaration& dekl) {
    const std::string& st = d.stCode;
    if (!NIntern::bfnTypDavor(st, uPos) || (uPos >= 2 && st.compare(uPos - 2, 2, "&&") == 0)) return false;
    if (uPos > 0 && (st[uPos - 1] == '.' || (uPos >= 2 && st.compare(uPos - 2, 2, "->") == 0))) return false;
    std::size_t i = NIntern::ufnNachLeer(st, uPos + stName.size());
    if (i >= st.size()) return false;
    dekl = SDeklaration();
    dekl.pDatei = &d;
    dekl.uName = uPos;
    dekl.uRumpfEnde = f.bGefunden ? f.uRumpfZu : 0;
    dekl.stTyp = stfnTypVor(st, uPos);
    if (f.bGefunden && uPos > f.uParamAuf && uPos < f.uParamZu) return bfnParameterDeklaration(d, uPos, f, dekl);
    if (st[i] == ':' && st[i + 1] != ':') {
      const std::size_t uFuer = NIntern::ufnUmgebend(st, uPos);
      if (uFuer == NIntern::kuNichts) return false;
      dekl.eArt = eBereichsVariable;
      dekl.wert = {i + 1, NIntern::ufnPasst(st, uFuer)};
      return true;
    }
    if (st[i] == '[') {
      dekl.bFeld = true;
      i = NIntern::ufnNachLeer(st, NIntern::ufnPasst(st, i) + 1);
    }
    return bfnWertDeklaration(d, i, dekl);
  }

  bool bfnParameterDeklaration(const SDatei& d, std::size_t uPos, const SFunktion& f, SDeklaration& dekl) {
    dekl.eArt = eParameter;
    dekl.stFunktion = f.stName;
    dekl.uFunktion = f.uName;
    dekl.uIndex = NIntern::vcfnTeile(d.stCode, f.uParamAuf + 1, uPos, ',').size() - 1;
    return true;
  }

  // The rest of a declaration from i: «= value», «{...}», «(...)» or none.
  static bool bfnWertDeklaration(const SDatei& d, std::size_t i, SDeklaration& dekl) {
    const std::string& st = d.stCode;
    if (st[i] == ';' || st[i] == ',' || st[i] == ')') {
      dekl.eArt = eOhneWert;
      return true;
    }
    if (st[i] == '{' || st[i] == '(') {
      dekl.eArt = eMitWert;
      dekl.bKlammerWert = st[i] == '{' && dekl.bFeld;
      const std::size_t uZu = NIntern::ufnPasst(st, i);
      dekl.wert = dekl.bKlammerWert ? TBereich{i, uZu + 1} : TBereich{i + 1, uZu};
      return true;
    }
    if (st[i] != '=' || st[i + 1] == '=') return false;
    i = NIntern::ufnNachLeer(st, i + 1);
    std::size_t uEnde = i;
    for (int iTiefe = 0; uEnde < st.size(); ++uEnde) {
      if (NIntern::bfnAuf(st[uEnde])) ++iTiefe;
      if (NIntern::bfnZu(st[uEnde]) && --iTiefe < 0) break;
      if (iTiefe == 0 && (st[uEnde] == ';' || st[uEnde] == ',')) break;
    }
    dekl.eArt = eMitWert;
    dekl.bKlammerWert = st[i] == '{';
    dekl.wert = dekl.bKlammerWert ? TBereich{i, NIntern::ufnPasst(st, i) + 1} : TBereich{i, uEnde};
    return true;
  }

  // The last word of the type in front of a declared name (const and the
  // like left out).
  static std::string stfnTypVor(const std::string& st, std::size_t uPos) {
    std::size_t k = uPos;
    while (k > 0) {
      k = NIntern::ufnVorLeer(st, k);
      while (k > 0 && (st[k - 1] == '&' || st[k - 1] == '*')) k = NIntern::ufnVorLeer(st, k - 1);
      const std::size_t uWort = NIntern::ufnWortAnfang(st, k);
      const std::string stWort = st.substr(uWort, k - uWort);
      if (stWort != "const" && stWort != "volatile") return stWort;
      k = uWort;
    }
    return "";
  }

  // ---- parameters ----

  // The texts a parameter takes: the argument at its position in every call
  // of its function.
  bool bfnParameter(const SDeklaration& dekl, TTexte& mpTexte) {
    const SDatei& d = *dekl.pDatei;
    if (dekl.stFunktion.empty()) return bfnUnlesbar(d, {dekl.uName, NIntern::ufnWortEnde(d.stCode, dekl.uName)});
    const std::string stSchluessel = d.stName + "/" + dekl.stFunktion + "/" + std::to_string(dekl.uIndex);
    if (!setUnterwegs_.insert(stSchluessel).second) return true;
    bool bGut = true;
    const bool bUeberall = d.bKopf || bfnImKopfDeklariert(dekl.stFunktion);
    for (const SDatei& dd : vcDateien_) {
      if (!bUeberall && &dd != &d) continue;
      for (std::size_t uPos : NIntern::vcfnVorkommen(dd.stCode, dekl.stFunktion, 0, dd.stCode.size())) {
        const std::size_t uAuf = NIntern::ufnNachLeer(dd.stCode, uPos + dekl.stFunktion.size());
        if (uAuf >= dd.stCode.size() || dd.stCode[uAuf] != '(' || NIntern::bfnTypDavor(dd.stCode, uPos)) continue;
        const std::size_t uZu = NIntern::ufnPasst(dd.stCode, uAuf);
        auto vcArgumente = NIntern::vcfnTeile(dd.stCode, uAuf + 1, uZu, ',');
        if (NIntern::pfnGetrimmt(dd.stCode, uAuf + 1, uZu).first == uZu) vcArgumente.clear();
        // A call with fewer arguments calls another overload.
        if (dekl.uIndex < vcArgumente.size()) bGut = bfnAusdruck(dd, vcArgumente[dekl.uIndex], mpTexte) && bGut;
      }
    }
    setUnterwegs_.erase(stSchluessel);
    return bGut;
  }

  bool bfnImKopfDeklariert(const std::string& stFunktion) const {
    for (const SDatei& d : vcDateien_) {
      if (!d.bKopf) continue;
      for (std::size_t uPos : NIntern::vcfnVorkommen(d.stCode, stFunktion, 0, d.stCode.size())) {
        const std::size_t uAuf = NIntern::ufnNachLeer(d.stCode, uPos + stFunktion.size());
        if (uAuf < d.stCode.size() && d.stCode[uAuf] == '(' && NIntern::bfnTypDavor(d.stCode, uPos)) return true;
      }
    }
    return false;
  }
};

}  // namespace NSchluesselSuche
