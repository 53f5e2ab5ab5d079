#pragma once
// KVTransition: a Transition paragraph as one part to complete.

#include <string>

#include "aids/smarttype/KVTextElement.h"

// The upper-cased text is the one transition part.
class KVTransition : public KVTextElement {
public:
    explicit KVTransition(const std::string& text);

    KVSmartTypePart GetPartAt(int offset) const override;
    KVSmartTypePart GetNextListPart(int offset) const override;

    // The text with the leading tabs, returns and spaces removed, and the trailing ones if asked.
    static std::string ParseTransition(const std::string& text, bool trim);
};
