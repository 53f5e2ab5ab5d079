#include "interchange/Export/KVDocumentExportObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Common/Core/KVLogStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Text/KVSPText.h"

namespace {

// Four UTF-16 units as one word, to test them together (each test below looks at every unit
// alike, whatever the byte order).
std::uint64_t FourUnits(const char16_t* units) {
    std::uint64_t four = 0;
    std::memcpy(&four, units, sizeof four);
    return four;
}

constexpr std::uint64_t kPastASCII = 0xFF80FF80FF80FF80ull;

// Calls the function on every unit of the text past ASCII (and on some ASCII ones beside them):
// four ASCII units, most of a script, are passed over together.
template <typename Function>
void ForUnitsPastASCII(std::u16string& units, Function function) {
    char16_t* const data = units.data();
    const std::size_t count = units.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        if (!(FourUnits(data + i) & kPastASCII)) continue;
        for (std::size_t k = i; k < i + 4; ++k) function(data[k]);
    }
    for (; i < count; ++i) function(data[i]);
}
// Every surrogate half that is not one of a pair becomes U+FFFD, as a conversion to UTF-8 and
// back makes it.
void ReplaceLoneSurrogates(std::u16string& units) {
    const std::size_t count = units.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (static_cast<char16_t>(unit - 0xD800) >= 0x800) continue;
        if (unit < 0xDC00 && i + 1 < count && static_cast<char16_t>(units[i + 1] - 0xDC00) < 0x400) {
            ++i;
            continue;
        }
        units[i] = u'\uFFFD';
    }
}

// Whether the units hold "[]", the marks of an embedded object: four units at a time are passed
// over together while none of them is a '['.
bool HoldsMarks(std::u16string_view units) {
    constexpr std::uint64_t kFourOnes = 0x0001000100010001ull;
    constexpr std::uint64_t kFourHighBits = 0x8000800080008000ull;
    constexpr std::uint64_t kFourBrackets = 0x005B005B005B005Bull;  // '[' in every unit
    const std::size_t count = units.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint64_t other = FourUnits(units.data() + i) ^ kFourBrackets;
        if (!((other - kFourOnes) & ~other & kFourHighBits)) continue;
        // A '[' among the four (or a unit the test cannot tell from one): looked at from here.
        if (units.substr(i, 5).find(u"[]") != std::u16string_view::npos) return true;
    }
    return units.substr(i).find(u"[]") != std::u16string_view::npos;
}

// Four ASCII units (as FourUnits read them) as their four bytes, in their order.
void NarrowFour(std::uint64_t four, char* bytes) {
    char16_t units[4];
    std::memcpy(units, &four, sizeof units);
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>(units[k]);
}

}  // namespace

KVDocumentExportObject::KVDocumentExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                               const std::string& name, int fileKind)
    : KVExportObject(std::move(stream), name, fileKind),
      mText(text),
      mScriptText(dynamic_cast<KVSPText*>(text)) {
    if (mScriptText && fileKind != kSchedulingFileKind) {
        mScriptText->ExpandDualDialogues();
        mFlattened = true;
    }
}

KVDocumentExportObject::~KVDocumentExportObject() {
    if (!mFlattened) return;
    try {
        mScriptText->RestoreDualDialogues();
    } catch (const std::exception& error) {
        // The blocks stay flat (their paragraphs are all there): the document is kept.
        KVLogStream::Log(std::string("The dual dialogues could not be restored after an export: ") +
                         error.what());
    }
}

int KVDocumentExportObject::GetTextLength() const {
    return mText ? mText->GetTextLength() : 0;
}

std::string KVDocumentExportObject::TextOf(KVGenericRange<int> range) const {
    return TextOf(range, Quotes::kStraight);
}

std::string KVDocumentExportObject::TextOf(KVGenericRange<int> range, Quotes quotes) const {
    if (!mText || range.end <= range.start) return std::string();
    KVString text = mText->GetText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsShown,
                                   KVFolioText::EmbeddedMarks::kStrip);
    if (quotes == Quotes::kStraight) text.StraightenQuotes();
    return text.StdString();
}

void KVDocumentExportObject::StraightenUnits(std::u16string& units) {
    // The curly quotes lie between U+2018 and U+201D.
    ForUnitsPastASCII(units, [](char16_t& unit) {
        if (static_cast<char16_t>(unit - u'\u2018') <= u'\u201D' - u'\u2018')
            unit = KVString::StraightenedQuote(unit);
    });
}

std::string KVDocumentExportObject::WholeTextOf(Quotes quotes) const {
    const int length = GetTextLength();
    if (!mText || length <= 0) return std::string();
    // Straightened before the conversion: UTF-8 from UTF-16 is always well formed (a lone
    // surrogate becomes U+FFFD), where the quotes straighten byte for byte as they do here.
    std::u16string units = mText->GetUnicodeText(KVRangeSpec(0, length), KVFolioText::CaseMapping::kAsShown,
                                                 KVFolioText::EmbeddedMarks::kStrip);
    if (quotes == Quotes::kStraight) StraightenUnits(units);
    return KVString::FromUTF16(units).StdString();
}

