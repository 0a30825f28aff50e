// Every message key that the sources pass to a catalogue accessor has an
// English text (a catalogue row, a known slip of a row key or an added
// message), unless it is listed as untranslated on purpose.
//
// The keys are read from the sources themselves: the text given to
// stmfSyntax, stmfUser ... (or stmfHoleMeldung with its catalogue) as
// string literals, as the two literals of a condition, as a named constant
// of the same file, or as the literal arguments of a forwarding helper of the
// same file that hands its parameter to the accessor. A key assembled at run
// time or taken from a data table is not seen here; the tests of its module
// cover it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/catalogue_rows.h"
#include "diagnostics/messages.h"

namespace {

using NMeldungen::cMsg;

struct SSchluessel {
  int iKatalog;
  std::string stText;
  std::string stQuelle;  // file, for the failure message
  bool operator<(const SSchluessel& o) const {
    return iKatalog != o.iKatalog ? iKatalog < o.iKatalog : stText < o.stText;
  }
};

const std::pair<const char*, int> kaAccessoren[] = {
    {"stmfGrammatik", NMeldungen::eKatGrammatik}, {"stmfSyntax", NMeldungen::eKatSyntax},
    {"stmfUser", NMeldungen::eKatUser},           {"stmfDatei", NMeldungen::eKatDatei},
    {"stmfLaufzeit", NMeldungen::eKatLaufzeit},   {"stmfMakro", NMeldungen::eKatMakro},
    {"stmfWebServer", NMeldungen::eKatWebServer}, {"stmfProfiler", NMeldungen::eKatProfiler},
};

bool bfnWortZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::size_t ufnOhneLeer(const std::string& st, std::size_t i) {
  while (i < st.size() && std::isspace(static_cast<unsigned char>(st[i])) != 0) ++i;
  return i;
}

// One or more adjacent string literals from i (after blanks); false when
// none begins there. i ends behind the last one.
bool bfnLiterale(const std::string& st, std::size_t& i, std::string& stText) {
  std::size_t j = ufnOhneLeer(st, i);
  if (j >= st.size() || st[j] != '"') return false;
  stText.clear();
  while (j < st.size() && st[j] == '"') {
    for (++j; j < st.size() && st[j] != '"'; ++j) {
      if (st[j] != '\\') {
        stText += st[j];
        continue;
      }
      const char c = st[++j];
      stText += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    j = ufnOhneLeer(st, j + 1);
  }
  i = j;
  return true;
}

// The identifier from i, or "".
std::string stfnWort(const std::string& st, std::size_t i) {
  std::size_t j = i;
  while (j < st.size() && bfnWortZeichen(st[j])) ++j;
  return st.substr(i, j - i);
}

// The literals of an argument from i up to its ")": one text, or the two
// texts of «condition ? "a" : "b"». Empty when it is neither.
std::vector<std::string> vcfnLiteralArgument(const std::string& st, std::size_t i) {
  std::string stText;
  std::size_t j = i;
  if (bfnLiterale(st, j, stText)) {
    if (j < st.size() && (st[j] == ')' || st[j] == ';' || st[j] == ',')) return {stText};
    return {};
  }
  j = ufnOhneLeer(st, i);
  const std::string stBedingung = stfnWort(st, j);
  if (stBedingung.empty()) return {};
  j = ufnOhneLeer(st, j + stBedingung.size());
  if (j >= st.size() || st[j] != '?') return {};
  ++j;
  std::string stJa;
  std::string stNein;
  if (!bfnLiterale(st, j, stJa) || j >= st.size() || st[j] != ':') return {};
  ++j;
  if (!bfnLiterale(st, j, stNein)) return {};
  return {stJa, stNein};
}

// The literal values of a constant of the file: «name = "..."» or
// «name[] = "..."», also as a condition.
std::vector<std::string> vcfnKonstante(const std::string& st, const std::string& stName) {
  const std::regex muster("[^A-Za-z0-9_]" + stName + "(\\[\\])?\\s*=\\s*");
  std::smatch m;
  if (!std::regex_search(st, m, muster)) return {};
  return vcfnLiteralArgument(st, static_cast<std::size_t>(m.position(0) + m.length(0)));
}

// A parameter stName of the function around position uPos: the literal
// arguments of the calls of that function in the file.
std::vector<std::string> vcfnHelferArgumente(const std::string& st, const std::string& stName, std::size_t uPos) {
  const std::regex kopf("([A-Za-z_][A-Za-z0-9_]*)\\(([^()]*[^A-Za-z0-9_])?" + stName +
                        "\\)\\s*(const\\s*)?\\{");
  std::string stFunktion;
  for (auto it = std::sregex_iterator(st.begin(), st.begin() + static_cast<long>(uPos), kopf);
       it != std::sregex_iterator(); ++it)
    stFunktion = (*it)[1];
  if (stFunktion.empty()) return {};
  std::vector<std::string> vc;
  const std::string stAufruf = stFunktion + "(";
  for (std::size_t i = st.find(stAufruf); i != std::string::npos; i = st.find(stAufruf, i + 1)) {
    if (i > 0 && bfnWortZeichen(st[i - 1])) continue;
    for (const std::string& stText : vcfnLiteralArgument(st, i + stAufruf.size())) vc.push_back(stText);
  }
  return vc;
}

std::vector<SSchluessel> vcfnSchluesselDerQuellen() {
  std::vector<SSchluessel> vc;
  for (const auto& eintrag : std::filesystem::recursive_directory_iterator(VELQOR_QUELLEN)) {
    const std::string stEndung = eintrag.path().extension().string();
    if (stEndung != ".cpp" && stEndung != ".h") continue;
    std::ifstream ein(eintrag.path(), std::ios::binary);
    const std::string st((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const std::string stDatei = eintrag.path().filename().string();
    auto vfnDazu = [&](int iKatalog, const std::vector<std::string>& vcTexte) {
      for (const std::string& stText : vcTexte) vc.push_back({iKatalog, stText, stDatei});
    };
    for (const auto& acc : kaAccessoren) {
      const std::string stAufruf = std::string(acc.first) + "(";
      for (std::size_t i = st.find(stAufruf); i != std::string::npos; i = st.find(stAufruf, i + 1)) {
        const std::size_t uArg = i + stAufruf.size();
        std::vector<std::string> vcTexte = vcfnLiteralArgument(st, uArg);
        if (vcTexte.empty()) {
          const std::size_t j = ufnOhneLeer(st, uArg);
          const std::string stName = stfnWort(st, j);
          if (!stName.empty() && st[ufnOhneLeer(st, j + stName.size())] == ')') {
            vcTexte = vcfnKonstante(st, stName);
            if (vcTexte.empty()) vcTexte = vcfnHelferArgumente(st, stName, i);
          }
        }
        vfnDazu(acc.second, vcTexte);
      }
    }
    const std::regex holen("stmfHoleMeldung\\(\\s*eKat([A-Za-z]+)\\s*,");
    for (auto it = std::sregex_iterator(st.begin(), st.end(), holen); it != std::sregex_iterator(); ++it) {
      const std::string stKatalog = std::string("stmf") + (*it)[1].str();
      for (const auto& acc : kaAccessoren) {
        if (stKatalog == acc.first)
          vfnDazu(acc.second, vcfnLiteralArgument(st, static_cast<std::size_t>(it->position(0) + it->length(0))));
      }
    }
  }
  return vc;
}

bool bfnAbsichtlichUnuebersetzt(const SSchluessel& s) {
  for (std::size_t i = 0; i < NMeldungenIntern::kuUnuebersetzt; ++i) {
    if (NMeldungenIntern::kaUnuebersetzt[i].iKatalog == s.iKatalog && s.stText == NMeldungenIntern::kaUnuebersetzt[i].stDeutsch)
      return true;
  }
  return false;
}

class MessageKeys : public ::testing::Test {
 protected:
  void SetUp() override { NMeldungen::ifnInitMeldungen("usa"); }
  void TearDown() override { NMeldungen::vfnMeldungenZuruecksetzen(); }
};

// Whether the English lookup finds a text: it prints no missing-row notice.
bool bfnUebersetzt(const SSchluessel& s) {
  std::ostringstream gAbgefangen;
  std::streambuf* pAlt = std::cout.rdbuf(gAbgefangen.rdbuf());
  cMsg.stmfHoleMeldung(s.iKatalog, s.stText);
  std::cout.rdbuf(pAlt);
  return gAbgefangen.str().empty();
}

TEST_F(MessageKeys, EveryKeyInTheSourcesHasAnEnglishText) {
  const std::vector<SSchluessel> vc = vcfnSchluesselDerQuellen();
  // The scan itself works: it finds keys of every kind it knows.
  const std::set<SSchluessel> setGefunden(vc.begin(), vc.end());
  for (const SSchluessel& s : std::vector<SSchluessel>{
           {NMeldungen::eKatSyntax, "Syntaxfehler in Zeile:", ""},         // literal
           {NMeldungen::eKatSyntax, "Laufzeitfehler in Zeile:", ""},       // constant with a condition
           {NMeldungen::eKatSyntax, "Zeilenumbruch erfolgt mit zwei >\\<-Zeichen am Ende ", ""},  // helper
           {NMeldungen::eKatUser, " wurde mit Fehler beendet.", ""},       // catalogue by number
           {NMeldungen::eKatSyntax, "Syntax-Fehler", ""}}) {               // condition
    EXPECT_EQ(setGefunden.count(s), 1u) << s.stText;
  }
  for (const SSchluessel& s : vc) {
    if (bfnAbsichtlichUnuebersetzt(s)) continue;
    EXPECT_TRUE(bfnUebersetzt(s)) << "catalogue " << s.iKatalog << ", key \"" << s.stText << "\" in " << s.stQuelle;
  }
}

// The list of untranslated keys holds no key that has a text after all.
TEST_F(MessageKeys, UntranslatedKeysHaveNoEnglishText) {
  for (std::size_t i = 0; i < NMeldungenIntern::kuUnuebersetzt; ++i) {
    const SSchluessel s{NMeldungenIntern::kaUnuebersetzt[i].iKatalog, NMeldungenIntern::kaUnuebersetzt[i].stDeutsch, ""};
    EXPECT_FALSE(bfnUebersetzt(s)) << s.stText;
  }
}

}  // namespace
