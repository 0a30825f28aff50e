#include "sections/sections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/options.h"
#include "types/sektionen.h"

namespace {

using NBasis::SQuelltext;
using NBasis::TBereich;
using NBasis::TUrsprung;
using Zeilen = std::vector<std::string>;

// A source text of these lines, line i of the file at index i.
SQuelltext sfnQuelle(const Zeilen& zeilen, const std::string& datei = "src.txt") {
  SQuelltext q;
  for (std::size_t i = 0; i < zeilen.size(); ++i) q.vmfZeile(zeilen[i], TUrsprung(static_cast<int>(i), datei));
  return q;
}

// A source text of these lines, split.
SQuelltext sfnGeteilt(const Zeilen& zeilen, const std::string& datei = "src.txt") {
  SQuelltext q = sfnQuelle(zeilen, datei);
  NVelqor::ifnParseSektionen(q);
  return q;
}

struct SSplitFall {
  const char* name;
  Zeilen zeilen;
  std::map<std::string, TBereich> bereiche;
  std::map<std::string, int> kopien;  // only the names that have copies
};

TEST(Sections, SplitIntoRangesAndCopies) {
  const std::vector<SSplitFall> faelle = {
      {"header with trailing comment",
       {"[Zarvo] // c", "a", "[Output]", "o.txt"},
       {{"Zarvo", {1, 2}}, {"Output", {3, 4}}},
       {}},
      {"a leading blank makes no header and no boundary", {"[Output]", " [Zarvo]", "x"}, {{"Output", {1, 3}}}, {}},
      {"copy header with one space is a boundary",
       {"[Zarvo]", "a", "#addto [Zarvo]", "b"},
       {{"Zarvo", {1, 2}}, {"Zarvo_0", {3, 4}}},
       {{"Zarvo", 1}}},
      {"indented copy header is no boundary",
       {"[Zarvo]", "a", "  #addto [WebServer]", "w", "[Output]", "o"},
       {{"Zarvo", {1, 4}}, {"WebServer_0", {3, 4}}, {"Output", {5, 6}}},
       {{"WebServer", 1}}},
      {"tab before the bracket",
       {"[Zarvo]", "a", "#addto\t[WebServer]", "w"},
       {{"Zarvo", {1, 4}}, {"WebServer_0", {3, 4}}},
       {{"WebServer", 1}}},
      {"three spaces and text after the bracket",
       {"[Zarvo]", "#addto   [WebServer] x", "w"},
       {{"Zarvo", {1, 3}}, {"WebServer_0", {2, 3}}},
       {{"WebServer", 1}}},
      {"no blank before the bracket", {"[Zarvo]", "#addto[WebServer]", "w"}, {{"Zarvo", {1, 3}}}, {}},
      {"unknown bracketed name ends a range and starts nothing",
       {"[Zarvo]", "a", "[Unknown]", "b", "[Output]", "o"},
       {{"Zarvo", {1, 2}}, {"Output", {5, 6}}},
       {}},
      {"minus and bracket end a range", {"[Zarvo]", "a", "-]", "b"}, {{"Zarvo", {1, 2}}}, {}},
      {"copies without the section",
       {"#addto [WebServer]", "a", "#addto [WebServer]", "b"},
       {{"WebServer_0", {1, 2}}, {"WebServer_1", {3, 4}}},
       {{"WebServer", 2}}},
      {"header followed by header", {"[Macros]", "[Zarvo]", "x"}, {{"Macros", {1, 1}}, {"Zarvo", {2, 3}}}, {}},
      {"header on the last line", {"[Zarvo]", "a", "[Output]"}, {{"Zarvo", {1, 2}}, {"Output", {3, 3}}}, {}},
      {"copy before its section",
       {"#addto [Zarvo]", "b", "[Zarvo]", "a"},
       {{"Zarvo_0", {1, 2}}, {"Zarvo", {3, 4}}},
       {{"Zarvo", 1}}},
      {"lines before the first header belong to nothing", {"x", "y", "[NTP]", "1"}, {{"NTP", {3, 4}}}, {}},
      {"an indented copy header inside another copy's range starts nothing",
       {"[Zarvo]", "  #addto [WebServer]", "  #addto [WebServer]", "w", "[Output]"},
       {{"Zarvo", {1, 4}}, {"WebServer_0", {2, 4}}, {"Output", {5, 5}}},
       {{"WebServer", 1}}},
  };
  for (const SSplitFall& f : faelle) {
    SCOPED_TRACE(f.name);
    SQuelltext q = sfnQuelle(f.zeilen);
    EXPECT_EQ(NVelqor::ifnParseSektionen(q), 1);
    EXPECT_EQ(q.mpBereiche, f.bereiche);
    EXPECT_EQ(q.mpKopien.size(), 17u);
    for (const auto& e : q.mpKopien) {
      const auto it = f.kopien.find(e.first);
      EXPECT_EQ(e.second, it == f.kopien.end() ? 0 : it->second) << e.first;
    }
  }
}

// The split line by line, as plainly as it can be written: for every
// section name, every line from the top; a header's range runs to the next
// boundary, and the search goes on from there.
void vfnPlainSplit(const Zeilen& zeilen, std::map<std::string, TBereich>& bereiche, std::map<std::string, int>& kopien) {
  auto ab = [](const std::string& st, std::size_t i, const std::string& w) {
    return i <= st.size() && st.compare(i, w.size(), w) == 0;
  };
  auto blanks = [](const std::string& st, std::size_t i) {
    while (i < st.size() && (st[i] == ' ' || st[i] == '\t')) ++i;
    return i;
  };
  auto grenze = [&](const std::string& st) { return ab(st, 0, "#addto [") || ab(st, 0, "[") || ab(st, 0, "-]"); };
  for (const std::string& name : NInternals::vcSektionen) {
    int& k = kopien[name];
    k = 0;
    std::size_t z = 0;
    while (z < zeilen.size()) {
      const std::string& st = zeilen[z];
      const bool bSektion = ab(st, 0, "[" + name + "]");
      const std::size_t i = blanks(st, 0);
      const bool bKopie = ab(st, i, "#addto") && blanks(st, i + 6) > i + 6 && ab(st, blanks(st, i + 6), "[" + name + "]");
      if (!bSektion && !bKopie) {
        ++z;
        continue;
      }
      std::size_t e = z + 1;
      while (e < zeilen.size() && !grenze(zeilen[e])) ++e;
      bereiche[bSektion ? name : name + "_" + std::to_string(k++)] = TBereich(z + 1, e);
      z = e;
    }
  }
}

TEST(Sections, SplitAgreesWithThePlainLineByLineSplit) {
  // Random sources of headers, copy headers (indented or not), boundaries
  // and plain lines; a doubled section header is an error and left out.
  const Zeilen teile = {"[Zarvo]", "[Output]", "#addto [Zarvo]", "  #addto [Zarvo]", "#addto [WebServer]",
                        "\t#addto  [WebServer] x", "#addto[Zarvo]", " [Output]", "-]", "[Unknown]",
                        "a", "b = 1", "", "  ",
                        // Near misses of heads and copy heads.
                        "#addto [Zarvo", "#addto [Zarv]", "#addto [Macros]]", "#addto [Unknown]", "#addto",
                        "#addto ", "[Zarvo", "[", "[]", "[[Zarvo]]", "x [Output]", "// [Zarvo]"};
  unsigned uZufall = 12345;
  auto naechste = [&]() { return (uZufall = uZufall * 1103515245u + 12345u) >> 16; };
  for (int iFall = 0; iFall < 500; ++iFall) {
    Zeilen zeilen;
    bool bZarvo = false, bOutput = false;
    const unsigned n = naechste() % 30;
    for (unsigned i = 0; i < n; ++i) {
      const std::string& st = teile[naechste() % teile.size()];
      if ((st == "[Zarvo]" && std::exchange(bZarvo, true)) || (st == "[Output]" && std::exchange(bOutput, true)))
        continue;
      zeilen.push_back(st);
    }
    std::map<std::string, TBereich> bereiche;
    std::map<std::string, int> kopien;
    vfnPlainSplit(zeilen, bereiche, kopien);
    const SQuelltext q = sfnGeteilt(zeilen);
    ASSERT_EQ(q.mpBereiche, bereiche) << "case " << iFall;
    ASSERT_EQ(q.mpKopien, kopien) << "case " << iFall;
  }
}

TEST(Sections, DoubledSectionIsAnError) {
  SQuelltext q = sfnQuelle({"[Zarvo]", "a", "[Zarvo]", "b"});
  EXPECT_EXIT(NVelqor::ifnParseSektionen(q), ::testing::ExitedWithCode(94), "");
  // A doubled copy header only makes another copy.
  EXPECT_EQ(sfnGeteilt({"[Zarvo]", "#addto [Zarvo]", "#addto [Zarvo]"}).imfKopien("Zarvo"), 2);
}

TEST(Sections, VerboseDumpInKeyOrder) {
  const Zeilen zeilen = {"[Zarvo]", "a", "#addto [Zarvo]", "b", "[Output]"};
  sOptions.uVerbose = 4;
  ::testing::internal::CaptureStdout();
  sfnGeteilt(zeilen);
  const std::string ausgabe = ::testing::internal::GetCapturedStdout();
  sOptions.uVerbose = 0;
  EXPECT_EQ(ausgabe,
            "Section: Output\n Start: >< Stop: > End of File<\n"
            "Section: Zarvo\n Start: >a< Stop: >#addto [Zarvo]<\n"
            "Section: Zarvo_0\n Start: >b< Stop: >[Output]<\n");
  sOptions.uVerbose = 3;
  ::testing::internal::CaptureStdout();
  sfnGeteilt(zeilen);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  sOptions.uVerbose = 0;
}

TEST(Sections, MacroAndWebServerSeries) {
  const Zeilen zeilen = {"[Macros]",
                         "m1",
                         "// c",
                         "   \t",
                         "/* x */ m2",
                         "/* open m3",
                         "",
                         "[Zarvo]",
                         "z",
                         "#addto [Macros]",
                         "m4",
                         "#addto [WebServer]",
                         "w1 // c",
                         "[WebServer]",
                         "  w0",
                         "",
                         "#addto [Macros]"};
  const SQuelltext q = sfnGeteilt(zeilen);

  Zeilen block;
  int k = -1;
  EXPECT_EQ(NVelqor::ifnMakros(q, block, k), 1);
  EXPECT_EQ(block, (Zeilen{"m1", "", "", "", "/* open m3", ""}));
  EXPECT_EQ(k, 0);
  block.clear();
  EXPECT_EQ(NVelqor::ifnMakros(q, block, k), 10);
  EXPECT_EQ(block, Zeilen{"m4"});
  EXPECT_EQ(k, 1);
  block.clear();
  // The last copy header is the last line: its range is empty and begins at
  // the end of the source.
  EXPECT_EQ(NVelqor::ifnMakros(q, block, k), 17);
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(NVelqor::ifnMakros(q, block, k), 0);
  EXPECT_EQ(k, 2);

  Zeilen web;
  int w = -1;
  EXPECT_EQ(NVelqor::ifnWebServer(q, web, w), 14);
  EXPECT_EQ(web, (Zeilen{"  w0", ""}));
  web.clear();
  EXPECT_EQ(NVelqor::ifnWebServer(q, web, w), 12);
  EXPECT_EQ(web, Zeilen{"w1 // c"});
  EXPECT_EQ(NVelqor::ifnWebServer(q, web, w), 0);
}

TEST(Sections, SeriesSkipsMissingMembers) {
  const SQuelltext q = sfnGeteilt({"#addto [WebServer]", "a", "#addto [WebServer]", "b"});
  Zeilen web;
  int w = -1;
  EXPECT_EQ(NVelqor::ifnWebServer(q, web, w), 1);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(NVelqor::ifnWebServer(q, web, w), 3);
  EXPECT_EQ(web, (Zeilen{"a", "b"}));
}

TEST(Sections, SeriesBeforeSplitIsInternalError) {
  const SQuelltext q = sfnQuelle({"[Macros]", "m"});
  Zeilen block;
  int k = -1;
  EXPECT_EXIT(NVelqor::ifnMakros(q, block, k), ::testing::ExitedWithCode(146), "");
  EXPECT_EXIT(NVelqor::ifnWebServer(q, block, k), ::testing::ExitedWithCode(146), "");
}

TEST(Sections, MacroLibraryList) {
  const SQuelltext q =
      sfnGeteilt({"[MacroLibs]", "lib1.txt", "// c", "", " \t ", "  lib 2 ", "/* c */x", "[Zarvo]"});
  Zeilen libs;
  EXPECT_EQ(NVelqor::ifnMakroLibs(q, libs), 1);
  EXPECT_EQ(libs, (Zeilen{"lib1.txt", "  lib 2 "}));
  libs.clear();
  EXPECT_EQ(NVelqor::ifnMakroLibs(sfnGeteilt({"[Zarvo]", "x"}), libs), 0);
  EXPECT_TRUE(libs.empty());
}

TEST(Sections, AddtoZarvoBlocksMoveToTheTop) {
  SQuelltext q = sfnGeteilt({"[Zarvo]", "A", "[Macros]", "call", "#addto [Zarvo]", "B", "C"});
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(q), 0);
  EXPECT_EQ(q.vcZeilen, (Zeilen{"[Zarvo]", "B", "C", "A", "[Macros]", "call", "#addto [Zarvo]"}));
  std::vector<int> nummern;
  for (const auto& u : q.vcUrsprung) nummern.push_back(u.first);
  EXPECT_EQ(nummern, (std::vector<int>{0, 5, 6, 1, 2, 3, 4}));
  EXPECT_EQ(q.mpBereiche,
            (std::map<std::string, TBereich>{{"Zarvo", {1, 4}}, {"Macros", {5, 6}}, {"Zarvo_0", {7, 7}}}));
}

