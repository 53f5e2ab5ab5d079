// The boards of a shared script follow the editing role: while another participant holds it,
// neither the board's commands nor its view change the cards; the script's own changes still
// show, and at the session's end the boards can be changed again.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Commands/KVBoardCommands.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APStandInShell.h"

namespace {

class RecordedItem : public KVCommandUIObjectImp {
public:
    explicit RecordedItem(std::int32_t tag) : mTag(tag) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }
    int enabled = -1;

private:
    std::int32_t mTag;
};

class KMCollabBoardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Script().IsLoaded())
            KVNotificationCenter::GetInstance().PostNotification(
                KVScript::kDocumentFinishedOpening, static_cast<KVDocument*>(&mShell.GetDocument()));
        mPanel = std::make_unique<KMBeatBoardViewController>(&Script());
        mPanel->resize(900, 600);
        mPanel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPanel.get()));
        ASSERT_NE(nullptr, Board());
        if (Board()->IsSnapToGrid()) Board()->ToggleSnapToGrid();
        mController = std::make_shared<KVCollabController>();
        mController->SetLocalName("Bob");
        mDelegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
    }
    void TearDown() override {
        if (KVDocument* shared = mController->GetSharedDocument()) shared->SetDelegate(nullptr);
        mDelegate.reset();
        mController.reset();
        mPanel.reset();
    }

    KVScript& Script() { return *mShell.GetDocument().GetScript(); }
    KVBeatDisplayBoard* Board() { return dynamic_cast<KVBeatDisplayBoard*>(mPanel->GetBoard().get()); }
    KMBoardView& View() { return *mPanel->GetBeatBoardView(); }
    // The shared script, its editing role held by participant 7 (the local one has id 0).
    void ShareWithRoleElsewhere() {
        KVCollabControlRecord record;
        record.document = mShell.GetDocument().shared_from_this();
        record.owner = record.holder = 7;
        mController->SetControlRecord(0, record);
    }
    int Enabled(std::int32_t tag) {
        auto item = std::make_shared<RecordedItem>(tag);
        KVCommandUIObject handle(item);
        Board()->UpdateCommandUI(handle);
        return item->enabled;
    }

    apptest::BoardParts mParts;
    apptest::StandInShell mShell;
    std::unique_ptr<KMBeatBoardViewController> mPanel;
    std::shared_ptr<KVCollabController> mController;
    std::unique_ptr<KVSPTextCollabCommandDelegate> mDelegate;
};

TEST_F(KMCollabBoardsTest, TheBoardsFollowTheEditingRoleAndAreEditableAgainAtTheEnd) {
    const KVUUID card = Board()->NewItemAt({40, 40}, 0);
    Board()->UnSelectAll();
    ShareWithRoleElsewhere();
    // Before the mend the boards stayed editable for everyone in the session.
    mDelegate->DidChangeControl(*mController);
    for (const auto& [type, entry] : Script().GetDisplayBoards())
        EXPECT_FALSE(entry.board->IsEditable()) << type;

    // The commands that change the cards are off; copying and selecting stay.
    using namespace KVBoardCommandID;
    for (const std::int32_t tag : {kInsertBeat, kPaste, kCut, kClear, kAlignToGrid, kRow})
        EXPECT_EQ(0, Enabled(tag)) << tag;
    const int before = Board()->GetItemCount();
    // A double click on the empty board makes no card, a drag moves none, Delete removes none.
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, View().ToWidget({500, 300}));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, View().ToWidget({500, 300}));
    const KVGenericRect<int> rect = Board()->GetItem(card)->GetRect();
    QTest::mousePress(&View(), Qt::LeftButton, {}, View().ToWidget({60, 60}));
    QTest::mouseMove(&View(), View().ToWidget({200, 160}));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, View().ToWidget({300, 260}));
    Board()->SelectItem(Board()->GetListItem(card));
    QTest::keyClick(&View(), Qt::Key_Backspace);
    EXPECT_EQ(before, Board()->GetItemCount());
    EXPECT_TRUE(Board()->ContainsItem(card));
    EXPECT_EQ(rect, Board()->GetItem(card)->GetRect());

    mDelegate->WillEndSession(*mController, false, false);
    for (const auto& [type, entry] : Script().GetDisplayBoards())
        EXPECT_TRUE(entry.board->IsEditable()) << type;
    EXPECT_EQ(1, Enabled(kInsertBeat));
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, View().ToWidget({500, 300}));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, View().ToWidget({500, 300}));
    EXPECT_EQ(before + 1, Board()->GetItemCount());
}

}  // namespace

namespace {

// A guest hears who holds the editing role before its script is there (or joins after the role
// moved): the boards of the script it then receives start read-only. Before, they started
// editable and stayed so until the next change of control.
TEST_F(KMCollabBoardsTest, TheBoardsOfAScriptReceivedWhileTheRoleIsElsewhereStartReadOnly) {
    KVCollabControlRecord record;
    record.owner = record.holder = 7;
    mController->SetControlRecord(0, record);
    mDelegate->DidChangeControl(*mController);
    for (const auto& [type, entry] : Script().GetDisplayBoards())
        ASSERT_TRUE(entry.board->IsEditable()) << type;
    ShareWithRoleElsewhere();
    mDelegate->DidOpenReceivedDocument(*mController, mShell.GetDocument());
    for (const auto& [type, entry] : Script().GetDisplayBoards())
        EXPECT_FALSE(entry.board->IsEditable()) << type;
    EXPECT_EQ(0, Enabled(KVBoardCommandID::kInsertBeat));
    mDelegate->WillEndSession(*mController, false, false);
    for (const auto& [type, entry] : Script().GetDisplayBoards())
        EXPECT_TRUE(entry.board->IsEditable()) << type;
}

}  // namespace
