#include "interchange/Export/KVDocumentExportObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Common/Core/KVLogStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVUnitScan.h"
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

KVShownUnits* KVDocumentExportObject::RangeCutter::Shown() {
    if (!mShown && mOwner.mText) mShown.emplace(*mOwner.mText);
    return mShown ? &*mShown : nullptr;
}

std::string KVDocumentExportObject::RangeCutter::Cut(KVGenericRange<int> range) {
    std::string out;
    CutInto(range, out);
    return out;
}

std::u16string_view KVDocumentExportObject::RangeCutter::ShownUnits(KVGenericRange<int> range) {
    KVShownUnits* shown = Shown();
    const std::u16string_view units = shown && range.start >= 0 && range.end <= shown->GetLength()
                                          ? shown->Units(range)
                                          : std::u16string_view();
    return units.size() == static_cast<std::size_t>(range.end - range.start) ? units : std::u16string_view();
}

void KVDocumentExportObject::RangeCutter::CutInto(KVGenericRange<int> range, std::string& out) {
    if (range.end <= range.start) return;
    AppendUnits(range, ShownUnits(range), out);
}

int KVDocumentExportObject::RangeCutter::CutLineInto(KVGenericRange<int> range, std::string& out) {
    if (range.end <= range.start) return range.end;
    std::u16string_view units = ShownUnits(range);
    // Straightened quotes and a surrogate half shown as U+FFFD are neither a break nor a blank:
    // the unit as the text holds it decides as the unit as shown would.
    const char16_t last = !units.empty() ? units.back()
                          : mOwner.mText ? mOwner.mText->GetCharacterAt(range.end - 1)
                                         : char16_t{0};
    if (last == u'\r' || last == u'\n' || last == u'\u2028' || last == u' ') {
        --range.end;
        if (!units.empty()) units.remove_suffix(1);
        if (range.end <= range.start) return range.end;
    }
    AppendUnits(range, units, out);
    return range.end;
}

void KVDocumentExportObject::RangeCutter::AppendUnits(KVGenericRange<int> range, std::u16string_view units,
                                                      std::string& out) {
    const std::size_t count = units.size();
    if (count != static_cast<std::size_t>(range.end - range.start)) {
        out += mOwner.TextOf(range);
        return;
    }
    // ASCII, most of a script, is its own UTF-8, noting a '[' (the marks of an embedded object
    // are "[]") on the way.
    const std::size_t at = out.size();
    out.resize(at + count);
    bool bracket = false;
    const std::size_t i = KVUnitScan::NarrowASCII(units.data(), count, out.data() + at, u'[', bracket);
    // A "[]" lies past the narrowed units, or holds a '[' among them.
    const bool marks = (bracket && units.find(u"[]") != std::u16string_view::npos) ||
                       (i < count && units.substr(i).find(u"[]") != std::u16string_view::npos);
    if (marks) {
        // The marks are left out as TextOf leaves them out.
        out.resize(at);
        out += mOwner.TextOf(range);
        return;
    }
    out.resize(at + i);
    if (i == count) return;
    // The rest from the first unit past ASCII: quotes straightened, then UTF-8, where a surrogate
    // half without its other half becomes U+FFFD.
    mTail.assign(units.data() + i, count - i);
    StraightenUnits(mTail);
    out += KVString::FromUTF16(mTail.data(), static_cast<int>(mTail.size())).StdString();
}

std::optional<char16_t> KVDocumentExportObject::RangeCutter::UnitAt(int offset) {
    KVShownUnits* shown = Shown();
    if (!shown || offset < 0 || offset >= shown->GetLength()) return std::nullopt;
    // The unit with the units beside it, which tell whether a surrogate half has its other half.
    const int from = std::max(offset - 1, 0);
    const int to = std::min(offset + 2, shown->GetLength());
    const std::u16string_view units = shown->Units({from, to});
    const auto index = static_cast<std::size_t>(offset - from);
    if (units.size() != static_cast<std::size_t>(to - from)) return std::nullopt;
    const char16_t unit = units[index];
    const auto isLead = [](char16_t u) { return static_cast<char16_t>(u - 0xD800) < 0x400; };
    const auto isTrail = [](char16_t u) { return static_cast<char16_t>(u - 0xDC00) < 0x400; };
    if (isLead(unit)) return index + 1 < units.size() && isTrail(units[index + 1]) ? unit : u'\uFFFD';
    if (isTrail(unit)) return index > 0 && isLead(units[index - 1]) ? unit : u'\uFFFD';
    if (static_cast<char16_t>(unit - u'\u2018') <= u'\u201D' - u'\u2018')
        return KVString::StraightenedQuote(unit);
    return unit;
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
