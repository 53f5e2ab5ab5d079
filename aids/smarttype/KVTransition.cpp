/*
 * Treats a whole Transition paragraph as one part: the constructor straightens quotes and
 * upper-cases the text once, and both part queries give the same answer at every offset.
 */
#include "aids/smarttype/KVTransition.h"

#include "aids/smarttype/KVElementTextUtils.h"

KVTransition::KVTransition(const std::string& text)
    : KVTextElement(KVElementTextUtils::ToUpper(KVElementTextUtils::StraightenQuotes(text))) {}

KVSmartTypePart KVTransition::GetPartAt(int) const {
    return KVSmartTypePart::kTransition;
}

KVSmartTypePart KVTransition::GetNextListPart(int) const {
    return KVSmartTypePart::kTransition;
}

std::string KVTransition::ParseTransition(const std::string& text, bool trim) {
    return trim ? KVElementTextUtils::Trim(text) : KVElementTextUtils::TrimLeft(text);
}
