/*
 * Turns requests to show an offset, a range, the caret or a position into engine scroll calls on
 * the text's document. Range and caret requests compare rectangles in view or screen coordinates,
 * and distances worked out from those rectangles are converted to document units before the engine
 * gets them. Events and notifications follow the scroll, and which of them are sent differs from
 * method to method. A change of the maximum either clamps the position at once or sets a flag that
 * ClampAfterSuspension acts on later.
 */
#include "FolioText/Display/KVFolioTextScroller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVCaretHiddenScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"
#include "engine/layout/TELineNumbers.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TEPositions.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

using namespace TextEngine;

namespace {

constexpr int kScrollEvent = 8;
// The range's start goes a sixth of the way into the free band.
constexpr int kBandFraction = 6;

// A set bit of the document's second attributes turns automatic scrolling off on its axis.
std::int64_t AutoScrollOffBit(KVFolioTextScroller::Axis axis) {
    return axis == KVFolioTextScroller::Axis::kHorizontal ? kAttr2NoHorizontalAutoScroll
                                                          : kAttr2NoVerticalAutoScroll;
}

KVScopedDrawPrep::Arming DrawingWhen(std::int64_t drawMode) {
    return drawMode != 0 ? KVScopedDrawPrep::Arming::kArmed : KVScopedDrawPrep::Arming::kDisarmed;
}

// The amount (one axis) that moves [low, high) inside [targetLow, targetHigh).
int FittingAmount(int low, int high, int targetLow, int targetHigh) {
    if (low < targetLow) return targetLow - low;
    // A span too long for the target is lined up at its low end: for [50, 200) in [0, 100) the
    // candidates are -100 and -50, and the larger one puts the start at 0.
    if (high > targetHigh) return std::max(targetHigh - high, targetLow - low);
    return 0;
}

// The middle band of the view that a range's start is moved into: an eighth off the top and the
// bottom, and a quarter off each side unless the start lies inside the view horizontally.
KVGenericRect<int> MiddleBand(const KVGenericRect<int>& view, const KVGenericRect<int>& start) {
    const int eighth = view.height / 8;
    KVGenericRect<int> band{view.x, view.y + eighth, view.width, view.height - 2 * eighth};
    // The comparisons are strict, so a start that touches a side edge counts as outside. For a 400
    // by 800 view at the origin the band then runs from 100 to 300 across and from 100 to 700
    // down.
    const bool insideHorizontally = start.x > view.x && start.Right() < view.Right();
    if (!insideHorizontally) {
        band.x = view.x + view.width / 4;
        band.width = view.width - 2 * (view.width / 4);
    }
    return band;
}

int LineOf(MemoryRef document, int offset) {
    return static_cast<int>(LineNumberAt(document, offset, LineStartOffset::kStartsLine));
}

}  // namespace

KVFolioTextScroller::KVFolioTextScroller(KVFolioText& text) : mText(text) {
    // A scroller is registered for its whole life, even one made for a single key, so the
    // destructor has to take it out again.
    KVNotificationCenter::GetInstance().AddObserver(this, KVFolioText::kMaxScrollMayHaveChanged,
                                                    std::as_const(mText).GetSubjectSender());
}

KVFolioTextScroller::~KVFolioTextScroller() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

std::int64_t KVFolioTextScroller::VerbForCode(int code) {
    // The code is the index: 1 gives minus one unit and 4 plus one page. Code 0, negative codes
    // and codes from 7 up scroll nothing.
    static constexpr std::array<std::int64_t, 7> kVerbs{kScrollNone, -kScrollUnit, kScrollUnit, -kScrollPage,
                                                        kScrollPage, kScrollHome,  kScrollEnd};
    return code >= 1 && code < static_cast<int>(kVerbs.size()) ? kVerbs[code] : kScrollNone;
}

std::int64_t KVFolioTextScroller::DrawMode() const {
    return mText.GetDrawMode(1);
}

void KVFolioTextScroller::PostScrollPositionChanged() const {
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kScrollPositionChanged,
                                                         std::as_const(mText).GetSubjectSender());
}

void KVFolioTextScroller::ScrollToSelection() {
    // Shows the selection's start whichever end is moving, and posts no event or notification from
    // here.
    ScrollToOffset(mText.GetEngineRef(), mText.GetSelection().start, 0, 0, LineAlignment::kNone, DrawMode());
}

