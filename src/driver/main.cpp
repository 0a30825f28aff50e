#include <malloc.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>

#include "driver/startup.h"
#include "driver/velqor.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // About a tenth of the time at the object limit: freed memory is reused instead of being returned and faulted in anew.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#ifdef __linux__
  // The heap grows once by the room a program at the object limit needs and
  // that room is backed by large pages where the system grants them: about
  // a third of the time went to faulting in small pages one by one. Pages
  // are still taken only when first touched; freeing keeps the room (above).
  constexpr std::size_t kuRaum = 64 * 1024 * 1024;
  constexpr std::uintptr_t kuSeite = 2 * 1024 * 1024;
  if (void* p = std::malloc(kuRaum)) {
    const std::uintptr_t uAnfang = (reinterpret_cast<std::uintptr_t>(p) + kuSeite - 1) & ~(kuSeite - 1);
    const std::uintptr_t uEnde = (reinterpret_cast<std::uintptr_t>(p) + kuRaum) & ~(kuSeite - 1);
    if (uEnde > uAnfang) madvise(reinterpret_cast<void*>(uAnfang), uEnde - uAnfang, MADV_HUGEPAGE);
    std::free(p);
  }
#endif
#endif
#ifdef __AFL_HAVE_MANUAL_CONTROL
  // Fuzzing build (scripts/fuzz): every run forks from here, after the
  // start-up tables are built once.
  NStart::vfnStartup();
  __AFL_INIT();
#endif
  return NDriver::ifnVelqor(argc, argv);
}
