/*
 * Answers questions about one style run from the copies of the style and paragraph records taken
 * when the run was built. Point size and style bits are read through KVFolioUtils with a mask that
 * marks the values consistent, while custom style, adornment and tag number come straight from
 * their slots. SetTagNumber changes the run's own copy and nothing else.
 */
#include "FolioText/Utils/KVStyleRun.h"

#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Utils/KVStyleAttributes.h"

#include <algorithm>

namespace {

// Line spacing is 16.16 fixed point: 0x10000 is 1.0 and 0x18000 is 1.5.
constexpr std::int64_t kSingleLineSpacing = 0x10000;
constexpr std::int64_t kOneAndHalfLineSpacing = 0x18000;

// A mask that marks every field consistent, for reading one run's own values.
TextEngine::StyleRecord WholeMask() {
    TextEngine::StyleRecord mask;
    std::fill(std::begin(mask.styleValues), std::end(mask.styleValues), static_cast<std::int16_t>(-1));
    mask.pointSize = 0xFFFFFFFF;
    return mask;
}

}  // namespace

KVStyleRun::KVStyleRun(std::int64_t start, std::int64_t end, std::int64_t rangeEnd,
                       const TextEngine::StyleRecord& style, const TextEngine::ParagraphRecord& paragraph)
    : mStart(start), mEnd(end), mRangeEnd(rangeEnd), mStyle(style), mParagraph(paragraph) {}

std::int64_t KVStyleRun::GetLength() const {
    // Only the end is clipped: start 10, end 50 and range end 30 give 20.
    return std::min(mEnd, mRangeEnd) - mStart;
}

int KVStyleRun::GetPointSize() const {
    return KVFolioUtils::ReadPointSize(mStyle, WholeMask()).value;
}

std::uint32_t KVStyleRun::GetStyleBits() const {
    return StyleBitsOf(mStyle);
}

std::uint32_t KVStyleRun::StyleBitsOf(const TextEngine::StyleRecord& style) {
    // Built on the first call and shared by later ones, since its contents never change.
    static const TextEngine::StyleRecord mask = WholeMask();
    return KVFolioUtils::ReadStyleBits(style, mask).bits;
}

KVColor KVStyleRun::GetTextColor() const {
    return KVFolioUtils::EngineColorToColor(mStyle.textColor);
}

KVColor KVStyleRun::GetBackgroundColor() const {
    return KVFolioUtils::EngineColorToColor(mStyle.backColor);
}

int KVStyleRun::GetCustomStyle() const {
    return mStyle.styleValues[KVFolioUtils::kCustomStyleBit];
}

int KVStyleRun::GetAdornmentStyle() const {
    return mStyle.styleValues[KVFolioUtils::kAdornmentStyleBit];
}

int KVStyleRun::GetTagNumber() const {
    return TagNumberOf(mStyle);
}

// The slot's 16 bits are a number from 0 to 65535, not a signed one.
int KVStyleRun::TagNumberOf(const TextEngine::StyleRecord& style) {
    return static_cast<std::uint16_t>(style.styleValues[KVFolioUtils::kTagNumberBit]);
}

void KVStyleRun::SetTagNumber(int tag) {
    // Keeps the low 16 bits: 40000 is stored as -25536 and TagNumberOf reads it back as 40000,
    // while 65536 comes back as 0.
    mStyle.styleValues[KVFolioUtils::kTagNumberBit] = static_cast<std::int16_t>(tag);
}

KVStyleRun::SpacingCode KVStyleRun::GetSpacingCode() const {
    return SpacingCodeOf(mParagraph);
}

KVStyleRun::SpacingCode KVStyleRun::SpacingCodeOf(const TextEngine::ParagraphRecord& paragraph) {
    // The match is exact, so 0x17FFF counts as kOtherSpacing.
    if (paragraph.lineSpacing == kSingleLineSpacing) return kSingleSpacing;
    if (paragraph.lineSpacing == kOneAndHalfLineSpacing) return kOneAndHalfSpacing;
    return kOtherSpacing;
}
