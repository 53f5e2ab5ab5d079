/*
 * Turns page indexes and positions into locked-page labels, and labels back into page indexes. The
 * label getters differ in how the place is given, and each returns an empty label before asking
 * the manager when no pages are locked. The way back goes through the locked-page manager when
 * there are locked pages; otherwise the label is parsed as a number and the text's starting-page
 * offset is taken off. The text is reached by reference and nothing is cached here.
 */
#include "script/Pages/KVSPPageLabels.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr int kLaidOutMode = 1;

// A label read as a decimal number with an optional suffix word after it.
struct ParsedLabel {
    std::int64_t number = -1;
    bool hasSuffix = false;
};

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
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over first.
    if (first < last && *first == '+') ++first;
    std::int64_t number = 0;
    const std::from_chars_result read = std::from_chars(first, last, number);
    if (read.ec == std::errc::invalid_argument) return parsed;
    if (read.ec == std::errc::result_out_of_range) {
        number = *first == '-' ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
        while (first < last && (std::isdigit(static_cast<unsigned char>(*first)) || *first == '-')) ++first;
    } else {
        first = read.ptr;
    }
    parsed.number = number;
    // "12" followed by a space has no suffix, while "12A" and "12 A" both have one.
    parsed.hasSuffix = SkipSpace(text, static_cast<std::size_t>(first - text.data())) < text.size();
    return parsed;
}

}  // namespace

KVString KVSPPageLabels::GetLockedLabel(int page) const {
    KVLockedPageMgr& locked = mText.GetTextData().GetLockedPageMgr();
    if (!locked.HasLockedPages()) return {};
    const KVPositionSpec start(KVRangeSpecStartOrEnd(KVRangeSpecStartOrEnd::kStart, KVPageRangeSpec(page)));
    return KVString(locked.GetPageLabel(start, kLaidOutMode));
}

KVString KVSPPageLabels::GetLockedLabelAt(const KVRangeSpec& spec, int layout) const {
    KVLockedPageMgr& locked = mText.GetTextData().GetLockedPageMgr();
    if (!locked.HasLockedPages()) return {};
    return KVString(locked.GetPageLabel(KVPositionSpec(mText.ResolveRange(spec).start), layout));
}

KVString KVSPPageLabels::GetLockedLabelOnPage(int offset, int page) const {
    KVLockedPageMgr& locked = mText.GetTextData().GetLockedPageMgr();
    if (!locked.HasLockedPages()) return {};
    return KVString(locked.GetPageLabelOnPage(offset, page));
}

int KVSPPageLabels::GetPageIndexForLabel(const KVString& label) const {
    KVLockedPageMgr& locked = mText.GetTextData().GetLockedPageMgr();
    // This call may lay the text out; the locked branch below then reads the page index from that
    // layout as it stands.
    const int pages = mText.GetPageCount(KVFolioText::PageLayout::kLayOut);
    if (locked.HasLockedPages()) {
        // A label the manager does not find gives the page count here, but -1 in the numeric
        // branch, so a caller has to test for both.
        const std::int32_t start = locked.FindPageByLabel(label);
        return start < 0 ? pages
                         : mText.GetPageIndexAt(KVRangeSpec(start), KVFolioText::PageLayout::kAsLaidOut);
    }
    const ParsedLabel parsed = ParseLabel(label.StdString());
    if (parsed.hasSuffix) return -1;
    // Far beyond any page count, and safe from overflow with any offset.
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    const std::int64_t number = std::clamp(parsed.number, -kLimit, kLimit);
    // With startingPage 2, label 5 gives 5 - 2 - 1 = index 2, and label 1 gives -2, which is
    // raised to 0.
    const std::int64_t index =
        std::max<std::int64_t>(0, number - mText.GetMultiPageData().headerMgr.startingPage - 1);
    // The bound is checked in 64 bits, before the cast to int could cut the value short.
    return index < pages ? static_cast<int>(index) : -1;
}
