/*
 * Break searches run in two layers: ScanForward and ScanBackward look only inside the current
 * block, and the public loops go on from the offset they return until a suitable break is found or
 * the text ends. Character reads first pass through EnterBlock, which keeps one block's text
 * locked and swaps it when an offset falls outside. Style questions move the one shared run
 * walker, so its state describes the latest offset asked for. The text length is taken once, at
 * construction.
 */
#include "engine/text/detail/TETextScanner.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextEngine {
namespace {

constexpr char16_t kCarriageReturn = 13;

// The first unit equal to the one given, or the end: eight units a step where the processor has
// the vector instructions (a paragraph break is looked for over the whole text).
const char16_t* FindUnit(const char16_t* from, const char16_t* end, char16_t unit) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    // The load needs no alignment, and the bound keeps it inside the text; fewer than eight units
    // left over go to std::find.
    for (; end - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
        // The mask has two bits per unit: a first match in the third unit sets bits 4 and 5, so 4
        // / 2 gives from + 2.
        if (mask != 0) return from + std::countr_zero(mask) / 2;
    }
#endif
    return std::find(from, end, unit);
}

char16_t ParagraphBreakUnit(const Document* doc) {
    // Only a positive setting replaces the carriage return, so the break unit is never 0 and
    // cannot match what UnitAt gives outside the text.
    const std::int16_t unit = doc->globals ? doc->globals->engineSettings[kSettingReturn] : 0;
    return unit > 0 ? static_cast<char16_t>(unit) : kCarriageReturn;
}

}  // namespace

TextScanner::TextScanner(Document* doc) : mDoc(doc), mLength(std::max<std::int64_t>(doc->textLength, 0)) {
    OpenRunWalker(doc->self, 0, &mWalker, WalkerParagraphs::kWithout);
}

TextScanner::~TextScanner() {
    LeaveBlock();
    CloseRunWalker(&mWalker);
}

void TextScanner::LeaveBlock() {
    if (!mBlock.Get()) return;
    // The text goes first, since its reference is read through the block, which must still be
    // locked.
    if (mChars) UnlockMemory(mBlock->text);
    mBlock.Unlock();
    mChars = nullptr;
    mBlockLength = 0;
}

bool TextScanner::EnterBlock(std::int64_t offset) {
    if (mBlock.Get() && offset >= mBlock->begin && offset < mBlock->begin + mBlockLength) return true;
    LeaveBlock();
    mBlock = FindTextBlock(mDoc, offset, BlockLayout::kAsIs, BlockLoad::kLoad);
    if (!mBlock.Get()) return false;
    if (mBlock->text) {
        // A block may hold fewer units than it spans. With begin 100, a span of 100 and 80 units
        // held, offset 185 gives false yet the block stays current, which the scans use to step
        // over the gap.
        mBlockLength = std::clamp<std::int64_t>(GetRecordCount(mBlock->text), 0, mBlock->Length());
        mChars = static_cast<const char16_t*>(LockMemory(mBlock->text));
    }
    return offset >= mBlock->begin && offset < mBlock->begin + mBlockLength;
}

char16_t TextScanner::UnitAt(std::int64_t offset) {
    if (offset < 0 || offset >= mLength || !EnterBlock(offset)) return 0;
    return mChars[offset - mBlock->begin];
}

std::uint32_t TextScanner::ClassAt(std::int64_t offset, std::uint32_t mask) {
    if (offset < 0 || offset >= mLength || !EnterBlock(offset)) return 0;
    MoveRunWalker(&mWalker, offset);
    const StyleRecord* style = mWalker.style;
    if (!style || !style->procs.charInfo) return 0;
    // The procedure gets the block's text and a position counted from the block's begin; bits it
    // answers outside mask are dropped.
    return style->procs.charInfo(mDoc, &mWalker, mChars, mBlock->begin, mBlockLength, offset - mBlock->begin,
                                 mask) &
           mask;
}

