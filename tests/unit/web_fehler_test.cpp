// Web lines that are refused: the errors that the actions raise (number and
// text), the lines that the grammar cannot read to their end (the unread
// rest), the user errors that end the run, and the syntax reports.
#include <array>

#include "web_test_helfer.h"

namespace {

using NWebTest::TZeilen;

// These texts are the action errors that sfnAusgang returns. The ones ending in ">" are completed
// by each case with the offending text and "<".
const std::string kstUnbekannt = "Variable unbekannt, falscher Datentyp oder keine konstante Initialisierung";
const std::string kstZuGross = "Vorgabewert zu groß für gegebenen Datentyp";
const std::string kstZuKlein = "Vorgabewert zu klein für gegebenen Datentyp";
const std::string kstArgument = "Das Argument ist nicht vorhanden bzw. ist ungültig. => >";
const std::string kstGrafik = "Das Grafik-Element ist nicht vorhanden. => >";
const std::string kstChartArg = "Das Chart-Argument ist nicht vorhanden oder ungültig. => >";
const std::string kstGroesse = "Größenangabe des Webelements ungültig >";

// One refused input. kstName becomes the gtest name through stfnName, so it must be unique within
// an instantiation and consist of letters, digits or underscores only.
struct SFehler {
  const char* kstName;
  TZeilen vcQuelle;
  int iNummer;  // 4: the grammar stopped; stText is then the unread rest
  std::string stText;
  // Triples of type, name and value, entered into NWebTest::mpKonstanten before the lines run, so
  // the lines can use declared constants.
  std::vector<std::array<std::string, 3>> vcKonstanten = {};
};
// Lets gtest print a failing case by its name instead of the struct's raw bytes.
void PrintTo(const SFehler& s, std::ostream* pAus) { *pAus << s.kstName; }

class CFehler : public NWebTest::CWebTest, public ::testing::WithParamInterface<SFehler> {};

TEST_P(CFehler, NumberAndText) {
  // This is stored as mpKonstanten[type][name] = value. Lookups are by type, which is why
  // ConstantOfAnotherType fails.
  for (const auto& k : GetParam().vcKonstanten) NWebTest::mpKonstanten[k[0]][k[1]] = k[2];
  // sfnAusgang runs the lines and returns the first error's number and text. An accepted input
  // gives 0 and an empty text (LimitsRestartPerLine).
  const NWebTest::SAusgang ausgang = NWebTest::sfnAusgang(GetParam().vcQuelle);
  EXPECT_EQ(ausgang.iNummer, GetParam().iNummer);
  EXPECT_EQ(ausgang.stText, GetParam().stText);
}

std::string stfnName(const ::testing::TestParamInfo<SFehler>& info) { return info.param.kstName; }

// With number 4, the text is whatever the grammar left unread. "buttons(1)..." stops after
// "button", leaving "s(1)[switch]$On$". A text ends at its second dollar, leaving "b$". A comment
// at the start of a line, or an empty argument, leaves the whole line unread. When the first line
// is accepted, the second reports only its own text.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CFehler,
    ::testing::Values(
        SFehler{"KeywordRunsOn", {"buttons(1)[switch]$On$"}, 4, "s(1)[switch]$On$"},
        SFehler{"StyleWithoutText", {"button(1)[switch]"}, 4, ""},
        SFehler{"PVariantNeedsStyle", {"pbutton(1)$On$"}, 4, "$On$"},
        SFehler{"NoSuchElement", {"webpoutput(1)[single,icon]"}, 4, "webpoutput(1)[single,icon]"},
        SFehler{"CommentOpensTheLine", {"/* note */ button(1)[switch]$On$"}, 4, "/* note */ button(1)[switch]$On$"},
        SFehler{"UnclosedComment", {"/* note"}, 4, "/* note"},
        SFehler{"ArgumentEndsAtFirstParenthesis", {"button(1)b)[switch]$On$"}, 4, "b)[switch]$On$"},
        SFehler{"TextEndsAtSecondDollar", {"button(1)$a$b$"}, 4, "b$"},
        SFehler{"EmptyZoom", {"mobilezoom()"}, 4, "mobilezoom()"},
        SFehler{"EmptyCompact", {"compact()"}, 4, "compact()"},
        SFehler{"PointFirstIsNoNumber", {"mtimechart(5)[double,scale,64,0,.5,0,50]($T$,left,1)"}, 4, ",.5,0,50]($T$,left,1)"},
        SFehler{"SuffixIsLowerCase", {"mtimechart(5)[double,scale,64,0,1,0,1]($T$,left,12U08)"}, 4, "U08)"},
        SFehler{"TimeChartNeedsAGraph", {"mtimechart(5)[double,scale,64,0,1,0,1]()"}, 4, "]()"},
        SFehler{"LaterLineReportsItsOwnText", {"button(1)$a$", "xyz"}, 4, "xyz"}),
    stfnName);

