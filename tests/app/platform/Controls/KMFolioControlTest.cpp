// The styled-text control of a board item: the shared text it edits, its first draw, the keys
// that end editing, the typing undo step it closes, its formatting actions and validation, and
// the pointer: the focus taken at a click's release, the right click's menu, the resize cursor.
#include "app/platform/Controls/KMFolioControl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImageResizeCursors.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APItemControlDoubles.h"
#include "tests/app/support/APRecordingTextTarget.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using apptest::ControlledItem;
using apptest::RecordingBox;
using apptest::TextCommandItem;
using Ended = RecordingBox::Ended;
using ContentValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;
using Range = KVGenericRange<int>;
namespace ids = KMTextCommandIDs;

// Puts a KMFolioControl in a recording box window and checks its effects on the text, the undo
// manager, the item and the box. The text is one object shared by the attribute value, the control
// and the fixture, so results are read straight from mText. Commands go in through PerformCommand
// with a sender, and Validate brings back the state a menu would show. Mouse events are mostly
// sent to the window, so that Qt itself decides which widget gets them. The first draw moves the
// caret to the start, so a selection that must last is set after it.
constexpr const char* kContent = "Content";
constexpr int kOn = KVCommandUIObjectImp::kStateOn;

class KMFolioControlTest : public ::testing::Test {
protected:
    // The settings must be in the item before MakeControl, because Create gives null for an
    // attribute without them. The window must also be active, since Qt gives keyboard focus only
    // inside the active window. If one of the waits fails, the test body does not run.
    void SetUp() override {
        mBox.resize(400, 200);
        mOther = new QLineEdit(&mBox);
        // Lies below the control, which ends at y = 10 + 120 = 130, so a click meant for the
        // control cannot land here.
        mOther->setGeometry(0, 170, 100, 24);
        KVAttributeControlSpec spec;
        spec.editable = 1;
        spec.rectangle = {10, 10, 300, 120};
        // The id that the box records when editing begins.
        spec.controlID = 9;
        spec.placeholder = KVString("Describe the beat");
        mItem->specs[kContent] = spec;
        mText = std::make_shared<KVFolioText>(&mUndo);
        mValue->SetValue(mText);
        mBox.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mBox));
        mBox.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mBox));
    }
    // The highlighter colour and the activation callback are static and outlive a test. One
    // callback captures a local variable of its test by reference, so it must not stay installed.
    void TearDown() override {
        KVColorMenuMgr::SetDefaultColor(KVColor::Pink);
        KMFolioControl::SetActivation({});
    }

    KMFolioControl* MakeControl() {
        KMFolioControl* control =
            KMFolioControl::Create(&mBox, mItem->specs[kContent].rectangle, kContent, mValue, mItem);
        // The box is already on screen, and Qt keeps a child added to a visible parent hidden
        // until it is shown.
        control->show();
        return control;
    }
    // Waits for the focus to arrive, so that a following key or click meets a settled state. A
    // failed wait ends only this helper; the test goes on with the failure recorded.
    void Focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }
    std::string AllText() const { return mText->GetText(KVDocumentRangeSpec(), false, false).ToStdString(); }
    // Selects the whole text afterwards, so the command a test performs next applies to all of it.
    void SetText(const char* text) {
        mText->SetText(KVString(text), KVDocumentRangeSpec());
        mText->SetSelection(KVDocumentRangeSpec(), KVFolioText::CaretDisplay::kHidden);
    }
    // The point of the control, in its window.
    QPoint InWindow(const KMFolioControl& control, const QPoint& at = {20, 10}) const {
        // With the default offset the control's corner (10, 10) gives (30, 20) in the window.
        return control.geometry().topLeft() + at;
    }
    // Reads the style bits of the selection; 0 means plain text.
    std::int32_t SelectionStyle() const { return mText->GetFontDesc(KVSelectionRangeSpec()).GetStyle(); }
    // Asks the control about one command as a menu would, and returns the item so the test can
    // read its enabled flag and state. The title matters for commands where one id serves several
    // entries, such as the colours.
    std::shared_ptr<TextCommandItem> Validate(KMFolioControl& control, std::int32_t tag,
                                              std::string title = {}) {
        auto item = std::make_shared<TextCommandItem>(tag, std::move(title));
        KVCommandUIObject command(item);
        control.UpdateCommand(command);
        return item;
    }

    apptest::StandInShell mShell;
    // Declared before the text that is built on it, so it is destroyed after the text. The box
    // comes last and therefore goes first, while the text, value and item are still there.
    KVUndoMgr mUndo;
    std::shared_ptr<ControlledItem> mItem = std::make_shared<ControlledItem>();
    std::shared_ptr<ContentValue> mValue = std::make_shared<ContentValue>();
    std::shared_ptr<KVFolioText> mText;
    RecordingBox mBox;
    QLineEdit* mOther = nullptr;  // a child of the box
};

