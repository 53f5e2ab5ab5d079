#include "FolioText/Print/KVPageNavigator.h"

#include <algorithm>

#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// Where the range text stands between two of its characters.
enum class State { kIdle, kSinglePending, kOpenRange };

// Labels of more digits name no page: no text has that many, and the text's number readers are
// not handed numbers they cannot hold.
constexpr std::size_t kMaxLabelDigits = 9;

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetterOrDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The bytes of the UTF-8 character that starts at `at`, so a message never shows half of one.
std::string CharacterAt(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    if (static_cast<unsigned char>(text[at]) >= 0xC0) {
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(at, end - at);
}

std::size_t CountLeadingDigits(const std::string& label) {
    return static_cast<std::size_t>(std::find_if_not(label.begin(), label.end(), IsAsciiDigit) -
                                    label.begin());
}

}  // namespace

KVPageNavigator::KVPageNavigator(int pageCount, bool reverse, const std::string& range,
                                 const KVFolioText& text)
    : mMarks(static_cast<std::size_t>(std::max(pageCount, 0)), 0), mReverse(reverse) {
    ParseRange(range, text);
    Reset();
}

std::string KVPageNavigator::ParsePageLabel(const std::string& range, std::size_t at) {
    const std::size_t start = std::min(at, range.size());
    std::size_t end = start;
    while (end < range.size() && IsAsciiLetterOrDigit(range[end])) ++end;
    return range.substr(start, end - start);
}

void KVPageNavigator::ParseRange(const std::string& range, const KVFolioText& text) {
    if (range.empty()) return;
    std::fill(mMarks.begin(), mMarks.end(), 1);
    State state = State::kIdle;
    int remembered = 0;
    std::size_t at = 0;
    while (at < range.size()) {
        const char c = range[at];
        if (c == '-') {
            ++at;
            state = State::kOpenRange;
        } else if (c == ',' || c == ' ') {
            ++at;
            if (state == State::kSinglePending) Include(remembered);
            state = State::kIdle;
        } else if (IsAsciiDigit(c)) {
            const std::string label = ParsePageLabel(range, at);
            at += label.size();
            const int page = FindPage(label, text);
            if (page < 0) return;
            if (state == State::kOpenRange) {
                IncludeRange(remembered, page);
                state = State::kIdle;
            } else {
                remembered = page;
                state = State::kSinglePending;
            }
        } else {
            mError = KVStrings::Korvel::kPageRangeBadCharacter.GetString() + CharacterAt(range, at) + "'";
            return;
        }
    }
    if (state == State::kSinglePending) Include(remembered);
    if (state == State::kOpenRange) IncludeRange(remembered, GetPageCount() - 1);
}

int KVPageNavigator::FindPage(const std::string& label, const KVFolioText& text) {
    const int page = CountLeadingDigits(label) > kMaxLabelDigits ? -1 : text.FindPageByLabel(KVString(label));
    if (page >= 0 && page < GetPageCount()) return page;
    mError = KVStrings::Korvel::kPageLabelUnknownStart.GetString() + '"' + label + '"' +
             KVStrings::Korvel::kPageLabelUnknownEnd.GetString();
    return -1;
}

void KVPageNavigator::Reset() {
    if (mReverse) {
        SetCurrent(GetPageCount() - 1, true);
        return;
    }
    mCurrent = mMarks.empty() ? -1 : 0;
    if (mCurrent == 0 && !IsIncluded(0)) Advance();
}

void KVPageNavigator::SetCurrent(int index, bool skip) {
    mCurrent = index >= 0 && index < GetPageCount() ? index : -1;
    if (skip && mCurrent != -1 && !IsIncluded(mCurrent)) Advance();
}

void KVPageNavigator::Advance() {
    if (mCurrent == -1) return;
    const int step = mReverse ? -1 : 1;
    do {
        mCurrent += step;
    } while (mCurrent >= 0 && mCurrent < GetPageCount() && !IsIncluded(mCurrent));
    if (mCurrent < 0 || mCurrent >= GetPageCount()) mCurrent = -1;
}

int KVPageNavigator::CountIncluded() const {
    return static_cast<int>(std::count(mMarks.begin(), mMarks.end(), 0));
}

bool KVPageNavigator::IsIncluded(int index) const {
    return index >= 0 && index < GetPageCount() && mMarks[static_cast<std::size_t>(index)] == 0;
}

void KVPageNavigator::Include(int index) {
    if (index >= 0 && index < GetPageCount()) mMarks[static_cast<std::size_t>(index)] = 0;
}

void KVPageNavigator::Exclude(int index) {
    if (index >= 0 && index < GetPageCount()) mMarks[static_cast<std::size_t>(index)] = 1;
}

void KVPageNavigator::IncludeRange(int a, int b) {
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) Include(i);
}

void KVPageNavigator::ExcludeRange(int a, int b) {
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) Exclude(i);
}
