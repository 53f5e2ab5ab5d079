// The revisions dialog's working copy: names and ids of new sets, deleting with its questions,
// the page-colour choice, and what accepting writes into the script and clears from its text.

#include "dialogs/Revisions/KVRevisionsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

class KVRevisionsDialogTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return mAnswer;
        });
        Revisions().SetRevisions({{"White", KVColor::Black, 1},
                                  {"Blue", KVColor::Blue, 2},
                                  {"Pink", KVColor::Red, 3},
                                  {"Yellow", KVColor::Green, 4}});
        Revisions().SetActiveIndex(1);
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", KVElementTypes::kSceneHeading},
                                                 {"She waits by the door.", KVElementTypes::kAction}});
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPrevious);
        SCOpenScriptFixture::TearDown();
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
    static std::vector<std::int32_t> IDs(const KVRevisionMgr::Revisions& sets) {
        std::vector<std::int32_t> ids;
        for (const KVRevisionObject& set : sets) ids.push_back(set.GetID());
        return ids;
    }

    std::vector<std::string> mAlerts;
    int mAnswer = 0;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KVRevisionsDialogTest, NewSetsTakeTheFirstFreeNameAndAnIdNoSetOfTheDialogHadBefore) {
    KVRevisionsDialog dialog(*mText);
    EXPECT_EQ(5, dialog.AddRevision());
    EXPECT_EQ("New Revision", dialog.GetRevisions().back().GetName());
    EXPECT_EQ(6, dialog.AddRevision());
    EXPECT_EQ("New Revision1", dialog.GetRevisions().back().GetName());
    // A deleted set's id stays taken while the dialog is open; the next dialog may use it again.
    ASSERT_EQ(KVRevisionsDialog::DeleteOutcome::kDeleted, dialog.DeleteRevision(2));
    EXPECT_EQ(7, dialog.AddRevision());
    EXPECT_EQ("New Revision2", dialog.GetRevisions().back().GetName());
    dialog.AcceptChanges();
    EXPECT_EQ(3, KVRevisionsDialog(*mText).GetNewRevisionID());
    // Adding changes nothing of the script until accepted, and the active set stays.
    EXPECT_EQ(1, dialog.GetActiveIndex());
}

// A set without an id could never mark text: once all 200 ids are taken nothing is added.
TEST_F(KVRevisionsDialogTest, NoSetIsAddedOnceEveryIdIsTaken) {
    KVRevisionsDialog dialog(*mText);
    for (int i = 4; i < KVRevisionsDialog::kLastNewID; ++i) ASSERT_NE(-1, dialog.AddRevision());
    EXPECT_EQ(KVRevisionsDialog::kLastNewID, dialog.GetRevisionCount());
    EXPECT_EQ(-1, dialog.AddRevision());
    EXPECT_EQ(KVRevisionsDialog::kLastNewID, dialog.GetRevisionCount());
}

TEST_F(KVRevisionsDialogTest, DeletingAsksWhereItMustAndKeepsTheActiveSetActive) {
    mText->SetRevisionMark(3, KVRangeSpec(20, 25));
    KVRevisionsDialog dialog(*mText);
    // The active set is never deleted.
    EXPECT_EQ(KVRevisionsDialog::DeleteOutcome::kRefusedActive, dialog.DeleteRevision(1));
    ASSERT_EQ(1u, mAlerts.size());
    EXPECT_EQ(KVRevisionsDialog::kActiveSetMessage, mAlerts.back());
    // A set that marks text is asked for; "Don't Delete" keeps it.
    mAnswer = 1;
    EXPECT_EQ(KVRevisionsDialog::DeleteOutcome::kDeclined, dialog.DeleteRevision(2));
    EXPECT_EQ(KVRevisionsDialog::kSetInUseMessage, mAlerts.back());
    EXPECT_EQ(4, dialog.GetRevisionCount());
    mAnswer = 0;
    EXPECT_EQ(KVRevisionsDialog::DeleteOutcome::kDeleted, dialog.DeleteRevision(2));
    // An unused set goes without a question; deleting before the active set moves it down.
    EXPECT_EQ(KVRevisionsDialog::DeleteOutcome::kDeleted, dialog.DeleteRevision(0));
    EXPECT_EQ(3u, mAlerts.size());
    EXPECT_EQ((std::vector<std::int32_t>{2, 4}), IDs(dialog.GetRevisions()));
    EXPECT_EQ(0, dialog.GetActiveIndex());
    EXPECT_EQ("Blue", dialog.GetActiveRevisionName());
}

