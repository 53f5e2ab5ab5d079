/*
 * Fills the pen's fields with the values as given, without range checks; a size point carries the
 * width in x and the height in y.
 */
#include "Common/Graphics/KVPen.h"

KVPen::KVPen(const KVColor& color, std::int32_t style) : mColor(color), mStyle(style) {}

KVPen::KVPen(const KVGenericPoint<int>& size, const KVColor& color, std::int32_t style)
    : mWidth(size.x), mHeight(size.y), mColor(color), mStyle(style) {}

KVPen::KVPen(std::int32_t width, std::int32_t height, const KVColor& color, std::int32_t style)
    : mWidth(width), mHeight(height), mColor(color), mStyle(style) {}

void KVPen::SetSize(const KVGenericPoint<int>& size) {
    mWidth = size.x;
    mHeight = size.y;
}
