/*
 * Keeps the rows, the selected row and the flags of a session in step with the key passed to each
 * call. StartMatching and ContinueMatching refill the rows; the suffix getters then read the
 * selected row while the window shows, or else the first match in the order of the names given.
 * Stepping by a repeated letter spans three calls: NoteFirstLetter records the character,
 * HandleRepeatedLetter raises the count, and the following ContinueMatching turns that count into
 * a row.
 */
#include "aids/smarttype/KVSmartTypeMatcher.h"

#include "aids/smarttype/KVElementTextUtils.h"

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

KVSmartTypeMatcher::KVSmartTypeMatcher() : KVSmartTypeMatcher(Settings()) {}

// Each refill puts the selection back on the top row, so stepping has to select its row
// afterwards. Having no rows hides the window, but having some does not show it.
void KVSmartTypeMatcher::FillWindow(const std::vector<std::string>& names, const std::string& key) {
    mRows = KVSmartTypeMatching::FilterList(names, key, mSettings.letters, mSettings.order);
    mSelected = mRows.empty() ? -1 : 0;
    if (mRows.empty()) mWindowVisible = false;
}

void KVSmartTypeMatcher::ShowWindow() {
    if (mRows.empty()) return;
    if (mSettings.usesWindow) mWindowVisible = true;
    mMatching = true;
}

bool KVSmartTypeMatcher::StartMatching(const std::vector<std::string>& names, const std::string& key,
                                       bool paragraphEmpty, Start start) {
    const std::string first = KVElementTextUtils::ToUpper(KVSmartTypeMatching::FindFirstMatch(names, key));
    FillWindow(names, key);
    // With JOHN and JOHNNY listed, the key JOHN is offered because two rows remain; with JOHN
    // alone the filter leaves none and nothing is offered.
    const bool offered = (!first.empty() && first != key) || (first == key && mRows.size() > 1);
    if (!offered && !paragraphEmpty && start != Start::kForced) return false;
    mMatching = true;
    mMatch = key;
    // Without rows this does nothing, so a forced start can be matching with no window.
    if (mSettings.usesWindow) ShowWindow();
    return true;
}

bool KVSmartTypeMatcher::ContinueMatching(const std::vector<std::string>& names, const std::string& key,
                                          char typed, bool paragraphEmpty) {
    const std::string first = KVSmartTypeMatching::FindFirstMatch(names, key);
    // An empty key has no first match although the filter takes all names for it, so the paragraph
    // test keeps the match alive.
    if (first.empty() && !paragraphEmpty) {
        Reset();
        return false;
    }
    FillWindow(names, key);
    if (mWindowVisible && typed && UpperAscii(typed) == UpperAscii(mCycleCharacter)) {
        // With three rows the counts 1 and 2 select those rows, and 3 wraps to row 0.
        if (mCycleCount >= mRows.size()) mCycleCount = 0;
        SelectRow(static_cast<int>(mCycleCount));
    }
    if (mRows.empty()) {
        Reset();
        return false;
    }
    mMatch = key;
    return true;
}

bool KVSmartTypeMatcher::HandleRepeatedLetter(char typed, const std::string& key) {
    if (!mMatching || key.size() != 1 || !typed || UpperAscii(typed) != UpperAscii(mCycleCharacter))
        return false;
    ++mCycleCount;
    return true;
}

void KVSmartTypeMatcher::NoteFirstLetter(const std::string& key) {
    if (mMatching && key.size() == 1) mCycleCharacter = key.front();
}

std::string KVSmartTypeMatcher::GetMatchSuffix(const std::vector<std::string>& names,
                                               const std::string& key) const {
    if (!mMatching) return {};
    std::string rest;
    if (mWindowVisible)
        rest = KVSmartTypeMatching::RestAfterKey(GetSelectedName(), key);
    else
        rest = KVSmartTypeMatching::RestAfterKey(KVSmartTypeMatching::FindFirstMatch(names, key), key);
    return rest + mSettings.partSeparator;
}

std::string KVSmartTypeMatcher::GetAcceptSuffix(const std::vector<std::string>& names,
                                                const std::string& key) const {
    if (!mMatching) return {};
    const std::string entry =
        mWindowVisible ? GetSelectedName() : KVSmartTypeMatching::FindFirstMatch(names, key);
    return KVSmartTypeMatching::RestAfterKey(entry, key);
}

void KVSmartTypeMatcher::Reset() {
    // StartMatching leaves the cycle count and character alone, so a new session relies on their
    // being cleared here.
    mRows.clear();
    mSelected = -1;
    mMatching = false;
    mWindowVisible = false;
    mMatch.clear();
    mCycleCount = 0;
    mCycleCharacter = 0;
}

void KVSmartTypeMatcher::SelectRow(int row) {
    if (row >= 0 && row < static_cast<int>(mRows.size())) mSelected = row;
}

std::string KVSmartTypeMatcher::GetSelectedName() const {
    return mSelected >= 0 && mSelected < static_cast<int>(mRows.size())
               ? mRows[static_cast<std::size_t>(mSelected)].GetName()
               : std::string();
}
