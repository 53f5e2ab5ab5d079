#pragma once
// What sentence finding and the capitalisation tracker need of a text: its length and its
// UTF-16 units. The text object implements it over its engine document.

#include "Common/Strings/KVString.h"

class KVSentenceSource {
public:
    virtual ~KVSentenceSource() = default;

    // In UTF-16 units.
    virtual int GetTextLength() const = 0;
    // The unit at an offset in [0, GetTextLength()).
    virtual char16_t GetCharacterAt(int offset) const = 0;
    // The plain text of [start, end).
    virtual KVString GetPlainText(int start, int end) const = 0;
};
