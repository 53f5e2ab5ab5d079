// The automatic spell checker of a screenplay over its spelling manager: idle-time work on the
// queued ranges, no whole-script re-queue on focus, the parenthetical policy, and incremental
// marks equal to a fresh check after random edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using Range = KVGenericRange<int>;
using Mark = KVFolioTextSpellMgr::Mark;
using Finding = KVFolioTextSpellMgr::Finding;
using Marks = std::vector<Mark>;
using namespace ScriptTesting::ElementShorthands;

// A word list that can be made to wait for its words, as the system's does while it loads.
class LoadingDictionary : public KVWordListSpellCheckEngine {
public:
    using KVWordListSpellCheckEngine::KVWordListSpellCheckEngine;
    bool IsAvailable() const override { return ready; }
    bool ready = true;
};

const std::set<std::string> kWords = {"int",  "house", "day",   "bob",   "runs", "in",    "he",  "stops",
                                      "beat", "hello", "there", "the",   "door", "opens", "she", "sits",
                                      "a",    "ext",   "road",  "night", "cars", "pass"};

const std::vector<SCParagraph> kScreenplay = {
    {"INT. HOUSE - DAY", SH}, {"Bob runs in. he stops.", A}, {"BOB", C},       {"(beat)", P},
    {"Hello thre.", D},       {"EXT. ROAD - NIGHT", SH},     {"Cars pas.", A},
};

class KVSPAutoSpellCheckTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kScreenplay);
        mDictionary = std::make_shared<LoadingDictionary>(kWords);
        mManager = MakeManager();
        mChecker = std::make_shared<KVSPAutoSpellChecker>(*mText, mManager);
        mChecker->SetVisibleOnly(false);
        mPane.SetAutoSpellChecker(mChecker);
    }
    void TearDown() override {
        mPane.RemoveAutoSpellChecker();
        mChecker.reset();
        mManager.reset();
        SCOpenScriptFixture::TearDown();
    }
    std::shared_ptr<KVFolioTextSpellMgr> MakeManager() {
        return std::make_shared<KVFolioTextSpellMgr>(
            mScript->GetTextShared(), std::make_unique<KVIgnoreUncapInParentheticals>(mText), mDictionary);
    }
    // Idle passes of the checker's chunk size until nothing is pending; answers how many it took.
    int Drain() {
        int passes = 0;
        while (!mChecker->GetPendingRegion().empty() && passes < 10000) {
            mChecker->Process(mChecker->GetChunkSize());
            ++passes;
        }
        EXPECT_TRUE(mChecker->GetPendingRegion().empty());
        return passes;
    }
    bool NothingPending() const {
        return mChecker->GetNormalRegion().empty() && mChecker->GetPriorityRegion().empty();
    }
    Marks FreshMarks() { return MakeManager()->FindMarks({0, mText->GetTextLength()}); }
    int Offset(const std::string& text) {
        const std::string content = ScriptTesting::ContentOf(*mText);
        return static_cast<int>(KVString(content.substr(0, content.find(text))).ToUTF16().size());
    }
    // The first place of the word (ASCII) in the text.
    Range WordAt(const std::string& word) {
        return {Offset(word), Offset(word) + static_cast<int>(word.size())};
    }

    std::shared_ptr<LoadingDictionary> mDictionary;
    std::shared_ptr<KVFolioTextSpellMgr> mManager;
    std::shared_ptr<KVSPAutoSpellChecker> mChecker;
    KVSpellCheckedTextPane mPane;
};

// The whole script is queued once, and checked in idle passes of the chunk size.
TEST_F(KVSPAutoSpellCheckTest, CheckerWorksThroughTheQueueInIdlePasses) {
    EXPECT_EQ(std::vector<Range>{Range(0, mText->GetTextLength())}, mChecker->GetNormalRegion().GetRanges());
    mChecker->SetChunkSize(10);
    EXPECT_GT(Drain(), 1);
    // "he" starts a sentence in small letters; "(beat)" is a parenthetical and is not marked.
    const Marks want = {{WordAt("he"), Finding::kUncapitalised},
                        {WordAt("thre"), Finding::kMisspelled},
                        {WordAt("pas"), Finding::kMisspelled}};
    EXPECT_EQ(want, mManager->GetMarks());
    // A word right after "(" opens no sentence, whatever the policy.
    KVFolioTextSpellMgr plain(mScript->GetTextShared(), nullptr, mDictionary);
    const Marks found = plain.FindMarks({0, mText->GetTextLength()});
    EXPECT_EQ(found.end(), std::ranges::find(found, Mark{WordAt("beat"), Finding::kUncapitalised}));
}

