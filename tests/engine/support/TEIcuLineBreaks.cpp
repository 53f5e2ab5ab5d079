/*
 * Collects the line-break offsets ICU finds in a text, as a reference for the engine's own;
 * without an iterator the set is empty.
 */
#include "tests/engine/support/TEIcuLineBreaks.h"

#include <unicode/locid.h>

namespace TextEngine::Testing {

IcuLineBreaks::IcuLineBreaks() {
    UErrorCode status = U_ZERO_ERROR;
    mIterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) mIterator.reset();
}

std::set<std::int64_t> IcuLineBreaks::Of(const std::u16string& text) {
    std::set<std::int64_t> breaks;
    if (!mIterator) return breaks;
    mText = icu::UnicodeString(text.data(), static_cast<std::int32_t>(text.size()));
    mIterator->setText(mText);
    // Starting with next() skips the boundary at 0: "a b" gives 2 and 3.
    for (std::int32_t b = mIterator->next(); b != icu::BreakIterator::DONE; b = mIterator->next())
        breaks.insert(b);
    return breaks;
}

}  // namespace TextEngine::Testing
