// Private interface of the web compiler, shared by the sources of src/web/
// only: the words of the web language, the tables filled at start-up, the
// compiler state of the run, page and source line, the layout grid and the
// semantic actions that the line grammar calls.
//
// Every action takes the first and the one-past-last character of the text
// that its grammar item matched and keeps its results in the state below.
// The element line being built is always the last entry of vcIWebServerConf.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/quelltext.h"
#include "diagnostics/messages.h"
#include "types/eibhelper.h"
#include "web/web.h"

namespace NWebIntern {

// ---- Words of the web language ----

// Element keywords.
inline const std::string kstButton = "button";
inline const std::string kstpButton = "pbutton";
inline const std::string kstInput = "webinput";
inline const std::string kstpInput = "webpinput";
inline const std::string kstOutput = "weboutput";
inline const std::string kstChart = "chart";
inline const std::string kstpChart = "pchart";
inline const std::string kstMTimeChart = "mtimechart";
inline const std::string kstHistoryChart = "historychart";
inline const std::string kstMchart = "mchart";
inline const std::string kstpMchart = "mpchart";
inline const std::string kstPicture = "picture";
inline const std::string kstSlider = "slider";
inline const std::string kstpSlider = "pslider";
inline const std::string ksteSlider = "eslider";
inline const std::string kstpeSlider = "peslider";
inline const std::string kstMulti = "mbutton";
inline const std::string kstpMulti = "mpbutton";
inline const std::string kstShifter = "shifter";
inline const std::string kstpShifter = "pshifter";
inline const std::string kstMshifter = "mshifter";
inline const std::string kstpMshifter = "mpshifter";
inline const std::string kstFrame = "frame";
inline const std::string kstDFrame = "dframe";
inline const std::string kstLink = "link";
inline const std::string kstLinkInt = "plink";
inline const std::string kstNone = "none";

// Line and page keywords.
inline const std::string kstPage = "page";
inline const std::string kstHeader = "header";
inline const std::string kstFooter = "footer";
inline const std::string kstDesign = "design";
inline const std::string kstZoom = "mobilezoom";
inline const std::string kstCompact = "compact";
inline const std::string kstEmpty = "empty";
inline const std::string kstUser = "user";
inline const std::string kstFastInit = "fastinit";
inline const std::string kstNavlogo = "navlogo";
inline const std::string kstResponsive = "responsive";
inline const std::string kstTitlebarlogo = "titlebarlogo";
inline const std::string kstLine = "line";
inline const std::string kstTimeChartColor = "timechartcolor";

// Kinds of text, the keys of the byte limits.
inline const std::string kstWebLinkID = "http";
inline const std::string kstLabelID = "label";
inline const std::string kstSliderLabelID = "sliderlabel";
inline const std::string kstLabelLineID = "labelline";
inline const std::string kstTimeChartLabelID = "timechartlabel";

// Marks of the grid and the placeholder of a cell size not yet known.
inline const std::string kstEmptyAuto = "-";
inline const std::string kstFreiraum = "-Frei";
inline const std::string kstFillAuto = "|";
inline const std::string kstNoneAuto = "o";
inline const std::string kstCSRSundef = ":CS00:RS00";

// The style under which an element without a size choice is placed.
inline const std::string kstDefaultStil = "DEFAULT";

// ---- Tables filled by the first page (vfnTabellenBereit), read afterwards ----

using TStilTabelle = std::map<std::string, int>;
// Keyword to (size name to height, size name to width); size names in capitals.
using TZellGroessen = std::map<std::string, std::pair<std::map<std::string, int>, std::map<std::string, int>>>;

extern std::map<std::string, NEibHelfer::SWerte> mpDatenbereich;
extern std::map<std::string, unsigned> mpTextLimits;
extern std::map<std::string, int> mpLimits;
extern std::map<std::string, int> mpPreset;
extern std::map<std::string, std::string> mpWebValues;
extern std::map<std::string, std::string> mpDesign;
extern TStilTabelle mpStile;
extern TStilTabelle mpStileInput;
extern TStilTabelle mpStileMchart;
extern TStilTabelle mpStileMchartGraf;
extern TStilTabelle mpStileMchartLinie;
extern TStilTabelle mpStileMTsize;
extern TStilTabelle mpStileMTchartTyp;
extern TStilTabelle mpStileMTchartAxis;
extern TStilTabelle mpStileOutputIcon;
extern TStilTabelle mpStileOutputSize;
extern TStilTabelle mpStileFrame;
extern TStilTabelle mpStileDFrame;
extern TStilTabelle mpDefault;
extern TZellGroessen mpElementHB;

// Fills every table above from the data arrays (later calls refill).
void vfnLadeTabellen();
// Fills them unless they are filled: the first page of a web section asks,
// so that a program without one fills none.
void vfnTabellenBereit();
// Fills again only the tables that a run changes: the data ranges (looked
// up with [], which adds a name), the limits and the presets.
void vfnLaufTabellenLaden();
// The keywords whose elements one source line may hold at most 127 times.
void vfnLimitsZuruecksetzen();

// ---- Compiler state ----

// What a grid cell holds; filler cells are told apart by kind, not by text.
enum EZelle : int {
  eZelleFrei = 0,       // nothing placed
  eZelleElement,        // top-left cell: the keyword until the line is filed, then the line
  eZelleRechts,         // covered, in the element's first row: written as nothing
  eZelleUnten,          // covered, in a row below the first
  eZelleFuellerFrei,    // free cell whose filler line has been written
  eZelleFuellerUnten    // covered cell whose filler line has been written
};
struct SZelle {
  EZelle eArt = eZelleFrei;
  std::string stText;
};

constexpr unsigned kuRasterGroesse = 100;  // rows and columns of the page grid
constexpr unsigned kuMaxSpalten = 10;      // columns a page may use
constexpr unsigned kuKeineReihe = ~0u;     // no line label placed yet on this page

// Run.
extern std::map<std::string, int> mpProfile;
extern std::map<std::string, std::string> mpUserPasswort;
extern std::string gstUserID;
extern std::string stGruppe;
extern std::string stGruppeAktuell;
extern std::string stPageAktuell;
extern std::string stSeiteName;  // name of the current page, for messages
extern std::string stLetzteID;
extern std::set<std::string> setSeiten;  // page numbers declared in the run, as written in records
extern unsigned uAktSpalte;
extern std::vector<std::vector<std::string>> vcMatrixOut;
extern const char* kpcEndParser;
// Page.
extern std::vector<std::vector<SZelle>> vcMatrix;
// The cell of the page grid that is about to be written: a new page clears
// only the rows and columns that the pages before it wrote (vfnRasterLeeren).
SZelle& rfnZelle(unsigned uR, unsigned uC);
void vfnRasterLeeren();
extern std::vector<std::string> vcErgaenzungen;
extern std::map<unsigned, int> mpElementHoehe;
extern std::map<unsigned, int> mpElementBreite;
extern unsigned uElemente;
extern unsigned uReihe;
extern unsigned uMaxSpalten;
extern unsigned uAktletzteReihe;
extern unsigned uLastReihe;
extern bool bCompact;
// Source line.
extern std::vector<std::string> vcIWebServerConf;
extern bool bElementOffen;  // the last entry of vcIWebServerConf is an element line being built
extern std::string stLineArg;  // value of a line statement's argument, written with its label
extern bool bParseGlobal;
extern int bAnweisung;
extern bool bSichtbareElemente;
extern unsigned uSpalten;
extern unsigned uLabelZaehler;

// Start of a source line: the reset that the grammar's start rule does.
void vfnZeilenStart();
// Start of a page.
void vfnSeitenStart();

// ---- Small helpers ----

// Lower-case hexadecimal, at least uBreite digits, filled with "0".
std::string stfnHex(std::uint64_t uWert, unsigned uBreite);
std::string stfnKlein(std::string stText);
std::string stfnGross(std::string stText);
std::string stfnGetrimmt(std::string stText);
bool bfnHatZiffer(const std::string& stText);
// An optional "+" or "-" and decimal digits that fit 32 bits ("-" modulo 2^32).
bool bfnLiesU32(const std::string& stText, std::uint32_t& uWert);
// Throws NMeldungen::CSyntaxError with the number and the text.
[[noreturn]] void vfnFehler(int iNummer, const std::string& stText);
// The element line being built (the last entry of vcIWebServerConf).
std::string& stfnAktuelleZeile();
// User error "too many rows" naming the current page.
[[noreturn]] void vfnZuVieleReihen();

// ---- Layout grid ----

unsigned ufnElementSchluessel();
int ifnMatrix(unsigned uR, unsigned uS, const std::string& stK, const std::string& stT, const TStilTabelle& mpM);
int ifnHoehe(std::string stT, std::string stK);
int ifnBreite(std::string stT, std::string stK);
bool bfnAutoHoehe(std::string stT, int& iBreite, int& iHoehe);
std::string kstfnTabellengroesse();
void vfnErsetzeTabellenGroesse(const std::string& stFeld);
void vfnMatrixAdd(unsigned uR, unsigned uC, const std::string& stZeile);
void vfnMatrixZuKonf(unsigned uN, unsigned uC, std::vector<std::string>& vcWebZeilen);
void vfnMatrixDebug(unsigned uN, unsigned uC);

// ---- Values ----

std::string stfnWerteOderVariable(std::string stText, const std::string& stKontext, NEibHelfer::ECalcType eCalc,
                                  NEibHelfer::EBitLen eBit, unsigned uBreite);
std::string stfnWerteOderVariable(const std::string& stText);
std::string stfnStringOderVariable(const std::string& stText);
std::uint32_t ufnArgEval(const std::string& stText, const TStilTabelle& mpStil);

// ---- Semantic actions ----

using TAktion = void (*)(const char*, const char*);

// Elements and the line statement.
void vfnButton(const char*, const char*);
void vfnButton3(const char*, const char*);
void vfnNone(const char*, const char*);
void vfnDiagram(const char*, const char*);
void vfnSlider(const char*, const char*);
void vfnMulti(const char*, const char*);
void vfnMshifter(const char*, const char*);
void vfnpMchart(const char*, const char*);
void vfnLinkExt(const char*, const char*);
void vfnLinkInt(const char*, const char*);
void vfnMchart(const char*, const char*);
void vfnpButton(const char*, const char*);
void vfnpButton3(const char*, const char*);
void vfnpDiagram(const char*, const char*);
void vfnpSlider(const char*, const char*);
void vfnpMulti(const char*, const char*);
void vfnpMshifter(const char*, const char*);
void vfnFrame(const char*, const char*);
void vfnDFrame(const char*, const char*);
void vfneSlider(const char*, const char*);
void vfnpeSlider(const char*, const char*);
void vfnMTimeChart(const char*, const char*);
void vfnHistoryChart(const char*, const char*);
void vfnpInput(const char*, const char*);
void vfnInput(const char*, const char*);
void vfnOutput(const char*, const char*);
void vfnLine(const char*, const char*);
void vfnElement(const char*, const char*);

// Page-level statements.
void vfnPage(const char*, const char*);
void vfnPageGruppe(const char*, const char*);
void vfnPageName(const char*, const char*);
void vfnDesign(const char*, const char*);
void vfnDesignArg(const char*, const char*);
void vfnZoom(const char*, const char*);
void vfnUser(const char*, const char*);
void vfnUserArg(const char*, const char*);
void vfnFastInit(const char*, const char*);
void vfnCompact(const char*, const char*);
void vfnNavlogo(const char*, const char*);
void vfnResponsive(const char*, const char*);
void vfnTitlebarlogo(const char*, const char*);
void vfnEmptyLine(const char*, const char*);
void vfnHeader(const char*, const char*);
void vfnFooter(const char*, const char*);

// Argument values.
void vfnArg(const char*, const char*);
void vfnArg40(const char*, const char*);
void vfnLineArg(const char*, const char*);
void vfnPageArg(const char*, const char*);
void vfnValf16(const char*, const char*);
void vfnValf32(const char*, const char*);
void vfnVal16(const char*, const char*);
void vfnVal04(const char*, const char*);
void vfnVal8(const char*, const char*);
void vfnMTimeChartSize(const char*, const char*);
void vfnMTimeChartTyp(const char*, const char*);
void vfnMTimeChartAxis(const char*, const char*);
void vfnHistoryBufferSize(const char*, const char*);
void vfnOutputSize(const char*, const char*);
void vfnOutputIcon(const char*, const char*);
void vfnTimeChartColor(const char*, const char*);
void vfnTimeChartNum(const char*, const char*);
void vfnTimeChartCol(const char*, const char*);
void vfnLinkArg(const char*, const char*);

// Style lists.
void vfnStil(const char*, const char*);
void vfnStilInput(const char*, const char*);
void vfnStilMchart(const char*, const char*);
void vfnStilPicture(const char*, const char*);
void vfnStilMchartExt(const char* first, const char* last, const std::string& stArt);
void vfnStil3(const char*, const char*);
void vfnStilDiagramm(const char*, const char*);
void vfnStilMchartGraf(const char*, const char*);
void vfnStilMchartLinie(const char*, const char*);
void vfnStilMchartLabel(const char*, const char*);

// Texts, labels and links.
void vfnText(const char*, const char*);
void vfnTextDefault(const char*, const char*);
void vfnTextLen(const char*, const char*);
void vfnTextLine(const char*, const char*);
void vfnTextSlider(const char*, const char*);
void vfnTextSliderLabel(const char*, const char*);
void vfnTextLinkInt(const char*, const char*);
void vfnTextLabel31(const char*, const char*);
void vfnLineSort(const char*, const char*);
void vfnArgOptionalLine(const char*, const char*);
void vfnLabelZaehlen(const char*, const char*);
void vfnWebLink(const char*, const char*);
void vfnWebLink2048(const char*, const char*);
void vfnDesignFormat(const char*, const char*);

// A comment that opens a line: no effect.
void vfnKommentar(const char*, const char*);

// ---- Line grammar ----

struct SZeilenErgebnis {
  bool bVoll = false;              // the whole text was consumed
  const char* pStop = nullptr;     // where the match ended
};
// Parses one trimmed line with a grammar object that the caller keeps for
// the page (pGrammatik from pfnNeueGrammatik). Action errors propagate.
struct SWebParser;
SWebParser* pfnNeueGrammatik();
void vfnGrammatikFreigeben(SWebParser* pGrammatik);
SZeilenErgebnis sfnParseZeile(SWebParser& cGrammatik, const std::string& stText);
// One line of a page: parses it and, when the whole text was read, moves
// the row on and appends the records that the line left to vcWebZeilen.
SZeilenErgebnis sfnZeileUebersetzen(SWebParser& cGrammatik, const std::string& stText,
                                    std::vector<std::string>& vcWebZeilen);

// ---- Reports of a failing line ----

// Where a line of a page stands: its origin line number (from 0; negative
// for a line the macro expander made) and file, its text as in the
// section, and the lengths of the physical lines of its file.
struct SZeilenOrt {
  int iZeile;
  std::string stDatei;
  const std::string& stZeile;
  const std::vector<unsigned>* pvcRoh;
};
// The line of the page being compiled while its actions run; nullptr
// between lines.
extern const SZeilenOrt* pZeilenOrt;
// The line being compiled for a user error that an action raises: a line
// break, "in Zeile:[n] >line< in der Datei "file"" (passwords hidden); empty
// when no line is being compiled.
std::string stfnZeilenAngabe();
// The location of a line whose action raised an error: a statement joined
// from several physical lines names its last one.
NMeldungen::SOrt sfnAusnahmeOrt(const SZeilenOrt& ort);
// The location and stop of a line that the grammar did not read to its
// end; stRest is the unread rest of the trimmed line.
void vfnStoppOrt(const SZeilenOrt& ort, const std::string& stRest, NMeldungen::SOrt& sOrt,
                 NMeldungen::SStopp& sStopp);

// The constant lookup in use (the program's tables unless a test set another).
extern NWeb::TKonstantenSuche pfnKonstante;
// The grid printer registered by the driver, or nullptr.
extern NWeb::TRasterDruck pfnDruck;

}  // namespace NWebIntern
