// The tag editor popup over a real script text view: opened a moment after a selection in tag
// mode, its offered name, its height for the overlapping tags, tagging with Tag, Shift+Return and
// a double click, Tag All's limit, the remove buttons, and closing on a scroll of 50.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Tagging/KMTagEditController.h"
#include "app/platform/Tagging/KMTagEditPopover.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using ScriptTesting::SCParagraph;

class KMTagEditPopoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVAppScriptPartsFactory::Install();
        mShell = std::make_unique<apptest::StandInShell>();
        mShell->Show();
        // On an X server without a window manager the window is given the focus by the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell->GetWindow()));
        mShell->GetWindow().raise();
        mShell->GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell->GetWindow()));
        // 0 "INT. HALL" 10 "A red car stops." 27 "EXT. ROAD" 37 "The car drives off."
        ScriptTesting::FillParagraphs(Script(), {{"INT. HALL", KVElementTypes::kSceneHeading},
                                                 {"A red car stops.", KVElementTypes::kAction},
                                                 {"EXT. ROAD", KVElementTypes::kSceneHeading},
                                                 {"The car drives off.", KVElementTypes::kAction}});
        Script().ScriptChanged();
        Script().UpdateSceneList();
        ASSERT_NE(nullptr, Script().GetTagManager());
        mProps = Manager().AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(1));
        mDisplay = std::make_unique<KVTagDisplayMgr>(&Script());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        auto controller = std::make_unique<KMTagEditController>(*mDisplay);
        mController = controller.get();
        mController->SetTextView(&mShell->GetView());
        mDisplay->SetEditController(std::move(controller));
        mDisplay->Rebuild();
        KVTagMode::Reset();
        KVTagMode::SetOn(true);
        mShell->GetView().setFocus();
    }
    void TearDown() override {
        KVTagMode::Reset();
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
        mShell.reset();
        KVAppScriptPartsFactory::Uninstall();
    }

    KVScript& Script() { return *mShell->GetDocument().GetScript(); }
    KVSPText& Text() { return *Script().GetText(); }
    KVTagManager& Manager() { return *Script().GetTagManager(); }
    KMTagEditPopover& Popover() { return mController->GetPopover(); }
    // The category row of "Props" among the script's categories (row 0 is "All").
    int PropsRow() const {
        for (int i = 0; i < mDisplay->GetCategoryCount(); ++i)
            if (mDisplay->GetCategoryIdAt(i) == mProps) return i + 1;
        return 0;
    }
    void ChooseProps() {
        KVNavTagCtlrSettings settings = mDisplay->GetSettings();
        settings.categoryRow = PropsRow();
        mDisplay->SetSettings(settings);
    }
    // Selects the range as the writer does, with the text view in front, and waits for the popup.
    bool SelectAndWait(const KVGenericRange<int>& range) {
        mShell->GetWindow().activateWindow();
        if (!QTest::qWaitForWindowActive(&mShell->GetWindow())) return false;
        mShell->GetView().setFocus();
        Text().SetSelection(KVRangeSpec(range), KVFolioText::CaretDisplay::kShown);
        KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
        return QTest::qWaitFor([this] { return mController->IsShown(); }, 3000);
    }
    std::vector<KVUUID> TagsAt(int offset) {
        return Manager().GetDefinitionIds(Manager().GetTagNumberAt({offset, offset + 1}));
    }

    std::unique_ptr<apptest::StandInShell> mShell;
    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    KMTagEditController* mController = nullptr;
    KVUUID mProps;
};

}  // namespace

TEST(TagEditRules, OfferedNameScrollSlackAndTagAllLimit) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"\tcar\r", "car"}, {"red\rcar", "red car"}, {"   ", ""}, {" Big Car ", "Big Car"}};
    for (const auto& [selected, offered] : names)
        EXPECT_EQ(offered, KVTagEditController::OfferedName(selected)) << selected;
    const KVGenericPoint<int> at{100, 400};
    const std::vector<std::pair<KVGenericPoint<int>, bool>> scrolls = {
        {{100, 449}, true},  {{100, 351}, true},  {{149, 400}, true},
        {{100, 450}, false}, {{100, 350}, false}, {{50, 400}, false}};
    for (const auto& [now, keeps] : scrolls)
        EXPECT_EQ(keeps, KVTagEditController::KeepsEditor(at, now)) << now.x << "," << now.y;
    EXPECT_TRUE(KVTagEditController::AllowsTagAll(4, 10));
    EXPECT_FALSE(KVTagEditController::AllowsTagAll(5, 10)) << "half the text is too much";
    EXPECT_FALSE(KVTagEditController::AllowsTagAll(0, 0));
}

