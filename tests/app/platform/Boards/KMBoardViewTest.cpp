// The beat board as a writer works on it in its panel: the pictures of the cards and what is
// repainted, selecting with clicks and the lasso, moving and resizing on the grid, the keys and
// the zoom, and the panel's placards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardPointer.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Boards/KMItemBoxDragData.h"
#include "app/platform/Controls/KMDisplayItemControl.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A beat board panel of the stand-in's new screenplay, shown alone.
class KMBoardViewTest : public ::testing::Test {
public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 600;

    void SetUp() override {
        // The document finished opening: its script's boards fill themselves.
        if (!Script().IsLoaded())
            KVNotificationCenter::GetInstance().PostNotification(
                KVScript::kDocumentFinishedOpening, static_cast<KVDocument*>(&mShell.GetDocument()));
        mPanel = std::make_unique<KMBeatBoardViewController>(&Script());
        mPanel->resize(kWidth, kHeight);
        mPanel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPanel.get()));
        ASSERT_NE(nullptr, Board());
        ASSERT_TRUE(Board()->IsInitialized());
        // Snapping is what a new board starts with; tests that place exactly turn it off.
        if (!Board()->IsSnapToGrid()) Board()->ToggleSnapToGrid();
    }
    void TearDown() override { mPanel.reset(); }

    KVScript& Script() { return *mShell.GetDocument().GetScript(); }
    KVBeatDisplayBoard* Board() { return dynamic_cast<KVBeatDisplayBoard*>(mPanel->GetBoard().get()); }
    KMBoardView& View() { return *mPanel->GetBeatBoardView(); }
    KVGenericRect<int> RectOf(const KVUUID& id) { return Board()->GetItem(id)->GetRect(); }
    std::set<KVUUID> Selected() {
        return {Board()->GetSelectedItems().begin(), Board()->GetSelectedItems().end()};
    }
    // A card at the board point, placed exactly, nothing selected.
    KVUUID Card(KVGenericPoint<int> at) {
        const bool snap = Board()->IsSnapToGrid();
        if (snap) Board()->ToggleSnapToGrid();
        const KVUUID id = Board()->NewItemAt(at, 0);
        if (snap) Board()->ToggleSnapToGrid();
        Board()->GetItem(id)->ClearFocusArea();
        Board()->UnSelectAll();
        View().SyncData(false);
        return id;
    }
    QPoint At(KVGenericPoint<int> p) { return View().ToWidget(p); }
    void Drag(KVGenericPoint<int> from, KVGenericPoint<int> to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(&View(), Qt::LeftButton, modifiers, At(from));
        QTest::mouseMove(&View(), At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(&View(), At(to));
        QTest::mouseRelease(&View(), Qt::LeftButton, modifiers, At(to));
    }
    QImage Picture() { return View().grab(QRect(0, 0, 600, 400)).toImage(); }

    apptest::BoardParts mParts;
    apptest::StandInShell mShell;
    std::unique_ptr<KMBeatBoardViewController> mPanel;
};

TEST_F(KMBoardViewTest, EveryCardIsPicturedOnceAndAnEmptyBoardShowsItsHint) {
    EXPECT_TRUE(View().IsEmpty());
    EXPECT_EQ(0u, View().CachedImageCount());
    const KVUUID a = Card({40, 40});
    const KVUUID b = Card({400, 40});
    EXPECT_FALSE(View().IsEmpty());
    EXPECT_TRUE(View().HasCachedImage(a));
    EXPECT_TRUE(View().HasCachedImage(b));
    // A full sync pictures the board afresh and leaves the same pictures.
    View().SyncData(true);
    EXPECT_EQ(2u, View().CachedImageCount());
}

