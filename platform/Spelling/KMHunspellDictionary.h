#pragma once
// KMHunspellDictionary: the system's spelling dictionary, read by Hunspell.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Spelling/KVSpellDictionary.h"

class Hunspell;

// A Hunspell dictionary (the ".aff" and ".dic" pair of one language) and the user's own words,
// kept in a word list file of one UTF-8 word a line. The user's words are read when the
// dictionary opens and written again, whole, each time one is learned. Main thread only.
class KMHunspellDictionary : public KVSpellDictionary {
public:
    // Where Debian installs the Hunspell dictionaries.
    static constexpr const char* kSystemFolder = "/usr/share/hunspell";

    // The dictionary of the language ("en_US") in the folder; null when its two files are not
    // there or cannot be read. The user's words file may be empty (none kept) or not exist yet.
    static std::shared_ptr<KMHunspellDictionary> Open(const std::string& folder, const std::string& language,
                                                      const std::string& userWordsFile);
    // The same dictionary, read on a thread of its own: the launch goes on while Hunspell reads
    // its word list, and the first question asked waits for the read to end. Null when the two
    // files are not there or cannot be read.
    static std::shared_ptr<KVSpellDictionary> OpenInBackground(const std::string& folder,
                                                               const std::string& language,
                                                               const std::string& userWordsFile);
    ~KMHunspellDictionary() override;

    bool IsReady() const override { return true; }
    // Typographic apostrophes count as straight ones; a word without a letter is right.
    bool IsCorrect(const KVString& word) const override;
    // Known from now on, and kept in the user's words file. A file that cannot be written keeps
    // the word for this session only and leaves the file as it was.
    void Learn(const KVString& word) override;
    std::vector<std::string> GetGuesses(const KVString& word) const override;

    const std::set<std::string>& GetUserWords() const { return mUserWords; }

private:
    KMHunspellDictionary(std::unique_ptr<Hunspell> checker, std::string userWordsFile);
    void ReadUserWords();
    bool WriteUserWords() const;

    std::unique_ptr<Hunspell> mChecker;
    std::string mUserWordsFile;
    std::set<std::string> mUserWords;
};
