// The revision-mode guard: edits inside it carry no revision mark, the mode comes back after it,
// guards nest, and a script not in revision mode is left alone.

#include "script/Script/StSuspendRevisionMode.h"

#include <gtest/gtest.h>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

// Gives each test one active revision set, with revision mode left for the test itself to turn on.
class StSuspendRevisionModeTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // The active index refers to an entry of this list, so the list is installed first.
        Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11)});
        Revisions().SetActiveIndex(0);
        mText->SetText(KVString("She waits here."), KVRangeSpec(0, 0));
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
    // Counts deletion runs, not characters; a marked deletion of several letters in one piece is
    // one run.
    std::size_t Deletions() { return mScript->GetDeletionMgr().GetDeletionRuns().size(); }
    KVGenericRange<int> Selection() { return mText->ResolveRange(kSelectionRangeSpec); }
};

TEST_F(StSuspendRevisionModeTest, EditsInsideTheGuardCarryNoMarkAndTheModeComesBack) {
    Revisions().SetRevisionMode(true);
    {
        // The guard must be a named local: a temporary would end with its own statement and switch
        // the mode back before the edit.
        const StSuspendRevisionMode guard(*mScript);
        EXPECT_TRUE(guard.TurnedOff());
        EXPECT_FALSE(Revisions().GetRevisionMode());
        // Removes " waits" and leaves "She here."; with the mode suspended the letters go without
        // a deletion run.
        mText->DeleteText(KVRangeSpec(3, 9));
    }
    EXPECT_EQ(0u, Deletions());
    EXPECT_TRUE(Revisions().GetRevisionMode());
    // Marked again once the guard is gone.
    mText->DeleteText(KVRangeSpec(0, 1));
    EXPECT_EQ(1u, Deletions());
}

TEST_F(StSuspendRevisionModeTest, OnlyTheOuterGuardSwitchesTheModeBack) {
    Revisions().SetRevisionMode(true);
    {
        const StSuspendRevisionMode outer(*mScript);
        {
            const StSuspendRevisionMode inner(*mScript);
            // The mode was already off, so the inner guard has nothing to restore. If it switched
            // the mode on at its end, the rest of the outer scope would be marked.
            EXPECT_FALSE(inner.TurnedOff());
        }
        EXPECT_FALSE(Revisions().GetRevisionMode());
    }
    EXPECT_TRUE(Revisions().GetRevisionMode());
}

TEST_F(StSuspendRevisionModeTest, WithRevisionModeOffNothingChangesAndTheSelectionStays) {
    mText->SetSelection(KVRangeSpec(2, 6), KVFolioText::CaretDisplay::kHidden);
    {
        const StSuspendRevisionMode guard(*mScript);
        EXPECT_FALSE(guard.TurnedOff());
        // Moved while the guard is alive: a guard that turned nothing off must not bring back the
        // 2-6 it found, so the caret stays at 4.
        mText->SetSelection(KVRangeSpec(4), KVFolioText::CaretDisplay::kHidden);
    }
    EXPECT_FALSE(Revisions().GetRevisionMode());
    EXPECT_EQ((KVGenericRange<int>{4, 4}), Selection());
}

TEST_F(StSuspendRevisionModeTest, TheCaretStaysWhereItWasWhenTheModeComesBack) {
    Revisions().SetRevisionMode(true);
    mText->SetSelection(KVRangeSpec(5), KVFolioText::CaretDisplay::kHidden);
    { const StSuspendRevisionMode guard(*mScript); }
    // Switching the mode off and on again must not move the caret; the second half repeats this
    // with an extended selection, 2-7.
    EXPECT_EQ((KVGenericRange<int>{5, 5}), Selection());
    mText->SetSelection(KVRangeSpec(2, 7), KVFolioText::CaretDisplay::kHidden);
    { const StSuspendRevisionMode guard(*mScript); }
    EXPECT_EQ((KVGenericRange<int>{2, 7}), Selection());
}

}  // namespace
