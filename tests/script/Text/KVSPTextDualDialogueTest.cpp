/*
 * Exercises the round trip of dual dialogue: two cue-and-speech pairs are folded into one embedded
 * block, expanded back into plain paragraphs, and folded again. Expanding leaves a list of the
 * blocks taken out in the text's data, and restoring works from that list, so the order is insert,
 * expand, restore. Tests compare the paragraphs, the listed offsets and the notifications at each
 * stage. Others cover what must leave the text alone, such as a refused command or a text without
 * blocks, and what happens to tags, revision marks and typed text around a block.
 */
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using FolioTesting::FTFakeCommandDelegate;
using ScriptTesting::ContentOf;
using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCAlertingScriptFixture;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
namespace Types = KVElementTypes;

using namespace ScriptTesting::ElementShorthands;

// Keeps the order of the list, so a comparison with a literal vector checks the order of the
// blocks as well as their places.
std::vector<int> OffsetsOf(const std::vector<KVDualDialogueObject>& list) {
    std::vector<int> offsets;
    for (const KVDualDialogueObject& object : list) offsets.push_back(object.GetOffset());
    return offsets;
}

class KVSPTextDualDialogueTest : public SCAlertingScriptFixture {
protected:
    // The refusal test hands the text a pointer to a delegate on its own stack, which is gone by
    // now, so the pointer is dropped before the base teardown runs.
    void TearDown() override {
        mText->SetCommandDelegate(nullptr);
        SCAlertingScriptFixture::TearDown();
    }

    // Two blocks with an action between and after them.
    const Paragraphs kTwoPairs = {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A},
                                  {"CAL", C}, {"Hm.", D}, {"DEE", C}, {"No.", D}, {"End.", A}};
    // kTwoPairs with both pairs as blocks: their offsets.
    void MakeTwoBlocks() {
        FillParagraphs(*mScript, kTwoPairs);
        // The later pair goes first: folding shortens the text, so doing the pair at 0 first would
        // move CAL's cue away from 25. That offset is 16 units for the first pair with its breaks,
        // plus 9 for "They go." and its break. The ASSERT macros also need this helper to return
        // void.
        ASSERT_EQ(25, mText->InsertDualDialogue(KVRangeSpec(25)));
        ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    }
    // A block reads as one general paragraph of two units, shown as "[]".
    Paragraphs TwoBlocks() const { return {{"[]", G}, {"They go.", A}, {"[]", G}, {"End.", A}}; }
};

TEST_F(KVSPTextDualDialogueTest, TwoBlocksGoOutAndComeBackAtTheOffsetsTakenFirst) {
    MakeTwoBlocks();
    ASSERT_EQ(TwoBlocks(), ParagraphsOf(*mScript));
    // Offsets are those in the folded text, not the expanded one: the first block and its break
    // take 3 units and "They go." with its break 9, so the second block is at 12, although its
    // speeches then start at 25.
    EXPECT_EQ((std::vector<int>{0, 12}), OffsetsOf(mText->ExpandDualDialogues()));
    EXPECT_EQ(kTwoPairs, ParagraphsOf(*mScript));
    // A second call while they are out changes nothing.
    EXPECT_EQ((std::vector<int>{0, 12}), OffsetsOf(mText->ExpandDualDialogues()));
    EXPECT_EQ(kTwoPairs, ParagraphsOf(*mScript));

    // Created after the expansions, so the counts below belong to the restore alone.
    SCNotificationRecorder recorder({KVSPText::kDualDialoguesRestored, KVFolioText::kScrollPositionChanged});
    EXPECT_TRUE(mText->RestoreDualDialogues().empty());
    EXPECT_EQ(TwoBlocks(), ParagraphsOf(*mScript));
    // Success is shown twice: no failures are returned, and the stored list is used up.
    EXPECT_TRUE(mText->GetTextData().GetDualDialogues().empty());
    EXPECT_EQ(1, recorder.Count(KVSPText::kDualDialoguesRestored));
    EXPECT_EQ(1, recorder.Count(KVFolioText::kScrollPositionChanged));
}

TEST_F(KVSPTextDualDialogueTest, ATagInsideABlocksColumnIsFoundAtTheBlock) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo there.", D}, {"They go.", A}});
    // Units 12 to 14 are the "Yo" of the second speech, which ends up inside the block when the
    // pair is folded.
    mText->ApplyFontDesc(KVFontDesc::MakeTagNumber(7), KVRangeSpec(12, 14),
                         KVFolioText::UndoRecording::kNone);
    ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    // The tag's own offset no longer exists in the outer text, so tag 7 is reported at 0, where
    // the block stands.
    EXPECT_EQ((std::map<std::uint16_t, int>{{7, 0}}),
              mScript->LocateTagsInRange(KVRangeSpec(0, mText->GetTextLength())));
}

// Text put where a deleted block stood is screenplay text, not more blocks.
TEST_F(KVSPTextDualDialogueTest, TextPutWhereADeletedBlockStoodHoldsNoBlock) {
    // One text has a paragraph break and one has none; the script is refilled for each, so both
    // start from a fresh block.
    for (const char* typed : {"ANN\rHi.", "abc"}) {
        SCOPED_TRACE(typed);
        FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}});
        ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        mText->SetText(KVString(typed), KVRangeSpec(0));
        int blocks = 0;
        mText->FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, mText->GetTextLength()),
                               [&](const KVEmbeddedObjectRef&) { ++blocks; });
        EXPECT_EQ(0, blocks);
        // The scan above and this direct lookup at the old block's offset have to agree.
        EXPECT_TRUE(mText->GetEmbeddedRefAt(0).IsNull());
    }
}

