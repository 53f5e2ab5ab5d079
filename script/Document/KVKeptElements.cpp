/*
 * Keeps the map free of empty texts, so Has is true exactly for the elements whose Get answers a
 * non-empty text.
 */
#include "script/Document/KVKeptElements.h"

std::string KVKeptElements::Get(const std::string& element) const {
    const auto it = mTexts.find(element);
    return it == mTexts.end() ? std::string() : it->second;
}

void KVKeptElements::Set(const std::string& element, const std::string& text) {
    if (text.empty()) {
        mTexts.erase(element);
    } else {
        mTexts[element] = text;
    }
}
