#pragma once
// One style run as a run walk hands it out: its start and end in UTF-16 offsets, the end of the
// walked range, and copies of the run's style and paragraph records.

#include "Common/Graphics/KVColor.h"
#include "engine/format/TERecords.h"

#include <cstdint>

class KVStyleRun {
public:
    // Line-spacing codes: single, one and a half, anything else.
    enum SpacingCode : int { kSingleSpacing = 1, kOneAndHalfSpacing = 2, kOtherSpacing = 3 };
    static constexpr std::uint32_t kUpperCaseBit = 0x8000;
    static constexpr std::uint32_t kLowerCaseBit = 0x10000;

    KVStyleRun(std::int64_t start, std::int64_t end, std::int64_t rangeEnd,
               const TextEngine::StyleRecord& style, const TextEngine::ParagraphRecord& paragraph);

    // min(run end, walked range end) - run start.
    std::int64_t GetLength() const;
    std::int64_t GetStart() const { return mStart; }
    // min(run end, walked range end).
    std::int64_t GetEnd() const { return mStart + GetLength(); }
    // Style bits 0x8000 and 0x10000: the run reads in capitals or in small letters.
    bool IsUpperCase() const { return (GetStyleBits() & kUpperCaseBit) != 0; }
    bool IsLowerCase() const { return (GetStyleBits() & kLowerCaseBit) != 0; }
    // The embedded object the run's style carries; null when none.
    TextEngine::MemoryRef GetEmbeddedObject() const { return mStyle.embedRef; }
    // Whole points of the style's 16.16 size.
    int GetPointSize() const;
    std::uint32_t GetStyleBits() const;
    // The style bits a style record gives its runs, as GetStyleBits reads them.
    static std::uint32_t StyleBitsOf(const TextEngine::StyleRecord& style);
    KVColor GetTextColor() const;
    KVColor GetBackgroundColor() const;
    int GetCustomStyle() const;
    int GetAdornmentStyle() const;
    int GetTagNumber() const;
    // The tag number a style record gives its runs, as GetTagNumber reads it.
    static int TagNumberOf(const TextEngine::StyleRecord& style);
    void SetTagNumber(int tag);
    int GetAlignment() const { return mParagraph.alignment; }
    std::int64_t GetLeftIndent() const { return mParagraph.leftIndent; }
    std::int64_t GetRightIndent() const { return mParagraph.rightIndent; }
    std::int64_t GetFirstIndent() const { return mParagraph.firstIndent; }
    std::int64_t GetSpaceBefore() const { return mParagraph.spaceBefore; }
    SpacingCode GetSpacingCode() const;
    // GetSpacingCode of a run of the paragraph record.
    static SpacingCode SpacingCodeOf(const TextEngine::ParagraphRecord& paragraph);

    const TextEngine::StyleRecord& GetStyle() const { return mStyle; }
    const TextEngine::ParagraphRecord& GetParagraph() const { return mParagraph; }

private:
    std::int64_t mStart;
    std::int64_t mEnd;
    std::int64_t mRangeEnd;
    TextEngine::StyleRecord mStyle;
    TextEngine::ParagraphRecord mParagraph;
};
