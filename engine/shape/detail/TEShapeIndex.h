#pragma once
// Search index over the components of a shape under construction, so that adding a rectangle
// costs the components near it instead of a scan of all of them: a highlight or a set operation
// over a long text adds thousands of rectangles. Internal to the shape operations.
//
// A component can take a rectangle, or be taken by it, only when the two meet vertically (top of
// one at or above the bottom of the other, both ways), so the components are kept in a tree by top
// and only those whose top lies within the tallest component's height above the rectangle are
// looked at. The list order that the plain list would have is kept exactly, so the first
// component that can take a rectangle, and the order of the merges, are the plain list's:
// - insertion order: merges keep a component's place, new components go last;
// - by top: ordered by top, components of equal top in list order, as sorting by top (stably)
//   after every addition leaves them.

#include "engine/core/TEGeometry.h"

#include <cstdint>
#include <map>
#include <vector>

namespace TextEngine {

class ComponentIndex {
public:
    enum class Order { kInsertion, kByTop };

    // components in list order, every one with area.
    explicit ComponentIndex(const std::vector<Rect>& components);

    Order ListOrder() const { return mOrder; }
    std::size_t Size() const { return mTree.size(); }
    // The hull of the components (zero when there are none).
    const Rect& Hull() const { return mHull; }

    // Adds a rectangle with area as the plain list does: united into the first component (in list
    // order) that can take it, or appended; then the changed component is united with the first
    // other component that one of the two can take, until none is left.
    void Add(const Rect& rect);
    // Sorts the list by top, keeping the order of equal tops.
    void SortByTop();
    // Makes the present list order the insertion order (the order that later additions keep).
    void KeepOrderAsInsertion();

    // The components in list order.
    std::vector<Rect> Components() const;

private:
    struct Key {
        std::int64_t top;
        std::uint64_t sequence;  // list order among equal tops (by top), or in the list (insertion)
        bool operator<(const Key& other) const {
            return top != other.top ? top < other.top : sequence < other.sequence;
        }
    };
    using Tree = std::map<Key, Rect>;

    // The first component in list order that meets probe vertically and passes test; end() when none.
    template <typename Test>
    Tree::iterator FirstMeeting(const Rect& probe, Test test);
    void Insert(const Key& key, const Rect& rect);

    Tree mTree;
    Order mOrder = Order::kInsertion;
    std::uint64_t mNextSequence = 0;
    std::int64_t mTallest = 0;  // the greatest height any component has had
    Rect mHull{};
};

// The rectangles of a fixed list that share area with a probe (SectRect), found through the list
// ordered by top instead of a scan of all of them.
class OverlapIndex {
public:
    // rects must outlive the index and stay unchanged.
    explicit OverlapIndex(const std::vector<Rect>& rects);
    // Indexes (ascending) of the rectangles that share area with probe.
    std::vector<std::size_t> Meeting(const Rect& probe) const;

private:
    const std::vector<Rect>& mRects;
    std::vector<std::size_t> mByTop;  // indexes ordered by top
    std::int64_t mTallest = 0;
};

}  // namespace TextEngine
