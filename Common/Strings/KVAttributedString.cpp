#include "Common/Strings/KVAttributedString.h"

#include <utility>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVLanguageUtils.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"

namespace {

// The smallest stored run: start, end and the format record's length word.
constexpr int kMinRunBytes = 12;

const KVFontDesc& DefaultRunFont() {
    static const KVFontDesc font(KVFontSpec(kTextFontName, 12, 0, KVColor::Black, KVColor::White, 0, 0, 0));
    return font;
}

// A run start or end; damaged data when the stream ends before it.
std::int32_t ReadOffset(KVIStream& stream) {
    std::int32_t value = 0;
    if (!stream.ReadCount(value)) KVIStream::ThrowCorrupted();
    return value;
}

// Every run lies inside the text: 0 <= start <= end <= the text's UTF-16 length.
void CheckRunsInside(const std::vector<KVAttributedString::Run>& runs, const std::string& text) {
    if (runs.empty()) return;
    const int length = KVAttributedString::UnicodeLength(text);
    for (const auto& run : runs) {
        if (run.range.start < 0 || run.range.end < run.range.start || run.range.end > length)
            KVIStream::ThrowCorrupted();
    }
}

}  // namespace

KVAttributedString::KVAttributedString() {
    mRuns.emplace_back(KVGenericRange<int>(0, 0), DefaultRunFont());
}

KVAttributedString::KVAttributedString(const std::string& text, const std::vector<Run>& runs)
    : mText(text), mRuns(runs), mUnits(kNotCounted) {}

int KVAttributedString::UnicodeLength(const std::string& text) {
    return KVString(text).GetUnicodeLength();
}

KVAttributedString::KVAttributedString(KVAttributedString&& other) noexcept
    : KVStreamObject(std::move(other)),
      mText(std::exchange(other.mText, {})),
      mRuns(std::exchange(other.mRuns, {})),
      mUnits(std::exchange(other.mUnits, 0)) {}

KVAttributedString& KVAttributedString::operator=(KVAttributedString&& other) noexcept {
    if (this == &other) return *this;
    KVStreamObject::operator=(std::move(other));
    mText = std::exchange(other.mText, {});
    mRuns = std::exchange(other.mRuns, {});
    mUnits = std::exchange(other.mUnits, 0);
    return *this;
}

int KVAttributedString::TextUnits() const {
    if (mUnits == kNotCounted) mUnits = KVString::CountWellFormedUnits(mText);
    return mUnits >= 0 ? mUnits : UnicodeLength(mText);
}

void KVAttributedString::Clear() {
    mText.clear();
    mRuns.clear();
    mUnits = 0;
}

// Well-formed texts joined stay well-formed and their lengths add up; after an ill-formed part
// the length is counted again when next asked (a cut sequence may be completed by the next text).
void KVAttributedString::Append(const std::string& text, const KVFontDesc& font) {
    const int start = TextUnits();
    const int wellFormed = KVString::CountWellFormedUnits(text);
    const int length = wellFormed >= 0 ? wellFormed : UnicodeLength(text);
    mText += text;
    mUnits = mUnits >= 0 && wellFormed >= 0 ? mUnits + wellFormed : kNotCounted;
    mRuns.emplace_back(KVGenericRange<int>(start, start + length), font);
}

void KVAttributedString::Append(const KVAttributedString& other) {
    const int shift = TextUnits();
    const int wellFormed = other.mUnits >= 0 ? other.mUnits : KVString::CountWellFormedUnits(other.mText);
    // Copied first, so that appending a string to itself adds each run once.
    std::vector<Run> added = other.mRuns;
    mText += other.mText;
    mUnits = mUnits >= 0 && wellFormed >= 0 ? mUnits + wellFormed : kNotCounted;
    for (auto& run : added) {
        run.range.start += shift;
        run.range.end += shift;
        mRuns.push_back(std::move(run));
    }
}

int KVAttributedString::GetRunsLimit() const {
    return mRuns.empty() ? 0 : mRuns.back().range.end + 1;
}

bool KVAttributedString::operator==(const KVAttributedString& other) const {
    if (mText != other.mText || mRuns.size() != other.mRuns.size()) return false;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        if (mRuns[i].range != other.mRuns[i].range || mRuns[i].font != other.mRuns[i].font) return false;
    }
    return true;
}

void KVAttributedString::Write(KVOStream& stream) {
    stream << static_cast<std::int32_t>(mRuns.size());
    for (auto& run : mRuns) {
        stream << static_cast<std::int32_t>(run.range.start) << static_cast<std::int32_t>(run.range.end);
        stream.WriteObject(run.font);
    }
    stream << KVNamedValue(mText, "AttrString");
}

// Read into copies and kept only when the whole form was read and is sound, so damaged data
// loses nothing of what the object held.
void KVAttributedString::Read(KVIStream& stream) {
    std::int32_t count = 0;
    stream >> count;
    std::vector<Run> runs;
    if (count > 0) {
        stream.CheckCount(count, kMinRunBytes);
        runs.reserve(static_cast<std::size_t>(count));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        Run run;
        run.range.start = ReadOffset(stream);
        run.range.end = ReadOffset(stream);
        stream.ReadObject(run.font);
        runs.push_back(std::move(run));
    }
    std::string text = mText;
    stream >> KVNamedValue(text, "AttrString");
    CheckRunsInside(runs, text);
    mRuns = std::move(runs);
    mText = std::move(text);
    mUnits = kNotCounted;
}
