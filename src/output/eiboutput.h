// Output files of the compiler: the object file, the side tables, the
// predefined-variables file and the web page grid. Every file is written
// through the safe writer of files/ (temporary name, renamed when complete).
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/graph/objekt.h"
#include "files/ausgabedatei.h"
#include "types/eibhelper.h"

namespace NAusgabe {

// Writes the predefined-variables file work directory + name: four header
// lines, then "NAME\tvalue" for every statement (split at its first "=").
// Returns 1; a statement without name or value is internal error 122.
int ifnAusgabeVordefiniert(const std::string& stName, const std::vector<std::string>& vcAnweisungen);

// ---- Object file ----

// Writes the web block to the object-file stream: nothing without web lines,
// else an empty line, every line and an empty line. Returns 1; a stream that
// is not open ends the run with status 8.
int ifnAusgabeWebServer(const std::vector<std::string>& vcWebZeilen, std::ofstream& ofDatei);
// Writes the configuration block and one record per object, counts every
// object into the usage profile, prints the usage table, writes the JSON
// profile when one is named and prints the share of the object capacity.
// Returns 1; more objects than sOptions.uMaxObjects is user error 29, a
// stream that is not open ends the run with status 8.
int ifnAusgabeObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei);

// ---- Side tables ----
// The first three write into a stream made by ifnAusgabeAnlegen, which the
// caller finishes with ifnAusgabeAbschliessen; a stream that is not open
// ends the run with status 8. Each returns 1.

// One row "name\t0x<number>" per input object and per declared variable.
int ifnAusgabeDebugObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei);
// One row "<number>\t<functional text>" per object that has one, then the
// six rows of the controller's own event sources.
int ifnAusgabeEventlogObjekte(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei);
// One entry per input object, all on one line without line break. A group
// address read twice is user error 103; an imported and a program address
// of the same number with different bit lengths is user error 104.
int ifnAusgabeZuordnungstabelle(const NVelqor::TObjektVektor& vcObjekte, std::ofstream& ofDatei);
// Writes the group-address table work directory + stName: four header lines
// and one row per object of the import list, sorted by the keys of
// sOptions.vcSortAddressTable. Opens and finishes the file itself. Returns
// 1; a file that cannot be created ends the run with status 8, a sort key
// outside -9..9 is internal error 123.
int ifnAusgabeImportGruppenadressen(const std::vector<unsigned>& vcImport, const NVelqor::TObjektVektor& vcObjekte,
                                    std::string stName);

// ---- Web page grid ----

// Prints the grid of one compiled web page on the console: a title with the
// page and group texts, then the first uZeilen rows of the first uSpalten
// cells, each column as wide as its longest cell (rounded up to even, at
// least 2) plus two blanks, one-character cells centred. A cell outside the
// grid prints as an empty one.
void vfnWebMatrix(unsigned uZeilen, unsigned uSpalten, const std::vector<std::vector<std::string>>& vcMatrix,
                  const std::string& stSeite, const std::string& stGruppe);

}  // namespace NAusgabe

