#pragma once
// Working copy of a shape while rectangles are added, merged and split: the components and their
// bounds held apart from the shape's memory, so that allocation in between never leaves a pointer
// into a moved block, and a failure part-way leaves the shape as it was. A builder that collects
// many rectangles (not one read from a shape for a single change) searches its components through
// an index by top once the list is long, with the same results. Internal to the shape operations.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/detail/TEShapeIndex.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TextEngine {

class ShapeBuilder {
public:
    ShapeBuilder() = default;
    // The shape's components and bounds (none for a null shape or one with fewer than 2 records).
    static ShapeBuilder Read(MemoryRef shape);

    // Unites the rectangle into a component that can take it, or appends it, then merges the
    // changed component with any other that one of the two can take; the bounds take it in.
    // Empty rectangles are ignored. On components that were normalised, this keeps them so
    // (except for the order, see SortByTop).
    void Add(const Rect& rect);
    // Adds the rectangle as AddRectToShape does: an empty builder becomes the rectangle; otherwise
    // Add, then the bounds recomputed and the components sorted by top. Answers whether the
    // rectangle had area (whether anything was added).
    bool AddSorted(const Rect& rect);
    // Appends without merging (the bounds take it in).
    void Append(const Rect& rect);
    // Removes the component at index (list order).
    void Erase(std::size_t index);
    // Unites components that others can take (a first component without area gives way to the next),
    // recomputes the bounds and sorts the components by top.
    void Normalize();
    void RecomputeBounds();
    void SortByTop();

    bool Empty() const;
    const Rect& Bounds() const { return mBounds; }
    std::size_t ComponentCount() const;
    // How many rectangles with area Add and AddSorted were given.
    std::size_t AddedCount() const { return mAdded; }
    const std::vector<Rect>& Components() const;

    // The shape's records become the bounds and the components (2 zero records when there are none).
    void Write(MemoryRef shape) const;

private:
    void MergeAround(std::size_t changed);
    void PlainAdd(const Rect& rect);
    // Whether additions go through the index (made once the list is long enough and every
    // component has area).
    bool Indexed();
    // The plain list again, for changes by position.
    void DropIndex();

    // The components in list order; while indexed, a copy made on demand.
    mutable std::vector<Rect> mComponents;
    mutable bool mListCurrent = true;
    std::optional<ComponentIndex> mIndex;
    Rect mBounds{};
    // No component can take another (so normalising only sorts); a new builder's is true.
    bool mClosed = true;
    // Builders read from a shape for one change stay plain; builders that collect may index.
    bool mMayIndex = true;
    std::size_t mAdded = 0;
};

// Whether the reference holds Rect records (shapes read from elsewhere are checked before use).
bool HoldsRects(MemoryRef ref);

// Whether component can take rect whole (containment, or an equal column or band with a shared
// edge line), so that their union covers exactly the area of both.
bool CanTake(const Rect& component, const Rect& rect);

}  // namespace TextEngine