void KVFolioTextScroller::TrackCaret() {
    if (!IsVerticalAutoScroll()) return;
    const int target = CaretTarget();
    if (target < 0) return;
    bool scrolled = false;
    {
        // The batch ends with this block, so the event, the notification and the redraw below come
        // after it has closed.
        const KVTextUpdateScope batch(mText, false);
        const KVGenericPoint<int> before = GetScrollPosition();
        // The order of the two tests matters: the position is read again only after the scroll has
        // run. A scroll that ends where it began counts as none, and nobody is told.
        scrolled =
            ScrollToOffset(mText.GetEngineRef(), target, 0, 1, LineAlignment::kNone, DrawMode()) != 0 &&
            GetScrollPosition() != before;
    }
    if (!scrolled) return;
    mText.PostTextEvent(kScrollEvent, KVFolioText::EventPosting::kHold);
    PostScrollPositionChanged();
    mText.Redraw();
}

// The moving end, nudged back onto its line when it sits at a line edge that lies off screen.
int KVFolioTextScroller::CaretTarget() {
    const MemoryRef document = mText.GetEngineRef();
    const KVGenericRange<int> selection = mText.GetSelection();
    int anchor = selection.start;
    {
        // The anchor is copied out so that the lock is gone before the engine calls below.
        const MemoryLock lock(document);
        anchor = static_cast<int>(lock.As<Document>()->selectionAnchor);
    }
    // The moving end is the one the anchor is not on: a selection from 5 to 9 with its anchor at 9
    // moves at 5. In an empty selection both are the same offset.
    const int moving = anchor == selection.start ? selection.end : selection.start;
    if (anchor == moving) {
        // The engine's caret spans its line: cheaper than the drawn caret, and never smaller.
        Rect caret{};
        GetCaretRect(document, moving, &caret);
        // The engine's caret is in document units and the visible bounds are in view units, so the
        // caret is scaled before the two are compared.
        ScalingRecord scaling{};
        GetScaling(document, &scaling);
        const KVGenericRect<int> shown =
            KVFolioUtils::EngineRectToRect(KVFolioUtils::DocumentToViewRect(scaling, caret));
        return VisibleBounds().Contains(shown) ? -1 : moving;
    }
    const KVGenericRect<int> character = mText.GetCharacterRect(KVRangeSpec(moving));
    // With the anchor at 3 and the moving end at 12, the target becomes 11 if both 11 and 12 are
    // on one line and the character at 12 lies wholly left of 0. The test for moving > 0 keeps the
    // offset before it from being negative.
    if (anchor < moving && moving > 0 && LineOf(document, moving) == LineOf(document, moving - 1) &&
        character.Right() < 0)
        return moving - 1;
    // The mirror case for a selection extended backwards: the limit is the visible right edge and
    // the step is one offset forward.
    if (moving < anchor && LineOf(document, moving) == LineOf(document, moving + 1) &&
        character.Right() > VisibleBounds().Right())
        return moving + 1;
    return moving;
}

KVGenericRect<int> KVFolioTextScroller::VisibleBounds() const {
    Rect bounds{};
    GetShapeBounds(GetVisibleArea(mText.GetEngineRef()), &bounds);
    return KVFolioUtils::EngineRectToRect(bounds);
}

void KVFolioTextScroller::ScrollRangeIntoView(int mode, const KVRangeSpec& spec) {
    const std::int64_t drawMode = DrawMode();
    // Opened before the early returns, so each of them also closes the bracket.
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane(), DrawingWhen(drawMode));
    const KVGenericRange<int> range = mText.ResolveRange(spec);
    if (range.IsUnresolved()) return;
    const int start = range.start;
    KVGenericRect<int> view = VisibleBounds();
    // The rectangle and the scroll below depend on where the start falls, so layout is brought up
    // to it first.
    mText.LayoutUpTo(KVPositionSpec(start));
    const MemoryRef document = mText.GetEngineRef();
    if (mode == kRangeWithMargins) {
        // An empty view could give margins of 0, so the size comes from the bounds of the visible
        // range instead.
        if (view.IsEmpty()) {
            const KVGenericRect<int> visible = mText.GetRangeBounds(
                KVVisibleRangeSpec(), KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kView);
            view.width = visible.width;
            view.height = visible.height;
        }
        // The margins are a third of the view on each axis: 600 by 300 gives 200 and 100.
        ScrollToOffset(document, start, static_cast<std::int16_t>(view.width) / 3,
                       static_cast<std::int16_t>(view.height) / 3, LineAlignment::kNone, drawMode);
        PostScrollPositionChanged();
        return;
    }
    const KVGenericRect<int> startRect = mText.GetCharacterRect(KVRangeSpec(start));
    // The two top modes ask for a place, so they scroll even when the start is visible; other
    // modes leave a start that is wholly in view where it is.
    if (mode != kRangeAtTop && mode != kRangeBelowTop && view.Contains(startRect)) return;
    const KVGenericRect<int> band = MiddleBand(view, startRect);
    int dx = 0;
    // The amounts say how far the content moves: a start at y 500 under a view top of 0 gives
    // -500. Only kRangeIntoMiddle sets a horizontal amount as well.
    int dy = view.y - startRect.y;
    if (mode == kRangeBelowTop) {
        dy = band.y - startRect.y;
    } else if (mode == kRangeIntoMiddle) {
        dx = FittingAmount(startRect.x, startRect.Right(), band.x, band.Right());
        dy = FittingAmount(startRect.y, startRect.Bottom(), band.y, band.Bottom());
    }
    // The rectangles are in view units; the engine scrolls in document units.
    ScrollByAmount(document, ToDocumentUnits(dx), ToDocumentUnits(dy), drawMode);
    PostScrollPositionChanged();
}

