/*
 * Checks the view side of KVFolioText: selection, caret moves, zoom, scrolling, pages, surfaces,
 * hit tests and drawing. Each test builds its own text, usually fills it straight through the
 * engine with InsertText, and then compares what the text's own methods answer. Side effects are
 * read from small recorders: a listener that keeps event values, a pane that counts draw brackets,
 * a counter of notifications, and a paragraph data manager that keeps the last change. Two
 * channels recur and differ in timing: notifications are counted at once, while listener events
 * can be held until a flush.
 */
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Events/KVTextEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Paragraphs/KVNullParagraphDataMgr.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEScroll.h"
#include "engine/layout/TELineNumbers.h"
#include "engine/port/TEPort.h"
#include "engine/shape/TEShape.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;
using Range = KVGenericRange<int>;
using CaretDisplay = KVFolioText::CaretDisplay;
using EventPosting = KVFolioText::EventPosting;

namespace {

class KVFolioTextViewTest : public FolioTesting::FTTextFixture {};

// Keeps the value of each event in order of arrival, so a test can tell flags merged into one
// event (65) from flags sent in two (1, then 8).
class EventRecorder : public KVTextListener {
public:
    void OnTextEvent(const KVTextEvent& event) override { flags.push_back(event.GetValue()); }
    std::vector<int> flags;
};

// Counts the two halves of the draw bracket separately, so that one left open shows up as unequal
// counts. Changes are ignored here; a test that needs them overrides NotifyChange again.
class CountingPane : public KVDrawPrepMgr {
public:
    void PrepareToDraw() override { ++prepared; }
    void DoneDrawing() override { ++done; }
    void NotifyChange(int, int) override {}
    int prepared = 0;
    int done = 0;
};

// The returned surface owns the offscreen implementation, so a test may pass the result on as a
// temporary.
KVPaintSurface OffscreenSurface(const KVGenericRect<int>& bounds) {
    return KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(bounds));
}

// One change applied to a selection of 10-20, with the selection and the number of posts expected
// afterwards.
struct SelectionCase {
    Range to;
    Range expected;
    int posts;
};

// In each row the selection must end up exactly at the target, whichever way it got there. The
// rows differ in what is posted: one notification for a real change, none when 10-20 is set again.
TEST_F(KVFolioTextViewTest, ChangeSelectionExtendsSetsOrLeavesAlone) {
    const SelectionCase cases[] = {
        {{10, 25}, {10, 25}, 1},        // keeps the start: extends by +5
        {{5, 20}, {5, 20}, 1},          // keeps the end: extends by -5
        {{10, 10020}, {10, 10020}, 1},  // too long to grow in place: set directly
        {{10, 20}, {10, 20}, 0},        // unchanged: nothing posted
        {{12, 18}, {12, 18}, 1},        // inside the old range: set directly
    };
    for (const SelectionCase& c : cases) {
        KVFolioText text;
        // The text must be longer than 10020 characters so that the third row's end still lies
        // inside it.
        InsertText(text.GetEngineRef(), std::string(10100, 'a'));
        text.SetSelection(KVRangeSpec(10, 20), CaretDisplay::kHidden);
        // The pane and the counter are attached after the starting selection is set, so the counts
        // below belong to ChangeSelection alone.
        CountingPane pane;
        text.SetPane(&pane);
        FolioTesting::FTNotificationCounter posts("Selection Changed", text.GetSubjectSender());
        text.ChangeSelection(KVRangeSpec(c.to), CaretDisplay::kHidden);
        EXPECT_EQ(c.expected, text.GetSelection()) << c.to.start << "-" << c.to.end;
        EXPECT_EQ(c.posts, posts.count) << c.to.start << "-" << c.to.end;
        // The bracket is opened and closed once even for the unchanged selection, which posts
        // nothing.
        EXPECT_EQ(1, pane.prepared);
        EXPECT_EQ(1, pane.done);
    }
}

// A caret differs from a range here: setting the range 10-20 again posts nothing, but setting the
// caret at 3 again posts once.
TEST_F(KVFolioTextViewTest, CaretSetWhereItIsStillPosts) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "hello");
    text.SetSelection(KVRangeSpec(3), CaretDisplay::kHidden);
    FolioTesting::FTNotificationCounter posts("Selection Changed", text.GetSubjectSender());
    text.ChangeSelection(KVRangeSpec(3), CaretDisplay::kHidden);
    EXPECT_EQ(1, posts.count);
}

