// The text object's selection, view and caret geometry, pages and zoom, and its forwards to the
// collaborators that draw it, keep its paint surface, scroll it and send its text events.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVRectArray.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioTextScroller.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVIdleLayout.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEScroll.h"
#include "engine/edit/TEInsertText.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineNumbers.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TEPageTable.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

namespace {

// DrawCaret's verb that draws the caret shown.
constexpr std::int64_t kCaretVerbShow = 3;
// The largest numerator of a 16.16 scale.
constexpr int kMaxZoom = 0xFFFF;
// Text-event flags of this area.
constexpr int kEventAppearance = 4;
constexpr int kEventScroll = 8;

// The caret's display also decides whether the engine redraws the selection, so kHidden changes
// the selection without a redraw.
SelectionRedraw RedrawFor(KVFolioText::CaretDisplay caret) {
    return caret == KVFolioText::CaretDisplay::kShown ? SelectionRedraw::kYes : SelectionRedraw::kNo;
}

Rect ShapeBounds(Shape shape) {
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    return bounds;
}

// Moves from the end that lies in the direction of travel. From a selection of 3..7, forward gives
// a caret at 8 and backward a caret at 2; with kExtend the results are 3..8 and 2..7. At either
// edge of the text nothing is changed.
bool MoveByCharacter(KVFolioText& text, KVFolioText::Direction direction, KVFolioText::Extension extension) {
    KVGenericRange<int> range = text.GetSelection();
    const bool extend = extension == KVFolioText::Extension::kExtend;
    if (direction == KVFolioText::Direction::kForward) {
        if (range.end >= text.GetTextSize()) return false;
        ++range.end;
        if (!extend) range.start = range.end;
    } else {
        if (range.start <= 0) return false;
        --range.start;
        if (!extend) range.end = range.start;
    }
    text.SetSelection(KVRangeSpec(range), KVFolioText::CaretDisplay::kShown);
    return true;
}

// The engine has one command per movement, and extending is an extra bit in it, so the same
// command serves both a plain and an extending move.
bool MoveByEngineCommand(KVFolioText& text, std::int64_t command, KVFolioText::Extension extension) {
    const KVGenericRange<int> before = text.GetSelection();
    const std::int64_t extendBit =
        extension == KVFolioText::Extension::kExtend ? std::int64_t{kCaretExtend} : 0;
    TextEngine::MoveCaret(text.GetEngineRef(), command | extendBit, true);
    return text.GetSelection() == before;
}

// Types the arrow key through InsertText instead of moving the selection here, so the engine works
// out where the next line's caret belongs.
bool MoveByArrowKey(KVFolioText& text, KVFolioText::Direction direction, KVFolioText::Extension extension) {
    const KVGenericRange<int> before = text.GetSelection();
    const EngineSetting key = direction == KVFolioText::Direction::kForward ? kSettingDown : kSettingUp;
    // The key's character comes from the document's own settings, so it must be read for each
    // document and not written as a constant.
    const char16_t unit = static_cast<char16_t>(GetDocumentGlobals(text.GetEngineRef())->engineSettings[key]);
    const std::int64_t options = extension == KVFolioText::Extension::kExtend ? 1 : 0;
    InsertText(text.GetEngineRef(), &unit, 1, -1, 0, options, text.GetDrawMode(1));
    return text.GetSelection() == before;
}

bool SelectionHighlightHolds(KVFolioText& text, const KVGenericPoint<int>& point) {
    const KVGenericRange<int> selection = text.GetSelection();
    if (selection.IsEmpty()) return false;
    const KVGenericRange<int> visible = text.GetVisibleRange();
    // A selection wholly outside the visible range cannot lie under the point, so the highlight
    // region is not built for it. A selection that only touches the visible range goes on to the
    // exact test.
    if (selection.end < visible.start || selection.start > visible.end) return false;
    const Shape highlight = NewShape(GetMemoryGlobals(text.GetEngineRef()), nullptr);
    GetHighlightRegion(text.GetEngineRef(), nullptr, nullptr, highlight);
    ScalingRecord scaling{};
    GetScaling(text.GetEngineRef(), &scaling);
    const Point enginePoint = KVFolioUtils::PointToEnginePoint(point);
    const bool holds = PointInShape(highlight, &enginePoint, nullptr, nullptr, &scaling) != 0;
    // The shape belongs to this function and is released once the answer has been stored.
    DisposeShape(highlight);
    return holds;
}

// The surface's height is scaled to document units first, and only then is the scroll origin
// added. At double scale, a height of 300 with an origin of 1000 looks up the page at 1150.
int PageAtSurfaceEdge(KVFolioText& text, int viewY) {
    const KVGenericRect<int> edge = text.ScaleRectToDocument({0, viewY, 0, 0});
    const MemoryLock lock(text.GetEngineRef());
    Document* doc = lock.As<Document>();
    const Point point{edge.y + doc->visualOrigin.v, doc->visualOrigin.h};
    return static_cast<int>(PageIndexAtPoint(doc, &point, nullptr, nullptr, nullptr, nullptr, false));
}

// The page the text's lines as laid out reach (-1 for a text without blocks). Blocks end on pages in
// text order, but a block split off by typing has no lines until the layout reaches it (its end
// line is a cleared record, where every laid-out line is at least a line's last segment): the
// last block with lines tells how far the pages reach.
std::int64_t LastLaidOutPage(MemoryRef document) {
    const MemoryLock docLock(document);
    const MemoryRef blocks = docLock.As<Document>()->blocks;
    const std::int64_t count = blocks ? GetRecordCount(blocks) : 0;
    if (count == 0) return -1;
    const MemoryLock blocksLock(blocks);
    const TextBlock* all = blocksLock.As<TextBlock>();
    // The search stops at the first block even if that has no lines either, so a text that has not
    // been laid out answers with the first block's page.
    std::int64_t last = count - 1;
    while (last > 0 && all[last].endLine.flags == 0) --last;
    return all[last].endLine.container;
}

// The caller owns the region. An empty range gives an empty region without asking the engine.
std::unique_ptr<KVRegion> HighlightRegionOf(KVFolioText& text, const KVGenericRange<int>& range) {
    auto region = std::make_unique<KVRegion>();
    if (range.IsEmpty()) return region;
    const Shape highlight = NewShape(GetMemoryGlobals(text.GetEngineRef()), nullptr);
    const OffsetRange engineRange{range.start, range.end};
    GetHighlightRegion(text.GetEngineRef(), &engineRange, nullptr, highlight);
    ScalingRecord scaling{};
    GetScaling(text.GetEngineRef(), &scaling);
    KVRectArray rects;
    // The rectangles are copied out with the current scaling before the shape is released, so the
    // region does not depend on it afterwards.
    ShapeToRectList(highlight, 0, 0, &scaling, 0, nullptr, &rects);
    DisposeShape(highlight);
    *region = KVRegion(std::move(rects));
    return region;
}

}  // namespace