// A board whose panel is hidden (the story map of a window that shows the script) takes no
// pictures; showing the panel takes them all, and the board looks as if it had been shown all along.
TEST_F(KMBoardViewTest, AHiddenBoardTakesItsPicturesWhenItShows) {
    const KVUUID a = Card({40, 40});
    mPanel->hide();
    View().SyncData(true);
    EXPECT_EQ(0u, View().CachedImageCount());
    const KVUUID b = Card({400, 40});
    Board()->GetListItem(b)->SetColor(KVColor(0, 0xFFFF, 0));
    EXPECT_EQ(0u, View().CachedImageCount());
    mPanel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mPanel.get()));
    EXPECT_TRUE(View().HasCachedImage(a));
    EXPECT_TRUE(View().HasCachedImage(b));
    const QImage shown = Picture();
    View().SyncData(true);
    EXPECT_EQ(Picture(), shown);
    EXPECT_EQ(QColor(0, 255, 0), shown.pixelColor(At({405, 65})));
}

TEST_F(KMBoardViewTest, TheFrontCardIsDrawnOverTheOneBehindIt) {
    const KVUUID back = Card({100, 100});
    const KVUUID front = Card({200, 150});
    Board()->GetListItem(back)->SetColor(KVColor(0xFFFF, 0, 0));
    Board()->GetListItem(front)->SetColor(KVColor(0, 0, 0xFFFF));
    Board()->SelectOnlyItem(Board()->GetListItem(front));
    Board()->UnSelectAll();
    View().SyncData(true);
    const QImage picture = Picture();
    // Inside both cards: the front card's colour.
    EXPECT_EQ(QColor(0, 0, 255), picture.pixelColor(At({205, 175})));
    // Inside the back card only: its own colour.
    EXPECT_EQ(QColor(255, 0, 0), picture.pixelColor(At({105, 150})));
}

// The beat board keeps its look now that each card draws itself in its box: its colour inside a
// frame that is black and 1 wide (3 for a structure point), or 3 wide (5) in the selection's blue
// when selected, with the title's text inside.
TEST_F(KMBoardViewTest, ACardIsItsColourInsideItsFrame) {
    struct Case {
        const char* what;
        int kind;
        bool selected;
        int frame;
        QColor frameColor;
    };
    const QColor selection = QColor::fromRgb(0x58, 0x80, 0xF7);
    const Case cases[] = {{"beat", 0, false, 1, Qt::black},
                          {"selected beat", 0, true, 3, selection},
                          {"structure point", 2, false, 3, Qt::black},
                          {"selected structure point", 2, true, 5, selection}};
    for (const Case& c : cases) {
        if (Board()->IsSnapToGrid()) Board()->ToggleSnapToGrid();
        const KVUUID id = Board()->NewItemAt({100, 100}, c.kind);
        Board()->GetItem(id)->ClearFocusArea();
        Board()->GetListItem(id)->SetColor(KVColor(0, 0xFFFF, 0));
        Board()->UnSelectAll();
        if (c.selected) Board()->SelectOnlyItem(Board()->GetListItem(id));
        View().SyncData(true);
        const KVGenericRect<int> r = RectOf(id);
        const QImage picture = Picture();
        const int y = r.y + r.height / 2;
        for (int x = r.x; x < r.x + c.frame; ++x)
            EXPECT_EQ(c.frameColor, picture.pixelColor(At({x, y}))) << c.what;
        EXPECT_EQ(QColor(0, 255, 0), picture.pixelColor(At({r.x + c.frame, y}))) << c.what;
        const int bottom = r.y + r.height - 1;
        EXPECT_EQ(c.frameColor, picture.pixelColor(At({r.x + r.width / 2, bottom}))) << c.what;
        EXPECT_EQ(QColor(0, 255, 0), picture.pixelColor(At({r.x + r.width / 2, bottom - c.frame}))) << c.what;
        // The title's placeholder is written in the card.
        int dark = 0;
        for (int x = r.x + 10; x < r.x + 90; ++x)
            for (int ty = r.y + 7; ty < r.y + 27; ++ty)
                if (picture.pixelColor(At({x, ty})).green() < 200) ++dark;
        EXPECT_GT(dark, 20) << c.what;
        Board()->UnSelectAll();
        Board()->RemoveItem(id);
    }
}

