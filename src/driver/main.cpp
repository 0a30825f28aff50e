#include <malloc.h>

#include "driver/velqor.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // The compiler builds its object graph, frees each statement's tree and
  // keeps growing until it ends: memory that was freed is reused rather
  // than given back to the system and asked for again, and large blocks
  // come from the heap like small ones.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
  return NDriver::ifnVelqor(argc, argv);
}
