#include "sections/sections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/options.h"

namespace {

using NDatei::TUrsprung;
using NInternals::TBereich;
using Zeilen = std::vector<std::string>;

void vfnTabellenLeeren() {
  NInternals::mpFormeln.clear();
  NInternals::mpFormelnDateiZeilenIndex.clear();
  NInternals::mpAddSektionID.clear();
}

std::vector<TUrsprung> vcfnUrsprung(std::size_t n, const std::string& datei = "src.txt") {
  std::vector<TUrsprung> vc;
  for (std::size_t i = 0; i < n; ++i) vc.emplace_back(static_cast<int>(i), datei);
  return vc;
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
  };
  for (const SSplitFall& f : faelle) {
    SCOPED_TRACE(f.name);
    vfnTabellenLeeren();
    EXPECT_EQ(NVelqor::ifnParseSektionen(f.zeilen), 1);
    EXPECT_EQ(NInternals::mpFormeln, f.bereiche);
    EXPECT_EQ(NInternals::mpAddSektionID.size(), 17u);
    for (const auto& e : NInternals::mpAddSektionID) {
      const auto it = f.kopien.find(e.first);
      EXPECT_EQ(e.second, it == f.kopien.end() ? 0 : it->second) << e.first;
    }
    for (const auto& e : f.bereiche)
      EXPECT_EQ(NInternals::mpFormelnDateiZeilenIndex[e.first], static_cast<int>(e.second.first));
  }
}

TEST(Sections, DoubledSectionIsAnError) {
  const Zeilen zeilen = {"[Zarvo]", "a", "[Zarvo]", "b"};
  vfnTabellenLeeren();
  EXPECT_EXIT(NVelqor::ifnParseSektionen(zeilen), ::testing::ExitedWithCode(94), "");
  // A doubled copy header only makes another copy.
  const Zeilen kopien = {"[Zarvo]", "#addto [Zarvo]", "#addto [Zarvo]"};
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(kopien);
  EXPECT_EQ(NInternals::mpAddSektionID["Zarvo"], 2);
}

TEST(Sections, VerboseDumpInKeyOrder) {
  const Zeilen zeilen = {"[Zarvo]", "a", "#addto [Zarvo]", "b", "[Output]"};
  vfnTabellenLeeren();
  sOptions.uVerbose = 4;
  ::testing::internal::CaptureStdout();
  NVelqor::ifnParseSektionen(zeilen);
  const std::string ausgabe = ::testing::internal::GetCapturedStdout();
  sOptions.uVerbose = 0;
  EXPECT_EQ(ausgabe,
            "Section: Output\n Start: >< Stop: > End of File<\n"
            "Section: Zarvo\n Start: >a< Stop: >#addto [Zarvo]<\n"
            "Section: Zarvo_0\n Start: >b< Stop: >[Output]<\n");
  vfnTabellenLeeren();
  sOptions.uVerbose = 3;
  ::testing::internal::CaptureStdout();
  NVelqor::ifnParseSektionen(zeilen);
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
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);

  Zeilen block;
  int k = -1;
  EXPECT_EQ(NVelqor::ifnMakros(block, k), 1);
  EXPECT_EQ(block, (Zeilen{"m1", "", "", "", "/* open m3", ""}));
  EXPECT_EQ(k, 0);
  block.clear();
  EXPECT_EQ(NVelqor::ifnMakros(block, k), 10);
  EXPECT_EQ(block, Zeilen{"m4"});
  EXPECT_EQ(k, 1);
  block.clear();
  // The last copy header is the last line: its range is empty and begins at
  // the end of the source.
  EXPECT_EQ(NVelqor::ifnMakros(block, k), 17);
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(NVelqor::ifnMakros(block, k), 0);
  EXPECT_EQ(k, 2);

  Zeilen web;
  int w = -1;
  EXPECT_EQ(NVelqor::ifnWebServer(web, w), 14);
  EXPECT_EQ(web, (Zeilen{"  w0", ""}));
  web.clear();
  EXPECT_EQ(NVelqor::ifnWebServer(web, w), 12);
  EXPECT_EQ(web, Zeilen{"w1 // c"});
  EXPECT_EQ(NVelqor::ifnWebServer(web, w), 0);
}

TEST(Sections, SeriesSkipsMissingMembers) {
  const Zeilen zeilen = {"#addto [WebServer]", "a", "#addto [WebServer]", "b"};
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  Zeilen web;
  int w = -1;
  EXPECT_EQ(NVelqor::ifnWebServer(web, w), 1);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(NVelqor::ifnWebServer(web, w), 3);
  EXPECT_EQ(web, (Zeilen{"a", "b"}));
}

TEST(Sections, SeriesBeforeSplitIsInternalError) {
  vfnTabellenLeeren();
  Zeilen block;
  int k = -1;
  EXPECT_EXIT(NVelqor::ifnMakros(block, k), ::testing::ExitedWithCode(146), "");
  EXPECT_EXIT(NVelqor::ifnWebServer(block, k), ::testing::ExitedWithCode(146), "");
}

TEST(Sections, MacroLibraryList) {
  const Zeilen zeilen = {"[MacroLibs]", "lib1.txt", "// c", "", " \t ", "  lib 2 ", "/* c */x", "[Zarvo]"};
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  Zeilen libs;
  EXPECT_EQ(NVelqor::ifnMakroLibs(libs), 1);
  EXPECT_EQ(libs, (Zeilen{"lib1.txt", "  lib 2 "}));
  const Zeilen ohne = {"[Zarvo]", "x"};
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(ohne);
  libs.clear();
  EXPECT_EQ(NVelqor::ifnMakroLibs(libs), 0);
  EXPECT_TRUE(libs.empty());
}

