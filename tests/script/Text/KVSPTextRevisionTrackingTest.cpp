// Edits of a screenplay text while revisions are tracked: the revision set typed text is marked
// with, the deleted-text runs edits leave and the deferred redraw between revision sets.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Core/KVClock.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVManualClockScope.h"

namespace {

constexpr std::int32_t kBlueID = 11;
constexpr std::int32_t kPinkID = 12;

class KVSPTextRevisionTrackingTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID),
                                  KVRevisionObject("Pink", KVColor::Pink, kPinkID)});
        Revisions().SetActiveIndex(1);
    }
    void TearDown() override {
        KVTimeHandler::Unschedule(mText);
        SCOpenScriptFixture::TearDown();
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
    const KVDeletionMgr::Runs& Deletions() { return mScript->GetDeletionMgr().GetDeletionRuns(); }
    bool RedrawScheduled() const { return KVTimeHandler::IsScheduled(mText); }

    // An Action paragraph "aaabbb": the a's marked with the first revision set, the b's with the
    // second. The paragraph is typed first: typing it later would restyle its characters.
    void FillTwoRevisionRuns() {
        ScriptTesting::FillParagraphs(*mScript, {{"aaabbb", KVElementTypes::kAction}});
        mText->SetFontDesc(KVFontDesc::MakeCustomStyle(kBlueID), KVRangeSpec(0, 3),
                           KVFolioText::UndoRecording::kNone);
        mText->SetFontDesc(KVFontDesc::MakeCustomStyle(kPinkID), KVRangeSpec(3, 6),
                           KVFolioText::UndoRecording::kNone);
        KVTimeHandler::Unschedule(mText);
    }
};

// Before, text typed in revision mode went unmarked: it continued the style at the caret.
TEST_F(KVSPTextRevisionTrackingTest, TypedTextTakesTheActiveSetInRevisionModeAndNoSetOutsideIt) {
    struct Case {
        const char* name;
        bool revisionMode;
        bool withSets;
        int caret;  // in "aaabbb", the a's of the first set, the b's of the second (active) one
        std::int32_t typedMark;
    };
    for (const Case& c : {Case{"revision mode, inside the first set's run", true, true, 1, kPinkID},
                          Case{"revision mode, at the end of the text", true, true, 6, kPinkID},
                          Case{"outside revision mode, inside a revised run", false, true, 4, 0},
                          Case{"revision mode without any set", true, false, 1, 0}}) {
        FillTwoRevisionRuns();
        if (!c.withSets) Revisions().SetRevisions({});
        // As the Revision Mode command does: the mode changes, then the caret is set again.
        Revisions().SetRevisionMode(c.revisionMode);
        mText->SetSelection(KVRangeSpec(c.caret), KVFolioText::CaretDisplay::kHidden);
        mText->ReassertCaret();
        mText->TypeText(KVString("xy"));
        const KVFontDesc typed = mText->GetFontDesc(KVRangeSpec(c.caret, c.caret + 2));
        EXPECT_TRUE(typed.IsCustomStyleValid()) << c.name;
        EXPECT_EQ(typed.GetCustomStyle(), c.typedMark) << c.name;
        // The text around keeps its marks.
        if (c.caret > 0) {
            EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(c.caret - 1, c.caret)).GetCustomStyle(),
                      c.caret <= 3 ? kBlueID : kPinkID)
                << c.name;
        }
        Revisions().SetRevisionMode(false);
        Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID),
                                  KVRevisionObject("Pink", KVColor::Pink, kPinkID)});
        Revisions().SetActiveIndex(1);
        KVTimeHandler::Unschedule(mText);
    }
}

TEST_F(KVSPTextRevisionTrackingTest, ADeletionInRevisionModeLeavesARunOfTheActiveSet) {
    mText->SetText(KVString("She waits."), KVRangeSpec(0, 0));
    Revisions().SetRevisionMode(true);
    mText->DeleteText(KVRangeSpec(3, 9));
    ASSERT_EQ(Deletions().size(), 1u);
    EXPECT_EQ(Deletions().front().GetPosition(), 3);
    EXPECT_EQ(Deletions().front().GetRevisionID(), kPinkID);
}

