// The index cards and the outline as a script window shows them: the layout of cards and rows,
// selecting with the mouse and the keys, clearing scenes with Delete, and the cards' picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/platform/Panes/KMSceneDragData.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/SplitView/KMPaneViewFactory.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APSplitWindowTest.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using State = KVSplitViewState;
using ScriptTesting::SCParagraph;

class KMScenePaneWidgetTest : public apptest::SplitWindowTest {
protected:
    KVScript& Script() { return *mShell.GetDocument().GetScript(); }

    void MakeScenes(int count) {
        std::vector<SCParagraph> paragraphs;
        for (int n = 1; n <= count; ++n) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(n), KVElementTypes::kSceneHeading});
            paragraphs.push_back({"Action " + std::to_string(n) + ".", KVElementTypes::kAction});
        }
        ScriptTesting::FillParagraphs(Script(), paragraphs);
        Script().ScriptChanged();
    }

    // The scene panel of the kind, shown alone at the size.
    KMSceneView& Show(int kind, int width, int height) {
        mView.reset(dynamic_cast<KMSceneView*>(
            KMPaneViewFactory().CreatePaneView(static_cast<short>(kind), mSplit).release()));
        EXPECT_NE(nullptr, mView);
        QWidget* widget = mView->GetWidget();
        widget->setParent(nullptr);
        widget->resize(width, height);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
        mView->Redraw();
        return *mView;
    }
    KMScenePaneWidget& Widget() { return *mView->GetPaneWidget(); }
    KVScenePane& Pane() { return *mView->GetScenePane(); }
    QPoint CentreOf(int index) {
        const QRect rect = Widget().GetItemRect(index);
        return rect.center() - QPoint(0, Widget().verticalScrollBar()->value());
    }
    void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Widget().viewport(), Qt::LeftButton, modifiers, CentreOf(index));
    }

    std::unique_ptr<KMSceneView> mView;
};

// Cards fill the rows their count allows, every point of a card names that card, the margins none.
TEST_F(KMScenePaneWidgetTest, CardsLieInRowsAndEveryCardIsFoundUnderItsOwnPoints) {
    MakeScenes(11);
    Show(State::kIndexCardPanel, 500, 400);
    for (const int columns : {1, 2, 3, 5}) {
        Widget().SetColumns(columns);
        ASSERT_EQ(11, Widget().GetItemCount());
        for (int index = 0; index < 11; ++index) {
            const QRect rect = Widget().GetItemRect(index);
            const QRect first = Widget().GetItemRect(index - index % columns);
            EXPECT_EQ(first.top(), rect.top()) << columns << " " << index;
            if (index >= columns) {
                EXPECT_GT(rect.top(), Widget().GetItemRect(index - columns).bottom())
                    << columns << " " << index;
            }
            for (const QPoint point : {rect.topLeft(), rect.center(), rect.bottomRight()})
                EXPECT_EQ(index, Widget().IndexAt(point)) << columns << " " << index;
            EXPECT_EQ(-1, Widget().IndexAt(rect.topLeft() - QPoint(1, 1))) << columns << " " << index;
        }
        EXPECT_EQ(-1, Widget().IndexAt(QPoint(5, 5)));
    }
}

// A wider view makes wider cards, a card's points still naming it (a regression test: the cards
// kept the width of the view they were laid out in when it was resized).
TEST_F(KMScenePaneWidgetTest, CardsTakeTheWidthOfTheResizedView) {
    MakeScenes(6);
    Show(State::kIndexCardPanel, 500, 400);
    Widget().SetColumns(2);
    const int narrow = Widget().GetItemRect(0).width();
    mView->GetWidget()->resize(800, 400);
    QApplication::processEvents();
    const QRect wide = Widget().GetItemRect(1);
    EXPECT_GT(wide.width(), narrow);
    EXPECT_EQ(1, Widget().IndexAt(wide.bottomRight()));
    EXPECT_EQ(Widget().GetLayout().GetContentHeight() - Widget().viewport()->height(),
              std::max(0, Widget().verticalScrollBar()->maximum()));
}

// Rows follow each other without gaps, as tall as their scenes need, down to the last scene.
TEST_F(KMScenePaneWidgetTest, OutlineRowsFollowEachOtherWithoutGaps) {
    MakeScenes(30);
    Show(State::kOutlinePanel, 500, 300);
    ASSERT_EQ(30, Widget().GetItemCount());
    for (int index = 1; index < 30; ++index) {
        const QRect above = Widget().GetItemRect(index - 1);
        const QRect rect = Widget().GetItemRect(index);
        EXPECT_EQ(above.bottom() + 1, rect.top()) << index;
        EXPECT_GT(rect.height(), 0) << index;
        EXPECT_EQ(index, Widget().IndexAt(rect.center())) << index;
    }
    // The list scrolls to its last row, and the last row is then in the visible range.
    Widget().ScrollToScene(29);
    const auto [first, last] = Widget().GetVisibleRange();
    EXPECT_EQ(29, last);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, Pane().GetFirstVisibleScene());
}

