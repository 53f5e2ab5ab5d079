// Which keys the default handlers leave out of a read and of a save, above all where the two
// directions differ.
#include "engine/stream/detail/TEKeyExclusions.h"

#include "engine/document/TEDocument.h"
#include "engine/stream/TEReadDocument.h"
#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

namespace TextEngine {
namespace {

using KeyExclusionsTest = Testing::MemoryFixture;
using detail::KeyLeftOut;
using detail::StreamDirection;

struct ExclusionCase {
    std::int16_t key;
    std::int64_t exclusions;
    std::int64_t state;
    bool read;     // left out of a read
    bool written;  // left out of a save
};

TEST_F(KeyExclusionsTest, EachDirectionLeavesOutWhatItsRuleSays) {
    const ExclusionCase cases[] = {
        {1, kExcludeText, 0, true, true},
        {4, kExcludeStyles, 0, true, true},
        {5, kExcludeStyles, 0, false, false},
        {0, 0, kStateSkipPageArea, false, true},  // settings: written only by a document sharing nothing
        {19, 0, kStateKeepFormats, false, true},
        {6, 0, kStateKeepFormats, true, true},
        {7, 0, kStateSkipPageArea, false, true},  // formats: read unless shared, written in no state
        {9, 0, kStateSkipVisibleArea, false, true},
        {10, kExcludeDocInfo, 0, true, false},  // the page area is read with the document information
        {10, kExcludeValues, 0, true, true},
        {10, 0, kStateSkipPageArea, true, true},
        {11, 0, kStateSkipExclusionArea, true, true},
        {15, kExcludeDocInfo, 0, true, true},
        {15, 0, kStateSkipExclusionArea, false, true},
        {23, kExcludeStyleSheets, 0, true, true},
        {23, 0, kStateKeepFormats, true, true},
        {12, ~std::int64_t{0}, ~std::int64_t{0}, false, false},  // the selection has no rule
    };
    MemoryRef values = NewMemory(&globals, sizeof(std::int64_t), 1, 0, ClearMode::kClear);
    Document doc;
    doc.values64 = doc.values64b = doc.styleSheets = doc.anchoredExclusions = values;
    for (const ExclusionCase& c : cases) {
        doc.streamExclusions = c.exclusions;
        doc.state = c.state;
        EXPECT_EQ(c.read, KeyLeftOut(&doc, c.key, StreamDirection::kRead)) << "key " << c.key;
        EXPECT_EQ(c.written, KeyLeftOut(&doc, c.key, StreamDirection::kWrite)) << "key " << c.key;
    }
    DisposeMemory(values);
}

TEST_F(KeyExclusionsTest, EmptyListsAreNotWrittenButStillRead) {
    MemoryRef empty = NewMemory(&globals, sizeof(std::int64_t), 0, 0, ClearMode::kClear);
    Document doc;
    doc.values64 = empty;
    doc.styleSheets = empty;
    for (std::int16_t key : {14, 16, 17, 23}) {
        EXPECT_FALSE(KeyLeftOut(&doc, key, StreamDirection::kRead)) << "key " << key;
        EXPECT_TRUE(KeyLeftOut(&doc, key, StreamDirection::kWrite)) << "key " << key;
    }
    DisposeMemory(empty);
}

}  // namespace
}  // namespace TextEngine
