#pragma once
// KVBitmapDecoder: the platform's decoding of picture files into bitmaps.

#include <cstdint>
#include <memory>
#include <span>

#include "Common/Core/KVAbstractSingleton.h"

class KVBitmap;

// Turns the bytes of a picture file (PNG, JPEG, GIF, TIFF… whatever the platform reads) into a
// bitmap. The platform installs its decoder at start-up; without one no picture is decoded and
// pictures show their placeholder. Decode is called from worker threads at the same time.
class KVBitmapDecoder : public KVAbstractSingleton<KVBitmapDecoder> {
public:
    ~KVBitmapDecoder() override = default;

    // The picture; null when the bytes are no picture the platform reads, or too large a one.
    virtual std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const = 0;
};
