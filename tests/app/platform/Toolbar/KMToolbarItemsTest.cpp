// The toolbar item classes in a shown window whose first responder is a recording text view:
// which commands each segmented item asks of which validator and in what order, what the answers
// do to its segments (enabled, selected), the application's veto, the focus outside a text view,
// the command each segment runs; the pop-up items' per-entry validation and text-only form; the
// button item validated by the toolbar refresh with its tag mapping; and the refresh reaching the
// items that validate themselves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Toolbar/KMDropDownToolbarItem.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMShowHideToolbarItem.h"
#include "app/platform/Toolbar/KMToolbarButtonItem.h"
#include "platform/UI/KMSegmentedControlCommandUIObject.h"
#include "tests/app/platform/Toolbar/APToolbarRecorder.h"
#include "tests/app/support/APCommandDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using apptest::CommandAnswer;
constexpr int kOn = KVCommandUIObjectImp::kStateOn;
constexpr int kOff = KVCommandUIObjectImp::kStateOff;

class KMToolbarItemsTest : public ::testing::Test {
protected:
    KMToolbarItemsTest() {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        mView = new apptest::AnsweringTextView(central);
        mOther = new QLineEdit(central);
        layout->addWidget(mView);
        layout->addWidget(mOther);
        mWindow.setCentralWidget(central);
        mToolbar = mWindow.addToolBar(QStringLiteral("items"));
        mWindow.resize(900, 400);
        mWindow.show();
        mWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mWindow));
        FocusOn(mView);
    }

    static void FocusOn(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    template <typename Item>
    Item& Add() {
        auto* item = new Item(mToolbar);
        item->SetCommandHandler([this](const KMCommandSender& sender) { mRan.push_back(sender.commandID); });
        mToolbar->addAction(item);
        return *item;
    }
    static std::vector<bool> Checked(const KMSegmentedControlToolbarItem& item) {
        std::vector<bool> checked;
        for (int index = 0; index < item.GetSegmentCount(); ++index)
            checked.push_back(item.GetSegment(index)->isChecked());
        return checked;
    }
    static std::vector<bool> Enabled(const KMSegmentedControlToolbarItem& item) {
        std::vector<bool> enabled;
        for (int index = 0; index < item.GetSegmentCount(); ++index)
            enabled.push_back(item.GetSegment(index)->isEnabled());
        return enabled;
    }
    static void CheckAll(KMSegmentedControlToolbarItem& item) {
        QButtonGroup& control = *item.GetSegmentedControl();
        control.setExclusive(false);
        for (QAbstractButton* segment : control.buttons()) segment->setChecked(true);
    }

    apptest::DocumentEnvironment mEnvironment;
    QMainWindow mWindow;
    QToolBar* mToolbar;
    apptest::AnsweringTextView* mView;
    QLineEdit* mOther;
    std::vector<std::int32_t> mRan;
};

