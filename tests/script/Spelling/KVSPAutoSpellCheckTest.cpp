// The automatic spell checker of a screenplay over its spelling manager: idle-time work on the
// queued ranges, no whole-script re-queue on focus, the parenthetical policy, and incremental
// marks equal to a fresh check after random edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Spelling/KVSPAutoSpellChecker.h"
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
