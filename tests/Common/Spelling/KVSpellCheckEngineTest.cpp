/*
 * Checks how a spelling engine built on a small word list finds errors, remembers ignored and
 * learned words, and keeps its options. The fixture puts such an engine in the process-wide slot,
 * through which the facade and the helper functions reach it, and clears the slot afterwards, so
 * words and options do not carry over from one test to the next. Findings come back as a kind with
 * a half-open range of the text, and ignored words belong to a document tag. The options test
 * works outside the fixture: it plants a preferences store in memory and lets engines come and go
 * around it, so the stored bytes can be compared directly.
 */
#include "Common/Spelling/KVSpellCheckEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "tests/support/KVMemoryPrefs.h"

namespace {

// The entries are in small letters, yet "The" at a sentence start passes. "don't" has a straight
// apostrophe and also covers the typographic one used in the CheckText cases.
const std::set<std::string> kWords = {"the", "cat", "sat",  "on", "mat", "don't",
                                      "go",  "she", "said", "a",  "dog", "etc"};

// The engine is the process's for the test, and the process's empty one again after it.
class KVSpellCheckEngineTest : public ::testing::Test {
protected:
    // The test keeps its own pointer to the engine it installs, so it can call the engine directly
    // and also see what reached it through the shared slot.
    void SetUp() override {
        mEngine = std::make_shared<KVWordListSpellCheckEngine>(kWords);
        KVSpellCheckEngineImp::SetShared(mEngine);
    }
    void TearDown() override { KVSpellCheckEngineImp::SetShared(nullptr); }

