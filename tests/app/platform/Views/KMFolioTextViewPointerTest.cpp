// The text view's pointer under the offscreen platform: clicks and multiple clicks, drag
// selection and its scroll timer, the wheel, the auto-scroll timer, and the paragraph controls'
// hover areas and tool tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMainWindow>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVRegion.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/Views/KVScrollerMapping.h"
#include "app/platform/SmartType/KMSmartTypeWindow.h"
#include "app/platform/Views/KMClickCounter.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVSeamSwap.h"

namespace {

using namespace ScriptTesting;
using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

// The heading has 16 characters, so with its paragraph break the action begins at offset 17, the
// number ActionAt adds. A heading of another length would shift the action offsets in these tests.
constexpr const char* kHeading = "INT. HOUSE - DAY";
// The tests count on these offsets: "runs" covers 4 to 7, the first sentence with its trailing
// space ends at 15, "soup." starts at 23, and the whole text is 28 characters long.
constexpr const char* kAction = "Tom runs home. He eats soup.";

class KMFolioTextViewPointerTest : public ::testing::Test {
protected:
    // The window must be exposed and active before a test sends pointer events. A failed assertion
    // here is fatal, so the test body does not run on a window that never came up.
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }
    int ScrollY() { return Pane().GetScrollPosition().y; }

    // Replaces the script's paragraphs and puts an empty selection at offset 0, the state from
    // which the tests measure. The display update, the repaint and the event processing come
    // before it returns, so that character rectangles and control areas are read from a finished
    // layout.
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
        Text().SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        Pane().UpdateDisplay();
        View().repaint();
        QApplication::processEvents();
    }
    void FillShort() {
        Fill({{kHeading, KVElementTypes::kSceneHeading}, {kAction, KVElementTypes::kAction}});
    }
    // Enough action paragraphs for several pages.
    void FillLong() {
        std::vector<SCParagraph> paragraphs;
        for (int i = 0; i < 120; ++i)
            paragraphs.push_back({"Line " + std::to_string(i) + " of it.", KVElementTypes::kAction});
        Fill(paragraphs);
    }

    // A point of the view inside the character at the offset.
    QPoint PointAt(int offset) {
        // The rectangle is in view pixels and moves with the scrolling, so a point must be taken
        // again after a scroll. One pixel in from the left edge keeps the hit on this offset; a
        // point in the right half could be taken for the next one.
        const Rect box = Text().GetCharacterRect(KVRangeSpec(offset));
        return QPoint(box.x + 1, box.y + box.height / 2);
    }
    // For example ActionAt(4) is 21, the "r" of "runs". It holds for the text of FillShort, whose
    // heading comes first.
    static int ActionAt(int offsetInAction) { return 17 + offsetInAction; }

    // Sends one wheel event at the middle of the view. Negative y values scroll forward, and an
    // angle of 120 is one notch of an ordinary wheel. Empty pixels stand for a wheel that reports
    // notches alone. The event is delivered before the call returns, so the scroll position can be
    // read at once.
    void Wheel(const QPoint& pixels, const QPoint& angle) {
        const QPoint at(View().width() / 2, View().height() / 2);
        QWheelEvent event(at, View().mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
    }

    // The map is shared with the installed preferences, so a test can change a value through
    // mPrefs while the window is already up.
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    // Members are built in the order of declaration and destroyed in reverse: the map exists
    // before it is installed, and the shell comes last, so the preferences are in place for the
    // shell's whole life.
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.view", mPrefs};
    apptest::StandInShell mShell;
};

// ---- Clicks ----------------------------------------------------------------------------------

TEST_F(KMFolioTextViewPointerTest, APlainClickIsDeliveredAtTheRelease) {
    FillShort();
    QTest::mousePress(&View(), Qt::LeftButton, {}, PointAt(ActionAt(4)));
    // The press alone leaves the caret at 0, since it may still become a drag; the release decides
    // that it was a click.
    EXPECT_EQ(Range(0, 0), Selection());
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, PointAt(ActionAt(4)));
    EXPECT_EQ(Range(ActionAt(4), ActionAt(4)), Selection());
}