// Each call breaks one condition and keeps the others: an attribute name without settings, a value
// that holds a plain string instead of styled text, and an empty weak pointer.
TEST_F(KMFolioControlTest, NoControlIsMadeWithoutSettingsOrStyledTextValue) {
    EXPECT_EQ(KMFolioControl::Create(&mBox, {0, 0, 50, 50}, "Title", mValue, mItem), nullptr);
    auto title = std::make_shared<KVAttributeValue<KVString>>();
    EXPECT_EQ(KMFolioControl::Create(&mBox, {0, 0, 50, 50}, kContent, title, mItem), nullptr);
    EXPECT_EQ(KMFolioControl::Create(&mBox, {0, 0, 50, 50}, kContent, std::weak_ptr<ContentValue>(), mItem),
              nullptr);
}

// Compares addresses, not contents: the control and its edit must work on the attribute's own
// text, so typing needs no copying back.
TEST_F(KMFolioControlTest, TheControlEditsTheAttributesOwnText) {
    KMFolioControl* control = MakeControl();
    EXPECT_EQ(&control->GetFolioText(), mText.get());
    EXPECT_EQ(&control->GetEdit().GetFolioText(), mText.get());
    Focus(control);
    EXPECT_EQ(mBox.began, (std::vector<std::uint64_t>{9}));
    QTest::keyClicks(control, "Hero");
    EXPECT_EQ(AllText(), "Hero");
}