// Number 62 carries the message plus ">value<". Ids run 0..127, pages 1..99, zoom 1..255, compact
// 0..127, chart byte values 0..255 and lengths 32..256. An id of -1 is reported as too large, not
// too small. Constant names are case-sensitive: "max" misses the declared "MAX". The compact
// argument is lower-cased and trimmed before lookup, so "AN" is not found and blanks are dropped.
// A constant whose value cannot be read ("0x10") gets a message without the data type wording.
INSTANTIATE_TEST_SUITE_P(
    Values, CFehler,
    ::testing::Values(
        SFehler{"IdTooLarge", {"button(128)$a$"}, 62, kstZuGross + " [0:127] >128<"},
        SFehler{"IdNegative", {"button(-1)$a$"}, 62, kstZuGross + " [0:127] >-1<"},
        SFehler{"IdUndeclared", {"button(abc)$a$"}, 62, kstUnbekannt + " >abc<"},
        SFehler{"IdOtherCase", {"button(max)$a$"}, 62, kstUnbekannt + " >max<", {{"u08", "MAX", "100"}}},
        SFehler{"IdEmpty", {"button()$a$"}, 62, kstUnbekannt + " ><"},
        SFehler{"ConstantNotANumber",
                {"button(BAD)$a$"},
                62,
                "Variable unbekannt oder keine konstante Initialisierung >BAD<",
                {{"u08", "BAD", "0x10"}}},
        SFehler{"ConstantOfAnotherType",
                {"mtimechart(5)[double,scale,MAX,0,1,0,1]($a$,left,1)"},
                62,
                kstUnbekannt + " >MAX<",
                {{"u08", "MAX", "100"}}},
        SFehler{"ResponsiveEmpty", {"responsive()"}, 62, kstUnbekannt + " ><"},
        SFehler{"LineArgumentList", {"line(2,3)"}, 62, kstUnbekannt + " >2,3<"},
        SFehler{"PageTooLarge", {"page(100)[$a$,$b$]"}, 62, kstZuGross + " [1:99] >100<"},
        SFehler{"PageZero", {"page(0)[$a$,$b$]"}, 62, kstZuKlein + " [1:99] >0<"},
        SFehler{"PageLink", {"plink(1)[light][100]$a$"}, 62, kstZuGross + " [1:99] >100<"},
        SFehler{"ZoomZero", {"mobilezoom(0)"}, 62, kstZuKlein + " [1:255] >0<"},
        SFehler{"ZoomTooLarge", {"mobilezoom(256)"}, 62, kstZuGross + " [1:255] >256<"},
        SFehler{"CompactTooLarge", {"compact(200)"}, 62, kstZuGross + " [0:127] >200<"},
        SFehler{"CompactBlanksInside", {"compact( on )"}, 62, kstUnbekannt + " >on<"},
        SFehler{"CompactConstantLowerCased", {"compact(AN)"}, 62, kstUnbekannt + " >an<", {{"u08", "AN", "1"}}},
        SFehler{"Byte", {"mtimechart(5)[double,scale,64,0,1,0,1]($a$,left,256)"}, 62, kstZuGross + " [0:255] >256<"},
        SFehler{"Length", {"mtimechart(5)[double,scale,31,0,1,0,1]($a$,left,1)"}, 62, kstZuKlein + " [32:256] >31<"},
        SFehler{"Float32",
                {"peslider(1)[light](1000000000000000000000000000000000000000,0,0)$a$$b$"},
                62,
                kstZuGross + " [-3.4028235e38:3.4028235e38] >1000000000000000000000000000000000000000<"},
        SFehler{"Float16", {"eslider(1)[light](0,70000,1)$a$$b$"}, 62, kstZuGross + " [-65504:65504] >70000<"},
        SFehler{"Float16Negative", {"eslider(1)[light](0,-70000,1)$a$$b$"}, 62, kstZuKlein + " [-65504:65504] >-70000<"},
        SFehler{"FloatNameNan", {"eslider(1)[light](0,nan,1)$a$$b$"}, 62, kstUnbekannt + " >nan<"},
        SFehler{"HeaderLinkUndeclared", {"header(1)$abc$"}, 62, kstUnbekannt + " >abc<"},
        SFehler{"PictureLinkUndeclared", {"picture(1)[single,xy]($a$,http://x)"}, 62, kstUnbekannt + " >http://x<"},
        SFehler{"TimeChartSizeTooLarge", {"mtimechart(5)[300,scale,64,0,1,0,1]($a$,left,1)"}, 54, kstArgument + "300<"},
        SFehler{"TimeChartSizeEmpty", {"mtimechart(5)[,scale,64,0,1,0,1]($a$,left,1)"}, 54, kstArgument + "<"},
        SFehler{"TimeChartSizeWithoutCells",
                {"mtimechart(5)[200,scale,64,0,1,0,1]($a$,left,1)"},
                118,
                kstGroesse + "200<"},
        SFehler{"GraphNumber", {"timechartcolor 5#00ff00"}, 113, "Maximal 4 Grafen für die Farbwahl erlaubt."},
        SFehler{"GraphNumberUnreadable", {"timechartcolor 1 2#00ff00"}, 113, "Maximal 4 Grafen für die Farbwahl erlaubt."},
        SFehler{"ColourFiveDigits", {"timechartcolor 1#00ff0"}, 113, "6-Stelligen Farbcode in der Form #10FF56 erwartet."},
        SFehler{"ColourSevenDigits", {"timechartcolor 1#00ff000"}, 113, "6-Stelligen Farbcode in der Form #10FF56 erwartet."},
        SFehler{"ColourNone", {"timechartcolor 1#"}, 113, "6-Stelligen Farbcode in der Form #10FF56 erwartet."},
        SFehler{"ColourBlankAfterMark", {"timechartcolor 1# ff8800"}, 113, "6-Stelligen Farbcode in der Form #10FF56 erwartet."},
        SFehler{"ColourBlankBetweenDigits",
                {"timechartcolor 1#ff 8800"},
                113,
                "6-Stelligen Farbcode in der Form #10FF56 erwartet."}),
    stfnName);