// Sends hand-made events with the modifiers and click counts of the table. A double click takes
// "runs" without the space after it (4 to 8), a triple click the whole 28 characters of the
// action, and a command click the sentence with its trailing space (0 to 15).
TEST_F(KMFolioTextViewPointerTest, EachKindOfClickGivesItsSelection) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int clicks;
        Range selection;
    };
    // The press lands in "runs" (action offsets 4 to 7) after a first click at the action's
    // start for the Shift-click.
    const Case cases[] = {
        {"click", {}, 1, {ActionAt(5), ActionAt(5)}},
        {"shift click", Qt::ShiftModifier, 1, {ActionAt(0), ActionAt(5)}},
        {"double click", {}, 2, {ActionAt(4), ActionAt(8)}},
        {"triple click", {}, 3, {ActionAt(0), ActionAt(28)}},
        {"command click", Qt::ControlModifier, 1, {ActionAt(0), ActionAt(15)}},
    };
    FillShort();
    for (const Case& c : cases) {
        // Each case starts with the caret at the action's start. This gives the Shift-click its
        // fixed end, so that it selects 0 to 5, and clears what the case before it selected.
        QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(ActionAt(0)));
        const QPoint at = PointAt(ActionAt(5));
        // Multiple clicks come as Qt makes them: press, release, press and double click.
        std::uint64_t stamp = 100000;
        // The stamps are set by hand so that the count does not depend on how fast the test runs.
        // A triple click presses at 100000, 100050 and 100100, with each release 10 ms after its
        // press.
        for (int i = 0; i < c.clicks; ++i) {
            QMouseEvent press(QEvent::MouseButtonPress, at, View().mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, c.modifiers);
            press.setTimestamp(stamp);
            QApplication::sendEvent(&View(), &press);
            // The second press is followed by a double click event with the same stamp and place.
            // The two must count as one click, or a double click would already select as a triple
            // one.
            if (i == 1) {
                QMouseEvent twice(QEvent::MouseButtonDblClick, at, View().mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, c.modifiers);
                twice.setTimestamp(stamp);
                QApplication::sendEvent(&View(), &twice);
            }
            QMouseEvent release(QEvent::MouseButtonRelease, at, View().mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, c.modifiers);
            release.setTimestamp(stamp + 10);
            QApplication::sendEvent(&View(), &release);
            stamp += 50;
        }
        EXPECT_EQ(c.selection, Selection()) << c.name;
        // The pane and the text each report a selection, and the two must agree after every kind
        // of click.
        EXPECT_EQ(c.selection, Pane().GetSelection()) << c.name;
    }
}

TEST_F(KMFolioTextViewPointerTest, QtsOwnDoubleClickSelectsTheWord) {
    FillShort();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(ActionAt(5)));
    QTest::mouseDClick(&View(), Qt::LeftButton, {}, PointAt(ActionAt(5)));
    // The release is sent separately, and the word is checked after it, when the click has run its
    // full course.
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, PointAt(ActionAt(5)));
    EXPECT_EQ(Range(ActionAt(4), ActionAt(8)), Selection());
}

// Feeds the counter stamps and positions directly, without a view. The stamps are built from the
// platform's own double click interval, so the limits hold whatever that setting is.
TEST(KMClickCounterTest, PressesCountWithinTheIntervalAndDistance) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    KMClickCounter counter;
    EXPECT_EQ(1, counter.Press(1000, {10, 10}, Qt::LeftButton));
    // A gap of exactly the interval, one pixel away, still continues the series: the time limit is
    // inclusive.
    EXPECT_EQ(2, counter.Press(1000 + interval, {11, 10}, Qt::LeftButton));
    // The double click event that belongs to the press just counted reports the same 2 and does
    // not raise the count.
    EXPECT_EQ(2, counter.DoubleClick(1000 + interval, {11, 10}, Qt::LeftButton));
    EXPECT_EQ(3, counter.Press(1010 + interval, {11, 10}, Qt::LeftButton));
    // The count stays at 3, so a fourth quick press is still a triple click.
    EXPECT_EQ(3, counter.Press(1020 + interval, {11, 10}, Qt::LeftButton));
    // The gap since the last press is the interval plus 11 ms, so the series starts again at 1.
    EXPECT_EQ(1, counter.Press(1030 + 2 * interval + 1, {11, 10}, Qt::LeftButton));
    // Only 9 ms have passed here, but the pointer is 69 pixels away, which is enough to start a
    // new series.
    EXPECT_EQ(1, counter.Press(1040 + 2 * interval, {80, 10}, Qt::LeftButton));
    // Same place and only 10 ms later, but another button: a series belongs to one button.
    EXPECT_EQ(1, counter.Press(1050 + 2 * interval, {80, 10}, Qt::RightButton));
    // A double click with no matching left press before it still counts as 2, so a double click
    // that the system reports is not lost.
    EXPECT_EQ(2, counter.DoubleClick(9000000, {80, 10}, Qt::LeftButton));
}