TEST_F(KVSPTextDualDialogueTest, TextTypedOverASelectedBlockReplacesIt) {
    FillParagraphs(*mScript, {{"Rain.", A}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}});
    ASSERT_EQ(6, mText->InsertDualDialogue(KVRangeSpec(6)));
    // "Rain." and its break take 6 units, so 6 to 8 selects exactly the block's two units.
    mText->SetSelection(KVRangeSpec(6, 8), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("x"));
    int blocks = 0;
    mText->FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, mText->GetTextLength()),
                           [&](const KVEmbeddedObjectRef&) { ++blocks; });
    EXPECT_EQ(0, blocks);
    EXPECT_TRUE(mText->GetEmbeddedRefAt(6).IsNull());
}

TEST_F(KVSPTextDualDialogueTest, ATextWithoutBlocksIsLeftAsItIs) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}});
    const std::string before = ContentOf(*mText);
    EXPECT_TRUE(mText->ExpandDualDialogues().empty());
    SCNotificationRecorder recorder({KVSPText::kDualDialoguesRestored});
    EXPECT_TRUE(mText->RestoreDualDialogues().empty());
    EXPECT_EQ(before, ContentOf(*mText));
    // The notification is posted once even though there was nothing to restore, so observers can
    // rely on it after every such call.
    EXPECT_EQ(1, recorder.Count(KVSPText::kDualDialoguesRestored));
}

TEST_F(KVSPTextDualDialogueTest, RevisionModeIsOffWhileTheBlocksMoveAndOnAgainAfter) {
    // The blocks are made before revision mode goes on, so making them cannot leave marks that
    // would spoil the deletion check at the end.
    MakeTwoBlocks();
    KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor(), 1)});
    // The mode needs a set to charge changes to; index 0 is the one just defined.
    revisions.SetActiveIndex(0);
    revisions.SetRevisionMode(true);
    mText->ExpandDualDialogues();
    EXPECT_TRUE(revisions.GetRevisionMode());
    EXPECT_EQ(kTwoPairs, ParagraphsOf(*mScript));
    mText->RestoreDualDialogues();
    EXPECT_TRUE(revisions.GetRevisionMode());
    EXPECT_EQ(TwoBlocks(), ParagraphsOf(*mScript));
    // The blocks' characters went and came back unmarked: no deletion was charged to the set.
    EXPECT_TRUE(mScript->GetDeletionMgr().GetDeletionRuns().empty());
}

TEST_F(KVSPTextDualDialogueTest, ExpandingWhereNoBlockIsAnswersMinusOne) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}});
    const std::string before = ContentOf(*mText);
    // No block and a refused command have separate answers, and neither can be confused with 0, a
    // valid block offset.
    EXPECT_EQ(KVSPText::kNoDualDialogue, mText->ExpandDualDialogueAt(KVRangeSpec(1)));
    EXPECT_EQ(before, ContentOf(*mText));
}

TEST_F(KVSPTextDualDialogueTest, ARefusedCommandChangesNothingHere) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    FTFakeCommandDelegate delegate;
    mText->SetCommandDelegate(&delegate);
    delegate.DecideAll(FTFakeCommandDelegate::Decision::kRefuse);
    const std::string before = ContentOf(*mText);
    EXPECT_EQ(KVSPText::kDualDialogueRefused, mText->InsertDualDialogue(KVRangeSpec(0)));
    EXPECT_EQ(before, ContentOf(*mText));
    // Allowed just long enough to make a real block, so that the refusals below act on expansion
    // and not on a text without blocks.
    delegate.DecideAll(FTFakeCommandDelegate::Decision::kAllow);
    ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    const std::string block = ContentOf(*mText);
    delegate.DecideAll(FTFakeCommandDelegate::Decision::kRefuse);
    EXPECT_EQ(KVSPText::kDualDialogueRefused, mText->ExpandDualDialogueAt(KVRangeSpec(0)));
    EXPECT_EQ(block, ContentOf(*mText));
    // A block whose command was refused stays a block and is not listed.
    EXPECT_TRUE(mText->ExpandDualDialogues().empty());
    EXPECT_EQ(block, ContentOf(*mText));
}

// One failure must not stop the pass: the failed block is returned and kept in the stored list,
// while the remaining one is folded.
TEST_F(KVSPTextDualDialogueTest, ABlockThatCannotBeRebuiltStaysListedAndTheOthersStillComeBack) {
    MakeTwoBlocks();
    mText->ExpandDualDialogues();
    // The first pair loses its second cue: it can no longer form a block.
    mScript->ApplyElementOfType(A, KVRangeSpec(8), KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
    // The second block was listed at 12, which holds only if the first is folded again. With the
    // first pair left out, its 16 units stand in place of 3, so the speeches are at 25 and the
    // restore has to allow for those 13 units.
    const std::vector<KVDualDialogueObject> failed = mText->RestoreDualDialogues();
    EXPECT_EQ(std::vector<int>{0}, OffsetsOf(failed));
    EXPECT_EQ(std::vector<int>{0}, OffsetsOf(mText->GetTextData().GetDualDialogues()));
    // The user is told of the failure too, besides the returned list.
    EXPECT_FALSE(mAlerts.empty());
    // The second block was found where its speeches are, behind the first pair's paragraphs.
    EXPECT_EQ(
        (Paragraphs{{"ANN", C}, {"Hi.", D}, {"BOB", A}, {"Yo.", D}, {"They go.", A}, {"[]", G}, {"End.", A}}),
        ParagraphsOf(*mScript));
}

}  // namespace