// Setting the caret and reasserting it give one post between them. For the range 1-3 neither call
// posts, so the count stays at 1 and the range is not collapsed to a caret.
TEST_F(KVFolioTextViewTest, ReassertCaretSetsACaretAgainAndLeavesARange) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "hello");
    FolioTesting::FTNotificationCounter posts("Selection Changed", text.GetSubjectSender());
    text.SetSelection(KVRangeSpec(5), CaretDisplay::kHidden);
    text.ReassertCaret();
    EXPECT_EQ(1, posts.count);
    text.SetSelection(KVRangeSpec(1, 3), CaretDisplay::kHidden);
    text.ReassertCaret();
    EXPECT_EQ(1, posts.count);
    EXPECT_EQ(Range(1, 3), text.GetSelection());
}

struct CharacterMoveCase {
    Range from;
    KVFolioText::Direction direction;
    KVFolioText::Extension extension;
    // The answer expected from MoveCaret: true when a character move changed the selection. Word,
    // line and text edge moves answer the other way round, true when the selection stayed.
    bool moved;
    Range expected;
};

TEST_F(KVFolioTextViewTest, CharacterMovesStopAtTheTextEnds) {
    using D = KVFolioText::Direction;
    using E = KVFolioText::Extension;
    // A plain move from a range first gives up the range: 2-4 backward ends at 1, one before its
    // start. Extending moves just the edge in the direction of travel, so the same range becomes
    // 1-4. At offset 5 of "hello" forward, or at 0 backward, nothing moves and the answer is
    // false.
    const CharacterMoveCase cases[] = {
        {{2, 2}, D::kForward, E::kMove, true, {3, 3}},  {{2, 2}, D::kForward, E::kExtend, true, {2, 3}},
        {{2, 4}, D::kBackward, E::kMove, true, {1, 1}}, {{2, 4}, D::kBackward, E::kExtend, true, {1, 4}},
        {{5, 5}, D::kForward, E::kMove, false, {5, 5}}, {{0, 0}, D::kBackward, E::kExtend, false, {0, 0}},
    };
    for (const CharacterMoveCase& c : cases) {
        KVFolioText text;
        InsertText(text.GetEngineRef(), "hello");
        text.SetSelection(KVRangeSpec(c.from), CaretDisplay::kHidden);
        EXPECT_EQ(c.moved, text.MoveCaret(KVFolioText::CaretMove::kCharacter, c.direction, c.extension));
        EXPECT_EQ(c.expected, text.GetSelection()) << c.from.start << "-" << c.from.end;
    }
}

// "one two" has 7 characters, so the forward move from 3 lands on 7. The second move extends,
// keeping 7 as the far end while the start goes to 0, which gives 0-7 instead of a caret at 0.
TEST_F(KVFolioTextViewTest, TextEdgeMovesReachTheEnds) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "one two");
    text.SetSelection(KVRangeSpec(3), CaretDisplay::kHidden);
    text.MoveCaret(KVFolioText::CaretMove::kTextEdge, KVFolioText::Direction::kForward,
                   KVFolioText::Extension::kMove);
    EXPECT_EQ(Range(7, 7), text.GetSelection());
    text.MoveCaret(KVFolioText::CaretMove::kTextEdge, KVFolioText::Direction::kBackward,
                   KVFolioText::Extension::kExtend);
    EXPECT_EQ(Range(0, 7), text.GetSelection());
}

TEST_F(KVFolioTextViewTest, ViewRectMovesOrResizesThePageArea) {
    KVFolioText text;
    // The view starts 100 points wide at the origin; its bottom follows the laid-out text.
    EXPECT_EQ(KVFolioText::kInitialViewRect.width, text.GetViewRect().width);
    InsertText(text.GetEngineRef(), "hello");
    text.SetSelection(KVRangeSpec(1, 4), CaretDisplay::kHidden);

    const KVGenericRect<int> current = text.GetViewRect();
    // Same width and height, so this is a pure move. The whole rectangle must come back, with the
    // selection untouched and drawing not left suspended.
    const KVGenericRect<int> moved{current.x + 30, current.y + 40, current.width, current.height};
    text.SetViewRect(moved);
    EXPECT_EQ(moved, text.GetViewRect());
    EXPECT_EQ(Range(1, 4), text.GetSelection());
    EXPECT_FALSE(text.IsDrawingSuspended());

    const KVGenericRect<int> resized{0, 0, 300, 200};
    text.SetViewRect(resized);
    // Just x and width are compared, because the bottom of the view follows the laid-out text and
    // need not match the height of 200 passed in.
    EXPECT_EQ(resized.x, text.GetViewRect().x);
    EXPECT_EQ(resized.width, text.GetViewRect().width);
}