TEST_F(KMFolioTextViewPointerTest, AClickThatDragsSelectsFromTheFirstDragEvent) {
    FillShort();
    QTest::mousePress(&View(), Qt::LeftButton, {}, PointAt(ActionAt(4)));
    QTest::mouseMove(&View(), PointAt(ActionAt(13)));
    // The selection runs from the offset of the press, 4, to the pointer, and is there after a
    // single move event.
    EXPECT_EQ(Range(ActionAt(4), ActionAt(13)), Selection());
    QTest::mouseMove(&View(), PointAt(ActionAt(2)));
    // Past the anchor the ends change places: pointer at 2 and anchor at 4 give 2 to 4, so a
    // range's start is never after its end.
    EXPECT_EQ(Range(ActionAt(2), ActionAt(4)), Selection());
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, PointAt(ActionAt(2)));
    EXPECT_EQ(Range(ActionAt(2), ActionAt(4)), Selection());
}

TEST_F(KMFolioTextViewPointerTest, APressInsideTheSelectionDragsItOrClicksWithoutMoving) {
    FillShort();
    const Range selected(ActionAt(4), ActionAt(13));
    Pane().SetSelection(KVRangeSpec(selected), true);
    // The drag runs to its end inside the first drag event; here it is dropped nowhere.
    bool draggingMeanwhile = false;
    // The runner takes the place of QDrag's own event loop, which would otherwise wait for a drop.
    // It runs inside the mouse move below, the one moment at which the view reports that it is
    // dragging. Returning IgnoreAction means that no target took the text.
    KMFolioTextView::SetDragRunner([&](QDrag&, Qt::DropActions) {
        draggingMeanwhile = View().IsDraggingSelection();
        return Qt::IgnoreAction;
    });
    QTest::mousePress(&View(), Qt::LeftButton, {}, PointAt(ActionAt(6)));
    // The first drag event decides, with no distance threshold.
    QTest::mouseMove(&View(), PointAt(ActionAt(6)) + QPoint(1, 0));
    // The runner is static and captures a local variable by reference, so it has to be cleared
    // before this test returns; otherwise a later drag would call it with a dangling reference.
    KMFolioTextView::SetDragRunner({});
    EXPECT_TRUE(draggingMeanwhile);
    EXPECT_FALSE(View().IsDraggingSelection());
    // The button is still down after the drag has ended. Neither this move nor the release may
    // start a drag selection or place the caret, so the old selection 4 to 13 stays.
    QTest::mouseMove(&View(), PointAt(ActionAt(20)));
    EXPECT_EQ(selected, Selection());
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, PointAt(ActionAt(20)));
    EXPECT_FALSE(View().IsDraggingSelection());
    EXPECT_EQ(selected, Selection());

    // A click without a move, by contrast, drops the selection and places the caret at 6.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(ActionAt(6)));
    EXPECT_EQ(Range(ActionAt(6), ActionAt(6)), Selection());
}

TEST_F(KMFolioTextViewPointerTest, AMetaClickIsARightClickThatOpensTheContextMenuOnTheWord) {
    FillShort();
    // The recorder collects the context menus that would be shown, so that the test can count
    // them.
    apptest::ContextMenuRecorder menus;
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::MetaModifier, PointAt(ActionAt(6)));
    ASSERT_EQ(1u, menus.shown.size());
    EXPECT_TRUE(menus.shown[0].flag);
    // The click's word ("runs") is what the menu acts on; the left button selects nothing more.
    const Range word(ActionAt(4), ActionAt(8));
    // The selection was empty at offset 0, so the click itself selected the word around offset 6.
    EXPECT_EQ(word, Selection());
    QTest::mouseClick(&View(), Qt::RightButton, {}, PointAt(ActionAt(6)));
    EXPECT_EQ(2u, menus.shown.size());
    EXPECT_EQ(word, Selection()) << "a right click inside the selection keeps it";
}

// ---- Drag out of the view and the scroll timers ----------------------------------------------

TEST_F(KMFolioTextViewPointerTest, HoldingTheButtonBelowTheViewKeepsSelectingAndScrolling) {
    FillLong();
    const QPoint start = PointAt(5);
    const QPoint below(start.x(), View().height() + 8);
    QTest::mousePress(&View(), Qt::LeftButton, {}, start);
    QTest::mouseMove(&View(), QPoint(start.x(), View().height() / 2));
    // The cursor is moved as well as the event sent, because the scroll timer runs between events,
    // when there is no event to give a position.
    QCursor::setPos(View().mapToGlobal(below));
    QTest::mouseMove(&View(), below);
    ASSERT_TRUE(View().IsDragSelectScrolling());
    const int firstEnd = Selection().end;
    const int firstScroll = ScrollY();
    // No further event is sent here: the wait only runs the event loop, so both the scrolling by
    // more than 30 pixels and the longer selection come from the timer. The start stays at 5,
    // where the button went down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScrollY() > firstScroll + 30; }, 3000));
    EXPECT_GT(Selection().end, firstEnd);
    EXPECT_EQ(5, Selection().start);
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(View().IsDragSelectScrolling());
    const Range kept = Selection();
    const int scroll = ScrollY();
    // Three timer intervals are long enough for a timer that is still running to scroll or select
    // again, which would change one of the two values kept above.
    QTest::qWait(3 * KMFolioTextView::kScrollTimerInterval);
    EXPECT_EQ(kept, Selection());
    EXPECT_EQ(scroll, ScrollY());
}

