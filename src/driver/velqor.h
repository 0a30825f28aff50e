// The compiler's entry: command line, option handling and the phases.
#pragma once

namespace NDriver {
// The whole run of the compiler; returns the process status (errors inside
// the phases end the process through the diagnostics module).
int ifnVelqor(int argc, char** argv);
// The address rule of --interface and --interface-nat: four numbers 0..255
// separated by ".", optionally ":" and a port 0..65535, nothing else.
bool bfnIstIpAdresse(const char* text);
}  // namespace NDriver
