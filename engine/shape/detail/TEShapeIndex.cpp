#include "engine/shape/detail/TEShapeIndex.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"

#include <algorithm>
#include <limits>

namespace TextEngine {

namespace {

bool MeetVertically(const Rect& a, const Rect& b) {
    return a.top <= b.bottom && a.bottom >= b.top;
}

std::int64_t HeightOf(const Rect& rect) {
    return SubtractHeld(rect.bottom, rect.top);
}

}  // namespace

ComponentIndex::ComponentIndex(const std::vector<Rect>& components) {
    for (const Rect& component : components) {
        Insert(Key{component.top, mNextSequence++}, component);
        UnionRect(&mHull, &component, &mHull);
    }
}

template <typename Test>
ComponentIndex::Tree::iterator ComponentIndex::FirstMeeting(const Rect& probe, Test test) {
    // Tops above probe.top - mTallest belong to components that end above the probe.
    const Key from{SubtractHeld(probe.top, mTallest), 0};
    Tree::iterator found = mTree.end();
    for (auto it = mTree.lower_bound(from); it != mTree.end() && it->first.top <= probe.bottom; ++it) {
        if (!MeetVertically(it->second, probe) || !test(it->second)) continue;
        if (mOrder == Order::kByTop) return it;  // tree order is list order
        if (found == mTree.end() || it->first.sequence < found->first.sequence) found = it;
    }
    return found;
}

void ComponentIndex::Insert(const Key& key, const Rect& rect) {
    mTree.emplace(key, rect);
    mTallest = std::max(mTallest, HeightOf(rect));
}

void ComponentIndex::Add(const Rect& rect) {
    auto taker = FirstMeeting(rect, [&rect](const Rect& component) { return CanTake(component, rect); });
    Rect changed = rect;
    bool appended = true;
    Key key{rect.top, mNextSequence};
    if (taker != mTree.end()) {
        appended = false;
        key = taker->first;
        UnionRect(&taker->second, &rect, &changed);
        mTree.erase(taker);
    }
    // The changed component stays out of the tree while it takes the others that merge with it.
    for (;;) {
        auto other = FirstMeeting(changed, [&changed](const Rect& component) {
            return CanTake(changed, component) || CanTake(component, changed);
        });
        if (other == mTree.end()) break;
        UnionRect(&changed, &other->second, &changed);
        mTree.erase(other);
    }
    // A new component goes last. Sorted by top, one whose top moved up goes after the components
    // of its new top (they all came before it); one whose top stayed keeps its place.
    const bool goesLast = appended || (mOrder == Order::kByTop && changed.top != key.top);
    if (goesLast) key.sequence = mNextSequence++;
    key.top = changed.top;
    Insert(key, changed);
    UnionRect(&mHull, &rect, &mHull);
}

void ComponentIndex::SortByTop() {
    // In insertion order the sequence is the list order, so ordering the tree by (top, sequence)
    // is the stable sort by top.
    mOrder = Order::kByTop;
}

void ComponentIndex::KeepOrderAsInsertion() {
    if (mOrder == Order::kInsertion) return;
    const std::vector<Rect> components = Components();
    *this = ComponentIndex(components);
}

std::vector<Rect> ComponentIndex::Components() const {
    std::vector<std::pair<std::uint64_t, Rect>> entries;
    entries.reserve(mTree.size());
    for (const auto& [key, rect] : mTree) entries.emplace_back(key.sequence, rect);
    if (mOrder == Order::kInsertion)
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Rect> components;
    components.reserve(entries.size());
    for (const auto& entry : entries) components.push_back(entry.second);
    return components;
}

OverlapIndex::OverlapIndex(const std::vector<Rect>& rects) : mRects(rects), mByTop(rects.size()) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        mByTop[i] = i;
        mTallest = std::max(mTallest, HeightOf(rects[i]));
    }
    std::sort(mByTop.begin(), mByTop.end(),
              [&rects](std::size_t a, std::size_t b) { return rects[a].top < rects[b].top; });
}

std::vector<std::size_t> OverlapIndex::Meeting(const Rect& probe) const {
    // A rectangle that shares area with the probe ends below its top, so it starts below
    // probe.top - mTallest, and it starts above the probe's bottom.
    const std::int64_t from = SubtractHeld(probe.top, mTallest);
    auto it =
        std::lower_bound(mByTop.begin(), mByTop.end(), from,
                         [this](std::size_t index, std::int64_t top) { return mRects[index].top < top; });
    std::vector<std::size_t> found;
    for (; it != mByTop.end() && mRects[*it].top < probe.bottom; ++it) {
        if (SectRect(&mRects[*it], &probe, nullptr)) found.push_back(*it);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace TextEngine