TEST(Sections, AddtoZarvoBlockRules) {
  // Blanks around the keyword and no blank at all are a block header; a
  // comment after the bracket is not, and a block before [Zarvo] stays.
  SQuelltext q = sfnGeteilt({"#addto [Zarvo]", "P", "[Zarvo]", "A", "  #addto[Zarvo]  ", "B", "[Output]", "o",
                             "#addto [Zarvo] // c", "D", "\t#addto \t [Zarvo]", "E"});
  NVelqor::ifnAddtoZARVOAktiveren(q);
  EXPECT_EQ(q.vcZeilen, (Zeilen{"#addto [Zarvo]", "P", "[Zarvo]", "B", "E", "A", "  #addto[Zarvo]  ", "[Output]", "o",
                            "#addto [Zarvo] // c", "D", "\t#addto \t [Zarvo]"}));
  EXPECT_EQ(q.vcUrsprung[4].first, 11);
}

TEST(Sections, AddtoZarvoWithoutBlocksChangesNothing) {
  const Zeilen vorher = {"[Zarvo]", "A", "[Output]", "o"};
  SQuelltext q = sfnGeteilt(vorher);
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(q), 0);
  EXPECT_EQ(q.vcZeilen, vorher);
  SQuelltext leer;
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(leer), 0);
}

