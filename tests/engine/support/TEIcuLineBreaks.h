#pragma once
// The reference the engine's line breaks are checked against: ICU's line break iterator reading
// the whole text, in the root locale's rules.

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace TextEngine::Testing {

// Reuses one iterator, so that a test may ask about many texts.
class IcuLineBreaks {
public:
    IcuLineBreaks();
    // Whether ICU gave a line break iterator (tests skip without one).
    bool Ready() const { return mIterator != nullptr; }
    // The text's line-break opportunities: ICU's boundaries after its start, its end included.
    std::set<std::int64_t> Of(const std::u16string& text);

private:
    std::unique_ptr<icu::BreakIterator> mIterator;
    icu::UnicodeString mText;  // the iterator keeps a reference to it
};

}  // namespace TextEngine::Testing
