#pragma once
// Working copy of a shape while rectangles are added, merged and split: the components and their
// bounds held apart from the shape's memory, so that allocation in between never leaves a pointer
// into a moved block, and a failure part-way leaves the shape as it was. Internal to the shape
// operations.

#include "engine/TEGeometry.h"
#include "engine/TEMemory.h"

#include <cstdint>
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
    // Appends without merging (the bounds take it in).
    void Append(const Rect& rect);
    // Unites components that others can take (a first component without area gives way to the next),
    // recomputes the bounds and sorts the components by top.
    void Normalize();
    void RecomputeBounds();
    void SortByTop();

    bool Empty() const;
    const Rect& Bounds() const { return mBounds; }
    std::vector<Rect>& Components() { return mComponents; }
    const std::vector<Rect>& Components() const { return mComponents; }

    // The shape's records become the bounds and the components (2 zero records when there are none).
    void Write(MemoryRef shape) const;

private:
    void MergeAround(std::size_t changed);

    std::vector<Rect> mComponents;
    Rect mBounds{};
};

// Whether the reference holds Rect records (shapes read from elsewhere are checked before use).
bool HoldsRects(MemoryRef ref);

// Whether component can take rect whole (containment, or an equal column or band with a shared
// edge line), so that their union covers exactly the area of both.
bool CanTake(const Rect& component, const Rect& rect);

}  // namespace TextEngine