namespace NVelqor {

// The five texts the record writer makes of one object.
enum EManip : int {
  eManipGruppenadressen = 0,  // row of the group-address table
  eManipObjektdatei = 1,      // record of the object file
  eManipDebug = 2,            // row of the debug table
  eManipEventlog = 3,         // row of the event-log table
  eManipZuordnung = 4         // entry of the assignment table
};

// Group-address keys already written in one table run.
using TGesehen = std::set<unsigned>;
// Bit length written per group-address key in one assignment-table run.
using TBitLaengen = std::map<unsigned, NEibHelfer::EBitLen>;

// The text of one object in the given mode (empty for any other mode).
// uNummer is the object's number (modes 2 and 3); pGesehen is required in
// modes 0 and 4, pBitLaengen in mode 4. Performs the last checks before
// output and ends the run on a failed one (user errors 28, 30, 103, 104,
// internal errors 102, 114, 117, 118, 129; status 9 for a malformed group
// address).
std::string stfnAusgabe(const CObjekt* pObjekt, EManip eModus, unsigned uNummer, TGesehen* pGesehen,
                        TBitLaengen* pBitLaengen);

// The object's kind; its calculation type goes to eCalc.
NEibHelfer::EProcObjectType tfnProfile(const CObjekt* pObjekt, NEibHelfer::ECalcType& eCalc);

// Tag type of a sort column of the group-address table.
template <int k>
struct SInt2Type {
  enum { iSpalte = k };
};
// True when a comes before b in the sort column of the tag type (specialised
// for SInt2Type<0> .. SInt2Type<9>; column 0 never orders).
template <typename TSpalte>
bool btfnVergleich(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<0>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<1>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<2>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<3>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<4>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<5>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<6>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<7>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<8>>(const CObjekt* a, const CObjekt* b);
template <>
bool btfnVergleich<SInt2Type<9>>(const CObjekt* a, const CObjekt* b);

}  // namespace NVelqor

namespace NInternalsAusgabe {

// Shared by the output module's sources.

// The group address of an object: main << 11 | middle << 8 | sub, read from
// its "Adresse" property or, for an address written in the program, from
// its name without the first and last character; 0x10000 for any object
// that is no group-address variable. An empty address text is internal
// error 114, one of fewer than three parts ends the run with status 9.
unsigned ufnGruppenadresse(const NVelqor::CObjekt* pObjekt);
// An ESF property of the object, the empty text when it has none.
std::string_view svfnEigenschaft(const NVelqor::CObjekt* pObjekt, int iEigenschaft);
// The number in lower-case hexadecimal with at least four digits.
std::string stfnHex4(unsigned uZahl);
// The same, appended to the text.
void vfnHex4Anhaengen(std::string& stText, unsigned uZahl);
// The same, written to pZiel (room for 8 characters); returns their number.
std::size_t ufnHex4(char* pZiel, unsigned uZahl);
// The number in decimal with at least five digits (leading zeros), written
// to pZiel (room for 10 characters); returns their number.
std::size_t ufnDezimal5(char* pZiel, unsigned uZahl);

// The object numbers the passes left in NInternals::mpIndex, for a writer
// that looks up many of them. With the table, each indexed object notes its
// number (CObjektVektor::vfnMerken) and a table by number confirms it, so a
// number is found without hashing; whatever the table cannot confirm (an
// object outside the index, a number that two objects share) is asked of
// the index itself. Either way the answer is the index's. The index must
// not change while the numbers are in use.
class CObjektNummern {
 public:
  explicit CObjektNummern(bool bTabelle);
  // The object's number; an object missing from the index is internal
  // error 102.
  unsigned umfNummer(const NVelqor::CObjekt* pObjekt) const;

 private:
  std::vector<NVelqor::CObjekt*> vcNachNummer;  // the object of each number
};

// Collects the text of a writer and hands it to the stream in large pieces
// (a table of many short rows would otherwise go through the stream row by
// row). What is still collected goes out with vmfLeeren, which the writer
// calls at its end.
class CSchreibPuffer {
 public:
  explicit CSchreibPuffer(std::ostream& gStrom);
  std::string& rmfText() { return stText; }
  // After each row: a full buffer goes to the stream.
  void vmfWeiter() {
    if (stText.size() >= kuGroesse) vmfLeeren();
  }
  void vmfLeeren();

 private:
  static constexpr std::size_t kuGroesse = 64 * 1024;
  std::ostream& gAusgabe;
  std::string stText;
};

// The group addresses a table has shown: a bit for each 16-bit address, a
// set for any number beyond.
class CAdressenGesehen {
 public:
  // False when the address was shown before; it counts as shown afterwards.
  bool bmfNeu(unsigned uAdresse);

 private:
  std::vector<bool> vcBits = std::vector<bool>(std::size_t{1} << 16);
  std::set<unsigned> setWeitere;
};

// Appends the row of the group-address table for one object: the text that
// NVelqor::stfnAusgabe gives in mode eManipGruppenadressen, with the same
// check against the addresses shown before. stSchluessel is room the rows
// share for the key of the address's input object.
void vfnGruppenadressZeile(const NVelqor::CObjekt* pObjekt, CAdressenGesehen& gesehen, std::string& stSchluessel,
                           std::string& stText);

// Appends the record of the object file for one object: the text that
// NVelqor::stfnAusgabe gives in mode eManipObjektdatei, with the same checks.
void vfnObjektdateiSatz(const NVelqor::CObjekt* pObjekt, const CObjektNummern& nummern, std::string& stText);

// Appends the entry of the assignment table for one object: the text that
// NVelqor::stfnAusgabe gives in mode eManipZuordnung, with the same checks.
void vfnZuordnungsZeile(const NVelqor::CObjekt* pObjekt, NVelqor::TGesehen* pGesehen,
                        NVelqor::TBitLaengen* pBitLaengen, std::string& stText);

}  // namespace NInternalsAusgabe