// ---- Selection ---------------------------------------------------------------------------

const void* KVFolioText::NotificationSender() const {
    return GetSubjectSender();
}

void KVFolioText::PostSelectionChanged() {
    KVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, NotificationSender());
}

// Sets the selection and tells observers, which SetSelection alone does not do. The drawing
// bracket stays open until the notification has been posted.
void KVFolioText::ChangeSelection(const KVRangeSpec& spec, CaretDisplay caret) {
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
    const KVGenericRange<int> from = GetSelection();
    const KVGenericRange<int> to = ResolveRange(spec);
    // Only an unchanged, non-empty selection is dropped silently. A caret set again at its own
    // offset still goes through and is announced, which ReassertCaret relies on.
    if (to == from && !to.IsEmpty()) return;
    if (!ExtendInPlace(from, to, caret)) SetSelection(KVRangeSpec(to), caret);
    PostSelectionChanged();
}

// Grows or shrinks the highlight at one end when the other end stays.
bool KVFolioText::ExtendInPlace(const KVGenericRange<int>& from, const KVGenericRange<int>& to,
                                CaretDisplay caret) {
    // The limit applies to the length of the new selection, not to the amount it grows by.
    if (to.GetLength() > kMaxInPlaceExtension) return false;
    std::int64_t amount = 0;
    // Growth is handled at one end only: 5..10 to 5..14 gives an amount of 4, and 5..10 to 2..10
    // gives -3. Any other change, such as 5..10 to 5..8, returns false, and ChangeSelection then
    // sets the whole selection.
    if (to.start == from.start && to.end > from.end) {
        amount = to.end - from.end;
    } else if (to.end == from.end && to.start < from.start) {
        amount = to.start - from.start;
    } else {
        return false;
    }
    TextEngine::ExtendSelection(GetEngineRef(), amount, kUnitExtend, RedrawFor(caret));
    return true;
}

void KVFolioText::SetSelection(const KVRangeSpec& spec, CaretDisplay caret) {
    const KVGenericRange<int> range = ResolveRange(spec);
    TextEngine::SetSelection(GetEngineRef(), range.start, range.end, 0, RedrawFor(caret));
    // Only a caret is drawn here; for a longer selection the redraw argument has already told the
    // engine what to do.
    if (range.IsCaret() && caret == CaretDisplay::kShown) ShowCaret();
}

void KVFolioText::ShowCaret() {
    DrawCaret(GetEngineRef(), kCaretVerbShow);
}

void KVFolioText::ExtendSelection(int amount, RedrawMode redraw) {
    const SelectionRedraw engineRedraw =
        redraw == Redraw::kYes ? SelectionRedraw::kYes : SelectionRedraw::kNo;
    TextEngine::ExtendSelection(GetEngineRef(), amount, kUnitAnchored, engineRedraw);
}

