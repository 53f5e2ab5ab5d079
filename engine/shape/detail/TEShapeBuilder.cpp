#include "engine/shape/detail/TEShapeBuilder.h"

#include "Common/Core/KVException.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>
#include <iterator>

namespace TextEngine {

namespace {

// Lists shorter than this are searched plainly; an index costs more than it saves on them.
constexpr std::size_t kIndexFrom = 16;

bool SharesHorizontalEdgeLine(const Rect& a, const Rect& b) {
    return a.top == b.top || a.top == b.bottom || a.bottom == b.top || a.bottom == b.bottom;
}

bool SharesVerticalEdgeLine(const Rect& a, const Rect& b) {
    return a.left == b.left || a.left == b.right || a.right == b.left || a.right == b.right;
}

}  // namespace

bool CanTake(const Rect& component, const Rect& rect) {
    if (RectContainsRect(&component, &rect)) return true;
    if (component.left == rect.left && component.right == rect.right &&
        SharesHorizontalEdgeLine(component, rect))
        return true;
    return component.top == rect.top && component.bottom == rect.bottom &&
           SharesVerticalEdgeLine(component, rect);
}

bool HoldsRects(MemoryRef ref) {
    return ref && GetRecordSize(ref) == static_cast<std::int16_t>(sizeof(Rect));
}

ShapeBuilder ShapeBuilder::Read(MemoryRef shape) {
    ShapeBuilder builder;
    builder.mMayIndex = false;
    if (!HoldsRects(shape)) return builder;
    const std::int64_t count = GetRecordCount(shape);
    if (count < 2) return builder;
    MemoryLock lock(shape);
    const Rect* records = lock.As<Rect>();
    builder.mBounds = records[0];
    builder.mComponents.assign(records + 1, records + count);
    builder.mClosed = count <= 2;
    return builder;
}

bool ShapeBuilder::Indexed() {
    if (mIndex) return true;
    if (!mMayIndex || mComponents.size() < kIndexFrom) return false;
    const bool allHaveArea =
        std::none_of(mComponents.begin(), mComponents.end(), [](const Rect& r) { return IsEmptyRect(&r); });
    if (!allHaveArea) {
        mMayIndex = false;  // stays plain; a component without area changes how rectangles merge
        return false;
    }
    mIndex.emplace(mComponents);
    mListCurrent = false;
    return true;
}

void ShapeBuilder::DropIndex() {
    if (!mIndex) return;
    mComponents = mIndex->Components();
    mIndex.reset();
    mListCurrent = true;
}

void ShapeBuilder::Add(const Rect& rect) {
    if (IsEmptyRect(&rect)) return;
    ++mAdded;
    if (Indexed()) {
        mIndex->KeepOrderAsInsertion();
        mIndex->Add(rect);
        mListCurrent = false;
        UnionRect(&mBounds, &rect, &mBounds);
        return;
    }
    PlainAdd(rect);
}

bool ShapeBuilder::AddSorted(const Rect& rect) {
    if (IsEmptyRect(&rect)) return false;
    ++mAdded;
    if (Empty()) {
        mIndex.reset();
        mComponents.assign(1, rect);
        mListCurrent = true;
        mBounds = rect;
        mClosed = true;
        return true;
    }
    if (Indexed()) {
        // The list is scanned in its present order, then sorted (see ComponentIndex).
        mIndex->Add(rect);
        mIndex->SortByTop();
        mListCurrent = false;
        mBounds = mIndex->Hull();
        return true;
    }
    PlainAdd(rect);
    RecomputeBounds();
    SortByTop();
    return true;
}

void ShapeBuilder::PlainAdd(const Rect& rect) {
    const auto index =
        FindMergeableRect(mComponents.data(), static_cast<std::int64_t>(mComponents.size()), &rect);
    if (index == 0) {
        mComponents.push_back(rect);
        UnionRect(&mBounds, &rect, &mBounds);
        MergeAround(mComponents.size() - 1);
        return;
    }
    const auto at = static_cast<std::size_t>(index - 1);
    Rect& component = mComponents[at];
    if (IsEmptyRect(&component)) {
        component = rect;  // a component without area is reused
    } else {
        UnionRect(&component, &rect, &component);
    }
    UnionRect(&mBounds, &rect, &mBounds);
    MergeAround(at);
}

void ShapeBuilder::MergeAround(std::size_t changed) {
    // Only the changed component can have become mergeable with another; each merge changes it
    // again, so the search goes on from it until nothing more merges.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t j = 0; j < mComponents.size(); ++j) {
            if (j == changed) continue;
            if (!CanTake(mComponents[changed], mComponents[j]) &&
                !CanTake(mComponents[j], mComponents[changed]))
                continue;
            UnionRect(&mComponents[changed], &mComponents[j], &mComponents[changed]);
            mComponents.erase(mComponents.begin() + static_cast<std::ptrdiff_t>(j));
            if (j < changed) --changed;
            merged = true;
            break;
        }
    }
}