// The earlier run follows the later deletion before that one is recorded.
TEST_F(KVSPTextRevisionTrackingTest, EarlierRunsFollowALaterDeletion) {
    mText->SetText(KVString("She waits here."), KVRangeSpec(0, 0));
    Revisions().SetRevisionMode(true);
    mText->DeleteText(KVRangeSpec(10, 14));
    mText->DeleteText(KVRangeSpec(0, 4));
    ASSERT_EQ(Deletions().size(), 2u);
    EXPECT_EQ(Deletions()[0].GetPosition(), 0);
    EXPECT_EQ(Deletions()[1].GetPosition(), 6);
}

TEST_F(KVSPTextRevisionTrackingTest, NothingIsRecordedOutsideRevisionModeOrForInsertions) {
    mText->SetText(KVString("She waits."), KVRangeSpec(0, 0));
    mText->DeleteText(KVRangeSpec(3, 9));
    EXPECT_TRUE(Deletions().empty());
    Revisions().SetRevisionMode(true);
    mText->SetText(KVString(" now"), KVRangeSpec(4, 4));
    EXPECT_TRUE(Deletions().empty());
}

// Without a revision set there is no id to record the deletion under.
TEST_F(KVSPTextRevisionTrackingTest, ADeletionWithoutRevisionSetsIsNotRecorded) {
    mText->SetText(KVString("She waits."), KVRangeSpec(0, 0));
    Revisions().SetRevisions({});
    Revisions().SetRevisionMode(true);
    mText->DeleteText(KVRangeSpec(3, 9));
    EXPECT_TRUE(Deletions().empty());
}

struct RedrawCase {
    const char* name;
    KVGenericRange<int> deleted;
    bool revisionMode;
    bool scheduled;
};

class KVSPTextRevisionRedrawTest : public KVSPTextRevisionTrackingTest,
                                   public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(KVSPTextRevisionRedrawTest, ADeletionBetweenRevisionSetsSchedulesTheRedraw) {
    FillTwoRevisionRuns();
    Revisions().SetRevisionMode(GetParam().revisionMode);
    mText->DeleteText(KVRangeSpec(GetParam().deleted));
    // The comparison itself waits for the idle pass.
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(RedrawScheduled(), GetParam().scheduled);
}

INSTANTIATE_TEST_SUITE_P(Deletions, KVSPTextRevisionRedrawTest,
                         ::testing::Values(RedrawCase{"NextToTheOtherSet", {3, 4}, true, true},
                                           RedrawCase{"InsideOneSet", {1, 2}, true, false},
                                           RedrawCase{"OutsideRevisionMode", {3, 4}, false, false},
                                           RedrawCase{"AtTheEndOfTheText", {5, 6}, true, false},
                                           RedrawCase{"AtTheStartOfTheText", {0, 1}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second edit before the idle pass neither loses the first one's redraw nor compares at a stale
// position.
TEST_F(KVSPTextRevisionTrackingTest, ALaterEditKeepsTheRedrawOfAnEarlierOne) {
    FillTwoRevisionRuns();
    Revisions().SetRevisionMode(true);
    mText->DeleteText(KVRangeSpec(3, 4));
    mText->DeleteText(KVRangeSpec(0, 1));
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(RedrawScheduled());
}

TEST_F(KVSPTextRevisionTrackingTest, TheRedrawRunsOnlyOnceTheDelayHasPassed) {
    kvtest::ManualClockScope clock;
    KVManualClock& time = clock.Clock();
    FillTwoRevisionRuns();
    Revisions().SetRevisionMode(true);
    mText->DeleteText(KVRangeSpec(3, 4));
    KVTimeHandler::ProcessAll();
    time.Advance(KVSPText::kRevisionRedrawDelay - 1);
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(RedrawScheduled());
    time.Advance(1);
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(RedrawScheduled());
}

}  // namespace