TEST_F(KMFolioTextViewPointerTest, HoldingTheButtonAboveTheViewSelectsAndScrollsBackUp) {
    FillLong();
    // The view has to be scrolled down first, as there is nothing above the top to scroll back to.
    // The 600 pixels are taken exactly.
    Wheel({0, -600}, {0, -120});
    ASSERT_EQ(600, ScrollY());
    const int first = Text().GetRange(KVVisibleRangeSpec()).start;
    // Offsets are counted from the first visible one, so that the press and the two moves hit text
    // on screen. They leave a selection of about a hundred characters whose fixed end is its later
    // one.
    const QPoint start = PointAt(first + 200);
    const QPoint above(start.x(), -8);
    QTest::mousePress(&View(), Qt::LeftButton, {}, start);
    QTest::mouseMove(&View(), PointAt(first + 150));
    QTest::mouseMove(&View(), PointAt(first + 100));
    const Range inView = Selection();
    EXPECT_FALSE(inView.IsEmpty());
    QCursor::setPos(View().mapToGlobal(above));
    QTest::mouseMove(&View(), above);
    // Both results are kept and checked after the release, so the button comes up again even if
    // the timer did not run or did not scroll.
    const bool timed = View().IsDragSelectScrolling();
    const bool scrolled = QTest::qWaitFor([&] { return ScrollY() < 500; }, 3000);
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, above);
    EXPECT_TRUE(timed);
    EXPECT_TRUE(scrolled);
    EXPECT_LT(Selection().start, inView.start);
    // Dragging upwards moves the start, while the end stays at the offset of the press.
    EXPECT_EQ(inView.end, Selection().end);
    EXPECT_FALSE(View().IsDragSelectScrolling());
}

TEST_F(KMFolioTextViewPointerTest, TheAutoScrollFollowsAPointerBesideTheViewAndStopsFurtherAway) {
    FillLong();
    // No button is pressed and no mouse event is sent in this test: the auto-scroll timer reads
    // the cursor's position itself, and 10 pixels below the view is near enough to scroll down.
    QCursor::setPos(View().mapToGlobal(QPoint(20, View().height() + 10)));
    View().StartAutoScroll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScrollY() > 0; }, 3000));
    EXPECT_TRUE(View().IsAutoScrolling());
    const int down = ScrollY();
    // A second increase shows that the timer goes on for as long as the pointer stays there, not
    // just for one step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScrollY() > down; }, 3000));
    const int further = ScrollY();
    QCursor::setPos(View().mapToGlobal(QPoint(20, -5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScrollY() < further; }, 3000));
    // Five pixels beyond the slop the timer ends by itself. StopAutoScroll is then called on a
    // timer that has already stopped, which must change nothing.
    QCursor::setPos(View().mapToGlobal(QPoint(20, View().height() + KMFolioTextView::kAutoScrollSlop + 5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View().IsAutoScrolling(); }, 3000));
    View().StopAutoScroll();
    EXPECT_FALSE(View().IsAutoScrolling());
}

// ---- Wheel -----------------------------------------------------------------------------------

