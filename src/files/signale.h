// Signals while output files are written. The safe writer creates every
// temporary file through this table, which enters it (the folder it holds
// open and the file's name there) as it is created, and takes it out once
// the file is renamed into place or removed; the handler of every signal
// that ends the process removes the files entered, writes the console's
// text still kept for the --streamout log to standard output, and then
// lets the signal take its usual course, so the process ends with the
// signal's status, no temporary file survives it and no console text is
// lost with it. A broken pipe and a file grown past the size limit of the
// process are no signals here but failed writes, reported as such
// (status 8).
#pragma once

#include <signal.h>

#include <string>

namespace NAusgabe {

// Installs the handlers once (later calls do nothing). A signal that the
// process was started with ignored stays ignored; SIGPIPE and SIGXFSZ are
// ignored, so that the write that meets them fails.
void vfnSignaleEinrichten();

}  // namespace NAusgabe

namespace NInternalsAusgabe {

// Creates a temporary file by its name in the folder iOrdner (openat with
// iFlags, which hold O_CREAT | O_EXCL, and mode 0666) and enters it in the
// table, with every signal that the handler serves held back from before
// the create until the file is entered: the handler removes only files
// that the run created, and every one of them. The folder stays open until
// the place is taken out. Returns the descriptor and sets iPlatz; -1 (errno
// set) when the file was not created (the name is taken, the table is full,
// the name longer than any the system takes), with nothing entered.
int ifnAnlegenUndEintragen(int iOrdner, const std::string& stName, int iFlags, int& iPlatz);
// Takes a place out of the table; -1 does nothing.
void vfnSignalPlatzFrei(int iPlatz);

// Holds back every signal that the handler serves (the faults of the
// program aside, which cannot be held back) for its lifetime: a signal
// that comes meanwhile is served once it ends. A change of the file system
// and the matching change of the table are made inside one, so that the
// handler sees them as one step.
class CSignaleAufgehalten {
 public:
  CSignaleAufgehalten();
  ~CSignaleAufgehalten();
  CSignaleAufgehalten(const CSignaleAufgehalten&) = delete;
  CSignaleAufgehalten& operator=(const CSignaleAufgehalten&) = delete;

 private:
  sigset_t setVorher_;
};

}  // namespace NInternalsAusgabe
