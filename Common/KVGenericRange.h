#pragma once
// A text range {start, end}: offsets in UTF-16 code units (byte offsets where a caller says so),
// end exclusive. An unresolved range is {INT_MAX, 0}.

#include <climits>

template <class T>
struct KVGenericRange {
    T start = INT_MAX;
    T end = 0;
    constexpr KVGenericRange() = default;
    constexpr KVGenericRange(T s, T e) : start(s), end(e) {}
    constexpr T GetLength() const { return end - start; }
    constexpr bool IsEmpty() const { return end <= start; }
    friend constexpr bool operator==(const KVGenericRange&, const KVGenericRange&) = default;
};