TEST_F(KMTagEditPopoverTest, OpensBesideTheSelectionWithTheTrimmedName) {
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    EXPECT_EQ(QStringLiteral("car"), Popover().GetNameField().text());
    EXPECT_TRUE(Popover().GetTagButton().isEnabled());
    EXPECT_EQ(PropsRow(), Popover().GetCategoryList().currentRow());
    // The popup sits below the selection's rectangle in the text view.
    const QPoint anchor = mShell->GetView().mapToGlobal(mController->GetAnchor().bottomLeft());
    EXPECT_GE(Popover().geometry().top(), anchor.y());
    EXPECT_LT(Popover().geometry().top(), anchor.y() + 20);
}

TEST_F(KMTagEditPopoverTest, UnderAllTheTagButtonIsDisabledAndNothingPreselected) {
    Manager().AddDefinitionWithNewId("CAR", mProps);
    mDisplay->Rebuild();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    EXPECT_FALSE(Popover().GetTagButton().isEnabled());
    EXPECT_TRUE(Popover().GetTagList().selectedItems().isEmpty());
    // Choosing the category preselects the tag named alike in other letter case.
    mController->EndEdit();
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    ASSERT_EQ(1, Popover().GetTagList().selectedItems().size());
    EXPECT_EQ(QStringLiteral("CAR"), Popover().GetTagList().selectedItems().front()->text());
}

TEST_F(KMTagEditPopoverTest, HeightFollowsTheOverlappingTags) {
    ChooseProps();
    const std::vector<std::pair<int, int>> table = {{0, -1}, {1, 0}, {5, 4}, {7, 4}};
    for (const auto& [overlapping, extraRows] : table) {
        for (int i = 0; i < overlapping; ++i)
            Manager().AddTag(Manager().AddDefinitionWithNewId(
                                 "tag" + std::to_string(overlapping) + "_" + std::to_string(i), mProps),
                             {16, 19}, false);
        Popover().SetSelection({16, 19}, "car");
        Popover().Populate();
        EXPECT_EQ(overlapping, Popover().GetOverlappingCount());
        EXPECT_EQ(Popover().GetLaidOutHeight() + extraRows * Popover().GetRowHeight(), Popover().height())
            << overlapping;
        Manager().SetTagNumberOfRange(0, {16, 19});
    }
}

TEST_F(KMTagEditPopoverTest, ShiftReturnTagsAndStaysTagClosesAndRemoveTakesItOff) {
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    QTest::keyClick(&Popover().GetNameField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(mController->IsShown());
    ASSERT_EQ(1u, TagsAt(16).size());
    EXPECT_EQ(1, Popover().GetOverlappingCount());
    EXPECT_EQ(QStringLiteral("car : Props"), Popover().GetOverlappingTable().item(0, 1)->text());
    // The remove button takes it off again and the list shrinks.
    qobject_cast<QToolButton*>(Popover().GetOverlappingTable().cellWidget(0, 0))->click();
    EXPECT_TRUE(TagsAt(16).empty());
    EXPECT_EQ(0, Popover().GetOverlappingCount());
    // Return is the Tag button: it tags and closes.
    QTest::keyClick(&Popover().GetNameField(), Qt::Key_Return);
    EXPECT_FALSE(mController->IsShown());
    EXPECT_EQ(1u, TagsAt(16).size());
}

TEST_F(KMTagEditPopoverTest, DoubleClickingATagTagsWithTheChosenCategory) {
    Manager().AddDefinitionWithNewId("vehicle", mProps);
    mDisplay->Rebuild();
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    QListWidget& tags = Popover().GetTagList();
    ASSERT_EQ(1, tags.count());
    const QRect cell = tags.visualItemRect(tags.item(0));
    QTest::mouseClick(tags.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(tags.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The test's double click leaves the button pressed in the application's state.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        QTest::mouseRelease(tags.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(Qt::NoButton, QGuiApplication::mouseButtons());
    ASSERT_EQ(1u, TagsAt(16).size());
    EXPECT_EQ("vehicle", Manager().FindDefinition(TagsAt(16).front())->GetName());
    EXPECT_TRUE(mController->IsShown());
}

TEST_F(KMTagEditPopoverTest, TagAllIsOfferedOnlyForLessThanHalfTheText) {
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    EXPECT_TRUE(Popover().GetTagAllButton().isEnabled());
    mController->EndEdit();
    ASSERT_TRUE(SelectAndWait({0, Text().GetTextLength() - 2}));
    EXPECT_FALSE(Popover().GetTagAllButton().isEnabled());
}

TEST_F(KMTagEditPopoverTest, ScrollingFiftyClosesAndLeavingTagModeCloses) {
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    const KVGenericPoint<int> at = mController->GetRememberedScrollPosition();
    mController->CheckScrollPosition({at.x, at.y + 49});
    EXPECT_TRUE(mController->IsShown());
    mController->CheckScrollPosition({at.x, at.y + 50});
    EXPECT_FALSE(mController->IsShown());
    ASSERT_TRUE(SelectAndWait({37, 40}));
    KVTagMode::SetOn(false);
    EXPECT_FALSE(mController->IsShown());
    // An empty selection in tag mode ends a pending edit before it shows.
    KVTagMode::SetOn(true);
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{16, 19}), KVFolioText::CaretDisplay::kShown);
    KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
    EXPECT_TRUE(mController->IsPending());
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{16, 16}), KVFolioText::CaretDisplay::kShown);
    KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
    EXPECT_FALSE(mController->IsPending());
}

