// libFuzzer's entry point for one target, chosen when the program is built (MILL_FUZZ_ENTRY).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return MILL_FUZZ_ENTRY(data, size);
}