// Character moves are computed on offsets and line moves are typed as arrow keys. The other kinds
// map to one engine command each.
bool KVFolioText::MoveCaret(CaretMove kind, Direction direction, Extension extension) {
    const bool forward = direction == Direction::kForward;
    switch (kind) {
        case CaretMove::kCharacter:
            return MoveByCharacter(*this, direction, extension);
        case CaretMove::kLine:
            return MoveByArrowKey(*this, direction, extension);
        case CaretMove::kWord:
            return MoveByEngineCommand(*this, forward ? kCaretNextWord : kCaretPreviousWord, extension);
        case CaretMove::kLineEdge:
            return MoveByEngineCommand(*this, forward ? kCaretEndOfLine : kCaretStartOfLine, extension);
        // Unlike kWord, this kind and kPreviousWord have their direction built in and ignore the
        // direction argument.
        case CaretMove::kNextWord:
            return MoveByEngineCommand(*this, kCaretNextWord, extension);
        case CaretMove::kPreviousWord:
            return MoveByEngineCommand(*this, kCaretPreviousWord, extension);
        case CaretMove::kTextEdge:
            return MoveByEngineCommand(*this, forward ? kCaretEndOfText : kCaretStartOfText, extension);
    }
    return false;
}

// A line up or down is the engine's arrow key, typed.

void KVFolioText::ReassertCaret() {
    const KVGenericRange<int> selection = GetSelection();
    // Does nothing for a non-empty selection or for a caret beyond the text's size.
    if (!selection.IsCaret() || selection.end > GetTextSize()) return;
    ChangeSelection(KVRangeSpec(selection), CaretDisplay::kHidden);
}

// An empty list leaves the present selection as it is. Each range is resolved on its own and
// passed on in the given order, without sorting or merging.
void KVFolioText::SetSelections(const std::vector<KVGenericRange<int>>& ranges) {
    if (ranges.empty()) return;
    std::vector<OffsetRange> records;
    records.reserve(ranges.size());
    for (const KVGenericRange<int>& range : ranges) {
        const KVGenericRange<int> resolved = ResolveRange(KVRangeSpec(range));
        records.push_back({resolved.start, resolved.end});
    }
    const MemoryRef list = NewMemoryFromBytes(GetMemoryGlobals(GetEngineRef()), records.data(),
                                              sizeof(OffsetRange), static_cast<std::int64_t>(records.size()));
    SetSelectionRanges(GetEngineRef(), list, 0, false);
    // The list block was made for this one call, so it is released here.
    DisposeMemory(list);
}

void KVFolioText::SelectAtPoint(const KVGenericPoint<int>& point) {
    const Point window = KVFolioUtils::PointToEnginePoint(point);
    const MemoryLock lock(GetEngineRef());
    Document* doc = lock.As<Document>();
    // A click is played as button down and button up at the same point, with scrolling off so that
    // the view stays put. The lock covers both steps because they share the document pointer.
    for (const MouseVerb verb : {kMouseDown, kMouseUp})
        DragSelect(doc, window, verb, 0, nullptr, AutoScroll::kOff);
}

// The tests run from cheap to costly, and their order decides the answer: an embedded object
// inside the highlighted selection is reported as kSelection.
KVFolioText::HitArea KVFolioText::HitTest(const KVGenericPoint<int>& point) {
    const KVGenericRect<int> bounds = GetSurfaceBounds();
    // The right and bottom edges lie outside. With x 10 and width 100, a point at 109 is inside
    // and one at 110 is not.
    if (point.x < bounds.x || point.y < bounds.y || point.x >= bounds.x + bounds.width ||
        point.y >= bounds.y + bounds.height) {
        return HitArea::kOutside;
    }
    const Point window = KVFolioUtils::PointToEnginePoint(point);
    std::uint16_t where = 0;
    {
        // The lock is needed only for the document pointer and is released before the later tests,
        // which work from the engine reference.
        const MemoryLock lock(GetEngineRef());
        where = ClassifyPoint(lock.As<Document>(), &window, nullptr);
    }
    // Both bits are required: a point in the visible area but off the page's text, such as in a
    // margin, counts as outside.
    if (!(where & kPointInVisibleArea) || !(where & kPointInPageText)) return HitArea::kOutside;
    if (SelectionHighlightHolds(*this, point)) return HitArea::kSelection;
    return EmbedAtPoint(GetEngineRef(), &window, nullptr, nullptr, EmbedNotify::kNo)
               ? HitArea::kEmbeddedObject
               : HitArea::kText;
}

// Whether a shown, non-empty selection's highlight covers the point.