// Before, a confirmed delete removed the set's deleted-text runs at once, so Cancel left the
// script changed; now nothing of the script changes until the dialog is accepted.
TEST_F(KVRevisionsDialogTest, CancellingLeavesTheScriptAsItWasAndAcceptingClearsOrphanMarks) {
    mText->SetRevisionMark(3, KVRangeSpec(20, 25));
    mText->SetRevisionMark(4, KVRangeSpec(26, 30));
    mText->SetRevisionMark(9, KVRangeSpec(31, 33));
    mScript->GetDeletionMgr().AddDeletionRun(3, 5);
    mScript->GetDeletionMgr().AddDeletionRun(4, 6);
    {
        KVRevisionsDialog cancelled(*mText);
        ASSERT_EQ(KVRevisionsDialog::DeleteOutcome::kDeleted, cancelled.DeleteRevision(2));
        cancelled.SetRevisionMode(true);
    }
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), IDs(Revisions().GetRevisions()));
    EXPECT_EQ(2u, mScript->GetDeletionMgr().GetDeletionRuns().size());
    EXPECT_FALSE(Revisions().GetRevisionMode());
    int mark = 0;
    ASSERT_TRUE(mText->GetRevisionMark(KVRangeSpec(31, 33), mark));
    EXPECT_EQ(9, mark);

    KVRevisionsDialog dialog(*mText);
    ASSERT_EQ(KVRevisionsDialog::DeleteOutcome::kDeleted, dialog.DeleteRevision(2));
    dialog.SetRevisionMode(true);
    dialog.SetRevisionsShown(KVRevisionMgr::kShowLast);
    dialog.SetMarkLocation(504);
    ASSERT_TRUE(dialog.GotoNextRevision());
    dialog.AcceptChanges();
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 4}), IDs(Revisions().GetRevisions()));
    EXPECT_TRUE(Revisions().GetRevisionMode());
    EXPECT_EQ(KVRevisionMgr::kShowLast, Revisions().GetRevisionsShown());
    EXPECT_EQ(504, Revisions().GetMarkLocation());
    EXPECT_EQ(2, Revisions().GetActiveIndex());
    // The deleted set's runs and marks are gone, with the marks of a set that never existed; the
    // remaining set keeps its own.
    ASSERT_EQ(1u, mScript->GetDeletionMgr().GetDeletionRuns().size());
    EXPECT_EQ(4, mScript->GetDeletionMgr().GetDeletionRuns()[0].GetRevisionID());
    ASSERT_TRUE(mText->GetRevisionMark(KVRangeSpec(20, 25), mark));
    EXPECT_EQ(0, mark);
    ASSERT_TRUE(mText->GetRevisionMark(KVRangeSpec(31, 33), mark));
    EXPECT_EQ(0, mark);
    ASSERT_TRUE(mText->GetRevisionMark(KVRangeSpec(26, 30), mark));
    EXPECT_EQ(4, mark);
}

TEST_F(KVRevisionsDialogTest, TheActiveSetMovesWithinTheList) {
    KVRevisionsDialog dialog(*mText);
    EXPECT_TRUE(dialog.GotoPreviousRevision());
    EXPECT_FALSE(dialog.GotoPreviousRevision());
    EXPECT_EQ(0, dialog.GetActiveIndex());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(dialog.GotoNextRevision());
    EXPECT_FALSE(dialog.GotoNextRevision());
    EXPECT_EQ("Yellow", dialog.GetActiveRevisionName());
}

TEST(KVRevisionsDialogPageColorTest, TheChoiceEntriesAndTheColoursMapBothWays) {
    const auto& papers = KVRevisionObject::GetStandardPageColors();
    for (int index = 0; index < KVRevisionsDialog::kPageColorCount; ++index) {
        EXPECT_EQ(papers[static_cast<std::size_t>(index)].color,
                  KVRevisionsDialog::GetPageColorForIndex(index));
        EXPECT_EQ(index,
                  KVRevisionsDialog::GetPageColorIndex(KVRevisionsDialog::GetPageColorForIndex(index)));
    }
    EXPECT_EQ(KVColor::White, KVRevisionsDialog::GetPageColorForIndex(10));
    EXPECT_EQ(KVColor::White, KVRevisionsDialog::GetPageColorForIndex(-1));
    EXPECT_EQ(0, KVRevisionsDialog::GetPageColorIndex(KVColor(1, 2, 3)));
    EXPECT_EQ("None", KVRevisionsDialog::GetPageColorName(0));
    EXPECT_EQ("Goldenrod", KVRevisionsDialog::GetPageColorName(5));
    EXPECT_EQ("Tan", KVRevisionsDialog::GetPageColorName(9));
}

}  // namespace
