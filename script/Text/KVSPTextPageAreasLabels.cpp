// Page labels of a screenplay text: the locked-page labels when pages are locked, and the page a
// label names.

#include "script/Text/KVSPText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Pages/KVLockedPageMgr.h"

namespace {

// The locked page manager takes the layout as a plain int; GetPageLabelAt casts its own layout for
// the same parameter.
constexpr int kLaidOutMode = 1;

// A label read as a decimal number with an optional suffix word after it.
struct ParsedLabel {
    // Stays at -1, with no suffix reported, when the text doesn't begin with a number.
    std::int64_t number = -1;
    bool hasSuffix = false;
};

// The cast to unsigned char is needed because isspace is undefined for negative char values, which
// bytes beyond ASCII can be.
std::size_t SkipSpace(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// Numbers beyond 64 bits are kept at the limit.
ParsedLabel ParseLabel(const std::string& text) {
    ParsedLabel parsed;
    const std::size_t start = SkipSpace(text, 0);
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over by hand.
    if (first < last && *first == '+') ++first;
    std::int64_t number = 0;
    const std::from_chars_result read = std::from_chars(first, last, number);
    if (read.ec == std::errc::invalid_argument) return parsed;
    if (read.ec == std::errc::result_out_of_range) {
        // from_chars leaves number untouched when it is out of range, so the sign character
        // decides which limit stands in for it.
        number = *first == '-' ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
        while (first < last && (std::isdigit(static_cast<unsigned char>(*first)) || *first == '-')) ++first;
    } else {
        first = read.ptr;
    }
    parsed.number = number;
    // Trailing space alone is no suffix: "12 " is plain 12, while "12A" and "12 A" both have one.
    parsed.hasSuffix = SkipSpace(text, static_cast<std::size_t>(first - text.data())) < text.size();
    return parsed;
}

}  // namespace

KVString KVSPText::GetPageLabel(int page) const {
    KVLockedPageMgr& locked = mTextData->GetLockedPageMgr();
    if (locked.HasLockedPages()) {
        const KVPositionSpec start(
            KVRangeSpecStartOrEnd(KVRangeSpecStartOrEnd::kStart, KVPageRangeSpec(page)));
        const std::string label = locked.GetPageLabel(start, kLaidOutMode);
        // An empty label means the locked pages have none for this place, and the ordinary
        // numbering takes over.
        if (!label.empty()) return KVString(label);
    }
    return KVMultiPageText::GetPageLabel(page);
}

KVString KVSPText::GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) {
    KVLockedPageMgr& locked = mTextData->GetLockedPageMgr();
    if (locked.HasLockedPages()) {
        const std::string label =
            locked.GetPageLabel(KVPositionSpec(ResolveRange(spec).start), static_cast<int>(layout));
        if (!label.empty()) return KVString(label);
    }
    return KVMultiPageText::GetPageLabelAt(spec, layout);
}

KVString KVSPText::GetPageLabelOnPage(int offset, int page) {
    KVLockedPageMgr& locked = mTextData->GetLockedPageMgr();
    if (locked.HasLockedPages()) {
        const std::string label = locked.GetPageLabelOnPage(offset, page);
        if (!label.empty()) return KVString(label);
    }
    // Falls back through GetPageLabel, which asks for the label at the page's start before it
    // turns to the ordinary numbering.
    return GetPageLabel(page);
}

int KVSPText::GetPageIndexForLabel(const KVString& label) {
    KVLockedPageMgr& locked = mTextData->GetLockedPageMgr();
    const int pages = GetPageCount(PageLayout::kLayOut);
    if (locked.HasLockedPages()) {
        const std::int32_t start = locked.FindPageByLabel(label);
        // With locked pages an unknown label gives the page count, one past the last index;
        // without them a label that names no page gives -1. Callers have to expect both.
        return start < 0 ? pages : GetPageIndexAt(KVRangeSpec(start), PageLayout::kAsLaidOut);
    }
    const ParsedLabel parsed = ParseLabel(label.StdString());
    if (parsed.hasSuffix) return -1;
    // Far beyond any page count, and safe from overflow with any offset.
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    const std::int64_t number = std::clamp(parsed.number, -kLimit, kLimit);
    // Turns the shown number into an index from zero: with a startingPage of 4, label 7 gives 7 -
    // 4 - 1 = 2. Numbers up to startingPage would fall below zero and are held at the first page.
    const std::int64_t index =
        std::max<std::int64_t>(0, number - GetMultiPageData().headerMgr.startingPage - 1);
    return index < pages ? static_cast<int>(index) : -1;
}
