// The allocator's limits set at start: a document-sized buffer comes from the heap, and freed it
// stays there for the next one, instead of being mapped and faulted in anew each time.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/App/KMPlatform.h"
#include "tests/support/KVUnderSanitizer.h"

namespace {

// A sanitizer has an allocator of its own.
#if defined(__GLIBC__) && !defined(KORVEL_UNDER_SANITIZER)
TEST(KMInstallMemoryTest, ADocumentSizedBufferComesFromTheHeap) {
    KMPlatform::InstallMemory();
    // The bytes of a large save (5 MB), twice over: neither is a mapping of its own.
    for (int round = 0; round < 2; ++round) {
        const std::size_t mappedBefore = ::mallinfo2().hblkhd;
        void* buffer = std::malloc(5 * 1024 * 1024);
        ASSERT_NE(buffer, nullptr);
        std::memset(buffer, 1, 5 * 1024 * 1024);
        EXPECT_EQ(::mallinfo2().hblkhd, mappedBefore) << round;
        std::free(buffer);
    }
}
#endif

}  // namespace
