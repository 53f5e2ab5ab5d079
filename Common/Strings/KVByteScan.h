#pragma once
// KVByteScan: scans over text bytes eight at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A script's text is long runs of letters between the few bytes that need escaping or cleaning:
// each word of eight bytes is tested at once, and only a word that may hold such a byte is looked
// at byte by byte.
namespace KVByteScan {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

inline std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Nonzero when a byte of the word is below n (n at most 128).
constexpr std::uint64_t HasLess(std::uint64_t word, std::uint64_t n) {
    return (word - kOnes * n) & ~word & kHighs;
}

// Nonzero when a byte of the word is above n (n at most 127).
constexpr std::uint64_t HasMore(std::uint64_t word, std::uint64_t n) {
    return ((word + kOnes * (127 - n)) | word) & kHighs;
}

// Nonzero when a byte of the word is c.
constexpr std::uint64_t Has(std::uint64_t word, unsigned char c) {
    return HasLess(word ^ (kOnes * c), 1);
}

// The first index at or after `from` whose byte `flagged` says yes to, or the size; `mayHold`
// is false only for words that hold no flagged byte. Each word is tested whole; only a word that
// may hold one is looked at byte by byte.
template <typename Flagged, typename MayHold>
std::size_t FindFlagged(std::string_view text, std::size_t from, Flagged flagged, MayHold mayHold) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
    while (i < size) {
        while (i + 8 <= size && !mayHold(Word(bytes + i))) i += 8;
        const std::size_t end = i + 8 <= size ? i + 8 : size;
        for (; i < end; ++i)
            if (flagged(static_cast<unsigned char>(bytes[i]))) return i;
    }
    return size;
}

// The index of the first byte at or after `from` that is not c (the size when there is none),
// eight bytes tested at a time: the spaces that indent a line of a printout.
inline std::size_t SkipByte(std::string_view text, std::size_t from, unsigned char c) {
    const std::uint64_t eight = kOnes * c;
    std::size_t i = from;
    while (i + 8 <= text.size() && Word(text.data() + i) == eight) i += 8;
    while (i < text.size() && static_cast<unsigned char>(text[i]) == c) ++i;
    return i;
}

// Words that may hold a byte outside printable ASCII.
inline bool MayHoldUnprintable(std::uint64_t word) {
    return (HasLess(word, 0x20) | HasMore(word, 0x7E)) != 0;
}

// Whether every byte is ASCII.
inline bool IsASCII(std::string_view text) {
    return FindFlagged(
               text, 0, [](unsigned char c) { return c >= 0x80; },
               [](std::uint64_t word) { return (word & kHighs) != 0; }) == text.size();
}

// The first index at or after `from` whose byte is one of the three, or the size: sixteen bytes
// are compared with the three at once, the rest as FindFlagged tests them.
inline std::size_t FindAnyOf(std::string_view text, std::size_t from, char a, char b, char c) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    const __m128i third = _mm_set1_epi8(c);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)),
                         _mm_cmpeq_epi8(bytes, third));
        if (const int mask = _mm_movemask_epi8(found))
            return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    const auto flagged = [a, b, c](unsigned char byte) {
        return byte == static_cast<unsigned char>(a) || byte == static_cast<unsigned char>(b) ||
               byte == static_cast<unsigned char>(c);
    };
    const auto mayHold = [a, b, c](std::uint64_t word) {
        return (Has(word, static_cast<unsigned char>(a)) | Has(word, static_cast<unsigned char>(b)) |
                Has(word, static_cast<unsigned char>(c))) != 0;
    };
    return FindFlagged(text, i, flagged, mayHold);
}

}  // namespace KVByteScan
