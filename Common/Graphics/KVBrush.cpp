/*
 * Builds solid and hollow brushes, the latter black by default, and keeps one shared hollow brush.
 */
#include "Common/Graphics/KVBrush.h"

KVBrush::KVBrush(const KVColor& color, std::int32_t pattern) : mColor(color), mPattern(pattern) {}

KVBrush::KVBrush(Fill fill, std::int32_t pattern) : mHollow(fill == Fill::kHollow), mPattern(pattern) {}

const KVBrush& KVBrush::Hollow() {
    static const KVBrush hollow(Fill::kHollow, 0);
    return hollow;
}
