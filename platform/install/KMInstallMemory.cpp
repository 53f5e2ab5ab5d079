#include <malloc.h>

#include "platform/App/KMPlatform.h"

namespace KMPlatform {

// glibc maps each allocation from 128 KB on afresh and gives freed memory back to the system at
// once, raising both limits only after a large mapped block is freed (the mapping limit to its
// size, the trim limit to twice that, up to 32 and 64 MB). A document's large buffers (its file,
// its parse, its text blocks, the bytes of a save) were so mapped and faulted in again on every
// open or save until some large block happened to be freed. The limits glibc moves to are set
// from the start: such buffers come from the heap and are reused.
void InstallMemory() {
#if defined(__GLIBC__)
    constexpr int kMapLimit = 32 * 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kMapLimit);
    ::mallopt(M_TRIM_THRESHOLD, 2 * kMapLimit);
#endif
}

}  // namespace KMPlatform