void KVFolioTextScroller::ScrollByVerbs(int horizontalVerb, int verticalVerb) {
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane());
    // An unknown code on one axis leaves that axis still while the other scrolls.
    ScrollByUnits(mText.GetEngineRef(), VerbForCode(horizontalVerb), VerbForCode(verticalVerb), 0);
}

void KVFolioTextScroller::ScrollBy(int dx, int dy) {
    {
        const KVTextUpdateScope batch(mText, true);
        ScrollByAmount(mText.GetEngineRef(), dx, dy, DrawMode());
    }
    mText.PostTextEvent(kScrollEvent, KVFolioText::EventPosting::kHold);
}

void KVFolioTextScroller::KeepRangeClearOfRect(const KVGenericRect<int>& screenRect,
                                               const KVRangeSpec& spec) {
    const std::int64_t drawMode = DrawMode();
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane(), DrawingWhen(drawMode));
    const KVGenericRange<int> range = mText.ResolveRange(spec);
    if (range.IsUnresolved()) return;
    // The surface and the character are brought to screen coordinates because screenRect is
    // already in them.
    const KVGenericRect<int> surface = ToScreen(mText.GetSurfaceBounds());
    mText.LayoutUpTo(KVPositionSpec(range.end));
    const KVGenericRect<int> start = ToScreen(mText.GetCharacterRect(KVRangeSpec(range.start)));
    // Only the start of the range is tested; an end hidden by the rectangle causes no scroll.
    if (surface.Contains(start) && !start.Intersects(screenRect)) return;
    const int amount = ClearingAmount(screenRect, surface, start.y);
    // With an amount of 0 the scroll is skipped, but the event below is still posted.
    if (amount != 0) ScrollByAmount(mText.GetEngineRef(), 0, amount, drawMode);
    mText.PostTextEvent(kScrollEvent, KVFolioText::EventPosting::kHold);
}

int KVFolioTextScroller::ClearingAmount(const KVGenericRect<int>& screenRect,
                                        const KVGenericRect<int>& surface, int startTop) const {
    // A rectangle that reaches past the surface's edge leaves no room on that side, not a negative
    // amount.
    const int above = std::max(screenRect.y - surface.y, 0);
    const int below = std::max(surface.Bottom() - screenRect.Bottom(), 0);
    int amount = 0;
    if (above > below) {
        const int band = above / kBandFraction;
        // With a surface from 0 to 900 and a rectangle from 600 to 700, the room above is 600 and
        // the band 100. A start at 650 is past 500, so the amount is -550 and the start lands at
        // 100.
        if (startTop <= surface.y || startTop >= screenRect.y - band) amount = surface.y + band - startTop;
    } else {
        // Equal room on both sides also ends up here. With the same surface and a rectangle from
        // 100 to 300 the band is 100, and a start at 200 moves by 200 to 400.
        const int band = below / kBandFraction;
        if (startTop <= screenRect.Bottom() || startTop >= surface.Bottom() - band)
            amount = screenRect.Bottom() + band - startTop;
    }
    return ToDocumentUnits(amount);
}

int KVFolioTextScroller::ToDocumentUnits(int amount) const {
    ScalingRecord scaling{};
    GetScaling(mText.GetEngineRef(), &scaling);
    // A factor of 0 is taken as no scaling, so the amount passes unchanged.
    if (scaling.factor == 0) return amount;
    std::int64_t value = amount;
    // The negated factor runs the engine's scaling backwards, from view to document units.
    ScaleValue(-scaling.factor, 0, &value);
    return static_cast<int>(value);
}

