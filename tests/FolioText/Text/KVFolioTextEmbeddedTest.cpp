/*
 * Tests finding embedded objects by kind and range, by offset and by point. The fixture puts three
 * objects of two kinds into the three-paragraph text, each taking up two characters. A search
 * hands its finds to a callback, while the lookups by offset and point return a reference that is
 * null where no object stands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/core/TEGlobals.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTEditingFixture.h"

namespace {

constexpr std::int64_t kImageKind = 5;
constexpr std::int64_t kSummaryKind = 7;

// "[]abc\r[]def\rg[]hi": an image at 0, a summary at 6 and an image at 13.
class KVFolioTextEmbeddedTest : public FolioTesting::FTEditingFixture {
protected:
    void SetUp() override {
        FTEditingFixture::SetUp();
        // Inserted from back to front, so the offsets still refer to the plain text. Those in
        // front then push the later ones along: the image put in at 9 ends up at 13 and the
        // summary from 4 at 6.
        InsertObject(9, kImageKind);
        InsertObject(4, kSummaryKind);
        InsertObject(0, kImageKind);
        ASSERT_EQ(17, mText->GetTextSize());
    }

    // A 20 x 30 object carrying four bytes, its kind as reference constant.
    void InsertObject(int offset, std::int64_t kind) {
        const char bytes[4] = {1, 2, 3, 4};
        const TextEngine::MemoryRef object = TextEngine::NewEmbedObject(
            Memory(), TextEngine::kEmbedBytes, bytes, 4, 0, 0, kind, TextEngine::StartUse::kNo);
        {
            // The size is written while the object is locked, and the inner scope ends the lock
            // before the object is inserted.
            const TextEngine::MemoryLock lock(object);
            lock.As<TextEngine::EmbedObject>()->width = 20;
            lock.As<TextEngine::EmbedObject>()->height = 30;
        }
        TextEngine::InsertEmbedObject(mText->GetEngineRef(), object, offset, 0, nullptr, 0, 0);
    }

    // Collects the offsets in the order the search reports them, so the cases check that order as
    // well.
    std::vector<int> OffsetsFound(std::int64_t kind, const KVRangeSpec& range) {
        std::vector<int> offsets;
        mText->FindEmbeddedRef(kind, range, [&](const KVEmbeddedObjectRef& object) {
            EXPECT_EQ(kind, object.GetKind());
            offsets.push_back(object.GetOffset());
        });
        return offsets;
    }
};

struct FindCase {
    std::int64_t kind;
    KVGenericRange<int> range;
    std::vector<int> offsets;
};

TEST_F(KVFolioTextEmbeddedTest, FindsTheObjectsOfAKindInARange) {
    // Touching one of an object's two characters is enough: 1 to 13 finds the image at 0 by its
    // second mark, and 14 to 15 finds the one at 13. The end is exclusive, so 1 to 13 does not
    // reach the second image. A kind that does not occur and an empty range find nothing, and an
    // end past the text does no harm.
    const FindCase cases[] = {
        {kImageKind, {0, 17}, {0, 13}}, {kSummaryKind, {0, 17}, {6}}, {kImageKind, {1, 13}, {0}},
        {kImageKind, {2, 17}, {13}},    {kImageKind, {14, 15}, {13}}, {9, {0, 17}, {}},
        {kImageKind, {0, 99}, {0, 13}}, {kImageKind, {8, 8}, {}},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.offsets, OffsetsFound(c.kind, KVRangeSpec(c.range)))
            << c.range.start << "-" << c.range.end;
}

TEST_F(KVFolioTextEmbeddedTest, AnOffsetNamesTheObjectWhoseCharactersHoldIt) {
    const struct {
        int offset;
        int objectOffset;
        // Offset 7 is the summary's second character and still names the object at 6. Letters, the
        // end of the text at 17 and an offset before the text give a null reference, whose offset
        // is -1 and kind 0.
        std::int64_t kind;
    } cases[] = {{0, 0, kImageKind}, {1, 0, kImageKind}, {2, -1, 0}, {7, 6, kSummaryKind},
                 {16, -1, 0},        {17, -1, 0},        {-1, -1, 0}};
    for (const auto& c : cases) {
        const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAt(c.offset);
        EXPECT_EQ(c.objectOffset, object.GetOffset()) << c.offset;
        EXPECT_EQ(c.kind, object.GetKind()) << c.offset;
        EXPECT_EQ(c.objectOffset < 0, object.IsNull()) << c.offset;
    }
}

TEST_F(KVFolioTextEmbeddedTest, APointOnAnObjectNamesIt) {
    const KVGenericRect<int> box = mText->GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                                           KVFolioText::RectUnits::kView, KVRangeSpec(6));
    // The object is 20 by 30, so a point 5 in and 5 down from its corner lies well within it.
    const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAtPoint({box.x + 5, box.y + 5});
    EXPECT_EQ(6, object.GetOffset());
    EXPECT_EQ(kSummaryKind, object.GetKind());

    const KVGenericRect<int> letter = mText->GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                                              KVFolioText::RectUnits::kView, KVRangeSpec(9));
    // Offset 9 is the "e" of "def", which stands behind the summary, so the point falls on a plain
    // letter.
    EXPECT_TRUE(mText->GetEmbeddedRefAtPoint({letter.x + 1, letter.y + 1}).IsNull());
}

TEST_F(KVFolioTextEmbeddedTest, APlainTextHasNoParagraphItems) {
    // An unlikely starting value shows that a failed hit test leaves the caller's variable
    // untouched.
    int item = -7;
    EXPECT_FALSE(mText->HitTestParagraphItems({5, 5}, item));
    EXPECT_EQ(-7, item);
}

}  // namespace
