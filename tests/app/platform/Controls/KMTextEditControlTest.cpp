// The single-line field of a board item's text attribute: what it shows idle and edited, the
// undo step it records when the user changed the text, the keys and clicks that end editing, and
// the label that never writes back.
#include "app/platform/Controls/KMTextEditControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVAttributeValueChangeNotificationHandlerBase.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBaseDelegate.h"
#include "app/platform/Controls/KMTextStaticControl.h"
#include "script/Lists/KVAttributeValueText.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/app/support/APItemControlDoubles.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using apptest::ControlledItem;
using apptest::RecordingBox;
using Ended = RecordingBox::Ended;
using TitleValue = KVAttributeValue<KVString>;
using PostCounter = FolioTesting::FTNotificationCounter;

constexpr const char* kTitle = "Title";

// Gives each test an active window with one item and one value. The fixture owns both through
// shared pointers, so a test can end either one by resetting it. Members are destroyed in reverse
// order, so the value and the item go before the box and its children.
class KMTextEditControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        mBox.resize(400, 120);
        // Lies at y 80, below the field (10 to 34) and the label (40 to 64), and gives the focus
        // somewhere else to go.
        mOther = new QLineEdit(&mBox);
        mOther->setGeometry(0, 80, 100, 24);
        KVAttributeControlSpec spec;
        spec.editable = 1;
        spec.rectangle = {10, 10, 300, 24};
        spec.controlID = 7;
        spec.placeholder = KVString("Untitled");
        // The settings must be stored under the key before a field is made, because Create answers
        // null for a key that has none.
        mItem->specs[kTitle] = spec;
        mValue->SetValue(KVString("Title A"));
        mPreviousSink = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& event) {
            mEvents.push_back(event.name + "/" + event.category);
        });
        mBox.show();
        // A widget has the focus only while its window is active, so both waits come before any
        // test body. The sink is already replaced at this point, so TearDown has one to put back
        // even if an assertion ends SetUp early.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mBox));
        mBox.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mBox));
    }
    // The installed sink captures this fixture, so it must not stay in place after the fixture is
    // destroyed.
    void TearDown() override { KVUsageAnalytics::SetSink(mPreviousSink); }

    KMTextEditControl* MakeField() {
        KMTextEditControl* field =
            KMTextEditControl::Create(&mBox, mItem->specs[kTitle].rectangle, kTitle, mValue, mItem);
        // A child added to a parent that is already visible stays hidden until it is shown, and a
        // hidden widget cannot take the focus.
        field->show();
        return field;
    }
    void Focus(QWidget* widget) {
        // QLineEdit selects its whole text when Tab or a shortcut brings the focus, but not for
        // the mouse. With this reason, typed characters add to the text instead of replacing it.
        widget->setFocus(Qt::MouseFocusReason);
        // A failed assertion leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }
    std::string Value() const { return mValue->GetValue().StdString(); }
    std::size_t UndoSteps() { return mBox.script.undo.GetUndoCount(); }

    apptest::StandInShell mShell;
    RecordingBox mBox;
    QLineEdit* mOther = nullptr;  // a child of the box
    std::shared_ptr<ControlledItem> mItem = std::make_shared<ControlledItem>();
    std::shared_ptr<TitleValue> mValue = std::make_shared<TitleValue>();
    KVUsageAnalytics::Sink mPreviousSink;
    std::vector<std::string> mEvents;
};

TEST_F(KMTextEditControlTest, NoFieldIsMadeForAKeyWithoutSettingsOrAGoneItem) {
    // The item is alive and its only settings are under "Title", so the unknown key alone accounts
    // for the null.
    EXPECT_EQ(KMTextEditControl::Create(&mBox, {0, 0, 50, 20}, "PageGoalLabel", mValue, mItem), nullptr);
    EXPECT_EQ(KMTextStaticControl::Create(&mBox, {0, 0, 50, 20}, "PageGoalLabel", mValue, mItem), nullptr);
    std::weak_ptr<ControlledItem> gone;
    {
        auto item = std::make_shared<ControlledItem>();
        // The item does have settings for the key, so the result below depends on the item being
        // gone and not on a missing key.
        item->specs[kTitle] = {};
        gone = item;
    }
    EXPECT_EQ(KMTextEditControl::Create(&mBox, {0, 0, 50, 20}, kTitle, mValue, gone), nullptr);
    EXPECT_EQ(KMTextEditControl::Create(&mBox, {0, 0, 50, 20}, kTitle, std::weak_ptr<TitleValue>(), mItem),
              nullptr);
}

