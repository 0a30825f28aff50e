// Output files of the compiler. Every file is written under a temporary
// name in its own folder and renamed into place once it is complete, so a
// failed run never leaves a half-written file and keeps the file of an
// earlier run as it was.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace NAusgabe {

// Creates the temporary file for work directory + name on the stream (which
// must not be open), writes the three header lines unless bOhneKopf is set
// and flushes. Returns 1; a file that cannot be created ends the run with
// status 8. Finish the file with ifnAusgabeAbschliessen.
int ifnAusgabeAnlegen(const std::string& stName, std::ofstream& ofDatei, bool bOhneKopf);

// Closes a stream opened by ifnAusgabeAnlegen, renames its file into place
// and prints the " wurde geschrieben" line. Returns 1; a file that cannot be
// completed ends the run with status 8.
int ifnAusgabeAbschliessen(std::ofstream& ofDatei);

// Writes the predefined-variables file work directory + name: four header
// lines, then "NAME\tvalue" for every statement (split at its first "=").
// Returns 1; a statement without name or value is internal error 122.
int ifnAusgabeVordefiniert(const std::string& stName, const std::vector<std::string>& vcAnweisungen);

// Removes the temporary files of every output file not yet finished. The
// exit path of a failed run calls it; calling it again does nothing.
void vfnTemporaereDateienEntfernen();

}  // namespace NAusgabe