// Icon errors show the icon lower-cased ("Lamp" becomes "lamp") and with blanks trimmed (a blank
// entry shows as empty). Numbers such as 256, -1 and hex, and mixed digit and letter names, are
// all refused. Size errors show the size upper-cased (nxm as NXM). A chart needs exactly four
// $-framed labels of at most 16 characters; three give 55, five give 59. A blank before the
// opening dollar counts as unframed. A graph label of 128 bytes gives 74.
INSTANTIATE_TEST_SUITE_P(
    Styles, CFehler,
    ::testing::Values(
        SFehler{"UnknownIcon", {"button(1)[lamp]$a$"}, 54, kstGrafik + "lamp<"},
        SFehler{"UnknownIconShownLowerCase", {"button(1)[Lamp]$a$"}, 54, kstGrafik + "lamp<"},
        SFehler{"Icon256", {"button(1)[256]$a$"}, 54, kstGrafik + "256<"},
        SFehler{"IconMinusOne", {"button(1)[-1]$a$"}, 54, kstGrafik + "-1<"},
        SFehler{"IconDigitLetter", {"button(1)[1a]$a$"}, 54, kstGrafik + "1a<"},
        SFehler{"IconLetterDigit", {"button(1)[a1]$a$"}, 54, kstGrafik + "a1<"},
        SFehler{"IconHex", {"button(1)[0x1f]$a$"}, 54, kstGrafik + "0x1f<"},
        SFehler{"IconTwoNumbers", {"button(1)[1 2]$a$"}, 54, kstGrafik + "1 2<"},
        SFehler{"IconOfBlanks", {"button(1)[ ,light]$a$"}, 54, kstGrafik + "<"},
        SFehler{"IconListOfCommas", {"button(1)[,]$a$"}, 55, "Zu wenig Argumente. => >,<"},
        SFehler{"IconListTooLong", {"button(1)[light,blind,mail]$a$"}, 59, "Zu viele Argumente."},
        SFehler{"InputKind", {"webinput(1)[light,hidden]$a$"}, 54, kstGrafik + "hidden<"},
        SFehler{"ShifterIcon", {"shifter(1)[256]$a$"}, 54, kstGrafik + "256<"},
        SFehler{"ShifterBlankEntry", {"shifter(1)[up, ,down]$a$"}, 54, kstGrafik + "<"},
        SFehler{"ShifterBlankInside", {"shifter(1)[li ght]$a$"}, 54, kstGrafik + "li ght<"},
        SFehler{"ShifterHex", {"shifter(1)[0x10]$a$"}, 54, kstGrafik + "0x10<"},
        SFehler{"ShifterFiveStyles",
                {"shifter(1)[up,down,stop,blind,light]$a$"},
                59,
                "Zu viele Argumente. => >up,down,stop,blind,light<"},
        SFehler{"ShifterCommasOnly", {"shifter(1)[,]$a$"}, 55, "Zu wenig Argumente. => >,<"},
        SFehler{"ChartThreeLabels", {"chart(1)[$a$,$b$,$c$]"}, 55, "Zu wenig Argumente. => >c<"},
        SFehler{"ChartCommasOnly", {"chart(1)[,,,]"}, 55, "Zu wenig Argumente. => >,,,<"},
        SFehler{"ChartFiveLabels", {"chart(1)[$a$,$b$,$c$,$d$,$e$]"}, 59, "Zu viele Argumente. => >d<"},
        SFehler{"ChartBlankBeforeLabel",
                {"chart(1)[$a$, $b$,$c$,$d$]"},
                57,
                "Beschriftungstext muss  mit $-Zeichen eingerahmt werden. => > $b$<"},
        SFehler{"ChartLabelWithComma",
                {"chart(1)[$a,b$,$c$,$d$,$e$]"},
                57,
                "Beschriftungstext muss  mit $-Zeichen eingerahmt werden. => >$a<"},
        SFehler{"ChartLabelTooLong",
                {"chart(1)[$a$,$b$,$c$,$12345678901234567$]"},
                57,
                "Beschriftung mit max. 16 Zeichen erlaubt. => >$12345678901234567$<"},
        SFehler{"ChartSizeNxM", {"mchart(1)[nxm,leftgraf]($a$,line)"}, 118, kstGroesse + "NXM<"},
        SFehler{"ChartSizeQuad", {"mchart(1)[quad,leftgraf]($a$,line)"}, 118, kstGroesse + "QUAD<"},
        SFehler{"OutputSizeUnknown", {"weboutput(1)[big,icon]"}, 118, kstGroesse + "BIG<"},
        SFehler{"WrittenSizeNegative", {"mchart(1)[-1x2,leftgraf]($a$,line)"}, 54, kstArgument + "-1X2<"},
        SFehler{"WrittenSizeZero", {"mchart(1)[0x2,leftgraf]($a$,line)"}, 54, kstArgument + "0X2<"},
        SFehler{"GraphStyleWithBlank", {"mchart(1)[double,zoom graf]($a$,line)"}, 54, kstChartArg + "zoom graf<"},
        SFehler{"GraphStyleNumberWithoutName", {"mchart(1)[double,3]($a$,line)"}, 54, kstChartArg + "3<"},
        SFehler{"LineStyleNumberWithoutName", {"mchart(1)[double,XY]($a$,4)"}, 54, kstChartArg + "4<"},
        SFehler{"GraphLabelTooLong",
                {"mchart(1)[double,xy]($" + std::string(128, 'g') + "$,line)"},
                74,
                "Maximale Länge des eingebauten WebInterfaces: 127 Bytes => >" + std::string(128, 'g') + "<"},
        SFehler{"EmptyLabel", {"button(1)[light]$$"}, 98, "Beschriftungstext fehlt"},
        SFehler{"EmptyPageLinkLabel", {"plink(1)[light][2]$$"}, 98, "Beschriftungstext fehlt"}),
    stfnName);