void ShapeBuilder::SortByTop() {
    if (mIndex) {
        mIndex->SortByTop();
        mListCurrent = false;
        return;
    }
    // Ordered by top, keeping the order of equal tops (as adjacent swaps would). After one
    // addition the list is sorted or two sorted runs, which a stable merge orders.
    const auto byTop = [](const Rect& a, const Rect& b) { return a.top < b.top; };
    const auto descent = std::is_sorted_until(mComponents.begin(), mComponents.end(), byTop);
    if (descent == mComponents.end()) return;
    if (std::is_sorted(descent, mComponents.end(), byTop)) {
        // Two sorted runs: merging them in place keeps equal tops in order.
        std::inplace_merge(mComponents.begin(), descent, mComponents.end(), byTop);
        return;
    }
    std::stable_sort(mComponents.begin(), mComponents.end(), byTop);
}

void ShapeBuilder::Append(const Rect& rect) {
    DropIndex();
    mComponents.push_back(rect);
    UnionRect(&mBounds, &rect, &mBounds);
    mClosed = false;
}

void ShapeBuilder::Erase(std::size_t index) {
    DropIndex();
    if (index < mComponents.size())
        mComponents.erase(mComponents.begin() + static_cast<std::ptrdiff_t>(index));
}

void ShapeBuilder::Normalize() {
    const std::vector<Rect>& components = Components();
    if (mClosed && (components.empty() || !IsEmptyRect(&components[0]))) {
        // Nothing can merge: what is left is the bounds and the order.
        RecomputeBounds();
        SortByTop();
        return;
    }
    DropIndex();
    // A first component without area is reused by the next one (it can take any rectangle).
    while (mComponents.size() > 1 && IsEmptyRect(&mComponents[0])) mComponents.erase(mComponents.begin());
    // Merging two components can make a third mergeable, so scan again after every merge.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < mComponents.size() && !merged; ++i) {
            for (std::size_t j = 0; j < mComponents.size(); ++j) {
                if (i == j || !CanTake(mComponents[i], mComponents[j])) continue;
                UnionRect(&mComponents[i], &mComponents[j], &mComponents[i]);
                mComponents.erase(mComponents.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    mClosed = true;
    RecomputeBounds();
    SortByTop();
}

void ShapeBuilder::RecomputeBounds() {
    if (mIndex) {
        mBounds = mIndex->Hull();
        return;
    }
    Rect bounds{};
    for (const Rect& component : mComponents) UnionRect(&bounds, &component, &bounds);
    mBounds = bounds;
}

std::size_t ShapeBuilder::ComponentCount() const {
    return mIndex ? mIndex->Size() : mComponents.size();
}

const std::vector<Rect>& ShapeBuilder::Components() const {
    if (mIndex && !mListCurrent) {
        mComponents = mIndex->Components();
        mListCurrent = true;
    }
    return mComponents;
}

bool ShapeBuilder::Empty() const {
    return ComponentCount() == 0 || IsEmptyRect(&mBounds);
}

void ShapeBuilder::Write(MemoryRef shape) const {
    KV_ASSERT(HoldsRects(shape));
    const std::vector<Rect>& components = Components();
    const auto count = static_cast<std::int64_t>(components.size());
    SetRecordCount(shape, count == 0 ? 2 : count + 1);
    MemoryLock lock(shape);
    Rect* records = lock.As<Rect>();
    if (count == 0) {
        records[0] = Rect{};
        records[1] = Rect{};
        return;
    }
    records[0] = mBounds;
    std::copy(components.begin(), components.end(), records + 1);
}

std::int64_t FindMergeableRect(const Rect* components, std::int64_t count, const Rect* rect) {
    if (count <= 0) return 0;
    if (IsEmptyRect(&components[0])) return 1;
    for (std::int64_t i = 0; i < count; ++i) {
        if (CanTake(components[i], *rect)) return i + 1;
    }
    return 0;
}

}  // namespace TextEngine
