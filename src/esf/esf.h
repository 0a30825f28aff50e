// Project data from outside the program statements: the group-address
// export of the ETS project, the KNX Secure devices of [KNXDevices], the
// start-up read list of [InitGA] and the Modbus TCP settings of
// [ModBusTCP]. Each reader turns its lines into objects of the object graph
// or into settings of sOptions; every fault ends the run with its message.
//
// KNX Secure keys are secrets: no message shows one, every place where a
// message would show a key shows "****".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/quelltext.h"
#include "compiler/graph/objekt.h"

namespace NEsf {

// The writer of the group-address table (import list, objects, table name),
// which the driver hands in from the output module.
using TAdressTabelle = int (*)(const std::vector<unsigned>& vcImport, const NVelqor::TObjektVektor& vcObjekte,
                               std::string stName);
// What the driver does once the run has read the export, before the first
// output may be written (the source text, the table name or ""). False
// when nothing may be written: the run will fail, and an output might
// replace a file it could not learn of; the table is then not written.
using TEingabenBekannt = bool (*)(const NBasis::SQuelltext& quelle, const std::string& stAdressTabelle);

// The import phase, after the source is read and split (the source text is
// empty without --config): reads the export named by --importESF or
// [ETS-ESF] (parse mode 4), appends one object per group address to the
// object vector and its number to vcImport, sets stAdressTabelle to the
// table named by --addresstable or [ShowETSAdresses], calls pfnBekannt
// (also without an export), writes the table a first time with pfnTabelle,
// makes the input objects of the addresses when a program follows
// (bProgramm; without one nothing reads them, and the tables show the same
// types either way) and reads [KNXDevices]. Without an export the table
// name stays empty. Returns 1.
int ifnImportPhase(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport,
                   std::string& stAdressTabelle, TEingabenBekannt pfnBekannt, TAdressTabelle pfnTabelle,
                   bool bProgramm);

// The numbers of the imported objects once the passes have reordered and
// shortened the object vector: each object of vcImportObjekte at its place
// in NInternals::mpIndex. An object no longer indexed is internal error 102.
std::vector<unsigned> vcfnImportNummern(const std::vector<const NVelqor::CObjekt*>& vcImportObjekte);

}  // namespace NEsf

namespace NVelqor {

// ---- ETS group-address export ----

// Turns every address row of the export file, read line by line
// (NDatei::CExportZeilen), into an imported group address (kind 51) at the
// end of the object vector: its ESF properties, its quoted name
// "Name-a/b/c" registered, its ETS path as functional text and the value
// type of its type text; appends its index to vcImport. Lines of three
// columns or fewer (the title line, empty lines) are passed over.
//   - a NUL byte in a row, 4, 5 or 9 and more columns, or an address that
//     is not a/b/c with main 0..31, middle 0..7 and sub 0..255: the row is
//     refused, status 9;
//   - 7 columns (security data half there) or a name imported twice:
//     status 3;
//   - a type text without a known length: warning, the row is imported
//     with bit length 0;
//   - a bad key (121, 122) or device list (124): user error naming the row.
// Past as many rows as there are group addresses some address stands
// twice, which the group-address table refuses (error 103): the import
// stops at the row past their number, and the caller reports it.
void vfnLeseEibExportDatei(const std::string& stDatei, TObjektVektor& vcObjekte, std::vector<unsigned>& vcImport);
// The same for the export's lines, carriage returns in them removed.
void vfnLeseEibObjekteESF(const std::vector<std::string>& vcZeilen, TObjektVektor& vcObjekte,
                          std::vector<unsigned>& vcImport);

// Group addresses there are: main 0..31, middle 0..7, sub 0..255.
constexpr std::size_t kuGruppenadressen = std::size_t{1} << 16;

// Error 103 for the first imported address (in import order) whose group
// address stood before, as the group-address table in that order reports
// it; returns when every address stands once.
void vfnDoppelteAdresse(const std::vector<unsigned>& vcImport, const TObjektVektor& vcObjekte);

// The input objects of the imported addresses, in import order, appended
// to the object vector: what the generated statement "$x_<bit length>=
// <name>" (NVordefiniert::vfnNeuerImport) makes of each address when it is
// evaluated in import mode. An input object of kind 14 named "input" with
// the address as its parameter, its functional text "input(" + name + ")"
// registered, and the address's value type; an address whose input object
// exists already gets none. The object limit is checked as the statements'
// evaluation checks it (TObjektVektor::vmfObjektGrenzePruefen, error 29).
void vfnImportEingaenge(const std::vector<unsigned>& vcImport, TObjektVektor& vcObjekte);

// ---- [KNXDevices] ----

// One KNX Secure device object (kind 216, u16) per device row of the
// section: device address (decimal 0..65535), tab, key (32 hex digits),
// tab, sequence counter (decimal below 2^48). Comment and blank lines are
// passed over. A bad row is user error 123 naming the row with its key
// hidden. Returns 1, also without the section.
int ifnParseKNXDevices(const NBasis::SQuelltext& quelle, TObjektVektor& vcObjekte);

// ---- [InitGA] ----

// Marks the imported group addresses named in [InitGA] (quoted names, each
// optionally followed by a type keyword) to be read at start-up, and gives
// the keyword's type to the input object of the address when the program
// made one (without one the keyword is checked and not applied). A line
// without a quoted name or a name that no imported address has is user
// error 86, an unknown keyword 18, a type that contradicts the input
// object's 12. Returns 2 when the section is absent or names nothing, else 1.
int ifnParseInitGA(const NBasis::SQuelltext& quelle, TObjektVektor& vcObjekte);

// ---- [ModBusTCP] ----

// Reads every line of [ModBusTCP] (six fields separated by ':', ',', ';' or
// '#': IP address, three byte values, a float, a group address) and appends
// its eight settings to sOptions.vcModBusConf. Fields 1 to 5 take declared
// constants or literals, field 6 a quoted imported address name or a
// literal 'a/b/c' followed by a type keyword. Every fault is a user error
// naming the field or the line (108 to 112; a line without exactly six
// fields 111; a constant out of range 16 or 17). Returns 1.
int ifnModBusConf(const NBasis::SQuelltext& quelle, const TObjektVektor& vcObjekte);

}  // namespace NVelqor

