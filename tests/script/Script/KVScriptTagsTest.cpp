// The script's tag lookups over its text: numbers and first offsets (embedded texts included),
// tagged runs around a range, and untagging with undo.

#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVTagActions.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using Numbers = std::set<std::uint16_t>;

// An open undo record that keeps every prepared tag-number change.
class RecordingUndo : public KVUndoObject {
public:
    // Holds a reference to the caller's vector because the document takes ownership of the record;
    // the changes stay readable after the record has been handed over, provided the vector
    // outlives it.
    explicit RecordingUndo(std::vector<KVTaggedRun>& changes) : KVUndoObject("tags"), mChanges(changes) {}
    // The type behind data depends on the action id, so the cast is made for kRangeNumberSet alone
    // and other actions are passed over.
    void RecordChange(int actionID, const void* data) override {
        if (actionID == KVTagChange::kRangeNumberSet)
            mChanges.push_back(*static_cast<const KVTaggedRun*>(data));
    }

private:
    std::vector<KVTaggedRun>& mChanges;
};

// Number 0 untags the range. No undo is recorded, so setting up a text leaves nothing in a test's
// undo record.
void Tag(KVFolioText& text, int start, int end, int number) {
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(start, end),
                       KVFolioText::UndoRecording::kNone);
}

// "aaaabbbbccccdddd" tagged 3, untagged, 4, 3.
class KVScriptTagsTest : public SCOpenScriptFixture {
protected:
    // The base set-up comes first because it provides mText. Four letters per run put the
    // boundaries at 0, 4, 8, 12 and 16.
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetText(KVString("aaaabbbbccccdddd"), KVRangeSpec(0, 0));
        Tag(*mText, 0, 4, 3);
        Tag(*mText, 8, 12, 4);
        Tag(*mText, 12, 16, 3);
    }
    // The opener is registered statically and its lambda captures this, so it has to be cleared
    // before the fixture goes, or a later test could call into a dead object.
    void TearDown() override {
        KVStyleRunDiver::SetTextOpener(kDualDialogueType, nullptr);
        mColumn.reset();
        SCOpenScriptFixture::TearDown();
    }
    // A dual-dialogue block at the offset whose one column is tagged 9.
    void InsertBlock(int offset) {
        mColumn = std::make_shared<KVFolioText>();
        mColumn->SetText(KVString("column"), KVRangeSpec(0, 0));
        Tag(*mColumn, 0, 6, 9);
        // Ignores the reference and hands out mColumn whatever block is asked for, which is enough
        // while a test inserts a single block.
        KVStyleRunDiver::SetTextOpener(kDualDialogueType, [this](TextEngine::MemoryRef) {
            return std::vector<std::shared_ptr<KVFolioText>>{mColumn};
        });
        KVEmbeddedRef block(kDualDialogueType, 0, 0);
        // An empty range inserts without replacing. The block takes up two offsets, so text behind
        // it moves by two.
        mText->InsertEmbeddedRef(block, KVRangeSpec(offset, offset));
    }

    std::shared_ptr<KVFolioText> mColumn;
};

TEST_F(KVScriptTagsTest, EachNumberIsLocatedAtItsFirstRun) {
    // 3 tags both 0-4 and 12-16, and the lower offset is reported.
    EXPECT_EQ((std::map<std::uint16_t, int>{{3, 0}, {4, 8}}), mScript->LocateTagsInRange(KVRangeSpec(0, 16)));
    // The range starts inside the run of 4, so that number is reported at 10, the range's start,
    // and not at the run's own start, 8. The first run of 3 lies outside, which leaves 12.
    EXPECT_EQ((std::map<std::uint16_t, int>{{3, 12}, {4, 10}}),
              mScript->LocateTagsInRange(KVRangeSpec(10, 16)));
    EXPECT_EQ(Numbers({3, 4}), mScript->GetTagNumsInRange(KVRangeSpec(0, 16)));
    // Offsets 4-6 are untagged and add nothing; 0 is not reported as a number.
    EXPECT_EQ(Numbers({3}), mScript->GetTagNumsInRange(KVRangeSpec(1, 6)));
}

TEST_F(KVScriptTagsTest, EmptyAndUnresolvedRangesLocateNothing) {
    EXPECT_TRUE(mScript->LocateTagsInRange(KVRangeSpec(2, 2)).empty());
    // A default range resolves to no offsets, and the lookups answer with an empty result.
    EXPECT_TRUE(mScript->LocateTagsInRange(KVRangeSpec()).empty());
    EXPECT_TRUE(mScript->GetTaggedRuns(KVRangeSpec()).empty());
}

