/*
 * Finds misspelled words, doubled words and small letters at sentence starts, through one
 * process-wide engine that can be swapped at run time. CheckText cuts the text into words and
 * passes each to CheckWord, which settles capitals and ignored words itself and leaves the
 * dictionary question to the derived engine's IsKnownWord. Ignored words sit in one map keyed by
 * document tag, straightened and folded, so code that fills or searches the map must normalise
 * alike. The facade forwards to whichever engine is shared at the moment of the call, and its
 * option setters announce the change afterwards.
 */
#include "Common/Spelling/KVSpellCheckEngine.h"

#include <algorithm>
#include <cctype>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringResource.h"

namespace {

using Units = KVString::UTF16String;

// The process's engine before the platform installs one: knows no words, checks nothing.
class KVNoSpellCheckEngine : public KVSpellCheckEngineImp {
public:
    bool IsAvailable() const override { return false; }
    int CheckWord(const std::string&, int, int) const override { return KVSpellResult::kNone; }
    Findings CheckText(const std::string&, int, int) const override { return {}; }

protected:
    // The base declares this pure virtual, so a body is needed; true is the answer that marks
    // nothing.
    bool IsKnownWord(const std::string&) const override { return true; }
};

std::shared_ptr<KVSpellCheckEngineImp>& SharedEngine() {
    // A function-local static is made on first use, so callers find an engine however early they
    // ask. Returning a reference lets SetShared replace the pointer itself, while holders of the
    // old shared_ptr keep that engine alive.
    static std::shared_ptr<KVSpellCheckEngineImp> engine = std::make_shared<KVNoSpellCheckEngine>();
    return engine;
}

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x85 ||
           c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x3000;
}

bool IsPunctuation(char16_t c) {
    // std::ispunct is defined only for values that fit an unsigned char, so just the ASCII units
    // go to it; the ranges below add dashes, curly quotes and the CJK comma and full stop.
    if (c < 0x80) return std::ispunct(static_cast<unsigned char>(c)) != 0;
    return c == 0xA1 || c == 0xAB || c == 0xB7 || c == 0xBB || c == 0xBF || (c >= 0x2010 && c <= 0x2027) ||
           (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003);
}

bool EndsSentence(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?';
}

bool IsLowerCaseLetter(char16_t c) {
    // Digits and letters of scripts without case equal their own capital, so they do not count as
    // a small sentence start.
    return KVString::ToUpperChar(c) != c;
}

bool EqualNoCase(const Units& a, const Units& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && KVString::ToLowerChar(a[i]) != KVString::ToLowerChar(b[i])) return false;
    return true;
}

bool IsOwnCapitals(const std::string& word) {
    // Most words are plain ASCII: no small letter, no change.
    if (std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // Beyond ASCII the whole word is raised and compared: "ÉTÉ" comes back unchanged and counts as
    // capitals, "Été" does not.
    KVString upper(word);
    upper.ToUpper();
    return upper.StdString() == word;
}

std::string Straightened(const std::string& word) {
    // The curly quotes all begin with the byte 0xE2 in UTF-8.
    if (word.find('\xE2') == std::string::npos) return word;
    // Other characters, such as the en dash, share that lead byte, so reaching this point means
    // only that a curly quote is possible.
    KVString text(word);
    text.StraightenQuotes();
    return text.StdString();
}

}  // namespace

// ---- Engine ------------------------------------------------------------------------------

KVSpellCheckEngineImp::KVSpellCheckEngineImp(Options options) : mStorage(options) {
    // While this constructor runs, virtual calls stop at this class, so a derived engine's own
    // Read would take no part in loading; the same holds for Write in the destructor.
    if (mStorage == Options::kStored) LoadOptions();
}

KVSpellCheckEngineImp::~KVSpellCheckEngineImp() {
    if (mStorage != Options::kStored) return;
    // A store that fails at the end of the run costs this run's options, never the quit.
    try {
        // An exception that left a destructor would end the process, hence the catch of
        // everything.
        if (KVPrefsDataStore* store = KVPrefsDataStore::PeekInstance()) store->Save(*this, kOptionsKey);
    } catch (...) {
    }
}

