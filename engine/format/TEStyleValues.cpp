/*
 * Derives from a style record what its fields do not state directly: a bit mask of its slots, the
 * underline kind, whether two records lay out the same, the text in display case and the words of
 * a run. The functions keep no state of their own, but case conversion writes into a buffer the
 * document owns, so a later conversion overwrites an earlier result. Word splitting asks the
 * style's own charInfo procedure about the characters and hands each word to a callback.
 */
#include "engine/format/TEStyleValues.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TERunWalker.h"
#include "engine/port/detail/TECharInfo.h"

#include <cstddef>
#include <cstring>

namespace TextEngine {
namespace {

// A character with both bits (a blank control character) ends the word after it.
constexpr std::uint32_t kWordEndsAfter = kCharControl | kCharSpace;

bool SlotOn(const StyleRecord* style, int slot) {
    return style->Slot(slot) != 0;
}

}  // namespace

std::uint32_t StyleBitsToMask(const StyleRecord* style) {
    std::uint32_t mask = 0;
    for (int k = 0; k < kStyleSlotCount; ++k) {
        if (style->styleValues[k] != 0) mask |= 1u << k;
    }
    return mask;
}

bool LaysOutAlike(const StyleRecord& a, const StyleRecord& b) {
    // The fields compared byte for byte, the padding after the colours left out.
    const auto same = [&a, &b](std::size_t from, std::size_t to) {
        return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                           to - from) == 0;
    };
    // Slot k lies at index k-1, so tag slot 31 is left out as the two bytes at index 30, and its
    // bit 30 is masked out of drawingStyleBits too; otherwise a differing tag alone would make two
    // records unequal.
    constexpr std::size_t kTag =
        offsetof(StyleRecord, styleValues) + (kSlotTagNumber - 1) * sizeof(std::int16_t);
    constexpr std::size_t kAfterTag = kTag + sizeof(std::int16_t);
    constexpr std::size_t kColorsEnd = offsetof(StyleRecord, backColor) + sizeof(Color);
    constexpr std::int64_t kTagBit = std::int64_t{1} << (kSlotTagNumber - 1);
    return same(0, kTag) && same(kAfterTag, kColorsEnd) && a.classFlags == b.classFlags &&
           SameNamedStyle(a, b) &&
           same(offsetof(StyleRecord, styleSheetIndex), offsetof(StyleRecord, drawingStyleBits)) &&
           (a.drawingStyleBits & ~kTagBit) == (b.drawingStyleBits & ~kTagBit) &&
           same(offsetof(StyleRecord, drawingStyleBits) + sizeof(std::int64_t),
                offsetof(StyleRecord, recordFlags)) &&
           (a.recordFlags & ~kRecordNamed) == (b.recordFlags & ~kRecordNamed);
}

bool SameButForTag(const StyleRecord& a, const StyleRecord& b) {
    // LaysOutAlike takes ids 5 and -5 as the same and ignores kRecordNamed, so both fields are
    // compared exactly here to keep a named record apart from one derived from it.
    return a.namedStyleId == b.namedStyleId && a.recordFlags == b.recordFlags && LaysOutAlike(a, b);
}

// Only on and off survive a mask: a slot holding 80 sets its bit in StyleBitsToMask and comes back
// here as -1.
void MaskToStyleBits(std::uint32_t mask, std::int16_t* styleValues) {
    for (int k = 0; k < kStyleSlotCount; ++k)
        styleValues[k] = (mask >> k) & 1u ? std::int16_t{-1} : std::int16_t{0};
}

std::int64_t DecorationKind(const StyleRecord* style) {
    const bool classBit = (style->classFlags & kClassDecoration) != 0;
    std::int64_t kind = 0;
    if (SlotOn(style, kSlotUnderlineKindA)) kind += 1;
    if (SlotOn(style, kSlotUnderlineKindC)) kind += 2;
    if (SlotOn(style, kSlotUnderlineKindB) && !classBit) kind += 4;
    if (SlotOn(style, kSlotUnderlineKindD)) kind += 16;
    // The 8 stands alone, never added to another kind: with the class bit, kind B by itself gives
    // 8, but kinds A and B together give 1.
    if (kind == 0 && classBit) {
        return SlotOn(style, kSlotUnderline) || SlotOn(style, kSlotUnderlineKindB) ? 8 : 0;
    }
    return kind;
}

MemoryRef CaseTransformedText(MemoryRef document, const StyleRecord* style, const char16_t* chars,
                              std::int64_t count) {
    if (style->classFlags & kClassNoCaseMapping) return nullptr;
    if (!SlotOn(style, kSlotAllCaps) && !SlotOn(style, kSlotAllLower) && !SlotOn(style, kSlotSmallCaps))
        return nullptr;
    MemoryLock lock(document);
    MemoryRef buffer = lock.As<Document>()->values16;
    if (buffer == nullptr || count < 0) return nullptr;
    SetRecordCount(buffer, count);
    MemoryLock text(buffer);
    ConvertCase(chars, count, text.As<char16_t>(),
                SlotOn(style, kSlotAllLower) ? CaseForm::kLower : CaseForm::kUpper);
    return buffer;
}

void ForEachWordSegment(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                        std::int64_t count, WordSegmentProc segment, void* context) {
    StyleCharInfoProc info = walker->style ? walker->style->procs.charInfo : nullptr;
    if (info == nullptr || count <= 0) return;
    auto classOf = [&](std::int64_t i, std::uint32_t mask) {
        return info(doc, walker, chars, textOffset, count, i, mask);
    };
    std::int64_t i = 0;
    while (i < count) {
        while (i < count && classOf(i, kCharIgnorable | kCharWordCharacter) != kCharWordCharacter) ++i;
        if (i >= count) return;
        const std::int64_t first = i++;
        while (i < count) {
            const std::uint32_t c = classOf(
                i, kCharIgnorable | kCharControl | kCharWordCharacter | kCharWordSeparator | kCharSpace);
            // A blank control character is counted in the word it ends, while a separator is left
            // to the outer loop: word characters at 0 and 1, a separator at 2 and a word character
            // at 3 give the segments 0 to 2 and 3 to 4.
            if ((c & kWordEndsAfter) == kWordEndsAfter) {
                ++i;
                break;
            }
            if ((c & kCharWordSeparator) && !(c & kCharIgnorable)) break;  // ends the word before it
            ++i;
        }
        segment(context, first, i);
    }
}

}  // namespace TextEngine