// A user's password must stay the same on every declaration; the report masks it. navlogo and line
// may only open a line (56), and nothing may follow navlogo or line (58).
INSTANTIATE_TEST_SUITE_P(
    Statements, CFehler,
    ::testing::Values(
        SFehler{"UnknownDesign", {"design $green$"}, 87, "Das Design ist nicht vorhanden: => >green<"},
        SFehler{"DesignWithBlanks", {"design $ blue $"}, 87, "Das Design ist nicht vorhanden: => > blue <"},
        SFehler{"PasswordChanges",
                {"user $admin$[geheim]", "user $admin$[anders]"},
                101,
                "Passwort nicht konstant: => >admin-[****]<"},
        SFehler{"NavlogoAfterElement", {"button(1)$a$ navlogo(1)"}, 56, "Anweisung nur am Anfang der Zeile"},
        SFehler{"ElementAfterNavlogo",
                {"navlogo(1) button(1)$a$"},
                58,
                "Keine weiteren Zeichen/Anweisungen erlaubt (Leerzeichen beachten)."},
        SFehler{"LineAfterElement", {"button(1)$a$ line $x$"}, 56, "Anweisung nur am Anfang der Zeile"},
        SFehler{"ElementAfterLine",
                {"line button(1)$a$"},
                58,
                "Keine weiteren Zeichen/Anweisungen erlaubt (Leerzeichen beachten)."},
        SFehler{"LineStatementsPerLine",
                {[] {
                  std::string st;
                  // 128 statements, one more than the 127 a line may hold.
                  for (int i = 0; i < 128; ++i) st += "line ";
                  return st;
                }()},
                53,
                "Maximalanzahl Elemente bei Nutzung des eingebauten WebInterfaces überschritten für line"},
        SFehler{"NavlogosPerLine",
                {[] {
                  std::string st;
                  for (int i = 0; i < 128; ++i) st += "navlogo(1) ";
                  return st;
                }()},
                53,
                "Maximalanzahl Elemente bei Nutzung des eingebauten WebInterfaces überschritten für navlogo"},
        SFehler{"ElementsPerPage",
                [] {
                  // Twelve lines of ten buttons make 120 numbered elements. The thirteenth line
                  // adds eight after "none", 128 in all, one over the page limit.
                  TZeilen vc(12, "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ "
                                 "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$");
                  vc.push_back("none button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ "
                               "button(1)$a$ button(1)$a$");
                  return vc;
                }(),
                53,
                "Maximal 127 Elemente bei Nutzung des eingebauten WebInterfaces möglich"},
        SFehler{"LineStatementsCountPerPage",
                [] {
                  TZeilen vc(12, "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ "
                                 "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$");
                  // Nine line statements on top of the 120 elements pass the 127 limit of the
                  // page.
                  for (int i = 0; i < 9; ++i) vc.push_back("line $a$");
                  return vc;
                }(),
                53,
                "Maximal 127 Elemente bei Nutzung des eingebauten WebInterfaces möglich"},
        // With a keyword that takes no element number: line statements
        // also count toward the 127 numbered elements of the page.
        SFehler{"LimitsRestartPerLine",
                [] {
                  std::string st;
                  // 100 per line stays under the per-line limit of 127, and the second line passes
                  // too because the count starts over on each line.
                  for (int i = 0; i < 100; ++i) st += "navlogo(1) ";
                  return TZeilen{st, st};
                }(),
                0,
                ""},
        SFehler{"NoneDoesNotCount",
                [] {
                  TZeilen vc(12, "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ "
                                 "button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$");
                  // 120 plus seven buttons make exactly 127, which is allowed. The two "none"
                  // statements do not count.
                  vc.push_back("none none button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ button(1)$a$ "
                               "button(1)$a$ button(1)$a$");
                  return vc;
                }(),
                0,
                ""}),
    stfnName);

