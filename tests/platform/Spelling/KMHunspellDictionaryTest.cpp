// The system's dictionary through Hunspell: words right and wrong (typographic apostrophes,
// words without letters), guesses, and the user's learned words kept in their file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/Spelling/KMHunspellDictionary.h"
#include "tests/support/KVTestSupport.h"

namespace {

class KMHunspellDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDictionary = Open();
        if (!mDictionary) GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
    }
    std::shared_ptr<KMHunspellDictionary> Open() const {
        return KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US", UserFile());
    }
    std::string UserFile() const { return mHome.File("en_US/User Dictionary.kvdct"); }

    kvtest::TempDir mHome;
    std::shared_ptr<KMHunspellDictionary> mDictionary;
};

TEST_F(KMHunspellDictionaryTest, WordsAreRightOrWrongAsTheDictionarySays) {
    struct Case {
        const char* word;
        bool right;
    };
    for (const Case& c :
         {Case{"door", true}, Case{"Door", true}, Case{"DOOR", true}, Case{"dorr", false},
          Case{"don't", true}, Case{"don\xE2\x80\x99t", true}, Case{"1984", true}, Case{"teh", false}})
        EXPECT_EQ(c.right, mDictionary->IsCorrect(KVString(c.word))) << c.word;
    EXPECT_TRUE(mDictionary->IsAvailable());
}

TEST_F(KMHunspellDictionaryTest, AMisspelledWordHasItsWordAmongTheGuesses) {
    const std::vector<std::string> guesses = mDictionary->GetGuesses("dorr", 0);
    EXPECT_NE(guesses.end(), std::find(guesses.begin(), guesses.end(), "door"));
    EXPECT_TRUE(mDictionary->GetGuesses("", 0).empty());
}

TEST_F(KMHunspellDictionaryTest, ALearnedWordIsKeptInTheUserFileAndKnownWhenTheDictionaryOpensAgain) {
    ASSERT_FALSE(mDictionary->IsCorrect(KVString("Zorblax")));
    mDictionary->LearnWord("Zorblax");
    EXPECT_TRUE(mDictionary->IsCorrect(KVString("Zorblax")));
    std::ifstream in(UserFile());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ("Zorblax", line);
    // Learned twice, kept once; no file left beside it.
    mDictionary->LearnWord("Zorblax");
    EXPECT_EQ(std::set<std::string>{"Zorblax"}, mDictionary->GetUserWords());
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".new"));
    const std::shared_ptr<KMHunspellDictionary> again = Open();
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->IsCorrect(KVString("Zorblax")));
}

// A user file that cannot be written keeps the word for the session and does not fail.
TEST_F(KMHunspellDictionaryTest, AnUnwritableUserFileKeepsTheWordForTheSession) {
    std::filesystem::create_directories(mHome.Path() / "blocked");
    std::ofstream(mHome.File("blocked/file")) << "x";
    auto dictionary = KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US",
                                                 mHome.File("blocked/file/User Dictionary.kvdct"));
    ASSERT_NE(nullptr, dictionary);
    dictionary->LearnWord("Quixlet");
    EXPECT_TRUE(dictionary->IsCorrect(KVString("Quixlet")));
}

TEST(KMHunspellDictionaryOpenTest, AMissingDictionaryOpensNothing) {
    kvtest::TempDir empty;
    EXPECT_EQ(nullptr, KMHunspellDictionary::Open(empty.Path().string(), "en_US", ""));
    EXPECT_EQ(nullptr, KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "xx_NONE", ""));
    EXPECT_EQ(nullptr, KMHunspellDictionary::OpenInBackground(empty.Path().string(), "en_US", ""));
    EXPECT_EQ(nullptr,
              KMHunspellDictionary::OpenInBackground(KMHunspellDictionary::kSystemFolder, "xx_NONE", ""));
}

// The dictionary read on its own thread answers as the one read at once, with the user's words
// read before the first answer, and learns into the same file.
TEST_F(KMHunspellDictionaryTest, TheDictionaryReadInTheBackgroundAnswersAsTheOneReadAtOnce) {
    mDictionary->LearnWord("Zorblax");
    const std::shared_ptr<KVSpellCheckEngineImp> background =
        KMHunspellDictionary::OpenInBackground(KMHunspellDictionary::kSystemFolder, "en_US", UserFile());
    ASSERT_NE(nullptr, background);
    EXPECT_TRUE(background->IsAvailable());
    for (const char* word : {"door", "dorr", "don\xE2\x80\x99t", "teh", "1984", "Zorblax", "Quixlet"})
        EXPECT_EQ(mDictionary->IsCorrect(KVString(word)), background->IsCorrect(KVString(word))) << word;
    EXPECT_EQ(mDictionary->GetGuesses("dorr", 0), background->GetGuesses("dorr", 0));
    background->LearnWord("Quixlet");
    EXPECT_TRUE(background->IsCorrect(KVString("Quixlet")));
    EXPECT_TRUE(Open()->IsCorrect(KVString("Quixlet")));
}

// A read put off says so without waiting until it has begun and ended; a question asked before
// it begins reads the words at once and answers as the dictionary read at once.
TEST_F(KMHunspellDictionaryTest, ADeferredReadIsPendingUntilStartedAndAQuestionReadsAtOnce) {
    const std::shared_ptr<KMHunspellDictionary> started =
        KMHunspellDictionary::OpenDeferred(KMHunspellDictionary::kSystemFolder, "en_US", UserFile());
    ASSERT_NE(nullptr, started);
    EXPECT_TRUE(started->IsReadingDeferred());
    EXPECT_TRUE(started->IsReadPending());
    EXPECT_FALSE(started->IsLoaded());
    started->StartReading();
    EXPECT_FALSE(started->IsReadingDeferred());
    EXPECT_TRUE(started->IsAvailable());  // waits for the read
    EXPECT_FALSE(started->IsReadPending());
    EXPECT_EQ(mDictionary->IsCorrect(KVString("teh")), started->IsCorrect(KVString("teh")));

    const std::shared_ptr<KMHunspellDictionary> asked =
        KMHunspellDictionary::OpenDeferred(KMHunspellDictionary::kSystemFolder, "en_US", UserFile());
    ASSERT_NE(nullptr, asked);
    EXPECT_TRUE(asked->IsCorrect(KVString("door")));
    EXPECT_FALSE(asked->IsCorrect(KVString("dorr")));
    EXPECT_FALSE(asked->IsReadPending());
    asked->StartReading();  // already read: nothing
    EXPECT_TRUE(asked->IsLoaded());
    EXPECT_EQ(nullptr,
              KMHunspellDictionary::OpenDeferred(KMHunspellDictionary::kSystemFolder, "xx_NONE", ""));
}

// Dropped before anything was asked: the dictionary goes at once and its read ends by itself on
// its own thread; dictionaries opened after it read and answer as before.
TEST_F(KMHunspellDictionaryTest, ADictionaryDroppedWhileReadingGoesCleanly) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(nullptr, KMHunspellDictionary::OpenInBackground(KMHunspellDictionary::kSystemFolder,
                                                                  "en_US", UserFile()));
    const std::shared_ptr<KVSpellCheckEngineImp> kept =
        KMHunspellDictionary::OpenInBackground(KMHunspellDictionary::kSystemFolder, "en_US", UserFile());
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(kept->IsCorrect(KVString("door")));
    EXPECT_FALSE(kept->IsCorrect(KVString("dorr")));
}

}  // namespace