TEST_F(KMFolioControlTest, TabAndShiftTabEndEditingWithoutTypingAndReturnIsTyped) {
    KMFolioControl* control = MakeControl();
    Focus(control);
    QTest::keyClicks(control, "ab");
    QTest::keyClick(control, Qt::Key_Tab);
    // Qt delivers Shift+Tab as the key Backtab with the Shift modifier.
    QTest::keyClick(control, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(AllText(), "ab");
    // The two flags tell Tab from Shift+Tab. Had the focus left the control as well, there would
    // be a further record with both flags false, as when another widget takes it.
    EXPECT_EQ(mBox.ended, (std::vector<Ended>{{control, true, false}, {control, false, true}}));
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClicks(control, "c");
    EXPECT_NE(AllText(), "abc");  // a paragraph break went in between
    EXPECT_EQ(mBox.ended.size(), 2u);
}

// "ab" and "cd" join into one undo step. Leaving the control closes it, so "ef" opens a second
// one, and a single undo gives "abcd" rather than an empty text.
TEST_F(KMFolioControlTest, LeavingTheControlClosesTheTypingUndoStep) {
    KMFolioControl* control = MakeControl();
    Focus(control);
    QTest::keyClicks(control, "ab");
    QTest::keyClicks(control, "cd");
    EXPECT_EQ(mUndo.GetUndoCount(), 1u);  // continued typing is one step
    Focus(mOther);
    EXPECT_EQ(mBox.ended, (std::vector<Ended>{{control, false, false}}));
    // The item hears of one change for the whole edit, when the focus leaves, and not one for each
    // key.
    EXPECT_EQ(mItem->changes, 1);
    Focus(control);
    QTest::keyClicks(control, "ef");
    // The letters land after "cd", so coming back to the control does not move the caret.
    EXPECT_EQ(AllText(), "abcdef");
    EXPECT_EQ(mUndo.GetUndoCount(), 2u);
    mUndo.Undo();
    EXPECT_EQ(AllText(), "abcd");
}

TEST_F(KMFolioControlTest, TheFirstDrawPutsTheCaretAtTheStartAndInstallsThePlaceholder) {
    SetText("Hello");
    // Puts the caret at the end, 5, so that the move to 0 by the first draw can be seen.
    mText->SetSelection(KVRangeSpec(5), KVFolioText::CaretDisplay::kHidden);
    KMFolioControl* control = MakeControl();
    // show() only schedules a paint, so nothing is drawn yet; grab() below draws at once.
    EXPECT_FALSE(control->IsFolioTextInitialized());
    control->grab();
    EXPECT_TRUE(control->IsFolioTextInitialized());
    EXPECT_EQ(control->GetSelectionRange(), (Range{0, 0}));
    EXPECT_EQ(control->GetEdit().GetPlaceholder().StdString(), "Describe the beat");
    // Later draws leave the selection alone.
    control->SetSelectionToEnd();
    control->grab();
    EXPECT_EQ(control->GetSelectionRange(), (Range{5, 5}));
}

// The initialized flag and the text's pane show whether a draw got through to the text; a refused
// draw must leave both as they were.
TEST_F(KMFolioControlTest, AControlWhoseItemIsGoneOrSuppressesDrawingDrawsNothing) {
    KMFolioControl* control = MakeControl();
    KVDrawPrepMgr* const pane = static_cast<const KVFolioText&>(*mText).GetPane();
    mItem->suppressed = true;
    control->grab();
    EXPECT_FALSE(control->IsFolioTextInitialized());
    EXPECT_EQ(static_cast<const KVFolioText&>(*mText).GetPane(), pane);
    // Drawing is allowed again, so the next refusal can come only from the missing item.
    mItem->suppressed = false;
    std::weak_ptr<ControlledItem> item = mItem;
    // Releases the last owner, which the expired pointer confirms: the control does not keep its
    // item alive. Without the item it answers no settings, control id 0 and editable.
    mItem.reset();
    EXPECT_TRUE(item.expired());
    control->grab();
    EXPECT_FALSE(control->IsFolioTextInitialized());
    EXPECT_EQ(control->ControlSpec(), nullptr);
    EXPECT_EQ(control->EditControlID(), 0);
    EXPECT_TRUE(control->IsEditable());
}

// For each tag the expected bits are looked up in the command table, then compared with the style
// the text really gets and with the mark the menu item shows.
TEST_F(KMFolioControlTest, StylesTakeTheirBitsFromTheTextViewsTable) {
    KMFolioControl* control = MakeControl();
    const std::vector<std::int32_t> tags = {402,  403,  404,  1900, 1901, 1902,
                                            1903, 1904, 1905, 1906, 1907, 1908};
    for (std::int32_t tag : tags) {
        SCOPED_TRACE(tag);
        SetText("Beat text");
        // Clears what the previous tag left, so that the bits read below belong to this tag alone.
        control->PerformCommand(KMCommandSender::ForCommand(401));  // plain first
        ASSERT_EQ(SelectionStyle(), 0);
        control->PerformCommand(KMCommandSender::ForCommand(tag, KMCommandSender::Kind::kMenuItem));
        const std::int32_t bits = KVFolioCommandTables::StyleBitsForCommand(tag);
        // If the table answered 0, the next comparison would pass even though the command had done
        // nothing.
        EXPECT_NE(bits, 0);
        EXPECT_EQ(SelectionStyle(), bits);
        EXPECT_EQ(Validate(*control, tag)->state, kOn);
    }
    // The values a reader of the menus expects: all capitals and strike-out.
    control->PerformCommand(KMCommandSender::ForCommand(401));
    control->PerformCommand(KMCommandSender::ForCommand(1906));
    // Compared with a fixed constant and not with the table, so an error shared by the table and
    // the control still shows.
    EXPECT_EQ(SelectionStyle(), KVFontSpec::kUpperCase);
    control->PerformCommand(KMCommandSender::ForCommand(401));
    control->PerformCommand(KMCommandSender::ForCommand(1903));
    EXPECT_EQ(SelectionStyle(), 2048);
    // Plain removes every style.
    control->PerformCommand(KMCommandSender::ForCommand(401));
    EXPECT_EQ(SelectionStyle(), 0);
}

// With only a caret there is no text to restyle, so the bold waits for the next typing: characters
// 2 to 4 get it and 0 to 2 stay plain.
TEST_F(KMFolioControlTest, AStyleAtTheCaretGoesToWhatIsTypedNext) {
    KMFolioControl* control = MakeControl();
    Focus(control);
    QTest::keyClicks(control, "ab");
    control->PerformCommand(KMCommandSender::ForCommand(ids::kBold, KMCommandSender::Kind::kToolbarItem));
    QTest::keyClicks(control, "cd");
    EXPECT_EQ(AllText(), "abcd");
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(2, 4)).GetStyle(), KVFontSpec::kBold);
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(0, 2)).GetStyle(), 0);
}

