#pragma once
// KMBitmapDecoder: picture files decoded with Qt's image readers.

#include "Common/Graphics/KVBitmapDecoder.h"

// Reads the bytes with QImageReader (the formats Qt's image plugins know, within Qt's allocation
// limit for one picture) and converts the result to premultiplied ARGB. The picture's resolution,
// when it has one, gives its size in points. Safe on several threads at once.
class KMBitmapDecoder : public KVBitmapDecoder {
public:
    std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const override;
};
