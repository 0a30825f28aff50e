// Every message key that the sources hand to the catalogue lookup has an
// English text in the catalogue it is looked up in (a catalogue row, a known
// slip of a row key or an added text), so no message prints the notice of a
// missing row. The keys are read from the sources themselves
// (schluessel_suche.h says how); a key that the search cannot read back to
// its texts fails the test too, so a new key cannot slip past the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/messages.h"
#include "schluessel_suche.h"

namespace {

using NSchluesselSuche::SDatei;
using NSchluesselSuche::SErgebnis;
using NSchluesselSuche::SSchluessel;

// Keys that stay German on purpose. None: every message has its English text.
const std::vector<std::pair<int, std::string>> kvcAbsichtlichUnuebersetzt = {};

const std::map<std::string, int> kmpKataloge = {
    {"eKatGrammatik", NMeldungen::eKatGrammatik}, {"eKatSyntax", NMeldungen::eKatSyntax},
    {"eKatUser", NMeldungen::eKatUser},           {"eKatDatei", NMeldungen::eKatDatei},
    {"eKatLaufzeit", NMeldungen::eKatLaufzeit},   {"eKatMakro", NMeldungen::eKatMakro},
    {"eKatWebServer", NMeldungen::eKatWebServer}, {"eKatProfiler", NMeldungen::eKatProfiler},
};

SErgebnis sfnSuche(std::vector<SDatei> vcDateien) {
  return NSchluesselSuche::CSuche(std::move(vcDateien), kmpKataloge).sfnSuche();
}

const SErgebnis& ksfnQuellen() {
  static const SErgebnis erg = sfnSuche(NSchluesselSuche::vcfnDateienUnter(VELQOR_QUELLEN));
  return erg;
}

// Whether the English lookup finds a text: it prints no missing-row notice.
bool bfnUebersetzt(int iKatalog, const std::string& stText) {
  std::ostringstream gAbgefangen;
  std::streambuf* pAlt = std::cout.rdbuf(gAbgefangen.rdbuf());
  NMeldungen::cMsg.stmfHoleMeldung(iKatalog, stText);
  std::cout.rdbuf(pAlt);
  return gAbgefangen.str().empty();
}

bool bfnAbsichtlichUnuebersetzt(const SSchluessel& s) {
  for (const auto& eintrag : kvcAbsichtlichUnuebersetzt)
    if (eintrag.first == s.iKatalog && eintrag.second == s.stText) return true;
  return false;
}

// The keys without an English text in their catalogue, one line each.
std::vector<std::string> vcfnOhneText(const std::vector<SSchluessel>& vc) {
  std::vector<std::string> vcFehlt;
  for (const SSchluessel& s : vc) {
    if (bfnAbsichtlichUnuebersetzt(s) || bfnUebersetzt(s.iKatalog, s.stText)) continue;
    vcFehlt.push_back(s.stOrt + ": catalogue " + std::to_string(s.iKatalog) + " has no English text for \"" +
                      s.stText + "\"");
  }
  return vcFehlt;
}

class MessageKeys : public ::testing::Test {
 protected:
  void SetUp() override { NMeldungen::ifnInitMeldungen("usa"); }
  void TearDown() override { NMeldungen::vfnMeldungenZuruecksetzen(); }
};

TEST_F(MessageKeys, EveryKeyInTheSourcesHasAnEnglishTextInItsCatalogue) {
  for (const std::string& st : ksfnQuellen().vcUnlesbar) ADD_FAILURE() << st;
  for (const std::string& st : vcfnOhneText(ksfnQuellen().vcSchluessel)) ADD_FAILURE() << st;
}

// The search works on the compiler's sources: it finds keys of every kind
// it follows, each with the catalogue it is looked up in.
TEST_F(MessageKeys, TheSearchFindsEveryKindOfKeyWithItsCatalogue) {
  struct SFall {
    const char* kstArt;
    int iKatalog;
    const char* kstText;
  };
  const SFall kaFaelle[] = {
      {"literal", NMeldungen::eKatSyntax, "Syntaxfehler in Zeile:"},
      {"both branches of a condition", NMeldungen::eKatSyntax, "Syntax-Fehler"},
      {"local constant with a condition", NMeldungen::eKatSyntax, "Laufzeitfehler in Zeile:"},
      {"lookup naming its catalogue", NMeldungen::eKatUser, " wurde mit Fehler beendet."},
      {"parameter of a helper", NMeldungen::eKatSyntax, "Zeilenumbruch erfolgt mit zwei >\\<-Zeichen am Ende "},
      {"parameter handed on twice", NMeldungen::eKatWebServer, "Maximale Länge der Slidereinheit: 3 Bytes"},
      {"wrapper of one file", NMeldungen::eKatMakro, "Makroname fehlt."},
      {"wrapper with a condition", NMeldungen::eKatDatei, " wurde ergänzt"},
      {"namespace constant", NMeldungen::eKatUser, "\n  Sektion [InitGA] enthält unbekannte Eib-Adresse"},
      {"member through a range-for", NMeldungen::eKatLaufzeit, "FTP Parameter Timeout ungültig: "},
      {"member of an indexed table", NMeldungen::eKatUser, " Setze TCP Port auf: "},
      {"member through a helper's parameter", NMeldungen::eKatUser,
       "Wertvorgabe Fliesskommazahl[f32] oder definierte Variable erwartet"},
      {"container filled from a table of another file", NMeldungen::eKatProfiler, "Stringsuche"},
      {"parts joined at run time", NMeldungen::eKatUser, "\n  Sektion [RS232] hat zu wenig oder zu viele Einträge"},
  };
  std::set<SSchluessel> setGefunden(ksfnQuellen().vcSchluessel.begin(), ksfnQuellen().vcSchluessel.end());
  for (const SFall& f : kaFaelle) {
    EXPECT_EQ(setGefunden.count(SSchluessel{f.iKatalog, f.kstText, ""}), 1u) << f.kstArt << ": " << f.kstText;
  }
}

// The search on small sources of its own: which keys it reads back to their
// texts, and which places it reports as unreadable.
struct SSuchFall {
  const char* kstName;
  std::vector<std::pair<const char*, const char*>> vcDateien;
  std::vector<std::pair<int, std::string>> vcSchluessel;  // in the order found
  std::vector<std::string> vcUnlesbar;                    // "file:line" of each report
};

// A header accessor in the style of the message object: catalogue A is 1, B is 2.
const std::pair<const char*, const char*> kKopf = {
    "m.h",
    "struct CM {\n"
    "  std::string stmfHoleMeldung(int index, const std::string& text);\n"
    "  std::string stmfA(const std::string& text) { return stmfHoleMeldung(eKatA, text); }\n"
    "  std::string stmfB(const std::string& text) { return stmfHoleMeldung(eKatB, text); }\n"
    "};\n"};

const SSuchFall kaSuchFaelle[] = {
    {"literals of both catalogues",
     {kKopf, {"a.cpp", "void f() {\n  x = cMsg.stmfA(\"Eins\" \" zwei\") + cMsg.stmfB(\"Drei\\n\");\n}\n"}},
     {{1, "Eins zwei"}, {2, "Drei\n"}},
     {}},
    {"comments and literals hold no call",
     {kKopf, {"a.cpp", "// cMsg.stmfA(x)\n/* cMsg.stmfA(y) */ const char* k = \"cMsg.stmfA(z)\";\n"}},
     {},
     {}},
    {"wrapper of one file; a function of that name elsewhere is another one",
     {kKopf,
      {"a.cpp", "namespace {\nstd::string T(const std::string& st) { return cMsg.stmfB(st); }\n}\n"
                "void f() { g(T(\"Eins\"), 1); }\n"},
      {"b.cpp", "int T(int i) { return i; }\nvoid g(int i) { T(i + 1); }\n"}},
     {{2, "Eins"}},
     {}},
    {"parts joined at run time, through parameters and conditions",
     {kKopf,
      {"a.cpp", "[[noreturn]] void vfnF(int i, const std::string& stS) {\n"
                "  cMsg.stmfA(std::string(\"[\") + stS + \"]\");\n}\n"
                "void vfnG(const std::string& stT) { vfnF(1, stT); }\n"
                "void h(bool b) { vfnF(2, \"a\"); vfnG(b ? \"b\" : (\"c\")); }\n"}},
     {{1, "[a]"}, {1, "[b]"}, {1, "[c]"}},
     {}},
    {"members of a table, through a range-for and an index",
     {kKopf,
      {"a.cpp", "struct SZeile {\n  int i;\n  const char* kstText;\n"
                "  bool operator<(const SZeile& o) const { return i < o.i; }\n"
                "  const char* kstMehr;\n};\n"
                "const SZeile kaZeilen[] = {{1, \"Eins\", \"Mehr\"}, {2, nullptr, \"Noch\"}};\n"
                "void f() {\n  for (const SZeile& z : kaZeilen) cMsg.stmfA(z.kstText);\n"
                "  cMsg.stmfB(kaZeilen[1].kstMehr);\n}\n"}},
     {{1, "Eins"}, {2, "Mehr"}, {2, "Noch"}},
     {}},
    {"a container filled in another file, through auto and a local",
     {kKopf,
      {"t.h", "extern std::vector<std::string> vcNamen;\nstruct SArt { const char* kstName; int i; };\n"},
      {"t.cpp", "const SArt kaArten[] = {\n  {\"Alpha\", 1},\n  {\"Beta\", 2},\n};\n"},
      {"a.cpp", "std::vector<std::string> vcNamen;\n"
                "void vfnFuellen() {\n  for (const auto& art : kaArten) vcNamen.push_back(art.kstName);\n}\n"
                "void f() {\n  for (const std::string& st : vcNamen) {\n    const std::string stText = st;\n"
                "    cMsg.stmfA(stText);\n  }\n}\n"}},
     {{1, "Alpha"}, {1, "Beta"}},
     {}},
    {"what cannot be read back is reported where it stands",
     {kKopf,
      {"a.cpp", "void f(int i) {\n  cMsg.stmfA(\"Nummer \" + std::to_string(i));\n"
                "  auto l = [](const std::string& s) { return cMsg.stmfB(s); };\n"
                "  cMsg.stmfHoleMeldung(i, \"Katalog aus einer Variable\");\n"
                "  cMsg.stmfB(b ? \"Ja\" : stUnbekannt);\n"
                "  std::string st = \"Anfang\";\n  st += \" Ende\";\n  cMsg.stmfA(st);\n}\n"}},
     {{2, "Ja"}},
     {"a.cpp:2", "a.cpp:3", "a.cpp:4", "a.cpp:5", "a.cpp:8"}},
};

class MessageKeySearch : public ::testing::TestWithParam<SSuchFall> {};

TEST_P(MessageKeySearch, FindsTheKeysAndReportsWhatItCannotRead) {
  const SSuchFall& f = GetParam();
  std::vector<SDatei> vcDateien;
  for (const auto& datei : f.vcDateien) vcDateien.push_back(NSchluesselSuche::sfnDatei(datei.first, datei.second));
  const SErgebnis erg = NSchluesselSuche::CSuche(std::move(vcDateien), {{"eKatA", 1}, {"eKatB", 2}}).sfnSuche();
  std::vector<std::pair<int, std::string>> vcGefunden;
  for (const SSchluessel& s : erg.vcSchluessel) vcGefunden.emplace_back(s.iKatalog, s.stText);
  std::sort(vcGefunden.begin(), vcGefunden.end());
  std::vector<std::pair<int, std::string>> vcErwartet = f.vcSchluessel;
  std::sort(vcErwartet.begin(), vcErwartet.end());
  EXPECT_EQ(vcGefunden, vcErwartet);
  std::vector<std::string> vcOrte;
  for (const std::string& st : erg.vcUnlesbar) vcOrte.push_back(st.substr(0, st.find(':', st.find(':') + 1)));
  std::sort(vcOrte.begin(), vcOrte.end());
  EXPECT_EQ(vcOrte, f.vcUnlesbar) << ::testing::PrintToString(erg.vcUnlesbar);
}

void PrintTo(const SSuchFall& f, std::ostream* os) { *os << f.kstName; }

INSTANTIATE_TEST_SUITE_P(Faelle, MessageKeySearch, ::testing::ValuesIn(kaSuchFaelle));

// The check of the texts fails for a key that has no row in the catalogue it
// is looked up in, even when another catalogue has one, and for a key that
// no catalogue knows.
TEST_F(MessageKeys, AKeyWithoutATextInItsOwnCatalogueIsReported) {
  std::vector<SDatei> vcDateien = NSchluesselSuche::vcfnDateienUnter(VELQOR_QUELLEN);
  vcDateien.erase(std::remove_if(vcDateien.begin(), vcDateien.end(),
                                 [](const SDatei& d) { return d.stName != "diagnostics/messages.h"; }),
                  vcDateien.end());
  ASSERT_EQ(vcDateien.size(), 1u);
  vcDateien.push_back(NSchluesselSuche::sfnDatei(
      "neu.cpp",
      "void f() {\n"
      "  cMsg.stmfSyntax(\"Das Argument ist nicht vorhanden bzw. ist ungültig.\");\n"
      "  cMsg.stmfWebServer(\"Das Argument ist nicht vorhanden bzw. ist ungültig.\");\n"
      "  cMsg.stmfUser(std::string(\"Eine neue Meldung \") + \"ohne Zeile\");\n"
      "}\n"));
  const SErgebnis erg = sfnSuche(std::move(vcDateien));
  EXPECT_TRUE(erg.vcUnlesbar.empty());
  ASSERT_EQ(erg.vcSchluessel.size(), 3u);
  std::vector<std::string> vcOhneText = vcfnOhneText(erg.vcSchluessel);
  std::sort(vcOhneText.begin(), vcOhneText.end());
  EXPECT_EQ(vcOhneText,
            (std::vector<std::string>{
                "neu.cpp:3: catalogue 6 has no English text for \"Das Argument ist nicht vorhanden bzw. ist "
                "ungültig.\"",
                "neu.cpp:4: catalogue 2 has no English text for \"Eine neue Meldung ohne Zeile\""}));
}

// The list of keys that stay German holds no key that has a text after all.
TEST_F(MessageKeys, UntranslatedKeysHaveNoEnglishText) {
  for (const auto& eintrag : kvcAbsichtlichUnuebersetzt)
    EXPECT_FALSE(bfnUebersetzt(eintrag.first, eintrag.second)) << eintrag.second;
}

}  // namespace
