// The console: everything the compiler prints goes to the standard output
// stream, and from there through one buffer of this module, put in front of
// the stream's own buffer at the start of a run. The buffer passes the text
// on to where the console goes (standard output, or the --streamout log once
// it is open), keeps it in memory while the log may not be opened yet, or
// captures it for a step whose text is shown later. It knows whether the
// console stands at the start of a line.
#pragma once

#include <streambuf>
#include <string>

namespace NKonsole {

// Puts the console buffer in front of what the standard output stream
// writes to now; from then on the text goes there. Nothing happens while
// the buffer stands there already.
void vfnEinrichten();
// The buffer the standard output stream had before (the console's own).
std::streambuf* pfnEigenerPuffer();

// From now on the text is kept in memory instead of being passed on, until
// bfnWeiterleiten. What went on before is flushed first, so that it stands
// in front of the text kept wherever that ends up.
void vfnBehalten();
bool bfnBehaelt();
// Writes the text kept to pZiel and passes everything later on to it.
// False when pZiel did not take the whole kept text.
bool bfnWeiterleiten(std::streambuf* pZiel);
// For the handler of a signal that ends the run while the text is kept (the
// log not open yet): writes the text kept to standard output (descriptor 1),
// so that it is not lost with the process. Safe in a signal handler; takes
// only what standard output takes at once, never waits and leaves the flags
// of descriptor 1, which other processes may share, as they are. Writes the
// text once only, and nothing once it has gone on to its target.
void vfnBehaltenesRetten();

// Captures the text from now on (what goes through the buffer), until
// stfnAufgefangen ends the capture and hands it out. A captured text does
// not count for the line start: it is shown later, where it belongs.
void vfnAuffangen();
std::string stfnAufgefangen();

// Whether text of the console was lost since the start of the run: a
// write its target did not take whole, a flush that failed, or a loss the
// owner of the target reported (vfnVerloren, a log that failed to close).
bool bfnVerloren();
void vfnVerloren();

// Whether the last character the console got was a line feed (true before
// the first one). False when the buffer does not stand in front of the
// standard output stream: where the console stands is not known then.
bool bfnZeilenAnfang();

// The standard output stream back to its own buffer (when the console
// buffer stands in front of it) and everything kept, captured or known
// forgotten (a fresh run).
void vfnZuruecksetzen();

}  // namespace NKonsole
