#pragma once
// KVFontMetrics: the vertical measures of a font.

#include <cstdint>

// Ascent, descent, leading and overlap of a font at its point size (unzoomed), in whole points.
// A plain record copied by value.
class KVFontMetrics {
public:
    constexpr KVFontMetrics() = default;
    constexpr KVFontMetrics(std::int32_t ascent, std::int32_t descent, std::int32_t leading,
                            std::int32_t overlap = 0)
        : mAscent(ascent), mDescent(descent), mLeading(leading), mOverlap(overlap) {}

    constexpr std::int32_t GetAscent() const { return mAscent; }
    constexpr std::int32_t GetDescent() const { return mDescent; }
    constexpr std::int32_t GetLeading() const { return mLeading; }
    constexpr std::int32_t GetOverlap() const { return mOverlap; }
    // ascent + descent − overlap.
    constexpr std::int32_t GetHeight() const { return mAscent + mDescent - mOverlap; }

    friend constexpr bool operator==(const KVFontMetrics&, const KVFontMetrics&) = default;

private:
    std::int32_t mAscent = 0;
    std::int32_t mDescent = 0;
    std::int32_t mLeading = 0;
    std::int32_t mOverlap = 0;
};
