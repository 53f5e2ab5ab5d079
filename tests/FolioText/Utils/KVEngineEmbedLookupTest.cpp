/*
 * Checks the search for embedded objects in a document, around a position and within a range,
 * forward and backward. The fixture builds a text with two objects at known offsets, and the cases
 * ask just before, at and behind them. A result holds an offset and an object, which are -1 and
 * null when nothing is found.
 */
#include "FolioText/Utils/KVEngineEmbedLookup.h"

#include "FolioText/Utils/KVTextEngineStart.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTUtilsFixture.h"

namespace {

using FolioTesting::FTUtilsFixture;
using KVFolioUtils::SearchDirection;

class KVEngineEmbedLookupTest : public FTUtilsFixture {
protected:
    // "ab" + object + "cd" + object + "ef"; an object takes two units, so they sit at 2 and 6.
    void SetUp() override {
        FTUtilsFixture::SetUp();
        SetText(Doc(), u"abcdef");
        // Inserted from back to front: this one goes in at 4, and the next insertion at 2 pushes
        // it on by two units to 6. In the other order, offset 4 would already count the units of
        // the first object.
        mSecond = InsertAt(4);
        mFirst = InsertAt(2);
        ASSERT_EQ(TextEngine::GetTextLength(Doc()), 10);
    }

    // Returns the reference it inserted, which the tests compare with the object that the lookup
    // finds.
    TextEngine::MemoryRef InsertAt(std::int64_t offset) {
        const char bytes[4] = {1, 2, 3, 4};
        TextEngine::MemoryRef object =
            TextEngine::NewEmbedObject(KVFolioUtils::TextEngineMemory(), TextEngine::kEmbedBytes, bytes, 4, 0,
                                       0, 0, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(Doc(), object, offset, 0, nullptr, 0, 0);
        return object;
    }

    TextEngine::MemoryRef mFirst = nullptr;
    TextEngine::MemoryRef mSecond = nullptr;
};

struct AroundCase {
    SearchDirection direction;
    std::int64_t position;
    std::int64_t expectedOffset;
};

TEST_F(KVEngineEmbedLookupTest, AroundAPosition) {
    // Backward finds an object that starts before the position: 2 gives nothing, 3 gives the one
    // at 2. Forward from 8, just behind the second object, gives nothing, and neither does 12,
    // past the end of the text.
    const AroundCase cases[] = {
        {SearchDirection::kBackward, 0, -1}, {SearchDirection::kBackward, 2, -1},
        {SearchDirection::kBackward, 3, 2},  {SearchDirection::kBackward, 10, 6},
        {SearchDirection::kForward, 0, 2},   {SearchDirection::kForward, 4, 6},
        {SearchDirection::kForward, 8, -1},  {SearchDirection::kForward, 12, -1},
    };
    for (const AroundCase& c : cases) {
        const KVFolioUtils::FoundEmbed found = KVFolioUtils::FindEmbedAround(Doc(), c.direction, c.position);
        EXPECT_EQ(found.offset, c.expectedOffset) << c.position;
        EXPECT_EQ(found.object == nullptr, c.expectedOffset < 0) << c.position;
    }
    EXPECT_EQ(KVFolioUtils::FindEmbedAround(Doc(), SearchDirection::kForward, 0).object, mFirst);
    EXPECT_EQ(KVFolioUtils::FindEmbedAround(Doc(), SearchDirection::kBackward, 10).object, mSecond);
}

TEST_F(KVEngineEmbedLookupTest, InsideARange) {
    // Both objects lie in this range, and a backward search gives the last one.
    EXPECT_EQ(KVFolioUtils::FindEmbedInRange(Doc(), SearchDirection::kBackward, 0, 10).offset, 6);
    EXPECT_EQ(KVFolioUtils::FindEmbedInRange(Doc(), SearchDirection::kForward, 4, 10).offset, 6);
    // The end is exclusive, so the object that starts at 6 is left out.
    EXPECT_EQ(KVFolioUtils::FindEmbedInRange(Doc(), SearchDirection::kForward, 4, 6).offset, -1);
    // A range that ends before it starts finds nothing.
    EXPECT_EQ(KVFolioUtils::FindEmbedInRange(Doc(), SearchDirection::kForward, 6, 4).offset, -1);
}

}  // namespace
