#pragma once
// KVSentence: one sentence of a text, as its characters and its start offset.

#include <cstdint>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

// Made by the text object for spell checking and sentence selection. Offsets and lengths count
// UTF-16 code units of the text.
class KVSentence {
public:
    KVSentence() = default;
    KVSentence(KVString text, std::int32_t start) : mText(std::move(text)), mStart(start) {}
    KVSentence(const KVSentence&) = default;
    KVSentence& operator=(const KVSentence&) = default;
    virtual ~KVSentence();

    // A copy of the characters (UTF-8).
    KVString GetText() const { return mText; }
    std::int32_t GetStart() const { return mStart; }
    // {start, start + number of UTF-16 code units of the text}.
    KVGenericRange<int> GetRange() const;
    // GetRange without the spaces and carriage returns at the end of the text; {start, start}
    // when the text holds nothing else.
    KVGenericRange<int> GetTrimmedRange() const;

private:
    KVString mText;
    std::int32_t mStart = 0;
};
