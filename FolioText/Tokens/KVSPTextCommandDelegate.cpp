#include "FolioText/Tokens/KVSPTextCommandDelegate.h"

#include <algorithm>
#include <cstdint>

#include "FolioText/Tokens/KVBaseToken.h"

namespace {

// Range arithmetic is 32-bit with wrap-around, as stored ranges have always had it.
int Wrapped(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// An insertion at the end of a non-empty range leaves it alone, one inside it extends it, one
// at or before its start (or at an empty range) moves it.
KVGenericRange<int> AfterInsertion(KVGenericRange<int> range, int position, int count) {
    const bool touches = range.end > range.start && range.start <= position && position <= range.end;
    if (touches && position == range.end) return range;
    if (touches && position > range.start) return {range.start, Wrapped(std::int64_t{range.end} + count)};
    if (position > range.start) return range;
    if (range.IsUnresolved()) return {count, count};
    return {Wrapped(std::int64_t{range.start} + count), Wrapped(std::int64_t{range.end} + count)};
}

// The characters from `from` up to `to` (exclusive) were removed.
KVGenericRange<int> AfterDeletion(KVGenericRange<int> range, int from, int to) {
    const std::int64_t removed = std::int64_t{to} - from;
    if (range.start <= from && to <= range.end) return {range.start, Wrapped(range.end - removed)};
    if (from <= range.start && range.start <= to)
        return {from, Wrapped(range.end - (std::int64_t{std::min(to, range.end)} - from))};
    if (from <= range.end && range.end <= to) return {range.start, from};
    if (to < range.start) return {Wrapped(range.start - removed), Wrapped(range.end - removed)};
    return range;
}

}  // namespace

void KVSPTextCommandDelegate::TokenCompleted(KVCommandTarget&, KVBaseToken* token) {
    if (token != mCurrentToken) return;
    mGroupOpen = false;
    if (token) mCurrentToken = nullptr;
}

void KVSPTextCommandDelegate::Disconnect(KVCommandTarget&) {}

void KVSPTextCommandDelegate::TextChanged(KVCommandTarget&, int position, int delta) {
    if (mPendingRange.IsUnresolved()) return;
    mPendingRange = AdjustRange(mPendingRange, position, delta);
}

bool KVSPTextCommandDelegate::AllowsAutoSpellCheck() {
    return true;
}

void KVSPTextCommandDelegate::DrawTextRange(KVCommandTarget&, const KVGenericRange<int>&, KVGraphics&) {}

// A decision that fails leaves no pointer to the offered token behind: the token dies with the
// failed command.
bool KVSPTextCommandDelegate::RequestToken(KVCommandTarget& text, KVBaseToken& token) {
    if (!mCurrentToken || !mCurrentToken->IsGrouping()) mCurrentToken = &token;
    bool allowed = false;
    try {
        allowed = AllowTokenRequest(text);
    } catch (...) {
        if (mCurrentToken == &token) mCurrentToken = nullptr;
        throw;
    }
    if (!allowed) {
        mCurrentToken = nullptr;
        return false;
    }
    if (!mGroupOpen) mGroupOpen = token.IsGrouping();
    return true;
}

KVGenericRange<int> KVSPTextCommandDelegate::AdjustRange(KVGenericRange<int> range, int position, int delta) {
    if (delta == 0) return range;
    if (delta > 0) return AfterInsertion(range, position, delta);
    const int to = Wrapped(std::int64_t{position} - delta);
    return AfterDeletion(range, position, to);
}
