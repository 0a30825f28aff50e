#include <malloc.h>

#include "driver/startup.h"
#include "driver/velqor.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // About a tenth of the time at the object limit: freed memory is reused instead of being returned and faulted in anew.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
#ifdef __AFL_HAVE_MANUAL_CONTROL
  // Fuzzing build (scripts/fuzz): every run forks from here, after the
  // start-up tables are built once.
  NStart::vfnStartup();
  __AFL_INIT();
#endif
  return NDriver::ifnVelqor(argc, argv);
}