TEST(Sections, ZarvoHeaderAsLastLineIsAnError) {
  SQuelltext q = sfnGeteilt({"[Macros]", "x", "[Zarvo]"});
  EXPECT_EXIT(NVelqor::ifnAddtoZARVOAktiveren(q), ::testing::ExitedWithCode(85), "");
  EXPECT_EXIT(NVelqor::ifnAnhangSektionZARVO(q, Zeilen{"e"}, 0), ::testing::ExitedWithCode(85), "");
}

TEST(Sections, ExpansionGoesToTheEndOfZarvo) {
  SQuelltext q = sfnGeteilt({"[Zarvo]", "a", ""}, "main.txt");
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(q, Zeilen{"e1", "e2"}, 0), 1);
  EXPECT_EQ(q.vcZeilen, (Zeilen{"[Zarvo]", "a", "e1", "e2", ""}));
  EXPECT_EQ(q.vcUrsprung, (std::vector<TUrsprung>{
                              {0, "main.txt"}, {1, "main.txt"}, {-1, "main.txt"}, {-2, "main.txt"}, {2, "main.txt"}}));
  EXPECT_EQ(q.mpBereiche.at("Zarvo"), TBereich(1, 5));

  // A second block continues the numbering where the log stands, before the
  // next header; the file name is that of the last origin.
  SQuelltext zwei = sfnGeteilt({"[Zarvo]", "a", "  [Output]", "o"});
  zwei.vcUrsprung.back().second = "inc.txt";
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(zwei, Zeilen{"x", "y", "z"}, 2), 1);
  EXPECT_EQ(zwei.vcZeilen, (Zeilen{"[Zarvo]", "a", "x", "y", "z", "  [Output]", "o"}));
  EXPECT_EQ(zwei.vcUrsprung[2], TUrsprung(-3, "inc.txt"));
  EXPECT_EQ(zwei.vcUrsprung[4], TUrsprung(-5, "inc.txt"));
  EXPECT_EQ(zwei.vcUrsprung.size(), zwei.vcZeilen.size());
}

