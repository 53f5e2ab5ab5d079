// The spell-check engine on Hunspell over dictionaries the tests write: its languages, a damaged
// dictionary, a damaged or unreadable user dictionary, and the text check once against en_US.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Spelling/KMHunspellDictionary.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Twelve lower-case words. The tests rely on "teh" being absent and on Hunspell accepting a
// capitalized form such as "The" for a lower-case entry.
const char* const kWords[] = {"the", "cat", "sat",  "on", "mat", "dog",
                              "go",  "she", "said", "a",  "an",  "mouse"};

// A dozen-word dictionary under the file name; the affix file may be given.
void WriteDictionary(const fs::path& folder, const std::string& name, const std::string& flags = "",
                     const std::string& affix = "SET UTF-8\n") {
    // The dictionary is complete when this returns, as both streams are closed by then. Callers
    // can open it at once.
    fs::create_directories(folder);
    std::ofstream(folder / (name + ".aff")) << affix;
    std::ofstream dic(folder / (name + ".dic"));
    // Hunspell expects the number of words on the first line of a .dic file, here 12. The flags
    // follow each word directly, as in "the/A".
    dic << std::size(kWords) << "\n";
    for (const char* word : kWords) dic << word << flags << "\n";
}

// Reads the bytes unchanged, so line ends and invalid UTF-8 can be compared. A file that is
// missing gives an empty text, the same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KMHunspellEngineTest, TheLanguagesAreThoseWithAnInstalledDictionary) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    WriteDictionary(folder.Path(), "de_DE");
    WriteDictionary(folder.Path(), "nb_NO");
    WriteDictionary(folder.Path(), "en_IN");  // never offered
    WriteDictionary(folder.Path(), "xx_XX");  // not a language the engine offers
    // The order is the engine's own: by file name de_DE would come before en_US. Of the five
    // dictionaries written, en_IN and xx_XX give no language.
    EXPECT_EQ((std::vector<std::string>{"en", "de", "nb"}),
              KMHunspellDictionary::GetLanguagesIn(folder.Path()));
    EXPECT_EQ("nb_NO", KMHunspellDictionary::GetFileName(folder.Path(), "nb"));
    // The files of en_IN are in the folder, yet asking by that name finds nothing.
    EXPECT_EQ("", KMHunspellDictionary::GetFileName(folder.Path(), "en_IN"));
    {
        // Set only within this block, so the check after it starts without the folder written
        // here.
        const kvtest::ScopedEnvironment variable(KMHunspellDictionary::kFolderVariable,
                                                 folder.Path().string());
        EXPECT_EQ(folder.Path().string(), KMHunspellDictionary::GetFolder());
    }
    // Removes the variable for the rest of the test, so a value set on the machine running it
    // cannot change the answer.
    const kvtest::ScopedEnvironment unset(KMHunspellDictionary::kFolderVariable, std::nullopt);
    EXPECT_EQ(KMHunspellDictionary::kSystemFolder, KMHunspellDictionary::GetFolder());
}

TEST(KMHunspellEngineTest, ASmallDictionaryChecksText) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", "");
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(engine->IsAvailable());
    EXPECT_EQ("", engine->GetProblem());
    using R = KVSpellResult;
    // Ranges run from the first character to the one after the last: "The" is 0 to 3, "the" 4 to
    // 7, "teh" 19 to 22. The second of two equal words is reported, and the difference in case
    // does not hide the repetition.
    EXPECT_EQ((std::vector<R>{{R::kDoubled, {4, 7}}, {R::kMisspelled, {19, 22}}}),
              engine->CheckText("The the cat sat on teh mat.", 0, 0));
}

// Hunspell reads such a dictionary without complaint and then calls every word misspelled.
TEST(KMHunspellEngineTest, ADictionaryThatRejectsItsOwnWordsIsUnavailableAndNamed) {
    kvtest::TempDir folder;
    // NEEDAFFIX makes A the flag of words valid only with an affix. Each word carries A and the
    // affix file defines no affix, so Hunspell accepts none of the twelve.
    WriteDictionary(folder.Path(), "en_US", "/A", "SET UTF-8\nNEEDAFFIX A\n");
    auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", "");
    // The files exist, so Open returns an object that can name its problem. Only a dictionary that
    // is not there gives null.
    ASSERT_NE(nullptr, engine);
    EXPECT_FALSE(engine->IsAvailable());
    EXPECT_NE(std::string::npos, engine->GetProblem().find((folder.Path() / "en_US.dic").string()));
    // An unavailable dictionary reports nothing, not even for "Teh"; otherwise each word of a text
    // would be marked as wrong.
    EXPECT_TRUE(engine->CheckText("Teh cat.", 0, 0).empty());
    EXPECT_FALSE(engine->LearnWord("zorp"));
}