// A label is the zero-based index plus one, and reading it back subtracts one again. Leading
// digits are enough: "12a" is read as 12 and gives index 11. A label with no leading digits gives
// -2, so a caller that tests for -1 alone would miss it.
TEST_F(KVFolioTextViewTest, PageLabelsCountFromOne) {
    KVFolioText text;
    EXPECT_EQ(KVString("1"), text.GetPageLabel(0));
    EXPECT_EQ(KVString("12"), text.GetPageLabel(11));
    EXPECT_EQ(2, text.PageIndexFromLabel(KVString("3")));
    EXPECT_EQ(11, text.PageIndexFromLabel(KVString("12a")));
    EXPECT_EQ(-2, text.PageIndexFromLabel(KVString("iv")));
}

TEST_F(KVFolioTextViewTest, CountLinesLeavesTheAttributesAsTheyWere) {
    // Runs once with the attributes as a new text has them and once with the line count attribute
    // switched on. CountLines must neither leave that attribute on after the first run nor clear
    // it after the second.
    for (const std::int64_t extra : {std::int64_t{0}, TextEngine::kAttrKeepLineCounts}) {
        KVFolioText text;
        InsertText(text.GetEngineRef(), "one\rtwo\rthree");
        TextEngine::SetAttributes(text.GetEngineRef(),
                                  TextEngine::GetAttributes(text.GetEngineRef()) | extra);
        const std::int64_t before = TextEngine::GetAttributes(text.GetEngineRef());
        // Two returns separate three lines; the last line counts although no return ends it.
        EXPECT_EQ(3, text.CountLines());
        EXPECT_EQ(before, TextEngine::GetAttributes(text.GetEngineRef()));
    }
}

// Zoom is in thousandths: 1000 is actual size and 1500 is 150 %.
TEST_F(KVFolioTextViewTest, ZoomRoundTripsAndAnnouncesItself) {
    KVFolioText text;
    EXPECT_EQ(1000, text.GetZoomLevel());
    EventRecorder listener;
    text.SetTextListener(&listener);
    FolioTesting::FTNotificationCounter posts("Appearance Changed", text.GetSubjectSender());
    text.SetZoomLevel(1500);
    EXPECT_EQ(1500, text.GetZoomLevel());
    EXPECT_EQ(1500, text.GetDisplayZoom());
    EXPECT_EQ(1, posts.count);
    // The notification has already gone out here, but the listener's event is still held. Posting
    // 0 with a flush adds no flag of its own and just sends what is waiting.
    EXPECT_TRUE(listener.flags.empty());
    text.PostTextEvent(0, EventPosting::kFlush);
    EXPECT_EQ(std::vector<int>{KVTextEvent::kInvisiblesChanged}, listener.flags);
}

// Held flags are combined with those of the flushing post: 1 held and 64 flushed arrive as the
// single value 65. The last post arrives as a plain 1, which shows that the flush emptied the held
// set.
TEST_F(KVFolioTextViewTest, HeldFlagsLeaveInOneEvent) {
    KVFolioText text;
    EventRecorder listener;
    text.SetTextListener(&listener);
    text.PostTextEvent(1, EventPosting::kHold);
    EXPECT_TRUE(listener.flags.empty());
    text.PostTextEvent(64, EventPosting::kFlush);
    EXPECT_EQ(std::vector<int>{65}, listener.flags);
    text.PostTextEvent(1, EventPosting::kFlush);
    EXPECT_EQ((std::vector<int>{65, 1}), listener.flags);
}

// Setting the second surface sends the 1 held under the first. The 8 is posted after that change
// and stays held until the explicit flush, so the two never merge into 9. Setting the first
// surface sends nothing, as nothing was held yet.
TEST_F(KVFolioTextViewTest, AChangeOfSurfaceSendsTheFlagsHeldForTheOldOne) {
    KVFolioText text;
    EventRecorder listener;
    text.SetTextListener(&listener);
    text.SetPaintSurface(OffscreenSurface({0, 0, 200, 100}));
    text.PostTextEvent(1, EventPosting::kHold);
    text.SetPaintSurface(OffscreenSurface({0, 0, 300, 100}));
    text.PostTextEvent(8, EventPosting::kHold);
    EXPECT_EQ(std::vector<int>{1}, listener.flags);
    text.PostTextEvent(0, EventPosting::kFlush);
    EXPECT_EQ((std::vector<int>{1, 8}), listener.flags);
}