TEST_F(KMFolioControlTest, ASegmentedControlGivesTheTagOfItsSelectedSegment) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    // The control's own id, 2999, must not be taken as the command; the segment's tag, 403,
    // selects italic.
    KMCommandSender sender = KMCommandSender::ForCommand(2999, KMCommandSender::Kind::kSegmentedControl);
    sender.segmentTag = 403;
    control->PerformCommand(sender);
    EXPECT_EQ(SelectionStyle(), KVFontSpec::kItalic);
}

// The box records each request to prepare an undo together with the undoable it got, which must be
// the text's own. Changes of format make one request each; toggling the case and showing
// invisibles make none.
TEST_F(KMFolioControlTest, FormatChangesPrepareTheItemsUndoButCaseAndInvisiblesDoNot) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    struct Case {
        std::int32_t id;
        // Size and colour items share one id per kind, so the chosen value travels in the title,
        // such as "18" or "Red".
        const char* title;
        std::size_t prepared;
    };
    const std::vector<Case> cases = {
        {ids::kAlignCenter, "", 1}, {ids::kDoubleSpace, "", 1}, {ids::kLooseLeading, "", 1},
        {ids::kSizeItem, "18", 1},  {ids::kBold, "", 1},        {ids::kTextColorItem, "Red", 1},
        {ids::kToggleCase, "", 0},  {ids::kInvisibles, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts the count again for each command, so the expected number is for this command
        // only.
        mBox.prepared.clear();
        KMCommandSender sender = KMCommandSender::ForCommand(c.id, KMCommandSender::Kind::kMenuItem);
        sender.title = c.title;
        control->PerformCommand(sender);
        EXPECT_EQ(mBox.prepared.size(), c.prepared);
        if (c.prepared) {
            EXPECT_EQ(mBox.prepared[0].second, mText->GetUndoable());
        }
    }
    // Every letter has changed case, so toggle case really ran and its count of 0 does not come
    // from a command that was ignored.
    EXPECT_EQ(AllText(), "bEAT TEXT");
}