TEST(KMHunspellEngineTest, ADamagedUserDictionaryKeepsItsBadLinesAndNamesThem) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    const fs::path user = folder.Path() / "user" / "User Dictionary.kvdct";
    fs::create_directories(user.parent_path());
    const std::string longLine(300, 'x');
    const std::string damaged = "zorp\n\xC3\x28\n" + longLine + "\nquib\nbad\x01word\n";
    std::ofstream(user, std::ios::binary) << damaged;
    auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", user.string());
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(engine->IsAvailable());
    EXPECT_EQ((std::set<std::string>{"quib", "zorp"}), engine->GetUserWords());
    EXPECT_EQ(KVSpellResult::kNone, engine->CheckWord("zorp", 0, 0));
    const std::string problem = engine->GetProblem();
    EXPECT_NE(std::string::npos, problem.find(user.string())) << problem;
    EXPECT_NE(std::string::npos, problem.find("2, 3, 5")) << problem;
    // Learning writes the file again: the good words in order, the bad lines as they were.
    EXPECT_TRUE(engine->LearnWord("blix"));
    // The good words come first, sorted and with the new one among them; the bad lines follow in
    // their old order, byte for byte.
    EXPECT_EQ("blix\nquib\nzorp\n\xC3\x28\n" + longLine + "\nbad\x01word\n", ReadAll(user));
    EXPECT_FALSE(fs::exists(user.string() + ".new"));
}

TEST(KMHunspellEngineTest, AnUnreadableUserDictionaryIsNeverReplaced) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    // A folder where the file should be cannot be read as one, even by the superuser.
    const fs::path user = folder.Path() / "User Dictionary.kvdct";
    // The folder gets something inside it, so the last check can tell that learning a word has not
    // replaced it.
    fs::create_directories(user / "inside");
    auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", user.string());
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(engine->IsAvailable());
    EXPECT_NE(std::string::npos, engine->GetProblem().find(user.string()));
    // True says that the word is now known, not that it was written.
    EXPECT_TRUE(engine->LearnWord("zorp"));  // known for the session
    EXPECT_EQ(KVSpellResult::kNone, engine->CheckWord("zorp", 0, 0));
    EXPECT_TRUE(fs::is_directory(user / "inside"));
}

TEST(KMHunspellEngineTest, LearnAndUnlearnKeepTheFile) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    const fs::path user = folder.Path() / "User Dictionary.kvdct";
    auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", user.string());
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(engine->LearnWord("zorp"));
    // The result tells whether anything changed: a word already known gives false and does not get
    // a second line in the file.
    EXPECT_FALSE(engine->LearnWord("zorp"));
    EXPECT_EQ("zorp\n", ReadAll(user));
    // A second dictionary over the same file knows the word only if it was really written, not
    // just remembered by the first.
    EXPECT_TRUE(
        KMHunspellDictionary::Open(folder.Path(), "en_US", user.string())->IsCorrect(KVString("zorp")));
    EXPECT_TRUE(engine->UnlearnWord("zorp"));
    EXPECT_FALSE(engine->UnlearnWord("zorp"));
    EXPECT_EQ(KVSpellResult::kMisspelled, engine->CheckWord("zorp", 0, 0));
    // With its last word gone, the file has no text left.
    EXPECT_EQ("", ReadAll(user));
}

// Dictionaries opened and dropped on several threads at once, as the background read and the main
// thread may: each checks its words. Before, the checkers' shared table could be freed twice.
TEST(KMHunspellEngineTest, DictionariesMadeAndDroppedOnSeveralThreadsAtOnceEachCheck) {
    kvtest::TempDir folder;
    WriteDictionary(folder.Path(), "en_US");
    // Atomic because four threads count in it. They only count, and the one expectation is made on
    // the main thread after they have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&] {
            // Four threads with 150 rounds each give 600 dictionaries. Each is dropped at the end
            // of its round, so one thread drops while others open.
            for (int round = 0; round < 150; ++round) {
                auto engine = KMHunspellDictionary::Open(folder.Path(), "en_US", "");
                // The null test comes first, so a failed open is counted rather than called into.
                if (!engine || engine->CheckWord("mouse", 0, 0) != KVSpellResult::kNone) ++wrong;
            }
        });
    // The threads use the folder, the counter and this list by reference, so they must end before
    // the test leaves its scope.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(0, wrong.load());
}

TEST(KMHunspellEngineTest, TheTextCheckAgainstEnUS) {
    auto engine = KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US", "");
    if (!engine) GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
    using R = KVSpellResult;
    // The quoted text is split after its opening quote because a hex escape takes in as many hex
    // digits as follow, and the D of "Don" is one. That case expects no finding: "she" after the
    // closing quote continues the sentence, while "the" at the start of a text lacks its capital.
    const std::vector<std::pair<std::string, std::vector<R>>> cases = {
        {"Teh cat.", {{R::kMisspelled, {0, 3}}}},
        {"The the cat.", {{R::kDoubled, {4, 7}}}},
        {"the cat.", {{R::kCapitalization, {0, 3}}}},
        {"\xE2\x80\x9C"
         "Don\xE2\x80\x99t go,\xE2\x80\x9D she said.",
         {}},
        {"The the cat sat on teh mat.", {{R::kDoubled, {4, 7}}, {R::kMisspelled, {19, 22}}}},
    };
    for (const auto& [text, findings] : cases) EXPECT_EQ(findings, engine->CheckText(text, 0, 0)) << text;
    const std::vector<std::string> guesses = engine->GetGuesses("teh", 0);
    // Looks for the word anywhere among the guesses, as their order depends on the installed
    // dictionary.
    EXPECT_NE(guesses.end(), std::find(guesses.begin(), guesses.end(), "the"));
}

}  // namespace