// A click selects one card, Shift extends from the anchor, Ctrl adds or takes one away; the
// last clicked is the current scene.
TEST_F(KMScenePaneWidgetTest, ClicksSelectLikeAList) {
    MakeScenes(12);
    Show(State::kIndexCardPanel, 600, 700);
    Widget().SetColumns(3);
    struct Step {
        int index;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selection;
    };
    const Step steps[] = {
        {2, Qt::NoModifier, {2}},
        {5, Qt::ShiftModifier, {2, 3, 4, 5}},
        {0, Qt::ShiftModifier, {2, 1, 0}},
        {7, Qt::ControlModifier, {2, 1, 0, 7}},
        {1, Qt::ControlModifier, {2, 0, 7}},
        {9, Qt::NoModifier, {9}},
    };
    for (const Step& step : steps) {
        Click(step.index, step.modifiers);
        EXPECT_EQ(step.selection, Pane().GetSelectedSceneIndexes()) << step.index;
    }
    EXPECT_EQ(9, Pane().GetCurrentScene());
    EXPECT_TRUE(Widget().hasFocus());
}

// Shift and Ctrl together select the clicked card alone, and the next Shift-click extends from
// it (before, they extended the selection from the old anchor).
TEST_F(KMScenePaneWidgetTest, ShiftCtrlClickSelectsOneCardAlone) {
    MakeScenes(12);
    Show(State::kIndexCardPanel, 600, 700);
    Widget().SetColumns(3);
    Click(2);
    Click(5, Qt::ControlModifier);
    Click(8, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ((std::vector<int>{8}), Pane().GetSelectedSceneIndexes());
    Click(6, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<int>{8, 7, 6}), Pane().GetSelectedSceneIndexes());
}

// The arrows move the current card, up and down by a row, as far as there is one (an Up in the
// first row stays where it is: before, it went to the first card); Shift extends the selection,
// Shift+End and Shift+Home select the last and the first card.
TEST_F(KMScenePaneWidgetTest, ArrowKeysMoveTheCurrentCardByCardsAndRows) {
    MakeScenes(12);
    Show(State::kIndexCardPanel, 600, 700);
    Widget().SetColumns(3);
    Click(4);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selection;
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {5}},
        {Qt::Key_Down, Qt::NoModifier, {8}},
        {Qt::Key_Down, Qt::NoModifier, {11}},
        {Qt::Key_Down, Qt::NoModifier, {11}},
        {Qt::Key_Up, Qt::ShiftModifier, {11, 10, 9, 8}},
        {Qt::Key_Left, Qt::NoModifier, {7}},
        {Qt::Key_Up, Qt::NoModifier, {4}},
        {Qt::Key_Up, Qt::NoModifier, {1}},
        {Qt::Key_Up, Qt::NoModifier, {1}},
        {Qt::Key_Left, Qt::NoModifier, {0}},
        {Qt::Key_Left, Qt::NoModifier, {0}},
        {Qt::Key_End, Qt::ShiftModifier, {11}},
        {Qt::Key_Home, Qt::ShiftModifier, {0}},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&Widget(), step.key, step.modifiers);
        EXPECT_EQ(step.selection, Pane().GetSelectedSceneIndexes()) << step.key;
    }
}

// Delete and Backspace clear the selected scenes as one undo step, and the selection keeps to what
// is left; with Shift they clear nothing; Ctrl+Z and Ctrl+Shift+Z undo and redo it from the cards.
// (Before, Backspace cleared nothing.)
TEST_F(KMScenePaneWidgetTest, DeleteAndBackspaceClearTheSelectedScenesInOneUndoStep) {
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
        MakeScenes(6);
        Show(State::kIndexCardPanel, 600, 700);
        KVUndoMgr* undo = mShell.GetDocument().GetText()->GetUndoMgr();
        ASSERT_NE(nullptr, undo);
        const std::size_t steps = undo->GetUndoCount();
        Click(3);
        Click(5, Qt::ShiftModifier);
        QTest::keyClick(&Widget(), key, Qt::ShiftModifier);
        EXPECT_EQ(6, Script().GetSceneCount());
        QTest::keyClick(&Widget(), key);
        EXPECT_EQ(3, Script().GetSceneCount());
        EXPECT_EQ(3, Widget().GetItemCount());
        for (const int index : Pane().GetSelectedSceneIndexes()) EXPECT_LT(index, 3);
        EXPECT_EQ(steps + 1, undo->GetUndoCount());
        QTest::keyClick(&Widget(), Qt::Key_Z, Qt::ControlModifier);
        // The scene list is rebuilt after an undo, as the idle pass does, and the cards follow.
        Script().ScriptChanged();
        EXPECT_EQ(6, Widget().GetItemCount());
        EXPECT_EQ(6, Script().GetSceneCount());
        EXPECT_EQ("INT. ROOM 6", Script().GetScene(5).GetHeading());
        QTest::keyClick(&Widget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        Script().ScriptChanged();
        EXPECT_EQ(3, Script().GetSceneCount());
    }
}

