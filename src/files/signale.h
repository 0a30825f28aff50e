// Signals while output files are written. The safe writer enters every
// temporary file here (the folder it holds open and the file's name there)
// before the file is created and takes it out once the file is renamed into
// place or removed; the handler of every signal that ends the process
// removes the files entered, writes the console's text still kept for the
// --streamout log to standard output, and then lets the signal take its
// usual course, so the process ends with the signal's status, no temporary
// file survives it and no console text is lost with it. A broken pipe and a
// file grown past the size limit of the process are no signals here but
// failed writes, reported as such (status 8).
#pragma once

#include <string>

namespace NAusgabe {

// Installs the handlers once (later calls do nothing). A signal that the
// process was started with ignored stays ignored; SIGPIPE and SIGXFSZ are
// ignored, so that the write that meets them fails.
void vfnSignaleEinrichten();

}  // namespace NAusgabe

namespace NInternalsAusgabe {

// Enters a temporary file about to be created by its name in the folder
// iOrdner, which stays open until the place is taken out. Returns its place
// in the table, or -1 when the table is full or the name longer than any
// name the system takes (the file must then not be created).
int ifnSignalPlatz(int iOrdner, const std::string& stName);
// Takes a place out of the table; -1 does nothing.
void vfnSignalPlatzFrei(int iPlatz);

}  // namespace NInternalsAusgabe