TEST_F(KMFolioTextViewPointerTest, TheWheelScrollsByUnitsOrByPixelsWithinTheRange) {
    FillLong();
    const int max = Text().GetMaxScrollPosition().y;
    // The range must be larger than the few notches and pixels below, or the end of the text would
    // cut the steps short.
    ASSERT_GT(max, 200);
    Wheel({}, {0, 120});
    EXPECT_EQ(0, ScrollY());
    // Each notch a line, forward and back again.
    std::vector<int> steps{0};
    for (int i = 0; i < 3; ++i) {
        Wheel({}, {0, -120});
        EXPECT_GT(ScrollY(), steps.back());
        steps.push_back(ScrollY());
    }
    // The steps hold 0 and the positions after one, two and three notches. Three notches back must
    // pass through the same positions in reverse and end at 0.
    for (int i = 2; i >= 0; --i) {
        Wheel({}, {0, 120});
        EXPECT_EQ(steps[i], ScrollY()) << i;
    }
    Wheel({}, {0, -120});
    EXPECT_EQ(ScrollY(), Text().GetScrollPosition().y);
    const int unit = ScrollY();
    // When an event carries both, the pixels count and the angle is ignored: the view moves by 37,
    // not by another line.
    Wheel({0, -37}, {0, -120});
    EXPECT_EQ(unit + 37, ScrollY());
    // From unit + 37, going back 37 + unit - 5 pixels leaves 5; the next event adds 32 and gives
    // 37.
    Wheel({0, 37 + unit - 5}, {0, 120});
    EXPECT_EQ(5, ScrollY());
    Wheel({0, -32}, {0, -120});
    EXPECT_EQ(37, ScrollY());
    EXPECT_EQ(37, Text().GetScrollPosition().y);
    // Position 37 less 100 would be -63 and is held at 0. The next event asks for 500 pixels
    // beyond the largest position and is held at max.
    Wheel({0, 100}, {0, 120});
    EXPECT_EQ(0, ScrollY());
    Wheel({0, -(max + 500)}, {0, -120});
    EXPECT_EQ(max, ScrollY());
    EXPECT_EQ(0, Pane().GetScrollPosition().x);
}

// ---- Paragraph controls ----------------------------------------------------------------------

class KMFolioTextViewControlsTest : public KMFolioTextViewPointerTest {
protected:
    void SetUp() override {
        KMFolioTextViewPointerTest::SetUp();
        (*mPrefs)[KVPreferenceNames::kAltsShown] = true;
        std::vector<SCParagraph> paragraphs;
        for (int i = 0; i < 40; ++i) {
            paragraphs.push_back({"ANA", KVElementTypes::kCharacter});
            paragraphs.push_back({"I stay here.", KVElementTypes::kDialogue});
        }
        Fill(paragraphs);
        // Every speech has an alternate; the caret sits in the first one.
        KVSPParagraphDataMgr& runs = *Text().GetParagraphDataMgr();
        for (int i = 0; i < 40; ++i) {
            const int speech = i * 17 + 4;
            // A paragraph may have no run of its own yet, and the alternates are stored in the
            // run, so one is made first where it is missing.
            if (!runs.GetRunAt(KVPositionSpec(speech))) runs.SetRunAt(KVSPParagraphRun(), speech);
            runs.GetRunAt(KVPositionSpec(speech))->SetAltIDs({1});
        }
        // Offset 6 lies in the first speech, which covers 4 to 15. The repaint afterwards draws
        // the controls with the runs and the caret in place.
        Pane().SetSelection(KVRangeSpec(6, 6), true);
        View().repaint();
    }
};

TEST_F(KMFolioTextViewControlsTest, TheControlsOfTheVisibleParagraphsGetTheirToolTips) {
    const std::vector<KMFolioTrackingAreas::Area> areas = View().GetControlAreas();
    ASSERT_FALSE(areas.empty());
    // Only the speeches on screen, of the forty (one each 17 units from offset 4).
    const int lastSpeech = 39 * 17 + 4;
    for (const KMFolioTrackingAreas::Area& area : areas) {
        // An area must touch the visible part of the view and belong to the start of a speech,
        // which leaves 4 when divided by 17. The last speech, at 667, is far below the window and
        // may not appear.
        EXPECT_TRUE(View().rect().intersects(area.rect)) << area.kind;
        EXPECT_EQ(4, area.offset % 17) << area.offset;
        EXPECT_LT(area.offset, lastSpeech);
    }
    const std::vector<std::pair<int, const char*>> tips = {
        {1, "Show ScriptNote Text"}, {2, "Add New Alt"},   {3, "Show Current Alts"},
        {4, "Delete Current Alt"},   {5, "Show Next Alt"}, {6, "Show Previous Alt"},
        {7, "Show Current Alts"}};
    for (const auto& [kind, tip] : tips)
        EXPECT_EQ(QString(tip), KMFolioTrackingAreas::GetToolTip(kind)) << kind;
}

TEST_F(KMFolioTextViewControlsTest, HoveringAControlShowsTheArrowAndTheTextTheIBeam) {
    const std::vector<KMFolioTrackingAreas::Area> areas = View().GetControlAreas();
    ASSERT_FALSE(areas.empty());
    QTest::mouseMove(&View(), areas.front().rect.center());
    EXPECT_EQ(Qt::ArrowCursor, View().cursor().shape());
    // Offset 20 is the end of the second "ANA" (17 to 19). That is a character paragraph, and the
    // controls stand beside the speeches, so the pointer is over plain text.
    QTest::mouseMove(&View(), PointAt(20));
    EXPECT_EQ(Qt::IBeamCursor, View().cursor().shape());
}