// ---- Errors that end the run at once ----

using CWebEnde = NWebTest::CWebTest;

// A label of exactly uBytes bytes, so limits are hit to the byte.
std::string stfnLabel(std::size_t uBytes) { return std::string(uBytes, 'x'); }
// n characters that each take two bytes in UTF-8.
std::string stfnUmlaute(std::size_t n) {
  std::string st;
  for (std::size_t i = 0; i < n; ++i) st += "\xC3\xA4";
  return st;
}

// Each text sits exactly on its limit and must pass: 127 bytes for a styled button, 123 for a
// plain one, 253 for line, 3 bytes for a slider unit (one two-byte character plus "C"), 31 for a
// time chart label, 127 for mbutton, 2047 for link, 16 characters for a chart label, and 127 bytes
// (or 63 two-byte characters, 126 bytes) for each page label.
TEST_F(CWebEnde, TextLimitsAreInclusive) {
  const TZeilen vcGut = {"button(1)[light]$" + stfnLabel(127) + "$",
                         "button(2)$" + stfnLabel(123) + "$",
                         "line $" + stfnLabel(253) + "$",
                         "slider(3)[light]$a$$\xC2\xB0" "C$",
                         "mtimechart(5)[double,scale,64,0,1,0,1]($" + stfnLabel(31) + "$,left,1)",
                         "mbutton(4)[$" + stfnLabel(127) + "$][light]$a$",
                         "link(1)[light][$" + stfnLabel(2047) + "$]$a$",
                         "chart(6)[$a$,$b$,$c$,$1234567890123456$]",
                         "mchart(1)[double,xy]($" + stfnLabel(127) + "$,line)",
                         "page(1)[$" + stfnLabel(127) + "$,$" + stfnUmlaute(63) + "$]"};
  EXPECT_EQ(NWebTest::sfnAusgang(vcGut).iNummer, 0);
}