// The 1 is posted before there is a listener and must be dropped even though it asks to be held.
// Had it been kept, the later flush would deliver 3 instead of 2.
TEST_F(KVFolioTextViewTest, EventsWithoutListenerOrWhileOffAreDropped) {
    KVFolioText text;
    text.PostTextEvent(1, EventPosting::kHold);
    EventRecorder listener;
    text.SetTextListener(&listener);
    text.PostTextEvent(2, EventPosting::kFlush);
    EXPECT_EQ(std::vector<int>{2}, listener.flags);
}

TEST_F(KVFolioTextViewTest, DrawingSuspensionNestsAndNeverGoesBelowZero) {
    KVFolioText text;
    text.SuspendDrawing();
    text.SuspendDrawing();
    // While drawing is suspended the mode answered is 0 whatever is passed in; otherwise the
    // argument comes back unchanged.
    EXPECT_EQ(0, text.GetDrawMode(5));
    text.ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_TRUE(text.IsDrawingSuspended());
    text.ResumeDrawing(KVFolioText::Redraw::kNo);
    // One resume more than there were suspensions. If the count fell to -1 here, the single
    // suspension further down would only bring it back to 0 and drawing would stay on.
    text.ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_FALSE(text.IsDrawingSuspended());
    EXPECT_EQ(5, text.GetDrawMode(5));
    text.SuspendDrawing();
    EXPECT_TRUE(text.IsDrawingSuspended());
}

TEST_F(KVFolioTextViewTest, AnInvalidSurfaceLeavesTheDocumentOnTheDefaultPort) {
    KVFolioText text;
    const KVPaintSurface surface = OffscreenSurface({0, 0, 200, 100});
    text.SetPaintSurface(surface);
    ASSERT_NE(nullptr, std::as_const(text).GetPaintSurface());
    // The text and the caller's surface refer to the same implementation, so the surface is still
    // kept even though the document does not draw into it.
    EXPECT_EQ(surface.GetImp(), std::as_const(text).GetPaintSurface()->GetImp());
    EXPECT_TRUE(TextEngine::GetAttributes(text.GetEngineRef()) & TextEngine::kAttrBorrowedPort);
}

// The engine port of a graphics object's context was left installed after drawing, so later
// drawing brackets reached a context that only lived for the one drawing.
TEST_F(KVFolioTextViewTest, DrawingThroughAGraphicsObjectPutsThePortBack) {
    // Static so that the lambda can read it without a capture.
    static TextEngine::PortGraphics* lent = nullptr;
    lent = TextEngine::NewBitmapContext({0, 0, 20, 20});
    ASSERT_NE(nullptr, lent);
    KVFolioUtils::SetGraphicsContextSource([](const KVGraphics&) -> void* { return lent; });
    {
        KVFolioText text;
        InsertText(text.GetEngineRef(), "hello");
        void* before = TextEngine::GetPortContext(text.GetEngineRef());
        KVGraphics graphics(std::make_unique<kvtest::FakeGraphicsImp>());
        // Needed for the check to mean anything: outside such a scope DrawWithGraphics does not
        // draw, and there would be no port to put back.
        const KVFolioUtils::ExternalDrawingScope drawing(text.GetEngineRef());
        text.DrawWithGraphics(graphics);
        EXPECT_EQ(before, TextEngine::GetPortContext(text.GetEngineRef()));
    }
    // The source is removed before the bitmap context is released, so no later drawing can be
    // handed a context that is gone. The text itself has already been destroyed at the end of the
    // block above.
    KVFolioUtils::SetGraphicsContextSource(nullptr);
    TextEngine::ReleaseBitmapContext(lent);
}

// One vertical unit is announced even for a single short line. As with the zoom, the notification
// comes at once and the listener's event waits for a flush.
TEST_F(KVFolioTextViewTest, ScrollingByUnitsAnnouncesTheNewPosition) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "hello");
    EventRecorder listener;
    text.SetTextListener(&listener);
    FolioTesting::FTNotificationCounter posts("Scroll Position Changed", text.GetSubjectSender());
    text.ScrollByVerbs(0, 1);
    EXPECT_EQ(1, posts.count);
    text.PostTextEvent(0, EventPosting::kFlush);
    EXPECT_EQ(std::vector<int>{KVTextEvent::kScrollPositionChanged}, listener.flags);
}

TEST_F(KVFolioTextViewTest, AShortTextHasOnePage) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "one\rtwo");
    EXPECT_EQ(1, text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    EXPECT_EQ(1, text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut));
    EXPECT_GT(text.GetDocumentHeight(), 0);
}