TEST(Sections, NothingToInsert) {
  SQuelltext q = sfnGeteilt({"[Output]", "o"});
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(q, Zeilen{"e"}, 0), 0);
  SQuelltext mitZarvo = sfnGeteilt({"[Zarvo]", "a"});
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(mitZarvo, Zeilen{}, 0), 0);
  EXPECT_EQ(q.vcZeilen.size(), 2u);
  EXPECT_EQ(mitZarvo.vcZeilen.size(), 2u);
}

// Web passwords in a line that a message quotes, whole or from a position on.
TEST(Sections, WebPasswordsAreHidden) {
  struct SFall {
    std::string stZeile;
    std::size_t uAb;
    std::string stErwartet;
  };
  const SFall kaFaelle[] = {
      {"user $admin$[Geheim1] user $gast$", 0, "user $admin$[****] user $gast$"},
      {"USER $a$ [Geh1 ] button(1)[light]$x$", 0, "USER $a$ [****] button(1)[light]$x$"},
      {"button(1)[light]$L$ user $a$[pw1]x user $b$[pw2]", 0, "button(1)[light]$L$ user $a$[****]x user $b$[****]"},
      // A password without its "]" is hidden to the end of the line.
      {"user $a$[Geheim1", 0, "user $a$[****"},
      // A rest that starts before, inside or after a password.
      {"user $a$[Geheim1]x", 8, "[****]x"},
      {"user $a$[Geheim1]x", 12, "****]x"},
      {"user $a$[Geheim1]x", 17, "x"},
      // No user statement: nothing changes.
      {"button(1)[light]$user$ mbutton(2)[$a$][up]$M$", 0, "button(1)[light]$user$ mbutton(2)[$a$][up]$M$"},
      {"user $a$[] user $b$", 0, "user $a$[] user $b$"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stZeile);
    EXPECT_EQ(NVelqor::stfnWebPasswoerterVerdeckt(f.stZeile, f.uAb), f.stErwartet);
  }
}