TEST_F(KMFolioTextViewControlsTest, AToolTipEventOverAControlShowsItsTextAndElsewhereNone) {
    const std::vector<KMFolioTrackingAreas::Area> areas = View().GetControlAreas();
    ASSERT_FALSE(areas.empty());
    const auto tipAt = [&](const QPoint& at) {
        // A tip is shown for an accepted event; elsewhere the event is left to the window.
        QHelpEvent event(QEvent::ToolTip, at, View().mapToGlobal(at));
        QApplication::sendEvent(&View(), &event);
        // An accepted event alone does not prove that a tip is on screen, and a visible tip could
        // be left from an earlier call, so both are needed before the text is read.
        return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(KMFolioTrackingAreas::GetToolTip(areas.front().kind), tipAt(areas.front().rect.center()));
    EXPECT_FALSE(tipAt(areas.front().rect.center()).isEmpty());
    EXPECT_EQ(QString(), tipAt(PointAt(20)));
}

// Before, the regions were rebuilt for every paragraph at every pointer move.
TEST_F(KMFolioTextViewControlsTest, TheRegionsAreRebuiltOnlyWhenTheTextTheScrollOrTheZoomChanged) {
    // The regions are kept between pointer moves and built again when something they depend on has
    // changed. Asking for the areas first brings them up to date, so the count noted next is a
    // settled one.
    const KMFolioTrackingAreas& regions = View().GetTrackingAreas();
    View().GetControlAreas();
    const int built = regions.GetRebuildCount();
    for (int i = 0; i < 30; ++i) QTest::mouseMove(&View(), QPoint(40 + i * 5, 60 + i * 3));
    View().GetControlAreas();
    EXPECT_EQ(built, regions.GetRebuildCount());

    // Each of the three changes, scroll, text and zoom, is followed by ten moves but may raise the
    // count by just 1: the first move rebuilds and the other nine use the result.
    Wheel({0, -40}, {0, -120});
    for (int i = 0; i < 10; ++i) QTest::mouseMove(&View(), QPoint(50 + i, 70));
    EXPECT_EQ(built + 1, regions.GetRebuildCount());

    Text().SetText(KVString("X"), KVRangeSpec(6, 6));
    for (int i = 0; i < 10; ++i) QTest::mouseMove(&View(), QPoint(50 + i, 70));
    EXPECT_EQ(built + 2, regions.GetRebuildCount());

    Text().SetDisplayZoom(1500);
    for (int i = 0; i < 10; ++i) QTest::mouseMove(&View(), QPoint(50 + i, 70));
    EXPECT_EQ(built + 3, regions.GetRebuildCount());
}

// Before, the regions stayed where the controls were drawn before the window scrolled: a control
// took the pointer where it no longer was.
TEST_F(KMFolioTextViewControlsTest, TheRegionsFollowTheScrolling) {
    // A control keeps its place beside its paragraph's first character, in view pixels.
    const auto besideText = [&] {
        std::vector<std::pair<int, int>> places;
        for (const KMFolioTrackingAreas::Area& area : View().GetControlAreas())
            places.emplace_back(area.kind,
                                area.rect.y() - Text().GetCharacterRect(KVRangeSpec(area.offset)).y);
        return places;
    };
    const std::vector<std::pair<int, int>> top = besideText();
    ASSERT_GT(top.size(), 2u);
    // The positions go down and back up, so regions kept from an earlier position would be found
    // out in either direction.
    for (const int y : {120, 400, 50}) {
        Text().SetScrollPosition({0, y});
        KMFolioTrackingAreas fresh;
        // A new object has nothing kept from before, so its areas are worked out for the current
        // scroll position. The view's own areas must equal them.
        EXPECT_EQ(fresh.GetAreas(&Text(), View().size()), View().GetControlAreas()) << y;
        for (const auto& [kind, place] : besideText()) {
            // Before C++20 a lambda cannot capture a structured binding, so the kind is copied to
            // a variable first.
            const int wanted = kind;
            const auto same =
                std::find_if(top.begin(), top.end(), [wanted](const auto& t) { return t.first == wanted; });
            ASSERT_NE(same, top.end()) << kind;
            // Other paragraphs may be on screen after the scroll, so places are compared by kind
            // of control. One pixel of difference is allowed for rounding.
            EXPECT_NEAR(same->second, place, 1) << y << " " << kind;
        }
    }
}

// Before, a click on a drawn control only placed the caret: the view never offered it to the
// controls.
TEST_F(KMFolioTextViewControlsTest, AClickOnAControlRunsItWhereverTheWindowScrolled) {
    for (const int y : {0, 30}) {
        Text().SetScrollPosition({0, y});
        View().repaint();
        // The areas are copied into a local vector, so the iterator found in it stays valid after
        // the click has changed the paragraph and its controls.
        const std::vector<KMFolioTrackingAreas::Area> areas = View().GetControlAreas();
        const auto add = std::find_if(areas.begin(), areas.end(), [](const KMFolioTrackingAreas::Area& area) {
            return area.kind == KVSPParagraphRun::kAddAltControl;
        });
        ASSERT_NE(add, areas.end()) << y;
        const std::size_t undos = mShell.GetDocument().GetUndoCount();
        const std::size_t alts =
            Text().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(add->offset))->GetAltIDs().size();
        QTest::mouseClick(&View(), Qt::LeftButton, {}, add->rect.center());
        // One click adds one alternate and makes one undo step. The alternates are counted in the
        // paragraph of the clicked control, not in the one that holds the caret.
        EXPECT_EQ(undos + 1, mShell.GetDocument().GetUndoCount()) << y;
        EXPECT_EQ(alts + 1,
                  Text().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(add->offset))->GetAltIDs().size())
            << y;
    }
    // Beside the controls a click places the caret as before.
    const std::size_t undos = mShell.GetDocument().GetUndoCount();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(20));
    EXPECT_EQ(undos, mShell.GetDocument().GetUndoCount());
    EXPECT_EQ(Range(20, 20), Selection());
}