TEST_F(KMBoardViewTest, TheLiveBoxIsKeptForItsItemAndForgottenWhenTheItemGoes) {
    const KVUUID a = Card({40, 40});
    const KVUUID b = Card({400, 40});
    KMItemBox* box = View().MoveEditor(a);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(box, View().MoveEditor(a));
    EXPECT_EQ(nullptr, View().MoveEditor(KVUUID::Create()));
    EXPECT_EQ(box, View().GetEditor());
    View().RemoveItems({a});
    EXPECT_EQ(nullptr, View().GetEditor());
    EXPECT_TRUE(View().HasCachedImage(a));
    EXPECT_NE(nullptr, View().MoveEditor(b));
}

TEST_F(KMBoardViewTest, TheBoxMakesItsControlsInControlIDOrder) {
    const KVUUID a = Card({40, 40});
    KMItemBox* box = View().MoveEditor(a);
    ASSERT_NE(nullptr, box);
    std::vector<int> ids;
    for (KMDisplayItemControl* control : box->GetControls()) ids.push_back(control->EditControlID());
    // Title, the page goal's label and value, then the body; the colour well has no control.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), ids);
    EXPECT_EQ("Title", box->ControlForID(0)->KeyName());
    EXPECT_EQ("Content", box->ControlForID(3)->KeyName());
}

TEST_F(KMBoardViewTest, ClicksSelectOneCardAndShiftOrCtrlClicksToggle) {
    const KVUUID a = Card({40, 40});
    const KVUUID b = Card({400, 40});
    struct Step {
        KVGenericPoint<int> at;
        Qt::KeyboardModifiers modifiers;
        std::set<KVUUID> selected;
    };
    const Step steps[] = {
        {{100, 80}, {}, {a}},
        {{460, 80}, {}, {b}},
        {{100, 80}, Qt::ShiftModifier, {a, b}},
        {{460, 80}, Qt::ControlModifier, {a}},
        {{460, 80}, Qt::ControlModifier, {a, b}},
        {{800, 500}, {}, {}},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(&View(), Qt::LeftButton, step.modifiers, At(step.at));
        EXPECT_EQ(step.selected, Selected()) << step.at.x << "," << step.at.y;
    }
}

TEST_F(KMBoardViewTest, ALassoSelectsTheCardsItMeetsButATinyOneSelectsNothing) {
    const KVUUID a = Card({40, 40});
    const KVUUID b = Card({400, 40});
    Card({40, 400});
    Drag({20, 20}, {420, 60});
    EXPECT_EQ((std::set<KVUUID>{a, b}), Selected());
    // A lasso of 1 by 1 is no lasso.
    Drag({800, 500}, {801, 501});
    EXPECT_EQ(std::set<KVUUID>{}, Selected());
}

TEST_F(KMBoardViewTest, AMovedCardSnapsToTheHalfGrid) {
    struct Case {
        int left;  // where the card's left edge is dragged to
        int snapped;
    };
    // The grid is 40 and cards snap to its halves: 129 goes back to 120, 131 on to 140.
    for (const Case c : {Case{129, 120}, Case{131, 140}, Case{100, 100}}) {
        const KVUUID id = Card({40, 40});
        Drag({100, 80}, {100 + c.left - 40, 80});
        EXPECT_EQ(c.snapped, RectOf(id).x) << c.left;
        EXPECT_EQ(40, RectOf(id).y) << c.left;
        Board()->RemoveItem(id);
    }
}