TEST_F(KMTextEditControlTest, TheFieldFollowsItsSettingsAndShowsTheValue) {
    KMTextEditControl* field = MakeField();
    EXPECT_EQ(field->text().toStdString(), "Title A");
    EXPECT_EQ(field->geometry(), QRect(10, 10, 300, 24));
    EXPECT_EQ(field->placeholderText().toStdString(), "Untitled");
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(field->EditControlID(), 7);
    EXPECT_TRUE(field->IsIdle());
    // A change of the value made elsewhere shows at once.
    mValue->SetValue(KVString("Title B"));
    EXPECT_EQ(field->text().toStdString(), "Title B");
}

TEST_F(KMTextEditControlTest, AnUnchangedEditRecordsNoUndoStepButWritesTheValueBack) {
    KMTextEditControl* field = MakeField();
    Focus(field);
    EXPECT_EQ(mBox.began, (std::vector<std::uint64_t>{7}));
    // Created after the focus has arrived, so it counts only what leaving the field posts, and
    // only for this value.
    PostCounter written(kKVAttributeValueChangeNotification, mValue->GetSubjectSender());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_TRUE(mBox.prepared.empty());
    // The write-back posts its change notification even though the text is the same, while no undo
    // step is recorded.
    EXPECT_EQ(written.count, 1);
    EXPECT_EQ(Value(), "Title A");
}

TEST_F(KMTextEditControlTest, AChangedEditRecordsOneUndoStepWithTheItemAndTheValue) {
    KMTextEditControl* field = MakeField();
    Focus(field);
    // Puts the caret behind "Title A", so the typing appends.
    field->SetSelectionToEnd();
    QTest::keyClicks(field, " and more");
    EXPECT_EQ(Value(), "Title A");  // typing alone writes nothing
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Value(), "Title A and more");
    ASSERT_EQ(UndoSteps(), 1u);
    const apptest::RecordedStep* step = mBox.script.TopStep();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->action, KMTextEditControl::kAttributeUndoAction);
    // The order of the three recorded changes is part of the check: 1051 first, then 1052 with the
    // value's address, then 1050 with null.
    ASSERT_EQ(step->changes.size(), 3u);
    EXPECT_EQ(step->changes[0].first, 1051);
    EXPECT_EQ(step->itemID, mBox.id);
    EXPECT_EQ(step->changes[1], (std::pair<int, const void*>{1052, mValue.get()}));
    EXPECT_EQ(step->changes[2], (std::pair<int, const void*>{1050, nullptr}));
    // The box is told to prepare once for the one step, and is handed the script that records it.
    // The unchanged edit above leaves this list empty.
    ASSERT_EQ(mBox.prepared.size(), 1u);
    EXPECT_EQ(mBox.prepared[0].second, &mBox.script);
}

TEST_F(KMTextEditControlTest, TypingMarksTheScriptsDocumentModified) {
    KMTextEditControl* field = MakeField();
    Focus(field);
    PostCounter modified(KMTextEditControl::kDocModified, &mBox.textSender);
    QTest::keyClicks(field, "xyz");
    // One post for each typed character, so three characters make three.
    EXPECT_EQ(modified.count, 3);
    // With no script there is no document to mark: the fourth character is typed into the same
    // field, yet the count stays at 3.
    mBox.hasScript = false;
    QTest::keyClicks(field, "w");
    EXPECT_EQ(modified.count, 3);
}

TEST_F(KMTextEditControlTest, EachWayOfLeavingEndsEditingOnceWithItsDirection) {
    struct Case {
        const char* label;
        Qt::Key key;  // Qt::Key_unknown: a click on another widget
        Ended flags;
    };
    // The control pointer is null in the table because the field is made later; the loop fills it
    // in. Return and Tab share the same flags, Shift-Tab has them the other way round, and a click
    // sets neither.
    const std::vector<Case> cases = {
        {"Return", Qt::Key_Return, {nullptr, true, false}},
        {"Tab", Qt::Key_Tab, {nullptr, true, false}},
        {"Shift-Tab", Qt::Key_Backtab, {nullptr, false, true}},
        {"a click elsewhere", Qt::Key_unknown, {nullptr, false, false}},
    };
    KMTextEditControl* field = MakeField();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One field serves all the cases, so both logs are emptied before each to keep earlier
        // endings out of the comparison.
        mBox.ended.clear();
        mEvents.clear();
        Focus(field);
        QTest::keyClicks(field, "x");
        // The click is played by moving the focus to the other widget with the mouse as reason.
        if (c.key == Qt::Key_unknown)
            Focus(mOther);
        else
            QTest::keyClick(field, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        Ended expected = c.flags;
        expected.control = field;
        EXPECT_EQ(mBox.ended, (std::vector<Ended>{expected}));
        EXPECT_EQ(mEvents, (std::vector<std::string>{"EditBeatTitle/BeatBoard"}));
        EXPECT_TRUE(field->IsIdle());
        EXPECT_FALSE(field->hasFocus());
        // Runs whatever is still queued, so that a second, delayed end of editing would show up in
        // the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(mBox.ended.size(), 1u);
    }
    // Each of the four cases typed one "x" and wrote it back, so "Title A" has grown by four.
    EXPECT_EQ(Value(), "Title Axxxx");
}