int KVFolioText::GetSelectionOrVisibleMiddle() {
    // Returns the selection's start even when only its tail can be seen: a selection of 10..500
    // with 300..800 visible gives 10. When the selection is out of sight, the offset at half the
    // surface's height is used.
    const KVGenericRange<int> selection = GetSelection();
    const KVGenericRange<int> visible = GetVisibleRange();
    if (selection.start <= visible.end && selection.end >= visible.start) return selection.start;
    const KVGenericRect<int> bounds = GetSurfaceBounds();
    return GetOffsetAtPoint({0, bounds.y + bounds.height / 2});
}

std::unique_ptr<KVRegion> KVFolioText::GetSelectionRegion() {
    return HighlightRegionOf(*this, GetSelection());
}

// Cuts the selection to the visible text before the region is built, so a long selection costs no
// more than what is on view: 10..50 with 30..90 visible gives 30..50.
std::unique_ptr<KVRegion> KVFolioText::GetVisibleSelectionRegion() {
    const KVGenericRange<int> selection = GetSelection();
    const KVGenericRange<int> visible = GetVisibleRange();
    return HighlightRegionOf(
        *this, {std::max(selection.start, visible.start), std::min(selection.end, visible.end)});
}

// ---- View and geometry -------------------------------------------------------------------

KVGenericRect<int> KVFolioText::GetViewRect() const {
    // This is the bounding box of the page area, so an area made of several rectangles is reported
    // as one.
    return KVFolioUtils::EngineRectToRect(ShapeBounds(GetPageArea(GetEngineRef())));
}

void KVFolioText::SetViewRect(const KVGenericRect<int>& rect) {
    const KVGenericRect<int> current = GetViewRect();
    if (rect == current) return;
    // A rectangle of the same size only moves the area by the difference. A new size replaces the
    // area altogether.
    if (rect.width == current.width && rect.height == current.height) {
        OffsetAreas(GetEngineRef(), rect.x - current.x, rect.y - current.y, kAreaPage);
        // Setting a caret and then the old selection again lays the moved lines out anew.
        const KVGenericRange<int> selection = GetSelection();
        // Drawing is suspended so that the passing caret does not show. Plain SetSelection is used
        // both times, so observers hear nothing of a selection that ends up where it was.
        SuspendDrawing();
        SetSelection(KVRangeSpec(selection.start), CaretDisplay::kHidden);
        ResumeDrawing(Redraw::kNo);
        SetSelection(KVRangeSpec(selection), CaretDisplay::kHidden);
        return;
    }
    const TextEngine::Rect engineRect = KVFolioUtils::RectToEngineRect(rect);
    const Shape pageArea = NewShape(GetMemoryGlobals(GetEngineRef()), &engineRect);
    // Only the page area is given; SetVisibleRect uses the second argument in the same way for the
    // visible area. The shape is released after the call.
    SetAreas(GetEngineRef(), nullptr, pageArea, nullptr);
    DisposeShape(pageArea);
}

void KVFolioText::SetVisibleRect(const KVGenericRect<int>& rect) {
    const TextEngine::Rect engineRect = KVFolioUtils::RectToEngineRect(rect);
    const Shape visibleArea = NewShape(GetMemoryGlobals(GetEngineRef()), &engineRect);
    SetAreas(GetEngineRef(), visibleArea, nullptr, nullptr);
    DisposeShape(visibleArea);
}

// ---- Pages -------------------------------------------------------------------------------

KVString KVFolioText::GetPageLabel(int page) const {
    // Pages are counted from 0 and labelled from 1, so page 0 has the label "1" and
    // PageIndexFromLabel turns that back into 0.
    return KVString(page + 1);
}

int KVFolioText::PageIndexFromLabel(const KVString& label) const {
    return label.ToInt() - 1;
}

int KVFolioText::FindPageByLabel(const KVString& label) const {
    return PageIndexFromLabel(label);
}

int KVFolioText::CountLines() {
    const std::int64_t attributes = GetAttributes(GetEngineRef());
    // The attribute has to be on before the text is invalidated and counted. The result is what
    // CountParagraphs reports in that state.
    SetAttributes(GetEngineRef(), attributes | kAttrKeepLineCounts);
    InvalidateTextRange(GetEngineRef(), 0, GetTextSize());
    const std::int64_t paragraphs = CountParagraphs(GetEngineRef());
    // Writes back the attributes as they were read, so kAttrKeepLineCounts stays on if it was on
    // before.
    SetAttributes(GetEngineRef(), attributes);
    return static_cast<int>(paragraphs);
}

// ---- Zoom --------------------------------------------------------------------------------