TEST_F(KMBoardViewTest, AMoveIsOneUndoStepThatPutsTheCardBack) {
    const KVUUID id = Card({40, 40});
    Drag({100, 80}, {300, 200});
    EXPECT_EQ(KVGenericRect<int>(240, 160, 240, 100), RectOf(id));
    KVUndoMgr* undo = Script().GetUndoMgr();
    ASSERT_NE(nullptr, undo);
    ASSERT_TRUE(undo->CanUndo());
    undo->Undo();
    EXPECT_EQ(KVGenericRect<int>(40, 40, 240, 100), RectOf(id));
    undo->Redo();
    EXPECT_EQ(KVGenericRect<int>(240, 160, 240, 100), RectOf(id));
}

TEST_F(KMBoardViewTest, DraggingAnEdgeResizesTheCardToTheGrid) {
    const KVUUID id = Card({40, 40});
    // The right edge strip lies within 10 of the right side (x 280).
    Drag({275, 80}, {339, 80});
    EXPECT_EQ(KVGenericRect<int>(40, 40, 300, 100), RectOf(id));
    // The bottom edge cannot go above the least height.
    Drag({100, 135}, {100, 0});
    EXPECT_EQ(KVItem::kMinHeight, RectOf(id).height);
}

TEST_F(KMBoardViewTest, DeleteRemovesTheSelectionButNeverWhileACardIsEdited) {
    const KVUUID a = Card({40, 40});
    const KVUUID b = Card({400, 40});
    QTest::mouseClick(&View(), Qt::LeftButton, {}, At({100, 80}));
    QTest::keyClick(&View(), Qt::Key_Backspace);
    EXPECT_FALSE(Board()->ContainsItem(a));
    EXPECT_TRUE(Board()->ContainsItem(b));

    // Typing into the title of a card that is being edited: Backspace, Delete, "." and ","
    // edit the text and leave the cards and the zoom alone.
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, At({420, 50}));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, At({420, 50}));  // QTest's double click ends pressed
    ASSERT_TRUE(Board()->IsSelectedItemEditing());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(nullptr, qobject_cast<QLineEdit*>(focus));
    QTest::keyClicks(focus, "Act.,");
    QTest::keyClick(focus, Qt::Key_Backspace);
    QTest::keyClick(focus, Qt::Key_Delete);
    EXPECT_TRUE(Board()->ContainsItem(b));
    EXPECT_EQ(100.0, Board()->GetZoomLevel());
    EXPECT_EQ(QStringLiteral("Act."), qobject_cast<QLineEdit*>(focus)->text());
}

TEST_F(KMBoardViewTest, TheZoomKeysWheelAndPinchChangeTheZoomWithinItsRange) {
    struct Step {
        const char* what;
        std::function<void(KMBoardViewTest&)> act;
        double level;
    };
    const auto wheel = [](KMBoardViewTest& t, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(100, 100), t.View().mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&t.View(), &event);
    };
    const auto pinch = [](KMBoardViewTest& t, double value) {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                  QPointF(100, 100), QPointF(100, 100),
                                  t.View().mapToGlobal(QPointF(100, 100)), value, QPointF());
        QApplication::sendEvent(&t.View(), &event);
    };
    const Step steps[] = {
        {".", [](KMBoardViewTest& t) { QTest::keyClick(&t.View(), '.'); }, 200},
        {",", [](KMBoardViewTest& t) { QTest::keyClick(&t.View(), ','); }, 100},
        {"+ without Ctrl", [](KMBoardViewTest& t) { QTest::keyClick(&t.View(), '+'); }, 100},
        {"Ctrl +", [](KMBoardViewTest& t) { QTest::keyClick(&t.View(), '+', Qt::ControlModifier); }, 150},
        {"Ctrl -", [](KMBoardViewTest& t) { QTest::keyClick(&t.View(), '-', Qt::ControlModifier); }, 100},
        {"wheel", [&](KMBoardViewTest& t) { wheel(t, {}); }, 100},
        {"Ctrl wheel", [&](KMBoardViewTest& t) { wheel(t, Qt::ControlModifier); }, 105},
        {"pinch", [&](KMBoardViewTest& t) { pinch(t, 1.0); }, 210},
        {"pinch to nothing", [&](KMBoardViewTest& t) { pinch(t, -1.0); }, 5},
        {"pinch far", [&](KMBoardViewTest& t) { pinch(t, 1000.0); }, 300},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_DOUBLE_EQ(step.level, Board()->GetZoomLevel()) << step.what;
    }
    // The view is the display area at the zoom.
    EXPECT_EQ(QSize(3 * KVBeatDisplayBoard::kCanvas.width, 3 * KVBeatDisplayBoard::kCanvas.height),
              View().size());
}

