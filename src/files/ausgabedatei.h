// Writing an output file safely: every file is written under a temporary
// name beside its target and renamed into place once it is complete, so a
// failed run never leaves a half-written file (every write and the close
// are checked; a full disk is a failure) and keeps the file of an earlier
// run as it was. Where an output goes is found by one walk when it is
// opened (see files/ausgabeart.h), and the temporary file is created and
// renamed in the folder that walk ended in. A symbolic link named as an
// output keeps pointing where it did: its target gets the new content (a
// link that anyone may have planted is not followed). A device or pipe named
// as an output (such as /dev/null) is written straight through and never
// replaced; a named pipe is opened as any writer of a pipe opens it, the
// run waiting for its reader, and keeps a writer from its first output to
// the end of the run.
// A descriptor the caller gave the run, named as an output (/dev/stdout,
// /dev/fd/3), gets the whole file written into it once complete, as the
// caller opened it (see files/ausgabeart.h); the temporary file is always
// created new, never opened through a name that exists. Every module that
// writes a file (output tables, macro expansion files, ...) writes it
// through these functions; an error exit removes what is unfinished
// (registered with diagnostics).
#pragma once

#include <fstream>
#include <string>

#include "files/ausgabeart.h"

namespace NAusgabe {

// Creates the temporary file for work directory + name on the stream (which
// must not be open), writes the three header lines unless bOhneKopf is set
// and flushes. Returns 1; a file that cannot be created ends the run with
// status 8. Finish the file with ifnAusgabeAbschliessen.
int ifnAusgabeAnlegen(const std::string& stName, std::ofstream& ofDatei, bool bOhneKopf);

// Closes a stream opened by ifnAusgabeAnlegen, checks that every byte was
// written, renames its file into place and prints the " wurde geschrieben"
// line. Returns 1; a file that cannot be completed ends the run with
// status 8.
int ifnAusgabeAbschliessen(std::ofstream& ofDatei);

// Opens the --streamout log at the place its walk found. The log that is a
// descriptor the caller gave, or the file or pipe that standard output or
// standard error goes to (by whatever name), is written through that
// descriptor as the caller opened it; else the file there is created or,
// once checked against what the walk found and the rules of the folder,
// emptied, or the device or pipe there opened (a named pipe waits for its
// reader).
// Returns the descriptor to write the log through, -1 when it cannot be
// opened; bEigener: the run opened it, and closes it with the log.
int ifnLogOeffnen(const SAusgabeOrt& ort, bool& bEigener);

// Removes the temporary files of every output file not yet finished and
// lets go of the named pipes the run holds. The exit path of a failed run
// calls it; calling it again does nothing.
void vfnTemporaereDateienEntfernen();

// An output file that a run writes piece by piece and keeps open between
// the pieces. The first piece creates it like every output file; every
// later one is appended, whole or not at all: a piece that cannot be
// written completely is cut off again (in a regular file), so the file
// holds whole pieces only, and the run ends with status 8. A device or pipe is written straight
// through, and stays open from the first piece to the last, so that a
// pipe's reader sees one stream.
class CStueckDatei {
 public:
  CStueckDatei() = default;
  ~CStueckDatei();
  CStueckDatei(const CStueckDatei&) = delete;
  CStueckDatei& operator=(const CStueckDatei&) = delete;

  // Creates work directory + name with the text as its first piece; status
  // 8 when it cannot be created or written.
  void vmfAnlegen(const std::string& stName, const std::string& stText);
  // Appends a piece to the file created last; status 8 when it cannot be
  // written completely.
  void vmfAnhaengen(const std::string& stText);
  // Closes the file; false when the close failed (the system reports a
  // write it could not complete only then). The next piece creates one.
  bool bmfSchliessen();
  // Between the first piece and the close.
  bool bmfOffen() const { return iFd_ >= 0; }

 private:
  int iFd_ = -1;
  std::string stAnzeige_;
};

}  // namespace NAusgabe

namespace NInternalsAusgabe {

// The steps the writers of special files take one by one.

// Ends the run with status 8 for a writer handed a stream that is not open.
void vfnStromPruefen(const std::ofstream& ofDatei);
[[noreturn]] void vfnStromNichtOffen();
// Finds where work directory + name goes by one walk, has the gate compare
// that place with the inputs and the console, and puts the stream (which
// must not be open) on it: a temporary file created new in the folder the
// walk ended in, the device or pipe found there, or a buffer of the
// descriptor the caller gave. What cannot be created (the name of a
// descriptor the caller did not give, a planted link or FIFO, a way that
// cannot be walked, a folder) ends the run with status 8, naming stAnzeige
// in the message. With piAnhaengen, the output also gets a descriptor for
// appending: a copy of the temporary file's, made before the file takes
// the permissions of the one it replaces, of the device's or pipe's, or
// of the caller's descriptor.
void vfnTemporaerOeffnen(const std::string& stName, std::ofstream& ofDatei, const std::string& stAnzeige,
                         int* piAnhaengen = nullptr);
// Closes the stream and renames its file into place, in the folder its walk
// ended in (a device or pipe is only closed or held, a descriptor gets the
// text); returns the name the caller gave. A write, close or rename that
// fails ends the run with status 8.
std::string stfnSchliessenUndUmbenennen(std::ofstream& ofDatei);
// " Datei: \"name\" wurde geschrieben", translated, without line break.
std::string stfnGeschriebenZeile(const std::string& stName);

}  // namespace NInternalsAusgabe