// Parts of the readers that their tests reach.
namespace NEsfIntern {

// The columns of one export line, in the order of the ESF properties
// (main group, middle group, address, name, type, priority, key, devices).
// The first column "Main.Middle.a/b/c" gives the first three: the main group
// ends at its first full stop, the address begins after its last one, so
// group names with full stops ("1.OG") stay whole. The tab columns follow
// (empty ones dropped, a double quote in them turned to "^"). A first
// column with fewer than two full stops is taken apart at every full stop
// and tab instead, which gives a row without a valid address.
// vcQuelle receives, per column, the index of the tab column it came from.
std::vector<std::string> vcfnEsfSpalten(const std::string& stZeile, std::vector<int>* pvcQuelle = nullptr);

// The same columns without copying the line: views into it, or into this
// object for a column that differs from the line (a tab column with a
// double quote, and every column of a line without the main.middle.address
// path). The views hold until the next vmfZerlegen and while the line lives.
class CEsfSpalten {
 public:
  // More than a row may have: a ninth column tells a row of too many.
  static constexpr std::size_t kuPlatz = 9;

  void vmfZerlegen(std::string_view svZeile);
  // All columns of the line, also those beyond kuPlatz.
  std::size_t umfAnzahl() const { return uAnzahl; }
  // Column i, for i below both umfAnzahl() and kuPlatz.
  std::string_view svmfSpalte(std::size_t i) const { return asvSpalten[i]; }

 private:
  std::string_view asvSpalten[kuPlatz];
  std::string astKopien[kuPlatz];
  std::size_t uAnzahl = 0;

  void vmfAnhaengen(std::string_view sv, bool bTabSpalte, bool bKopieren);
};

// The export line as messages show it: the tab column that holds the key,
// and any further column that looks like a key (16 or more hex digits and
// nothing else), is replaced by "****".
std::string stfnEsfZeileVerdeckt(const std::string& stZeile);

// A group address as the export writes it: three decimal numbers joined by
// "/", main 0..31, middle 0..7, sub 0..255, digits only. uAdresse receives
// its number, main << 11 | middle << 8 | sub.
bool bfnEsfAdresse(std::string_view svAdresse, unsigned& uAdresse);
bool bfnEsfAdresseGueltig(const std::string& stAdresse);

// A [KNXDevices] row as messages show it: with three columns the key column
// is "****"; otherwise everything after the leading number of the first
// column is hidden. Any other column that holds a key (a key written in the
// wrong column) is "****" as well.
std::string stfnGeraeteZeileVerdeckt(const std::string& stZeile);

}  // namespace NEsfIntern