TEST_F(KMBoardViewTest, ADragNearTheEdgeScrollsTheBoardEveryTick) {
    Card({40, 40});
    QScrollArea& area = *mPanel->GetScrollArea();
    QTest::mousePress(&View(), Qt::LeftButton, {}, At({100, 80}));
    const QPoint nearRight(area.viewport()->width() - 5, 80);
    QTest::mouseMove(&View(), View().mapFrom(area.viewport(), nearRight));
    EXPECT_TRUE(View().IsAutoScrolling());
    const int before = area.horizontalScrollBar()->value();
    View().AutoScrollStep();
    EXPECT_EQ(before + KMBoardView::kAutoScrollStep, area.horizontalScrollBar()->value());
    QTest::mouseMove(&View(), View().mapFrom(area.viewport(), QPoint(200, 200)));
    EXPECT_FALSE(View().IsAutoScrolling());
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, View().mapFrom(area.viewport(), QPoint(200, 200)));
}

TEST_F(KMBoardViewTest, TheZoomPopUpShowsTheStepsAndALevelBetweenThemAsAnExtraItem) {
    QComboBox popUp;
    QSlider slider;
    mPanel->UpdateZoomPlacard(popUp);
    mPanel->UpdateZoomSlider(slider);
    EXPECT_EQ(9, popUp.count());
    EXPECT_EQ(QStringLiteral("100%"), popUp.currentText());
    EXPECT_EQ(13125, popUp.currentData().toInt());
    EXPECT_EQ(100, slider.value());
    EXPECT_EQ(5, slider.minimum());
    EXPECT_EQ(300, slider.maximum());

    Board()->SetZoomLevel(137.5);
    mPanel->UpdateZoomPlacard(popUp);
    EXPECT_EQ(10, popUp.count());
    EXPECT_EQ(QStringLiteral("137%"), popUp.currentText());
    Board()->SetZoomLevel(150);
    mPanel->UpdateZoomPlacard(popUp);
    EXPECT_EQ(9, popUp.count());
    EXPECT_EQ(QStringLiteral("150%"), popUp.currentText());

    // Choosing a step and moving the slider zoom the board.
    popUp.activated(popUp.findText(QStringLiteral("25%")));
    EXPECT_EQ(25.0, Board()->GetZoomLevel());
    slider.setValue(137);
    EXPECT_EQ(137.0, Board()->GetZoomLevel());
}

}  // namespace

namespace {

TEST_F(KMBoardViewTest, ThePointerShowsTheCursorOfThePartUnderItAndACardStartsNoPopover) {
    Card({40, 40});
    struct Case {
        KVGenericPoint<int> at;
        Qt::CursorShape cursor;
    };
    for (const Case c : {Case{{150, 90}, Qt::OpenHandCursor}, Case{{275, 90}, Qt::SizeHorCursor},
                         Case{{150, 135}, Qt::SizeVerCursor}, Case{{42, 42}, Qt::SizeFDiagCursor},
                         Case{{600, 400}, Qt::ArrowCursor}}) {
        QTest::mouseMove(&View(), At(c.at));
        EXPECT_EQ(c.cursor, View().cursor().shape()) << c.at.x << "," << c.at.y;
        // A card has no preview, so the popover's timer never starts.
        EXPECT_FALSE(View().IsPopupPending());
    }
}

TEST_F(KMBoardViewTest, TheLiveBoxIsShownOnlyWhileItsCardIsEdited) {
    const KVUUID id = Card({40, 40});
    QTest::mouseClick(&View(), Qt::LeftButton, {}, At({150, 90}));
    EXPECT_FALSE(View().IsEditorShown());
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, At({60, 50}));
    ASSERT_TRUE(View().IsEditorShown());
    EXPECT_EQ(id, View().GetEditor()->GetID());
    // A click on the empty board ends the edit: the card is a picture again.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, At({700, 500}));
    QApplication::processEvents();
    EXPECT_FALSE(View().IsEditorShown());
    EXPECT_FALSE(Board()->IsSelectedItemEditing());
    EXPECT_TRUE(View().HasCachedImage(id));
}

