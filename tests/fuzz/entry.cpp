// The fuzzer's entry into one of the four harness entries (harness.h),
// chosen when it is built (VELQOR_FUZZ_EINGANG: 0 source, 1 ets,
// 2 library, 3 web). The fuzzer calls it in one process for every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"
#include "source/source.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  NFuzz::vfnVorbereiten();
  NDatei::vfnErzeugtGrenzeSetzen(NFuzz::kuErzeugtBeimFuzzen);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDaten, std::size_t uGroesse) {
  NFuzz::sfnLauf(NFuzz::EEingang(VELQOR_FUZZ_EINGANG), std::string(reinterpret_cast<const char*>(pDaten), uGroesse),
                 false);
  return 0;
}
