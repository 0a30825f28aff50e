// The web compiler: turns the [WebServer] section and its #addto copies
// into the web lines of the object file (page records, element lines laid
// out on a page grid of 100 by 100 cells, filler lines and page tails) and
// counts the elements for the usage profile.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "types/eibhelper.h"

namespace NWeb {

// Origin of a source line: line number counted from 0, and file name.
using TUrsprung = std::pair<int, std::string>;

// Lookup of a program variable declared with a constant value: the value
// text goes to stWert when the name is such a constant of the value type.
using TKonstantenSuche = bool (*)(const std::string& stName, std::string& stWert, NEibHelfer::ECalcType eCalc,
                                  NEibHelfer::EBitLen eBit);
// Print of one page's grid: used rows, used columns, the grid's debug copy,
// the page number text and the group.
using TRasterDruck = void (*)(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcRaster,
                              const std::string& stSeite, const std::string& stGruppe);

// Fills the web tables and sizes the page grid; called once at start-up.
void vfnInitWeb();
// Where declared constants are looked up (the statement compiler's tables by default).
void vfnSetzeKonstantenSuche(TKonstantenSuche pfnSuche);
// Who prints a page's grid when the option debugwebdesign is on (nobody by default).
void vfnSetzeRasterDruck(TRasterDruck pfnDruck);

// Compiles one section (the [WebServer] section or one copy). Line k of
// vcZeilen has the origin vcUrsprung[uErste + k]; vcRohLaengen are the
// lengths of the physical source lines. Appends to vcWebZeilen. Returns 1;
// a syntax error ends the process with status 4, any other error with its number.
int ifnExpandWebServer(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                       const std::vector<TUrsprung>& vcUrsprung, const std::vector<unsigned>& vcRohLaengen,
                       unsigned uErste);
// A section with page lines, page by page; afterwards vcZeilen holds the page lines.
int ifnExpandWebServerVieleSeiten(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                  const std::vector<TUrsprung>& vcUrsprung,
                                  const std::vector<unsigned>& vcRohLaengen, unsigned uErste);
// The given lines as one page.
int ifnExpandWebServerEineSeite(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                const std::vector<TUrsprung>& vcUrsprung,
                                const std::vector<unsigned>& vcRohLaengen, unsigned uErste);

// Elements compiled per keyword over the run, and the pages under "page".
std::map<std::string, int>* pmpfnProfileDatenWeb();

// Back to the state before the first section (usage counts, header and
// footer flags, passwords, last group ...); for tests.
void vfnZuruecksetzen();

}  // namespace NWeb