TEST_F(KVScriptTagsTest, NumbersInADualDialogueColumnAreFoundAtTheBlock) {
    InsertBlock(6);
    // The 9 sits at offset 0 of the column but is reported at the block's offset in the outer
    // text, 6. The run of 4 has moved from 8 to 10.
    EXPECT_EQ((std::map<std::uint16_t, int>{{3, 0}, {4, 10}, {9, 6}}),
              mScript->LocateTagsInRange(KVRangeSpec(0, 18)));
    EXPECT_EQ(Numbers({3, 4, 9}), mScript->GetTagNumsInRange(KVRangeSpec(0, 18)));
    EXPECT_EQ(Numbers({9}), mScript->GetTagNumsInRange(KVRangeSpec(6, 8)));
}

TEST_F(KVScriptTagsTest, TaggedRunsReachFromTheTextStartToTheFirstUntaggedRunAfterTheRange) {
    const std::vector<KVTaggedRun> expected = {{3, {0, 4}}, {4, {8, 12}}, {3, {12, 16}}};
    // The result isn't cut to 9-10: it starts with the run at 0 and goes on to 16. The untagged
    // 4-8 lies before the range and doesn't end the search.
    EXPECT_EQ(expected, mScript->GetTaggedRuns(KVRangeSpec(9, 10)));
    Tag(*mText, 4, 8, 0);
    mText->SetText(KVString("eeee"), KVRangeSpec(16, 16));
    Tag(*mText, 16, 20, 0);
    mText->SetText(KVString("ffff"), KVRangeSpec(20, 20));
    Tag(*mText, 20, 24, 5);
    // Now the run at 4-8 is the first untagged one after the range, so the result stops there and
    // the runs at 8 and 12 are left out.
    EXPECT_EQ(std::vector<KVTaggedRun>({{3, {0, 4}}}), mScript->GetTaggedRuns(KVRangeSpec(1, 2)));
    // The untagged 16-20 ends the search, so the 5 at 20-24 is not reached.
    EXPECT_EQ(expected, mScript->GetTaggedRuns(KVRangeSpec(9, 14)));
}

TEST_F(KVScriptTagsTest, ClearingANumberUntagsItsRunsWithOneUndoPreparationEach) {
    std::vector<KVTaggedRun> changes;
    // The record must be open before the clearing, since that is when the changes are prepared.
    mDocument->BeginUndo(std::make_unique<RecordingUndo>(changes), false, mScript.get());
    mScript->ClearTagNumbers(KVRangeSpec(0, 16), {3});
    mDocument->EndUndo(mScript.get());
    // Each entry carries the number the run had before, 3, with its full range; the run of 4
    // between them is not recorded.
    EXPECT_EQ(std::vector<KVTaggedRun>({{3, {0, 4}}, {3, {12, 16}}}), changes);
    EXPECT_EQ(Numbers({4}), mScript->GetTagNumsInRange(KVRangeSpec(0, 16)));
}

TEST_F(KVScriptTagsTest, ClearingCutsRunsToTheRangeAndIgnoresEmptyRanges) {
    mScript->ClearTagNumbers(KVRangeSpec(5, 5), {3, 4});
    EXPECT_EQ(Numbers({3, 4}), mScript->GetTagNumsInRange(KVRangeSpec(0, 16)));
    // Cuts through two runs: 3 keeps 0-2 and 4 keeps 10-12, so their first offsets become 0 and
    // 10.
    mScript->ClearTagNumbers(KVRangeSpec(2, 10), {3, 4});
    EXPECT_EQ((std::map<std::uint16_t, int>{{3, 0}, {4, 10}}),
              mScript->LocateTagsInRange(KVRangeSpec(0, 16)));
    EXPECT_EQ(Numbers(), mScript->GetTagNumsInRange(KVRangeSpec(2, 10)));
}

TEST_F(KVScriptTagsTest, HighTagNumbersStayUnsigned) {
    // The largest 16-bit value; passed through a signed 16-bit integer it would come back as -1.
    Tag(*mText, 4, 8, 65535);
    EXPECT_EQ(Numbers({3, 4, 65535}), mScript->GetTagNumsInRange(KVRangeSpec(0, 16)));
}

}  // namespace
