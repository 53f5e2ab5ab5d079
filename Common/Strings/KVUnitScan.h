#pragma once
// KVUnitScan: scans over UTF-16 units eight at a time.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KVUnitScan {

// Writes the ASCII units at the front of the units as their bytes (their UTF-8), up to the first
// unit past ASCII; how many were written. `seen` is set when one of them is `watched`. Most of a
// script is ASCII: eight units are tested, compared and narrowed at once.
inline std::size_t NarrowASCII(const char16_t* units, std::size_t count, char* out, char16_t watched,
                               bool& seen) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i pastASCII = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i watchedUnits = _mm_set1_epi16(static_cast<short>(watched));
    __m128i matches = zero;
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, pastASCII), zero)) != 0xFFFF) break;
        matches = _mm_or_si128(matches, _mm_cmpeq_epi16(eight, watchedUnits));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(eight, eight));
    }
    if (_mm_movemask_epi8(matches) != 0) seen = true;
#endif
    for (; i < count && units[i] < 0x80; ++i) {
        seen = seen || units[i] == watched;
        out[i] = static_cast<char>(units[i]);
    }
    return i;
}

// The index of the last of the units that is `unit`; -1 when none is. Eight units are compared
// at once, from the end.
inline std::ptrdiff_t FindLast(const char16_t* units, std::size_t count, char16_t unit) {
    std::size_t end = count;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (; end >= 8; end -= 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + end - 8));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted)));
        // Two mask bits a unit: the highest set bit is the last unit's high byte.
        if (mask != 0) return static_cast<std::ptrdiff_t>(end - 8) + (31 - __builtin_clz(mask)) / 2;
    }
#endif
    while (end > 0)
        if (units[--end] == unit) return static_cast<std::ptrdiff_t>(end);
    return -1;
}

}  // namespace KVUnitScan