KVGenericRect<int> KVFolioTextScroller::ToScreen(const KVGenericRect<int>& rect) const {
    // Both corners are converted and the size is their difference, so it stays right if the
    // conversion scales as well as shifts.
    const KVGenericPoint<int> topLeft = mText.ViewToScreen({rect.x, rect.y});
    const KVGenericPoint<int> bottomRight = mText.ViewToScreen({rect.Right(), rect.Bottom()});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

KVGenericPoint<int> KVFolioTextScroller::GetScrollPosition() {
    Point position{};
    TextEngine::GetScrollPosition(mText.GetEngineRef(), &position);
    return {static_cast<int>(position.h), static_cast<int>(position.v)};
}

void KVFolioTextScroller::SetScrollPosition(const KVGenericPoint<int>& position) {
    {
        const KVTextUpdateScope batch(mText, true);
        SetScrollPositionRaw(position);
    }
    mText.PostTextEvent(kScrollEvent, KVFolioText::EventPosting::kHold);
    PostScrollPositionChanged();
}

void KVFolioTextScroller::SetScrollPositionRaw(const KVGenericPoint<int>& position) {
    const KVGenericPoint<int> current = GetScrollPosition();
    // The engine takes a relative amount with the opposite sign: going from 100 to 250 passes
    // -150. Draw mode 0 means nothing is drawn here, which is why SetScrollPosition wraps this
    // call in a redrawing batch.
    ScrollByAmount(mText.GetEngineRef(), current.x - position.x, current.y - position.y, 0);
}

KVGenericPoint<int> KVFolioTextScroller::GetMaxScrollPosition() {
    std::int64_t h = 0;
    std::int64_t v = 0;
    TextEngine::GetMaxScroll(mText.GetEngineRef(), &h, &v);
    return {static_cast<int>(h), static_cast<int>(v)};
}

int KVFolioTextScroller::GetScrollParameter2() {
    // Parameter 2 is the vertical one and parameter 1 the horizontal one.
    return GetScrollParameter(Axis::kVertical);
}

int KVFolioTextScroller::GetScrollParameter1() {
    return GetScrollParameter(Axis::kHorizontal);
}

int KVFolioTextScroller::GetScrollParameter(Axis axis) const {
    std::int16_t h = 0;
    std::int16_t v = 0;
    GetScrollParams(mText.GetEngineRef(), &h, &v, nullptr, nullptr);
    return axis == Axis::kHorizontal ? h : v;
}

bool KVFolioTextScroller::IsHorizontalAutoScroll() {
    return IsAutoScroll(Axis::kHorizontal);
}

void KVFolioTextScroller::SetHorizontalAutoScroll(bool on) {
    SetAutoScroll(Axis::kHorizontal, on);
}

bool KVFolioTextScroller::IsVerticalAutoScroll() {
    return IsAutoScroll(Axis::kVertical);
}

void KVFolioTextScroller::SetVerticalAutoScroll(bool on) {
    SetAutoScroll(Axis::kVertical, on);
}

bool KVFolioTextScroller::IsAutoScroll(Axis axis) const {
    // The bits are off switches, so a clear bit means that scrolling is on.
    return (GetAttributes2(mText.GetEngineRef()) & AutoScrollOffBit(axis)) == 0;
}

void KVFolioTextScroller::SetAutoScroll(Axis axis, bool on) {
    const MemoryRef document = mText.GetEngineRef();
    const std::int64_t bits = GetAttributes2(document);
    const std::int64_t off = AutoScrollOffBit(axis);
    // The other attribute bits are written back as they were read.
    SetAttributes2(document, on ? bits & ~off : bits | off);
}

void KVFolioTextScroller::Notify(const KVNotification& notification) {
    if (notification.GetName() != KVFolioText::kMaxScrollMayHaveChanged) return;
    if (std::as_const(mText).IsDrawingSuspended()) {
        mClampDue = true;
        return;
    }
    // An immediate clamp also settles one still owed from a suspension, so ClampAfterSuspension
    // does not repeat it.
    mClampDue = false;
    if (ClampToMaximum()) PostScrollPositionChanged();
}

void KVFolioTextScroller::ClampAfterSuspension() {
    // With nested suspensions the flag stays set until a call comes after the last one has been
    // lifted.
    if (!mClampDue || std::as_const(mText).IsDrawingSuspended()) return;
    mClampDue = false;
    if (ClampToMaximum()) PostScrollPositionChanged();
}

bool KVFolioTextScroller::ClampToMaximum() {
    // The caret scope is opened inside the bracket and so ends before it. The result tells the
    // callers whether the position moved, and they post only then.
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane());
    const KVFolioUtils::CaretHiddenScope caretHidden(mText.GetEngineRef());
    return ClampScrollPosition(mText.GetEngineRef(), DrawMode()) != 0;
}