// Counts the pane's "selected scene changed" and "Pane Activated".
class SelectionListener : public KVObserver {
public:
    explicit SelectionListener(const void* sender) {
        KVNotificationCenter::GetInstance().AddObserver(this, "selected scene changed", sender);
        KVNotificationCenter::GetInstance().AddObserver(this, "Pane Activated", sender);
    }
    ~SelectionListener() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& notification) override { heard.push_back(notification.GetName()); }
    std::vector<std::string> heard;
};

// Every change of the cards' selection (a click, an arrow key, Ctrl-click, a scene removed under
// it) tells the window and the navigator with the pane as sender, and the pane's selection reads as
// the headings of its selected scenes; a click on the card already selected alone tells nothing.
// Taking the focus makes the cards the active pane. (Before, nothing was posted and the pane's
// selection read as nothing.)
TEST_F(KMScenePaneWidgetTest, TheCardsSelectionIsToldAndReadAsTheScenesHeadings) {
    MakeScenes(6);
    Show(State::kIndexCardPanel, 600, 700);
    SelectionListener listener(Pane().GetSubjectSender());
    Widget().setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{"Pane Activated"}, listener.heard);
    const auto told = [&listener] {
        const auto count = std::count(listener.heard.begin(), listener.heard.end(), "selected scene changed");
        listener.heard.clear();
        return count;
    };
    told();
    Click(2);
    EXPECT_EQ(1, told());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Click(2);
    EXPECT_EQ(0, told());
    QTest::keyClick(&Widget(), Qt::Key_Right);
    EXPECT_EQ(1, told());
    Click(5, Qt::ControlModifier);
    EXPECT_EQ(1, told());
    ASSERT_EQ((std::vector<int>{3, 5}), Pane().GetSelectedSceneIndexes());
    const KVDisplayPane::RangeList ranges = static_cast<KVDisplayPane&>(Pane()).GetSelectedRanges();
    const KVDisplayPane::RangeList wanted{
        {Script().GetScene(3).GetOffset(), Script().GetScene(3).GetOffset()},
        {Script().GetScene(5).GetOffset(), Script().GetScene(5).GetOffset()}};
    EXPECT_EQ(wanted, ranges);
    // A range handed to the pane selects the scenes it touches.
    static_cast<KVDisplayPane&>(Pane()).SelectRanges(
        {{Script().GetScene(1).GetOffset() + 2, Script().GetScene(1).GetOffset() + 2}});
    EXPECT_EQ(std::vector<int>{1}, Pane().GetSelectedSceneIndexes());
    EXPECT_GE(told(), 1);
    Script().DeleteScene(1);
    Script().ScriptChanged();
    EXPECT_EQ(std::vector<int>{1}, Pane().GetSelectedSceneIndexes());
    Click(4);
    told();
    Script().DeleteScene(4);
    Script().ScriptChanged();
    EXPECT_EQ(std::vector<int>{3}, Pane().GetSelectedSceneIndexes());
    EXPECT_EQ(1, told());
}

// "Script Changed" keeps the selection by position: with scenes 4 and 9 of 10 selected, the last
// scene gone leaves 4 and 8 selected (before, 9 was dropped and 4 stood alone); with no scene left
// nothing is selected.
TEST_F(KMScenePaneWidgetTest, ScriptChangedClampsTheSelectionToTheLastScene) {
    MakeScenes(10);
    Show(State::kIndexCardPanel, 600, 700);
    Click(4);
    Click(9, Qt::ControlModifier);
    ASSERT_EQ((std::vector<int>{4, 9}), Pane().GetSelectedSceneIndexes());
    Script().DeleteScene(9);
    Script().ScriptChanged();
    EXPECT_EQ(9, Widget().GetItemCount());
    EXPECT_EQ((std::vector<int>{4, 8}), Pane().GetSelectedSceneIndexes());
    EXPECT_EQ(8, Widget().GetCurrent());
    for (int index = 8; index >= 0; --index) Script().DeleteScene(index);
    Script().ScriptChanged();
    EXPECT_EQ(0, Widget().GetItemCount());
    EXPECT_TRUE(Pane().GetSelectedSceneIndexes().empty());
}

// The picture: grey between the cards, white inside them, and a selected card's frame darker
// than that of the card beside it.
TEST_F(KMScenePaneWidgetTest, TheCardsPictureShowsCardsOnGreyAndTheSelectedFrameDark) {
    MakeScenes(8);
    Show(State::kIndexCardPanel, 600, 700);
    Widget().SetColumns(2);
    Click(0);
    QApplication::processEvents();
    const QImage image = Widget().viewport()->grab().toImage();
    const QRect selected = Widget().GetItemRect(0);
    const QRect other = Widget().GetItemRect(1);
    const auto lightness = [&](const QPoint& point) { return QColor(image.pixel(point)).lightness(); };
    EXPECT_EQ(QColor(0xE0, 0xE0, 0xE0), QColor(image.pixel(3, 3)));
    EXPECT_GT(lightness(selected.center() + QPoint(0, selected.height() / 4)), 240);
    EXPECT_LT(lightness(selected.topLeft() + QPoint(selected.width() / 2, 1)),
              lightness(other.topLeft() + QPoint(other.width() / 2, 1)));
}

}  // namespace

