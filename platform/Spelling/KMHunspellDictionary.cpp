/*
 * Checks spelling with Hunspell against an .aff and .dic pair, together with a user's own words
 * kept in a text file. Load reads both into one Loaded object, in the caller or on a detached
 * thread, without touching the dictionary object itself. Spelling questions and edits go through
 * Checker, which first completes an outstanding read, so they can block. A Loaded without a
 * checker stands for an unusable dictionary: every word then counts as known, and the problem text
 * says why. Learning or unlearning a word rewrites the user's file, and Initialize replaces the
 * Loaded when the language changes.
 */
#include "platform/Spelling/KMHunspellDictionary.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Hunspell keeps one table for all its checkers, made by the first and freed by the last under a
// count it does not lock: a checker made or destroyed on the reading thread while another is made
// or destroyed on the main thread could free it twice. Every checker is made and destroyed under
// this lock; a checker in use never sees the table go, since it counts itself.
std::mutex& CheckerLifetimeLock() {
    static std::mutex lock;
    return lock;
}

// Runs on whichever thread drops the last reference to a Loaded; that is the reading thread when
// nobody waits for its result any more.
struct DeleteUnderLock {
    void operator()(Hunspell* checker) const {
        const std::lock_guard<std::mutex> held(CheckerLifetimeLock());
        delete checker;
    }
};

using OwnedChecker = std::unique_ptr<Hunspell, DeleteUnderLock>;

// The lock is free again once the caller has the checker. The mutex is not recursive, so
// destroying a checker while holding it would deadlock.
OwnedChecker MakeChecker(const std::string& affix, const std::string& words) {
    const std::lock_guard<std::mutex> held(CheckerLifetimeLock());
    return OwnedChecker(new Hunspell(affix.c_str(), words.c_str()));
}

}  // namespace

struct KMHunspellDictionary::Loaded {
    // Null when the files are missing or fail the test in Load; the user's words below can be
    // filled in all the same.
    OwnedChecker checker;
    std::set<std::string> userWords;
    // Lines of the user's file that are not words, kept to be written back as they were.
    std::vector<std::string> keptLines;
    // Whether the user's file may be replaced: it is missing or was read.
    bool userFileWritable = true;
    std::string dictionaryProblem;
    std::string userFileProblem;
};

namespace {

using Loaded = KMHunspellDictionary::Loaded;

// The language codes offered, each with the Debian file names that serve it, best first. "en_IN"
// has no Debian dictionary; "nb" comes with hunspell-no.
const std::vector<std::pair<std::string, std::vector<std::string>>>& Languages() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> languages = {
        {"en", {"en_US"}},       {"en_AU", {"en_AU"}}, {"en_GB", {"en_GB"}},       {"en_CA", {"en_CA"}},
        {"en_IN", {}},           {"da", {"da_DK"}},    {"de", {"de_DE", "de_AT"}}, {"es", {"es_ES", "es"}},
        {"fr", {"fr_FR", "fr"}}, {"it", {"it_IT"}},    {"nb", {"nb_NO", "nb"}},    {"nl", {"nl_NL", "nl"}},
        {"pl", {"pl_PL"}},       {"pt_BR", {"pt_BR"}}, {"pt_PT", {"pt_PT"}},       {"sv", {"sv_SE", "sv_FI"}},
        {"tr", {"tr_TR"}},
    };
    return languages;
}

// The type is tested first because on Linux a directory can be opened as a stream without an
// error.
bool IsReadable(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    std::ifstream in(path);
    return in.good();
}

// An empty name, which GetFileName answers for a language without a dictionary, never matches.
bool HasFiles(const fs::path& folder, const std::string& fileName) {
    return !fileName.empty() && IsReadable(folder / (fileName + ".aff")) &&
           IsReadable(folder / (fileName + ".dic"));
}

// The lead byte tells how many continuation bytes (10xxxxxx) must follow. For "é", bytes C3 A9,
// follow is 1 and i moves on by 2. Leads C0 and C1 are refused, as they could only encode ASCII in
// two bytes, and so are leads above F4, which lie past the last code point.
bool IsValidUTF8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int follow = 0;
        if (byte < 0x80)
            follow = 0;
        else if ((byte & 0xE0) == 0xC0 && byte >= 0xC2)
            follow = 1;
        else if ((byte & 0xF0) == 0xE0)
            follow = 2;
        else if ((byte & 0xF8) == 0xF0 && byte <= 0xF4)
            follow = 3;
        else
            return false;
        // A sequence cut off by the end of the text: a lone C3 gives 0 + 1 >= 1. This also keeps
        // the loop below inside the string.
        if (i + static_cast<std::size_t>(follow) >= text.size()) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// A word of the user's file: valid UTF-8, not too long, no control character or space.
