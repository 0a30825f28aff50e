// Web pages that compile: the web lines of every element family, the line
// statement, the page-level records and the layout grid.
#include <array>

#include "base/options.h"
#include "web_test_helfer.h"

namespace {

using NWebTest::TZeilen;

// Tail that most cases expect after the element lines: LBR with 0x02, then the default footer and
// header records. Every case here whose rows span at most two columns expects 0x02, even a lone
// one-column button. Wider pages spell out their own LBR (0x03, 0x04, 0x05, 0x06, 0x0a), which
// matches the column count of their widest row.
const TZeilen kvcEnde2 = {"LBR:0x02", "FTR:0x01", "HDR:0x01"};
// Filler line for an empty grid cell. A lone one-column button on a page two columns wide is
// followed by one N1. Two buttons on one line fill the row, so neither "TwoOnOneLine" nor its two
// buttons get an N1.
const std::string N1 = "W00:CS01:RS01:N1";
// Filler line for each cell that a tall element covers below its first row. A chart of CS02:RS02
// covers 4 cells; its own line stands for the 2 cells of the first row, so 2 N2 follow. A frame of
// CS04:RS04 gives 16 - 4 = 12 of them.
const std::string N2 = "W00:CS01:RS01:N2";

// Takes the left list by value and appends the right one. This lets an expectation be written as
// head lines + kvcEnde2 without changing either operand.
TZeilen operator+(TZeilen a, const TZeilen& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// n copies of one line, used for long runs of N2 fillers.
TZeilen vcfnMal(std::size_t n, const std::string& st) { return TZeilen(n, st); }

// One parameterised case: the gtest name suffix, the source lines of one page, and the web lines
// they must compile to.
struct SSeite {
  const char* kstName;
  TZeilen vcQuelle;
  TZeilen vcWeb;
  // Declared constants: kind ("u08", "x16", "f", "c" ...), name, value text.
  std::vector<std::array<std::string, 3>> vcKonstanten = {};
};
// gtest uses this overload to print a parameter, so failure messages show only the case name and
// not the whole list of lines.
void PrintTo(const SSeite& s, std::ostream* pAus) { *pAus << s.kstName; }

class CSeite : public NWebTest::CWebTest, public ::testing::WithParamInterface<SSeite> {};

// Constants are entered into mpKonstanten, indexed by kind and then name, before the page is
// compiled, because the compiler resolves names such as MAX or T0 while it reads the lines.
TEST_P(CSeite, WebLines) {
  for (const auto& k : GetParam().vcKonstanten) NWebTest::mpKonstanten[k[0]][k[1]] = k[2];
  EXPECT_EQ(NWebTest::vcfnSeite(GetParam().vcQuelle), GetParam().vcWeb);
}

// Gives each instantiation its kstName as the test name. Names must be unique inside one suite and
// use only letters, digits and underscores. The same name, such as "PVariant", may still appear in
// different suites.
std::string stfnName(const ::testing::TestParamInfo<SSeite>& info) { return info.param.kstName; }

// Button lines read W<id>:CS<cols>:RS<rows>:S:<hex id>[:<hex icon>]:<label>, and the icon field is
// absent when no [..] is given. The W number counts elements in order. For example, in
// button/pbutton/none/button the ids are W00, W81, W82, W02, so p-variants and none add 0x80 to
// their place. Ids are written in hex, so 127 gives 7f and the u08 constant MAX = 100 gives 64.
// Empty icon list entries are skipped and the first remaining entry is used.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CSeite,
    ::testing::Values(
        SSeite{"StyleAndText", {"button(1)[switch]$On$"}, TZeilen{"W00:CS01:RS01:S:01:01:On", N1} + kvcEnde2},
        SSeite{"TextOnly", {"button(1)$On$"}, TZeilen{"W00:CS01:RS01:S:01:On", N1} + kvcEnde2},
        SSeite{"CapitalsAndBlanks", {"BUTTON (1) [switch] $On$"}, TZeilen{"W00:CS01:RS01:S:01:01:On", N1} + kvcEnde2},
        SSeite{"TwoOnOneLine",
               {"button(1)$a$ button(2)$b$"},
               TZeilen{"W00:CS01:RS01:S:01:a", "W01:CS01:RS01:S:02:b"} + kvcEnde2},
        SSeite{"TwoLinesTwoRows",
               {"button(1)$a$", "button(2)$b$"},
               TZeilen{"W00:CS01:RS01:S:01:a", N1, "W01:CS01:RS01:S:02:b", N1} + kvcEnde2},
        SSeite{"IdsOfTheVariants",
               {"button(1)$a$ pbutton(2)[1]$b$ none button(3)$c$"},
               TZeilen{"W00:CS01:RS01:S:01:a", "W81:CS01:RS01:S:02:01:b", "W82:CS01:RS01:N1", "W02:CS01:RS01:S:03:c",
                       "LBR:0x04", "FTR:0x01", "HDR:0x01"}},
        SSeite{"IdTrimmed", {"button( 7 )$a$"}, TZeilen{"W00:CS01:RS01:S:07:a", N1} + kvcEnde2},
        SSeite{"IdLargest", {"button(127)$a$"}, TZeilen{"W00:CS01:RS01:S:7f:a", N1} + kvcEnde2},
        SSeite{"IdFromConstant",
               {"button(MAX)$a$"},
               TZeilen{"W00:CS01:RS01:S:64:a", N1} + kvcEnde2,
               {{"u08", "MAX", "100"}}},
        SSeite{"IconNumbers",
               {"button(1)[6]$a$ button(2)[+6]$b$ button(3)[006]$c$ button(4)[-0]$d$ button(5)[255]$e$"},
               TZeilen{"W00:CS01:RS01:S:01:06:a", "W01:CS01:RS01:S:02:06:b", "W02:CS01:RS01:S:03:06:c",
                       "W03:CS01:RS01:S:04:00:d", "W04:CS01:RS01:S:05:ff:e", "LBR:0x05", "FTR:0x01", "HDR:0x01"}},
        SSeite{"IconListDropsEmptyEntries",
               {"button(1)[,light]$a$ button(2)[ LIGHT ,]$b$ button(3)[light,anything]$c$"},
               TZeilen{"W00:CS01:RS01:S:01:06:a", "W01:CS01:RS01:S:02:06:b", "W02:CS01:RS01:S:03:06:c",
                       "LBR:0x03", "FTR:0x01", "HDR:0x01"}},
        SSeite{"PButton", {"pbutton(1)[switch]$A$"}, TZeilen{"W80:CS01:RS01:S:01:01:A", N1} + kvcEnde2},
        SSeite{"TenColumns",
               {"button(0)$a$ button(1)$a$ button(2)$a$ button(3)$a$ button(4)$a$ button(5)$a$ button(6)$a$ "
                "button(7)$a$ button(8)$a$ button(9)$a$"},
               TZeilen{"W00:CS01:RS01:S:00:a", "W01:CS01:RS01:S:01:a", "W02:CS01:RS01:S:02:a",
                       "W03:CS01:RS01:S:03:a", "W04:CS01:RS01:S:04:a", "W05:CS01:RS01:S:05:a",
                       "W06:CS01:RS01:S:06:a", "W07:CS01:RS01:S:07:a", "W08:CS01:RS01:S:08:a",
                       "W09:CS01:RS01:S:09:a", "LBR:0x0a", "FTR:0x01", "HDR:0x01"}},
        SSeite{"CommentsAfterElements",
               {"// note", "/* note */", "button(1)[switch]$On$ // note", "button(2)[switch]$On$ /* note */"},
               TZeilen{"W00:CS01:RS01:S:01:01:On", N1, "W01:CS01:RS01:S:02:01:On", N1} + kvcEnde2}),
    stfnName);

// Shifters take CS02:RS01. D<n> counts the non-empty style entries: "up,,+7" gives D2 and +7 gives
// 07. The m-variant writes E<n> plus I<count> and one length-prefixed label per entry in the first
// bracket.
INSTANTIATE_TEST_SUITE_P(
    Shifters, CSeite,
    ::testing::Values(
        SSeite{"OneStyle", {"shifter(5)[light]$S$"}, TZeilen{"W00:CS02:RS01:D1:05:06:S"} + kvcEnde2},
        SSeite{"TwoStyles", {"shifter(5)[light,switch]$S$"}, TZeilen{"W00:CS02:RS01:D2:05:06:1:01:S"} + kvcEnde2},
        SSeite{"ThreeStyles", {"shifter(5)[up,down,blind]$S$"}, TZeilen{"W00:CS02:RS01:D3:05:02:1:03:08:1:S"} + kvcEnde2},
        SSeite{"FourStylesPVariant",
               {"pshifter(5)[up,down,stop,blind]$S$"},
               TZeilen{"W80:CS02:RS01:D4:05:02:1:03:1:09:1:08:S"} + kvcEnde2},
        SSeite{"TrimmedAndNumbers", {"shifter(5)[ Light , 255 ]$S$"}, TZeilen{"W00:CS02:RS01:D2:05:06:1:ff:S"} + kvcEnde2},
        SSeite{"EmptyEntriesDropped", {"shifter(5)[up,,+7]$S$"}, TZeilen{"W00:CS02:RS01:D2:05:02:1:07:S"} + kvcEnde2},
        SSeite{"MultiShifter",
               {"mshifter(5)[$a$,$b$][up,down,stop,blind]$S$"},
               TZeilen{"W00:CS02:RS01:E4:05:I02:L01:a:L01:b:02:1:03:1:09:1:08:S"} + kvcEnde2},
        SSeite{"MultiShifterPVariant",
               {"mpshifter(5)[$a$][up]$S$"},
               TZeilen{"W80:CS02:RS01:E1:05:I01:L01:a:02:S"} + kvcEnde2}),
    stfnName);

INSTANTIATE_TEST_SUITE_P(
    Sliders, CSeite,
    ::testing::Values(
        SSeite{"WithUnit", {"slider(1)[light]$Dimmer$$%$"}, TZeilen{"W00:CS02:RS01:R:01:06:L06:Dimmer:L01:%"} + kvcEnde2},
        SSeite{"WithoutUnit", {"slider(1)[light]$Dimmer$"}, TZeilen{"W00:CS02:RS01:R:01:06:L06:Dimmer"} + kvcEnde2},
        SSeite{"EmptyLabel", {"slider(1)[light]$$"}, TZeilen{"W00:CS02:RS01:R:01:06:L00:"} + kvcEnde2},
        SSeite{"PVariant", {"pslider(1)[light]$D$"}, TZeilen{"W80:CS02:RS01:R:01:06:L01:D"} + kvcEnde2},
        SSeite{"ThreeByteUnit",
               {"eslider(1)[light](0,0.5,100)$Temp$$\xC2\xB0"
                "C$"},
               TZeilen{"W00:CS02:RS01:RE:01:06:0:0.5:100:L04:Temp:L03:\xC2\xB0"
                       "C"} +
                   kvcEnde2},
        SSeite{"FloatForms",
               {"peslider(1)[light](-10.5,12.50,25000000)$T$$K$"},
               TZeilen{"W80:CS02:RS01:RE:01:06:-10.5:12.5:2.5e+07:L01:T:L01:K"} + kvcEnde2},
        SSeite{"FloatSuffixes",
               {"eslider(1)[light](1f32,5.f16,0.0001)$T$$K$"},
               TZeilen{"W00:CS02:RS01:RE:01:06:1:5:0.0001:L01:T:L01:K"} + kvcEnde2},
        SSeite{"FloatConstant",
               {"eslider(1)[light](0,T0,0.00001)$T$$C$"},
               TZeilen{"W00:CS02:RS01:RE:01:06:0:21.5:1e-05:L01:T:L01:C"} + kvcEnde2,
               {{"f", "T0", "21.5"}}}),
    stfnName);

// Multi-buttons use the T form. I<n> counts the labels of that element only, so the second element
// starts again at I02.
INSTANTIATE_TEST_SUITE_P(
    MultiButtons, CSeite,
    ::testing::Values(
        SSeite{"ThreeLabels",
               {"mbutton(1)[$Aus$,$Ein$,$Auto$][switch]$Modus$"},
               TZeilen{"W00:CS01:RS01:T:01:I03:L03:Aus:L03:Ein:L04:Auto:01:Modus", N1} + kvcEnde2},
        SSeite{"CountRestartsPerElement",
               {"mbutton(1)[$a$,$b$,$c$][switch]$x$ mbutton(2)[$d$,$e$][switch]$y$"},
               TZeilen{"W00:CS01:RS01:T:01:I03:L01:a:L01:b:L01:c:01:x", "W01:CS01:RS01:T:02:I02:L01:d:L01:e:01:y"} +
                   kvcEnde2},
        SSeite{"PVariant", {"mpbutton(1)[$a$][switch]$x$"}, TZeilen{"W80:CS01:RS01:T:01:I01:L01:a:01:x", N1} + kvcEnde2}),
    stfnName);

INSTANTIATE_TEST_SUITE_P(
    Charts, CSeite,
    ::testing::Values(
        SSeite{"Chart",
               {"chart(5)[$0$,$50$,$100$,$kWh$]"},
               TZeilen{"W00:CS02:RS02:C:05:L01:0:L02:50:L03:100:L03:kWh", N2, N2} + kvcEnde2},
        SSeite{"PChart",
               {"pchart(5)[$0$,$50$,$100$,$kWh$]"},
               TZeilen{"W80:CS02:RS02:C:05:L01:0:L02:50:L03:100:L03:kWh", N2, N2} + kvcEnde2},
        SSeite{"MChart",
               {"mchart(5)[double,zoomgraf]( $Power$,line,$Temp$,dots )"},
               TZeilen{"W00:CS02:RS04:M:12:05:L05:Power:0:L04:Temp:1"} + vcfnMal(6, N2) + kvcEnde2},
        SSeite{"MChartHalf",
               {"mchart(5)[Half,leftgraf]($a$,column)"},
               TZeilen{"W00:CS01:RS02:M:20:05:L01:a:3", N1, N2, N1} + kvcEnde2},
        SSeite{"MChartWrittenSize",
               {"mchart(5)[2x3,xy]($a$,dots)"},
               TZeilen{"W00:CS02:RS03:M:08:05:L01:a:1"} + vcfnMal(4, N2) + kvcEnde2},
        SSeite{"MChartNumbers",
               {"mchart(5)[3,8]($a$,2)"},
               TZeilen{"W00:CS03:RS03:M:08:05:L01:a:2"} + vcfnMal(6, N2) +
                   TZeilen{"LBR:0x03", "FTR:0x01", "HDR:0x01"}},
        SSeite{"MpChartLabelWithComma",
               {"mpchart(5)[single,centergraf]($a,b$,linedots)"},
               TZeilen{"W80:CS02:RS02:M:01:05:L03:a,b:2", N2, N2} + kvcEnde2},
        SSeite{"Picture",
               {"picture(4)[2x3,leftgraf]($Bild$,$http://x/y.png$)"},
               TZeilen{"W80:CS02:RS03:M:00:04:L04:Bild:LL000e:http://x/y.png"} + vcfnMal(4, N2) + kvcEnde2},
        SSeite{"TimeChart",
               {"mtimechart(5)[double,scale,64,0,100,0,50]($Temp$,left,1)"},
               TZeilen{"W00:CS02:RS02:A:05:1:2:0040:0:100:0:50:L04:Temp:0:01", N2, N2} + kvcEnde2},
        SSeite{"TimeChartNumericSizeAndGraphs",
               {"mtimechart(5)[3,noscale,200,0,1,0,1]($a$,stack,255u08,$b$,right,7)"},
               TZeilen{"W00:CS02:RS04:A:05:3:3:00c8:0:1:0:1:L01:a:2:ff:L01:b:1:07"} + vcfnMal(6, N2) + kvcEnde2},
        SSeite{"TimeChartConstant",
               {"mtimechart(5)[Double,scale,LEN,0,100,0,50]($T$,left,1)"},
               TZeilen{"W00:CS02:RS02:A:05:1:2:0040:0:100:0:50:L01:T:0:01", N2, N2} + kvcEnde2,
               {{"x16", "LEN", "64"}}},
        SSeite{"HistoryChart",
               {"historychart(5)[single,$Leistung$,3,scaleleft,0,100,$kW$,0,10,$h$]($A$,$B$,right,2)"},
               TZeilen{"W00:CS02:RS01:H:05:L08:Leistung:3:0:0:100:L02:kW:0:10:L01:h:L01:A:L01:B:1:02"} + kvcEnde2}),
    stfnName);

// The input kind is a word or a number: password gives 01, none given gives 00, 9 gives 09, and
// the word is matched without regard to case. Output sizes work like chart sizes: long gives
// CS02:RS06 with 12 - 2 = 10 fillers, 6x2 widens the page to LBR 0x06, and size 0 falls back to
// CS02:RS01. An icon number such as 200 is written as c8.
INSTANTIATE_TEST_SUITE_P(
    InputsOutputs, CSeite,
    ::testing::Values(
        SSeite{"Input", {"webinput(1)[light,password]$Pin$"}, TZeilen{"W00:CS02:RS01:I:01:06:01:Pin"} + kvcEnde2},
        SSeite{"InputDefaultKind", {"webinput(1)[light]$x$"}, TZeilen{"W00:CS02:RS01:I:01:06:00:x"} + kvcEnde2},
        SSeite{"InputKindNumber", {"webinput(1)[light,9]$x$"}, TZeilen{"W00:CS02:RS01:I:01:06:09:x"} + kvcEnde2},
        SSeite{"PInput", {"webpinput(1)[light,PASSWORD]$x$"}, TZeilen{"W80:CS02:RS01:I:01:06:01:x"} + kvcEnde2},
        SSeite{"OutputLong", {"weboutput(1)[long,icon]"}, TZeilen{"W00:CS02:RS06:O:01:1"} + vcfnMal(10, N2) + kvcEnde2},
        SSeite{"OutputWrittenSize",
               {"weboutput(1)[6x2,noicon]"},
               TZeilen{"W00:CS06:RS02:O:01:0"} + vcfnMal(6, N2) + TZeilen{"LBR:0x06", "FTR:0x01", "HDR:0x01"}},
        SSeite{"OutputSquare",
               {"weboutput(1)[3,nocolor]"},
               TZeilen{"W00:CS03:RS03:O:01:2"} + vcfnMal(6, N2) + TZeilen{"LBR:0x03", "FTR:0x01", "HDR:0x01"}},
        SSeite{"OutputSizeNumberZero", {"weboutput(1)[0,icon]"}, TZeilen{"W00:CS02:RS01:O:01:1"} + kvcEnde2},
        SSeite{"OutputIconNumber", {"weboutput(1)[single,200]"}, TZeilen{"W00:CS02:RS01:O:01:c8"} + kvcEnde2}),
    stfnName);

// Both link kinds take a W8x id. A frame is CS04:RS04, and dframe is CS04:RS08 with 32 - 4 = 28
// fillers. In dframe "$$u$$" the link is "u", so LL0001. A page holding only "none" gets no tail
// at all. "empty" adds no line, so a page holding only "empty" compiles to nothing.
INSTANTIATE_TEST_SUITE_P(
    LinksFramesCells, CSeite,
    ::testing::Values(
        SSeite{"Link", {"link(1)[light][$http://a.b$]$Web$"}, TZeilen{"W80:CS01:RS01:X2:01:06:LL000a:http://a.b:Web", N1} + kvcEnde2},
        SSeite{"PageLink", {"plink(1)[light][3]$Seite 3$"}, TZeilen{"W80:CS01:RS01:X1:01:06:03:Seite 3", N1} + kvcEnde2},
        SSeite{"Frame",
               {"frame[$http://cam$]"},
               TZeilen{"W00:CS04:RS04:F1:LL000a:http://cam"} + vcfnMal(12, N2) +
                   TZeilen{"LBR:0x04", "FTR:0x01", "HDR:0x01"}},
        SSeite{"DoubleFrameLinkInDollars",
               {"dframe[$$u$$]"},
               TZeilen{"W00:CS04:RS08:F2:LL0001:u"} + vcfnMal(28, N2) + TZeilen{"LBR:0x04", "FTR:0x01", "HDR:0x01"}},
        SSeite{"NoneOnlyHasNoTail", {"none"}, TZeilen{"W80:CS01:RS01:N1", N1}},
        SSeite{"EmptyFilesNothing", {"button(1)$a$ empty"}, TZeilen{"W00:CS01:RS01:S:01:a", N1} + kvcEnde2},
        SSeite{"EmptyAlone", {"empty"}, TZeilen{}}),
    stfnName);

// Line statements write CS00:RS00 and take an id from the same counter as elements. In
// "LabelsOfTwoRows" the ids run W80, W01, W82, W03. Labels of the same row are joined into one
// entry separated by a newline. A label after the last row still appears, after that row's
// fillers.
INSTANTIATE_TEST_SUITE_P(
    LineStatements, CSeite,
    ::testing::Values(
        SSeite{"Label", {"line $Titel$"}, TZeilen{"W80:CS00:RS00:L:Titel"} + kvcEnde2},
        SSeite{"LabelAboveItsRow",
               {"line $Titel$", "button(1)$a$"},
               TZeilen{"W80:CS00:RS00:L:Titel", "W01:CS01:RS01:S:01:a", N1} + kvcEnde2},
        SSeite{"ArgumentAndLabel", {"line(2)$Titel$"}, TZeilen{"W80:CS00:RS00:L02:Titel"} + kvcEnde2},
        SSeite{"ArgumentOnlyWrittenOnce", {"line(2)"}, TZeilen{"W80:CS00:RS00:L02"} + kvcEnde2},
        SSeite{"Alone", {"line"}, TZeilen{"W80:CS00:RS00:L"} + kvcEnde2},
        SSeite{"TwoLabelsOfOneRow",
               {"line $a$", "line $b$"},
               TZeilen{"W80:CS00:RS00:L:a\nW81:CS00:RS00:L:b"} + kvcEnde2},
        SSeite{"LabelsOfTwoRows",
               {"line $a$", "button(1)$x$", "line $b$", "button(2)$y$"},
               TZeilen{"W80:CS00:RS00:L:a", "W01:CS01:RS01:S:01:x", N1, "W82:CS00:RS00:L:b", "W03:CS01:RS01:S:02:y",
                       N1} +
                   kvcEnde2},
        SSeite{"LabelBelowTheLastRow",
               {"button(1)$x$", "line $b$"},
               TZeilen{"W00:CS01:RS01:S:01:x", N1, "W81:CS00:RS00:L:b"} + kvcEnde2}),
    stfnName);

// Page-level records carry no W id and no tail unless an element follows. An empty group writes no
// GRP line. Design names ignore case, so "Blue" and "blue" both give 0x1. A user named again
// without a password keeps the last password given for that name. header/footer move their record
// to the front, wherever they stand, and drop the default one from the tail. A header link may
// come from a text constant of kind "c". fastinit writes nothing.
INSTANTIATE_TEST_SUITE_P(
    PageRecords, CSeite,
    ::testing::Values(
        SSeite{"Page", {"page(3)[$Haus$,$Licht$]"}, TZeilen{"GRP:Haus", "PGE:0x03:Licht"}},
        SSeite{"PageEmptyGroup", {"page(1)[$$,$Start$]"}, TZeilen{"PGE:0x01:Start"}},
        SSeite{"PageBlanksAroundComma", {"page(1)[$G$ , $P$]"}, TZeilen{"GRP:G", "PGE:0x01:P"}},
        SSeite{"Design", {"design $Blue$"}, TZeilen{"DSN:0x1"}},
        SSeite{"DesignLinks", {"design $BLACK$[$http://l$][$fmt$]"}, TZeilen{"DSN:0x2:LL0008:http://l:LL0003:fmt"}},
        SSeite{"DesignEmptyLink", {"design $blue$[$$]"}, TZeilen{"DSN:0x1:LL0000:"}},
        SSeite{"Zoom", {"mobilezoom(100)", "mobilezoom(255)"}, TZeilen{"MOZ:0x64", "MOZ:0xff"}},
        SSeite{"UsersKeepTheirPassword",
               {"user $gast$", "user $admin$[geheim]", "user $admin$", "user $gast$[pw]", "user $admin$[geheim]"},
               TZeilen{"USR:gast", "USR:admin:geheim", "USR:admin:geheim", "USR:gast:pw", "USR:admin:geheim"}},
        SSeite{"Navlogo",
               {"navlogo(1)", "navlogo(1)$logo.png$", "navlogo(2)$$"},
               TZeilen{"NAV:0x01", "NAV:0x01:LL0008:logo.png", "NAV:0x02:LL0000:"}},
        SSeite{"Responsive", {"responsive(2)"}, TZeilen{"RSP:0x02"}},
        SSeite{"Titlebarlogo", {"titlebarlogo(3)$t.png$"}, TZeilen{"TIT:0x03:LL0005:t.png"}},
        SSeite{"HeaderReplacesDefault",
               {"header(2)", "button(1)$a$"},
               TZeilen{"HDR:0x02", "W00:CS01:RS01:S:01:a", N1, "LBR:0x02", "FTR:0x01"}},
        SSeite{"FooterReplacesDefault",
               {"footer(1)", "button(1)$a$"},
               TZeilen{"FTR:0x01", "W00:CS01:RS01:S:01:a", N1, "LBR:0x02", "HDR:0x01"}},
        SSeite{"HeaderAfterElement",
               {"button(1)$a$ header(2)"},
               TZeilen{"HDR:0x02", "W00:CS01:RS01:S:01:a", N1, "LBR:0x02", "FTR:0x01"}},
        SSeite{"HeaderLinkIsATextConstant",
               {"header(2)$LINK$"},
               TZeilen{"HDR:0x02:LL0008:http://h"},
               {{"c", "LINK", "http://h"}}},
        SSeite{"FastInit", {"fastinit"}, TZeilen{}},
        SSeite{"TimeChartColors",
               {"timechartcolor 2#10FF56", "timechartcolor 4#00ff00", "timechartcolor 0#00ff00"},
               TZeilen{"TCC:2:10FF56", "TCC:4:00ff00", "TCC:0:00ff00"}},
        SSeite{"RecordsBeforeAnElementAreKept",
               {"page(1)[$G$,$P$] button(1)$a$", "timechartcolor 1#00ff00 none"},
               TZeilen{"GRP:G", "PGE:0x01:P", "TCC:1:00ff00", "W00:CS01:RS01:S:01:a", N1, "W81:CS01:RS01:N1", N1} +
                   kvcEnde2}),
    stfnName);

// A new source line starts below the tallest element of the previous one. In the first case the
// 2x2 output sets row 2 to N2 N2 N1, so button(3) goes to row 3 and the page widens to 3 columns.
// compact(on) lets a later element fill the free cell beside the tall one instead. Any other value
// in the tests, including "ein", leaves compact off.
INSTANTIATE_TEST_SUITE_P(
    Layout, CSeite,
    ::testing::Values(
        SSeite{"NextLineBelowTheTallest",
               {"weboutput(1)[double,icon] button(2)$b$", "button(3)$c$"},
               TZeilen{"W00:CS02:RS02:O:01:1", "W01:CS01:RS01:S:02:b", N2, N2, N1, "W02:CS01:RS01:S:03:c", N1, N1,
                       "LBR:0x03", "FTR:0x01", "HDR:0x01"}},
        SSeite{"CompactFillsBesideATallElement",
               {"compact(on)", "weboutput(1)[double,icon]", "button(2)$b$"},
               TZeilen{"W00:CS02:RS02:O:01:1", N1, N2, N2, "W01:CS01:RS01:S:02:b", "LBR:0x03", "FTR:0x01", "HDR:0x01"}},
        SSeite{"CompactSwitchedOff",
               {"compact(ON)", "compact(0)", "weboutput(1)[double,icon]", "button(2)$b$"},
               TZeilen{"W00:CS02:RS02:O:01:1", N2, N2, "W01:CS01:RS01:S:02:b", N1} + kvcEnde2},
        SSeite{"CompactLineWithoutElementKeepsTheRow",
               {"compact(ein)", "button(1)$a$", "fastinit", "button(2)$b$"},
               TZeilen{"W00:CS01:RS01:S:01:a", N1, "W01:CS01:RS01:S:02:b", N1} + kvcEnde2}),
    stfnName);

using CWebSeite = NWebTest::CWebTest;

// Pages of a section: page records first, ids from 0 on every page, the
// group record only where the group changes, the tail once per page.
TEST_F(CWebSeite, SectionOfPages) {
  // On a page of a section, ids restart at W00. "GRP:A" is written again only after group B came
  // between. Page 3 has no element and gets no tail, and page 4 gets only its header record.
  const TZeilen vcWeb = NWebTest::vcfnSektion({"// Web", "", "page(1)[$A$,$Eins$]", "button(1)$a$",
                                                "page(2)[$A$,$Zwei$]", "button(2)$b$", "page(3)[$B$,$Drei$]",
                                                "page(4)[$A$,$Vier$]", "header(1)"});
  EXPECT_EQ(vcWeb, (TZeilen{"GRP:A", "PGE:0x01:Eins", "W00:CS01:RS01:S:01:a", N1, "LBR:0x02", "FTR:0x01", "HDR:0x01",
                            "PGE:0x02:Zwei", "W00:CS01:RS01:S:02:b", N1, "LBR:0x02", "FTR:0x01", "HDR:0x01",
                            "GRP:B", "PGE:0x03:Drei", "GRP:A", "PGE:0x04:Vier", "HDR:0x01"}));
  // The profile counts keywords over the whole section: two buttons and four pages.
  EXPECT_EQ((*NWeb::pmpfnProfileDatenWeb()), (std::map<std::string, int>{{"button", 2}, {"page", 4}}));
}

// The page grid of 100 x 100 cells is made by the first page: start-up and
// a program without a web section build none, and the reset between runs
// makes none either.
TEST_F(CWebSeite, TheGridIsMadeByThePageNotAtStartUp) {
  // As at start-up.
  NWebIntern::vcMatrix.clear();
  // Reset must not build the grid by itself, so both grids are cleared first to stand for
  // start-up. The emptiness checks then prove that the reset created nothing.
  NWebIntern::vcMatrixOut.clear();
  NWeb::vfnWebZuruecksetzen();
  EXPECT_TRUE(NWebIntern::vcMatrix.empty());
  EXPECT_TRUE(NWebIntern::vcMatrixOut.empty());
  // Compiling a section that has a page builds both grids at kuRasterGroesse cells.
  NWebTest::vcfnSektion({"page(1)[$A$,$Eins$]", "button(1)$a$"});
  EXPECT_EQ(NWebIntern::vcMatrix.size(), NWebIntern::kuRasterGroesse);
  EXPECT_EQ(NWebIntern::vcMatrixOut.size(), NWebIntern::kuRasterGroesse);
}

TEST_F(CWebSeite, SectionKeepsOnlyItsPageLines) {
  TZeilen vcZeilen = {"page(1)[$A$,$Eins$]", "button(1)$a$", "  PAGE(2)[$A$,$Zwei$]"};
  TZeilen vcWeb;
  // After the expansion, vcZeilen keeps only the page statements. The match ignores case and
  // leading blanks ("  PAGE(2)...").
  NWeb::ifnExpandWebServer(vcZeilen, vcWeb, NWebTest::sfnQuelle(vcZeilen), 0);
  EXPECT_EQ(vcZeilen, (TZeilen{"page(1)[$A$,$Eins$]", "  PAGE(2)[$A$,$Zwei$]"}));
}

// Header and footer statements hold for the rest of the run, also for the
// pages of later sections.
TEST_F(CWebSeite, HeaderOfAnEarlierSectionHolds) {
  // footer(3) from this earlier section still holds, so the later page's tail has no FTR record,
  // neither the default nor 0x03.
  NWebTest::vcfnSektion({"page(1)[$A$,$Eins$]", "footer(3)"});
  EXPECT_EQ(NWebTest::vcfnSektion({"page(2)[$A$,$Zwei$]", "button(1)$a$"}),
            (TZeilen{"PGE:0x02:Zwei", "W00:CS01:RS01:S:01:a", N1, "LBR:0x02", "HDR:0x01"}));
}

// A page clears only the cells of the grid that the pages before it wrote:
// each page gives the lines it gives after a fresh start, whatever page
// came before it (tall, wide, compact, with line labels or none at all).
TEST_F(CWebSeite, PageAfterAnyPageStartsWithAnEmptyGrid) {
  // Seven sample pages are compiled first each from a fresh start, and then after each of the
  // seven others, giving 49 ordered pairs. Every result must equal the fresh one.
  auto vcfnZeilen = [](const std::string& stZeile, std::size_t n) { return TZeilen(n, stZeile); };
  const std::vector<TZeilen> vcSeiten = {
      vcfnZeilen("button(1)$a$ button(2)$b$ button(3)$c$ button(4)$d$ button(5)$e$", 25),
      {"compact(on)", "weboutput(1)[quad,icon] button(2)$a$", "button(3)$b$", "button(4)$c$ button(5)$d$"},
      {"line $Eins$", "button(1)$a$", "line $Zwei$", "weboutput(2)[double,icon]"},
      {"button(1)$a$"},
      vcfnZeilen("weboutput(1)[quad,icon]", 20),
      {"// nichts"},
      {"mchart(1)[long,leftgraf]($L$,line,$B$,column) button(2)$x$", "compact(on)", "button(3)$y$"},
  };
  // A fresh start: no grid yet, as after start-up (the first page makes it).
  const auto vfnFrisch = [] {
    // Reset runs before the clears, so each run starts without a grid exactly as at start-up, even
    // if the reset touched the grids.
    NWeb::vfnWebZuruecksetzen();
    NWebIntern::vcMatrix.clear();
    NWebIntern::vcMatrixOut.clear();
  };
  std::vector<TZeilen> vcFrisch;
  for (const TZeilen& vcSeite : vcSeiten) {
    vfnFrisch();
    vcFrisch.push_back(NWebTest::vcfnSeite(vcSeite));
  }
  for (std::size_t uVorher = 0; uVorher < vcSeiten.size(); ++uVorher) {
    for (std::size_t uDanach = 0; uDanach < vcSeiten.size(); ++uDanach) {
      // Labels a failure with the pair, for example "4 then 1", because all 49 checks share one
      // test.
      SCOPED_TRACE(std::to_string(uVorher) + " then " + std::to_string(uDanach));
      vfnFrisch();
      NWebTest::vcfnSeite(vcSeiten[uVorher]);
      EXPECT_EQ(NWebTest::vcfnSeite(vcSeiten[uDanach]), vcFrisch[uDanach]);
    }
  }
}

TEST_F(CWebSeite, OldSinglePageSectionWarns) {
  ::testing::internal::CaptureStdout();
  // A section without any page statement still compiles its elements like a page, but prints a
  // warning.
  const TZeilen vcWeb = NWebTest::vcfnSektion({"button(1)$a$"});
  const std::string stKonsole = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(vcWeb, (TZeilen{"W00:CS01:RS01:S:01:a", N1} + kvcEnde2));
  // The banner is " !! ** !!" followed by 12 repeats of "  ** !!", and the expected output ends
  // with a blank and the warning line.
  std::string stBanner = " !! ** !!";
  for (int i = 0; i < 12; ++i) stBanner += "  ** !!";
  EXPECT_EQ(stKonsole, "\n" + stBanner + " \n !Warnung: Nutzung des älteren Webservermodul 1.0 - keine Seite (page) "
                                         "definiert.\n");
}

TEST_F(CWebSeite, SectionOfCommentsOnlyIsSilent) {
  ::testing::internal::CaptureStdout();
  // Comments and blank lines alone give no web lines and print nothing, not even the warning.
  EXPECT_TRUE(NWebTest::vcfnSektion({"// nichts", "", "/* auch nichts */"}).empty());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(CWebSeite, ProfileCountsByKeyword) {
  // Keywords are counted in lower case, so "BUTTON" counts as button. frame and picture are not
  // counted here, and the single mpchart statement is expected to count 2.
  NWebTest::vcfnSeite({"frame[$a$]", "dframe[$b$]", "picture(1)[single,xy]($a$,$b$)", "mpchart(2)[single,xy]($a$,line)",
                       "BUTTON(3)$x$"});
  EXPECT_EQ((*NWeb::pmpfnProfileDatenWeb()),
            (std::map<std::string, int>{{"button", 1}, {"dframe", 1}, {"mpchart", 2}}));
}

// The debug copy of the grid as the page compiler hands it to the printer.
struct SDruck {
  // Rows and columns actually used on the page, not the size of the whole grid.
  unsigned uZeilen = 0;
  unsigned uSpalten = 0;
  std::vector<std::vector<std::string>> vcRaster;
  std::string stSeite;
  std::string stGruppe;
};
SDruck gsDruck;
void vfnDruck(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcRaster,
              const std::string& stSeite, const std::string& stGruppe) {
  // Each call overwrites the global copy, so after a section only the last printed page remains.
  gsDruck = SDruck{uZeilen, uSpalten, vcRaster, stSeite, stGruppe};
}

TEST_F(CWebSeite, DebugGridShowsIdsAndMarks) {
  // The previous printer and the debug option are restored before the checks, so later tests see
  // the old printer and debug printing off.
  const NWeb::TRasterDruck pfnVorher = NWeb::pfnRasterDruck();
  NWeb::vfnRasterDruckSetzen(&vfnDruck);
  sOptions.bDebugWebDesign = true;
  NWebTest::vcfnSektion({"page(7)[$Haus$,$Licht$]", "weboutput(12)[double,icon] button(3)$b$", "none"});
  sOptions.bDebugWebDesign = false;
  NWeb::vfnRasterDruckSetzen(pfnVorher);
  // The 2x2 output and the button fill 3 columns of rows 1 and 2, and "none" starts row 3 below
  // them. This gives a 3 x 3 grid. The page number is printed as two digits, "07".
  EXPECT_EQ(gsDruck.uZeilen, 3u);
  EXPECT_EQ(gsDruck.uSpalten, 3u);
  EXPECT_EQ(gsDruck.stSeite, "07");
  EXPECT_EQ(gsDruck.stGruppe, "Haus");
  // A cell holding an element's first cell shows its keyword and number. Its other cells show "-"
  // to the right and "|" below, and empty cells show "o".
  const std::vector<std::vector<std::string>> vcErwartet = {
      {"weboutput (12)", "-", "button (3)"}, {"|", "|", "o"}, {"none (3)", "o", "o"}};
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(gsDruck.vcRaster[r][c], vcErwartet[r][c]) << r << "," << c;
}

}  // namespace