void KVSpellCheckEngineImp::LoadOptions() {
    try {
        // Without a store the options keep their defaults, which are all on.
        if (KVPrefsDataStore* store = KVPrefsDataStore::PeekInstance()) store->Load(*this, kOptionsKey);
    } catch (...) {
        // A damaged record leaves the options that were read before the damage.
    }
}

std::shared_ptr<KVSpellCheckEngineImp> KVSpellCheckEngineImp::GetShared() {
    return SharedEngine();
}

void KVSpellCheckEngineImp::SetShared(std::shared_ptr<KVSpellCheckEngineImp> engine) {
    SharedEngine() = engine ? std::move(engine) : std::make_shared<KVNoSpellCheckEngine>();
}

bool KVSpellCheckEngineImp::IsInstalled() {
    return dynamic_cast<KVNoSpellCheckEngine*>(SharedEngine().get()) == nullptr;
}

std::string KVSpellCheckEngineImp::Fold(const std::string& word) {
    return KVString::FoldedCase(word);
}

void KVSpellCheckEngineImp::CloseDocument(int tag) {
    mIgnored.erase(tag);
}

bool KVSpellCheckEngineImp::IgnoreWord(const std::string& given, int tag) {
    std::string word = given;
    if (word.empty()) return true;
    // The closing stop goes before the apostrophes, since it may stand outside them: "'don't'."
    // becomes "'don't'" and then "don't". The inner apostrophe stays, and input such as "!" ends
    // up empty and is not stored.
    if (const char last = word.back(); last == '!' || last == '.' || last == '?') word.pop_back();
    if (!word.empty() && word.back() == '\'') word.pop_back();
    if (!word.empty() && word.front() == '\'') word.erase(0, 1);
    // Straighten, then fold: IsWordIgnored looks up the folded form of a word that CheckWord has
    // already straightened, so a key stored otherwise would not be found.
    if (!word.empty()) mIgnored[tag].insert(Fold(Straightened(word)));
    return true;
}

bool KVSpellCheckEngineImp::IsWordIgnored(const std::string& word, int tag) const {
    if (mIgnored.empty() || word.empty()) return false;
    const std::string folded = Fold(word);
    const auto holds = [&](int key) {
        const auto at = mIgnored.find(key);
        return at != mIgnored.end() && at->second.contains(folded);
    };
    // Words under tag 0 count in every document, so a tagged lookup falls back to them. This is
    // also how the base LearnWord takes effect everywhere.
    return holds(tag) || (tag != 0 && holds(0));
}

bool KVSpellCheckEngineImp::LearnWord(const std::string& word) {
    IgnoreWord(word, 0);
    return true;
}

bool KVSpellCheckEngineImp::UnlearnWord(const std::string&) {
    return false;
}

bool KVSpellCheckEngineImp::RemoveIgnoredWord(const std::string& word, int tag) {
    if (word.empty()) return true;
    // Only the set of this tag is touched; a word also held under tag 0 is still ignored in the
    // document.
    if (const auto at = mIgnored.find(tag); at != mIgnored.end()) at->second.erase(Fold(Straightened(word)));
    return true;
}

bool KVSpellCheckEngineImp::UnignoreWordAt(const std::string& word, const Range&, int tag) {
    return RemoveIgnoredWord(word, tag);
}

void KVSpellCheckEngineImp::ClearIgnoredWords(int tag) {
    mIgnored.erase(tag);
}

std::vector<std::string> KVSpellCheckEngineImp::GetGuesses(const std::string& word, int) const {
    if (word.empty() || !IsAvailable() || IsOwnCapitals(word)) return {};
    return FindGuesses(Straightened(word));
}

int KVSpellCheckEngineImp::CheckWord(const std::string& given, int, int tag) const {
    const std::string word = Straightened(given);
    // Capitals are settled before the dictionary is asked, so "NATO" or "42" is right whatever the
    // word list holds.
    if (word.empty() || IsOwnCapitals(word)) return KVSpellResult::kNone;
    if (!IsAvailable()) return KVSpellResult::kNone;
    if (IsKnownWord(word) || IsWordIgnored(word, tag)) return KVSpellResult::kNone;
    return KVSpellResult::kMisspelled;
}

