// The geometry the line builder asks of shapes: fitting a line into a column of page rectangles and
// the spans of a line that exclusion rectangles cover.

#include "engine/shape/TEShape.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"

#include <algorithm>
#include <vector>

namespace TextEngine {

namespace {

// Answers two questions for the line builder: how wide a line can be within a column of touching
// components, and which stretches of a line the exclusion rectangles cover. Both work on copies of
// the shape's components and narrow the caller's line rectangle in place. The column fit works in
// the shape's coordinates and moves the rectangle back on return, while the exclusion search
// gathers, merges and sorts spans before writing them out with a closing sentinel.
std::int64_t Width(const Rect& rect) {
    return SubtractHeld(rect.right, rect.left);
}

// Moves a rectangle by minus an offset {v, h} for a scope and back again.
class ShiftedRect {
public:
    // Keeps both pointers, so the rectangle and the offset must outlive the scope; the offset must
    // also stay unchanged for the destructor to undo the same move.
    ShiftedRect(Rect* rect, const Point* offset) : mRect(rect), mOffset(offset) {
        if (mOffset) OffsetRect(mRect, -mOffset->h, -mOffset->v);
    }
    ~ShiftedRect() {
        if (mOffset) OffsetRect(mRect, mOffset->h, mOffset->v);
    }
    ShiftedRect(const ShiftedRect&) = delete;
    ShiftedRect& operator=(const ShiftedRect&) = delete;

private:
    Rect* mRect;
    const Point* mOffset;
};

}  // namespace

bool FitRectInShapeColumn(Shape shape, Rect* lineRect, std::int64_t minWidth, std::int64_t* index,
                          const Point* offset) {
    const ShapeBuilder builder = ShapeBuilder::Read(shape);
    const std::vector<Rect>& components = builder.Components();
    const auto count = static_cast<std::int64_t>(components.size());
    // Leaves before the shift, so an index out of range changes neither lineRect nor *index.
    if (*index < 1 || *index > count) return false;

    ShiftedRect shifted(lineRect, offset);
    const std::int64_t lineHeight = SubtractHeld(lineRect->bottom, lineRect->top);
    std::int64_t current = *index;
    const Rect* component = &components[static_cast<std::size_t>(current - 1)];
    lineRect->left = component->left;
    lineRect->right = component->right;
    std::int64_t available = SubtractHeld(component->bottom, lineRect->top);
    while (available < lineHeight && current < count && Width(*lineRect) >= minWidth) {
        const Rect* next = &components[static_cast<std::size_t>(current)];
        // A gap or an overlap ends the run, since only heights that meet exactly can be added up.
        if (next->top != component->bottom) break;
        // The line must fit beside every component it runs through, so its sides become the
        // intersection of theirs.
        lineRect->left = std::max(lineRect->left, next->left);
        lineRect->right = std::min(lineRect->right, next->right);
        available = AddHeld(available, SubtractHeld(next->bottom, next->top));
        component = next;
        ++current;
    }
    *index = current;
    return available >= lineHeight && Width(*lineRect) >= minWidth;
}

namespace {

// Whether an anchored exclusion ties the exclusion rectangle (component index from 1) to offset.
bool IsAnchoredAt(MemoryRef anchors, std::int64_t component, std::int64_t textOffset) {
    if (!anchors) return false;
    const std::int64_t count = GetRecordCount(anchors);
    // Records of another size cannot be read as AnchoredExclusion, so such a list counts as having
    // no anchors.
    if (count <= 0 || GetRecordSize(anchors) != static_cast<std::int16_t>(sizeof(AnchoredExclusion)))
        return false;
    MemoryLock lock(anchors);
    const AnchoredExclusion* records = lock.As<AnchoredExclusion>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].textOffset == textOffset && records[i].rectIndex == component) return true;
    }
    return false;
}

bool EdgesNear(std::int64_t a, std::int64_t b, std::int64_t distance) {
    return AbsValue(SubtractHeld(a, b)) <= distance;
}

// Whether a span lies close enough to the intersection to take it in.
bool IsNearSpan(const Rect& span, const Rect& part, std::int64_t minWidth) {
    // One close pair of edges is enough. With minWidth 10, a span 10..50 and a part 58..90 are
    // near because 50 and 58 differ by 8.
    for (std::int64_t spanEdge : {span.left, span.right}) {
        for (std::int64_t partEdge : {part.left, part.right}) {
            if (EdgesNear(spanEdge, partEdge, minWidth)) return true;
        }
    }
    return false;
}

void WriteSpans(Shape spans, const std::vector<Rect>& records) {
    // Resized before locking, so the pointer refers to storage that already has room for all
    // records.
    SetRecordCount(spans, static_cast<std::int64_t>(records.size()));
    MemoryLock lock(spans);
    std::copy(records.begin(), records.end(), lock.As<Rect>());
}

}  // namespace

std::int64_t ExclusionSpans(const Document* doc, Rect* lineRect, std::int64_t minWidth,
                            std::int64_t* nextPosition, std::int64_t textOffset, Shape spans) {
    const ShapeBuilder exclusion = ShapeBuilder::Read(doc->exclusionArea);
    if (exclusion.Empty() || !SectRect(&exclusion.Bounds(), lineRect, nullptr)) return 0;

    // Taken from the line before the loop narrows it, so the sentinel lies one past the original
    // right edge.
    const std::int64_t sentinelLevel = SubtractHeld(kExclusionSentinelBase, lineRect->top);
    const Rect sentinel{sentinelLevel, AddHeld(lineRect->right, 1), sentinelLevel,
                        AddHeld(lineRect->right, 1)};
    std::vector<Rect> found;
    std::int64_t next = sentinelLevel;
    const std::vector<Rect>& components = exclusion.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Rect& excluded = components[i];
        Rect part{};
        if (!SectRect(&excluded, lineRect, &part)) continue;
        // Skipped before anything is recorded, so an exclusion anchored at this offset neither
        // narrows the line, adds a span nor affects *nextPosition.
        if (IsAnchoredAt(doc->anchoredExclusions, static_cast<std::int64_t>(i) + 1, textOffset)) continue;
        next = std::min(next, excluded.bottom);
        if (SubtractHeld(part.left, lineRect->left) < minWidth) lineRect->left = part.right;
        if (SubtractHeld(lineRect->right, part.right) < minWidth) lineRect->right = part.left;
        const auto near = std::find_if(found.begin(), found.end(),
                                       [&](const Rect& span) { return IsNearSpan(span, part, minWidth); });
        if (near != found.end()) {
            UnionRect(&*near, &part, &*near);
        } else {
            found.push_back(part);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Rect& a, const Rect& b) { return a.left < b.left; });
    std::vector<Rect> records = found;
    // Added after sorting and left out of the returned count. When every exclusion met is anchored
    // here, the result is 0 but spans still receives this one record.
    records.push_back(sentinel);
    WriteSpans(spans, records);
    *nextPosition = next;
    return static_cast<std::int64_t>(found.size());
}

}  // namespace TextEngine