void KVFolioText::SetZoomLevel(int zoom) {
    // The scale's numerator has 16 bits; 0 would shrink the text to nothing.
    if (zoom < 1 || zoom > kMaxZoom) throw KVException("The zoom level is out of range", zoom);
    {
        const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
        // The zoom goes into the upper 16 bits and kDefaultZoom into the lower ones, so a zoom
        // equal to kDefaultZoom is a scale of 1 and twice that is a scale of 2. The widening must
        // come before the shift: 40000 shifted by 16 does not fit a signed 32-bit number.
        const ScalingRecord scaling{0, 0, (static_cast<std::int64_t>(zoom) << 16) | kDefaultZoom};
        SetScaling(GetEngineRef(), &scaling, GetDrawMode(1));
    }
    // The whole picture changes scale.
    Invalidate();
    KVNotificationCenter::GetInstance().PostNotification(kAppearanceChanged, NotificationSender());
    PostTextEvent(kEventAppearance, EventPosting::kHold);
}

// ---- Text events -------------------------------------------------------------------------

void KVFolioText::PostTextEvent(int flags, EventPosting posting) {
    mMembers->events.Post(flags, posting, mMembers->surface.GetIdentity());
}

void KVFolioText::SendTextEvent(int flags) {
    mMembers->events.Send(flags);
}

// ---- Drawing -----------------------------------------------------------------------------

void KVFolioText::ResumeDrawing(RedrawMode redraw) {
    // The order matters: drawing is resumed, then the scroll position is brought within its
    // limits, and only then is anything drawn, so no picture appears at a position about to be
    // corrected. A text that never needed a scroller has none to clamp.
    mMembers->drawing.Resume();
    if (mScroller) mScroller->ClampAfterSuspension();
    if (redraw == Redraw::kYes) mMembers->drawing.DrawIfDue();
}

void KVFolioText::Draw() {
    mMembers->drawing.Draw();
}

void KVFolioText::DrawWithGraphics(KVGraphics& graphics) {
    mMembers->drawing.DrawInto(graphics, nullptr);
}

void KVFolioText::DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    mMembers->drawing.DrawInto(graphics, &rect);
}

void KVFolioText::DrawShownSelection(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    mMembers->drawing.DrawShownSelection(graphics, rect);
}

bool KVFolioText::DrawPageExtras(KVGraphics&, int, const KVGenericRect<int>&, PageKind) {
    return false;
}

// The text object here keeps no watermark: the getter gives an empty string and the setter ignores
// its argument.
KVString KVFolioText::GetWatermarkText() const {
    return KVString();
}

void KVFolioText::SetWatermarkText(const KVString&) {}

void KVFolioText::OnTextChanged(int position, int delta) {
    // Both sets of remembered descriptions are dropped on every edit, since the offsets behind the
    // position have moved.
    mMembers->fontDescReads.Clear();
    mMembers->paragraphDescReads.Clear();
    // The spelling data takes a deletion by the end of what went.
    const int editOffset = delta < 0 ? position - delta : position;
    mMembers->settings.spellingData.AdjustForEdit(editOffset, delta);
    GetParagraphDataMgr()->OnTextChanged(delta, KVPositionSpec(position));
}

// ---- Paint surface -----------------------------------------------------------------------

void KVFolioText::SetPaintSurface(const KVPaintSurface& surface, SurfaceUpdate update) {
    mMembers->surface.Show(surface, update);
}

void KVFolioText::SetPaintSurface(const KVPaintSurface& surface) {
    SetPaintSurface(surface, SurfaceUpdate::kIfChanged);
}

void KVFolioText::ApplySurfaceFlags() {
    mMembers->surface.ApplyFlags();
}

// ---- Scrolling ---------------------------------------------------------------------------

KVFolioTextScroller& KVFolioText::GetScroller() {
    // The scroller is made on first use, so code that touches mScroller directly must allow for
    // null, as ResumeDrawing does.
    if (!mScroller) mScroller = std::make_unique<KVFolioTextScroller>(*this);
    return *mScroller;
}

KVScrollable& KVFolioText::ScrollTarget() {
    return GetScroller();
}

void KVFolioText::PostScrollPositionChanged() {
    KVNotificationCenter::GetInstance().PostNotification(kScrollPositionChanged, NotificationSender());
}

void KVFolioText::ScrollToSelection() {
    {
        // The bracket ends before the surface takes over the scroll position, so that happens
        // after the scroll's drawing bracket has closed.
        const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
        GetScroller().ScrollToSelection();
    }
    mMembers->surface.TakeScrollPosition();
}

void KVFolioText::ScrollToSelection(const KVGenericRect<int>& viewRect) {
    // Holds one bracket over both steps. The visible rectangle must be set first, because the
    // scroll that follows depends on what is visible.
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
    SetVisibleRect(viewRect);
    ScrollToSelection();
}

void KVFolioText::ScrollTowardPoint(const KVGenericPoint<int>&) {}

// Unlike ScrollBy, this also hands the new position to the surface and posts a scroll event. Both
// post the notification last, when the scroll has been made.
void KVFolioText::ScrollByVerbs(int horizontalVerb, int verticalVerb) {
    GetScroller().ScrollByVerbs(horizontalVerb, verticalVerb);
    mMembers->surface.TakeScrollPosition();
    PostTextEvent(kEventScroll, EventPosting::kHold);
    PostScrollPositionChanged();
}