// The gap is stored as given: a negative value comes back as -3 and is not raised to zero.
TEST_F(KVFolioTextViewTest, DocumentOptionIsThePageGap) {
    KVFolioText text;
    text.SetDocumentOption(24);
    EXPECT_EQ(24, text.GetDocumentOption());
    text.SetDocumentOption(-3);
    EXPECT_EQ(-3, text.GetDocumentOption());
}

TEST_F(KVFolioTextViewTest, OffsetsAtPointsAndRangeBoundsFollowTheText) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "abcd");
    EXPECT_EQ(0, text.GetOffsetAtPoint({0, 0}));
    // The point lies to the right of the four characters but still inside the 100-point view, so
    // it answers the end of the text, 4.
    EXPECT_EQ(4, text.GetOffsetAtPoint({95, 5}));
    const KVGenericRect<int> two = text.GetRangeBounds(KVRangeSpec(0, 2), KVFolioText::RectOrigin::kDocument,
                                                       KVFolioText::RectUnits::kView);
    const KVGenericRect<int> three = text.GetRangeBounds(
        KVRangeSpec(0, 3), KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kView);
    // The last character is left out: a range of two measures one character.
    EXPECT_EQ(text.GetCharacterRect(KVRangeSpec(0)).width, two.width);
    EXPECT_LT(two.width, three.width);
}

TEST_F(KVFolioTextViewTest, ViewRectanglesComeToDocumentUnitsThroughTheZoom) {
    KVFolioText text;
    text.SetZoomLevel(2000);
    // At 2000 the view is twice the document size, so position and size are both halved: 20, 40,
    // 100, 200 become 10, 20, 50, 100.
    EXPECT_EQ((KVGenericRect<int>{10, 20, 50, 100}), text.ScaleRectToDocument({20, 40, 100, 200}));
}

TEST_F(KVFolioTextViewTest, PlainDrawingFollowsThePrintingAttribute) {
    KVFolioText text;
    EXPECT_FALSE(text.IsPlainDrawing());
    // The bit is added to the attributes already set, so the change in the answer comes from this
    // bit alone.
    TextEngine::SetAttributes(text.GetEngineRef(), TextEngine::GetAttributes(text.GetEngineRef()) | 0x200000);
    EXPECT_TRUE(text.IsPlainDrawing());
}

// The first NotifyPane gives one change, and the first Invalidate gives one prepare and one done.
// After the suspension both calls are silent, so all three counts stay at 1.
TEST_F(KVFolioTextViewTest, ThePaneHearsOfChangesAndBracketsOnlyWhileDrawingRuns) {
    struct Notes : CountingPane {
        void NotifyChange(int, int) override { ++changes; }
        int changes = 0;
    } pane;
    KVFolioText text;
    text.SetPane(&pane);
    text.NotifyPane(1, 2);
    text.Invalidate();
    text.SuspendDrawing();
    text.NotifyPane(1, 2);
    text.Invalidate();
    EXPECT_EQ(1, pane.changes);
    EXPECT_EQ(1, pane.prepared);
    EXPECT_EQ(1, pane.done);
}

TEST_F(KVFolioTextViewTest, PointConversionsAreTheSurfaces) {
    KVFolioText text;
    const KVGenericPoint<int> point{7, 9};
    // With no surface set, the point comes back unchanged.
    EXPECT_EQ(point, text.ViewToWindow(point));
    text.SetPaintSurface(OffscreenSurface({0, 0, 200, 100}));
    EXPECT_EQ((KVGenericRect<int>{0, 0, 200, 100}), text.GetSurfaceBounds());
    // The offscreen surface answers the point to the screen and the zero point otherwise.
    EXPECT_EQ(point, text.ViewToScreen(point));
    EXPECT_EQ((KVGenericPoint<int>{}), text.ViewToWindow(point));
    EXPECT_EQ((KVGenericPoint<int>{}), text.WindowToView(point));
}

TEST_F(KVFolioTextViewTest, SeveralRangesBecomeTheSelection) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "one two three");
    text.SetSelections({{0, 3}, {8, 13}});
    // GetSelection answers one span from the first start to the last end, so the unselected gap
    // 3-8 lies inside 0-13.
    EXPECT_EQ(Range(0, 13), text.GetSelection());
}

TEST_F(KVFolioTextViewTest, AClickAtAPointPlacesTheCaret) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "abcd");
    // The caret starts away from 0, so the result below can only come from the click.
    text.SetSelection(KVRangeSpec(2), CaretDisplay::kHidden);
    text.SelectAtPoint({0, 2});
    EXPECT_EQ(Range(0, 0), text.GetSelection());
}

