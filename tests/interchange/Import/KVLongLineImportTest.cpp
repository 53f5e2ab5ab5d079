// A plain-text file of one 100 MB line without a line end is read in 1,024-byte lines, in memory
// that grows with the file and no more: the decoded lines are not kept for a file that large,
// and nothing is copied per line beyond the line itself.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "interchange/Import/KVTextImportObject.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/support/KVUnderSanitizer.h"

namespace {

using InterchangeTesting::ICFixture;

// The process's peak resident memory in kilobytes (Linux).
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class KVLongLineImportTest : public ICFixture {};

TEST_F(KVLongLineImportTest, AHundredMegabyteLineReadsInWindowsAndBoundedMemory) {
    constexpr int kSize = 100 * 1024 * 1024;
    const long before = PeakKilobytes();
    std::string bytes(kSize, 'a');
    // Words, so that the line is text a reader could join.
    for (int i = 1023; i < kSize; i += 1024) bytes[static_cast<std::size_t>(i)] = ' ';
    KVMemObject block = BlockOf(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    KVIStream stream(block);
    // The paragraphs collected, not put into a script: the reading itself is measured.
    KVTextImportObject importer(nullptr, &stream, "Long.txt");
    importer.RunImport();
    ASSERT_TRUE(importer.IsComplete());
    std::size_t characters = 0;
    for (const auto& paragraph : importer.GetParagraphs().GetParagraphs())
        characters += paragraph.text.size();
    // Every character but the space that ends each window (a line's trailing space is dropped).
    EXPECT_GE(characters, static_cast<std::size_t>(kSize) - kSize / 1024);
    EXPECT_LE(characters, static_cast<std::size_t>(kSize) + kSize / 1024);
    const long grown = PeakKilobytes() - before;
    std::cout << "peak memory grew by " << grown / 1024 << " MB for a " << kSize / (1024 * 1024)
              << " MB line\n";
    // The file held twice (its bytes and the block), the paragraphs' text, and working room. A
    // sanitizer's allocator keeps freed blocks a while and shadows each byte: its peak says nothing.
#if !defined(KORVEL_UNDER_SANITIZER)
    if (before > 0) {
        EXPECT_LT(grown, 5L * kSize / 1024) << "peak grew by " << grown << " KB";
    }
#endif
}

}  // namespace