KVSpellCheckEngineImp::Findings KVSpellCheckEngineImp::CheckText(const std::string& given, int flags,
                                                                 int tag) const {
    Findings findings;
    KVString trimmed(given);
    // Only the right end is trimmed, so trimming shifts none of the offsets reported.
    trimmed.TrimRight("\t\r ");
    trimmed.StraightenQuotes();
    const Units s = trimmed.ToUTF16();
    const int n = static_cast<int>(s.size());
    if (n == 0) return findings;
    const auto unit = [&s](int i) { return s[static_cast<std::size_t>(i)]; };
    // The word before, for doubled words: its units, and whether only white space follows it.
    Units previous;
    bool previousBare = false;
    // Whether the next word opens a sentence: at the text's start, or after ". " and the like.
    bool opensSentence = true;
    for (int at = 0; at < n;) {
        if (IsWhiteSpace(unit(at))) {
            ++at;
            continue;
        }
        const int token = at;
        int end = at;
        while (end < n && !IsWhiteSpace(unit(end))) ++end;
        // Outer punctuation is peeled off but one unit is always left, so word[0] below is valid.
        // "(hello)" at offset 0 gives first 1, last 6 and end 7, while "--" shrinks to a single
        // "-".
        int first = at;
        int last = end;
        while (last - first >= 2 && IsPunctuation(unit(first))) ++first;
        while (last - first >= 2 && IsPunctuation(unit(last - 1))) --last;
        at = end;
        const Units word = s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
        const bool punctuationOnly = word.size() == 1 && IsPunctuation(word[0]);
        const Range range{first, last};
        // Any answer but kNone is reported as a misspelling, and such a word is not tested for
        // doubling or capitals.
        const bool misspelled = !punctuationOnly && CheckWord(KVString::FromUTF16(word).StdString(), flags,
                                                              tag) != KVSpellResult::kNone;
        if (misspelled) {
            findings.push_back({KVSpellResult::kMisspelled, range});
        } else if (!punctuationOnly) {
            // In "The the" the second word is reported at {4, 7}, as case is disregarded. "the,
            // the" and "the (the" pass, because punctuation stands between the words.
            if (previousBare && first == token && EqualNoCase(previous, word)) {
                findings.push_back({KVSpellResult::kDoubled, range});
            } else if (opensSentence && IsLowerCaseLetter(word[0])) {
                findings.push_back({KVSpellResult::kCapitalization, range});
            }
        }
        // A lone mark such as a dash leaves the flag alone, so the word after it can still open
        // the sentence.
        if (!punctuationOnly) opensSentence = false;
        // What follows the word: another sentence when it ends in ".", "!" or "?".
        for (int i = last; i < end; ++i)
            if (EndsSentence(unit(i))) opensSentence = true;
        // A mark standing alone has last equal to end, so the loop above does not see it.
        if (punctuationOnly && EndsSentence(word[0])) opensSentence = true;
        previous = word;
        // True only when no punctuation was peeled from the end, which is what lets the next word
        // count as doubled.
        previousBare = !punctuationOnly && last == end;
    }
    std::stable_sort(findings.begin(), findings.end(), [](const KVSpellResult& a, const KVSpellResult& b) {
        return a.range.start < b.range.start;
    });
    return findings;
}

void KVSpellCheckEngineImp::Read(KVIStream& stream) {
    // The leading string is read and dropped only to reach the flags; their order here must match
    // Write.
    std::string unused;
    stream >> unused;
    // A record cut short leaves the options it does not reach as they were.
    if (stream.GetBytesLeft() > 0) stream >> mCheckCapitalization;
    if (stream.GetBytesLeft() > 0) stream >> mCheckRepeatedWords;
    if (stream.GetBytesLeft() > 0) stream >> mAutoCheck;
}

void KVSpellCheckEngineImp::Write(KVOStream& stream) {
    stream << std::string();
    stream << mCheckCapitalization << mCheckRepeatedWords << mAutoCheck;
}

namespace {

// Without string resources (a tool, a test) the default is English.
std::string DefaultLanguage() {
    std::string code;
    try {
        code = KVStringResource(KVSpellCheckEngineImp::kDefaultLanguageString).GetString();
    } catch (const KVException&) {
    }
    return code.empty() ? std::string("en") : code;
}

std::string ReadLanguage(const char* key) {
    std::string code = DefaultLanguage();
    // The default is put in first so that it stands when no language is stored.
    if (KVPreferencesFactory::TryGetInstance() != nullptr) KVPreferences().GetString(key, code);
    return code;
}

void StoreLanguage(const char* key, const std::string& code) {
    if (KVPreferencesFactory::TryGetInstance() != nullptr) KVPreferences().SetString(key, code);
}

}  // namespace

