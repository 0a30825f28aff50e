// The fixed data of the web language: value ranges, text limits, per-line
// element limits, switch words, designs, icon and style names, and the cell
// sizes of every element that is placed on the page grid.
#include "web/webdaten.h"

namespace NWebIntern {

namespace {
// Taking the array by reference deduces N at compile time, and a pointer would not match; each
// count below therefore follows its table when entries are added or removed.
template <typename T, std::size_t N>
constexpr std::size_t tfnAnzahl(const T (&)[N]) {
  return N;
}
}  // namespace

// Value ranges of numeric arguments; both bounds inclusive. The float bounds
// are the limits of 32-bit and 16-bit floats.
const SBereich kaDatenbereiche[] = {
    {"web", "0", "127"},
    {"web40", "0", "127"},
    {"bit8", "0", "255"},
    {"len", "32", "256"},
    {"page", "1", "99"},
    {"zoom", "1", "255"},
    {"f32", "-3.4028235e38", "3.4028235e38"},
    {"f16", "-65504", "65504"},
};
// The bounds are kept as text, so integer and float ranges share one table; there are eight
// ranges, for example page numbers 1 to 99 and lengths 32 to 256.
const std::size_t kuDatenbereiche = tfnAnzahl(kaDatenbereiche);

// Largest byte length of each kind of text (inclusive).
const STextLimit kaTextLimits[] = {
    {"http", 2047}, {"label", 127}, {"labelline", 255}, {"timechartlabel", 31}, {"sliderlabel", 3}, {"mpchart", 127},
};
// There are six kinds, from 2047 for http texts down to 3 for slider labels; a text of exactly the
// limit is allowed.
const std::size_t kuTextLimits = tfnAnzahl(kaTextLimits);

// Keywords of which one source line holds at most kiLimitStart elements.
const char* const kaLimitElemente[] = {
    "button", "webinput", "mtimechart", "historychart", "line",    "navlogo",  "titlebarlogo", "responsive",
    "chart",  "mchart",   "shifter",    "mshifter",     "slider",  "eslider",  "mbutton",      "weboutput",
};
// Sixteen keywords share the one start count below.
const std::size_t kuLimitElemente = tfnAnzahl(kaLimitElemente);
// vfnAmZeilenAnfang decrements the count before it tests for a value below zero, so with 127 the
// first 127 elements of a kind pass on one line and the 128th raises error 53.
const int kiLimitStart = 127;

// Page-level records that get a default at the end of a page until the
// source has one of its own.
const char* const kaPresets[] = {"header", "footer"};
// When a page has elements, its tail adds a default footer FTR:0x01 and header HDR:0x01 unless the
// header or footer statement has set that preset flag.
const std::size_t kuPresets = tfnAnzahl(kaPresets);

// Switch words of the compact statement.
const SNameText kaWebValues[] = {{"on", "1"}, {"ein", "1"}, {"off", "0"}, {"aus", "0"}};
// Each state has two words; vfnCompact lowers the word before the lookup and treats every value
// other than "0" as on.
const std::size_t kuWebValues = tfnAnzahl(kaWebValues);

// Design names and the codes written into the design record.
const SNameText kaDesigns[] = {{"blue", "0x1"}, {"black", "0x2"}};
// The keys are lower case to match the lowering in vfnDesignArg, which appends the code to the
// design record.
const std::size_t kuDesigns = tfnAnzahl(kaDesigns);

namespace {

// Icon names, numbered in this order from 0.
const SNameZahl kaStile[] = {
    {"info", 0},          {"switch", 1},           {"up", 2},                   {"down", 3},
    {"plus", 4},          {"minus", 5},            {"light", 6},                {"temperature", 7},
    {"blind", 8},         {"stop", 9},             {"mail", 10},                {"scenes", 11},
    {"monitor", 12},      {"weather", 13},         {"ice", 14},                 {"night", 15},
    {"clock", 16},        {"wind", 17},            {"window", 18},              {"date", 19},
    {"present", 20},      {"absent", 21},          {"rewind", 22},              {"play", 23},
    {"pause", 24},        {"forward", 25},         {"record", 26},              {"halt", 27},
    {"eject", 28},        {"next", 29},            {"previous", 30},            {"left", 31},
    {"right", 32},        {"crosscircle", 33},     {"okcircle", 34},            {"stateswitch", 35},
    {"plug", 36},         {"meter", 37},           {"pvsolar", 38},             {"thermsolar", 39},
    {"pump", 40},         {"heatingunit", 41},     {"heatingpump", 42},         {"floorheating", 43},
    {"wallheating", 44},  {"cooler", 45},          {"micro", 46},               {"speaker", 47},
    {"rgb", 48},          {"lux", 49},             {"rain", 50},                {"key", 51},
    {"waste", 52},        {"ask", 53},             {"warn", 54},                {"near", 55},
    {"camera", 56},       {"signal", 57},          {"door", 58},                {"garage", 59},
    {"curtain", 60},      {"angle", 61},           {"roller", 62},              {"email", 63},
    {"pets", 64},         {"person", 65},          {"phone", 66},               {"tv", 67},
    {"beamer", 68},       {"radio", 69},           {"reciever", 70},            {"media", 71},
    {"stove", 72},        {"fridge", 73},          {"washer", 74},              {"dishwasher", 75},
    {"holiday", 76},      {"sleep", 77},           {"refresh", 78},             {"ev", 79},
    {"timer", 80},        {"delay", 81},           {"schedule", 82},            {"alarmclock", 83},
    {"reset", 84},        {"man", 85},             {"woman", 86},               {"cleaning", 87},
    {"beer", 88},         {"bathing", 89},         {"watchingtv", 90},          {"lock", 91},
    {"settings", 92},     {"gears", 93},           {"colortemperature", 94},    {"charts", 95},
    {"carbattery", 96},   {"batterystorage", 97},  {"heatpumpventilation", 98}, {"fluidmeter", 99},
    {"watermeter", 100},  {"heatmeter", 101},      {"energymanagement", 102},   {"heatingrod", 103},
    {"homeventilation", 104}, {"watering", 105},   {"aircondition", 106},       {"airconditionheating", 107},
    {"christmas", 108},   {"stairslight", 109},    {"spotlight", 110},          {"pendantlight", 111},
    {"exteriorlight", 112}, {"halllight", 113},    {"ledstripesceiling", 114},  {"ledstripesfloor", 115},
    {"mirrorlight", 116}, {"floorlight", 117},     {"desklight", 118},          {"ceilinglight", 119},
    {"bathroom", 120},    {"toilet", 121},         {"diningroom", 122},         {"livingroom", 123},
    {"dressingroom", 124}, {"kidsroom", 125},      {"kitchen", 126},            {"garagefilled", 127},
    {"basement", 128},    {"office", 129},         {"pool", 130},               {"sauna", 131},
    {"magnifierminus", 132}, {"magnifierplus", 133}, {"smallminus", 134},       {"smallplus", 135},
    {"powergrid", 136},   {"toggle", 137},         {"filleddot", 138},          {"voltage", 139},
    {"rgbslider", 140},   {"windsock", 141},       {"morvane", 142},            {"smallarrowleft", 143},
    {"smallarrowright", 144}, {"smallfilleddot", 145}, {"buildingprotection", 146}, {"coolingscale", 147},
    {"floorheatingscale", 148}, {"wallheatingscale", 149}, {"coolerscale", 150}, {"heatingrodscale", 151},
    {"rgbrscale", 152},   {"rgbgscale", 153},      {"rgbbscale", 154},          {"speakerscale", 155},
    {"slatangle", 156},   {"automatic", 157},      {"led", 158},                {"led3d", 159},
    {"weathercolored", 160}, {"awning", 161},      {"saunastove", 162},         {"eco", 163},
    {"barometer", 164},   {"balcony", 165},        {"terrace", 166},            {"wintergarden", 167},
    {"fire", 168},        {"eat", 169},            {"game", 170},               {"maintenance", 171},
    {"moonphase", 172},   {"exclamationmark", 173}, {"orlapremium", 174},       {"orlarocker", 175},
    {"dog", 176},         {"denied", 177},         {"uplight", 178},            {"downlight", 179},
    {"walllight", 180},   {"updownlight", 181},    {"shower", 182},             {"cooking", 183},
    {"squarelight", 184}, {"tumbledryer", 185},
};

const SNameZahl kaStileInput[] = {{"normal", 0},   {"password", 1}, {"colorpick", 2},
                                  {"datepick", 3}, {"timepick", 4}, {"twpick", 5}};
// "long" and "nxm" share 3.
const SNameZahl kaStileMchart[] = {{"single", 0}, {"double", 1}, {"half", 2}, {"long", 3}, {"nxm", 3}};
// The codes jump from 2 to 8, so xy and sxy get 8 and 9, and no name gives 3 to 7.
const SNameZahl kaStileMchartGraf[] = {{"leftgraf", 0}, {"centergraf", 1}, {"zoomgraf", 2}, {"xy", 8}, {"sxy", 9}};
const SNameZahl kaStileMchartLinie[] = {{"line", 0}, {"dots", 1}, {"linedots", 2}, {"column", 3}};
// These codes start at 1, not 0.
const SNameZahl kaStileMTsize[] = {{"double", 1},    {"triple", 2},    {"quad", 3},   {"long", 4},
                                   {"extdouble", 5}, {"exttriple", 6}, {"extlong", 7}};
const SNameZahl kaStileMTchartTyp[] = {{"scaleleft", 0}, {"scaleright", 1}, {"scale", 2}, {"noscale", 3}};
const SNameZahl kaStileMTchartAxis[] = {{"left", 0}, {"right", 1}, {"stack", 2}};
const SNameZahl kaStileOutputIcon[] = {{"noicon", 0}, {"icon", 1}, {"nocolor", 2}};
// The seven word sizes take 0 to 6, and "2x1" to "6x6" repeat those codes in the same order, so
// "4x4" and "quadquad" both give 4; "2x3", "2x4", "1x1" and "nxm" take 7 to 10.
const SNameZahl kaStileOutputSize[] = {
    {"single", 0}, {"double", 1}, {"quad", 2}, {"long", 3}, {"quadquad", 4}, {"quadlong", 5},
    {"longlong", 6}, {"2x1", 0}, {"2x2", 1}, {"4x2", 2}, {"6x2", 3}, {"4x4", 4},
    {"6x4", 5}, {"6x6", 6}, {"2x3", 7}, {"2x4", 8}, {"1x1", 9}, {"nxm", 10},
};
// Frame and dframe each have one style, under the upper-case key DEFAULT, with codes 4 and 8;
// kaDefault uses the lower-case key "default" with 0.
const SNameZahl kaStileFrame[] = {{"DEFAULT", 4}};
const SNameZahl kaStileDFrame[] = {{"DEFAULT", 8}};
const SNameZahl kaDefault[] = {{"default", 0}};

}  // namespace

// Pairs each style kind with its table and entry count, thirteen tables in all; kaStile holds the
// icons 0 to 185.
const SStilTabelle kaStilTabellen[] = {
    {eStile, kaStile, tfnAnzahl(kaStile)},
    {eStileInput, kaStileInput, tfnAnzahl(kaStileInput)},
    {eStileMchart, kaStileMchart, tfnAnzahl(kaStileMchart)},
    {eStileMchartGraf, kaStileMchartGraf, tfnAnzahl(kaStileMchartGraf)},
    {eStileMchartLinie, kaStileMchartLinie, tfnAnzahl(kaStileMchartLinie)},
    {eStileMTsize, kaStileMTsize, tfnAnzahl(kaStileMTsize)},
    {eStileMTchartTyp, kaStileMTchartTyp, tfnAnzahl(kaStileMTchartTyp)},
    {eStileMTchartAxis, kaStileMTchartAxis, tfnAnzahl(kaStileMTchartAxis)},
    {eStileOutputIcon, kaStileOutputIcon, tfnAnzahl(kaStileOutputIcon)},
    {eStileOutputSize, kaStileOutputSize, tfnAnzahl(kaStileOutputSize)},
    {eStileFrame, kaStileFrame, tfnAnzahl(kaStileFrame)},
    {eStileDFrame, kaStileDFrame, tfnAnzahl(kaStileDFrame)},
    {eStileDefault, kaDefault, tfnAnzahl(kaDefault)},
};
const std::size_t kuStilTabellen = tfnAnzahl(kaStilTabellen);

namespace {

// Cell sizes, width then height. Elements without a size choice are placed
// under "DEFAULT".
const SZellGroesse kaGroesseEinzel[] = {{"DEFAULT", 1, 1}};
// Inputs, sliders and shifters take two cells side by side, charts a block of 2 by 2.
const SZellGroesse kaGroesseBreit[] = {{"DEFAULT", 2, 1}};
const SZellGroesse kaGroesseChart[] = {{"DEFAULT", 2, 2}};
// A frame covers 4 by 4 cells, a dframe 4 wide and 8 high.
const SZellGroesse kaGroesseFrame[] = {{"DEFAULT", 4, 4}};
const SZellGroesse kaGroesseDFrame[] = {{"DEFAULT", 4, 8}};

// Sizes written as width X height, which charts, pictures, outputs and
// history charts know beside their word sizes.
const SZellGroesse kaGroesseNxM[] = {
    {"1X1", 1, 1}, {"1X2", 1, 2}, {"2X1", 2, 1}, {"2X2", 2, 2}, {"2X3", 2, 3}, {"2X4", 2, 4},
    {"4X2", 4, 2}, {"4X4", 4, 4}, {"6X2", 6, 2}, {"6X4", 6, 4}, {"6X6", 6, 6},
};
// HALF is one cell wide and two high, and DOUBLE doubles the height of SINGLE to 2 by 4.
const SZellGroesse kaGroesseMchart[] = {{"HALF", 1, 2}, {"SINGLE", 2, 2}, {"DOUBLE", 2, 4}, {"LONG", 4, 4}};
// SINGLE to LONG are all two cells wide and 1 to 6 high; QUADQUAD, QUADLONG and LONGLONG widen to
// 4 or 6.
const SZellGroesse kaGroesseOutput[] = {
    {"SINGLE", 2, 1}, {"DOUBLE", 2, 2},   {"QUAD", 2, 4},     {"LONG", 2, 6},
    {"QUADQUAD", 4, 4}, {"QUADLONG", 4, 6}, {"LONGLONG", 6, 6},
};
// EXTDOUBLE, EXTTRIPLE and EXTLONG take the same cells as TRIPLE, QUAD and LONG.
const SZellGroesse kaGroesseMTime[] = {
    {"DOUBLE", 2, 2},    {"TRIPLE", 2, 3},    {"QUAD", 2, 4},    {"LONG", 4, 4},
    {"EXTDOUBLE", 2, 3}, {"EXTTRIPLE", 2, 4}, {"EXTLONG", 4, 4},
};

}  // namespace

// The NxM array has internal linkage, so other files reach it only through this pointer and its
// count.
const SZellGroesse* const kpGroessenNxM = kaGroesseNxM;
const std::size_t kuGroessenNxM = tfnAnzahl(kaGroesseNxM);

// Names each element placed on the grid with its size table; mchart and picture share one table,
// as do weboutput and historychart. The last field is true only for those four, the kinds that the
// comment above kaGroesseNxM names as also taking width X height sizes.
const SElementGroessen kaElementGroessen[] = {
    {"button", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"pbutton", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"mbutton", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"mpbutton", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"link", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"plink", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"none", kaGroesseEinzel, tfnAnzahl(kaGroesseEinzel), false},
    {"webinput", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"webpinput", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"slider", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"pslider", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"eslider", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"peslider", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"shifter", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"pshifter", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"mshifter", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"mpshifter", kaGroesseBreit, tfnAnzahl(kaGroesseBreit), false},
    {"chart", kaGroesseChart, tfnAnzahl(kaGroesseChart), false},
    {"pchart", kaGroesseChart, tfnAnzahl(kaGroesseChart), false},
    {"frame", kaGroesseFrame, tfnAnzahl(kaGroesseFrame), false},
    {"dframe", kaGroesseDFrame, tfnAnzahl(kaGroesseDFrame), false},
    {"mchart", kaGroesseMchart, tfnAnzahl(kaGroesseMchart), true},
    {"picture", kaGroesseMchart, tfnAnzahl(kaGroesseMchart), true},
    {"weboutput", kaGroesseOutput, tfnAnzahl(kaGroesseOutput), true},
    {"historychart", kaGroesseOutput, tfnAnzahl(kaGroesseOutput), true},
    {"mtimechart", kaGroesseMTime, tfnAnzahl(kaGroesseMTime), false},
};
// The table has twenty-six elements; keywords such as line or navlogo have no cell size here.
const std::size_t kuElementGroessen = tfnAnzahl(kaElementGroessen);

}  // namespace NWebIntern