// The mapping must hold both ways: choosing "None" stores white, and white text then marks "None"
// and leaves "Red" unmarked.
TEST_F(KMFolioControlTest, NoneAsTextColourIsWhiteAndMarksTheNoneItem) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    KMCommandSender sender =
        KMCommandSender::ForCommand(ids::kTextColorItem, KMCommandSender::Kind::kMenuItem);
    sender.title = "None";
    control->PerformCommand(sender);
    EXPECT_EQ(mText->GetFontDesc(KVSelectionRangeSpec()).GetTextColor(), KVColor::White);
    EXPECT_EQ(Validate(*control, ids::kTextColorItem, "None")->state, kOn);
    EXPECT_NE(Validate(*control, ids::kTextColorItem, "Red")->state, kOn);
}

TEST_F(KMFolioControlTest, AHighlightBecomesTheHighlighterColourAndIsAnnounced) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    // Created before the command, because it can count only what is posted while it exists.
    FolioTesting::FTNotificationCounter changed(KMFolioTextView::kHighlighterColorChanged, nullptr);
    KMCommandSender sender =
        KMCommandSender::ForCommand(ids::kHighlightColorItem, KMCommandSender::Kind::kMenuItem);
    sender.title = "Red";
    control->PerformCommand(sender);
    EXPECT_EQ(KVColorMenuMgr::GetDefaultColor(), KVColor::Red);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(mText->GetFontDesc(KVSelectionRangeSpec()).GetBackgroundColor(), KVColor::Red);
    // Asks with a different id from the one performed: the highlighter's own colour list must
    // follow the colour just used on the text.
    EXPECT_EQ(Validate(*control, ids::kHighlighterColorItem, "Red")->state, kOn);
}

// The order matters, since the cut fills the clipboard that the paste reads. The count goes to 1
// and then 2, and a copy, which changes no text, leaves it at 2.
TEST_F(KMFolioControlTest, CutAndPasteTellTheBeatBoardItWasEdited) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    FolioTesting::FTNotificationCounter edited(KMFolioControl::kBeatBoardWasEdited, nullptr);
    control->PerformCommand(KMCommandSender::ForCommand(ids::kCut, KMCommandSender::Kind::kMenuItem));
    EXPECT_EQ(edited.count, 1);
    EXPECT_EQ(AllText(), "");
    control->PerformCommand(KMCommandSender::ForCommand(ids::kPaste, KMCommandSender::Kind::kMenuItem));
    EXPECT_EQ(edited.count, 2);
    EXPECT_EQ(AllText(), "Beat text");
    control->PerformCommand(KMCommandSender::ForCommand(ids::kCopy, KMCommandSender::Kind::kMenuItem));
    EXPECT_EQ(edited.count, 2);
}

// The same two actions are asked before and after the control gets the focus. Nothing else changes
// in between, so the focus alone decides.
TEST_F(KMFolioControlTest, MenuItemsAreDisabledWhileTheControlHasNoFocus) {
    KMFolioControl* control = MakeControl();
    QAction image;
    image.setData(ids::kInsertImage);
    QAction align;
    align.setData(ids::kAlignCenter);
    EXPECT_FALSE(control->ValidateMenuItem(image));
    EXPECT_FALSE(control->ValidateMenuItem(align));
    Focus(control);
    EXPECT_TRUE(control->ValidateMenuItem(image));
    EXPECT_TRUE(control->ValidateMenuItem(align));
}