void KVFolioText::ScrollBy(int dx, int dy) {
    GetScroller().ScrollBy(dx, dy);
    PostScrollPositionChanged();
}

// ---- Geometry ----------------------------------------------------------------------------

int KVFolioText::GetOffsetAtPoint(const KVGenericPoint<int>& point) {
    const Point origin = GetPortOrigin(GetEngineRef());
    const Point enginePoint = KVFolioUtils::PointToEnginePoint(point);
    // The port's origin is passed negated, as a shift for the point: an origin of v 20 and h 5
    // becomes -20 and -5.
    const Point offsetPoint{-origin.v, -origin.h};
    return static_cast<int>(OffsetAtPoint(GetEngineRef(), &enginePoint, &offsetPoint));
}

KVGenericRect<int> KVFolioText::GetRangeBounds(const KVRangeSpec& spec, RectOrigin origin, RectUnits units) {
    KVGenericRange<int> range = ResolveRange(spec);
    // The end is turned into the last character's own offset, so 5..9 is measured as 5..8. Without
    // this, a range that ends where a line begins could take in that next line. An empty range is
    // left as it is.
    if (!range.IsEmpty()) --range.end;
    const OffsetRange engineRange{range.start, range.end};
    const MemoryRef ranges =
        NewMemoryFromBytes(GetMemoryGlobals(GetEngineRef()), &engineRange, sizeof(OffsetRange), 1);
    TextEngine::Rect bounds{};
    GetOffsetRangeBounds(GetEngineRef(), ranges, origin == RectOrigin::kDocument, units == RectUnits::kView,
                         &bounds);
    DisposeMemory(ranges);
    return KVFolioUtils::EngineRectToRect(bounds);
}

// Only the start of the range is used. The origin and the units are independent choices, both
// passed on to the engine.
KVGenericRect<int> KVFolioText::GetCharacterRect(RectOrigin origin, RectUnits units,
                                                 const KVRangeSpec& spec) {
    TextEngine::Rect rect{};
    CharRect(GetEngineRef(), ResolveRange(spec).start, origin == RectOrigin::kDocument,
             units == RectUnits::kView, &rect);
    return KVFolioUtils::EngineRectToRect(rect);
}

KVGenericRect<int> KVFolioText::GetCharacterRect(const KVRangeSpec& spec) {
    return GetCharacterRect(RectOrigin::kDocument, RectUnits::kView, spec);
}

KVGenericRect<int> KVFolioText::GetLineRect(RectOrigin origin, RectUnits units, const KVRangeSpec& spec) {
    TextEngine::Rect rect = LineRectAt(GetEngineRef(), ResolveRange(spec).start);
    // The origin is taken off before scaling because it is in document units. A top of 1200 with
    // an origin of 1000 gives 200, and 400 at double scale; the other order would mix the two
    // units.
    if (origin == RectOrigin::kDocument) {
        const MemoryLock lock(GetEngineRef());
        const Point visualOrigin = lock.As<Document>()->visualOrigin;
        rect = {rect.top - visualOrigin.v, rect.left - visualOrigin.h, rect.bottom - visualOrigin.v,
                rect.right - visualOrigin.h};
    }
    if (units == RectUnits::kView) {
        ScalingRecord scaling{};
        GetScaling(GetEngineRef(), &scaling);
        rect = KVFolioUtils::DocumentToViewRect(scaling, rect);
    }
    return KVFolioUtils::EngineRectToRect(rect);
}

KVGenericRect<int> KVFolioText::ScaleRectToDocument(const KVGenericRect<int>& rect) const {
    ScalingRecord scaling{};
    GetScaling(GetEngineRef(), &scaling);
    return KVFolioUtils::EngineRectToRect(
        KVFolioUtils::ViewToDocumentRect(scaling, KVFolioUtils::RectToEngineRect(rect)));
}

KVGenericRect<int> KVFolioText::ScaleRectToView(const KVGenericRect<int>& rect) const {
    ScalingRecord scaling{};
    GetScaling(GetEngineRef(), &scaling);
    return KVFolioUtils::EngineRectToRect(
        KVFolioUtils::DocumentToViewRect(scaling, KVFolioUtils::RectToEngineRect(rect)));
}

void KVFolioText::InvalidateRange(const KVRangeSpec& spec) {
    const KVGenericRange<int> range = ResolveRange(spec);
    InvalidateTextRange(GetEngineRef(), range.start, range.end);
}

void KVFolioText::LayoutUpTo(const KVPositionSpec& position) {
    // Passing false asks for the lines up to the position to be laid out again; HasPage passes
    // true to fill in only the missing ones.
    RelayoutFromOffset(GetEngineRef(), ResolveOffset(position), false);
}

int KVFolioText::ResolveOffset(const KVPositionSpec& position) {
    return position.GetOffset(*this);
}