TEST_F(KMToolbarItemsTest, TheStyleItemAsksTheFocusedTextViewAboutItsFiveStylesBySegment) {
    auto& item = Add<KMSegmentedControlStyleItem>();
    using Answers = std::map<int, CommandAnswer>;
    const Answers allOn{{402, {true, kOn}},
                        {403, {true, kOff}},
                        {404, {true, kOn}},
                        {1906, {true, kOff}},
                        {1903, {true, kOn}}};
    struct Case {
        const char* name;
        Answers answers;
        bool focusInView;
        std::set<int> vetoed;
        std::vector<int> asked;
        std::vector<bool> checked;
        std::vector<bool> enabled;
    };
    const std::vector<int> five{402, 403, 404, 1906, 1903};
    const std::vector<bool> none(5, false);
    const std::vector<Case> cases{
        {"answered", allOn, true, {}, five, {true, false, true, false, true}, std::vector<bool>(5, true)},
        // A validator that enables nothing leaves the control disabled.
        {"unanswered", {}, true, {}, five, none, none},
        // The whole control follows the last answer: 1903 disabled disables every segment.
        {"last disabled",
         Answers{{402, {true, kOn}}, {1903, {false, kOff}}},
         true,
         {},
         five,
         {true, false, false, false, false},
         none},
        {"focus elsewhere", allOn, false, {}, {}, none, none},
        {"vetoed", allOn, true, {402}, {}, none, none},
        // Only the leading command is put to the application (the states answered still show).
        {"other vetoed",
         allOn,
         true,
         {403},
         five,
         {true, false, true, false, true},
         std::vector<bool>(5, true)},
    };
    for (const Case& c : cases) {
        apptest::VetoingApp app(c.vetoed);
        // Selected before: the veto and the focus elsewhere clear the selection; answers without
        // a state leave it.
        const bool selectedBefore = !c.vetoed.empty() || !c.focusInView;
        for (int index = 0; index < item.GetSegmentCount(); ++index)
            item.GetSegment(index)->setChecked(selectedBefore);
        mView->recorder.answers = c.answers;
        mView->recorder.Clear();
        FocusOn(c.focusInView ? static_cast<QWidget*>(mView) : mOther);
        item.Validate();
        EXPECT_EQ(c.asked, mView->recorder.asked) << c.name;
        EXPECT_EQ(c.checked, Checked(item)) << c.name;
        EXPECT_EQ(c.enabled, Enabled(item)) << c.name;
        for (const std::string& title : mView->recorder.seenTitles)
            EXPECT_EQ(KMSegmentedControlCommandUIObject::kTitle, title) << c.name;
    }
}

