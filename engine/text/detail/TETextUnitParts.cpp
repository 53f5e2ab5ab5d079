/*
 * Gather walks the range block by block, and Add stores each view beside the memory reference
 * whose lock keeps it valid. Hand passes all parts on at once, then releases them; the destructor
 * releases whatever was never handed on.
 */
#include "engine/text/detail/TETextUnitParts.h"

#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <span>

namespace TextEngine::detail {

void TextUnitParts::Gather(Document* doc, std::int64_t start, std::int64_t count, std::int64_t* hint) {
    if (start < 0) return;
    std::int64_t seen = 0;
    while (seen < count) {
        MemoryRef text = nullptr;
        std::int64_t remaining = 0;
        const char16_t* source = TextPointerAt(doc, start + seen, &text, &remaining, hint);
        if (source == nullptr) return;
        const std::int64_t units = std::min(remaining, count - seen);
        // Released here because Add has not taken the reference; with no units to add, seen would
        // never advance.
        if (units <= 0) {
            UnlockMemory(text);
            return;
        }
        Add(std::u16string_view(source, static_cast<std::size_t>(units)), text);
        seen += units;
    }
}

void TextUnitParts::Add(std::u16string_view part, MemoryRef text) {
    if (mCount < kKept) {
        mKeptParts[mCount] = part;
        mKeptBlocks[mCount] = text;
    } else {
        // The fifth part copies the first four over, so visit gets one contiguous span in the
        // order gathered; assign also replaces what an earlier round left.
        if (mCount == kKept) {
            mMoreParts.assign(mKeptParts.begin(), mKeptParts.end());
            mMoreBlocks.assign(mKeptBlocks.begin(), mKeptBlocks.end());
        }
        mMoreParts.push_back(part);
        mMoreBlocks.push_back(text);
    }
    ++mCount;
}

void TextUnitParts::Hand(TextUnitsVisit visit, void* context) {
    if (mCount == 0) return;
    const bool spilled = mCount > kKept;
    // The destructor unlocks the blocks should visit throw.
    visit(context, spilled ? std::span<const std::u16string_view>(mMoreParts)
                           : std::span<const std::u16string_view>(mKeptParts.data(), mCount));
    UnlockAll();
}

void TextUnitParts::UnlockAll() {
    const bool spilled = mCount > kKept;
    for (std::size_t i = 0; i < mCount; ++i) UnlockMemory(spilled ? mMoreBlocks[i] : mKeptBlocks[i]);
    // Zero keeps a later call, such as the destructor's, from unlocking the blocks twice.
    mCount = 0;
}

}  // namespace TextEngine::detail
