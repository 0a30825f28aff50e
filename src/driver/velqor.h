// The compiler's entry: command line, option handling and the phases.
#pragma once

#include <fstream>

// Target of --streamout.
extern std::ofstream gofFilestr;

namespace NDriver {
// Version and program texts that main sets first; the files written carry them.
extern const char* const kstVersion;
extern const char* const kstProgramm;
extern const char* const kstPredefDatei;
// Sets the three texts main sets before anything else (also used by tests).
void vfnSetzeProgrammTexte();
// Gives the console its own buffer back after a --streamout redirect.
void vfnKonsoleZurueck();
// Forgets a --streamout log still to be opened and takes the console
// buffer away from the standard output stream (a fresh run).
void vfnKonsoleZuruecksetzen();

// The whole run of the compiler; returns the process status (errors inside
// the phases end the process through the diagnostics module).
int ifnVelqor(int argc, char** argv);
// The address rule of --interface and --interface-nat: four numbers 0..255
// separated by ".", optionally ":" and a port 0..65535, nothing else.
bool bfnIstIpAdresse(const char* text);
}  // namespace NDriver
