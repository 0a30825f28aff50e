// The tables of the web language and the value rules that read them.
#include <set>

#include "web_test_helfer.h"

namespace {

using namespace NWebIntern;

TEST(WebTabellen, IconNamesNumberedWithoutGaps) {
  vfnTabellenBereit();
  EXPECT_EQ(mpStile.size(), 186u);
  std::set<int> stNummern;
  for (const auto& eintrag : mpStile) stNummern.insert(eintrag.second);
  // As many distinct numbers as names means no two names share a number; with the smallest being 0
  // and the largest 185, the 186 numbers fill every value from 0 to 185.
  EXPECT_EQ(stNummern.size(), 186u);
  EXPECT_EQ(*stNummern.begin(), 0);
  EXPECT_EQ(*stNummern.rbegin(), 185);
  const std::vector<std::pair<std::string, int>> vcStichproben = {
      {"info", 0},        {"light", 6},       {"record", 26},      {"reciever", 70},
      {"morvane", 142},   {"orlapremium", 174}, {"orlarocker", 175}, {"tumbledryer", 185}};
  for (const auto& p : vcStichproben) EXPECT_EQ(mpStile.at(p.first), p.second) << p.first;
  // The table keeps the key "reciever" only; a lookup under the spelling "receiver" finds nothing.
  EXPECT_EQ(mpStile.count("receiver"), 0u);
}

TEST(WebTabellen, SmallStyleTables) {
  vfnTabellenBereit();
  EXPECT_EQ(mpStileInput, (TStilTabelle{{"normal", 0}, {"password", 1}, {"colorpick", 2}, {"datepick", 3},
                                        {"timepick", 4}, {"twpick", 5}}));
  // Two names may share one value: "long" and "nxm" both give 3.
  EXPECT_EQ(mpStileMchart, (TStilTabelle{{"single", 0}, {"double", 1}, {"half", 2}, {"long", 3}, {"nxm", 3}}));
  EXPECT_EQ(mpStileMchartGraf, (TStilTabelle{{"leftgraf", 0}, {"centergraf", 1}, {"zoomgraf", 2}, {"xy", 8}, {"sxy", 9}}));
  EXPECT_EQ(mpStileMchartLinie, (TStilTabelle{{"line", 0}, {"dots", 1}, {"linedots", 2}, {"column", 3}}));
  EXPECT_EQ(mpStileMTsize, (TStilTabelle{{"double", 1}, {"triple", 2}, {"quad", 3}, {"long", 4}, {"extdouble", 5},
                                         {"exttriple", 6}, {"extlong", 7}}));
  EXPECT_EQ(mpStileMTchartTyp, (TStilTabelle{{"scaleleft", 0}, {"scaleright", 1}, {"scale", 2}, {"noscale", 3}}));
  EXPECT_EQ(mpStileMTchartAxis, (TStilTabelle{{"left", 0}, {"right", 1}, {"stack", 2}}));
  EXPECT_EQ(mpStileOutputIcon, (TStilTabelle{{"noicon", 0}, {"icon", 1}, {"nocolor", 2}}));
  // Word names and width-by-height names sit in one table with overlapping values, so "single" and
  // "2x1" both give 0.
  EXPECT_EQ(mpStileOutputSize,
            (TStilTabelle{{"single", 0}, {"double", 1}, {"quad", 2}, {"long", 3}, {"quadquad", 4}, {"quadlong", 5},
                          {"longlong", 6}, {"2x1", 0}, {"2x2", 1}, {"4x2", 2}, {"6x2", 3}, {"4x4", 4}, {"6x4", 5},
                          {"6x6", 6}, {"2x3", 7}, {"2x4", 8}, {"1x1", 9}, {"nxm", 10}}));
  EXPECT_EQ(mpStileFrame, (TStilTabelle{{"DEFAULT", 4}}));
  EXPECT_EQ(mpStileDFrame, (TStilTabelle{{"DEFAULT", 8}}));
  EXPECT_EQ(mpDefault, (TStilTabelle{{"default", 0}}));
}

// Width and height of an element under a size name, from the cell size table.
std::pair<int, int> tfnGroesse(const std::string& stElement, const std::string& stGroesse) {
  // at throws std::out_of_range for an unknown element or size name, so a missing key fails the
  // test instead of yielding zero.
  const auto& eintrag = mpElementHB.at(stElement);
  // The pair's second map is read first, so the result is width then height: dframe's (4, 8) means
  // 4 wide and 8 high.
  return {eintrag.second.at(stGroesse), eintrag.first.at(stGroesse)};
}

TEST(WebTabellen, CellSizes) {
  vfnTabellenBereit();
  EXPECT_EQ(mpElementHB.size(), 26u);
  // Size names in the cell table are upper-case, unlike the lower-case keys of the style tables.
  for (const char* p : {"button", "pbutton", "mbutton", "mpbutton", "link", "plink", "none"})
    EXPECT_EQ(tfnGroesse(p, "DEFAULT"), std::make_pair(1, 1)) << p;
  for (const char* p : {"webinput", "webpinput", "slider", "pslider", "eslider", "peslider", "shifter", "pshifter",
                        "mshifter", "mpshifter"})
    EXPECT_EQ(tfnGroesse(p, "DEFAULT"), std::make_pair(2, 1)) << p;
  EXPECT_EQ(tfnGroesse("chart", "DEFAULT"), std::make_pair(2, 2));
  EXPECT_EQ(tfnGroesse("frame", "DEFAULT"), std::make_pair(4, 4));
  EXPECT_EQ(tfnGroesse("dframe", "DEFAULT"), std::make_pair(4, 8));
  EXPECT_EQ(tfnGroesse("mchart", "HALF"), std::make_pair(1, 2));
  EXPECT_EQ(tfnGroesse("picture", "DOUBLE"), std::make_pair(2, 4));
  EXPECT_EQ(tfnGroesse("weboutput", "LONG"), std::make_pair(2, 6));
  EXPECT_EQ(tfnGroesse("historychart", "6X2"), std::make_pair(6, 2));
  EXPECT_EQ(tfnGroesse("mtimechart", "EXTDOUBLE"), std::make_pair(2, 3));
  EXPECT_EQ(tfnGroesse("mtimechart", "EXTLONG"), std::make_pair(4, 4));
  EXPECT_EQ(mpElementHB.at("mchart").first.size(), 15u);
  EXPECT_EQ(mpElementHB.at("weboutput").first.size(), 18u);
  EXPECT_EQ(mpElementHB.at("mtimechart").first.size(), 7u);
  // The mchart style table knows "nxm", but the cell table has no "NXM" size for it.
  EXPECT_EQ(mpElementHB.at("mchart").first.count("NXM"), 0u);
  // "mpchart" has a text limit but no cell size.
  EXPECT_EQ(mpElementHB.count("mpchart"), 0u);
  EXPECT_EQ(mpElementHB.count("line"), 0u);
}

TEST(WebTabellen, RangesLimitsAndWords) {
  vfnTabellenBereit();
  EXPECT_EQ(mpDatenbereich.at("web").stMax, "127");
  EXPECT_EQ(mpDatenbereich.at("len").stMin, "32");
  EXPECT_EQ(mpDatenbereich.at("page").stMax, "99");
  EXPECT_EQ(mpDatenbereich.at("zoom").stMax, "255");
  EXPECT_EQ(mpTextLimits, (std::map<std::string, unsigned>{{"http", 2047}, {"label", 127}, {"labelline", 255},
                                                           {"timechartlabel", 31}, {"sliderlabel", 3}, {"mpchart", 127}}));
  EXPECT_EQ(mpWebValues, (std::map<std::string, std::string>{{"on", "1"}, {"ein", "1"}, {"off", "0"}, {"aus", "0"}}));
  EXPECT_EQ(mpDesign, (std::map<std::string, std::string>{{"blue", "0x1"}, {"black", "0x2"}}));
  // The reset refills mpLimits with 16 entries, each set to 127.
  vfnLimitsZuruecksetzen();
  EXPECT_EQ(mpLimits.size(), 16u);
  for (const auto& eintrag : mpLimits) EXPECT_EQ(eintrag.second, 127) << eintrag.first;
}

// ---- Value rules ----

using CWebWerte = NWebTest::CWebTest;

TEST_F(CWebWerte, NumbersInTheirFixedForms) {
  // Unsigned values come out as lower-case hex, padded with zeros to the given digit count: 127
  // with 1 digit gives "7f", 5 with 2 gives "05", 200 with 4 gives "00c8".
  EXPECT_EQ(stfnWerteOderVariable("127", "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 1), "7f");
  EXPECT_EQ(stfnWerteOderVariable("5", "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2), "05");
  EXPECT_EQ(stfnWerteOderVariable("200", "len", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit16, 4), "00c8");
  // A leading plus sign is accepted and dropped.
  EXPECT_EQ(stfnWerteOderVariable("+7", "web", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2), "07");
  // Floats print in the default stream form with six significant digits: 3.0 gives "3", 0.00001
  // gives "1e-05", 1234567 gives "1.23457e+06".
  EXPECT_EQ(stfnWerteOderVariable("3.0", "f32", NEibHelfer::eCalcFloat, NEibHelfer::eBit32, 0), "3");
  EXPECT_EQ(stfnWerteOderVariable("0.00001", "f32", NEibHelfer::eCalcFloat, NEibHelfer::eBit32, 0), "1e-05");
  EXPECT_EQ(stfnWerteOderVariable("1234567", "f32", NEibHelfer::eCalcFloat, NEibHelfer::eBit32, 0), "1.23457e+06");
  // A text literal gives nothing; a context without a range refuses nothing.
  EXPECT_EQ(stfnWerteOderVariable("abc", "web", NEibHelfer::eCalcString, NEibHelfer::eBit1400Byte, 0), "");
  // "neu" has no entry in mpDatenbereich, so 999 passes; the digit count is only a minimum, and
  // three hex digits "3e7" come out where 2 were asked for.
  EXPECT_EQ(stfnWerteOderVariable("999", "neu", NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2), "3e7");
}

TEST_F(CWebWerte, DeclaredConstants) {
  NWebTest::mpKonstanten["u08"]["MAX"] = "100";
  NWebTest::mpKonstanten["f"]["PI"] = "3.14159265";
  NWebTest::mpKonstanten["c"]["URL"] = "http://x";
  // With the default arguments the lookup goes to the "u08" constants, the surrounding spaces are
  // trimmed, and 100 gives "64".
  EXPECT_EQ(stfnWerteOderVariable(" MAX "), "64");
  // The constant's text 3.14159265 is reprinted with six significant digits.
  EXPECT_EQ(stfnWerteOderVariable("PI", "f16", NEibHelfer::eCalcFloat, NEibHelfer::eBit16, 0), "3.14159");
  EXPECT_EQ(stfnStringOderVariable("URL"), "http://x");
  // Dollar signs around a text are stripped; "$$" and a lone "$" both give an empty text.
  EXPECT_EQ(stfnStringOderVariable("$abc$"), "abc");
  EXPECT_EQ(stfnStringOderVariable("$$"), "");
  EXPECT_EQ(stfnStringOderVariable("$"), "");
}

TEST_F(CWebWerte, NameOrValue) {
  // A seed line lets the test see what the following calls append to the last configuration line.
  vcIWebServerConf = {"X"};
  // The name is matched regardless of case, so "Double" finds "double" with value 1.
  EXPECT_EQ(ufnArgEval("Double", mpStileMTsize), 1u);
  EXPECT_EQ(ufnArgEval("0", mpStileMTsize), 0u);
  // A number not in the table is returned as written, 200 included.
  EXPECT_EQ(ufnArgEval("12", mpStileMTsize), 12u);
  EXPECT_EQ(ufnArgEval("200", mpStileMTsize), 200u);
  // Each call appended a colon and its value in hex: 1, 0, 12 as c, 200 as c8.
  EXPECT_EQ(vcIWebServerConf.back(), "X:1:0:c:c8");
  NWebTest::mpKonstanten["u08"]["GROSS"] = "200";
  try {
    // A constant with value 200 is refused with error 54, although the literal 200 above was
    // accepted.
    ufnArgEval("GROSS", mpStileMTsize);
    ADD_FAILURE() << "a constant above 127 is refused";
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.eID, 54);
    EXPECT_EQ(e.stMeldung, "Das Argument ist nicht vorhanden bzw. ist ungültig. => >GROSS<");
  }
}

TEST_F(CWebWerte, WrittenSizes) {
  int b = 0;
  int h = 0;
  // "2x3" sets width 2 and height 3; a single number n sets both to n.
  EXPECT_TRUE(bfnAutoHoehe("2x3", b, h));
  EXPECT_EQ(std::make_pair(b, h), std::make_pair(2, 3));
  EXPECT_TRUE(bfnAutoHoehe("3", b, h));
  EXPECT_EQ(std::make_pair(b, h), std::make_pair(3, 3));
  // Zero, a size name, a missing height and a width too large for int are all rejected.
  EXPECT_FALSE(bfnAutoHoehe("0", b, h));
  EXPECT_FALSE(bfnAutoHoehe("double", b, h));
  EXPECT_FALSE(bfnAutoHoehe("2x", b, h));
  EXPECT_FALSE(bfnAutoHoehe("99999999999x1", b, h));
}

}  // namespace