bool IsUserWord(const std::string& line) {
    // The length limit counts bytes, not characters.
    if (line.empty() || line.size() > KMHunspellDictionary::kLongestUserWord || !IsValidUTF8(line))
        return false;
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || byte == ' ';
    });
}

// Up to five words from the head of the word list, without their flags.
std::vector<std::string> FirstWords(const fs::path& words) {
    std::vector<std::string> found;
    std::ifstream in(words, std::ios::binary);
    std::string line;
    std::getline(in, line);  // the count
    while (found.size() < 5 && std::getline(in, line)) {
        // Cuts at the flags, at further fields or at a carriage return: "walk/DGS" gives "walk". A
        // line without any of them is taken whole, since substr accepts npos as the length.
        const std::size_t end = line.find_first_of("/\t \r");
        std::string word = line.substr(0, end);
        if (!word.empty()) found.push_back(std::move(word));
    }
    return found;
}

// Sorts the file's lines into words and kept lines, and decides whether WriteUserWords may replace
// the file later.
void ReadUserWords(const std::string& file, Loaded& loaded) {
    if (file.empty()) return;
    std::error_code error;
    // A missing file is no problem: userFileWritable stays true, and the first learned word
    // creates the file.
    if (!fs::exists(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file, error) || !in.good()) {
        // Stops WriteUserWords from replacing content that was never read.
        loaded.userFileWritable = false;
        loaded.userFileProblem = "The user dictionary \"" + file + "\" cannot be read; it is left as it is.";
        return;
    }
    std::string line;
    std::vector<int> skipped;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts empty lines too, so the message gives the numbers an editor shows: after "cat"
        // and an empty line, "two words" is reported as 3.
        ++number;
        // Lets a file with Windows line ends be read; the carriage return is below 0x20 and would
        // make IsUserWord refuse the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!IsUserWord(line)) {
            skipped.push_back(number);
            loaded.keptLines.push_back(line);
            continue;
        }
        loaded.userWords.insert(line);
    }
    // The loop also ends on a read error, which bad() tells from the plain end of the file. The
    // words read so far stay in use, but a partial list must not overwrite the file.
    if (in.bad()) {
        loaded.userFileWritable = false;
        loaded.userFileProblem = "The user dictionary \"" + file + "\" cannot be read; it is left as it is.";
        return;
    }
    if (skipped.empty()) return;
    std::ostringstream message;
    message << "The user dictionary \"" << file << "\" has lines that are not words; they were skipped: ";
    for (std::size_t i = 0; i < skipped.size(); ++i) message << (i ? ", " : "") << skipped[i];
    message << ".";
    loaded.userFileProblem = message.str();
}

// Works from its arguments alone and answers a Loaded in each case it handles, with a problem text
// instead of a checker when the dictionary is unusable. That is what lets Start run it on another
// thread.
std::shared_ptr<Loaded> Load(const std::string& folder, const std::string& fileName,
                             const std::string& userFile) {
    auto loaded = std::make_shared<Loaded>();
    const fs::path affix = fs::path(folder) / (fileName + ".aff");
    const fs::path words = fs::path(folder) / (fileName + ".dic");
    // Comes before the dictionary is tested, so the user's words and their problem can be shown
    // even without a usable dictionary.
    ReadUserWords(userFile, *loaded);
    // Make has seen these files already, but a deferred read can come much later, when they may be
    // gone.
    if (!IsReadable(affix) || !IsReadable(words)) {
        loaded->dictionaryProblem = "The dictionary \"" + words.string() + "\" is missing or cannot be read.";
        return loaded;
    }
    OwnedChecker checker = MakeChecker(affix.string(), words.string());
    const std::vector<std::string> sample = FirstWords(words);
    // One accepted word is enough, since a sound list can hold entries Hunspell refuses on their
    // own, such as forbidden words. A list that yields no sample passes.
    const bool knowsItsOwn =
        sample.empty() ||
        std::any_of(sample.begin(), sample.end(), [&](const std::string& w) { return checker->spell(w); });
    if (!knowsItsOwn) {
        loaded->dictionaryProblem =
            "The dictionary \"" + words.string() + "\" is damaged: it rejects its own words.";
        return loaded;
    }
    // Added only after the test above; otherwise a user's word that is also in the sample could
    // vouch for a damaged dictionary.
    for (const std::string& word : loaded->userWords) checker->add(word);
    loaded->checker = std::move(checker);
    return loaded;
}

// GetUserWords answers a reference, so the empty set has to outlive the call.
const std::set<std::string>& NoWords() {
    static const std::set<std::string> none;
    return none;
}

}  // namespace

// A variable that is set but empty counts as unset.
std::string KMHunspellDictionary::GetFolder() {
    const char* folder = std::getenv(kFolderVariable);
    return folder && *folder ? std::string(folder) : std::string(kSystemFolder);
}

