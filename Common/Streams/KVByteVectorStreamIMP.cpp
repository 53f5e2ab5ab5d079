/*
 * Implements a stream directly on a caller's byte vector. Reads and writes copy at one common
 * position and advance it, and a write past the end grows the vector first.
 */
#include "Common/Streams/KVByteVectorStreamIMP.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Common/Core/KVException.h"

int KVByteVectorStreamIMP::GetLength() const {
    return static_cast<int>(mBytes.size());
}

void KVByteVectorStreamIMP::SetPosition(int position) {
    mPosition = std::clamp(position, 0, GetLength());
}

void KVByteVectorStreamIMP::SetLength(int length) {
    mBytes.resize(static_cast<std::size_t>(std::max(length, 0)));
    mPosition = std::min(mPosition, GetLength());
}

int KVByteVectorStreamIMP::Read(void* destination, int count) {
    // With length 10 and position 8, a request for 5 bytes yields 2; at the end, or for a negative
    // count, it yields 0.
    const int available = std::min(count, GetLength() - mPosition);
    if (available <= 0) return 0;
    std::memcpy(destination, mBytes.data() + mPosition, static_cast<std::size_t>(available));
    mPosition += available;
    return available;
}

void KVByteVectorStreamIMP::Write(const void* source, int count) {
    if (count <= 0) return;
    // Summed in 64 bits so the limit test cannot itself overflow; it precedes the resize, so a
    // refused write changes neither bytes nor position.
    const std::int64_t end = std::int64_t{mPosition} + count;
    if (end > INT_MAX) throw KVException("Stream data too large", 0);
    if (end > GetLength()) mBytes.resize(static_cast<std::size_t>(end));
    std::memcpy(mBytes.data() + mPosition, source, static_cast<std::size_t>(count));
    mPosition = static_cast<int>(end);
}