namespace {

using Field = KMScenePaneWidget::Field;

class KMSceneFieldEditTest : public KMScenePaneWidgetTest {
protected:
    QWidget& Editor() {
        QWidget* editor = Widget().GetEditor();
        EXPECT_NE(nullptr, editor);
        return *editor;
    }
    KVUndoMgr& History() { return *mShell.GetDocument().GetText()->GetUndoMgr(); }
};

// A heading typed in small letters shows in capitals with the caret where it was; Return commits
// it as one undo step, which undoes to the old heading.
TEST_F(KMSceneFieldEditTest, AHeadingIsTypedInCapitalsAndCommittedAsOneUndoStep) {
    MakeScenes(4);
    Show(State::kIndexCardPanel, 600, 700);
    ASSERT_TRUE(Widget().BeginEdit(1, Field::kHeading));
    auto& line = dynamic_cast<QLineEdit&>(Editor());
    EXPECT_EQ(QString("INT. ROOM 2"), line.text());
    line.setCursorPosition(4);
    QTest::keyClicks(&line, "ab");
    EXPECT_EQ(QString("INT.AB ROOM 2"), line.text());
    EXPECT_EQ(6, line.cursorPosition());
    const std::size_t steps = History().GetUndoCount();
    QTest::keyClick(&line, Qt::Key_Return);
    EXPECT_FALSE(Widget().IsEditing());
    EXPECT_EQ("INT.AB ROOM 2", Script().GetScene(1).GetHeading());
    EXPECT_EQ(steps + 1, History().GetUndoCount());
    History().Undo();
    Script().ScriptChanged();
    EXPECT_EQ("INT. ROOM 2", Script().GetScene(1).GetHeading());
}

// Nothing of a secured script opens for editing in place: no heading, summary or title field,
// not by a second click on a selected card, and Delete clears no scene.
TEST_F(KMSceneFieldEditTest, NoFieldOfASecuredScriptOpens) {
    MakeScenes(3);
    Script().GetText()->SetReadOnly(true);
    Show(State::kIndexCardPanel, 600, 700);
    EXPECT_FALSE(Widget().BeginEdit(1, Field::kHeading));
    EXPECT_FALSE(Widget().BeginEdit(1, Field::kSummary));
    Click(1);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Click(1);
    EXPECT_FALSE(Widget().IsEditing());
    EXPECT_EQ(nullptr, Widget().GetEditor());
    QTest::keyClick(&Widget(), Qt::Key_Delete);
    EXPECT_EQ(3, Script().GetSceneCount());
    Show(State::kOutlinePanel, 600, 700);
    EXPECT_FALSE(Widget().BeginEdit(0, Field::kHeading));
    EXPECT_FALSE(Widget().BeginEdit(0, Field::kTitle));
    EXPECT_FALSE(Widget().IsEditing());
}

// Counts "Doc Modified", whoever posts it.
class ModifiedListener : public KVObserver {
public:
    ModifiedListener() { KVNotificationCenter::GetInstance().AddObserver(this, "Doc Modified"); }
    ~ModifiedListener() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++heard; }
    int heard = 0;
};

// Typing in a summary or a heading marks the document modified at once, before the field ends;
// opening and closing a field unchanged marks nothing. (Before, the window showed no change until
// the field was left.)
TEST_F(KMSceneFieldEditTest, TypingInAFieldMarksTheDocumentModified) {
    MakeScenes(3);
    Show(State::kIndexCardPanel, 600, 700);
    ModifiedListener modified;
    ASSERT_TRUE(Widget().BeginEdit(1, Field::kSummary));
    Widget().EndEdit();
    ASSERT_TRUE(Widget().BeginEdit(1, Field::kHeading));
    Widget().EndEdit();
    EXPECT_EQ(0, modified.heard);
    for (const Field field : {Field::kSummary, Field::kHeading}) {
        ASSERT_TRUE(Widget().BeginEdit(1, field));
        modified.heard = 0;
        QTest::keyClicks(&Editor(), "x");
        EXPECT_GE(modified.heard, 1);
        Widget().EndEdit();
    }
}

// A summary of several lines goes into its scene when the field is left, as one undo step; an
// unchanged field records nothing.
TEST_F(KMSceneFieldEditTest, ASummaryIsCommittedWhenTheFieldEndsAndUndoesToNothing) {
    MakeScenes(3);
    Show(State::kIndexCardPanel, 600, 700);
    const std::size_t steps = History().GetUndoCount();
    ASSERT_TRUE(Widget().BeginEdit(2, Field::kSummary));
    Widget().EndEdit();
    EXPECT_EQ(steps, History().GetUndoCount());
    ASSERT_TRUE(Widget().BeginEdit(2, Field::kSummary));
    QTest::keyClicks(&Editor(), "First");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    QTest::keyClicks(&Editor(), "second");
    EXPECT_TRUE(Widget().IsEditing());
    Pane().EndEditing();
    EXPECT_EQ("First\rsecond", Script().GetScene(2).GetSummaryText());
    EXPECT_EQ(steps + 1, History().GetUndoCount());
    History().Undo();
    EXPECT_EQ("", Script().GetScene(2).GetSummaryText());
}

