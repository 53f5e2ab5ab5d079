// libFuzzer entry for one of the framework's binary-stream readers; the build names the entry
// function (KORVEL_FUZZ_ENTRY, see tests/support/KVStreamFuzzEntries.h), which the ordinary tests
// also run over the target's seed corpus.

#include "tests/support/KVStreamFuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvfuzz::KORVEL_FUZZ_ENTRY(data, size);
    return 0;
}
