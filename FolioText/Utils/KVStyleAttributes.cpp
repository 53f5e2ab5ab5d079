/*
 * Reads and writes single attributes of the engine's style and font records. Readers pair a value
 * with a flag from the mask that tells whether the range has it throughout. Writers start from an
 * empty mask and select only the fields they set, so that applying the change leaves the other
 * attributes alone. The range functions fetch or apply such records through the engine, and
 * WriteStyleValueInRange joins both sides by reading before it writes.
 */
#include "FolioText/Utils/KVStyleAttributes.h"

#include "Common/Strings/KVString.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/format/TEFontNames.h"
#include "engine/format/TEFormatRanges.h"

#include <algorithm>
#include <vector>

namespace KVFolioUtils {
namespace {

constexpr std::uint16_t kAllOnes = 0xFFFF;
// Covers the 32 bits of a 16.16 size, which the record keeps in a 64-bit field.
constexpr std::int64_t kPointSizeMask = 0xFFFFFFFF;

bool ChannelsConsistent(const TextEngine::Color& mask) {
    // One differing channel makes the whole colour mixed: runs that differ only in blue give no
    // consistent colour.
    return mask.red == kAllOnes && mask.green == kAllOnes && mask.blue == kAllOnes;
}

AttributeReading<KVColor> ReadColor(const TextEngine::Color& color, const TextEngine::Color& mask) {
    return {EngineColorToColor(color), ChannelsConsistent(mask)};
}

// A requested bit says only on or off, so slots that hold an amount get it here: bit 5 becomes 75,
// bits 6 and 7 become 3, and other bits become 1.
std::int16_t StandardValueOfSlot(int bit) {
    switch (bit) {
        case kSmallCapsBit:
            return kSmallCapsValue;
        case kSuperscriptBit:
        case kSubscriptBit:
            return kShiftValue;
        default:
            return 1;
    }
}

TextEngine::Color FullColorMask() {
    return {kAllOnes, kAllOnes, kAllOnes, kAllOnes};
}

}  // namespace

StyleBitsReading ReadStyleBits(const TextEngine::StyleRecord& style, const TextEngine::StyleRecord& mask) {
    StyleBitsReading reading;
    // Any value but zero counts as set, so small capitals stored as 75 read as bit 5 (0x20). The
    // loop ends before bit 28, which keeps the program's own values out of the result.
    for (int bit = 0; bit < kStyleBitsUsed; ++bit) {
        if (style.styleValues[bit] != 0) reading.bits |= 1u << bit;
        if (mask.styleValues[bit] != 0) reading.consistentBits |= 1u << bit;
    }
    return reading;
}

AttributeReading<int> ReadStyleValue(const TextEngine::StyleRecord& style,
                                     const TextEngine::StyleRecord& mask, ProgramStyleBit bit) {
    // A tag number's 16 bits are a number from 0 to 65535, not a signed one.
    const int value =
        bit == kTagNumberBit ? static_cast<std::uint16_t>(style.styleValues[bit]) : style.styleValues[bit];
    return {value, mask.styleValues[bit] != 0};
}

AttributeReading<int> ReadPointSize(const TextEngine::StyleRecord& style,
                                    const TextEngine::StyleRecord& mask) {
    // The fraction is dropped, not rounded: 0x000C8000, which is 12.5 points, reads as 12.
    return {static_cast<int>((style.pointSize & kPointSizeMask) >> 16), mask.pointSize != 0};
}

AttributeReading<KVColor> ReadTextColor(const TextEngine::StyleRecord& style,
                                        const TextEngine::StyleRecord& mask) {
    return ReadColor(style.textColor, mask.textColor);
}

AttributeReading<KVColor> ReadBackColor(const TextEngine::StyleRecord& style,
                                        const TextEngine::StyleRecord& mask) {
    return ReadColor(style.backColor, mask.backColor);
}

StyleChange StyleBitsChange(std::uint32_t bits, std::uint32_t requestedMask) {
    StyleChange change;
    for (int bit = 0; bit < TextEngine::kStyleSlotCount; ++bit) {
        if (!(requestedMask & (1u << bit)) || bit == kNeverWrittenBit) continue;
        // The mask word is set even when the requested bit is clear, because writing 0 is what
        // turns a style off. With bits 0x21 and mask 0x23, slot index 0 gets 1, index 1 gets 0 and
        // index 5 gets 75; the rest stay unselected.
        change.mask.styleValues[bit] = static_cast<std::int16_t>(kAllOnes);
        if (bits & (1u << bit)) change.style.styleValues[bit] = StandardValueOfSlot(bit);
    }
    return change;
}

StyleChange StyleValueChange(ProgramStyleBit bit, int value) {
    StyleChange change;
    // The cast keeps the low 16 bits. Tag number 40000 is stored as -25536, and ReadStyleValue
    // turns it back into 40000 through its unsigned cast.
    change.style.styleValues[bit] = static_cast<std::int16_t>(value);
    change.mask.styleValues[bit] = static_cast<std::int16_t>(kAllOnes);
    return change;
}

StyleChange PointSizeChange(int points) {
    StyleChange change;
    // The value is widened before the shift, since 32768 points or more would not fit a 32-bit int
    // afterwards. 12 points become 0xC0000.
    change.style.pointSize = static_cast<std::int64_t>(points) << 16;
    change.mask.pointSize = kPointSizeMask;
    return change;
}

StyleChange TextColorChange(const KVColor& color) {
    StyleChange change;
    change.style.textColor = ColorToEngineColor(color);
    change.mask.textColor = FullColorMask();
    return change;
}

StyleChange BackColorChange(const KVColor& color) {
    StyleChange change;
    change.style.backColor = ColorToEngineColor(color);
    change.mask.backColor = FullColorMask();
    return change;
}

bool TakeStyleFlag(TextEngine::StyleRecord& style) {
    // The value must be read before the slot is zeroed; a second call on the same record answers
    // false.
    const bool set = style.styleValues[kAdornmentStyleBit] != 0;
    style.styleValues[kAdornmentStyleBit] = 0;
    return set;
}

StyleChange ReadStyleOfRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range) {
    StyleChange reading;
    TextEngine::GetStyleInfo(document, &range, false, &reading.style, &reading.mask);
    return reading;
}

