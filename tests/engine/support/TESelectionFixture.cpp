/*
 * Replaces the document's drawing hooks with procedures that append to one shared recorder, so a
 * test can act on the selection and then compare the calls made. SetUp clears the recorder,
 * installs the hooks and allows drawing. The caret hook also maintains the caret-shown attribute,
 * because its later counts depend on that state. The remaining helpers build line records and copy
 * points and shapes into plain values.
 */
#include "tests/engine/support/TESelectionFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/select/TESelection.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/shape/TEShape.h"

#include <algorithm>

namespace TextEngine::Testing {
namespace {

// Shared by the whole file because the hooks are free functions that receive no fixture. A test
// sees only its own events because SetUp assigns a new recorder.
PortRecorder sRecorder;

std::int16_t RecordingCaret(Document* doc, SelectionPoint*, std::int64_t verb) {
    // Logged before the hidden check, so CaretVerbs also lists verbs that arrive while the caret
    // is hidden or suppressed; those change neither the counts nor the attribute.
    sRecorder.events.push_back({"caret", verb});
    if ((doc->attributes & kAttrCaretHidden) || (doc->attributes2 & kAttr2CaretSuppressed)) return 0;
    const bool shown = (doc->attributes & kAttrCaretShown) != 0;
    auto mark = [&](bool on) {
        if (on)
            doc->attributes |= kAttrCaretShown;
        else
            doc->attributes &= ~kAttrCaretShown;
    };
    switch (verb) {
        // Reads the state from before the change: a shown caret counts one erase and becomes
        // hidden, and the next toggle counts one draw.
        case kCaretToggle:
            (shown ? sRecorder.caretErases : sRecorder.caretDraws) += 1;
            mark(!shown);
            break;
        // Both verbs paint only a hidden caret, so two in a row count one draw.
        case kCaretShow:
        case kCaretShowIfHidden:
            if (!shown) ++sRecorder.caretDraws;
            mark(true);
            break;
        case kCaretHide:
            // Counts an erase even if the caret was already hidden, unlike kCaretHideIfShown
            // below.
            ++sRecorder.caretErases;
            mark(false);
            break;
        case kCaretHideIfShown:
            if (shown) ++sRecorder.caretErases;
            mark(false);
            break;
        // Counts a draw without consulting or changing the shown attribute, whereas kCaretRedraw
        // draws only a caret that is shown.
        case kCaretDrawShowing:
            ++sRecorder.caretDraws;
            break;
        case kCaretRedraw:
            if (shown) ++sRecorder.caretDraws;
            break;
        default:
            break;
    }
    return 0;
}

void RecordingHighlight(Document*, MemoryRef shape) {
    sRecorder.events.push_back({"highlight", 0});
    // Copied out at once, so the recorded rectangles do not depend on what happens to the shape
    // afterwards.
    sRecorder.lastHighlight = SelectionFixture::Components(shape);
}

void RecordingBracket(Document*, std::int64_t verb, PortRecord*) {
    sRecorder.events.push_back({"bracket", verb});
}

void RecordingActivate(Document*, std::int64_t verb) {
    sRecorder.events.push_back({"activate", verb});
}

void CountingRegion(Document* doc, MemoryRef ranges, MemoryRef shape) {
    ++sRecorder.regionBuilds;
    DefaultHighlightRegion(doc, ranges, shape);
}

}  // namespace

std::vector<std::int64_t> PortRecorder::CaretVerbs() const {
    std::vector<std::int64_t> verbs;
    for (const PortEvent& e : events)
        if (e.kind == "caret") verbs.push_back(e.verb);
    return verbs;
}

std::int64_t PortRecorder::Count(const std::string& kind) const {
    return std::count_if(events.begin(), events.end(), [&](const PortEvent& e) { return e.kind == kind; });
}

void SelectionFixture::SetUp() {
    TextFixture::SetUp();
    sRecorder = PortRecorder{};
    Doc()->hooks.caretProc = &RecordingCaret;
    Doc()->hooks.drawHighlightProc = &RecordingHighlight;
    Doc()->hooks.drawingBracketProc = &RecordingBracket;
    Doc()->hooks.activateProc = &RecordingActivate;
    AllowDrawing(true);
}

PortRecorder& SelectionFixture::Recorder() {
    return sRecorder;
}

// Line(5, 3, 20) starts at offset 5 and has top 20, left 0, bottom 30 and right 30. The offset is
// stored in 16 bits, so it has to lie in 0 to 65535.
LineRecord SelectionFixture::Line(std::int64_t offset, std::int64_t count, std::int64_t top) {
    LineRecord line{};
    line.offset = static_cast<std::uint16_t>(offset);
    line.flags = kLineFirstSegment | kLineLastSegment | kLineLaidOut;
    line.rect = Rect{top, 0, top + 10, 10 * count};
    return line;
}

void SelectionFixture::AllowDrawing(bool allowed) {
    if (allowed)
        Doc()->attributes2 |= kAttr2ExternalDrawing;
    else
        Doc()->attributes2 &= ~kAttr2ExternalDrawing;
}

std::vector<SelectionPoint> SelectionFixture::Points() const {
    std::vector<SelectionPoint> points(static_cast<std::size_t>(detail::SelectionPointsInUse(Doc())));
    for (std::size_t i = 0; i < points.size(); ++i)
        GetRecord(Doc()->selection, static_cast<std::int64_t>(i), &points[i]);
    return points;
}

// Range 1 is read from points 2 and 3; k is not checked against the number of points in use.
OffsetRange SelectionFixture::Range(std::int64_t k) const {
    SelectionPoint a{};
    SelectionPoint b{};
    GetRecord(Doc()->selection, 2 * k, &a);
    GetRecord(Doc()->selection, 2 * k + 1, &b);
    return {a.offset, b.offset};
}

std::vector<Rect> SelectionFixture::Components(MemoryRef shape) {
    std::vector<Rect> rects;
    // Starts at 1 because record 0 holds the bounds. A null shape counts as having no records and
    // gives an empty list.
    for (std::int64_t i = 1, n = shape ? GetRecordCount(shape) : 0; i < n; ++i) {
        Rect r{};
        GetRecord(shape, i, &r);
        if (r.left < r.right && r.top < r.bottom) rects.push_back(r);
    }
    std::sort(rects.begin(), rects.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return rects;
}

// Opt-in: regionBuilds stays 0 until a test calls this after SetUp.
void SelectionFixture::CountRegionBuilds() {
    Doc()->hooks.highlightRegionProc = &CountingRegion;
}

}  // namespace TextEngine::Testing