TEST_F(KMTextEditControlTest, ALongTitleShowsShortenedWhileIdleAndWholeWhileEdited) {
    const std::string longTitle = "A title far too long for the narrow field of its beat";
    mItem->specs[kTitle].fitToWidth = true;
    // Must be set before MakeField, which hands this rectangle to Create.
    mItem->specs[kTitle].rectangle.width = 90;
    mValue->SetValue(KVString(longTitle));
    KMTextEditControl* field = MakeField();
    const QString idle = field->text();
    // U+2026 is the single ellipsis character that marks the cut.
    EXPECT_TRUE(idle.endsWith(QChar(0x2026))) << idle.toStdString();
    // The title is plain ASCII, so its byte count equals its number of characters and the two
    // sizes can be compared.
    EXPECT_LT(idle.size(), static_cast<qsizetype>(longTitle.size()));
    EXPECT_LE(QFontMetricsF(field->font()).horizontalAdvance(idle), 90.0);
    Focus(field);
    // Editing has to start from the full title; otherwise leaving the field would store the
    // shortened one.
    EXPECT_EQ(field->text().toStdString(), longTitle);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), idle);
    // The shortened text is not what the user entered: applying it writes nothing.
    field->ApplyValue();
    EXPECT_EQ(Value(), longTitle);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(KMTextEditControlTest, SelectionToEndIsACaretAfterTheLastCharacter) {
    mValue->SetValue(KVString("abc"));
    KMTextEditControl* field = MakeField();
    Focus(field);
    field->SetSelectionRange({0, 2});
    EXPECT_EQ(field->GetSelectionRange(), (KVGenericRange<int>{0, 2}));
    field->SetSelectionToEnd();
    // The range holds a start and an end, not a length: a caret behind "abc" is {3, 3}, with both
    // ends equal.
    EXPECT_EQ(field->GetSelectionRange(), (KVGenericRange<int>{3, 3}));
}

TEST_F(KMTextEditControlTest, AClickOnAFieldWhoseItemIsNotSelectedGoesToTheBox) {
    KMTextEditControl* field = MakeField();
    // The focus starts elsewhere, so the later checks show what the click did.
    Focus(mOther);
    mItem->selected = false;
    // repaint() paints at once, where update() would wait for the event loop, so the field has
    // been painted with the item's new state before the click arrives.
    field->repaint();
    // Through the window, as a real click finds its widget.
    const QPoint inField = field->geometry().topLeft() + QPoint(20, 10);
    QTest::mouseClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, inField);
    EXPECT_FALSE(field->hasFocus());
    // The press count tells who took the click. It rises to 1 here, because the box got it, and
    // stays at 1 for the next two clicks, which the field keeps.
    EXPECT_EQ(mBox.presses, 1);
    // Selected, but without the edit focus: the field takes the click, not the focus.
    mItem->selected = true;
    mItem->editFocus = false;
    field->repaint();
    QTest::mouseClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, inField);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(mBox.presses, 1);
    mItem->editFocus = true;
    field->repaint();
    QTest::mouseClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, inField);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(mBox.presses, 1);
}

TEST_F(KMTextEditControlTest, ASaveWritesTheEditedFieldBackButNeverTheLabel) {
    KMTextEditControl* field = MakeField();
    // Field and label share one value, so the label follows what the field writes, as the last
    // check confirms.
    KMTextStaticControl* label = KMTextStaticControl::Create(&mBox, {10, 40, 300, 24}, kTitle, mValue, mItem);
    label->show();
    EXPECT_TRUE(label->isReadOnly());
    EXPECT_FALSE(label->hasFrame());
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Idle: nothing to write.
    center.PostNotification(KVAttributeValueChangeNotificationHandlerBase::kDocumentWillSave);
    EXPECT_EQ(UndoSteps(), 0u);
    Focus(field);
    field->SetSelectionToEnd();
    QTest::keyClicks(field, "!");
    center.PostNotification(KVAttributeValueChangeNotificationHandlerBase::kDocumentWillSave);
    // The save writes the edit back while the field still has the focus, so no key or click is
    // needed to keep the typed text.
    EXPECT_EQ(Value(), "Title A!");
    EXPECT_EQ(UndoSteps(), 1u);
    // The label, even while it has the focus, holds no edit.
    Focus(label);
    EXPECT_FALSE(label->RespondToWillSave());
    // Counted after the focus has moved to the label, so a step recorded by the field on losing it
    // would not be blamed on the label.
    const std::size_t steps = UndoSteps();
    center.PostNotification(KVAttributeValueChangeNotificationHandlerBase::kDocumentWillSave);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(label->text().toStdString(), "Title A!");
}