// The order in the table decides: for "de", de_DE wins when both are installed, and de_AT serves
// when it is alone. Unknown codes, and "en_IN" with its empty list, give an empty name.
std::string KMHunspellDictionary::GetFileName(const std::string& folder, const std::string& code) {
    for (const auto& [language, files] : Languages()) {
        if (language != code) continue;
        for (const std::string& file : files)
            if (HasFiles(folder, file)) return file;
    }
    return {};
}

std::vector<std::string> KMHunspellDictionary::GetLanguagesIn(const std::string& folder) {
    std::vector<std::string> codes;
    for (const auto& language : Languages())
        if (!GetFileName(folder, language.first).empty()) codes.push_back(language.first);
    return codes;
}

KMHunspellDictionary::KMHunspellDictionary(std::string folder, std::string fileName,
                                           std::string userWordsFile, Options options)
    : KVSpellCheckEngineImp(options),
      mFolder(std::move(folder)),
      mFileName(std::move(fileName)),
      mUserWordsFile(std::move(userWordsFile)) {}

// An unfinished read is waited for (the future of std::async's state does).
KMHunspellDictionary::~KMHunspellDictionary() = default;

std::shared_ptr<KMHunspellDictionary> KMHunspellDictionary::Make(const std::string& folder,
                                                                 const std::string& fileName,
                                                                 const std::string& userWordsFile,
                                                                 Options options) {
    // Null tells the caller that no file pair is there; damage shows only once the files are read.
    if (!HasFiles(folder, fileName)) return nullptr;
    return std::shared_ptr<KMHunspellDictionary>(
        new KMHunspellDictionary(folder, fileName, userWordsFile, options));
}

std::shared_ptr<KMHunspellDictionary> KMHunspellDictionary::Open(const std::string& folder,
                                                                 const std::string& fileName,
                                                                 const std::string& userWordsFile,
                                                                 Options options) {
    auto engine = Make(folder, fileName, userWordsFile, options);
    if (engine) engine->Start(false);
    return engine;
}

std::shared_ptr<KMHunspellDictionary> KMHunspellDictionary::OpenInBackground(const std::string& folder,
                                                                             const std::string& fileName,
                                                                             const std::string& userWordsFile,
                                                                             Options options) {
    auto engine = Make(folder, fileName, userWordsFile, options);
    if (engine) engine->Start(true);
    return engine;
}

// Reads nothing yet: StartReading begins the read in the background, or the first call that needs
// the checker does it on the spot.
std::shared_ptr<KMHunspellDictionary> KMHunspellDictionary::OpenDeferred(const std::string& folder,
                                                                         const std::string& fileName,
                                                                         const std::string& userWordsFile,
                                                                         Options options) {
    auto engine = Make(folder, fileName, userWordsFile, options);
    if (engine) engine->mDeferred = true;
    return engine;
}

void KMHunspellDictionary::StartReading() {
    // Start clears mDeferred, so a second call, or one after the words were already needed, does
    // not read again.
    if (mDeferred) Start(true);
}

void KMHunspellDictionary::Start(bool background) {
    mDeferred = false;
    // The old result must go, or a question could be answered from the former language.
    mLoaded.reset();
    if (background) {
        // On a thread of its own that nothing joins: a dictionary dropped while it reads (the
        // program quitting right after a short job) does not wait for the words it no longer needs.
        std::packaged_task<std::shared_ptr<Loaded>()> read(
            [folder = mFolder, file = mFileName, user = mUserWordsFile] { return Load(folder, file, user); });
        // Taken before the task is moved into the thread, since a moved-from task has no state to
        // get a future from. The task holds copies of the names, so it does not depend on this
        // object's lifetime.
        mReading = read.get_future();
        std::thread(std::move(read)).detach();
    } else {
        // Gives up a read still running; otherwise Checker would later put its result in place of
        // the one loaded here.
        mReading = {};
        mLoaded = Load(mFolder, mFileName, mUserWordsFile);
    }
}

// Brings mLoaded up to date, then answers its checker or null. It is const but changes the loading
// state. A non-null answer implies a non-null mLoaded, which the callers below rely on.
Hunspell* KMHunspellDictionary::Checker() const {
    if (mDeferred) {
        // Asked before the read was started: it is done now.
        mDeferred = false;
        mLoaded = Load(mFolder, mFileName, mUserWordsFile);
    }
    // Blocks until the thread is done. Taking the result leaves the future invalid, so this
    // happens once for each read.
    if (mReading.valid()) mLoaded = mReading.get();
    return mLoaded ? mLoaded->checker.get() : nullptr;
}

bool KMHunspellDictionary::IsAvailable() const {
    return Checker() != nullptr;
}

