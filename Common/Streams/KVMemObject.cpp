#include "Common/Streams/KVMemObject.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Common/Core/KVException.h"

KVMemObject::KVMemObject(int initialSize, int growthIncrement)
    : mBuffer(
          std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(std::max(initialSize, 1)))),
      mAllocated(std::max(initialSize, 1)),
      mGrowthIncrement(std::max(growthIncrement, 1)) {}

KVMemObject::KVMemObject(const KVMemObject& other) : KVMemObject(other.mLength, other.mGrowthIncrement) {
    if (other.mLength > 0)
        std::memcpy(mBuffer.get(), other.mBuffer.get(), static_cast<std::size_t>(other.mLength));
    mLength = other.mLength;
    mPosition = other.mPosition;
}

KVMemObject& KVMemObject::operator=(const KVMemObject& other) {
    if (this != &other) {
        KVMemObject copy(other);
        *this = std::move(copy);
    }
    return *this;
}

KVMemObject::KVMemObject(KVMemObject&& other) noexcept
    : mBuffer(std::move(other.mBuffer)),
      mAllocated(other.mAllocated),
      mLength(other.mLength),
      mGrowthIncrement(other.mGrowthIncrement),
      mPosition(other.mPosition) {
    other.mAllocated = other.mLength = other.mPosition = 0;
}

std::unique_ptr<std::uint8_t[]> KVMemObject::TakeData() {
    mAllocated = mLength = mPosition = 0;
    return std::move(mBuffer);
}

KVMemObject& KVMemObject::operator=(KVMemObject&& other) noexcept {
    if (this != &other) {
        mBuffer = std::move(other.mBuffer);
        mAllocated = other.mAllocated;
        mLength = other.mLength;
        mGrowthIncrement = other.mGrowthIncrement;
        mPosition = other.mPosition;
        other.mAllocated = other.mLength = other.mPosition = 0;
    }
    return *this;
}

KVMemObject::~KVMemObject() = default;

// Makes room for `size` bytes. The new size at least doubles the old one (never less than the
// growth increment above it), so n small writes copy O(n) bytes in all.
void KVMemObject::Reserve(std::int64_t size) {
    if (size <= mAllocated) return;
    if (size > INT_MAX) throw KVException("Memory block too large", 0);
    std::int64_t newSize = std::max<std::int64_t>(
        {size, std::int64_t{mAllocated} * 2, std::int64_t{mAllocated} + mGrowthIncrement, mLength});
    newSize = std::min<std::int64_t>(newSize, INT_MAX);
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(newSize));
    if (mLength > 0) std::memcpy(buffer.get(), mBuffer.get(), static_cast<std::size_t>(mLength));
    mBuffer = std::move(buffer);
    mAllocated = static_cast<int>(newSize);
}

void KVMemObject::Write(const void* source, int count) {
    if (count <= 0) return;
    Reserve(std::int64_t{mPosition} + count);
    std::memcpy(mBuffer.get() + mPosition, source, static_cast<std::size_t>(count));
    mPosition += count;
    mLength = std::max(mLength, mPosition);
}

int KVMemObject::Read(void* destination, int count) {
    const int available = std::min(count, mLength - mPosition);
    if (available <= 0) return 0;
    std::memcpy(destination, mBuffer.get() + mPosition, static_cast<std::size_t>(available));
    mPosition += available;
    return available;
}

void KVMemObject::SetPosition(int position) {
    mPosition = std::clamp(position, 0, mLength);
}

void KVMemObject::SetLength(int length) {
    length = std::max(length, 0);
    Reserve(length);
    mLength = length;
    mPosition = std::min(mPosition, mLength);
}

void KVMemObject::Truncate() {
    mLength = mPosition;
}

void KVMemObject::Delete(int count) {
    if (count < 1 || mPosition >= mLength) return;
    if (std::int64_t{mPosition} + count < mLength) {
        std::memmove(mBuffer.get() + mPosition, mBuffer.get() + mPosition + count,
                     static_cast<std::size_t>(mLength - mPosition - count));
        mLength -= count;
    } else {
        mLength = mPosition;
    }
}

void KVMemObject::Insert(const void* source, int count) {
    if (count <= 0) return;
    Reserve(std::int64_t{mLength} + count);
    std::memmove(mBuffer.get() + mPosition + count, mBuffer.get() + mPosition,
                 static_cast<std::size_t>(mLength - mPosition));
    std::memcpy(mBuffer.get() + mPosition, source, static_cast<std::size_t>(count));
    mLength += count;
    mPosition += count;
}