// The count of a paragraph's versions opens their list in the SmartType window, over the
// paragraph, numbered; a click on a row shows that version and the keys stay in the view.
TEST_F(KMFolioTextViewControlsTest, TheCountOfVersionsListsThemAndAClickedRowIsShown) {
    // Puts in a real SmartType manager whose windows come from the given factory. It is held in a
    // local variable so that it stays in place until the test ends.
    const kvtest::SeamSwap<std::unique_ptr<KVSmartTypeHooks>> smartType(
        &KVSmartTypeHooks::ExchangeInstance,
        std::make_unique<KVSmartTypeMgrImp>(KVSmartTypeMgrImp::Settings{},
                                            [] { return std::make_unique<KMSmartTypeWindow>(); }));
    // The cast to a reference throws if the manager in use is not the one just installed, which
    // fails the test here and not at a later line.
    auto& manager = dynamic_cast<KVSmartTypeMgrImp&>(KVSmartTypeHooks::GetInstance());
    constexpr int kSpeech = 4;
    KVSPParagraphRun& run = *Text().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(kSpeech));
    auto version = std::make_shared<KVFolioText>();
    version->SetText(KVString("I go now."), KVRangeSpec(0, 0));
    // Here the list of IDs from SetUp is replaced by the ID of a version that exists in the
    // alternates manager, so the list has a text to show. Current alternate 0 is the paragraph's
    // own text, which is why row 0 is selected below.
    run.SetAltIDs({Text().GetTextData().GetAltManager().AddAlt(version)});
    run.SetCurrentAlt(0);
    View().repaint();
    const std::vector<KMFolioTrackingAreas::Area> areas = View().GetControlAreas();
    // The number of versions and the position within them are separate kinds of control. Either
    // one opens the list, so the test takes whichever is drawn for this speech.
    const auto count = std::find_if(areas.begin(), areas.end(), [](const KMFolioTrackingAreas::Area& area) {
        return area.offset == kSpeech && (area.kind == KVSPParagraphRun::kAltCountControl ||
                                          area.kind == KVSPParagraphRun::kAltPositionControl);
    });
    ASSERT_NE(count, areas.end());
    QTest::mouseClick(&View(), Qt::LeftButton, {}, count->rect.center());

    auto& window = dynamic_cast<KMSmartTypeWindow&>(manager.GetWindow());
    ASSERT_TRUE(window.GetWidget().isVisible());
    EXPECT_EQ(manager.GetMode(), KVSmartTypeMode::kAlternatesChoice);
    EXPECT_EQ(window.GetRowTexts(), (std::vector<std::string>{"I stay here.", "I go now."}));
    EXPECT_EQ(window.GetSelectedRow(), 0);
    // Over the paragraph: its top at the paragraph's first line.
    const KVGenericRect<int> line = Text().GetLineRect(KVFolioText::RectOrigin::kView,
                                                       KVFolioText::RectUnits::kView, KVRangeSpec(kSpeech));
    EXPECT_NEAR(window.GetWidget().geometry().top(), View().mapToGlobal(QPoint(0, line.y)).y(), 2);

    // The second row, below the title strip (16) and the first row (at least a badge, 30).
    QTest::mouseClick(&window.GetWidget(), Qt::LeftButton, {}, QPoint(60, 16 + 30 + 14));
    EXPECT_FALSE(window.GetWidget().isVisible());
    EXPECT_EQ(manager.GetMode(), KVSmartTypeMode::kIdle);
    EXPECT_EQ(Text().GetText(KVRangeSpec(kSpeech, kSpeech + 9), false, false).ToStdString(), "I go now.");
}

}  // namespace