TEST_F(KMTagEditPopoverTest, NoPopupWithoutTagModeWhileLockedOrWithoutFocus) {
    ChooseProps();
    KVTagMode::SetOn(false);
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{16, 19}), KVFolioText::CaretDisplay::kShown);
    KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
    EXPECT_FALSE(mController->IsPending());
    KVTagMode::SetOn(true);
    const auto previous = KVTagDisplayMgr::SetEditingLockQuery([] { return true; });
    KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
    KVTagDisplayMgr::SetEditingLockQuery(previous);
    EXPECT_FALSE(mController->IsPending());
    // The timer fires while the text view does not have the focus: nothing shows.
    ASSERT_TRUE(mController->BeginEdit({16, 19}));
    mShell->GetView().clearFocus();
    mController->PopupTimerExpired();
    EXPECT_FALSE(mController->IsShown());
}

namespace {

// On an Xvfb display, where the popup is a window of the X server and the focus is real: the
// editor follows the text view's own scrolling. The scroll rule's table is TagEditRules above.
class KMTagEditPopoverOnXTest : public KMTagEditPopoverTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (the ctest tag_editor_on_xvfb runs these tests)";
        KMTagEditPopoverTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The same first scene, then pages of action to scroll through.
        std::vector<SCParagraph> paragraphs = {{"INT. HALL", KVElementTypes::kSceneHeading},
                                               {"A red car stops.", KVElementTypes::kAction},
                                               {"EXT. ROAD", KVElementTypes::kSceneHeading},
                                               {"The car drives off.", KVElementTypes::kAction}};
        for (int i = 0; i < 80; ++i)
            paragraphs.push_back({"The road goes on and on.", KVElementTypes::kAction});
        ScriptTesting::FillParagraphs(Script(), paragraphs);
        Script().ScriptChanged();
        mShell->GetView().update();
        QApplication::processEvents();
    }

    // The view's wheel with a trackpad's pixel delta: the text scrolls down by that much.
    void ScrollDown(int units) {
        KMFolioTextView& view = mShell->GetView();
        const QPoint at(view.width() / 2, view.height() / 2);
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(0, -units), QPoint(0, -units * 8), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
    // The text scrolling itself down by that much, as it does to follow an edit: while the editor
    // shows, its popup takes the wheel.
    void ScrollTextDown(int units) {
        const KVGenericPoint<int> now = Text().GetScrollPosition();
        const KVGenericPoint<int> position{now.x, now.y + units};
        Text().SetScrollPosition(position);
        mShell->GetView().GetDisplayPane()->SetScrollPosition(position);
    }
    int ScrollTop() { return Text().GetScrollPosition().y; }
};

}  // namespace

TEST_F(KMTagEditPopoverOnXTest, TheShownEditorStaysForAScrollOf49AndClosesAtFifty) {
    ChooseProps();
    ASSERT_TRUE(SelectAndWait({16, 19}));
    ASSERT_TRUE(Popover().isVisible());
    const int start = mController->GetRememberedScrollPosition().y;
    ASSERT_EQ(start, ScrollTop());
    // The wheel goes to the popup, which keeps the text where it is.
    ScrollDown(60);
    EXPECT_EQ(start, ScrollTop());
    EXPECT_TRUE(Popover().isVisible());
    ScrollTextDown(49);
    ASSERT_EQ(start + 49, ScrollTop()) << "the text has room to scroll";
    EXPECT_TRUE(mController->IsShown());
    EXPECT_TRUE(Popover().isVisible());
    ScrollTextDown(1);
    ASSERT_EQ(start + 50, ScrollTop());
    EXPECT_FALSE(mController->IsShown());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Popover().isVisible(); }, 3000));
}

TEST_F(KMTagEditPopoverOnXTest, AScrollOfFiftyBeforeTheEditorShowsCancelsIt) {
    ChooseProps();
    mShell->GetWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell->GetWindow()));
    mShell->GetView().setFocus();
    // Down some way first, so that the edit remembers a place with room on either side.
    ScrollDown(100);
    ASSERT_TRUE(mController->BeginEdit({16, 19}));
    ASSERT_TRUE(mController->IsPending());
    const int start = ScrollTop();
    ScrollDown(-49);
    ASSERT_EQ(start - 49, ScrollTop());
    EXPECT_TRUE(mController->IsPending()) << "a scroll within 50 keeps the edit pending";
    ScrollDown(99);
    ASSERT_EQ(start + 50, ScrollTop());
    EXPECT_FALSE(mController->IsPending()) << "50 from where the edit began ends it before it shows";
    EXPECT_FALSE(mController->IsShown());
}
