#include "FolioText/Text/KVLinesChangedLog.h"

#include <algorithm>

void KVLinesChangedLog::Note(std::int64_t top, std::int64_t bottom) {
    if (bottom < top) std::swap(top, bottom);
    // A band of no height still stands for the lines at its place.
    if (bottom == top && bottom < kToEnd) ++bottom;
    // The older half becomes one hull, numbered as the newest of them: a reader that measured
    // before any of them sees it all, one that measured in between sees more than it must.
    if (mBands.size() == kMaxBands) {
        const auto older = mBands.begin() + static_cast<std::ptrdiff_t>(kMaxBands / 2);
        Band hull = mBands.front();
        for (auto band = mBands.begin(); band != older; ++band)
            hull = {band->serial, std::min(hull.top, band->top), std::max(hull.bottom, band->bottom)};
        *mBands.begin() = hull;
        mBands.erase(mBands.begin() + 1, older);
    }
    mBands.push_back({++mSerial, top, bottom});
}

std::vector<KVLinesChangedLog::Band> KVLinesChangedLog::GetBandsSince(std::uint64_t serial) const {
    std::vector<Band> since;
    for (const Band& band : mBands)
        if (band.serial > serial) since.push_back(band);
    std::sort(since.begin(), since.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    std::vector<Band> merged;
    for (const Band& band : since) {
        if (!merged.empty() && band.top <= merged.back().bottom) {
            merged.back().bottom = std::max(merged.back().bottom, band.bottom);
            merged.back().serial = std::max(merged.back().serial, band.serial);
        } else {
            merged.push_back(band);
        }
    }
    return merged;
}

bool KVLinesChangedLog::Overlaps(const std::vector<Band>& bands, std::int64_t top, std::int64_t bottom) {
    // Bands and parts reach from their top to just above their bottom, as line rectangles do: a
    // part that ends where a band starts does not share it. The merged bands follow each other,
    // so only the first one reaching below the part's top may start above its bottom.
    const auto band = std::lower_bound(bands.begin(), bands.end(), top,
                                       [](const Band& b, std::int64_t at) { return b.bottom <= at; });
    return band != bands.end() && band->top < bottom;
}
