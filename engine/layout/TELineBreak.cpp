// The default break procedure: from the first character that does not fit, scans back for a
// break opportunity by the styles' class flags and the characters' classes, keeps spaces at the
// end of the line, keeps characters that may not end or begin a line with their neighbours, and
// splits a word only when nothing better is left.

#include "engine/layout/TELineLayout.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TEClusterBoundaries.h"

#include <algorithm>

namespace TextEngine {
namespace {

using detail::BlockClassAt;

constexpr std::uint32_t kBreakMask = 0x3301B;
constexpr std::uint32_t kSpace = 0x01;
constexpr std::uint32_t kOpportunity = 0x02;
constexpr std::uint32_t kWordBreak = 0x08;
constexpr std::uint32_t kStaysOnLine = 0x10;
constexpr std::uint32_t kIgnorable = 0x3000;
constexpr std::uint32_t kNotLineEnd = 0x10000;
constexpr std::uint32_t kNotLineStart = 0x20000;
constexpr std::int64_t kAttrNoWordBreak = 0x2000;
constexpr std::int64_t kClassPassedOver = 0x02;

// Class bits the scan has asked for: it asks about the break it found and the characters beside
// it more than once, and each answer comes from the style's character-information procedure.
class ClassMemo {
public:
    bool Find(std::int64_t index, std::uint32_t* bits) const {
        for (int k = 0; k < mUsed; ++k) {
            if (mIndex[k] == index) {
                *bits = mBits[k];
                return true;
            }
        }
        return false;
    }
    void Keep(std::int64_t index, std::uint32_t bits) {
        mIndex[mNext] = index;
        mBits[mNext] = bits;
        mNext = (mNext + 1) % kSize;
        mUsed = std::max(mUsed, mNext == 0 ? kSize : mNext);
    }

private:
    static constexpr int kSize = 8;
    std::int64_t mIndex[kSize] = {};
    std::uint32_t mBits[kSize] = {};
    int mNext = 0;
    int mUsed = 0;
};

// What the scan works on.
struct BreakScan {
    Document* doc;
    TextBlock* block;
    RunWalker* walker;
    const char16_t* chars;
    const float* positions;
    std::int64_t start;
    std::int64_t overflow;
    bool wordBreaks;  // class 0x08 characters are break opportunities
    bool linksFree;
    const detail::TextClassReader* text;  // when it reads, the memo is not needed
    ClassMemo* memo;

