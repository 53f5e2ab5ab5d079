/*
 * Keeps the one dictionary slot the process shares and implements the lookup rule of the word-list
 * dictionary. The slot is created with a placeholder on first use, and both reading and replacing
 * it go through the same static.
 */
#include "Common/Spelling/KVSpellDictionary.h"

#include <algorithm>
#include <cctype>

namespace {

// The process's dictionary before the platform installs one: knows no words.
class KVNoDictionary : public KVSpellDictionary {
public:
    bool IsReady() const override { return false; }
    // Answers true so that even a caller that skips IsReady finds no misspelling.
    bool IsCorrect(const KVString&) const override { return true; }
    void Learn(const KVString&) override {}
};

std::shared_ptr<KVSpellDictionary>& SharedDictionary() {
    static std::shared_ptr<KVSpellDictionary> dictionary = std::make_shared<KVNoDictionary>();
    return dictionary;
}

}  // namespace

// Returned by value, so a caller keeps the dictionary it took alive even after SetShared replaces
// it.
std::shared_ptr<KVSpellDictionary> KVSpellDictionary::GetShared() {
    return SharedDictionary();
}

void KVSpellDictionary::SetShared(std::shared_ptr<KVSpellDictionary> dictionary) {
    SharedDictionary() = dictionary ? std::move(dictionary) : std::make_shared<KVNoDictionary>();
}

std::vector<std::string> KVSpellDictionary::GetGuesses(const KVString&) const {
    return {};
}

bool KVWordListDictionary::IsCorrect(const KVString& word) const {
    const std::string& text = word.StdString();
    // With only "house" listed, "House" passes through the lower-case lookup below; with only
    // "Paris" listed, "paris" fails both lookups.
    if (mWords.contains(text)) return true;
    // Multi-byte characters count as letters.
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    });
    if (!hasLetter) return true;
    KVString lower(word);
    lower.ToLower();
    return mWords.contains(lower.StdString());
}