// Goes through an empty clipboard, plain text, data of another type and the styled scrap. One byte
// is enough as data, since the answer depends on the type and not on the content.
TEST_F(KMFolioControlTest, PasteIsEnabledOnlyForPlainTextOrTheStyledScrap) {
    KMFolioControl* control = MakeControl();
    KVClipboard::Clear();
    EXPECT_FALSE(Validate(*control, ids::kPaste)->enabled);
    KVClipboard::PutText(KVString("plain"));
    EXPECT_TRUE(Validate(*control, ids::kPaste)->enabled);
    // Without this the plain text could still be on the clipboard and enable the paste for the
    // wrong reason.
    KVClipboard::Clear();
    KVMemObject other;
    other.Write("x", 1);
    KVClipboard::PutData(KVClipboardType(KVString("com.korvel.item.box")), other);
    EXPECT_FALSE(Validate(*control, ids::kPaste)->enabled);
    KVClipboard::Clear();
    KVMemObject scrap;
    scrap.Write("x", 1);
    KVClipboard::PutData(KVClipboardType(KVString(KVFolioText::kScrapType)), scrap);
    EXPECT_TRUE(Validate(*control, ids::kPaste)->enabled);
    // Leaves the clipboard empty, as its content would otherwise outlast the test.
    KVClipboard::Clear();
}

TEST_F(KMFolioControlTest, TheContextMenuEndsWithASeparatorAndInsertImage) {
    KMFolioControl* control = MakeControl();
    const KVContextMenuItem::ItemList items = control->GetContextMenuItems();
    // Must stop the test when it fails, because the next line indexes the second item from the
    // end.
    ASSERT_GE(items.size(), 2u);
    const KVContextMenuItem& separator = *items[items.size() - 2];
    EXPECT_EQ(separator.title, "None");
    EXPECT_EQ(separator.commandID, 0);
    EXPECT_TRUE(separator.enabled);
    EXPECT_FALSE(separator.marked);
    // The marker is compared letter for letter, in exactly this spelling; the title "None" and id
    // 0 come with it.
    EXPECT_EQ(separator.extra1, "seperator");
    const KVContextMenuItem& image = *items.back();
    EXPECT_EQ(image.title, " Insert Image...");
    EXPECT_EQ(image.commandID, 5013);
    EXPECT_TRUE(image.enabled);
    EXPECT_EQ(image.extra1, "");
}

TEST_F(KMFolioControlTest, AClickOnAControlWithoutTheFocusGoesToTheBox) {
    KMFolioControl* control = MakeControl();
    Focus(mOther);
    // Without edit focus on the item, the release of the click does not bring the focus to the
    // control either.
    mItem->editFocus = false;
    const QPoint inControl = control->geometry().topLeft() + QPoint(20, 10);
    QTest::mouseClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, inControl);
    EXPECT_EQ(mBox.presses, 1);
    EXPECT_FALSE(control->hasFocus());
}

// Typing already went into the shared text, so a save has nothing to collect: the answer is false,
// and the notification changes neither the text nor the focus.
TEST_F(KMFolioControlTest, ADocumentSaveWritesNothingBack) {
    KMFolioControl* control = MakeControl();
    EXPECT_FALSE(control->RespondToWillSave());
    Focus(control);
    QTest::keyClicks(control, "ab");
    KVNotificationCenter::GetInstance().PostNotification("document will save");
    EXPECT_EQ(AllText(), "ab");
    EXPECT_TRUE(control->hasFocus());
}

// The item only asks whether it is on a board: an address stands in for a live board.
KVDisplayBoard* LiveBoard() {
    // Static, so each call gives the same address and it stays valid. Behind it is a single byte,
    // so the pointer may be tested or compared but never followed.
    static char board;
    return reinterpret_cast<KVDisplayBoard*>(&board);
}

