#pragma once
// KVByteVectorStreamIMP: the stream implementation over a byte vector, such as the bytes of one
// preference value.

#include <cstdint>
#include <vector>

#include "Common/Streams/KVStreamIMP.h"

// Reads and writes a std::vector of bytes it does not own, with its own position; the vector's
// size is the stream's length. Preference records are written and read through it as whole
// records, the platform store keeping only the bytes.
class KVByteVectorStreamIMP : public KVStreamIMP {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit KVByteVectorStreamIMP(Bytes& bytes) : mBytes(bytes) {}

    int GetPosition() const override { return mPosition; }
    // Moves to `position`, clamped to the length (and to 0 from below).
    void SetPosition(int position) override;
    int GetLength() const override;
    // Resizes the vector (new bytes are 0); the position is clamped to the new length.
    void SetLength(int length) override;
    int Read(void* destination, int count) override;
    void Write(const void* source, int count) override;

    Bytes& GetBytes() const { return mBytes; }

private:
    Bytes& mBytes;
    int mPosition = 0;
};
