#pragma once
// KVPen: how lines and frames are stroked.

#include <cstdint>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"

// The stroke of a line or frame: width and height in logical units (points before zoom), colour
// and style. A plain record copied by value; the height is kept with the width but not drawn.
class KVPen {
public:
    enum Style : std::int32_t {
        kSolid = 0,
        kDashed = 1,  // 3 units on, 3 units off
    };

    // Black, solid, width and height 1.
    KVPen() = default;
    // Width and height 1.
    explicit KVPen(const KVColor& color, std::int32_t style = kSolid);
    // Size as {width, height}.
    KVPen(const KVGenericPoint<int>& size, const KVColor& color, std::int32_t style = kSolid);
    KVPen(std::int32_t width, std::int32_t height, const KVColor& color, std::int32_t style = kSolid);

    // {width, height}.
    KVGenericPoint<int> GetSize() const { return {mWidth, mHeight}; }
    void SetSize(const KVGenericPoint<int>& size);
    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }
    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }
    std::int32_t GetStyle() const { return mStyle; }
    void SetStyle(std::int32_t style) { mStyle = style; }
    bool IsDashed() const { return mStyle == kDashed; }

    friend bool operator==(const KVPen&, const KVPen&) = default;

private:
    std::int32_t mWidth = 1;
    std::int32_t mHeight = 1;
    KVColor mColor;
    std::int32_t mStyle = kSolid;
};
