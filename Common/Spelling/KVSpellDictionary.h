#pragma once
// KVSpellDictionary: the word lists a spelling manager looks words up in.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"

// The platform installs the process's dictionary (the system checker's); until it does, the
// process has one that is not ready, so that nothing is marked. Main thread only.
class KVSpellDictionary {
public:
    KVSpellDictionary() = default;
    KVSpellDictionary(const KVSpellDictionary&) = delete;
    KVSpellDictionary& operator=(const KVSpellDictionary&) = delete;
    virtual ~KVSpellDictionary() = default;

    // The process's dictionary; never null.
    static std::shared_ptr<KVSpellDictionary> GetShared();
    // Null puts back the dictionary that is not ready.
    static void SetShared(std::shared_ptr<KVSpellDictionary> dictionary);

    // Whether the words are loaded; a dictionary that is not ready is asked nothing.
    virtual bool IsReady() const = 0;
    // Whether the word (UTF-8, without surrounding punctuation) is spelled right.
    virtual bool IsCorrect(const KVString& word) const = 0;
    // Adds the word to the user's words.
    virtual void Learn(const KVString& word) = 0;
    // Replacements for a misspelled word, best first; none in this base.
    virtual std::vector<std::string> GetGuesses(const KVString& word) const;
};

// A dictionary of a fixed list of words and the words learned since. A word is right when the
// list holds it as written or in lower case, or when it has no letter at all.
class KVWordListDictionary : public KVSpellDictionary {
public:
    explicit KVWordListDictionary(std::set<std::string> words) : mWords(std::move(words)) {}

    bool IsReady() const override { return true; }
    bool IsCorrect(const KVString& word) const override;
    void Learn(const KVString& word) override { mWords.insert(word.StdString()); }

private:
    std::set<std::string> mWords;
};