// A summary's bold, italic and underline show in its field, Ctrl+I makes the selection italic, and
// leaving the field keeps every style as one undo step (before, the field was plain text and the
// commit dropped them).
TEST_F(KMSceneFieldEditTest, ASummaryKeepsItsStylesThroughAnEdit) {
    MakeScenes(3);
    Show(State::kIndexCardPanel, 600, 700);
    KVFontDesc bold;
    bold.SetStyle(KVFontSpec::kBold);
    Script().GetScene(2).SetSummary(KVAttributedString("Plain bold", {{{6, 10}, bold}}));
    ASSERT_TRUE(Widget().BeginEdit(2, Field::kSummary));
    auto& field = dynamic_cast<QTextEdit&>(Editor());
    EXPECT_EQ(QString("Plain bold"), field.toPlainText());
    QTextCursor cursor(field.document());
    cursor.setPosition(8);
    EXPECT_EQ(QFont::Bold, cursor.charFormat().fontWeight());
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
    QTest::keyClick(&field, Qt::Key_I, Qt::ControlModifier);
    const std::size_t steps = History().GetUndoCount();
    Pane().EndEditing();
    EXPECT_EQ(steps + 1, History().GetUndoCount());
    const KVAttributedString kept = Script().GetScene(2).GetSummary();
    EXPECT_EQ("Plain bold", kept.GetText());
    const int i = KVFontSpec::kItalic;
    const int b = KVFontSpec::kBold;
    EXPECT_EQ((std::vector<int>{i, i, i, i, i, 0, b, b, b, b}), KVScenePane::SummaryStyles(kept));
    // Opened and left again unchanged, it records nothing.
    ASSERT_TRUE(Widget().BeginEdit(2, Field::kSummary));
    Pane().EndEditing();
    EXPECT_EQ(steps + 1, History().GetUndoCount());
    History().Undo();
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, b, b, b, b}),
              KVScenePane::SummaryStyles(Script().GetScene(2).GetSummary()));
}

// Tab and Shift-Tab walk heading, summary, next heading through the cards, and heading, title,
// next heading through the outline, stopping at the ends.
TEST_F(KMSceneFieldEditTest, TabAndShiftTabWalkTheFieldsInOrder) {
    MakeScenes(3);
    struct Step {
        bool forward;
        int index;
        Field field;
    };
    struct Case {
        int kind;
        int startIndex;
        Field start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {State::kIndexCardPanel,
         1,
         Field::kHeading,
         {{true, 1, Field::kSummary},
          {true, 2, Field::kHeading},
          {true, 2, Field::kSummary},
          {true, 2, Field::kSummary},
          {false, 2, Field::kHeading},
          {false, 1, Field::kSummary},
          {false, 1, Field::kHeading},
          {false, 0, Field::kSummary}}},
        {State::kOutlinePanel,
         0,
         Field::kTitle,
         {{true, 1, Field::kHeading},
          {true, 1, Field::kTitle},
          {false, 1, Field::kHeading},
          {false, 0, Field::kTitle},
          {false, 0, Field::kHeading},
          {false, 0, Field::kHeading}}},
    };
    for (const Case& c : cases) {
        Show(c.kind, 600, 700);
        ASSERT_TRUE(Widget().BeginEdit(c.startIndex, c.start)) << c.kind;
        for (const Step& step : c.steps) {
            QTest::keyClick(&Editor(), step.forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            step.forward ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(step.index, Widget().GetEditIndex()) << c.kind;
            EXPECT_EQ(step.field, Widget().GetEditField()) << c.kind;
            EXPECT_EQ(std::vector<int>{step.index}, Pane().GetSelectedSceneIndexes()) << c.kind;
        }
        Widget().EndEdit();
    }
}

// A click selects a card; a second click on its summary opens the summary there.
TEST_F(KMSceneFieldEditTest, ASecondClickOnASelectedCardsSummaryEditsIt) {
    MakeScenes(3);
    Show(State::kIndexCardPanel, 600, 700);
    Click(1);
    EXPECT_FALSE(Widget().IsEditing());
    Click(1);
    EXPECT_EQ(Field::kSummary, Widget().GetEditField());
    EXPECT_EQ(1, Widget().GetEditIndex());
    EXPECT_TRUE(Editor().hasFocus());
}

}  // namespace

