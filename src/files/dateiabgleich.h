// The gate every output passes: an output never destroys an input or
// another output. The run announces every output it will write and every
// input it will read as soon as their names are known, and the reader
// reports every file it opens. The outputs are compared with each other and
// with every input: by file identity where the file exists, else by where
// the writer's walk would create it (the folder's identity and the name).
// A clash ends the run with user error 26 naming both sources and the
// file; the driver asks before the first output is opened, and the writer
// asks again right before it creates each file. Devices and pipes never
// clash: they are written straight through, never replaced. The one
// exception is the console: an output that is the file or pipe that
// standard output, standard error or the --streamout log goes to clashes
// too.
//
// Each name's key is worked out once and kept. An input costs one status
// query: a regular file is kept by its identity; a name that names nothing
// is kept by its last name and resolved only when an output of the same
// last name is compared with it. After the run itself has created or
// replaced a file, the outputs' keys are worked out anew, and the inputs
// of the file's last name that named nothing are asked for anew. So a run
// with many inputs asks the system once per name.
#pragma once

#include <sys/stat.h>

#include <string>

#include "files/ausgabeart.h"

namespace NAusgabe {

// Where a name came from, as messages name it: an option ("--output"), a
// section ("[Output]") or "#include". Every call takes the name without the
// work directory.

// An output the run will write. Announcing a source again replaces its
// name; an empty name announces nothing.
void vfnAusgabeAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// The --streamout log: an output that takes the console's text. It is
// compared as every output is, but not with standard output or standard
// error (it takes the console's place), and a pipe it names counts as the
// console too.
void vfnKonsoleAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// An input the run will read, or a file it has learned of that no output
// may be. An empty name announces nothing; a name announced again by the
// same source costs one lookup.
void vfnEingabeAnkuendigen(const std::string& stHerkunft, const std::string& stName);
// A file that the reader has opened (its path with the work directory, its
// status). The first time a regular file is seen it is compared with every
// output announced (a clash ends the run); a file seen before costs one
// lookup.
void vfnEingabeGeoeffnet(const std::string& stPfad, const struct stat& sInfo);
// Compares every output announced with every other, with every input,
// announced or opened, and with the file or pipe standard output and
// standard error go to; the first clash ends the run with user error 26.
void vfnDateienAbgleichen();
// The gate: compares one output (the name as announced) at the place its
// walk found (the place it is written) with every input announced or
// opened so far and, unless it is the --streamout log, with the console,
// right before the file is created, emptied or replaced; a clash ends the
// run with user error 26.
void vfnAusgabePruefen(const std::string& stName, const SAusgabeOrt& ort);
// Whether the file at a place is a file the run has learned of: an input,
// announced or opened, or an output other than the --streamout log.
bool bfnBekannteDatei(const SAusgabeOrt& ort);
// The run has created or replaced the file of that name, in the folder its
// walk ended in: the outputs' keys are worked out anew when next needed,
// and the inputs that named nothing and may name that file now are asked
// for anew.
void vfnDateiAngelegt(const std::string& stName);
// Whether stPfad (with the work directory) is an announced input that names
// nothing: its status query found no such file, or a folder on its way
// missing, and no file of its last name was created since. It is asked for
// now if it was not yet. False for a path never announced.
bool bfnNenntNichts(const std::string& stPfad);
// Forgets every name and file (a fresh run).
void vfnDateiAbgleichZuruecksetzen();

}  // namespace NAusgabe
