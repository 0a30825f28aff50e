// The web compiler: turns the [WebServer] section and its #addto copies
// into the web lines of the object file (page records, element lines laid
// out on a page grid of 100 by 100 cells, filler lines and page tails) and
// counts the elements for the usage profile.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/quelltext.h"
#include "compiler/graph/objekt.h"
#include "types/eibhelper.h"

namespace NWeb {

// Lookup of a program variable declared with a constant value: the value
// text goes to stWert when the name is such a constant of the value type.
using TKonstantenSuche = bool (*)(const std::string& stName, std::string& stWert, NEibHelfer::ECalcType eCalc,
                                  NEibHelfer::EBitLen eBit);
// Prints the layout grid of one page (--debugwebdesign): rows, columns, the
// cells, the page and group texts. The output module has the printer; the
// driver registers it at start-up. Without one nothing is printed.
using TRasterDruck = void (*)(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcMatrix,
                              const std::string& stSeite, const std::string& stGruppe);

// Nothing of the web section is made at start-up: its tables and the page
// grid are made by the first page of a web section.
void vfnRasterDruckSetzen(TRasterDruck pfnDruck);
// The registered printer; nullptr while none is registered.
TRasterDruck pfnRasterDruck();
// Where declared constants are looked up: the statement compiler's tables
// unless another lookup is set (tests); nullptr restores the tables.
void vfnKonstantenSucheSetzen(TKonstantenSuche pfnSuche);

// The web phase, after the statements: compiles [WebServer] and then its
// copies in copy order and appends their web lines to vcWebZeilen. The
// program is read only through its declared constants. Returns 1; a syntax
// error ends the process with status 4, any other error with its number.
int ifnWebPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte,
                std::vector<std::string>& vcWebZeilen);

// One section (the [WebServer] section or one copy): line k of vcZeilen is
// the source line uErste + k of quelle. Pages when a line is a page line,
// else one page of the older module (with a warning). Returns 1.
int ifnExpandWebServer(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                       const NBasis::SQuelltext& quelle, unsigned uErste);
// A section with page lines, page by page; afterwards vcZeilen holds the page lines.
int ifnExpandWebServerVieleSeiten(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                  const NBasis::SQuelltext& quelle, unsigned uErste);
// The given lines as one page.
int ifnExpandWebServerEineSeite(std::vector<std::string>& vcZeilen, std::vector<std::string>& vcWebZeilen,
                                const NBasis::SQuelltext& quelle, unsigned uErste);

// Elements compiled per keyword over the run, and the pages under "page".
std::map<std::string, int>* pmpfnProfileDatenWeb();

// Back to the state before the first section (usage counts, header and
// footer flags, passwords, last group ...).
void vfnWebZuruecksetzen();

}  // namespace NWeb