TEST_F(CWebEnde, TooLongTextEndsWith52) {
  // In the expected texts below, "\\$" and "\\(" escape the dollar and the parentheses in the
  // pattern the run's output is matched against.
  const std::string stLabel = "Maximale Länge des eingebauten WebInterfaces: 127 Bytes :>";
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"button(1)[light]$" + stfnLabel(128) + "$"}), 52,
                  stLabel + stfnLabel(128) + "<");
  // 64 two-byte characters are 128 bytes, one over 127, although there are only 64 characters. The
  // limits count bytes.
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"button(1)[light]$" + stfnUmlaute(64) + "$"}), 52, stLabel);
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"button(2)$" + stfnLabel(124) + "$"}), 52,
                  stLabel + "\\$" + stfnLabel(124) + "\\$<");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"line $" + stfnLabel(254) + "$"}), 52, stLabel + "\\$x");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"slider(3)[light]$a$$abcd$"}), 52,
                  "Maximale Länge der Slidereinheit: 3 Bytes :>abcd<");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"mtimechart(5)[double,scale,64,0,1,0,1]($" + stfnLabel(32) + "$,left,1)"}),
                  52, "Maximale Länge der Beschriftung: 31 Bytes :>x");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"mbutton(4)[$" + stfnLabel(128) + "$][light]$a$"}), 52,
                  "Maximale Länge der Beschriftung: 127 Bytes :>x");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"link(1)[light][$" + stfnLabel(2048) + "$]$a$"}), 52,
                  "Maximale Länge des eingebauten WebInterfaces: 2048 Bytes :>x");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"page(1)[$" + stfnLabel(128) + "$,$a$]"}), 52, stLabel + "x");
  VELQOR_WEB_ENDE(NWebTest::vcfnSeite({"page(1)[$a$,$" + stfnUmlaute(64) + "$]"}), 52, stLabel);
}

TEST_F(CWebEnde, ElevenColumnsEndWith60) {
  // Widths 6 and 4 already fill the ten columns, so the following button would need an eleventh. A
  // 2000-column chart fails the same way.
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"weboutput(1)[6x2,icon] weboutput(2)[4x2,icon] button(3)$a$"}), 60,
                  "Maximale Anzahl Spalten des WebInterfaces: 10 Spalten");
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"mchart(1)[2000x1,xy]($a$,line)"}), 60,
                  "Maximale Anzahl Spalten des WebInterfaces: 10 Spalten");
}

TEST_F(CWebEnde, RowsBeyondTheGridEndWith60NamingThePage) {
  // The page label "Wohnen" appears in the row error, so the report tells which page overflowed.
  TZeilen vcZeilen = {"page(1)[$G$,$Wohnen$]"};
  // Seventeen long outputs on one page run past row 100.
  for (int i = 0; i < 17; ++i) vcZeilen.push_back("weboutput(1)[long,icon]");
  VELQOR_WEB_EXIT(NWebTest::vcfnSektion(vcZeilen), 60,
                  "Maximale Anzahl Zeilen des WebInterfaces: 100 Zeilen :>Wohnen<");
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"mchart(1)[1x101,xy]($a$,line)"}), 60, "100 Zeilen");
  // A line label below the last grid row has no supplement to go to.
  TZeilen vcVoll(16, "weboutput(1)[long,icon]");
  vcVoll.push_back("weboutput(1)[quad,icon]");
  vcVoll.push_back("line $zu tief$");
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite(vcVoll), 60, "100 Zeilen");
}

TEST_F(CWebEnde, CompactWithoutRoomEndsWith117) {
  // With overlapping turned on, a chart 101 columns wide still cannot be placed and ends the run
  // with 117.
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"compact(on)", "mchart(1)[101x1,xy]($a$,line)"}), 117,
                  "Konfiguration des WebInterface beim Überlappen nicht möglich");
}

TEST_F(CWebEnde, TextBeforeTheFirstPageEndsWith79) {
  const std::string stMeldung =
      "Die Konfiguration der Webseite beginnt nach der ersten page-Defintion.\n    Folgendes Kommando bitte hinter die "
      "erste Page-Definition setzten:\n  > in der Datei \"t.vq\"";
  // Before the first page, any statement is refused, including a line of blanks only. A comment
  // line and an empty line are passed over: the second report names the design line.
  VELQOR_WEB_ENDE(NWebTest::vcfnSektion({"button(1)$a$", "page(1)[$A$,$B$]"}), 79, stMeldung + "button\\(1\\)\\$a\\$<");
  VELQOR_WEB_ENDE(NWebTest::vcfnSektion({"// fine", "", "design $blue$", "page(1)[$A$,$B$]"}), 79,
                  stMeldung + "design \\$blue\\$<");
  VELQOR_WEB_ENDE(NWebTest::vcfnSektion({"   ", "page(1)[$A$,$B$]"}), 79, stMeldung + "   <");
}