std::string_view KVDocumentExportObject::ParagraphCutter::Cut(int start, int end) {
    const int length = mOwner.GetTextLength();
    if (!mCutting) return mOwn = mOwner.TextOf({start, end}, mQuotes);
    if (!mShown) mShown = mOwner.WholeTextOf(mQuotes);
    const std::size_t from = mAt;
    const std::size_t cr = mShown->find('\r', from);
    const std::size_t to =
        end < length ? (cr == std::string::npos ? mShown->size() : cr + 1) : mShown->size();
    // The cut ends at a break exactly when the paragraph does.
    const bool broken = to > from && (*mShown)[to - 1] == '\r';
    if (start != mStart || broken != (end < length)) {
        mCutting = false;
        mShown.reset();
        return mOwn = mOwner.TextOf({start, end}, mQuotes);
    }
    mAt = to;
    mStart = end;
    return std::string_view(*mShown).substr(from, to - from);
}

const std::u16string& KVDocumentExportObject::RangeCutter::Shown() {
    if (mShown) return *mShown;
    mShown.emplace();
    KVMultiPageText* text = mOwner.mText;
    if (!text) return *mShown;
    std::u16string units =
        text->GetUnicodeText(KVRangeSpec(0, mOwner.GetTextLength()), KVFolioText::CaseMapping::kAsShown,
                             KVFolioText::EmbeddedMarks::kKeep);
    // The quotes are straightened where they stand; surrogates are noted.
    bool surrogates = false;
    ForUnitsPastASCII(
        units, [&surrogates](char16_t& unit) { surrogates |= static_cast<char16_t>(unit - 0xD800) < 0x800; });
    StraightenUnits(units);
    // The units are cut as their UTF-8 reads back: a lone surrogate half as U+FFFD, unit for unit.
    if (surrogates) ReplaceLoneSurrogates(units);
    *mShown = std::move(units);
    // A text without the marks of an embedded object has none in any of its ranges.
    mMarks = HoldsMarks(*mShown);
    return *mShown;
}

std::string KVDocumentExportObject::RangeCutter::Cut(KVGenericRange<int> range) {
    std::string out;
    CutInto(range, out);
    return out;
}

void KVDocumentExportObject::RangeCutter::CutInto(KVGenericRange<int> range, std::string& out) {
    if (range.end <= range.start) return;
    const std::u16string& shown = Shown();
    if (range.start < 0 || static_cast<std::size_t>(range.end) > shown.size()) {
        out += mOwner.TextOf(range);
        return;
    }
    const std::u16string_view units = std::u16string_view(shown).substr(
        static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start));
    if (mMarks && units.find(u"[]") != std::u16string_view::npos) {
        // The marks are left out as TextOf leaves them out.
        out += mOwner.TextOf(range);
        return;
    }
    // ASCII, most of a script, is its own UTF-8: narrowed four units at a time.
    const std::size_t at = out.size();
    const std::size_t count = units.size();
    out.resize(at + count);
    char* const bytes = out.data() + at;
    const char16_t* const data = units.data();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint64_t four = FourUnits(data + i);
        if (four & kPastASCII) break;
        NarrowFour(four, bytes + i);
    }
    for (; i < count && data[i] < 0x80; ++i) bytes[i] = static_cast<char>(data[i]);
    out.resize(at + i);
    if (i < count) out += KVString::FromUTF16(data + i, static_cast<int>(count - i)).StdString();
}

std::optional<char16_t> KVDocumentExportObject::RangeCutter::UnitAt(int offset) {
    const std::u16string& shown = Shown();
    if (offset < 0 || static_cast<std::size_t>(offset) >= shown.size()) return std::nullopt;
    return shown[static_cast<std::size_t>(offset)];
}

const KVElementParagraphs::Paragraph* KVDocumentExportObject::ElementWalk::At(int position) {
    KVSPText* script = mOwner.mScriptText;
    if (!script) return nullptr;
    if (!mParagraphs) mParagraphs = KVElementParagraphs::Of(*script);
    const std::vector<KVElementParagraphs::Paragraph>& paragraphs = mParagraphs->GetParagraphs();
    while (mNext < paragraphs.size() && paragraphs[mNext].range.end <= position &&
           !paragraphs[mNext].range.IsEmpty())
        ++mNext;
    if (mNext == paragraphs.size()) return nullptr;
    const KVElementParagraphs::Paragraph& paragraph = paragraphs[mNext];
    const KVGenericRange<int> range = paragraph.range;
    const bool holds = range.start <= position && (position < range.end || range.start == range.end);
    return holds ? &paragraph : nullptr;
}
