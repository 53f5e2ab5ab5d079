// The default break procedure: from the first character that does not fit, scans back for a
// break opportunity by the styles' class flags, Unicode's line-breaking rules beside the
// characters the port classifies and the classes of the others, keeps spaces at the end of the
// line, keeps characters that may not end or begin a line with their neighbours, and splits a
// word only when nothing better is left.

#include "engine/layout/TELineLayout.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/port/detail/TECharInfo.h"
#include "engine/port/detail/TELineBreaks.h"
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
    LineBreakOpportunities* unicode;  // where the port classifies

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
        return walker->styleRun && walker->styleRunStart == block->begin + index;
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

// A break at the spaces that end at index j: before their run, which hangs at the line's end.
Found BreakBeforeSpaces(const BreakScan& scan, std::int64_t j) {
    std::int64_t k = j;
    while (k > scan.start && (scan.ClassAt(k - 1) & kSpace)) --k;
    return Found{k, false, 0};
}

// A break after the character at index j (ignorable characters after it stepped over).
Found BreakAfter(const BreakScan& scan, std::int64_t j) {
    Found found{j + 1, false, 0};
    while (found.offset < scan.overflow && (scan.ClassAt(found.offset) & kIgnorable)) ++found.offset;
    return found;
}

// A break at an opportunity of class bits at index j.
Found BreakAtOpportunity(const BreakScan& scan, std::int64_t j, std::uint32_t bits) {
    if (bits & kSpace) return BreakBeforeSpaces(scan, j);
    const bool keeps = ((scan.wordBreaks && (bits & kWordBreak)) || (bits & kStaysOnLine)) &&
                       !(bits & (kNotLineEnd | kNotLineStart));
    if (!keeps) return Found{j, false, 0};
    Found found = BreakAfter(scan, j);
    if (bits & kWordBreak) {
        found.split = true;
        found.widthBefore = scan.Width(j);
    }
    return found;
}

// Where the port classifies, Unicode's rules decide the breaks after its characters; its
// control characters keep the breaks their classes give (a line breaks before a tab).
bool UnicodeDecides(char16_t unit) {
    return unit >= 0x20;
}

// A break that Unicode's rules allow after the character at index j of class bits, placed as
// the line computation places breaks (after spaces: before them).
Found BreakByUnicode(const BreakScan& scan, std::int64_t j, std::uint32_t bits) {
    return (bits & kSpace) ? BreakBeforeSpaces(scan, j) : BreakAfter(scan, j);
}

// Whether a character of class bits (not ignorable) is a break opportunity by its classes.
bool ClassOpportunity(const BreakScan& scan, std::uint32_t bits) {
    return (bits & kOpportunity) || (scan.wordBreaks && (bits & kWordBreak));
}

// ScanBack over characters of one breakable style whose classes the text decides (the port
// classifies them): the same search without asking for the style at each character, the walker
// left where it would stand. The line's first character is looked at for a break after it.
Found ScanBackInStretch(const BreakScan& scan) {
    const std::int64_t begin = scan.block->begin;
    for (std::int64_t j = scan.overflow - 1; j >= scan.start; --j) {
        if (UnicodeDecides(scan.chars[j])) {
            if (!scan.unicode->BreaksBefore(j + 1)) continue;
            scan.walker->offset = begin + j;
            return BreakByUnicode(scan, j, scan.text->StretchClass(j));
        }
        const std::uint32_t bits = scan.text->StretchClass(j);
        if (j == scan.start || (bits & kIgnorable) || !ClassOpportunity(scan, bits)) continue;
        scan.walker->offset = begin + j;
        return BreakAtOpportunity(scan, j, bits);
    }
    // The last character looked at: the line's first.
    scan.walker->offset = begin + scan.start;
    return Found{};
}

// The scan's look at the character at index j of a breakable style that is not passed over:
// whether a break goes beside it, and where.
bool BreakBeside(const BreakScan& scan, std::int64_t j, Found* found) {
    if (PortClassifies(scan.doc, scan.walker) && UnicodeDecides(scan.chars[j])) {
        // Where the font changes its kind, the port's classes make an opportunity too.
        if (!scan.unicode->BreaksBefore(j + 1) && !FontKindChangesAfter(scan.walker, scan.block->begin + j))
            return false;
        *found = BreakByUnicode(scan, j, scan.ClassAt(j));
        return true;
    }
    // By the classes, the line's first character is no opportunity.
    if (j == scan.start) return false;
    const std::uint32_t bits = scan.ClassAt(j);
    if ((bits & kIgnorable) || !ClassOpportunity(scan, bits)) return false;
    *found = BreakAtOpportunity(scan, j, bits);
    return true;
}

Found ScanBack(const BreakScan& scan) {
    if (scan.text->Covers(scan.start, scan.overflow)) {
        const std::int64_t flags = scan.walker->style ? scan.walker->style->classFlags : 0;
        if (!Unbreakable(flags) && !(flags & kClassPassedOver)) return ScanBackInStretch(scan);
    }
    const bool overflowUnbreakable =
        scan.overflow - 1 >= scan.start && Unbreakable(scan.StyleFlagsAt(scan.overflow - 1));
    for (std::int64_t j = scan.overflow - 1; j >= scan.start; --j) {
        const std::int64_t flags = scan.StyleFlagsAt(j);
        if (Unbreakable(flags)) {
            if (j == scan.start) break;
            if (scan.RunStartsAt(j)) return Found{j, false, 0};
            if (!overflowUnbreakable) return Found{scan.overflow, false, 0};
            continue;
        }
        if (flags & kClassPassedOver) continue;
        Found found;
        if (BreakBeside(scan, j, &found)) return found;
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
    LineBreakOpportunities unicode(chars, length);
    const BreakScan scan{doc,       block, walker,   chars,
                         positions, start, overflow, !(doc->attributes & kAttrNoWordBreak),
                         linksFree, &text, &memo,    &unicode};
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