// ---- Scroll bars of the stand-in window --------------------------------------------------------

TEST_F(KMFolioTextViewPointerTest, TheScrollBarScrollsALongScriptPageByPageToItsEnd) {
    FillLong();
    QScrollBar& bar = mShell.GetScrollFrame().GetVerticalBar();
    const int max = Text().GetMaxScrollPosition().y;
    // With more than two view heights to scroll, paging to the end needs several steps, so the
    // checks between the first and the last have something to work on.
    ASSERT_GT(max, 2 * View().height());
    // The bar's place within its range is the position within the largest one.
    const auto barAt = [max](int y) { return KVScrollerMapping::Of(max, y, 0).position; };
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_EQ(KVScrollerMapping::kRange, bar.maximum());
    // The text fits the width of the view, so there is nothing for the horizontal bar to scroll.
    EXPECT_FALSE(mShell.GetScrollFrame().GetHorizontalBar().isEnabled());
    std::vector<int> positions{ScrollY()};
    // The limit of 100 positions bounds the loop, and the assertion in it ends the test at the
    // first page step that does not move the view.
    while (positions.back() < max && positions.size() < 100) {
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        ASSERT_GT(ScrollY(), positions.back());
        positions.push_back(ScrollY());
        EXPECT_EQ(barAt(ScrollY()), bar.value());
        EXPECT_EQ(ScrollY(), Text().GetScrollPosition().y);
    }
    EXPECT_EQ(max, positions.back());
    EXPECT_EQ(KVScrollerMapping::kRange, bar.value());
    // A page step may not be larger than the view, or lines would be passed over unseen. The final
    // step, which ends at max, is left out of this check.
    for (std::size_t i = 1; i + 1 < positions.size(); ++i)
        EXPECT_LE(positions[i] - positions[i - 1], View().height()) << i;
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_LT(ScrollY(), max);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(0, ScrollY());
    // Half of the bar's range must give half of the largest position, within one pixel for the
    // rounding between the two scales.
    bar.setSliderPosition(KVScrollerMapping::kRange / 2);
    const int middle = ScrollY();
    EXPECT_NEAR(max / 2, middle, 1);
    // Here the control runs the other way: the wheel moves the view by 25 pixels, and the bar must
    // follow to the matching value.
    Wheel({0, -25}, {0, -120});
    EXPECT_EQ(middle + 25, ScrollY());
    EXPECT_EQ(barAt(middle + 25), bar.value());
}

// ---- Magnification ---------------------------------------------------------------------------

TEST_F(KMFolioTextViewPointerTest, EachPinchMovesOneZoomStepUnlessDisabled) {
    FillShort();
    // Sends one zoom gesture to the view and returns the level after it. The gesture is handled
    // before the call returns, so no wait is needed.
    const auto pinch = [&](double value) {
        const QPointF at(100, 100);
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  View().mapToGlobal(at), value, {});
        QApplication::sendEvent(&View(), &event);
        return Pane().GetZoomLevel();
    };
    ASSERT_EQ(1000, Pane().GetZoomLevel());
    // The sign of the value picks the direction and its size does not matter: 0.4 and 0.01 each go
    // up one step, from 1000 to 1285 and on to 1571, and -0.3 goes back one.
    EXPECT_EQ(1285, pinch(0.4));
    EXPECT_EQ(1571, pinch(0.01));
    EXPECT_EQ(1285, pinch(-0.3));
    EXPECT_EQ(1000, pinch(0.0));  // exactly 0 zooms out
    // Twelve pinches are more than there are steps left, so the level stops at its largest, 2857.
    for (int i = 0; i < 12; ++i) pinch(1.0);
    EXPECT_EQ(2857, Pane().GetZoomLevel());
    (*mPrefs)[KVPreferenceNames::kTrackpadMagnificationDisabled] = true;
    // Zooming out would be possible from the largest level, so an unchanged 2857 shows that the
    // preference, read after the window was set up, stopped the gesture.
    EXPECT_EQ(2857, pinch(-1.0));
}
