#pragma once
// KVBrush: how areas are filled.

#include <cstdint>

#include "Common/Graphics/KVColor.h"

// The fill of a shape: a colour, or nothing at all when hollow. The pattern number is stored and
// returned but not drawn. A plain record copied by value.
class KVBrush {
public:
    enum class Fill { kSolid, kHollow };

    // Solid black.
    KVBrush() = default;
    // A solid brush of the colour.
    explicit KVBrush(const KVColor& color, std::int32_t pattern = 0);
    // A black brush, hollow or solid.
    explicit KVBrush(Fill fill, std::int32_t pattern = 0);

    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }
    // A hollow brush fills nothing.
    bool IsHollow() const { return mHollow; }
    void SetHollow(bool hollow) { mHollow = hollow; }
    std::int32_t GetPattern() const { return mPattern; }
    void SetPattern(std::int32_t pattern) { mPattern = pattern; }

    // The shared hollow brush (black, hollow, pattern 0) for drawing frames only.
    static const KVBrush& Hollow();

    friend bool operator==(const KVBrush&, const KVBrush&) = default;

private:
    KVColor mColor;
    bool mHollow = false;
    std::int32_t mPattern = 0;
};
