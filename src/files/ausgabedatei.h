// Writing an output file safely. A file is written under a temporary name
// beside its target and, once complete, waits for the end of the run: only
// a successful run renames its files into place (NAusgabe::vfnAusgabenUebernehmen),
// so a failed run leaves none of its outputs and keeps the files of an
// earlier run as they were. A symbolic link named as an output keeps
// pointing where it did: its target gets the new content. A device or pipe
// named as an output (such as /dev/null) is written straight through and
// never replaced. Every write and the close are checked. Every module that
// writes a file (output tables, macro expansion files, ...) writes it
// through these functions; an error exit removes what is unfinished
// (registered with diagnostics).
#pragma once

#include <fstream>
#include <string>

namespace NAusgabe {

// Creates the temporary file for work directory + name on the stream (which
// must not be open), writes the three header lines unless bOhneKopf is set
// and flushes. Returns 1; a file that cannot be created ends the run with
// status 8. Finish the file with ifnAusgabeAbschliessen.
int ifnAusgabeAnlegen(const std::string& stName, std::ofstream& ofDatei, bool bOhneKopf);

// Closes a stream opened by ifnAusgabeAnlegen, checks that every byte was
// written and prints the " wurde geschrieben" line; the file is renamed into
// place with the others at the end of the run. Returns 1; a file that
// cannot be completed ends the run with status 8.
int ifnAusgabeAbschliessen(std::ofstream& ofDatei);

// The end of a successful run: renames every completed file into place, in
// the order they were completed (a later file of the same target wins). A
// rename that fails ends the run with status 8.
void vfnAusgabenUebernehmen();

// Removes the temporary files of every output file not yet in place. The
// exit path of a failed run calls it; calling it again does nothing.
void vfnTemporaereDateienEntfernen();

}  // namespace NAusgabe

namespace NInternalsAusgabe {

// The steps the writers of special files take one by one.

// Ends the run with status 8 for a writer handed a stream that is not open.
void vfnStromPruefen(const std::ofstream& ofDatei);
[[noreturn]] void vfnStromNichtOffen();
// Opens the temporary file of work directory + name on the stream (which
// must not be open) and registers it; a file that cannot be created ends
// the run with status 8, naming stAnzeige in the message.
void vfnTemporaerOeffnen(const std::string& stName, std::ofstream& ofDatei, const std::string& stAnzeige);
// Closes the stream and hands its complete file to the end of the run
// (NAusgabe::vfnAusgabenUebernehmen); returns the name the caller gave. A
// write or close that fails ends the run with status 8.
std::string stfnSchliessenUndUmbenennen(std::ofstream& ofDatei);
// " Datei: \"name\" wurde geschrieben", translated, without line break.
std::string stfnGeschriebenZeile(const std::string& stName);

}  // namespace NInternalsAusgabe