TEST_F(KVFolioTextViewTest, HitTestTellsSelectionTextAndOutside) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "abcdefgh");
    text.SetPaintSurface(OffscreenSurface({0, 0, 100, 50}));
    text.SetVisibleRect({0, 0, 100, 50});
    text.SetSelection(KVRangeSpec(0, 4), CaretDisplay::kHidden);
    const KVGenericRect<int> first = text.GetCharacterRect(KVRangeSpec(0));
    // Points are derived from measured character rectangles, one point in from the left edge and
    // at half height, so the test does not depend on the metrics of a particular font.
    const KVGenericPoint<int> inSelection{first.x + 1, first.y + first.height / 2};
    const KVGenericRect<int> last = text.GetCharacterRect(KVRangeSpec(7));
    const KVGenericPoint<int> onText{last.x + 1, last.y + last.height / 2};
    EXPECT_EQ(KVFolioText::HitArea::kSelection, text.HitTest(inSelection));
    EXPECT_EQ(KVFolioText::HitArea::kText, text.HitTest(onText));
    // An x of 150 is beyond the surface and visible area, both 100 wide.
    EXPECT_EQ(KVFolioText::HitArea::kOutside, text.HitTest({150, 10}));
    // With the selection reduced to a caret, the point that counted as selected before is now
    // plain text.
    text.SetSelection(KVRangeSpec(0), CaretDisplay::kHidden);
    EXPECT_EQ(KVFolioText::HitArea::kText, text.HitTest(inSelection));
}

TEST_F(KVFolioTextViewTest, TheSelectionStartIsTheVisibleStartingPoint) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "abcdefgh");
    text.SetVisibleRect({0, 0, 100, 50});
    text.SetSelection(KVRangeSpec(3, 5), CaretDisplay::kHidden);
    // The start of the visible selection is answered, not its middle.
    EXPECT_EQ(3, text.GetSelectionOrVisibleMiddle());
}

TEST_F(KVFolioTextViewTest, AnUnpaginatedTextLiesOnItsFirstPage) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "one\rtwo\r");
    text.SetPaintSurface(OffscreenSurface({0, 0, 100, 50}));
    // The offsets are the start of the text, a place inside the second paragraph, and 8, the end,
    // which follows the last return and has no character of its own.
    for (const int offset : {0, 5, 8}) {
        EXPECT_EQ(0, text.GetPageIndexAt(KVRangeSpec(offset), KVFolioText::PageLayout::kLayOut)) << offset;
        EXPECT_EQ(KVString("1"),
                  text.GetPageLabelAt(KVRangeSpec(offset), KVFolioText::PageLayout::kAsLaidOut));
    }
    EXPECT_TRUE(text.HasPage(0));
    EXPECT_FALSE(text.HasPage(1));
    EXPECT_EQ(0, text.GetFirstVisiblePage());
    EXPECT_EQ(0, text.GetLastVisiblePage());
}

// Counts the hook that runs when a draw is really carried out, which is how the test below tells a
// drawn text from a skipped one.
class FinishCountingText : public KVFolioText {
public:
    void OnEditingFinished() override { ++finished; }
    int finished = 0;
};

TEST_F(KVFolioTextViewTest, TextIsDrawnOnlyWhileAViewDrawsIt) {
    FinishCountingText text;
    InsertText(text.GetEngineRef(), "hello");
    KVGraphics graphics(std::make_unique<kvtest::FakeGraphicsImp>());
    text.DrawRect(graphics, {0, 0, 50, 20});
    text.DrawWithGraphics(graphics);
    // Both calls return without drawing because no external drawing scope is open. The same two
    // calls inside the scope then count one each.
    EXPECT_EQ(0, text.finished);
    const KVFolioUtils::ExternalDrawingScope drawing(text.GetEngineRef());
    text.DrawRect(graphics, {0, 0, 50, 20});
    text.DrawWithGraphics(graphics);
    EXPECT_EQ(2, text.finished);
}

TEST_F(KVFolioTextViewTest, APlainTextDrawsNoPageExtrasAndKeepsNoWatermark) {
    KVFolioText text;
    KVGraphics graphics(std::make_unique<kvtest::FakeGraphicsImp>());
    // False tells the caller that nothing was drawn, even for the last page. The base text also
    // ignores a watermark that is set, so "DRAFT" does not read back.
    EXPECT_FALSE(text.DrawPageExtras(graphics, 0, {0, 0, 100, 100}, KVFolioText::PageKind::kLast));
    text.SetWatermarkText(KVString("DRAFT"));
    EXPECT_EQ(KVString(), text.GetWatermarkText());
}

