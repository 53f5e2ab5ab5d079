// The Delete keys at the break before a locked page.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::ContentOf;
using ScriptTesting::FillParagraphs;

// Three Action paragraphs, each the start of a locked page: 0, 10 and 20.
const std::vector<ScriptTesting::SCParagraph> kThreePages{
    {"Page one.", KVElementTypes::kAction},
    {"Page two.", KVElementTypes::kAction},
    {"Page three.", KVElementTypes::kAction},
};
// The text after a refusal must equal this exactly. Each of the first two paragraphs has nine
// characters and a break, which puts the page starts at 10 and 20.
const std::string kThreePagesText = "Page one.\rPage two.\rPage three.";

struct DeleteCase {
    const char* name;
    std::int32_t key;
    KVGenericRange<int> selection;
    bool refused;
};

class KVSPTextLockedPageDeleteTest : public ScriptTesting::SCOpenScriptFixture,
                                     public ::testing::WithParamInterface<DeleteCase> {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Alerts are collected instead of shown, and each is answered with 0. The lambda holds
        // this fixture's address, so TearDown has to put the previous presenter back before the
        // fixture goes away.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        FillParagraphs(*mScript, kThreePages);
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        SCOpenScriptFixture::TearDown();
    }

    KVLockedPageMgr& LockedPages() { return mText->GetTextData().GetLockedPageMgr(); }
    // The first argument of each run is the page's start offset, here the same as the paragraph
    // starts 0, 10 and 20. Locking is left to each test so that one can press the same keys
    // without it.
    void LockThreePages() {
        LockedPages().SetPageRuns(
            {KVPageRun(0, 0, 0, "1"), KVPageRun(10, 1, 0, "2"), KVPageRun(20, 2, 0, "3")});
    }
    // Sends the key through CharTyped, the route of real typing, so both the refusal and its alert
    // are exercised.
    void Press(std::int32_t code, KVGenericRange<int> selection) {
        mText->SetSelection(KVRangeSpec(selection), KVFolioText::CaretDisplay::kShown);
        KVKeyEvent event(false, false, false, 0, KVKey(code));
        mText->CharTyped(event);
    }

    std::vector<std::string> mAlerts;
    KVDialogUtils::Presenter mPreviousPresenter;
};

TEST_P(KVSPTextLockedPageDeleteTest, TheBreakBeforeALockedPageIsKept) {
    LockThreePages();
    // CheckDeleteKey receives only the key and takes the caret from the text, so the selection
    // must be in place before the call.
    mText->SetSelection(KVRangeSpec(GetParam().selection), KVFolioText::CaretDisplay::kShown);
    const bool refused = LockedPages().CheckDeleteKey(KVKey(GetParam().key)) == KVLockedPageMgr::kRefuseKey;
    EXPECT_EQ(refused, GetParam().refused);
    Press(GetParam().key, GetParam().selection);
    EXPECT_EQ(mAlerts.size(), GetParam().refused ? 1u : 0u);
    // For an allowed key only the absence of an alert is checked here, since the resulting text
    // differs from case to case.
    if (!GetParam().refused) return;
    EXPECT_EQ(mAlerts.front(), KVStrings::Korvel::kLockedPageDeleteRefusal.GetString());
    EXPECT_EQ(ContentOf(*mText), kThreePagesText);
}

// Delete at 10 and forward delete at 9 both aim at the break at offset 9, so both are refused.
// Forward delete at 10 takes the "P" of the second page and delete at 11 takes the same letter, so
// neither touches the break. A selection from 8 to 11 covers the break but is allowed: the guard
// applies to a bare caret.
INSTANTIATE_TEST_SUITE_P(
    Keys, KVSPTextLockedPageDeleteTest,
    ::testing::Values(DeleteCase{"DeleteAtTheSecondPage", KVKey::kDelete, {10, 10}, true},
                      DeleteCase{"DeleteAtTheThirdPage", KVKey::kDelete, {20, 20}, true},
                      DeleteCase{"ForwardDeleteBeforeTheSecondPage", KVKey::kFwdDelete, {9, 9}, true},
                      DeleteCase{"ForwardDeleteBeforeTheThirdPage", KVKey::kFwdDelete, {19, 19}, true},
                      DeleteCase{"DeleteAtTheFirstPage", KVKey::kDelete, {0, 0}, false},
                      DeleteCase{"ForwardDeleteAtTheFirstPage", KVKey::kFwdDelete, {0, 0}, false},
                      DeleteCase{"DeleteInsideAPage", KVKey::kDelete, {11, 11}, false},
                      DeleteCase{"ForwardDeleteAtThePageStart", KVKey::kFwdDelete, {10, 10}, false},
                      DeleteCase{"DeleteOfASelectionOverTheBreak", KVKey::kDelete, {8, 11}, false},
                      DeleteCase{"ReturnAtThePageStart", KVKey::kEnter, {10, 10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused case at 10: the same key and caret without page runs remove the
// break, which shows that the refusal comes from the locked pages alone.
TEST_F(KVSPTextLockedPageDeleteTest, WithoutLockedPagesTheBreakIsDeleted) {
    Press(KVKey::kDelete, {10, 10});
    EXPECT_TRUE(mAlerts.empty());
    EXPECT_EQ(ContentOf(*mText), "Page one.Page two.\rPage three.");
}

// The refusal does not depend on the paragraph breaks: a locked page may start anywhere.
TEST_F(KVSPTextLockedPageDeleteTest, APageStartingInsideAParagraphIsKeptToo) {
    // Offset 14 is the space in "Page two.", so Delete there would take the "e" before it and no
    // paragraph break is involved.
    LockedPages().SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(14, 1, 0, "2")});
    Press(KVKey::kDelete, {14, 14});
    EXPECT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(ContentOf(*mText), kThreePagesText);
}

// A manager that belongs to no text has no caret to guard.
TEST(KVLockedPageMgrDeleteKey, AManagerWithoutATextRefusesNothing) {
    KVLockedPageMgr manager;
    // The second run gives the manager a locked page after the first, so the answer 0 comes from
    // the lack of a text and not from a lack of pages.
    manager.SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(0, 1, 0, "2")});
    EXPECT_EQ(manager.CheckDeleteKey(KVKey(KVKey::kDelete)), 0);
}

}  // namespace