// A full sync pictures every card through boxes it drops at once; the live box goes back to the
// focused card.
TEST_F(KMBoardViewTest, AFullSyncPicturesEveryCardAndTheBoxGoesBackToTheFocusedCard) {
    Card({400, 40});
    const KVUUID id = Card({40, 40});
    Card({400, 300});
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, At({60, 50}));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, At({60, 50}));  // QTest's double click ends pressed
    ASSERT_EQ(id, Board()->GetCurrentFocusedItem());
    View().SyncData(true);
    QApplication::processEvents();
    ASSERT_NE(nullptr, View().GetEditor());
    EXPECT_EQ(id, View().GetEditor()->GetID());
    EXPECT_EQ(3u, View().CachedImageCount());
}

}  // namespace

// A right click shows the board's menu over empty canvas and the card menu over a card, and the
// choice runs there: a new beat where the canvas was clicked, a colour for the clicked card.
TEST_F(KMBoardViewTest, ARightClickShowsTheMenuOfWhatLiesUnderItAndRunsTheChoice) {
    apptest::ContextMenuRecorder menus;
    menus.answer = 2800;
    QTest::mouseClick(&View(), Qt::RightButton, {}, At({600, 400}));
    ASSERT_EQ(1u, menus.shown.size());
    EXPECT_EQ("Align Selected", menus.shown.back().items.front()->title);
    EXPECT_EQ("New Beat", menus.shown.back().items[4]->title);
    ASSERT_EQ(1, Board()->GetItemCount());
    const KVUUID made = Board()->GetStackingOrder().front();
    EXPECT_EQ(600, RectOf(made).x);
    EXPECT_EQ(400, RectOf(made).y);

    const KVUUID card = Card({40, 40});
    menus.answer = 1426;  // Red
    QTest::mouseClick(&View(), Qt::RightButton, {}, At({100, 80}));
    ASSERT_EQ(2u, menus.shown.size());
    EXPECT_EQ("Remove Page Goal", menus.shown.back().items[1]->title);
    EXPECT_EQ(std::set<KVUUID>{card}, Selected());
    EXPECT_EQ(KVColor::GetMenuColors()[2],
              Board()->GetListItem(card)->FindValue(kColorAttributeKey)->GetValue());
    // The menu is placed at the click in the window's content.
    const QPoint inWindow = View().mapTo(View().window(), At({100, 80}));
    EXPECT_EQ(KVGenericPoint<int>(inWindow.x(), inWindow.y()), menus.shown.back().point);
}

// A move or a resize dragged over many steps is one undo step: one undo puts the card back where
// the drag began, one redo where it ended.
TEST_F(KMBoardViewTest, AMoveOrResizeOfManyStepsIsUndoneInOne) {
    struct Case {
        const char* name;
        KVGenericPoint<int> from;
        KVGenericPoint<int> to;
    };
    KVUndoMgr* undo = Script().GetUndoMgr();
    ASSERT_NE(nullptr, undo);
    for (const Case c : {Case{"move", {100, 80}, {500, 380}}, Case{"resize", {275, 80}, {595, 80}}}) {
        const KVUUID id = Card({40, 40});
        const KVGenericRect<int> before = RectOf(id);
        QTest::mousePress(&View(), Qt::LeftButton, {}, At(c.from));
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&View(), At({c.from.x + (c.to.x - c.from.x) * step / 8,
                                          c.from.y + (c.to.y - c.from.y) * step / 8}));
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, At(c.to));
        const KVGenericRect<int> after = RectOf(id);
        ASSERT_NE(before, after) << c.name;
        undo->Undo();
        EXPECT_EQ(before, RectOf(id)) << c.name;
        undo->Redo();
        EXPECT_EQ(after, RectOf(id)) << c.name;
        Board()->RemoveItem(id);
    }
}