KVGenericRect<int> KVFolioText::GetCaretRect(const KVRangeSpec& spec) {
    const int offset = ResolveRange(spec).start;
    TextEngine::Rect caret{};
    TextEngine::GetCaretRect(GetEngineRef(), offset, &caret);
    TextEngine::ScalingRecord scaling{};
    TextEngine::GetScaling(GetEngineRef(), &scaling);
    // The rectangle has to be in view units before its top is replaced, since the font's height
    // below is applied to it unscaled.
    caret = KVFolioUtils::DocumentToViewRect(scaling, caret);
    // The engine's caret spans the line; the drawn caret is as high as the font at the offset.
    const KVGraphics graphics;
    const KVFontMetrics metrics = graphics.GetFontMetrics(GetFontDesc(KVRangeSpec(offset)));
    // The bottom stays and the top moves: with a bottom of 120, an ascent of 12 and a descent of
    // 4, the top becomes 104.
    caret.top = caret.bottom - (metrics.GetAscent() + metrics.GetDescent());
    return KVFolioUtils::EngineRectToRect(caret);
}

// ---- Pages -------------------------------------------------------------------------------

int KVFolioText::GetPageCount(PageLayout layout) {
    // WillReadLayout comes before the layout itself. Without kLayOut neither runs, and the count
    // covers only the pages reached so far.
    if (layout == PageLayout::kLayOut) WillReadLayout();
    if (layout == PageLayout::kLayOut) RelayoutFromOffset(GetEngineRef(), GetTextSize(), false);
    // A text without blocks gives -1, which is raised to 0, so the count is at least 1.
    return static_cast<int>(std::max<std::int64_t>(LastLaidOutPage(GetEngineRef()), 0) + 1);
}

int KVFolioText::GetPageIndexAt(const KVRangeSpec& spec, PageLayout layout) {
    const int offset = ResolveRange(spec).start;
    if (layout == PageLayout::kLayOut) WillReadLayout();
    // The layout runs only as far as the offset, which is enough to tell its page. The document is
    // locked after it, so the pointer is taken from the finished layout.
    if (layout == PageLayout::kLayOut) RelayoutFromOffset(GetEngineRef(), offset, false);
    const MemoryLock docLock(GetEngineRef());
    return static_cast<int>(PageTable::PageAt(docLock.As<Document>(), offset));
}

KVString KVFolioText::GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) {
    // The label is built here and not through GetPageLabel, so a change to the numbering has to be
    // made in both places.
    return KVString(GetPageIndexAt(spec, layout) + 1);
}

bool KVFolioText::IsPaginated() const {
    DocInfo info{};
    GetDocInfo(GetEngineRef(), &info);
    constexpr std::int64_t kPaginated = kPagesRepeatDown | kBreakAtBreakChars;
    // Both flags must be set; one of the two alone does not make the text paginated.
    return (info.flags & kPaginated) == kPaginated;
}

bool KVFolioText::HasPage(int page, PageLayout layout) {
    // Lines are computed where they are missing; laying out a laid-out text again (once per page
    // drawn or printed) would cost a block's layout each time.
    if (layout == PageLayout::kLayOut) RelayoutFromOffset(GetEngineRef(), GetTextSize(), true);
    // Pages count from 0: if the last one is 2, page 2 exists and page 3 does not. A text without
    // blocks has no page 0 here, although GetPageCount reports 1.
    return LastLaidOutPage(GetEngineRef()) >= page;
}

int KVFolioText::GetFirstVisiblePage() {
    const KVGenericRect<int> bounds = GetSurfaceBounds();
    return PageAtSurfaceEdge(*this, bounds.y);
}

// Measures at the surface's lower edge, so a page that begins exactly there may already be the
// answer.
int KVFolioText::GetLastVisiblePage() {
    const KVGenericRect<int> bounds = GetSurfaceBounds();
    return PageAtSurfaceEdge(*this, bounds.y + bounds.height);
}

void KVFolioText::OnIdleLayoutDone() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification(kMaxScrollMayHaveChanged, GetSubjectSender());
    center.PostNotification(kPagesLaidOut, GetSubjectSender());
}

