#include "FolioText/Print/KVPageNavigator.h"

#include <algorithm>

KVPageNavigator::KVPageNavigator(int pageCount, bool reverse, const std::string& range,
                                 const KVFolioText& text)
    : mMarks(static_cast<std::size_t>(std::max(pageCount, 0)), 0), mReverse(reverse) {
    ParseRange(range, text);
    Reset();
}

void KVPageNavigator::ParseRange(const std::string&, const KVFolioText&) {}

void KVPageNavigator::Reset() {
    if (mReverse) {
        SetCurrent(GetPageCount() - 1, true);
        return;
    }
    mCurrent = mMarks.empty() ? -1 : 0;
    if (mCurrent == 0 && !IsIncluded(0)) Advance();
}

void KVPageNavigator::SetCurrent(int index, bool skip) {
    mCurrent = index >= 0 && index < GetPageCount() ? index : -1;
    if (skip && mCurrent != -1 && !IsIncluded(mCurrent)) Advance();
}

void KVPageNavigator::Advance() {
    if (mCurrent == -1) return;
    const int step = mReverse ? -1 : 1;
    do {
        mCurrent += step;
    } while (mCurrent >= 0 && mCurrent < GetPageCount() && !IsIncluded(mCurrent));
    if (mCurrent < 0 || mCurrent >= GetPageCount()) mCurrent = -1;
}

int KVPageNavigator::CountIncluded() const {
    return static_cast<int>(std::count(mMarks.begin(), mMarks.end(), 0));
}

bool KVPageNavigator::IsIncluded(int index) const {
    return index >= 0 && index < GetPageCount() && mMarks[static_cast<std::size_t>(index)] == 0;
}

void KVPageNavigator::Include(int index) {
    if (index >= 0 && index < GetPageCount()) mMarks[static_cast<std::size_t>(index)] = 0;
}

void KVPageNavigator::Exclude(int index) {
    if (index >= 0 && index < GetPageCount()) mMarks[static_cast<std::size_t>(index)] = 1;
}

void KVPageNavigator::IncludeRange(int a, int b) {
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) Include(i);
}

void KVPageNavigator::ExcludeRange(int a, int b) {
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) Exclude(i);
}