namespace {

using Side = KMScenePaneWidget::Side;

// Sends a drag's enter, move and drop to the widget's viewport at the point (viewport coordinates).
Qt::DropAction Deliver(QWidget& target, const QPoint& at, QMimeData& data, Qt::DropActions actions) {
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    if (!move.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

struct PostCounter : KVObserver {
    explicit PostCounter(const char* name) { KVNotificationCenter::GetInstance().AddObserver(this, name); }
    ~PostCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

class KMSceneDragTest : public KMScenePaneWidgetTest {
protected:
    void TearDown() override {
        KMScenePaneWidget::SetDragRunner({});
        KMScenePaneWidgetTest::TearDown();
    }
    std::vector<std::string> Headings() {
        std::vector<std::string> headings;
        for (int i = 0; i < Script().GetSceneCount(); ++i)
            headings.push_back(Script().GetScene(i).GetHeading());
        return headings;
    }
    static std::vector<std::string> Rooms(std::initializer_list<int> numbers) {
        std::vector<std::string> rooms;
        for (const int n : numbers) rooms.push_back("INT. ROOM " + std::to_string(n));
        return rooms;
    }
    KVUndoMgr& History() { return *mShell.GetDocument().GetText()->GetUndoMgr(); }
    // A point in the viewport at the fraction of the scene's item across and down.
    QPoint PointIn(int index, double across, double down) {
        const QRect rect = Widget().GetItemRect(index);
        return QPoint(
            rect.left() + static_cast<int>(rect.width() * across),
            rect.top() + static_cast<int>(rect.height() * down) - Widget().verticalScrollBar()->value());
    }
    // Presses on the scene, drags beyond the threshold and drops at the point.
    Qt::DropAction DragTo(int pressed, const QPoint& at) {
        Qt::DropAction taken = Qt::IgnoreAction;
        KMScenePaneWidget::SetDragRunner([&](QDrag& drag, Qt::DropActions actions) {
            taken = Deliver(*Widget().viewport(), at, *drag.mimeData(), actions);
            mDragPicture = drag.pixmap().size();
            return taken;
        });
        const QPoint press = CentreOf(pressed);
        QTest::mousePress(Widget().viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(Widget().viewport(), press + QPoint(KMScenePaneWidget::kDragDistance + 1, 0));
        QTest::mouseRelease(Widget().viewport(), Qt::LeftButton, {}, press + QPoint(5, 0));
        return taken;
    }
    QSize mDragPicture;
};

// Where a drop goes and where its bar shows, over three columns of cards and over outline rows.
TEST_F(KMSceneDragTest, TheDropPlaceFollowsTheMiddleOfTheItemUnderThePointer) {
    MakeScenes(7);
    struct Case {
        int kind;
        int index;
        double across, down;
        int drop;
        int barIndex;
        Side side;
    };
    const Case cases[] = {
        {State::kIndexCardPanel, 1, 0.25, 0.5, 1, 1, Side::kLeft},
        {State::kIndexCardPanel, 1, 0.75, 0.5, 2, 2, Side::kLeft},
        // The right half of the last card of a row: before the next row's first, shown at this card.
        {State::kIndexCardPanel, 2, 0.75, 0.5, 3, 2, Side::kRight},
        // Below the last row: after the last scene, shown right of the last card.
        {State::kIndexCardPanel, 6, 0.25, 1.5, 7, 6, Side::kRight},
        {State::kOutlinePanel, 2, 0.5, 0.25, 2, 2, Side::kAbove},
        {State::kOutlinePanel, 2, 0.5, 0.75, 3, 3, Side::kAbove},
        {State::kOutlinePanel, 6, 0.5, 0.75, 7, 6, Side::kBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " scene " << c.index << " at " << c.across << "," << c.down);
        Show(c.kind, 620, 2000);
        Widget().SetColumns(3);
        const QPoint at =
            PointIn(c.index, c.across, c.down) + QPoint(0, Widget().verticalScrollBar()->value());
        EXPECT_EQ(c.drop, Widget().DropIndexAt(at));
        Widget().UpdateDropPlace(at);
        EXPECT_EQ(c.drop, Widget().GetDropIndex());
        EXPECT_EQ(c.barIndex, Widget().GetDropIndicatorIndex());
        EXPECT_EQ(c.side, Widget().GetDropIndicatorSide());
        Widget().ClearDropPlace();
        EXPECT_EQ(Side::kNone, Widget().GetDropIndicatorSide());
    }
}

// The dragged data is made only when a drop asks: the scene scrap and the scenes' texts, each
// followed by "\n", anchor first; a secured script offers nothing to drag.
TEST_F(KMSceneDragTest, TheDraggedDataIsMadeWhenAskedAndNothingOfASecuredScript) {
    MakeScenes(5);
    Show(State::kIndexCardPanel, 600, 700);
    Click(3);
    Click(1, Qt::ShiftModifier);
    std::unique_ptr<KMSceneDragData> data = Widget().MakeDragData();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, data->GetMadeCount());
    EXPECT_EQ((QStringList{"com.korvel.scrap.index", "text/plain", "text/plain;charset=utf-8"}),
              data->formats());
    EXPECT_EQ(0, data->GetMadeCount());
    const std::string expected = Script().GetScene(3).GetText() + "\n" + Script().GetScene(2).GetText() +
                                 "\n" + Script().GetScene(1).GetText() + "\n";
    EXPECT_EQ(expected, data->data("text/plain;charset=utf-8").toStdString());
    EXPECT_EQ(1, data->GetMadeCount());
    std::unique_ptr<KVSceneCopyScrap> scrap =
        KMSceneDragData::ReadScrap(data->data("com.korvel.scrap.index"));
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ(3, scrap->GetSceneCount());

    mShell.GetDocument().GetText()->SetReadOnly(true);
    EXPECT_EQ(nullptr, Widget().MakeDragData());
    EXPECT_EQ(Qt::IgnoreAction, Widget().GetDropAction(*data, Qt::MoveAction | Qt::CopyAction));
    mShell.GetDocument().GetText()->SetReadOnly(false);
}

// Scene 2 dragged and dropped before scene 4 lands after scene 3, selected alone; the move is one
// undo step and "Drag and Drop Scene" is posted once (before, the drop posted it a second time).
TEST_F(KMSceneDragTest, DraggingACardBeforeAnotherMovesTheSceneAsOneUndoStep) {
    MakeScenes(6);
    Show(State::kIndexCardPanel, 620, 900);
    Widget().SetColumns(3);
    const std::size_t steps = History().GetUndoCount();
    PostCounter posts(KVScenePane::kDragAndDropScene);
    Click(1);
    EXPECT_EQ(Qt::MoveAction, DragTo(1, PointIn(3, 0.25, 0.5)));
    // One picture of the dragged card.
    EXPECT_EQ(Widget().GetItemRect(2).size(), mDragPicture);
    EXPECT_EQ(Rooms({1, 3, 2, 4, 5, 6}), Headings());
    EXPECT_EQ(std::vector<int>{2}, Pane().GetSelectedSceneIndexes());
    EXPECT_EQ(6, Widget().GetItemCount());
    EXPECT_EQ(1, posts.count);
    EXPECT_EQ(steps + 1, History().GetUndoCount());
    History().Undo();
    Script().ScriptChanged();
    EXPECT_EQ(Rooms({1, 2, 3, 4, 5, 6}), Headings());

    // Dropped on its own place or just after it, nothing moves and no step is kept.
    Click(1);
    const std::size_t now = History().GetUndoCount();
    EXPECT_EQ(Qt::IgnoreAction, DragTo(1, PointIn(1, 0.75, 0.5)));
    EXPECT_EQ(Rooms({1, 2, 3, 4, 5, 6}), Headings());
    EXPECT_EQ(now, History().GetUndoCount());
}

// A press on one card of a larger selection keeps the selection for a drag of them all; a click
// without a drag selects that card alone when the button comes up.
TEST_F(KMSceneDragTest, SeveralSelectedCardsAreDraggedTogether) {
    MakeScenes(6);
    Show(State::kOutlinePanel, 600, 900);
    Click(0);
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(Qt::MoveAction, DragTo(1, PointIn(4, 0.5, 0.75)));
    EXPECT_EQ(Rooms({3, 4, 5, 1, 2, 6}), Headings());
    EXPECT_EQ((std::vector<int>{3, 4}), Pane().GetSelectedSceneIndexes());
    Click(4);
    EXPECT_EQ(std::vector<int>{4}, Pane().GetSelectedSceneIndexes());
}

// Scene data another program wrote is copied in, never taken as this script's scenes to delete,
// and damaged bytes or a drag of a script edited since are refused with nothing changed.
TEST_F(KMSceneDragTest, ForeignAndDamagedDropsNeverDeleteScenes) {
    MakeScenes(4);
    Show(State::kIndexCardPanel, 620, 900);
    Widget().SetColumns(2);
    Click(0);
    std::unique_ptr<KMSceneDragData> ours = Widget().MakeDragData();
    const QByteArray bytes = ours->data(KMSceneDragData::kSceneFormat);
    ASSERT_FALSE(bytes.isEmpty());

    // The same bytes as another program's: a copy of scene 1 at the end.
    QMimeData foreign;
    foreign.setData(KMSceneDragData::kSceneFormat, bytes);
    EXPECT_EQ(Qt::CopyAction,
              Deliver(*Widget().viewport(), PointIn(3, 0.5, 1.5), foreign, Qt::MoveAction | Qt::CopyAction));
    EXPECT_EQ(Rooms({1, 2, 3, 4, 1}), Headings());

    // The scrap's scene count (1, then scene index 0) made two thousand million.
    QByteArray huge = bytes;
    const qsizetype count = huge.indexOf(QByteArray("\x00\x00\x00\x01\x00\x00\x00\x00", 8));
    ASSERT_GE(count, 0);
    huge.replace(count, 4, QByteArray("\x7f\xff\xff\xff", 4));
    const QByteArray damaged[] = {QByteArray(), bytes.left(bytes.size() / 2), QByteArray(12, char(0xFF)),
                                  huge, QByteArray("not a scrap at all")};
    const std::size_t steps = History().GetUndoCount();
    for (const QByteArray& bad : damaged) {
        QMimeData data;
        data.setData(KMSceneDragData::kSceneFormat, bad);
        Deliver(*Widget().viewport(), PointIn(1, 0.25, 0.5), data, Qt::MoveAction | Qt::CopyAction);
        EXPECT_EQ(Rooms({1, 2, 3, 4, 1}), Headings());
    }
    EXPECT_EQ(steps, History().GetUndoCount());

    // The script edited during the drag: its indexes may name other scenes now.
    Click(2);
    std::unique_ptr<KMSceneDragData> stale = Widget().MakeDragData();
    mShell.GetDocument().GetText()->InsertTextAt("X", KVRangeSpec(0));
    EXPECT_EQ(Qt::IgnoreAction,
              Deliver(*Widget().viewport(), PointIn(0, 0.25, 0.5), *stale, Qt::MoveAction | Qt::CopyAction));
    EXPECT_EQ(5, Script().GetSceneCount());
}

}  // namespace

namespace {

// The open field shows its text in the font the pane draws the field in (before, the field took
// the widget's default font whatever the pane's).
TEST_F(KMScenePaneWidgetTest, TheOpenFieldTakesThePanesFont) {
    MakeScenes(3);
    Show(State::kIndexCardPanel, 600, 700);
    Pane().SetFont(KVFontSpec("Courier Korvel", 17, KVFontSpec::kItalic, KVColor::Black, KVColor::White));
    using Form = KVScenePaneFonts::FieldForm;
    const struct {
        KMScenePaneWidget::Field field;
        KVFontSpec drawn;
    } cases[] = {
        {KMScenePaneWidget::Field::kSummary, KVScenePaneFonts::Summary(Pane().GetFont(), Form::kText)},
        {KMScenePaneWidget::Field::kHeading, KVScenePaneFonts::SceneHeading(Pane().GetFont(), Form::kText)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Widget().BeginEdit(1, c.field));
        const QFont font = Widget().GetEditor()->font();
        EXPECT_EQ(c.drawn.GetSize(), font.pixelSize());
        EXPECT_EQ(QString::fromStdString(c.drawn.GetName()), font.family());
        EXPECT_EQ(bool(c.drawn.GetStyle() & KVFontSpec::kItalic), font.italic());
        EXPECT_EQ(bool(c.drawn.GetStyle() & KVFontSpec::kBold), font.bold());
        Widget().EndEdit();
    }
}

}  // namespace

namespace {

// A repaint draws again only the cards whose picture changed: none when nothing did, the two
// whose selection changed, the one card whose summary changed (before, every card in view was
// drawn again), none when asked to redraw what did not change, all after a font change; and
// the picture so kept is the picture a new view draws.
TEST_F(KMScenePaneWidgetTest, ARepaintDrawsOnlyTheCardsThatChanged) {
    MakeScenes(8);
    Show(State::kIndexCardPanel, 600, 900);
    Widget().SetColumns(2);
    Click(0);
    QImage picture(Widget().viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        const int before = Widget().GetDrawnItemCount();
        Widget().viewport()->render(&picture);
        return Widget().GetDrawnItemCount() - before;
    };
    paint();
    const QImage first = picture.copy();
    EXPECT_EQ(0, paint());
    EXPECT_EQ(first, picture);
    Click(1);
    EXPECT_EQ(2, paint());
    // A summary written into the sixth scene, and the cards told to draw again.
    Script().GetScene(5).SetSummaryText("Written.");
    Widget().RedrawItems();
    EXPECT_EQ(1, paint());
    Widget().RedrawItems();
    EXPECT_EQ(0, paint());
    KVFontSpec larger = Pane().GetFont();
    larger.SetSize(larger.GetSize() + 2);
    Pane().SetFont(larger);
    Widget().RedrawItems();
    const auto [from, to] = Widget().GetVisibleRange();
    EXPECT_EQ(to - from + 1, paint());
    const QImage kept = picture.copy();
    // A new view of the same scenes, font, selection and focus draws every card afresh.
    Show(State::kIndexCardPanel, 600, 900);
    Widget().SetColumns(2);
    Pane().SetFont(larger);
    Click(1);
    paint();
    EXPECT_EQ(kept, picture);
}

}  // namespace

namespace {

// Ctrl+X and Ctrl+V from the cards cut a scene and put it after the selected one (before, the keys
// reached no command while the cards had the focus).
TEST_F(KMScenePaneWidgetTest, CtrlXAndCtrlVMoveAScene) {
    MakeScenes(5);
    Show(State::kIndexCardPanel, 600, 900);
    Click(1);
    QTest::keyClick(&Widget(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(4, Script().GetSceneCount());
    Click(2);
    QTest::keyClick(&Widget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(5, Script().GetSceneCount());
    EXPECT_EQ("INT. ROOM 2", Script().GetScene(3).GetHeading());
}

}  // namespace
