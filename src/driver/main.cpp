#include "driver/startup.h"
#include "driver/velqor.h"

int main(int argc, char** argv) {
#ifdef __AFL_HAVE_MANUAL_CONTROL
  // Fuzzing build (scripts/fuzz): every run forks from here, after the
  // start-up tables are built once.
  NStart::vfnStartup();
  __AFL_INIT();
#endif
  return NDriver::ifnVelqor(argc, argv);
}