TEST_F(CWebEnde, PageDeclaredTwiceEndsWith116) {
  const std::string stMeldung = "Webseite mehrfach deklariert :>";
  // The number counts, however it is written.
  VELQOR_WEB_EXIT(NWebTest::vcfnSektion({"page(3)[$A$,$B$]", "button(1)$a$", "page(03)[$A$,$C$]"}), 116,
                  stMeldung + "03<\n  in Zeile:\\[3\\] >page\\(03\\)\\[\\$A\\$,\\$C\\$\\]< in der Datei \"t.vq\"\n EC:116");
  // The pages of all sections of a run share their numbers.
  VELQOR_WEB_EXIT((NWebTest::vcfnSektion({"page(1)[$A$,$B$]", "page(2)[$A$,$C$]"}),
                   NWebTest::vcfnSektion({"page(2)[$A$,$D$]"})),
                  116, stMeldung + "2<");
  // Distinct numbers, even 10 after 1 and 2, pass.
  EXPECT_EQ(NWebTest::vcfnSektion({"page(1)[$A$,$B$]", "page(2)[$A$,$C$]", "page(10)[$A$,$D$]"}).size(), 4u);
}

// Matches an output that holds the text (which may hold a NUL byte).
class CEnthaelt : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit CEnthaelt(std::string st) : m_st(std::move(st)) {}
  bool MatchAndExplain(const std::string& st, ::testing::MatchResultListener*) const override {
    return st.find(m_st) != std::string::npos;
  }
  void DescribeTo(std::ostream* pAus) const override { *pAus << "holds the expected report"; }

 private:
  std::string m_st;
};

TEST_F(CWebEnde, NulByteInALineIsASyntaxError) {
  // The explicit length of 14 keeps the NUL at index 11 and the "b$" after it. A plain literal
  // constructor would stop at the NUL. Index 11 is also the column the report gives as valid up
  // to.
  const std::string stZeile("button(1)$a\0b$", 14);
  const std::string stBericht = " >" + stZeile + "< in der Datei \"t.vq\"\n Gültig bis Spaltenposition: {11} STOP--> " +
                                stZeile.substr(11) + "\n  Zeile enthält Sonderzeichen\n\n\n ID:4\n";
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({stZeile}), 4,
                  ::testing::Matcher<const std::string&>(::testing::MakeMatcher(new CEnthaelt(stBericht))));
  // Also in a line that the grammar would read whole and in a page line.
  VELQOR_WEB_EXIT(NWebTest::vcfnSektion({std::string("page(1)[$A$,$B\0$]", 17)}), 4,
                  ::testing::Matcher<const std::string&>(::testing::MakeMatcher(new CEnthaelt("Zeile enthält Sonderzeichen"))));
}

TEST_F(CWebEnde, SyntaxErrorsEndWithStatus4) {
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"button(1)$a$", "buttons(1)"}), 4,
                  "Syntaxfehler \\[Webserver\\] in Zeile:\\[2\\] \n >buttons\\(1\\)< in der Datei \"t.vq\"\n "
                  "Gültig bis Spaltenposition: \\{6\\} STOP--> s\\(1\\)\n\n\n ID:4\n");
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"button(1)$a$", "xyz"}), 4, "STOP--> xyz\n");
  // A range error raised by an action, here id 128, also ends the run with status 4, and the
  // report carries the range message.
  VELQOR_WEB_EXIT(NWebTest::vcfnSeite({"button(128)$a$"}), 4,
                  " >button\\(128\\)\\$a\\$< in der Datei \"t.vq\"\n  " + kstZuGross + " \\[0:127\\] >128<\n\n ID:4\n");
}

// Broken assumptions of the compiler itself end the run with an internal
// error; no source line reaches them.
TEST_F(CWebEnde, InternalErrors) {
  using namespace NWebIntern;
  // Calls an action with the begin and end pointers of the whole text.
  const auto aktion = [](TAktion f, const std::string& stText) { f(stText.c_str(), stText.c_str() + stText.size()); };
  const auto zeile = [] {
    vfnSeitenStart();
    vcIWebServerConf = {"W00:CS01:RS01:S:"};
    uElemente = 1;
  };
  VELQOR_WEB_ENDE(ifnHoehe("DEFAULT", "nix"), 149, "Internal Error\n Please report this bug\n EC:149");
  VELQOR_WEB_ENDE((zeile(), aktion(&vfnLabelZaehlen, "[$a$]")), 150, "EC:150");
  VELQOR_WEB_ENDE((zeile(), ifnMatrix(0, 0, kstButton, kstDefaultStil, mpDefault),
                   ifnMatrix(0, 0, kstButton, kstDefaultStil, mpDefault)),
                  151, "EC:151");
  VELQOR_WEB_ENDE((zeile(), ifnMatrix(0, 0, "nix", kstDefaultStil, mpDefault)), 152, "EC:152");
  VELQOR_WEB_ENDE((zeile(), kstfnTabellengroesse()), 155, "EC:155");
  VELQOR_WEB_ENDE((zeile(), vfnErsetzeTabellenGroesse(":CS01:RS01")), 156, "EC:156");
  VELQOR_WEB_ENDE((zeile(), aktion(&vfnStil3, "[up]")), 157, "EC:157");
}