std::string KMHunspellDictionary::GetProblem() const {
    // Called for its effect: the problem texts exist only after the read.
    Checker();
    if (!mLoaded) return "No dictionary is installed for the spelling language.";
    std::string problem = mLoaded->dictionaryProblem;
    if (!mLoaded->userFileProblem.empty())
        problem += (problem.empty() ? "" : "\n") + mLoaded->userFileProblem;
    return problem;
}

// Never blocks, unlike the other questions. True means that reading is over, not that the
// dictionary can be used.
bool KMHunspellDictionary::IsLoaded() const {
    if (mDeferred) return false;
    if (!mReading.valid()) return true;
    return mReading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string KMHunspellDictionary::GetUserWordsProblem() const {
    Checker();
    return mLoaded ? mLoaded->userFileProblem : std::string();
}

// The reference points into the present Loaded, so it must not be kept across an Initialize that
// changes the language.
const std::set<std::string>& KMHunspellDictionary::GetUserWords() const {
    Checker();
    return mLoaded ? mLoaded->userWords : NoWords();
}

bool KMHunspellDictionary::IsKnownWord(const std::string& word) const {
    Hunspell* checker = Checker();
    // Without a dictionary nothing is marked as misspelled.
    if (!checker) return true;
    return mLoaded->userWords.contains(word) || checker->spell(word);
}

std::vector<std::string> KMHunspellDictionary::FindGuesses(const std::string& word) const {
    Hunspell* checker = Checker();
    return checker ? checker->suggest(word) : std::vector<std::string>{};
}

std::vector<std::string> KMHunspellDictionary::GetAvailableLanguages() const {
    return GetLanguagesIn(mFolder);
}

bool KMHunspellDictionary::LearnWord(const std::string& given) {
    KVString straight(given);
    straight.StraightenQuotes();
    const std::string word = straight.StdString();
    Hunspell* checker = Checker();
    // Tested on the straightened form, the one that is stored. IsUserWord keeps out what the next
    // read would skip, such as a word with a space or a line break.
    if (!checker || !IsUserWord(word) || mLoaded->userWords.contains(word)) return false;
    mLoaded->userWords.insert(word);
    checker->add(word);
    WriteUserWords();
    return true;
}

bool KMHunspellDictionary::UnlearnWord(const std::string& word) {
    Hunspell* checker = Checker();
    // Only words on the user's list can be removed; for one that is merely in the dictionary,
    // erase answers 0 and nothing changes.
    if (!checker || mLoaded->userWords.erase(word) == 0) return false;
    checker->remove(word);
    WriteUserWords();
    return true;
}

void KMHunspellDictionary::Initialize() {
    const std::string code = GetSpellingLanguage();
    const std::string file = GetFileName(mFolder, code);
    // The same dictionary is kept if it is loaded, being read or waiting to be read.
    if (file == mFileName && (mLoaded || mReading.valid() || mDeferred)) return;
    if (file.empty()) {
        // No dictionary for the language: nothing is checked until one is chosen that has one.
        Checker();
        // The Checker call has to come first: an outstanding read left in place would replace this
        // empty result at the next question.
        mLoaded = std::make_shared<Loaded>();
        mLoaded->dictionaryProblem =
            "No dictionary is installed for the language \"" + code + "\" in \"" + mFolder + "\".";
        // With the name cleared, going back to the former language no longer matches the test
        // above and reads its files again.
        mFileName.clear();
        return;
    }
    mFileName = file;
    // Set before Start, which passes the path to Load. Without mUserWordsPath the languages share
    // one file.
    if (mUserWordsPath) mUserWordsFile = mUserWordsPath(file);
    Start(false);
}

// Waits for a read still running and collects its result.
void KMHunspellDictionary::Shutdown() {
    Checker();
}

// The list goes to a file beside the old one first, which then takes its place: a failed write
// leaves the old list whole. Lines that were not words are written back as they were read.
bool KMHunspellDictionary::WriteUserWords() const {
    if (mUserWordsFile.empty() || !mLoaded || !mLoaded->userFileWritable) return false;
    const fs::path target(mUserWordsFile);
    // The suffix goes after the whole name, "words.txt" to "words.txt.new", which keeps both files
    // in one folder, as a replacing rename needs.
    const fs::path temporary = target.string() + ".new";
    std::error_code error;
    // A failure here is not tested; it shows when the file below cannot be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Words come out in the set's byte order, each once, followed by the kept lines, so the
        // file's former order is not preserved.
        for (const std::string& entry : mLoaded->userWords) out << entry << '\n';
        for (const std::string& line : mLoaded->keptLines) out << line << '\n';
        // Buffered output can fail as late as this, so the stream is tested only after the flush.
        out.flush();
        if (!out.good()) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    // The block above has closed the stream, so the complete file is what takes the old one's
    // place.
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}