    std::uint32_t ClassAt(std::int64_t index) const {
        return text->Reads() ? text->ClassAt(index) : AskedClassAt(index);
    }
    // The class from the style's procedure, asked once for each character the scan looks at.
    [[gnu::noinline]] std::uint32_t AskedClassAt(std::int64_t index) const {
        std::uint32_t bits = 0;
        if (memo->Find(index, &bits)) {
            // The walker stands where asking would have left it.
            detail::MoveWalkerWithin(walker, block->begin + index, linksFree);
            return bits;
        }
        bits = BlockClassAt(doc, block, walker, chars, index, kBreakMask, linksFree);
        if (index >= 0 && index < block->Length()) memo->Keep(index, bits);
        return bits;
    }
    std::int64_t StyleFlagsAt(std::int64_t index) const {
        text->MoveTo(index);
        return walker->style ? walker->style->classFlags : 0;
    }
    bool RunStartsAt(std::int64_t index) const {
        text->MoveTo(index);
        return walker->styleRun && walker->styleRun->offset == block->begin + index;
    }
    std::int64_t Width(std::int64_t index) const {
        return static_cast<std::int64_t>(positions[index + 1] - positions[index]);
    }
};

bool Unbreakable(std::int64_t flags) {
    return (flags & kClassUnbreakable) && !(flags & kClassPassedOver);
}

struct Found {
    std::int64_t offset = -1;
    bool split = false;
    std::int64_t widthBefore = 0;
};

// The index of the real character at or before index (ignorable characters stepped over).
std::int64_t RealCharAtOrBefore(const BreakScan& scan, std::int64_t index) {
    while (index > scan.start && (scan.ClassAt(index) & kIgnorable)) --index;
    return index;
}

// A break at an opportunity of class bits at index j.
Found BreakAtOpportunity(const BreakScan& scan, std::int64_t j, std::uint32_t bits) {
    Found found;
    if (bits & kSpace) {
        std::int64_t k = j;
        while (k > scan.start && (scan.ClassAt(k - 1) & kSpace)) --k;
        found.offset = k;  // the spaces stay at the end of the line
        return found;
    }
    const bool keeps = ((scan.wordBreaks && (bits & kWordBreak)) || (bits & kStaysOnLine)) &&
                       !(bits & (kNotLineEnd | kNotLineStart));
    found.offset = keeps ? j + 1 : j;
    if (keeps && (bits & kWordBreak)) {
        found.split = true;
        found.widthBefore = scan.Width(j);
    }
    while (found.offset < scan.overflow && (scan.ClassAt(found.offset) & kIgnorable)) ++found.offset;
    return found;
}

// ScanBack over characters of one breakable style whose classes the text decides: the same
// search without asking for the style at each character, the walker left where it would stand.
Found ScanBackInStretch(const BreakScan& scan) {
    const std::int64_t begin = scan.block->begin;
    for (std::int64_t j = scan.overflow - 1; j > scan.start; --j) {
        const std::uint32_t bits = scan.text->StretchClass(j);
        if (bits & kIgnorable) continue;
        const bool opportunity = (bits & kOpportunity) || (scan.wordBreaks && (bits & kWordBreak));
        if (opportunity) {
            scan.walker->offset = begin + j;
            return BreakAtOpportunity(scan, j, bits);
        }
    }
    // The last character looked at: the first after the start, or the only one.
    scan.walker->offset = begin + std::min(scan.start + 1, scan.overflow - 1);
    return Found{};
}

Found ScanBack(const BreakScan& scan) {
    if (scan.text->Covers(scan.start, scan.overflow)) {
        const std::int64_t flags = scan.walker->style ? scan.walker->style->classFlags : 0;
        if (!Unbreakable(flags) && !(flags & kClassPassedOver)) return ScanBackInStretch(scan);
    }
    const bool overflowUnbreakable =
        scan.overflow - 1 >= scan.start && Unbreakable(scan.StyleFlagsAt(scan.overflow - 1));
    for (std::int64_t j = scan.overflow - 1; j > scan.start; --j) {
        const std::int64_t flags = scan.StyleFlagsAt(j);
        if (Unbreakable(flags)) {
            if (scan.RunStartsAt(j)) return Found{j, false, 0};
            if (!overflowUnbreakable) return Found{scan.overflow, false, 0};
            continue;
        }
        if (flags & kClassPassedOver) continue;
        const std::uint32_t bits = scan.ClassAt(j);
        if (bits & kIgnorable) continue;
        const bool opportunity = (bits & kOpportunity) || (scan.wordBreaks && (bits & kWordBreak));
        if (opportunity) return BreakAtOpportunity(scan, j, bits);
    }
    return Found{};
}

// Characters that may not end a line go with the next one; those that may not begin one pull
// the break back.
void Refine(const BreakScan& scan, Found* found) {
    if (found->offset <= scan.start) return;
    const std::int64_t before = RealCharAtOrBefore(scan, found->offset - 1);
    if (before >= scan.start && (scan.ClassAt(before) & kNotLineEnd)) {
        found->offset = before;
        found->split = false;
    }
    while (found->offset > scan.start && found->offset < scan.block->Length() &&
           (scan.ClassAt(found->offset) & kNotLineStart)) {
        found->offset = RealCharAtOrBefore(scan, found->offset - 1);
        found->split = false;
    }
}

// A break inside a character of several units (an embedded object) moves to the character's start.
std::int64_t CellStartAtOrBefore(const BreakScan& scan, std::int64_t index) {
    return detail::CharacterCellAt(scan.block, scan.walker, index, scan.linksFree).start;
}

// A break found inside a character of several units goes before the character.
void KeepCharacterWhole(const BreakScan& scan, Found* found) {
    if (found->offset <= scan.start) return;
    const std::int64_t cellStart = CellStartAtOrBefore(scan, found->offset);
    if (cellStart == found->offset) return;
    found->offset = cellStart;
    found->split = false;
}

// No opportunity: the line breaks at the overflow, stepped back to the start of its grapheme
// cluster and of its character, but holds at least one whole character and one whole cluster.
std::int64_t ForcedBreak(const BreakScan& scan) {
    const detail::ClusterText text{scan.chars, scan.start, scan.block->Length()};
    std::int64_t b = scan.overflow;
    while (b > scan.start && (scan.ClassAt(b) & kIgnorable)) --b;
    b = detail::ClusterBoundaryAtOrBefore(text, CellStartAtOrBefore(scan, b));
    if (b > scan.start) return b;
    MoveRunWalker(scan.walker, scan.block->begin + scan.start);
    const std::int64_t units = scan.walker->style ? scan.walker->style->charUnitsMinusOne + 1 : 1;
    b = std::min(scan.start + std::max<std::int64_t>(units, 1), scan.block->Length());
    while (b < scan.block->Length() && (scan.ClassAt(b) & kIgnorable)) ++b;
    return detail::ClusterBoundaryAtOrAfter(text, b);
}

}  // namespace

std::int64_t DefaultLineBreak(Document* doc, TextBlock* block, RunWalker* walker, const char16_t* chars,
                              std::int64_t lineStart, std::int64_t* breakOffset, std::int64_t, std::int64_t,
                              const float* positions, const std::uint16_t*, std::int64_t* widthBefore,
                              bool freeIntervals) {
    if (!doc || !block || !walker || !chars || !positions || !breakOffset) return 0;
    const std::int64_t length = block->Length();
    const std::int64_t start = std::clamp<std::int64_t>(lineStart, 0, length);
    const std::int64_t overflow = std::clamp<std::int64_t>(*breakOffset, start, length);
    ClassMemo memo;
    const bool linksFree = detail::LinksFree(doc);
    const detail::TextClassReader text(doc, block, walker, chars, kBreakMask, linksFree);
    const BreakScan scan{doc,       block, walker,   chars,
                         positions, start, overflow, !(doc->attributes & kAttrNoWordBreak),
                         linksFree, &text, &memo};
    Found found = ScanBack(scan);
    Refine(scan, &found);
    KeepCharacterWhole(scan, &found);
    if (found.offset > start) {
        *breakOffset = found.offset;
        if (widthBefore) *widthBefore = found.split ? found.widthBefore : 0;
        return found.split ? 1 : 0;
    }
    if (freeIntervals) {
        *breakOffset = start;
        if (widthBefore) *widthBefore = 0;
        return 0;
    }
    // A word longer than the line is cut where it overflows: a split inside the word.
    *breakOffset = ForcedBreak(scan);
    if (widthBefore) *widthBefore = *breakOffset > start ? scan.Width(*breakOffset - 1) : 0;
    return 1;
}

}  // namespace TextEngine