// A surface with a window behind it, drawing into no context of its own.
class ShownSurface : public KVPaintSurfaceOffscreen {
public:
    using KVPaintSurfaceOffscreen::KVPaintSurfaceOffscreen;
    // The one difference from the plain offscreen surface, which the text treats as invalid and
    // does not draw into.
    bool IsValid() const override { return true; }
};

TEST_F(KVFolioTextViewTest, AShownSurfaceSetsTheVisibleAreaAndScrollSteps) {
    KVFolioText text;
    text.SetPaintSurface(KVPaintSurface(std::make_unique<ShownSurface>(KVGenericRect<int>{0, 0, 300, 90})));
    TextEngine::Rect visible{};
    TextEngine::GetShapeBounds(TextEngine::GetVisibleArea(text.GetEngineRef()), &visible);
    // The engine's rectangle lists top, left, bottom, right, so a surface 300 wide and 90 high
    // reads 0, 0, 90, 300.
    EXPECT_EQ((TextEngine::Rect{0, 0, 90, 300}), visible);
    // hSlop starts at -1 because its expected value is 0: the check passes only if the call really
    // writes it.
    std::int16_t h = 0, v = 0, hSlop = -1, vSlop = 0;
    TextEngine::GetScrollParams(text.GetEngineRef(), &h, &v, &hSlop, &vSlop);
    EXPECT_EQ(32, h);
    EXPECT_EQ(32, v);
    EXPECT_EQ(0, hSlop);
    EXPECT_EQ(30, vSlop);
}

TEST_F(KVFolioTextViewTest, SurfaceFlagsFollowOrCentreTheView) {
    KVFolioText follows;
    // Both flags, and the zoom below, are set before the surface, since the view is placed when
    // the surface arrives and is read straight afterwards.
    follows.SetViewFollowsSurface(true);
    follows.SetPaintSurface(
        KVPaintSurface(std::make_unique<ShownSurface>(KVGenericRect<int>{0, 0, 300, 90})));
    EXPECT_EQ(300, follows.GetViewRect().width);

    KVFolioText centred;
    centred.SetCenterHorizontally(true);
    centred.SetZoomLevel(2000);
    centred.SetPaintSurface(
        KVPaintSurface(std::make_unique<ShownSurface>(KVGenericRect<int>{0, 0, 400, 90})));
    // 400 points at 200 % hold 200 document points: the 100-point view starts at 50.
    EXPECT_EQ(50, centred.GetViewRect().x);
}

TEST_F(KVFolioTextViewTest, ACaretIsDrawnShownOnlyWhenAsked) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "hello");
    const KVFolioUtils::ExternalDrawingScope drawing(text.GetEngineRef());
    text.SetSelection(KVRangeSpec(2), CaretDisplay::kHidden);
    EXPECT_EQ(0, TextEngine::IsCaretShown(text.GetEngineRef()));
    text.SetSelection(KVRangeSpec(3), CaretDisplay::kShown);
    EXPECT_EQ(1, TextEngine::IsCaretShown(text.GetEngineRef()));
}

TEST_F(KVFolioTextViewTest, TheSelectionRegionCoversTheHighlight) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "abcdefgh");
    text.SetVisibleRect({0, 0, 100, 50});
    text.SetSelection(KVRangeSpec(2), CaretDisplay::kHidden);
    // A caret highlights nothing, so its region is empty.
    EXPECT_TRUE(text.GetSelectionRegion()->IsEmpty());
    text.SetSelection(KVRangeSpec(1, 4), CaretDisplay::kHidden);
    const KVGenericRect<int> bounds = text.GetSelectionRegion()->GetBounds();
    const KVGenericRect<int> second = text.GetCharacterRect(KVRangeSpec(1));
    EXPECT_EQ(second.x, bounds.x);
    // The range covers three characters. Asking for more than two widths of the first one leaves
    // room for letters of unequal width.
    EXPECT_GT(bounds.width, 2 * second.width);
    // The whole highlight is inside the visible area, so cutting the region to that area changes
    // nothing.
    EXPECT_EQ(bounds, text.GetVisibleSelectionRegion()->GetBounds());
}

// A zoom beyond the 16 bits of the scale's numerator used to wrap (70000 read back as 4464) and a
// zoom of 0 shrank the text to nothing.
TEST_F(KVFolioTextViewTest, AZoomTheScaleCannotHoldIsRefused) {
    KVFolioText text;
    text.SetZoomLevel(1500);
    for (const int zoom : {0, -100, 70000}) {
        EXPECT_THROW(text.SetZoomLevel(zoom), KVException) << zoom;
        // A refused zoom must leave the earlier one in force, so the check comes after each throw.
        EXPECT_EQ(1500, text.GetZoomLevel()) << zoom;
    }
    // The largest value 16 bits can hold is still accepted.
    text.SetZoomLevel(65535);
    EXPECT_EQ(65535, text.GetZoomLevel());
}