TEST_F(KMToolbarItemsTest, EachSegmentedItemAsksItsValidatorItsCommandsInOrder) {
    struct Case {
        const char* name;
        std::function<KMSegmentedControlToolbarItem&()> make;
        bool ownValidator;
        std::map<int, CommandAnswer> answers;
        std::vector<int> asked;
        std::vector<bool> checked;
    };
    const std::vector<Case> cases{
        {"alignment",
         [this]() -> KMSegmentedControlToolbarItem& { return Add<KMAlignmentToolbarItem>(); },
         false,
         {{412, {true, kOff}}, {413, {true, kOff}}, {414, {true, kOn}}, {415, {true, kOff}}},
         {412, 413, 414, 415},
         {false, false, true, false}},
        // Its own four commands by tag (asking about the style commands, which none of its
        // segments carries, left every segment disabled).
        {"revisions",
         [this]() -> KMSegmentedControlToolbarItem& { return Add<KMRevisionsCtrlToolbarItem>(); },
         true,
         {{2200, {true}}, {2201, {true}}, {2206, {true}}, {2205, {true}}},
         {2200, 2201, 2206, 2205},
         {false, false, false, false}},
        {"bookmarks, own validator",
         [this]() -> KMSegmentedControlToolbarItem& { return Add<KMBookmarkCtrlToolbarItem>(); },
         true,
         {{2303, {true}}, {2300, {true}}, {2302, {true}}},
         {2303, 2300, 2302},
         {false, false, false}},
        {"bookmarks, text view",
         [this]() -> KMSegmentedControlToolbarItem& { return Add<KMBookmarkCtrlToolbarItem>(); },
         false,
         {{2303, {true}}, {2300, {true}}, {2302, {true}}},
         {2303, 2300, 2302},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        KMSegmentedControlToolbarItem& item = c.make();
        apptest::RecordingCommandValidator own;
        if (c.ownValidator) item.SetValidator(&own);
        apptest::CommandRecorder& asked = c.ownValidator ? own.recorder : mView->recorder;
        asked.answers = c.answers;
        mView->recorder.Clear();
        item.Validate();
        EXPECT_EQ(c.asked, asked.asked) << c.name;
        if (c.ownValidator) {
            EXPECT_TRUE(mView->recorder.asked.empty()) << c.name;
        }
        EXPECT_EQ(c.checked, Checked(item)) << c.name;
        EXPECT_EQ(std::vector<bool>(c.checked.size(), true), Enabled(item)) << c.name;
        item.SetValidator(nullptr);
    }
}

// With the focus outside a text view the controls are disabled and deselected (the revisions
// control's segments are commands that show no state).
TEST_F(KMToolbarItemsTest, FocusOutsideATextViewDisablesTheControls) {
    auto& revisions = Add<KMRevisionsCtrlToolbarItem>();
    auto& alignment = Add<KMAlignmentToolbarItem>();
    auto& bookmarks = Add<KMBookmarkCtrlToolbarItem>();
    apptest::RecordingCommandValidator own;
    revisions.SetValidator(&own);
    FocusOn(mOther);
    for (KMSegmentedControlToolbarItem* item :
         std::initializer_list<KMSegmentedControlToolbarItem*>{&revisions, &alignment, &bookmarks}) {
        CheckAll(*item);
        item->Validate();
        EXPECT_EQ(std::vector<bool>(item->GetSegmentCount(), false), Enabled(*item));
        EXPECT_EQ(std::vector<bool>(item->GetSegmentCount(), false), Checked(*item));
    }
    EXPECT_TRUE(own.recorder.asked.empty());
    EXPECT_TRUE(mView->recorder.asked.empty());
}

TEST_F(KMToolbarItemsTest, ChoosingASegmentRunsItsCommand) {
    auto& style = Add<KMSegmentedControlStyleItem>();
    auto& alignment = Add<KMAlignmentToolbarItem>();
    auto& bookmarks = Add<KMBookmarkCtrlToolbarItem>();
    for (int id : {402, 403, 404, 1906, 1903, 412, 413, 414, 415, 2300, 2302, 2303})
        mView->recorder.answers[id] = {true};
    for (KMSegmentedControlToolbarItem* item :
         std::initializer_list<KMSegmentedControlToolbarItem*>{&style, &alignment, &bookmarks})
        item->Validate();
    struct Case {
        KMSegmentedControlToolbarItem* item;
        int segment;
        std::int32_t ran;
    };
    for (const Case& c :
         {Case{&style, 1, 403}, Case{&style, 3, 1906}, Case{&style, 4, 1903}, Case{&alignment, 2, 414},
          Case{&alignment, 0, 412}, Case{&bookmarks, 0, 2303}, Case{&bookmarks, 2, 2302}}) {
        mRan.clear();
        c.item->GetSegment(c.segment)->click();
        EXPECT_EQ(std::vector<std::int32_t>{c.ran}, mRan) << c.segment;
    }
    // A disabled control runs nothing.
    FocusOn(mOther);
    style.Validate();
    mRan.clear();
    style.GetSegment(0)->click();
    EXPECT_TRUE(mRan.empty());
}

TEST_F(KMToolbarItemsTest, TheShowHideItemValidatesEachEntryAndItsMenuFormChoosesThem) {
    auto& item = Add<KMShowHideToolbarItem>();
    item.AddEntry(0, QStringLiteral("Always"));
    item.AddEntry(1102, QStringLiteral("Invisibles"));
    item.AddEntry(1441, QStringLiteral("Story Map"));
    item.BuildMenuForm();
    // A title set by the validator reaches the entry, without the mnemonic mark.
    mView->recorder.answers[1102] = {true, CommandAnswer::kNoState, "Hide &Invisibles"};
    item.Validate();
    EXPECT_EQ(QStringLiteral("Hide Invisibles"), item.EntryWithTag(1102)->text());
    std::vector<bool> enabled;
    for (QAction* entry : item.GetPopUpMenu()->actions()) enabled.push_back(entry->isEnabled());
    EXPECT_EQ((std::vector<bool>{true, true, false}), enabled);
    EXPECT_EQ((std::vector<int>{1102, 1441}), mView->recorder.asked);
    // Hidden: nothing changes.
    mView->recorder.answers[1441] = {true};
    mWindow.hide();
    item.Validate();
    EXPECT_FALSE(item.EntryWithTag(1441)->isEnabled());
    // The text-only form: the label over a copy of every entry, in order; a copy chooses its entry.
    QAction* form = item.GetMenuFormRepresentation();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(item.text(), form->text());
    std::vector<std::string> titles;
    for (QAction* copy : form->menu()->actions()) titles.push_back(copy->text().toStdString());
    // Built once, before the validator retitled the entry.
    EXPECT_EQ((std::vector<std::string>{"Always", "Invisibles", "Story Map"}), titles);
    form->menu()->actions().at(1)->trigger();
    form->menu()->actions().at(0)->trigger();  // tag 0 runs nothing
    EXPECT_EQ(std::vector<std::int32_t>{1102}, mRan);
}

TEST_F(KMToolbarItemsTest, WithoutAResponderOnlyTheShowHideEntriesOfTagZeroAreEnabled) {
    auto& item = Add<KMShowHideToolbarItem>();
    item.AddEntry(0, QStringLiteral("Always"));
    item.AddEntry(1102, QStringLiteral("Invisibles"));
    item.GetPopUpMenu()->addSeparator();
    item.AddEntry(1441, QStringLiteral("Story Map"));
    for (QAction* entry : item.GetPopUpMenu()->actions()) entry->setEnabled(!entry->isSeparator());
    mView->recorder.answers[1102] = {true};
    // The focus in a widget that answers for no command, in a window that answers for none either,
    // and no application validator.
    FocusOn(mOther);
    item.Validate();
    EXPECT_TRUE(item.EntryWithTag(0)->isEnabled());
    EXPECT_FALSE(item.EntryWithTag(1102)->isEnabled());
    EXPECT_FALSE(item.EntryWithTag(1441)->isEnabled());
    EXPECT_TRUE(mView->recorder.asked.empty());
    // Back in the text view, the view answers for its entry.
    FocusOn(mView);
    item.Validate();
    EXPECT_TRUE(item.EntryWithTag(1102)->isEnabled());
    EXPECT_FALSE(item.EntryWithTag(1441)->isEnabled());
    // An item standing in no window changes nothing.
    KMShowHideToolbarItem loose(QStringLiteral("Loose"), nullptr);
    loose.AddEntry(0, QStringLiteral("Always")).setEnabled(false);
    loose.Validate();
    EXPECT_FALSE(loose.EntryWithTag(0)->isEnabled());
}

TEST_F(KMToolbarItemsTest, AButtonIsValidatedByTheRefreshWithItsTagMapped) {
    KMCommandValidation validation;
    auto* print = new KMToolbarButtonItem(QStringLiteral("Print"), -1, mToolbar);
    print->setObjectName(QStringLiteral("Print"));
    auto* other = new KMToolbarButtonItem(QStringLiteral("Other"), -1, mToolbar);
    auto* invisibles = new KMToolbarButtonItem(QStringLiteral("Invisibles"), 1102, mToolbar);
    invisibles->setCheckable(true);
    for (KMToolbarButtonItem* button : {print, other, invisibles}) {
        button->SetCommandHandler(
            [this](const KMCommandSender& sender) { mRan.push_back(sender.commandID); });
        mToolbar->addAction(button);
    }
    EXPECT_FALSE(print->isEnabled());  // built disabled
    mView->recorder.answers[9] = {true};
    // A toolbar item keeps the title it is given to itself: the button's text stays.
    mView->recorder.answers[1102] = {true, kOn, "Hide Invisibles"};
    validation.WatchToolbar(*mToolbar);
    EXPECT_EQ(QStringLiteral("Invisibles"), invisibles->text());
    EXPECT_EQ((std::vector<int>{9, -1, 1102}), mView->recorder.asked);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(print->GetMenuFormRepresentation()->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(invisibles->isChecked());
    print->trigger();
    other->trigger();
    print->GetMenuFormRepresentation()->trigger();
    EXPECT_EQ((std::vector<std::int32_t>{9, 9}), mRan);
    // The refresh asks again; the answer changed.
    mView->recorder.answers[9] = {false};
    validation.RefreshToolbars();
    EXPECT_FALSE(print->isEnabled());
}

TEST_F(KMToolbarItemsTest, TheRefreshValidatesTheItemsThatValidateThemselves) {
    KMCommandValidation validation;
    auto& style = Add<KMSegmentedControlStyleItem>();
    (void)style;
    validation.WatchToolbar(*mToolbar);
    EXPECT_EQ(5u, mView->recorder.asked.size());
    validation.RefreshToolbars();
    EXPECT_EQ(10u, mView->recorder.asked.size());
}

}  // namespace