std::string KVSpellCheckEngineImp::GetSpellingLanguage() const {
    return ReadLanguage(kSpellingLanguageKey);
}

void KVSpellCheckEngineImp::SetSpellingLanguage(const std::string& code) {
    if (code == GetSpellingLanguage()) return;
    // The old dictionary is let go before the new code is stored, because Initialize binds to the
    // stored language. Observers are told last, when the new dictionary is already bound.
    Shutdown();
    StoreLanguage(kSpellingLanguageKey, code);
    Initialize();
    KVNotificationCenter::GetInstance().PostNotification(kKVSpellingOptionsChangedNotification);
}

std::string KVSpellCheckEngineImp::GetThesaurusLanguage() const {
    const std::map<std::string, std::string> offered = GetThesaurusLanguages();
    const std::string code = ReadLanguage(kThesaurusLanguageKey);
    // A stored code that is not offered gives way to the first key in map order: with "de" and
    // "fr" offered, a stored "en" answers "de". With nothing offered the stored code stands.
    if (!offered.empty() && !offered.contains(code)) return offered.begin()->first;
    return code;
}

void KVSpellCheckEngineImp::SetThesaurusLanguage(const std::string& code) {
    if (code == GetThesaurusLanguage()) return;
    Shutdown();
    StoreLanguage(kThesaurusLanguageKey, code);
    Initialize();
}

// ---- Word list ----------------------------------------------------------------------------

bool KVWordListSpellCheckEngine::IsKnownWord(const std::string& word) const {
    // As written first, then in lower case: a listed "hello" also accepts "Hello", but a listed
    // "Paris" does not accept "paris".
    if (mWords.contains(word)) return true;
    // Multi-byte characters count as letters.
    const bool hasLetter = std::any_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    });
    if (!hasLetter) return true;
    KVString lower(word);
    lower.ToLower();
    return mWords.contains(lower.StdString());
}

std::vector<std::string> KVWordListSpellCheckEngine::FindGuesses(const std::string& word) const {
    // The lookup is exact, so guesses set for "teh" are not found for "Teh".
    const auto at = mGuesses.find(word);
    return at == mGuesses.end() ? std::vector<std::string>{} : at->second;
}

// ---- Facade -------------------------------------------------------------------------------

KVSpellCheckEngine& KVSpellCheckEngine::GetInstance() {
    // The initialisation runs once, for the engine shared at that moment; SetShared does not
    // initialise an engine it installs later.
    static KVSpellCheckEngine facade = [] {
        Engine().Initialize();
        return KVSpellCheckEngine();
    }();
    return facade;
}

void KVSpellCheckEngine::PostOptionsChanged() {
    KVNotificationCenter::GetInstance().PostNotification(kKVSpellingOptionsChangedNotification);
}

void KVSpellCheckEngine::SetAutoCheck(bool on) {
    // The value is set before the post, so observers that read the option back see the new one.
    Engine().SetAutoCheck(on);
    PostOptionsChanged();
}

void KVSpellCheckEngine::SetCheckRepeatedWords(bool on) {
    Engine().SetCheckRepeatedWords(on);
    PostOptionsChanged();
}

void KVSpellCheckEngine::SetCheckCapitalization(bool on) {
    Engine().SetCheckCapitalization(on);
    PostOptionsChanged();
}

// ---- Utilities ----------------------------------------------------------------------------

bool KVSpellCheckUtils::IgnoreWordInAllCases(const std::string& word, int tag) {
    KVSpellCheckEngine& engine = KVSpellCheckEngine::GetInstance();
    KVString copy(word);
    bool taken = engine.IgnoreWord(copy.StdString(), tag);
    copy.ToUpper();
    // The call stands left of ||, so it runs even when an earlier form was taken; the other way
    // round, short-circuiting would skip the remaining forms.
    taken = engine.IgnoreWord(copy.StdString(), tag) || taken;
    copy.ToTitleCase(1);
    taken = engine.IgnoreWord(copy.StdString(), tag) || taken;
    copy.ToLower();
    taken = engine.IgnoreWord(copy.StdString(), tag) || taken;
    return taken;
}