// Focusing the pane again and again queues nothing: the text was checked as it was edited.
TEST_F(KVSPAutoSpellCheckTest, FocusingAPaneTwiceQueuesNothingNew) {
    Drain();
    const Marks marks = mManager->GetMarks();
    mPane.FocusGained();
    EXPECT_TRUE(NothingPending());
    mPane.FocusGained();
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(marks, mManager->GetMarks());
    // Before the first pass too: the queue stays the one whole-text range.
    auto fresh = std::make_shared<KVSPAutoSpellChecker>(*mText, MakeManager());
    const std::vector<Range> queued = fresh->GetNormalRegion().GetRanges();
    mPane.SetAutoSpellChecker(fresh);
    mPane.FocusGained();
    mPane.FocusGained();
    EXPECT_EQ(queued, fresh->GetNormalRegion().GetRanges());
    EXPECT_TRUE(fresh->GetPriorityRegion().empty());
}

// Text taken from the queue while the dictionary was loading is queued again once it is ready,
// at the first focus only.
TEST_F(KVSPAutoSpellCheckTest, TextLeftUncheckedIsQueuedOnceWhenTheDictionaryIsReady) {
    mDictionary->ready = false;
    Drain();
    EXPECT_TRUE(mManager->GetMarks().empty());
    mPane.FocusGained();  // still not ready: nothing to do yet
    EXPECT_TRUE(NothingPending());
    mDictionary->ready = true;
    mPane.FocusGained();
    EXPECT_EQ(std::vector<Range>{Range(0, mText->GetTextLength())}, mChecker->GetNormalRegion().GetRanges());
    mPane.FocusGained();
    EXPECT_EQ(std::vector<Range>{Range(0, mText->GetTextLength())}, mChecker->GetNormalRegion().GetRanges());
    Drain();
    EXPECT_EQ(FreshMarks(), mManager->GetMarks());
    EXPECT_EQ(3u, mManager->GetMarks().size());
    mPane.FocusGained();
    EXPECT_TRUE(NothingPending());
}

// Seeded random edits, with idle passes between some of them: after the queue is drained the
// marks equal a fresh check of the whole text.
TEST_F(KVSPAutoSpellCheckTest, MarksAfterRandomEditsEqualAFreshCheck) {
    const std::vector<std::string> pieces = {"the", "dor",    "Opens", "she", "sitz", " ",  ". ",   "\r",
                                             "a",   "(beat)", "he",    "x",   "!",    "  ", "runs."};
    for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Drain();
        for (int edit = 0; edit < 120; ++edit) {
            const int length = mText->GetTextLength();
            const int at = std::uniform_int_distribution<int>(0, length)(random);
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0 && length > 0) {
                const int count = std::uniform_int_distribution<int>(1, 6)(random);
                mText->SetText(KVString(),
                               KVRangeSpec(std::min(at, length - 1), std::min(at + count, length)));
            } else {
                const std::string& piece =
                    pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
                mText->SetText(KVString(piece), KVRangeSpec(at, at));
            }
            if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                mChecker->Process(mChecker->GetChunkSize() / 10);
        }
        Drain();
        EXPECT_EQ(FreshMarks(), mManager->GetMarks());
        EXPECT_FALSE(mManager->GetMarks().empty());
    }
}

}  // namespace

