#pragma once
// KMHunspellDictionary: the spell-check engine on Hunspell and Debian's dictionaries.

#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Spelling/KVSpellCheckEngine.h"

class Hunspell;

// The engine over one Hunspell dictionary (the ".aff" and ".dic" pair of the spelling language)
// and the user's own words, kept in a file of one UTF-8 word a line. The dictionary may be read
// on a thread of its own while the launch goes on; the first question asked waits for the read.
// A dictionary that is missing, unreadable or rejects its own first words leaves the engine
// unavailable (nothing is marked) and GetProblem names it. Lines of the user's file that are not
// words (invalid UTF-8, longer than 255 bytes, control characters) are skipped, named once in
// GetProblem, and kept as they were when the file is written again; a file that exists but
// cannot be read is never replaced. Main thread only, besides the reading thread, which touches
// nothing but what it reads until it is done.
class KMHunspellDictionary : public KVSpellCheckEngineImp {
public:
    // Where Debian installs the Hunspell dictionaries, and the variable that names another folder.
    static constexpr const char* kSystemFolder = "/usr/share/hunspell";
    static constexpr const char* kFolderVariable = "KORVEL_HUNSPELL_FOLDER";
    // The longest line of the user's file that is taken as a word, in bytes.
    static constexpr std::size_t kLongestUserWord = 255;
    // The file of the user's words for a dictionary file name ("en_US").
    using UserWordsPath = std::function<std::string(const std::string& fileName)>;

    // The folder the variable names, else the system's.
    static std::string GetFolder();
    // The dictionary file name ("en_US") of a language code ("en") in the folder; empty when
    // none is installed there.
    static std::string GetFileName(const std::string& folder, const std::string& code);
    // The language codes the engine offers whose dictionary is in the folder, in their order.
    static std::vector<std::string> GetLanguagesIn(const std::string& folder);

    // The dictionary file name in the folder, read now; null when its two files are not there
    // or cannot be read. The user's words file may be empty (none kept) or not exist yet.
    static std::shared_ptr<KMHunspellDictionary> Open(const std::string& folder, const std::string& fileName,
                                                      const std::string& userWordsFile,
                                                      Options options = Options::kNotStored);
    // The same, read on a thread of its own.
    static std::shared_ptr<KMHunspellDictionary> OpenInBackground(const std::string& folder,
                                                                  const std::string& fileName,
                                                                  const std::string& userWordsFile,
                                                                  Options options = Options::kNotStored);
    // The same, read on its thread once StartReading is called; a question that needs the words
    // before then reads them at once.
    static std::shared_ptr<KMHunspellDictionary> OpenDeferred(const std::string& folder,
                                                              const std::string& fileName,
                                                              const std::string& userWordsFile,
                                                              Options options = Options::kNotStored);
    ~KMHunspellDictionary() override;

    // Starts the read OpenDeferred put off, on a thread of its own; nothing once it has begun.
    void StartReading();
    // Whether the read has yet to begin.
    bool IsReadingDeferred() const { return mDeferred; }

    // Language changes read the new language's dictionary with its own user's words file.
    void SetUserWordsPath(UserWordsPath path) { mUserWordsPath = std::move(path); }
    const std::string& GetFileName() const { return mFileName; }

    bool IsAvailable() const override;
    bool IsReadPending() const override { return !IsLoaded(); }
    bool LearnWord(const std::string& word) override;
    bool UnlearnWord(const std::string& word) override;
    std::vector<std::string> GetAvailableLanguages() const override;
    // Binds to the dictionary of the spelling language when it is another one.
    void Initialize() override;
    void Shutdown() override;
    std::string GetProblem() const override;

    const std::set<std::string>& GetUserWords() const;
    // Whether the read is over (never waits); false while it has not begun.
    bool IsLoaded() const;
    // What was wrong with the user's words file (its name and the lines skipped); empty when all
    // was well.
    std::string GetUserWordsProblem() const;

    // What one read gives; public for the reading thread's helper.
    struct Loaded;

protected:
    bool IsKnownWord(const std::string& word) const override;
    std::vector<std::string> FindGuesses(const std::string& word) const override;

private:
    KMHunspellDictionary(std::string folder, std::string fileName, std::string userWordsFile,
                         Options options);
    // The engine of the dictionary's files, not yet reading; null without them.
    static std::shared_ptr<KMHunspellDictionary> Make(const std::string& folder, const std::string& fileName,
                                                      const std::string& userWordsFile, Options options);
    void Start(bool background);
    // Waits for the read, then takes it over; null when there is no dictionary.
    Hunspell* Checker() const;
    bool WriteUserWords() const;

    std::string mFolder;
    std::string mFileName;
    std::string mUserWordsFile;
    UserWordsPath mUserWordsPath;
    mutable std::future<std::shared_ptr<Loaded>> mReading;
    mutable std::shared_ptr<Loaded> mLoaded;
    // Set by OpenDeferred until the read begins.
    mutable bool mDeferred = false;
};