    std::shared_ptr<KVWordListSpellCheckEngine> mEngine;
};

struct CheckCase {
    std::string text;
    std::vector<KVSpellResult> findings;
};

TEST_F(KVSpellCheckEngineTest, CheckTextFindsMisspellingsDoubledWordsAndSmallSentenceStarts) {
    using R = KVSpellResult;
    // One word gets one finding: in "The the cat." the second word is reported as doubled, with
    // case ignored in the comparison. Doubling needs adjacent words, so "The cat, the cat" passes.
    // A period or three dots start a new sentence, while the comma before a closing quotation mark
    // does not. An empty text and one of blanks give no findings.
    const std::vector<CheckCase> cases = {
        {"Teh cat.", {{R::kMisspelled, {0, 3}}}},
        {"The the cat.", {{R::kDoubled, {4, 7}}}},
        {"the cat.", {{R::kCapitalization, {0, 3}}}},
        {"\xE2\x80\x9C"
         "Don\xE2\x80\x99t go,\xE2\x80\x9D she said.",
         {}},
        {"The cat sat. the dog sat.", {{R::kCapitalization, {13, 16}}}},
        {"The cat, the cat sat.", {}},
        {"The cat. The dog sat on on a mat", {{R::kDoubled, {24, 26}}}},
        {"THE CAT SAT ON TEH MAT.", {}},
        {"", {}},
        {"   \t", {}},
        {"The cat sat on teh mat.", {{R::kMisspelled, {15, 18}}}},
        {"The cat... the dog.", {{R::kCapitalization, {11, 14}}}},
    };
    for (const CheckCase& c : cases) EXPECT_EQ(c.findings, mEngine->CheckText(c.text, 0, 0)) << c.text;
}

// The trimming happens when a word is stored, not when it is looked up. Ignoring "Zorp." makes
// "zorp" ignored, but a question for "Zorp." with its period answers false, so callers have to ask
// without the end mark.
TEST_F(KVSpellCheckEngineTest, IgnoreWordDropsOneEndMarkAndSurroundingApostrophes) {
    const int tag = mEngine->NewDocumentTag();
    EXPECT_TRUE(mEngine->IgnoreWord("Zorp.", tag));
    EXPECT_TRUE(mEngine->IsWordIgnored("zorp", tag));
    EXPECT_FALSE(mEngine->IsWordIgnored("Zorp.", tag));
    EXPECT_TRUE(mEngine->IgnoreWord("'quib'", tag));
    EXPECT_TRUE(mEngine->IsWordIgnored("quib", tag));
    // An empty word is accepted and answers true rather than being reported as a failure.
    EXPECT_TRUE(mEngine->IgnoreWord("", tag));
    // Another document does not ignore them; closing the document forgets them.
    const int other = mEngine->NewDocumentTag();
    EXPECT_FALSE(mEngine->IsWordIgnored("zorp", other));
    EXPECT_EQ(KVSpellResult::kMisspelled, mEngine->CheckWord("zorp", 0, other));
    EXPECT_EQ(KVSpellResult::kNone, mEngine->CheckWord("zorp", 0, tag));
    mEngine->CloseDocument(tag);
    EXPECT_FALSE(mEngine->IsWordIgnored("zorp", tag));
}

TEST_F(KVSpellCheckEngineTest, IgnoreWordInAllCasesIgnoresFourSpellings) {
    // A recorder of the words asked to be ignored.
    class Recording : public KVWordListSpellCheckEngine {
    public:
        using KVWordListSpellCheckEngine::KVWordListSpellCheckEngine;
        // The word is noted before it is passed on to the base class, so the list holds exactly
        // what the caller asked for, before any trimming.
        bool IgnoreWord(const std::string& word, int tag) override {
            asked.push_back(word);
            return KVWordListSpellCheckEngine::IgnoreWord(word, tag);
        }
        std::vector<std::string> asked;
    };
    // This takes the place of the engine installed by SetUp. TearDown clears the slot whichever
    // engine is in it.
    auto recording = std::make_shared<Recording>(kWords);
    KVSpellCheckEngineImp::SetShared(recording);
    EXPECT_TRUE(KVSpellCheckUtils::IgnoreWordInAllCases("mcDuff", 3));
    // The order is the word as given, all capitals, first letter capital, all small. "mcDuff" is a
    // good sample because its four forms all differ.
    EXPECT_EQ((std::vector<std::string>{"mcDuff", "MCDUFF", "Mcduff", "mcduff"}), recording->asked);
}

// A guess is set for "TEH" on purpose: the empty answer then shows that a word in capitals is
// refused guesses, not that none were known. A word of digits such as "1984" counts as right too.
TEST_F(KVSpellCheckEngineTest, WordsInCapitalsAreRightAndHaveNoGuesses) {
    mEngine->SetGuesses("TEH", {"THE"});
    mEngine->SetGuesses("teh", {"the", "ten"});
    EXPECT_EQ(KVSpellResult::kNone, mEngine->CheckWord("TEH", 0, 0));
    EXPECT_TRUE(mEngine->GetGuesses("TEH", 0).empty());
    EXPECT_EQ((std::vector<std::string>{"the", "ten"}), mEngine->GetGuesses("teh", 0));
    EXPECT_EQ(KVSpellResult::kNone, mEngine->CheckWord("1984", 0, 0));
}

// The second answer is false because the word is already known. Learning takes no document tag,
// unlike ignoring, so the word is then right for the engine as a whole.
TEST_F(KVSpellCheckEngineTest, LearningTwiceAnswersTrueThenFalse) {
    EXPECT_TRUE(mEngine->LearnWord("zorp"));
    EXPECT_FALSE(mEngine->LearnWord("zorp"));
    EXPECT_EQ(KVSpellResult::kNone, mEngine->CheckWord("zorp", 0, 0));
}

// Counts "Spelling Options Changed".
class OptionsWatcher : public KVObserver {
public:
    // The observer registers itself by pointer, so the destructor has to remove it before the
    // object goes away; otherwise a later post would reach a dead object.
    OptionsWatcher() {
        KVNotificationCenter::GetInstance().AddObserver(this, kKVSpellingOptionsChangedNotification);
    }
    ~OptionsWatcher() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

TEST_F(KVSpellCheckEngineTest, SettingAnOptionPostsTheChangeEvenWhenUnchanged) {
    OptionsWatcher watcher;
    KVSpellCheckEngine& facade = KVSpellCheckEngine::GetInstance();
    facade.SetAutoCheck(true);
    EXPECT_EQ(1, watcher.count);
    facade.SetCheckRepeatedWords(false);
    // The option was set on the facade and is read from the engine, which shows that the facade
    // passes it on to the shared engine.
    EXPECT_FALSE(mEngine->GetCheckRepeatedWords());
    EXPECT_EQ(2, watcher.count);
    // The engine still reports doubled words: the spelling managers leave them unmarked.
    EXPECT_EQ((std::vector<KVSpellResult>{{KVSpellResult::kDoubled, {4, 7}},
                                          {KVSpellResult::kMisspelled, {8, 11}}}),
              facade.CheckText("The the teh.", 0, 0));
}

// The options record: an empty string, then checkCapitalization, checkRepeatedWords, autoCheck
// as bools (int16), framed by the store as one record (an int32 body length).
TEST(KVSpellCheckEngineOptionsTest, TheOptionsAreStoredAsTheSpeLRecordAndReadBack) {
    // The map belongs to the test and the store works on it directly. The test can thus see what
    // an engine wrote and plant a record for the next engine to read.
    std::map<std::string, KVPrefsDataStore::Bytes> records;
    KVAbstractSingleton<KVPrefsDataStore>::SetInstance(
        std::make_unique<kvtest::MemoryPrefsDataStore>(records));
    {
        // The engine lives in a scope of its own, so a write made on its destruction would also
        // show up in the map.
        KVWordListSpellCheckEngine engine(kWords);
        (void)engine;
    }
    EXPECT_TRUE(records.empty());  // an engine whose options are not stored writes nothing
    {
        // The smallest engine that can be created with stored options. It accepts every word,
        // since only the options matter here.
        struct StoredEngine : KVSpellCheckEngineImp {
            StoredEngine() : KVSpellCheckEngineImp(Options::kStored) {}
            bool IsAvailable() const override { return true; }
            bool IsKnownWord(const std::string&) const override { return true; }
        };
        {
            StoredEngine engine;
            // With no record in the store all three options start out on.
            EXPECT_TRUE(engine.GetCheckCapitalization() && engine.GetCheckRepeatedWords() &&
                        engine.GetAutoCheck());
            engine.SetCheckRepeatedWords(false);
        }
        // The body length 10 is 4 bytes for the empty string and 2 for each of the three bools.
        // The pair 0, 0 after the first 0, 1 is checkRepeatedWords, the one switched off.
        const KVPrefsDataStore::Bytes golden = {0, 0, 0, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(golden, records["SpeL"]);
        {
            StoredEngine again;
            EXPECT_FALSE(again.GetCheckRepeatedWords());
            EXPECT_TRUE(again.GetCheckCapitalization());
            EXPECT_TRUE(again.GetAutoCheck());
        }
        // A record cut after checkCapitalization (off) leaves the other two on.
        records["SpeL"] = {0, 0, 0, 6, 0, 0, 0, 0, 0, 0};
        {
            // The body of 6 bytes ends after the first bool. Reading it must not fail, and the
            // options it does not reach keep their starting value.
            StoredEngine cut;
            EXPECT_FALSE(cut.GetCheckCapitalization());
            EXPECT_TRUE(cut.GetCheckRepeatedWords());
            EXPECT_TRUE(cut.GetAutoCheck());
        }
    }
    // The store refers to the map of this test, so it has to be taken down before the map goes out
    // of scope.
    KVAbstractSingleton<KVPrefsDataStore>::Reset();
}

// Setting null does not make GetShared return null: callers get an engine that can be called but
// is unavailable. "Teh teh." would have findings with a real word list, and here it has none.
TEST(KVSpellCheckEngineSharedTest, TheProcessEngineIsUnavailableUntilOneIsInstalled) {
    KVSpellCheckEngineImp::SetShared(nullptr);
    EXPECT_FALSE(KVSpellCheckEngineImp::GetShared()->IsAvailable());
    EXPECT_TRUE(KVSpellCheckEngineImp::GetShared()->CheckText("Teh teh.", 0, 0).empty());
    KVSpellCheckEngineImp::SetShared(std::make_shared<KVWordListSpellCheckEngine>(kWords));
    EXPECT_TRUE(KVSpellCheckEngineImp::GetShared()->IsAvailable());
    KVSpellCheckEngineImp::SetShared(nullptr);
    // No thesaurus.
    EXPECT_TRUE(KVSpellCheckEngineImp::GetShared()->GetThesaurusLanguages().empty());
}

}  // namespace
