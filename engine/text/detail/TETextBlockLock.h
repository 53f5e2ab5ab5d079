#pragma once
// A text block found in a document's block list, with the list kept locked for as long as the
// block is held, so that the pointer stays valid and every way out of the holder's scope (an
// exception included) unlocks the list again.

#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <utility>

namespace TextEngine {

// Holds one lock of a block list and the block it was taken for. Movable, not copyable; an
// empty holder (default-made, moved from or unlocked) holds nothing.
class TextBlockLock {
public:
    TextBlockLock() = default;
    // Takes over one lock of blocks (already locked by the caller); block points into it.
    TextBlockLock(MemoryRef blocks, TextBlock* block, std::int64_t index)
        : mBlocks(blocks), mBlock(block), mIndex(index) {}
    ~TextBlockLock() { Unlock(); }

    TextBlockLock(TextBlockLock&& other) noexcept
        : mBlocks(std::exchange(other.mBlocks, nullptr)),
          mBlock(std::exchange(other.mBlock, nullptr)),
          mIndex(std::exchange(other.mIndex, 0)) {}
    TextBlockLock& operator=(TextBlockLock&& other) noexcept {
        if (this != &other) {
            Unlock();
            mBlocks = std::exchange(other.mBlocks, nullptr);
            mBlock = std::exchange(other.mBlock, nullptr);
            mIndex = std::exchange(other.mIndex, 0);
        }
        return *this;
    }
    TextBlockLock(const TextBlockLock&) = delete;
    TextBlockLock& operator=(const TextBlockLock&) = delete;

    // Unlocks the list before the holder goes; the block must not be used after it.
    void Unlock() {
        if (mBlocks) UnlockMemory(mBlocks);
        mBlocks = nullptr;
        mBlock = nullptr;
    }

    // The block (null when empty) and its index in the list (still known after Unlock).
    TextBlock* Get() const { return mBlock; }
    TextBlock* operator->() const { return mBlock; }
    TextBlock& operator*() const { return *mBlock; }
    std::int64_t Index() const { return mIndex; }

private:
    MemoryRef mBlocks = nullptr;
    TextBlock* mBlock = nullptr;
    std::int64_t mIndex = 0;
};

}  // namespace TextEngine