// The FTP and mail password in a text that the reader's messages quote: the
// entry of its number in [MailConf] (the fourth) and [FTP] (the third),
// counted as their readers count, over the lines read before the text.
TEST(Sections, FtpAndMailPasswordsAreHidden) {
  struct SFall {
    Zeilen vcVorher;
    std::string stText;
    std::size_t uZeilen;  // physical lines the text spans
    std::string stErwartet;
  };
  const SFall kaFaelle[] = {
      {{"[Zarvo]", "a = 1b01", "[MailConf]", "a@b", "smtp", "user"}, "Ge}heim", 1, "****"},
      // Comments and blank lines (spaces and tabs) are no entries of [MailConf].
      {{"[MailConf]", "// x", "a@b", "", " \t", "/* y */", "smtp", "user"}, "pw}", 1, "****"},
      // In [FTP] a line that holds a tab is an entry, an empty one is not.
      {{"[FTP]", "server", "\t"}, "user}", 1, "****"},
      {{"[FTP]", "server", ""}, "user}", 1, "user}"},
      // Before and after the password's place the text is shown.
      {{"[MailConf]", "a@b", "smtp"}, "us}er", 1, "us}er"},
      {{"[MailConf]", "a@b", "smtp", "user", "pw"}, "58}7", 1, "58}7"},
      {{"[MailConf]", "a@b", "smtp", "user"}, "/* } */", 1, "/* } */"},
      // A statement joined over the password's place holds it.
      {{"[MailConf]", "a@b", "smtp"}, "us{erpw587", 3, "****"},
      {{"[MailConf]", "a@b"}, "smtp{user", 2, "smtp{user"},
      // A copy counts from its own header.
      {{"[Zarvo]", "  #addto [FTP]", "s", "u"}, "p}", 1, "****"},
      {{"[FTP]", "s", "u", "pw", "#addto [MailConf]", "a"}, "b}", 1, "b}"},
      // Any boundary ends the section; a header-like line after blanks does not.
      {{"[FTP]", "s", "u", "[Zarvo]"}, "x = {", 1, "x = {"},
      {{"[FTP]", "s", "-]", "u"}, "x}", 1, "x}"},
      {{"[FTP]", "s", " [x]"}, "p}", 1, "****"},
      // Device keys and web passwords stay hidden as before.
      {{"[KNXDevices]"}, "17\t0123456789abcdef0123456789abcdef\t1 }", 1, "17\t****\t1 }"},
      {{"[WebServer]"}, "user $a$[Geheim1] }", 1, "user $a$[****] }"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stText);
    NVelqor::SGeheimLage lage;
    for (const std::string& st : f.vcVorher) NVelqor::vfnGeheimLage(st, lage);
    EXPECT_EQ(NVelqor::stfnGeheimnisseVerdeckt(f.stText, lage, f.uZeilen), f.stErwartet);
  }
}

}  // namespace