namespace {

struct ExemptionCase {
    std::vector<SCParagraph> paragraphs;
    // Each expected mark as the word's n-th place in the text (from 0) and its finding.
    std::vector<std::tuple<std::string, int, Finding>> marks;
};

// The n-th place of the word (ASCII) in the text, as a range.
Range NthWord(KVSPText& text, const std::string& word, int n) {
    const std::string content = ScriptTesting::ContentOf(text);
    std::size_t at = content.find(word);
    for (int k = 0; k < n && at != std::string::npos; ++k) at = content.find(word, at + 1);
    const int start = static_cast<int>(KVString(content.substr(0, at)).ToUTF16().size());
    return {start, start + static_cast<int>(word.size())};
}

// What the manager marks and what it lets stand, one screenplay a row.
TEST_F(KVSPAutoSpellCheckTest, TheExemptionsOfTheWordChecks) {
    const std::vector<ExemptionCase> cases = {
        {{{"The the door opens.", A}}, {{"the", 0, Finding::kDoubled}}},
        {{{"THE THE DOOR", SH}}, {{"THE", 1, Finding::kDoubled}}},
        {{{"The door, the door opens.", A}}, {}},
        // A repeat that begins a paragraph is no doubled word; a small first letter there is
        // still a sentence start.
        {{{"She sits in the", A}, {"the door opens.", A}}, {{"the", 1, Finding::kUncapitalised}}},
        {{{"She sits... the door opens.", A}}, {}},
        {{{"She sits (the door opens).", A}}, {}},
        {{{"(the door opens.)", A}}, {}},
        {{{"the door opens.", A}}, {{"the", 0, Finding::kUncapitalised}}},
        {{{"beat", P}}, {}},
        {{{"The dor opens. she sits.", A}},
         {{"dor", 0, Finding::kMisspelled}, {"she", 0, Finding::kUncapitalised}}},
        {{{"The dor dor opens.", A}}, {{"dor", 0, Finding::kMisspelled}, {"dor", 1, Finding::kMisspelled}}},
    };
    for (const ExemptionCase& c : cases) {
        ScriptTesting::FillParagraphs(*mScript, c.paragraphs);
        SCOPED_TRACE(ScriptTesting::ContentOf(*mText));
        Marks want;
        for (const auto& [word, n, finding] : c.marks) want.push_back({NthWord(*mText, word, n), finding});
        EXPECT_EQ(want, FreshMarks());
    }
}

// The options: doubled words and small sentence starts each go unmarked when switched off.
TEST_F(KVSPAutoSpellCheckTest, TheOptionsDecideWhichFindingsAreMarked) {
    ScriptTesting::FillParagraphs(*mScript, {{"the the dor opens.", A}});
    const Marks all = {{NthWord(*mText, "the", 0), Finding::kUncapitalised},
                       {NthWord(*mText, "the", 1), Finding::kDoubled},
                       {NthWord(*mText, "dor", 0), Finding::kMisspelled}};
    EXPECT_EQ(all, FreshMarks());
    mDictionary->SetCheckRepeatedWords(false);
    EXPECT_EQ((Marks{all[0], all[2]}), FreshMarks());
    mDictionary->SetCheckCapitalization(false);
    EXPECT_EQ((Marks{all[2]}), FreshMarks());
    mDictionary->SetAutoCheck(false);
    EXPECT_EQ(Marks{}, FreshMarks());
}

// As one types: {situation -> marks after the next tick}.
TEST_F(KVSPAutoSpellCheckTest, SwitchingCheckingOffClearsTheMarksAtTheNextTick) {
    Drain();
    ASSERT_FALSE(mManager->GetMarks().empty());
    // As the option setters do: the change is posted.
    const auto post = [] {
        KVNotificationCenter::GetInstance().PostNotification(kKVSpellingOptionsChangedNotification);
    };
    mDictionary->SetAutoCheck(false);
    post();
    mChecker->Process(mChecker->GetChunkSize());
    EXPECT_TRUE(mManager->GetMarks().empty());
    Drain();
    EXPECT_TRUE(mManager->GetMarks().empty());
    mDictionary->SetAutoCheck(true);
    post();
    Drain();
    EXPECT_EQ(FreshMarks(), mManager->GetMarks());
    EXPECT_FALSE(mManager->GetMarks().empty());
}

TEST_F(KVSPAutoSpellCheckTest, ACheckerWithoutPermissionChecksNothing) {
    bool allowed = false;
    mChecker->SetPermission([&allowed] { return allowed; });
    mChecker->Process(mChecker->GetChunkSize());
    EXPECT_TRUE(mManager->GetMarks().empty());
    EXPECT_FALSE(NothingPending());
    allowed = true;
    Drain();
    EXPECT_EQ(FreshMarks(), mManager->GetMarks());
}

TEST_F(KVSPAutoSpellCheckTest, ATickChecksAtMostSixHundredCharacters) {
    EXPECT_EQ(600, KVSPAutoSpellChecker(*mText, MakeManager()).GetChunkSize());
}

}  // namespace