// Both conditions are needed: edit focus without a board, or a board without edit focus, leaves
// the control unfocused.
TEST_F(KMFolioControlTest, TheReleaseOfAClickGivesTheFocusWhileTheItemHasEditFocusOnALiveBoard) {
    KMFolioControl* control = MakeControl();
    struct Case {
        bool editFocus;
        bool onBoard;
        bool focused;
    };
    const std::vector<Case> cases = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editFocus << c.onBoard);
        // The first case ends with the control focused, so the focus is moved away before every
        // case.
        Focus(mOther);
        mItem->editFocus = c.editFocus;
        mItem->SetBoard(c.onBoard ? LiveBoard() : nullptr);
        // The box's count grows through the whole test, so each case compares with the value it
        // started from.
        const int presses = mBox.presses;
        QTest::mousePress(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(*control));
        EXPECT_EQ(mBox.presses, presses + 1);  // the press is the box's
        // Checked between press and release, to show that it is the release that gives the focus.
        EXPECT_FALSE(control->hasFocus());
        QTest::mouseRelease(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(*control));
        EXPECT_EQ(control->hasFocus(), c.focused);
    }
    // Once focused, the control handles its clicks itself.
    mItem->editFocus = true;
    mItem->SetBoard(LiveBoard());
    Focus(control);
    const int presses = mBox.presses;
    QTest::mouseClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(*control));
    EXPECT_EQ(mBox.presses, presses);
    EXPECT_TRUE(control->hasFocus());
}

TEST_F(KMFolioControlTest, ARightClickInTheActiveApplicationShowsTheMenuAtOnce) {
    apptest::ContextMenuRecorder menus;
    KMFolioControl* control = MakeControl();
    int asked = 0;
    // Answering true means the application is already active, so the control need not wait; the
    // counter shows that it asks once per click.
    KMFolioControl::SetActivation([&](QWidget&) {
        ++asked;
        return true;
    });
    Focus(control);
    QTest::mouseClick(mBox.windowHandle(), Qt::RightButton, Qt::NoModifier, InWindow(*control));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.shown[0].items.back()->title, KMFolioControl::kInsertImageTitle);
    // The point is in the window's content area.
    EXPECT_EQ(menus.shown[0].point, (KVGenericPoint<int>{30, 20}));
    EXPECT_FALSE(control->IsRightClickPending());
}

// A false answer from the activation callback leaves the click pending. The menu then comes from a
// later turn of the event loop, and the command chosen there still acts on the selection.
TEST_F(KMFolioControlTest, ARightClickWaitsForTheApplicationsActivation) {
    apptest::ContextMenuRecorder menus;
    // The recorder answers the menu with Cut, as if the user had chosen it, so an emptied text
    // proves that the choice was carried out.
    menus.answer = ids::kCut;
    KMFolioControl* control = MakeControl();
    KMFolioControl::SetActivation([](QWidget&) { return false; });
    Focus(control);
    control->grab();  // the first draw puts the caret at the start
    // Set after the first draw, which would otherwise reduce the selection to a caret and leave
    // the cut nothing to take.
    SetText("Beat text");
    QTest::mousePress(mBox.windowHandle(), Qt::RightButton, Qt::NoModifier, InWindow(*control));
    QTest::mouseRelease(mBox.windowHandle(), Qt::RightButton, Qt::NoModifier, InWindow(*control));
    EXPECT_TRUE(menus.shown.empty());
    EXPECT_TRUE(control->IsRightClickPending());
    EXPECT_EQ(AllText(), "Beat text");
    // Runs the event loop until the delayed menu appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.shown.empty(); }));
    EXPECT_EQ(menus.shown.size(), 1u);
    EXPECT_FALSE(control->IsRightClickPending());
    EXPECT_EQ(AllText(), "");  // the chosen command ran
    KVClipboard::Clear();
}

// The callback answers false, which would hold back a right click, yet the key's menu appears
// within sendEvent itself: the keyboard route does not wait for activation.
TEST_F(KMFolioControlTest, TheMenuKeyShowsTheMenuAtOnce) {
    apptest::ContextMenuRecorder menus;
    KMFolioControl* control = MakeControl();
    KMFolioControl::SetActivation([](QWidget&) { return false; });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &key);
    EXPECT_TRUE(menus.shown.empty());  // not the window's focus
    Focus(control);
    QApplication::sendEvent(control, &key);
    ASSERT_EQ(menus.shown.size(), 1u);
    // The point (5, 5) in the control, whose corner is at (10, 10), becomes (15, 15) in the
    // window.
    EXPECT_EQ(menus.shown[0].point, (KVGenericPoint<int>{15, 15}));
}