// Keeps the last text change reported to the paragraph data. The starting position of -1 is no
// valid offset, so a change reported at 0 can be told from no report at all.
class ChangeRecorder : public KVNullParagraphDataMgr {
public:
    void OnTextChanged(int delta, const KVPositionSpec& position) override {
        lastDelta = delta;
        // The position is turned into an offset during the call, against the text as it is at that
        // moment.
        lastPosition = position.GetOffset(*text);
    }
    // Not owned. It is dereferenced on every reported change, so it must be set before the text is
    // first edited; RecordingText does this in its constructor.
    KVFolioText* text = nullptr;
    int lastDelta = 0;
    int lastPosition = -1;
};

class RecordingText : public KVFolioText {
public:
    RecordingText() { recorder.text = this; }
    // Hands out the address of a member, so the recorder lives as long as this text and must not
    // be deleted by whoever receives it.
    KVAbstractParagraphDataMgr* ProvideParagraphDataMgr() override { return &recorder; }
    ChangeRecorder recorder;
};

TEST_F(KVFolioTextViewTest, TextChangesReachTheParagraphData) {
    RecordingText text;
    InsertText(text.GetEngineRef(), "hello");
    EXPECT_EQ(5, text.recorder.lastDelta);
    EXPECT_EQ(0, text.recorder.lastPosition);
    // The argument order differs between the two methods: the text takes offset then delta, while
    // the recorder takes delta then position. Here 3 is the offset and -2 the delta, a removal of
    // two characters.
    text.OnTextChanged(3, -2);
    EXPECT_EQ(-2, text.recorder.lastDelta);
    EXPECT_EQ(3, text.recorder.lastPosition);
}

TEST_F(KVFolioTextViewTest, ALineRectSpansTheLineOfTheOffset) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "ab\rcdef\r");
    using O = KVFolioText::RectOrigin;
    using U = KVFolioText::RectUnits;
    // Offset 1 is in "ab" and offset 4 is in "cdef", which starts at 3 after the return.
    const KVGenericRect<int> first = text.GetLineRect(O::kDocument, U::kView, KVRangeSpec(1));
    const KVGenericRect<int> second = text.GetLineRect(O::kDocument, U::kView, KVRangeSpec(4));
    EXPECT_GT(second.y, first.y);
    EXPECT_GE(second.width, 1);
    EXPECT_EQ(first.y, text.GetCharacterRect(KVRangeSpec(0)).y);
    text.SetZoomLevel(2000);
    const KVGenericRect<int> zoomed = text.GetLineRect(O::kDocument, U::kView, KVRangeSpec(4));
    // View units grow with the zoom, so at 2000 the line lies twice as far down. Document units do
    // not: the last check gets the rectangle measured at 1000 again.
    EXPECT_EQ(2 * second.y, zoomed.y);
    EXPECT_EQ(second, text.GetLineRect(O::kDocument, U::kDocument, KVRangeSpec(4)));
}

// For these moves true means the selection stayed where it was, the opposite of a character move.
// Code that handles both kinds must not treat the answer alike.
TEST_F(KVFolioTextViewTest, WordAndLineMovesAnswerWhetherTheSelectionStayed) {
    using M = KVFolioText::CaretMove;
    using D = KVFolioText::Direction;
    using E = KVFolioText::Extension;
    KVFolioText text;
    InsertText(text.GetEngineRef(), "one two\rthree");
    text.SetSelection(KVRangeSpec(0), CaretDisplay::kHidden);
    EXPECT_FALSE(text.MoveCaret(M::kWord, D::kForward, E::kMove));
    EXPECT_GT(text.GetSelection().start, 0);
    text.SetSelection(KVRangeSpec(1), CaretDisplay::kHidden);
    EXPECT_FALSE(text.MoveCaret(M::kLine, D::kForward, E::kMove));
    // The second line starts at 8, after "one two" and its return. Moving down from offset 1 must
    // land beyond that start, not on it.
    EXPECT_GT(text.GetSelection().start, 8);
    text.SetSelection(KVRangeSpec(0), CaretDisplay::kHidden);
    // The caret is already at the start of the text, so the move changes nothing and the answer is
    // true.
    EXPECT_TRUE(text.MoveCaret(M::kTextEdge, D::kBackward, E::kMove));
}

}  // namespace
