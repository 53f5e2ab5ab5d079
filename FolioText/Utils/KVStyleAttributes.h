#pragma once
// The per-attribute readers and writers of engine style records on which the text object's
// font-description operations are built. A reading takes a style and the mask the engine gives
// with it for a range (all-ones words: the same throughout); a writing fills a style and a mask
// that selects only its own fields, for TextEngine::SetStyleInfo.

#include "Common/Graphics/KVColor.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <string>

namespace KVFolioUtils {

// Style values of the program's own in the engine's style slots (slot = bit + 1).
enum ProgramStyleBit : int {
    kCustomStyleBit = 28,
    kAdornmentStyleBit = 29,
    kTagNumberBit = 30,
};
inline constexpr int kStyleBitsUsed = 28;            // bits 0..27 are ordinary style bits
inline constexpr int kNeverWrittenBit = 20;          // SetStyleBits leaves this slot alone
inline constexpr std::int16_t kSmallCapsValue = 75;  // per cent of the size
inline constexpr std::int16_t kShiftValue = 3;       // superscript and subscript
inline constexpr int kSmallCapsBit = 5;
inline constexpr int kSuperscriptBit = 6;
inline constexpr int kSubscriptBit = 7;

template <class T>
struct AttributeReading {
    T value{};
    bool consistent = false;
};

struct StyleBitsReading {
    std::uint32_t bits = 0;
    std::uint32_t consistentBits = 0;
};

// A style record that names no field as a mask. A default record is not one: its 12 points and
// white background would be written over every run a change touches.
inline TextEngine::StyleRecord EmptyStyleMask() {
    TextEngine::StyleRecord mask{};
    mask.backColor = {};
    mask.pointSize = 0;
    return mask;
}

// A style and the mask of the fields it sets.
struct StyleChange {
    TextEngine::StyleRecord style{};
    TextEngine::StyleRecord mask = EmptyStyleMask();
};

StyleBitsReading ReadStyleBits(const TextEngine::StyleRecord& style, const TextEngine::StyleRecord& mask);
AttributeReading<int> ReadStyleValue(const TextEngine::StyleRecord& style,
                                     const TextEngine::StyleRecord& mask, ProgramStyleBit bit);
// Whole points of the 16.16 size.
AttributeReading<int> ReadPointSize(const TextEngine::StyleRecord& style,
                                    const TextEngine::StyleRecord& mask);
AttributeReading<KVColor> ReadTextColor(const TextEngine::StyleRecord& style,
                                        const TextEngine::StyleRecord& mask);
AttributeReading<KVColor> ReadBackColor(const TextEngine::StyleRecord& style,
                                        const TextEngine::StyleRecord& mask);

// Bits 0..31 of requestedMask select slots 1..32 (never bit 20's); the selected slots take the
// requested bits, with the engine's standard values for small capitals, superscript and
// subscript. Bits 0 with a full mask clear every style value.
StyleChange StyleBitsChange(std::uint32_t bits, std::uint32_t requestedMask);
StyleChange StyleValueChange(ProgramStyleBit bit, int value);
StyleChange PointSizeChange(int points);
StyleChange TextColorChange(const KVColor& color);
StyleChange BackColorChange(const KVColor& color);

// Whether the adornment style value is set; clears it.
bool TakeStyleFlag(TextEngine::StyleRecord& style);

// Over a document range (the engine's first style and shared-fields mask of the range).
StyleChange ReadStyleOfRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range);
// Writes a valid value unless the range already has it throughout; answers whether it wrote.
bool WriteStyleValueInRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                            ProgramStyleBit bit, AttributeReading<int> value, std::int64_t drawMode);
// The family name of the range's first font as UTF-8; consistent when the range has one font.
AttributeReading<std::string> ReadFontNameOfRange(TextEngine::MemoryRef document,
                                                  const TextEngine::OffsetRange& range);
// Both readings at once: the range's runs are found once for the style and the font.
struct StyleAndFontReading {
    StyleChange style;
    AttributeReading<std::string> fontName;
};
// A null range reads the selection's (a caret's: the insertion style's).
StyleAndFontReading ReadStyleAndFontNameOfRange(TextEngine::MemoryRef document,
                                                const TextEngine::OffsetRange* range);
inline StyleAndFontReading ReadStyleAndFontNameOfRange(TextEngine::MemoryRef document,
                                                       const TextEngine::OffsetRange& range) {
    return ReadStyleAndFontNameOfRange(document, &range);
}
// Sets the family name (UTF-8; at most 62 UTF-16 units are kept) over the range.
void WriteFontNameInRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                          const std::string& name, bool draw);
void ApplyStyleChangeToRange(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range,
                             const StyleChange& change, std::int64_t drawMode);

}  // namespace KVFolioUtils