TEST_F(KMFolioControlTest, ADoubleClickOnAControlWithoutTheFocusGoesToTheBox) {
    KMFolioControl* control = MakeControl();
    SetText("Beat text");
    // The first draw would put the caret at 0 as well, so a paint during the test cannot change
    // the expected range.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    Focus(mOther);
    mItem->editFocus = false;
    const int presses = mBox.presses;
    QTest::mouseDClick(mBox.windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(*control));
    // A double click contains more than one press, and both must get past the control. The check
    // is a lower bound, so extra presses are accepted.
    EXPECT_GE(mBox.presses, presses + 2);
    EXPECT_FALSE(control->hasFocus());
    EXPECT_EQ(control->GetSelectionRange(), (Range{0, 0}));  // no word was selected
}

// The box gets the press, and the control must neither show its menu nor remember the click for
// later.
TEST_F(KMFolioControlTest, ARightClickOnAControlWithoutTheFocusGoesToTheBox) {
    apptest::ContextMenuRecorder menus;
    KMFolioControl* control = MakeControl();
    Focus(mOther);
    const int presses = mBox.presses;
    QTest::mouseClick(mBox.windowHandle(), Qt::RightButton, Qt::NoModifier, InWindow(*control));
    EXPECT_EQ(mBox.presses, presses + 1);
    EXPECT_TRUE(menus.shown.empty());
    EXPECT_FALSE(control->IsRightClickPending());
}

TEST_F(KMFolioControlTest, APicturesHandleShowsTheResizeCursorWhileTheControlIsFocused) {
    KVEmbeddedImage image(KVUUID::Generate(), {60, 40});
    // The picture takes up positions 0 to 2, so a caret at 2 stands just after it and the range 0
    // to 2 selects it.
    mText->InsertEmbeddedRef(image, KVRangeSpec(0, 0));
    mText->SetSelection(KVRangeSpec(2, 2), KVFolioText::CaretDisplay::kHidden);
    KMFolioControl* control = MakeControl();
    Focus(control);
    control->grab();
    // Set a second time because the first draw has moved the caret to the start.
    mText->SetSelection(KVRangeSpec(2, 2), KVFolioText::CaretDisplay::kHidden);
    const std::vector<KVGenericRect<int>> cursors = KVImageResizeCursors::Collect(*mText);
    ASSERT_EQ(cursors.size(), 1u);
    // Aims at the middle of the handle's rectangle. The other point tried, 80 right and 40 down
    // from here, is beyond the 60 by 40 picture, so the text cursor is expected there.
    const QPoint handle(cursors[0].x + cursors[0].width / 2, cursors[0].y + cursors[0].height / 2);
    // A move to where the pointer already is reaches no widget: each look comes from elsewhere.
    const auto cursorAt = [&](const QPoint& at) {
        QTest::mouseMove(control, QPoint(290, 110));
        QTest::mouseMove(control, at);
        return control->cursor().shape();
    };
    EXPECT_EQ(cursorAt(handle), Qt::SizeBDiagCursor);
    EXPECT_EQ(cursorAt(handle + QPoint(80, 40)), Qt::IBeamCursor);
    // A selected picture has no handle: the selection's change makes the regions stale.
    mText->ChangeSelection(KVRangeSpec(0, 2), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(cursorAt(handle), Qt::IBeamCursor);
    // With the caret behind the picture again the handle returns, so the regions are renewed in
    // both directions.
    mText->ChangeSelection(KVRangeSpec(2, 2), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(cursorAt(handle), Qt::SizeBDiagCursor);
    // Without the focus the control shows the box's cursor.
    Focus(mOther);
    cursorAt(handle);
    // Checks the attribute and not the shape: without a cursor of its own a widget reports its
    // parent's, so the shape would not tell whose it is.
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));
}

}  // namespace
