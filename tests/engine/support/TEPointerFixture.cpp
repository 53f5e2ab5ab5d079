/*
 * Turns short test gestures into DragSelect calls on the fixture's document and reads the outcome
 * back from its selection points. SetUp fixes the unit metrics, the page and the view; Write then
 * supplies laid-out text, so it comes before the mouse helpers in a test. Down, Move and Up differ
 * only in the event, the point and the flags they pass on.
 */
#include "tests/engine/support/TEPointerFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine::Testing {

void PointerFixture::SetUp() {
    EditFixture::SetUp();
    SetStyleZeroMetrics(8, 2, 0);
    const Rect page{0, 0, 1000, kPageWidth};
    SetShapeRect(Doc()->pageArea, &page);
    SetView(Rect{0, 0, 100, kPageWidth});
}

void PointerFixture::Write(const std::u16string& text) {
    Put(text, 0);
    // Laid out and measured as a display would have it before the user acts on it.
    {
        // The lock covers just this loop, since the block pointer is taken from it; it is released
        // before the extent is computed.
        MemoryLock blocks(Doc()->blocks);
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->blocks); ++i)
            ComputeLines(Doc(), &blocks.As<TextBlock>()[i], nullptr, false);
    }
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    SetSelection(Doc(), 0, 0, 0, SelectionRedraw::kNo);
}

void PointerFixture::SetView(const Rect& view) {
    SetShapeRect(Doc()->visibleArea, &view);
}

std::int64_t PointerFixture::Down(std::int64_t v, std::int64_t h, std::int64_t flags) {
    return DragSelect(Doc(), Point{v, h}, kMouseDown, flags, nullptr, AutoScroll::kAllowed);
}

std::int64_t PointerFixture::Move(std::int64_t v, std::int64_t h, std::int64_t flags) {
    return DragSelect(Doc(), Point{v, h}, kMouseMoved, flags | kUnitAnchored, nullptr, AutoScroll::kAllowed);
}

std::int64_t PointerFixture::Up(std::int64_t flags) {
    // A release carries no position of its own: the point passed is always {0, 0}, wherever the
    // last move ended.
    return DragSelect(Doc(), Point{}, kMouseUp, flags, nullptr, AutoScroll::kAllowed);
}

void PointerFixture::Click(std::int64_t v, std::int64_t h, std::int64_t flags) {
    Down(v, h, flags);
    Up(flags);
}

std::vector<OffsetRange> PointerFixture::Selection() {
    const std::int64_t used = detail::SelectionPointsInUse(Doc());
    std::vector<OffsetRange> ranges;
    // Without ranges, point 0 is the caret. A caret at 5 comes back as the single range {5, 5}.
    if (Doc()->selectionRangeCount <= 0) {
        SelectionPoint caret{};
        GetRecord(Doc()->selection, 0, &caret);
        return {{caret.offset, caret.offset}};
    }
    // Points are read in pairs, so 4 in use give (0, 1) and (2, 3); an unpaired last point would
    // be skipped.
    for (std::int64_t i = 0; i + 1 < used; i += 2) {
        SelectionPoint start{};
        SelectionPoint end{};
        GetRecord(Doc()->selection, i, &start);
        GetRecord(Doc()->selection, i + 1, &end);
        ranges.push_back({start.offset, end.offset});
    }
    return ranges;
}

}  // namespace TextEngine::Testing
