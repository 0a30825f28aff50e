// Usage profile: while the object file is written every object is counted
// into one of twelve categories of controller resources, or into the
// processing objects when none takes it. The counts are shown on the console
// as a table (with a second column for the web-interface elements) and, on
// request, written as a small JSON file.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "compiler/graph/objekt.h"
#include "types/eibhelper.h"

namespace NInternalsAusgabe {

// One category of the profile, as the data table lists it.
struct SProfilKategorie {
  const char* kstName;   // German name, catalogue key
  const int* piTypen;    // object kinds, in order
  std::size_t uTypen;
  const int* piCalc;     // qualifying calculation types; none: any
  std::size_t uCalc;
};
// The twelve categories in reporting order (profile_data.cpp).
extern const SProfilKategorie kaProfilKategorien[];
extern const std::size_t kuProfilKategorien;

// Filled from the category table by vfnInitProfil; the counters only grow.
extern std::vector<std::string> vcProfiler;  // category names in reporting order
extern std::map<std::string, std::vector<NEibHelfer::EProcObjectType>> mpProfilerTypen;
extern std::map<std::string, std::vector<NEibHelfer::ECalcType>> mpCalcTyp;
extern std::map<std::string, unsigned> mpProfileZaehler;  // absent: 0
extern unsigned uNoProfile;                               // processing objects
// Empties the counters of the run (the categories stay).
void vfnProfilZuruecksetzen();

// Web-interface element counts by keyword; "page" holds the page count.
using TWebProfil = std::map<std::string, int>;

// Fills the category tables once; later calls do nothing.
void vfnInitProfil();

// Counts the object in the first category that takes it, else as a
// processing object. Returns 1 (processing object), 2 (category without
// calc-type condition) or 3 (category through its calc types). A category
// with kinds but without calc-type list is internal error 144.
int ifnProfiler(const NVelqor::CObjekt* pObjekt);

// The same count for many objects (the object file): the categories that
// take each kind are looked up once, when the count starts; the tables
// must not change while it runs.
class CProfilZaehlung {
 public:
  CProfilZaehlung();
  int imfZaehle(const NVelqor::CObjekt* pObjekt);

 private:
  struct SKategorie {
    const std::string* pstName;
    const std::vector<NEibHelfer::ECalcType>* pvcCalc;  // nullptr: the category has none (error 144)
    unsigned* pZaehler;  // its counter, once it has counted
  };
  // By kind: the categories in reporting order, once per listing of the
  // kind; the kinds by their place (NEibHelfer::ufnArtPlatz), any other
  // kind in the map.
  std::vector<std::vector<SKategorie>> vcNachPlatz;
  std::map<NEibHelfer::EProcObjectType, std::vector<SKategorie>> mpNachTyp;

  // One more object of the category.
  static void vfnZaehle(SKategorie& k);
};

// The text filled with blanks to the width: after it when bLinks is set,
// before it otherwise. A text longer than the width is internal error 145.
std::string kstfnAusrichten(const std::string& stText, unsigned uBreite, bool bLinks);

// Puts a second-column cell into row uZeile: the line is filled to uSpalte
// and the text appended; a row that does not exist yet is appended as a new
// line of uSpalte blanks and the text.
void vfnZweiteSpalte(std::vector<std::string>& vcZeilen, unsigned uZeile, const std::string& stText,
                     unsigned uSpalte);

// The web-interface counts of the run (empty without web interface).
const TWebProfil& kmpfnWebProfil();

// The console table, every line ended by "\n".
std::string kstfnProfilerOut();
std::string kstfnProfilerOut(const TWebProfil& mpWeb);

// Writes the JSON profile to work directory + stName (created with
// NAusgabe::ifnAusgabeAnlegen, without header, and finished). Returns 0.
int ifnProfilerJSON(const std::string& stName, const NVelqor::TObjektVektor& vcObjekte);
int ifnProfilerJSON(const std::string& stName, const NVelqor::TObjektVektor& vcObjekte, const TWebProfil& mpWeb);

// Line builders of the JSON file.
void vfnJSONOpenObjekt(std::vector<std::string>& vcZeilen, const std::string& stName);
void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const unsigned& uWert);
void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const int& iWert);
void vfnJSONEintrag(std::vector<std::string>& vcZeilen, const std::string& stSchluessel, const double& dWert);
void vfnJSONClose(std::vector<std::string>& vcZeilen);
void vfnJSONCloseObjekt(std::vector<std::string>& vcZeilen, const std::string& stName);

}  // namespace NInternalsAusgabe