// Text dragged in from another program becomes a card where it is dropped; dragged ids from
// another board are not the beat board's to take.
TEST_F(KMBoardViewTest, TextDroppedFromAnotherProgramBecomesACardAtTheDrop) {
    QMimeData text;
    text.setText(QStringLiteral("The getaway car stalls."));
    const QPoint at = At({400, 200});
    QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(1, Board()->GetItemCount());
    const KVUUID card = Board()->GetStackingOrder().front();
    EXPECT_EQ(400, RectOf(card).x);
    EXPECT_EQ(200, RectOf(card).y);
    KVFolioText& body = *Board()->GetListItem(card)->FindValue(kContentAttributeKey)->GetValue();
    EXPECT_EQ("The getaway car stalls.",
              body.GetText(KVRangeSpec(0, body.GetTextLength()), false, false).StdString());

    QMimeData items;
    items.setData(QString::fromLatin1(KMItemBoxDragData::kMimeType), KMItemBoxDragData::Encode({card}));
    QDragEnterEvent foreign(at, Qt::CopyAction, &items, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

// Files copied in a file manager reach the clipboard as a URL list: the board menu's Paste takes
// its pictures as image cards at the click, one undo step, and offers nothing for other files.
// Before, the files were ignored and Paste stayed disabled.
TEST_F(KMBoardViewTest, PictureFilesCopiedInAFileManagerArePastedAsImageCards) {
    kvtest::TempDir folder;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.File("harbour.png"))));
    std::ofstream(folder.File("notes.txt")) << "not a picture";
    const auto copyFiles = [&](const std::vector<std::string>& names) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const std::string& name : names)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(folder.File(name))));
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data.release());
    };
    const auto pasteEntry = [](const apptest::ShownMenu& menu) {
        for (const auto& item : menu.items)
            if (item && item->commandID == KVBeatDisplayBoard::kPasteCommand) return item;
        return std::shared_ptr<KVContextMenuItem>();
    };
    apptest::ContextMenuRecorder menus;
    menus.answer = KVBeatDisplayBoard::kPasteCommand;

    copyFiles({"notes.txt"});
    QTest::mouseClick(&View(), Qt::RightButton, {}, At({300, 150}));
    ASSERT_EQ(1u, menus.shown.size());
    ASSERT_NE(nullptr, pasteEntry(menus.shown.back()));
    EXPECT_FALSE(pasteEntry(menus.shown.back())->enabled);

    copyFiles({"notes.txt", "harbour.png"});
    QTest::mouseClick(&View(), Qt::RightButton, {}, At({300, 150}));
    ASSERT_EQ(2u, menus.shown.size());
    EXPECT_TRUE(pasteEntry(menus.shown.back())->enabled);
    ASSERT_EQ(1, Board()->GetItemCount());
    const KVUUID card = Board()->GetStackingOrder().front();
    EXPECT_EQ(300, RectOf(card).x);
    EXPECT_EQ(150, RectOf(card).y);
    const auto item = Board()->GetListItem(card);
    EXPECT_EQ("harbour.png", item->FindValue(kTitleAttributeKey)->GetValue().StdString());
    EXPECT_FALSE(item->FindValue(kContentAttributeKey)->GetValue()->GetEmbeddedRefAt(0).IsNull());
    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(0, Board()->GetItemCount());
    QGuiApplication::clipboard()->clear();
}
