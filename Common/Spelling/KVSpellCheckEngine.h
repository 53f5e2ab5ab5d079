#pragma once
// The spell-check engine: the process's one way to a spell checker, and its facade.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

// One finding of a check: what was found over which UTF-16 range of the text checked.
struct KVSpellResult {
    enum Code : int { kMisspelled = 0, kDoubled = 1, kCapitalization = 2, kNone = 3 };

    int code = kNone;
    KVGenericRange<int> range{INT_MAX, 0};

    bool operator==(const KVSpellResult&) const = default;
};

// The engine: checks words and runs of text, offers guesses, learns words in the user dictionary,
// ignores words per spell document (tag 0 stands for no particular document), lists the
// languages it can check and keeps the spelling options. The platform installs the process's
// engine (SetShared); until it does, the process has one that is not available, so that nothing
// is marked. Offsets are UTF-16 units of the text given. Main thread only, except that an engine
// may finish loading on a thread of its own.
class KVSpellCheckEngineImp : public KVStreamObject {
public:
    using Range = KVGenericRange<int>;
    using Findings = std::vector<KVSpellResult>;

    // The preference record of the options, and the two language preferences.
    static constexpr const char* kOptionsKey = "SpeL";
    static constexpr const char* kSpellingLanguageKey = "Spelling Language";
    static constexpr const char* kThesaurusLanguageKey = "Thesaurus Language";
    // The string resource of the default language of both.
    static constexpr std::int32_t kDefaultLanguageString = 65009;
    // Whether the options are read from the preference store when made and written when destroyed.
    enum class Options { kStored, kNotStored };

    explicit KVSpellCheckEngineImp(Options options = Options::kNotStored);
    KVSpellCheckEngineImp(const KVSpellCheckEngineImp&) = delete;
    KVSpellCheckEngineImp& operator=(const KVSpellCheckEngineImp&) = delete;
    // Stored options are written here, once a run.
    ~KVSpellCheckEngineImp() override;

    // The process's engine; never null.
    static std::shared_ptr<KVSpellCheckEngineImp> GetShared();
    // Null puts back the engine that is not available.
    static void SetShared(std::shared_ptr<KVSpellCheckEngineImp> engine);
    // Whether the platform installed an engine (available or not).
    static bool IsInstalled();

    // ---- The engine's operations ----
    // The document is closed: its ignored words are forgotten.
    virtual void CloseDocument(int tag);
    virtual long ReservedQueryA() { return 0; }
    virtual long ReservedQueryB() { return 0; }
    // The word, without one final "!", "." or "?" and then without surrounding apostrophes, is
    // right in the document from now on; always true.
    virtual bool IgnoreWord(const std::string& word, int tag);
    // Whether the document (or tag 0) ignores the word, without regard to case.
    virtual bool IsWordIgnored(const std::string& word, int tag) const;
    // Adds the word to the user dictionary; true when it was added. Base: ignored under tag 0.
    virtual bool LearnWord(const std::string& word);
    // Takes the word out of the user dictionary; true when it was there.
    virtual bool UnlearnWord(const std::string& word);
    // The document ignores the word (matched without regard to case) no more; always true.
    virtual bool RemoveIgnoredWord(const std::string& word, int tag);
    // As RemoveIgnoredWord; the ranges the writer ignored belong to the texts, which drop them.
    virtual bool UnignoreWordAt(const std::string& word, const Range& range, int tag);
    // The document ignores no word any more.
    virtual void ClearIgnoredWords(int tag);
    // Binds to the dictionary of the spelling language; nothing in the base.
    virtual void Initialize() {}
    // Lets the dictionary go before a language change; nothing in the base.
    virtual void Shutdown() {}
    // Whether a dictionary is there to check with.
    virtual bool IsAvailable() const = 0;
    // Whether the dictionary's words are still to be read (never waits); IsAvailable would then
    // wait for the read. None in the base.
    virtual bool IsReadPending() const { return false; }
    virtual long ReservedQueryC() { return 0; }
    // A search starts at the text's start; nothing in the base.
    virtual void NotifyCheckFromStart(int, int) {}
    // The language codes that may be chosen.
    virtual std::vector<std::string> GetAvailableLanguages() const { return {}; }
    // Replacements for a misspelled word, best first; none for a word in capitals.
    virtual std::vector<std::string> GetGuesses(const std::string& word, int tag) const;
    // 1 when the spelling window starts a walk, 0 before the context menu looks; nothing here.
    virtual void SetCheckMode(int) {}
    // 3 when the word is right (or ignored by the document), 0 when misspelled. A word equal to
    // its capitals (capitals, numbers, punctuation) is always right.
    virtual int CheckWord(const std::string& word, int flags, int tag) const;
    // The system has no thesaurus: these answer empty.
    virtual std::map<std::string, std::string> GetThesaurusLanguages() const { return {}; }
    virtual std::pair<std::vector<std::string>, std::vector<std::string>> LookUpThesaurus() const {
        return {};
    }
    virtual std::map<std::string, std::vector<std::string>> GetThesaurusEntries() const { return {}; }
    // Every misspelled word of the text, its doubled words (code 1: a word repeated after
    // nothing but white space) and its sentences that start with a small letter (code 2), sorted
    // by start; a misspelled word is reported as that only.
    virtual Findings CheckText(const std::string& text, int flags, int tag) const;

