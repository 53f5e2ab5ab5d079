// libFuzzer entry for the engine document stream reader. The walk itself lives in the engine
// (TEStreamWalk.h) so that the ordinary tests replay the seed corpus through the same code.
// Whatever reads whole must save, read again and save again to the same bytes: a difference
// aborts, so that the fuzzer keeps the input.

#include "engine/stream/detail/TEStreamWalk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (TextEngine::WalkStream(data, size).resave == TextEngine::Resave::kDifferent) std::abort();
    return 0;
}
