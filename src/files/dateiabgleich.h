// An output never destroys an input or another output. The run announces
// every output it will write and every input it will read as soon as their
// names are known, and the reader reports every file it opens. The outputs
// are compared with each other and with every input: by file identity where
// the file exists, else by its path with the work directory and links
// resolved. A clash ends the run with user error 26 naming both sources and
// the file; the driver asks before the first output is opened. Devices and
// pipes never clash: they are written straight through, never replaced.
// The one exception is the console: an output that is the file or pipe
// that standard output or the --streamout log goes to clashes too.
#pragma once

#include <sys/stat.h>

#include <string>

namespace NAusgabe {

// Where a name came from, as messages name it: an option ("--output"), a
// section ("[Output]") or "#include". Every call takes the name without the
// work directory.

// An output the run will write. Announcing a source again replaces its
// name; an empty name announces nothing.
void vfnAusgabeAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// The --streamout log: an output that takes the console's text. It is
// compared as every output is, but not with standard output (it takes its
// place), and a pipe it names counts as the console too.
void vfnKonsoleAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// An input the run will read. An empty name announces nothing.
void vfnEingabeAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// A file that the reader has opened (its path with the work directory, its
// status). The first time a regular file is seen it is compared with every
// output announced (a clash ends the run); a file seen before costs one
// lookup.
void vfnEingabeGeoeffnet(const std::string& stPfad, const struct stat& sInfo);
// Compares every output announced with every other, with every input,
// announced or opened, and with the file or pipe standard output goes to;
// the first clash ends the run with user error 26.
void vfnDateienAbgleichen();
// Compares one output (the name as announced) with every input announced
// or opened so far, right before it is first written; a clash ends the run
// with user error 26.
void vfnAusgabePruefen(const std::string& stName);
// Whether work directory + name is one of the inputs announced or opened
// so far.
bool bfnIstEingabe(const std::string& stName);
// Forgets every name and file (a fresh run).
void vfnDateiAbgleichZuruecksetzen();

}  // namespace NAusgabe
