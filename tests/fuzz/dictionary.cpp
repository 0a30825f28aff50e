// Prints the fuzzing dictionary of the inputs on standard output, one
// dictionary entry per line: the built-in function keywords, the section
// headers, the type keywords, the web elements, sizes and styles, the ETS
// type and length texts, the operators, directives and grammar words, the
// lines of macro libraries and the names the fuzz harness gives its files.
// The keywords come from the compiler's own tables, so the dictionary
// follows them when they grow.
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "compiler/catalogue/catalogue.h"
#include "driver/startup.h"
#include "types/sektionen.h"
#include "types/typtabellen.h"
#include "web/webdaten.h"
#include "web/webintern.h"

namespace {

// Operators, punctuation, directives and the words of the grammar that no
// table lists.
const char* const kaFesteWoerter[] = {
    "if", "then", "else", "endif", "and", "or", "xor", "&&", "||", "!", "==", "!=", "<=", ">=", "=<", "=>", "<", ">",
    "+", "-", "*", "/", "=", "(", ")", ",", ";", "{", "}", "$", "$$", "'1/2/3'", "\"", "0x", "%", "__", "//", "/*",
    "*/", "\\\\", "#include ", "#define ", "#undef ", "#ifdef ", "#ifndef ", "#endif", "#break_if_older_version ",
    "#addto ", ":begin", ":end", "address", "c1400", "u16", "\r", "\r\n", "\xef\xbb\xbf",
    // Macro libraries and calls.
    ":begin ", ":var ", ":return ", ":info ", ":shortinfo ", "@", "^", "#addto [Macros]", "#addto [Zarvo]",
    // ETS export rows: columns, type texts, priorities, KNX Secure keys.
    "\t", "EIS ", "DPT ", "'Schalten'", "Niedrig", "Hoch", "Alarm", "00112233445566778899aabbccddeeff",
    // The files of the fuzz harness (tests/fuzz/harness.h).
    "--- file ", "main.txt", "lib.mac", "export.esf", "web.txt", "prog.zarvo", "table.txt"};

// AFL dictionary value: printable bytes as they are, the rest as \xNN.
std::string stfnWert(const std::string& st) {
  std::string stAus;
  char acPuffer[8];
  for (unsigned char c : st) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      std::snprintf(acPuffer, sizeof acPuffer, "\\x%02x", c);
      stAus += acPuffer;
    } else {
      stAus += static_cast<char>(c);
    }
  }
  return stAus;
}

// The element, line and page keywords of the web language.
const std::string* const kaWebWoerter[] = {
    &NWebIntern::kstButton, &NWebIntern::kstpButton, &NWebIntern::kstInput, &NWebIntern::kstpInput,
    &NWebIntern::kstOutput, &NWebIntern::kstChart, &NWebIntern::kstpChart, &NWebIntern::kstMTimeChart,
    &NWebIntern::kstHistoryChart, &NWebIntern::kstMchart, &NWebIntern::kstpMchart, &NWebIntern::kstPicture,
    &NWebIntern::kstSlider, &NWebIntern::kstpSlider, &NWebIntern::ksteSlider, &NWebIntern::kstpeSlider,
    &NWebIntern::kstMulti, &NWebIntern::kstpMulti, &NWebIntern::kstShifter, &NWebIntern::kstpShifter,
    &NWebIntern::kstMshifter, &NWebIntern::kstpMshifter, &NWebIntern::kstFrame, &NWebIntern::kstDFrame,
    &NWebIntern::kstLink, &NWebIntern::kstLinkInt, &NWebIntern::kstNone, &NWebIntern::kstPage, &NWebIntern::kstHeader,
    &NWebIntern::kstFooter, &NWebIntern::kstDesign, &NWebIntern::kstZoom, &NWebIntern::kstCompact,
    &NWebIntern::kstEmpty, &NWebIntern::kstUser, &NWebIntern::kstFastInit, &NWebIntern::kstNavlogo,
    &NWebIntern::kstResponsive, &NWebIntern::kstTitlebarlogo, &NWebIntern::kstLine, &NWebIntern::kstTimeChartColor,
};

}  // namespace

int main() {
  NStart::vfnStartup();
  std::set<std::string> woerter(std::begin(kaFesteWoerter), std::end(kaFesteWoerter));
  for (const auto& eintrag : NInternals::mpFunktionsliste) woerter.insert(eintrag.first);
  for (const auto& eintrag : NInternals::mpVersteckteFunktionsliste) woerter.insert(eintrag.first);
  for (const std::string& stName : NInternals::vcSektionen) woerter.insert("[" + stName + "]");
  for (const auto& eintrag : NInternals::mpDatenbereich) woerter.insert(eintrag.first);
  for (const NEibHelferInternals::SCalcBuchstabe& b : NEibHelferInternals::kaCalcBuchstaben)
    for (const NEibHelferInternals::SBitCode& c : NEibHelferInternals::kaBitCodes)
      woerter.insert(std::string(1, b.cBuchstabe) + c.pcCode);
  for (const std::string* pWort : kaWebWoerter) woerter.insert(*pWort);
  for (std::size_t i = 0; i < NEibHelferInternals::kuEsfLaengen; ++i) {
    // As the table has it ("1 bit") and as exports write it ("1 Bit").
    std::string stLaenge = NEibHelferInternals::kaEsfLaengen[i].pcText;
    woerter.insert("(" + stLaenge + ")");
    char& cEinheit = stLaenge[stLaenge.find(' ') + 1];
    cEinheit = static_cast<char>(std::toupper(static_cast<unsigned char>(cEinheit)));
    woerter.insert("(" + stLaenge + ")");
  }
  for (std::size_t i = 0; i < NEibHelferInternals::kuEisDpt; ++i) {
    woerter.insert(std::string("EIS ") + NEibHelferInternals::kaEisDpt[i].pcNummer);
    woerter.insert(std::string("DPT ") + NEibHelferInternals::kaEisDpt[i].pcNummer);
  }
  for (std::size_t i = 0; i < NWebIntern::kuElementGroessen; ++i) {
    const NWebIntern::SElementGroessen& e = NWebIntern::kaElementGroessen[i];
    woerter.insert(e.pElement);
    for (std::size_t j = 0; j < e.uAnzahl; ++j) woerter.insert(e.pGroessen[j].pGroesse);
  }
  for (std::size_t i = 0; i < NWebIntern::kuLimitElemente; ++i) woerter.insert(NWebIntern::kaLimitElemente[i]);
  for (std::size_t i = 0; i < NWebIntern::kuStilTabellen; ++i)
    for (std::size_t j = 0; j < NWebIntern::kaStilTabellen[i].uAnzahl; ++j)
      woerter.insert(NWebIntern::kaStilTabellen[i].pZeilen[j].pName);
  for (std::size_t i = 0; i < NWebIntern::kuDesigns; ++i) woerter.insert(NWebIntern::kaDesigns[i].pName);
  for (std::size_t i = 0; i < NWebIntern::kuWebValues; ++i) woerter.insert(NWebIntern::kaWebValues[i].pName);
  for (const std::string& st : woerter) std::printf("\"%s\"\n", stfnWert(st).c_str());
  return 0;
}