// Before, the card's "Page Goal:" label took its 8 as screen points and this machine's
// fixed-pitch fallback for Arial, and showed only "e Goal:" in its 50 units.
TEST_F(KMTextEditControlTest, TheCardsPageGoalLabelFitsItsAreaInASansSerifFace) {
    KVAttributeControlSpec spec;
    spec.rectangle = {155, 9, 50, 18};
    spec.controlID = 1;
    spec.font = KVFontSpec("Arial", 8, 0, KVColor::Black, KVColor::White);
    mItem->specs["PageGoalLabel"] = spec;
    const auto text = std::make_shared<TitleValue>();
    text->SetValue(KVString("Page Goal:"));
    KMTextStaticControl* label =
        KMTextStaticControl::Create(&mBox, spec.rectangle, "PageGoalLabel", text, mItem);
    ASSERT_NE(label, nullptr);
    label->show();
    // The size is taken as pixels, the unit of the 50-wide rectangle; as points it would grow with
    // the screen's resolution.
    EXPECT_EQ(label->font().pixelSize(), 8);
    // fontInfo() describes the face the system really matched, while font() only repeats the
    // request, so a fixed-pitch substitute is caught here.
    EXPECT_FALSE(label->fontInfo().fixedPitch()) << label->fontInfo().family().toStdString();
    // A frameless line edit keeps two pixels either side of its text.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), spec.rectangle.width - 4);
    // A shortened text would pass the width check too, so the whole wording is compared as well.
    EXPECT_EQ(label->text().toStdString(), "Page Goal:");
}

TEST_F(KMTextEditControlTest, TheSelectionIsTheSystemsColourTintedByTheItems) {
    // Full red and blue with no green: the expected result is the system colour multiplied channel
    // by channel, so a system colour of (0.2, 0.5, 0.8) would give (0.2, 0, 0.8).
    mItem->color = KVColor(0xFFFF, 0, 0xFFFF);
    KMTextEditControl* field = MakeField();
    const QColor system = QPalette().color(QPalette::Active, QPalette::Highlight).toRgb();
    Focus(field);
    const QColor selection = field->palette().color(QPalette::Highlight).toRgb();
    // The tolerance covers rounding to 8-bit channels, where one step is about 0.004.
    EXPECT_NEAR(selection.redF(), system.redF(), 0.01);
    EXPECT_NEAR(selection.greenF(), 0.0, 0.01);
    EXPECT_NEAR(selection.blueF(), system.blueF(), 0.01);
}

TEST_F(KMTextEditControlTest, TheRightClickMenuOfAnEditableFieldIsCutCopyAndPaste) {
    KMTextEditControl* field = MakeField();
    // The menu is built and handed over without being opened, so the test can read its actions
    // without blocking.
    const std::unique_ptr<QMenu> menu = field->MakeEditMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    // Names are compared in menu order, and an extra unnamed action, such as a separator, would
    // add an empty name and fail the test.
    for (const QAction* action : menu->actions()) names.push_back(action->objectName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"edit-cut", "edit-copy", "edit-paste"}));
    KMTextStaticControl* label = KMTextStaticControl::Create(&mBox, {10, 40, 300, 24}, kTitle, mValue, mItem);
    EXPECT_EQ(label->MakeEditMenu(), nullptr);
}

TEST_F(KMTextEditControlTest, AFieldWhoseItemIsGoneAnswersNothing) {
    KMTextEditControl* field = MakeField();
    // The field does not keep its item alive, so this reset really ends it while the field is
    // still on the box.
    mItem.reset();
    EXPECT_EQ(field->ControlSpec(), nullptr);
    EXPECT_EQ(field->EditControlID(), 0);
    // Without settings the field still counts as editable, but it declines the focus in both
    // checks below.
    EXPECT_TRUE(field->IsEditable());
    EXPECT_FALSE(field->WantsFirstFocus());
    EXPECT_FALSE(field->AcceptsFirstResponder());
    // Painting asks for the item's state, so it too must cope with the item being gone.
    field->repaint();
    mValue.reset();
    EXPECT_EQ(field->ItemControlValue(), "");
    // With the value gone as well there is nothing left to compare; the test passes if these two
    // calls return normally.
    field->SetItemControlValue("x");
    field->ApplyValue();
}

}  // namespace