TEST(Sections, AddtoZarvoBlocksMoveToTheTop) {
  Zeilen zeilen = {"[Zarvo]", "A", "[Macros]", "call", "#addto [Zarvo]", "B", "C"};
  auto ursprung = vcfnUrsprung(zeilen.size());
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(zeilen, ursprung), 0);
  EXPECT_EQ(zeilen, (Zeilen{"[Zarvo]", "B", "C", "A", "[Macros]", "call", "#addto [Zarvo]"}));
  std::vector<int> nummern;
  for (const auto& u : ursprung) nummern.push_back(u.first);
  EXPECT_EQ(nummern, (std::vector<int>{0, 5, 6, 1, 2, 3, 4}));
  EXPECT_EQ(NInternals::mpFormeln,
            (std::map<std::string, TBereich>{{"Zarvo", {1, 4}}, {"Macros", {5, 6}}, {"Zarvo_0", {7, 7}}}));
}

TEST(Sections, AddtoZarvoBlockRules) {
  // Blanks around the keyword and no blank at all are a block header; a
  // comment after the bracket is not, and a block before [Zarvo] stays.
  Zeilen zeilen = {
      "#addto [Zarvo]",      "P", "[Zarvo]", "A", "  #addto[Zarvo]  ", "B", "[Output]", "o", "#addto [Zarvo] // c", "D",
      "\t#addto \t [Zarvo]", "E"};
  auto ursprung = vcfnUrsprung(zeilen.size());
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  NVelqor::ifnAddtoZARVOAktiveren(zeilen, ursprung);
  EXPECT_EQ(zeilen, (Zeilen{"#addto [Zarvo]", "P", "[Zarvo]", "B", "E", "A", "  #addto[Zarvo]  ", "[Output]", "o",
                            "#addto [Zarvo] // c", "D", "\t#addto \t [Zarvo]"}));
  EXPECT_EQ(ursprung[4].first, 11);
}

TEST(Sections, AddtoZarvoWithoutBlocksChangesNothing) {
  Zeilen zeilen = {"[Zarvo]", "A", "[Output]", "o"};
  const Zeilen vorher = zeilen;
  auto ursprung = vcfnUrsprung(zeilen.size());
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(zeilen, ursprung), 0);
  EXPECT_EQ(zeilen, vorher);
  Zeilen leer;
  std::vector<TUrsprung> keine;
  EXPECT_EQ(NVelqor::ifnAddtoZARVOAktiveren(leer, keine), 0);
}

TEST(Sections, ZarvoHeaderAsLastLineIsAnError) {
  Zeilen zeilen = {"[Macros]", "x", "[Zarvo]"};
  auto ursprung = vcfnUrsprung(zeilen.size());
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  EXPECT_EXIT(NVelqor::ifnAddtoZARVOAktiveren(zeilen, ursprung), ::testing::ExitedWithCode(85), "");
  EXPECT_EXIT(NVelqor::ifnAnhangSektionZARVO(zeilen, Zeilen{"e"}, ursprung, 0), ::testing::ExitedWithCode(85), "");
}

TEST(Sections, ExpansionGoesToTheEndOfZarvo) {
  Zeilen zeilen = {"[Zarvo]", "a", ""};
  auto ursprung = vcfnUrsprung(zeilen.size(), "main.txt");
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(zeilen, Zeilen{"e1", "e2"}, ursprung, 0), 1);
  EXPECT_EQ(zeilen, (Zeilen{"[Zarvo]", "a", "e1", "e2", ""}));
  EXPECT_EQ(ursprung, (std::vector<TUrsprung>{
                          {0, "main.txt"}, {1, "main.txt"}, {-1, "main.txt"}, {-2, "main.txt"}, {2, "main.txt"}}));
  EXPECT_EQ(NInternals::mpFormeln.at("Zarvo"), TBereich(1, 5));

  // A second block continues the numbering where the log stands, before the
  // next header; the file name is that of the last origin.
  Zeilen zwei = {"[Zarvo]", "a", "  [Output]", "o"};
  auto ursprung2 = vcfnUrsprung(zwei.size());
  ursprung2.back().second = "inc.txt";
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zwei);
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(zwei, Zeilen{"x", "y", "z"}, ursprung2, 2), 1);
  EXPECT_EQ(zwei, (Zeilen{"[Zarvo]", "a", "x", "y", "z", "  [Output]", "o"}));
  EXPECT_EQ(ursprung2[2], TUrsprung(-3, "inc.txt"));
  EXPECT_EQ(ursprung2[4], TUrsprung(-5, "inc.txt"));
  EXPECT_EQ(ursprung2.size(), zwei.size());
}

TEST(Sections, NothingToInsert) {
  Zeilen zeilen = {"[Output]", "o"};
  auto ursprung = vcfnUrsprung(zeilen.size());
  vfnTabellenLeeren();
  NVelqor::ifnParseSektionen(zeilen);
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(zeilen, Zeilen{"e"}, ursprung, 0), 0);
  Zeilen mitZarvo = {"[Zarvo]", "a"};
  EXPECT_EQ(NVelqor::ifnAnhangSektionZARVO(mitZarvo, Zeilen{}, ursprung, 0), 0);
  EXPECT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(mitZarvo.size(), 2u);
}

}  // namespace
