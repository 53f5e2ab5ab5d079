// The index cards and the outline as a script window shows them: the layout of cards and rows,
// selecting with the mouse and the keys, clearing scenes with Delete, and the cards' picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoMgr.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/SplitView/KMPaneViewFactory.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Panes/KVScenePane.h"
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

// The arrows move the current card, up and down by a row; Shift extends the selection.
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
        {Qt::Key_Up, Qt::NoModifier, {0}},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&Widget(), step.key, step.modifiers);
        EXPECT_EQ(step.selection, Pane().GetSelectedSceneIndexes()) << step.key;
    }
}

// Delete clears the selected scenes as one undo step, and the selection keeps to what is left;
// Shift-Delete clears nothing; Ctrl+Z and Ctrl+Shift+Z undo and redo it from the cards.
TEST_F(KMScenePaneWidgetTest, DeleteClearsTheSelectedScenesInOneUndoStep) {
    MakeScenes(6);
    Show(State::kIndexCardPanel, 600, 700);
    KVUndoMgr* undo = mShell.GetDocument().GetText()->GetUndoMgr();
    ASSERT_NE(nullptr, undo);
    const std::size_t steps = undo->GetUndoCount();
    Click(3);
    Click(5, Qt::ShiftModifier);
    QTest::keyClick(&Widget(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(6, Script().GetSceneCount());
    QTest::keyClick(&Widget(), Qt::Key_Delete);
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