const StyleRecord* TextScanner::StyleAt(std::int64_t offset) {
    MoveRunWalker(&mWalker, std::clamp<std::int64_t>(offset, 0, mLength));
    return mWalker.style;
}

std::int64_t TextScanner::StyleRunStart(std::int64_t offset) {
    MoveRunWalker(&mWalker, std::clamp<std::int64_t>(offset, 0, mLength));
    return mWalker.styleRun ? std::clamp<std::int64_t>(mWalker.styleRunStart, 0, mLength) : 0;
}

bool TextScanner::IsBreakUnit(std::int64_t offset) {
    return UnitAt(offset) == ParagraphBreakUnit(mDoc);
}

bool TextScanner::IsCountingBreak(std::int64_t offset) {
    if (!IsBreakUnit(offset)) return false;
    return StyleCountsAsBreak(StyleAt(offset));
}

bool TextScanner::StyleCountsAsBreak(const StyleRecord* style) {
    return !style || (style->Slot(kSlotHidden) == 0 && (style->classFlags & kClassNotParagraphBreak) == 0);
}

std::int64_t TextScanner::ScanForward(std::int64_t offset, char16_t unit, bool* found) {
    *found = false;
    if (!EnterBlock(offset)) {
        // Units a block does not hold read as 0: none of them is a break.
        if (mBlock.Get() && offset >= mBlock->begin && offset < mBlock->end) return mBlock->end;
        return offset + 1;
    }
    const char16_t* from = mChars + (offset - mBlock->begin);
    const char16_t* end = mChars + mBlockLength;
    const char16_t* hit = FindUnit(from, end, unit);
    // The block's end, not the end of the held units, so the next step starts past this block.
    if (hit == end) return mBlock->end;
    *found = true;
    return mBlock->begin + (hit - mChars);
}

std::int64_t TextScanner::ScanBackward(std::int64_t offset, char16_t unit, bool* found) {
    *found = false;
    if (!EnterBlock(offset)) {
        if (mBlock.Get() && offset >= mBlock->begin && offset < mBlock->end)
            return mBlock->begin + mBlockLength - 1;
        return offset - 1;
    }
    for (const char16_t* c = mChars + (offset - mBlock->begin); c >= mChars; --c) {
        if (*c != unit) continue;
        *found = true;
        return mBlock->begin + (c - mChars);
    }
    return mBlock->begin - 1;
}

std::int64_t TextScanner::NextCountingBreak(std::int64_t offset) {
    const char16_t unit = ParagraphBreakUnit(mDoc);
    for (offset = std::max<std::int64_t>(offset, 0); offset < mLength;) {
        bool found = false;
        const std::int64_t at = ScanForward(offset, unit, &found);
        if (found && IsCountingBreak(at)) return at;
        // A break whose style does not count is stepped over; otherwise the max forces progress of
        // at least one unit.
        offset = found ? at + 1 : std::max(at, offset + 1);
    }
    return mLength;
}

std::int64_t TextScanner::NextBreakUnit(std::int64_t offset) {
    const char16_t unit = ParagraphBreakUnit(mDoc);
    for (offset = std::max<std::int64_t>(offset, 0); offset < mLength;) {
        bool found = false;
        const std::int64_t at = ScanForward(offset, unit, &found);
        if (found) return at;
        offset = std::max(at, offset + 1);
    }
    return mLength;
}

std::int64_t TextScanner::PreviousCountingBreak(std::int64_t offset) {
    const char16_t unit = ParagraphBreakUnit(mDoc);
    // An empty text starts at -1 and skips the loop.
    for (offset = std::min(offset, mLength - 1); offset >= 0;) {
        bool found = false;
        const std::int64_t at = ScanBackward(offset, unit, &found);
        if (found && IsCountingBreak(at)) return at;
        offset = found ? at - 1 : std::min(at, offset - 1);
    }
    return -1;
}

}  // namespace TextEngine