bool WriteStyleValueInRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                            ProgramStyleBit bit, AttributeReading<int> value, std::int64_t drawMode) {
    if (!value.consistent) return false;
    const StyleChange current = ReadStyleOfRange(document, range);
    const AttributeReading<int> present = ReadStyleValue(current.style, current.mask, bit);
    // Equality alone is not enough to skip the write: in a mixed range the value read is that of
    // the first style, and later runs may hold another.
    if (present.consistent && present.value == value.value) return false;
    ApplyStyleChangeToRange(document, range, StyleValueChange(bit, value.value), drawMode);
    return true;
}

namespace {

AttributeReading<std::string> FontNameOf(const TextEngine::FontRecord& font,
                                         const TextEngine::FontRecord& mask) {
    const TextEngine::FontNameView name = TextEngine::FontName(font);
    const auto* units = reinterpret_cast<const char16_t*>(name.units);
    // The first word of the name's mask decides for the whole name.
    return {KVString::FromUTF16(units, static_cast<int>(name.length)).ToStdString(), mask.name[0] != 0};
}

}  // namespace

AttributeReading<std::string> ReadFontNameOfRange(TextEngine::MemoryRef document,
                                                  const TextEngine::OffsetRange& range) {
    TextEngine::FontRecord font;
    TextEngine::FontRecord mask;
    TextEngine::GetFontInfo(document, &range, false, &font, &mask);
    return FontNameOf(font, mask);
}

StyleAndFontReading ReadStyleAndFontNameOfRange(TextEngine::MemoryRef document,
                                                const TextEngine::OffsetRange* range) {
    StyleAndFontReading reading;
    TextEngine::FontRecord font;
    TextEngine::FontRecord mask;
    TextEngine::GetStyleAndFontInfo(document, range, &reading.style.style, &reading.style.mask, &font, &mask);
    reading.fontName = FontNameOf(font, mask);
    return reading;
}

void WriteFontNameInRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                          const std::string& name, bool draw) {
    constexpr std::size_t kMaxNameUnits = 62;
    const KVString::UTF16String units = KVString(name).ToUTF16();
    const std::size_t length = std::min(units.size(), kMaxNameUnits);
    // The engine takes a counted name: word 0 holds the number of units, the units follow from
    // word 1, and the rest stays zero. A three-unit name fills words 0 to 3. The length is capped
    // before it is stored, so count and units agree, and kFontNameUnits must be at least 63 to
    // hold the longest name with its count.
    std::vector<std::uint16_t> counted(TextEngine::kFontNameUnits, 0);
    counted[0] = static_cast<std::uint16_t>(length);
    std::copy_n(units.begin(), length, counted.begin() + 1);
    TextEngine::SetFontName(document, counted.data(), &range, draw);
}

void ApplyStyleChangeToRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                             const StyleChange& change, std::int64_t drawMode) {
    TextEngine::SetStyleInfo(document, &range, &change.style, &change.mask, drawMode);
}

}  // namespace KVFolioUtils
