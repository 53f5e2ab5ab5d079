#include "platform/Spelling/KMHunspellDictionary.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// U+2019, the typographic apostrophe, in UTF-8.
constexpr std::string_view kTypographicApostrophe = "\xE2\x80\x99";

std::string Straightened(const std::string& word) {
    std::string out;
    out.reserve(word.size());
    const std::string_view text(word);
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kTypographicApostrophe.size()) == kTypographicApostrophe) {
            out.push_back('\'');
            at += kTypographicApostrophe.size();
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

// Multi-byte characters count as letters.
bool HasLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    });
}

bool IsReadable(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    std::ifstream in(path);
    return in.good();
}

bool HasFiles(const fs::path& folder, const std::string& language) {
    return IsReadable(folder / (language + ".aff")) && IsReadable(folder / (language + ".dic"));
}

// A dictionary being read on another thread; each question waits for the read, then goes to it.
// The reader touches nothing but its own files and objects until it is done.
class KMBackgroundDictionary : public KVSpellDictionary {
public:
    explicit KMBackgroundDictionary(std::future<std::shared_ptr<KMHunspellDictionary>> reading)
        : mReading(std::move(reading)) {}
    // An unfinished read is waited for (the future of std::async's state does).
    ~KMBackgroundDictionary() override = default;

    bool IsReady() const override { return Get() != nullptr; }
    bool IsCorrect(const KVString& word) const override { return !Get() || Get()->IsCorrect(word); }
    void Learn(const KVString& word) override {
        if (Get()) Get()->Learn(word);
    }
    std::vector<std::string> GetGuesses(const KVString& word) const override {
        return Get() ? Get()->GetGuesses(word) : std::vector<std::string>{};
    }

private:
    // Null when the files went away before the read.
    KMHunspellDictionary* Get() const {
        if (mReading.valid()) mRead = mReading.get();
        return mRead.get();
    }

    mutable std::future<std::shared_ptr<KMHunspellDictionary>> mReading;
    mutable std::shared_ptr<KMHunspellDictionary> mRead;
};

}  // namespace

std::shared_ptr<KVSpellDictionary> KMHunspellDictionary::OpenInBackground(const std::string& folder,
                                                                          const std::string& language,
                                                                          const std::string& userWordsFile) {
    if (!HasFiles(folder, language)) return nullptr;
    return std::make_shared<KMBackgroundDictionary>(
        std::async(std::launch::async,
                   [folder, language, userWordsFile] { return Open(folder, language, userWordsFile); }));
}

std::shared_ptr<KMHunspellDictionary> KMHunspellDictionary::Open(const std::string& folder,
                                                                 const std::string& language,
                                                                 const std::string& userWordsFile) {
    const fs::path affix = fs::path(folder) / (language + ".aff");
    const fs::path words = fs::path(folder) / (language + ".dic");
    if (!IsReadable(affix) || !IsReadable(words)) return nullptr;
    auto checker = std::make_unique<Hunspell>(affix.c_str(), words.c_str());
    std::shared_ptr<KMHunspellDictionary> dictionary(
        new KMHunspellDictionary(std::move(checker), userWordsFile));
    dictionary->ReadUserWords();
    return dictionary;
}

KMHunspellDictionary::KMHunspellDictionary(std::unique_ptr<Hunspell> checker, std::string userWordsFile)
    : mChecker(std::move(checker)), mUserWordsFile(std::move(userWordsFile)) {}

KMHunspellDictionary::~KMHunspellDictionary() = default;

void KMHunspellDictionary::ReadUserWords() {
    if (mUserWordsFile.empty()) return;
    std::ifstream in(mUserWordsFile);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        mUserWords.insert(line);
        mChecker->add(Straightened(line));
    }
}

bool KMHunspellDictionary::IsCorrect(const KVString& word) const {
    const std::string& text = word.StdString();
    if (!HasLetter(text) || mUserWords.contains(text)) return true;
    return mChecker->spell(Straightened(text));
}

void KMHunspellDictionary::Learn(const KVString& word) {
    const std::string& text = word.StdString();
    if (text.empty() || text.find('\n') != std::string::npos || mUserWords.contains(text)) return;
    mUserWords.insert(text);
    mChecker->add(Straightened(text));
    WriteUserWords();
}

std::vector<std::string> KMHunspellDictionary::GetGuesses(const KVString& word) const {
    if (word.IsEmpty()) return {};
    return mChecker->suggest(Straightened(word.StdString()));
}

// The list goes to a file beside the old one first, which then takes its place: a failed write
// leaves the old list whole.
bool KMHunspellDictionary::WriteUserWords() const {
    if (mUserWordsFile.empty()) return false;
    const fs::path target(mUserWordsFile);
    const fs::path temporary = target.string() + ".new";
    std::error_code error;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& entry : mUserWords) out << entry << '\n';
        out.flush();
        if (!out.good()) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}
