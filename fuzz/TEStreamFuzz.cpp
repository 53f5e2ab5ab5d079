// libFuzzer entry for the engine document stream reader. The walk itself lives in the engine
// (TEStreamWalk.h) so that the ordinary tests replay the seed corpus through the same code.

#include "engine/stream/detail/TEStreamWalk.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextEngine::FuzzReadStream(data, size);
    return 0;
}
