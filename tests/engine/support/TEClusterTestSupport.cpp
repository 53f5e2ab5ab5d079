/*
 * Lets ICU walk a text to find its cluster boundaries, and builds long texts by repetition.
 */
#include "tests/engine/support/TEClusterTestSupport.h"

#include <unicode/ubrk.h>

#include <memory>

namespace TextEngine::Testing {

// Boundaries count UTF-16 units: e, U+0301, x gives 0, 2 and 3. Empty text gives just 0, whereas a
// failed open gives an empty set.
std::set<std::int64_t> ClusterBoundaries(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> iterator(
        ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()),
                  static_cast<std::int32_t>(text.size()), &status),
        &ubrk_close);
    std::set<std::int64_t> boundaries;
    if (U_FAILURE(status)) return boundaries;
    for (std::int32_t b = ubrk_first(iterator.get()); b != UBRK_DONE; b = ubrk_next(iterator.get()))
        boundaries.insert(b);
    return boundaries;
}

std::u16string Repeat(const std::u16string& piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace TextEngine::Testing