// ---- Where the reports point ----

struct SStoppErwartet {
  // The column of the first unread character within its physical line, and the last physical line
  // of a joined statement (0 when there is none).
  std::size_t uSpalte;
  std::size_t uBisZeile;
};

// vcRoh holds the lengths of the physical lines. Besides returning column and line, it checks that
// the location keeps the kind, the full text and the unread rest unchanged.
SStoppErwartet sfnStopp(int iZeile, const std::string& stZeile, const std::vector<unsigned>& vcRoh,
                        const std::string& stRest) {
  NMeldungen::SOrt sOrt;
  NMeldungen::SStopp sStopp;
  NWebIntern::vfnStoppOrt({iZeile, "t.vq", stZeile, &vcRoh}, stRest, sOrt, sStopp);
  EXPECT_EQ(sOrt.eArt, NMeldungen::eOrtWebServer);
  EXPECT_EQ(sOrt.stText, stZeile);
  EXPECT_EQ(sStopp.stRest, stRest);
  return {sStopp.uSpalte, sOrt.uBisZeile};
}

bool operator==(const SStoppErwartet& a, const SStoppErwartet& b) {
  return a.uSpalte == b.uSpalte && a.uBisZeile == b.uBisZeile;
}
void PrintTo(const SStoppErwartet& s, std::ostream* pAus) { *pAus << "{" << s.uSpalte << ", " << s.uBisZeile << "}"; }

TEST(WebBericht, StopOfALineNotReadToItsEnd) {
  // Column of the first unread character on its line, no further line.
  EXPECT_EQ(sfnStopp(4, "buttons(1)", {1, 1, 1, 1, 10}, "s(1)"), (SStoppErwartet{6, 0}));
  // Nothing unread: the end of the line, trailing blanks counted, not the next line.
  EXPECT_EQ(sfnStopp(0, "button(1)[switch]   ", {20, 5}, ""), (SStoppErwartet{20, 0}));
  // A statement joined from physical lines 2 to 4: the line that holds the stop.
  const std::string stVerbund = "aaaaaaaaaabbbbbbbbbbbbccccccc";
  EXPECT_EQ(sfnStopp(1, stVerbund, {9, 10, 12, 7}, "ccc"), (SStoppErwartet{4, 4}));
  // The first character of the next physical line belongs to that line.
  EXPECT_EQ(sfnStopp(1, stVerbund, {9, 10, 12, 7}, stVerbund.substr(10)), (SStoppErwartet{0, 3}));
  // A line the macro expander made has no physical line.
  EXPECT_EQ(sfnStopp(-3, stVerbund, {9, 10, 12, 7}, "ccc"), (SStoppErwartet{26, 0}));
}

TEST(WebBericht, LastLineOfAStatementWithAnError) {
  const std::vector<unsigned> vcRoh = {5, 6, 4};
  const std::string stEine = "abcde";
  const std::string stVerbunden = "abcdefghijklmno";
  EXPECT_EQ(NWebIntern::sfnAusnahmeOrt({0, "t.vq", stEine, &vcRoh}).uBisZeile, 0u);
  EXPECT_EQ(NWebIntern::sfnAusnahmeOrt({0, "t.vq", stVerbunden, &vcRoh}).uBisZeile, 3u);
  EXPECT_EQ(NWebIntern::sfnAusnahmeOrt({-3, "t.vq", stVerbunden, &vcRoh}).uBisZeile, 0u);
  EXPECT_EQ(NWebIntern::sfnAusnahmeOrt({0, "t.vq", stVerbunden, nullptr}).uBisZeile, 0u);
  // The other fields pass through from the input unchanged.
  const NMeldungen::SOrt sOrt = NWebIntern::sfnAusnahmeOrt({7, "t.vq", stEine, &vcRoh});
  EXPECT_EQ(sOrt.eArt, NMeldungen::eOrtWebServer);
  EXPECT_EQ(sOrt.iZeile, 7);
  EXPECT_EQ(sOrt.stDatei, "t.vq");
  EXPECT_EQ(sOrt.stText, stEine);
}

}  // namespace
