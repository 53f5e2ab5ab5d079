#pragma once
// A text range {start, end}: offsets in UTF-16 code units (byte offsets where a caller says so),
// end exclusive. An unresolved range is {INT_MAX, 0}.

#include <climits>

// A half-open range of offsets; a caret when start == end, "no range yet" when {INT_MAX, 0}.
template <class T>
struct KVGenericRange {
    T start = INT_MAX;
    T end = 0;
    constexpr KVGenericRange() = default;
    constexpr KVGenericRange(T s, T e) : start(s), end(e) {}
    constexpr T GetLength() const { return end - start; }
    constexpr bool IsEmpty() const { return end <= start; }
    // A collapsed range (an insertion point).
    constexpr bool IsCaret() const { return start == end; }
    // The {INT_MAX, 0} marker that specifications and processors use for "no range".
    constexpr bool IsUnresolved() const { return start == T(INT_MAX) && end == T(0); }
    // True when the two ranges share at least one offset; ranges that only touch do not overlap.
    constexpr bool Overlaps(const KVGenericRange& other) const {
        return start < other.end && other.start < end;
    }
    friend constexpr bool operator==(const KVGenericRange&, const KVGenericRange&) = default;
};
