// Source input: the one reader of every text file the compiler takes in,
// with its preprocessor, and the small line functions it and others use.
#pragma once

#include <cstddef>
#include <string>

#include "base/quelltext.h"

namespace NDatei {

// What is being read. The mode changes the wording of messages only, with
// one exception: the ETS export is taken as raw lines (no directives, no
// joining, no brace counting).
enum EDateiOptionen : int {
  eDateiETS = 0,      // the ETS group-address export
  eDateiQuelle = 1,   // the program source and every #include file
  eDateiMakroLib = 2  // a macro library: reader messages name the library
};

// Reads work directory + stDatei and appends to the source text: one entry
// of vcZeilen and vcUrsprung per statement (physical or joined line), per
// empty line and per directive or skipped line ("//" + line); one entry of
// vcRohLaengen, and of the file's own list in mpRohLaengen, per physical
// line read. Never clears anything. This is the only place that opens a
// source, include, macro-library or ETS file. A UTF-8 byte-order mark at the
// start of a file is skipped; a file without line feeds but with carriage
// returns is split at them; elsewhere carriage returns are removed. Every
// fault ends the process (2 for a file that cannot be read, else the user
// error).
void vfnEinlesenDatei(NBasis::SQuelltext& quelle, const std::string& stDatei, EDateiOptionen eModus);

// Limits of the reader, far above real projects. Only regular files and
// pipes are read; all files read in one run (source, includes, ETS export, macro
// libraries) together hold at most kuHoechstGroesse bytes; #include nests at
// most kuHoechstTiefe files deep (the source itself counts as one). A file
// beyond them ends the run: status 2 for a file that is no readable regular
// file or too large, error 84 for an include nested too deep.
constexpr std::size_t kuHoechstGroesse = std::size_t{16} << 20;
constexpr std::size_t kuHoechstTiefe = 100;

// Forgets the files being read and the bytes read so far, and the files
// that the run read or announced for the comparison with its outputs (a
// fresh run).
void vfnLeserZuruecksetzen();

// True for a line of blanks and tabs, then "//", then anything.
bool bfnGanzzeilenKommentar(const std::string& stZeile);

// "{" minus "}" outside double-quoted strings; a full-line comment counts 0.
int ifnOffeneKlammer(const std::string& stZeile);

// A full-line comment becomes "/*" + line + "*/"; any other line is copied.
std::string stfnKommentarWandeln(const std::string& stZeile);

// Removes the white space at both ends, in place.
void vfnEntferneLeerzeichen(std::string& stText);

// A copy of the line with braces replaced by blanks; a brace after a
// backslash stays, and a full-line comment is copied unchanged.
std::string stfnGeschweifteKlammerEntfernen(const std::string& stZeile);

}  // namespace NDatei