    // The options record: an empty string, checkCapitalization, checkRepeatedWords, autoCheck;
    // a record that ends early leaves the rest as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // ---- Languages and options ----
    // "Spelling Language", or the default language when none is stored.
    std::string GetSpellingLanguage() const;
    // Nothing when the code is the current one; otherwise Shutdown, store, Initialize and
    // "Spelling Options Changed".
    void SetSpellingLanguage(const std::string& code);
    std::string GetThesaurusLanguage() const;
    void SetThesaurusLanguage(const std::string& code);
    bool GetAutoCheck() const { return mAutoCheck; }
    bool GetCheckRepeatedWords() const { return mCheckRepeatedWords; }
    bool GetCheckCapitalization() const { return mCheckCapitalization; }
    void SetAutoCheck(bool on) { mAutoCheck = on; }
    void SetCheckRepeatedWords(bool on) { mCheckRepeatedWords = on; }
    void SetCheckCapitalization(bool on) { mCheckCapitalization = on; }
    // Why the engine cannot check, or what went wrong reading its files (the dictionary or the
    // user dictionary named); empty when all is well.
    virtual std::string GetProblem() const { return {}; }
    // A new spell document tag, never 0.
    int NewDocumentTag() { return ++mLastTag; }

    // Whether the word is right in no particular document (CheckWord with tag 0).
    bool IsCorrect(const KVString& word) const { return CheckWord(word.StdString(), 0, 0) == 3; }

protected:
    // Whether the dictionary knows the word (already straightened, not in capitals, not empty).
    virtual bool IsKnownWord(const std::string& word) const = 0;
    // The dictionary's replacements for a word not in capitals.
    virtual std::vector<std::string> FindGuesses(const std::string&) const { return {}; }

private:
    static std::string Fold(const std::string& word);
    void LoadOptions();

    Options mStorage;
    bool mAutoCheck = true;
    bool mCheckRepeatedWords = true;
    bool mCheckCapitalization = true;
    int mLastTag = 0;
    // Per tag, the ignored words by their lower-case form.
    std::unordered_map<int, std::set<std::string>> mIgnored;
};

// A dictionary of a fixed list of words and the words learned since. A word is right when the
// list holds it as written or in lower case, or when it has no letter at all.
class KVWordListSpellCheckEngine : public KVSpellCheckEngineImp {
public:
    explicit KVWordListSpellCheckEngine(std::set<std::string> words) : mWords(std::move(words)) {}

    bool IsAvailable() const override { return true; }
    bool LearnWord(const std::string& word) override { return mWords.insert(word).second; }
    bool UnlearnWord(const std::string& word) override { return mWords.erase(word) > 0; }
    std::vector<std::string> GetAvailableLanguages() const override { return {"en"}; }
    // Guesses to answer for a word, for tests of their use.
    void SetGuesses(const std::string& word, std::vector<std::string> guesses) {
        mGuesses[word] = std::move(guesses);
    }

protected:
    bool IsKnownWord(const std::string& word) const override;
    std::vector<std::string> FindGuesses(const std::string& word) const override;

private:
    std::set<std::string> mWords;
    std::map<std::string, std::vector<std::string>> mGuesses;
};

// The stateless facade over the process's engine: each operation forwards to it. The option
// setters post "Spelling Options Changed" (with no sender) even when the value is unchanged.
class KVSpellCheckEngine {
public:
    // The facade; its first use initialises the engine installed then.
    static KVSpellCheckEngine& GetInstance();

    void Initialize() { Engine().Initialize(); }
    void CloseDocument(int tag) { Engine().CloseDocument(tag); }
    bool IgnoreWord(const std::string& word, int tag) { return Engine().IgnoreWord(word, tag); }
    bool LearnWord(const std::string& word) { return Engine().LearnWord(word); }
    bool UnlearnWord(const std::string& word) { return Engine().UnlearnWord(word); }
    void ClearIgnoredWords(int tag) { Engine().ClearIgnoredWords(tag); }
    bool IsAvailable() { return Engine().IsAvailable(); }
    void NotifyCheckFromStart(int start, int flags) { Engine().NotifyCheckFromStart(start, flags); }
    std::vector<std::string> GetGuesses(const std::string& word, int tag) {
        return Engine().GetGuesses(word, tag);
    }
    void SetCheckMode(int mode) { Engine().SetCheckMode(mode); }
    int CheckWord(const std::string& word, int flags, int tag) {
        return Engine().CheckWord(word, flags, tag);
    }
    KVSpellCheckEngineImp::Findings CheckText(const std::string& text, int flags, int tag) {
        return Engine().CheckText(text, flags, tag);
    }
    std::vector<std::string> GetAvailableLanguages() { return Engine().GetAvailableLanguages(); }
    std::string GetSpellingLanguage() { return Engine().GetSpellingLanguage(); }
    void SetSpellingLanguage(const std::string& code) { Engine().SetSpellingLanguage(code); }
    std::map<std::string, std::string> GetThesaurusLanguages() { return Engine().GetThesaurusLanguages(); }
    std::string GetThesaurusLanguage() { return Engine().GetThesaurusLanguage(); }
    void SetThesaurusLanguage(const std::string& code) { Engine().SetThesaurusLanguage(code); }
    bool GetAutoCheck() { return Engine().GetAutoCheck(); }
    bool GetCheckRepeatedWords() { return Engine().GetCheckRepeatedWords(); }
    bool GetCheckCapitalization() { return Engine().GetCheckCapitalization(); }
    void SetAutoCheck(bool on);
    void SetCheckRepeatedWords(bool on);
    void SetCheckCapitalization(bool on);
    std::string GetProblem() { return Engine().GetProblem(); }

private:
    KVSpellCheckEngine() = default;
    static KVSpellCheckEngineImp& Engine() { return *KVSpellCheckEngineImp::GetShared(); }
    static void PostOptionsChanged();
};

namespace KVSpellCheckUtils {
// Ignores the word as typed, in capitals, with a leading capital and in lower case; true when any
// of the four was taken.
bool IgnoreWordInAllCases(const std::string& word, int tag);
}  // namespace KVSpellCheckUtils