// Gives a range of text that surely covers the visible pages, or nothing when the pages are not
// one plain downward stack or cannot be found. It starts no layout itself.
std::optional<KVGenericRange<int>> KVFolioText::GetVisiblePagesRange() {
    const KVGenericRect<int> visible = GetVisibleRect();
    std::int64_t top = -1;
    std::int64_t bottom = -1;
    {
        const MemoryLock lock(GetEngineRef());
        Document* doc = lock.As<Document>();
        // One page a repeat, stacked: the page a line lies on is the repeat under it.
        if ((doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) != kPagesRepeatDown ||
            ShapeRectCount(doc->pageArea) != 1)
            return std::nullopt;
        // The view's top-left point and its last point inside, as GetVisibleRange hit-tests them.
        const auto pageAt = [doc](std::int64_t v, std::int64_t h) {
            // The view point is turned into a document point on a copy, as the conversion writes
            // to its argument.
            Point point{v, h};
            ViewToDocumentPoint(doc, &point);
            return PageIndexAtPoint(doc, &point, nullptr, nullptr, nullptr, nullptr, false);
        };
        // The last point inside is used for the bottom: a view at 0 with height 600 asks for 599.
        // The max keeps an empty view from asking for a point before its own start.
        top = pageAt(visible.y, visible.x);
        bottom =
            pageAt(visible.y + std::max(visible.height - 1, 0), visible.x + std::max(visible.width - 1, 0));
    }
    // Rejects a view whose pages were not found, as well as a bottom page that comes before the
    // top one.
    if (top < 0 || bottom < top) return std::nullopt;
    // A point between pages or in a margin lands on the nearest line, which may lie on the page
    // before or after: one page more each side.
    const std::int64_t start = PageStartOffset(GetEngineRef(), std::max<std::int64_t>(top - 1, 0));
    if (start < 0) return std::nullopt;
    // With pages 3 to 4 visible, the range begins at page 2 and ends where page 6 starts, so it
    // holds pages 2 to 5. When there is no such later page, it ends one past the text's length.
    const std::int64_t next = PageStartOffset(GetEngineRef(), bottom + 2);
    return KVGenericRange<int>(static_cast<int>(start),
                               next >= 0 ? static_cast<int>(next) : GetTextLength() + 1);
}

// Takes a height that is already in document units and measured from the document's start, so
// neither the scale nor the vertical scroll origin is applied, as PageAtSurfaceEdge has to do.
int KVFolioText::GetPageAtDocumentY(std::int64_t y) {
    const MemoryLock lock(GetEngineRef());
    Document* doc = lock.As<Document>();
    const Point point{y, doc->visualOrigin.h};
    return static_cast<int>(PageIndexAtPoint(doc, &point, nullptr, nullptr, nullptr, nullptr, false));
}

// The repeat of the page cycle under a height of the surface, in document units: the surface's
// heights are measured from the scroll position, as the engine's visible area is.

int KVFolioText::GetDocumentHeight() {
    // Must come before the height is read, as in GetPageCount. The height is computed afresh on
    // every call.
    WillReadLayout();
    return static_cast<int>(TextEngine::GetDocumentHeight(GetEngineRef(), HeightRecompute::kYes));
}

int KVFolioText::GetDocumentOption() const {
    DocInfo info{};
    GetDocInfo(GetEngineRef(), &info);
    return static_cast<int>(info.verticalGap);
}

void KVFolioText::SetDocumentOption(int gap) {
    DocInfo info{};
    GetDocInfo(GetEngineRef(), &info);
    // An unchanged gap returns early and spares the engine the update. Otherwise the whole record
    // is read, one field changed and the record written back, so the other document settings
    // survive.
    if (info.verticalGap == gap) return;
    info.verticalGap = gap;
    SetDocInfo(GetEngineRef(), &info, TextInvalidation::kKeep, 0);
}

// ---- Drawing brackets and the surface's conversions --------------------------------------

void KVFolioText::Invalidate() {
    // The bracket spans both the surface's invalidation and the report that every line from start
    // to end has changed.
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane(), mMembers->drawing.ChangeArming());
    mMembers->surface.InvalidateAll();
    OnLinesChanged(KVTextLayoutListener::kFromStart, KVTextLayoutListener::kToEnd);
}

bool KVFolioText::IsPlainDrawing() const {
    // Drawing counts as plain while the engine's printing attribute is set, so the answer follows
    // that attribute and is not stored here.
    return (GetAttributes(GetEngineRef()) & kAttrPrinting) != 0;
}

void KVFolioText::PostTextAboutToDraw() {
    KVNotificationCenter::GetInstance().PostNotification(kTextAboutToDraw, NotificationSender());
}

void KVFolioText::NotifyPane(int start, int end) {
    mMembers->drawing.NotifyPane(start, end);
}

KVGenericRect<int> KVFolioText::GetSurfaceBounds() const {
    return mMembers->surface.GetBounds();
}

KVGenericPoint<int> KVFolioText::ViewToScreen(const KVGenericPoint<int>& point) const {
    return mMembers->surface.ViewToScreen(point);
}

KVGenericPoint<int> KVFolioText::ScreenToView(const KVGenericPoint<int>& point) const {
    return mMembers->surface.ScreenToView(point);
}

KVGenericPoint<int> KVFolioText::ViewToWindow(const KVGenericPoint<int>& point) const {
    return mMembers->surface.ViewToWindow(point);
}

KVGenericPoint<int> KVFolioText::WindowToView(const KVGenericPoint<int>& point) const {
    return mMembers->surface.WindowToView(point);
}
