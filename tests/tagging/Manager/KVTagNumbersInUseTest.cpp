// The tag numbers in use as the text keeps them between questions equal a fresh walk of every run
// after each of seeded random sequences of typing, pasting, deleting, tagging, untagging, deleting
// and merging tags, undo and redo, over a script long enough for many kept stretches, with and
// without a dual-dialogue block; and a key walks the runs near it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Tags/KVTagNumbersMemo.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/Manager/KVTagRunWalk.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::TGTaggingFixture;
using Range = KVGenericRange<int>;

class KVTagNumbersInUseTest : public TGTaggingFixture {
protected:
    // About `scenes` scenes of a few paragraphs, every fourth speaker and prop tagged with a tag
    // of its own.
    void Start(unsigned seed, int scenes) {
        mRandom.seed(seed);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int scene = 0; scene < scenes; ++scene) {
            const std::string n = std::to_string(scene);
            paragraphs.push_back({"INT. HOUSE " + n + " - DAY", SH});
            paragraphs.push_back({"A chair and a table by the window, and a car outside.", A});
            paragraphs.push_back({"BOB", C});
            paragraphs.push_back({"Sit down, will you, scene " + n + ".", D});
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mTags.clear();
        const int length = mText->GetTextLength();
        for (int at = 0, n = 0; at + 20 < length; at += 97, ++n) {
            mTags.push_back(AddPropTag("TAG " + std::to_string(n)));
            Manager().AddTag(mTags.back(), {at, at + 5}, true);
        }
        mDocument->ClearAll();
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(mRandom); }
    Range PickRange(int longest) {
        const int length = mText->GetTextLength();
        const int start = Pick(length + 1);
        return {start, std::min(length, start + Pick(longest))};
    }
    KVUUID PickTag() { return mTags.empty() ? KVUUID::Nil() : mTags[Pick(static_cast<int>(mTags.size()))]; }
    std::vector<std::uint16_t> Kept() { return Manager().GetTagNumberListInUse(); }
    std::vector<std::uint16_t> Fresh() { return KVTagRunWalk::ListNumbersInUse(*mText); }
    void Type(int at, char32_t letter) {
        mText->SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent key(false, false, false, 0, KVKey(letter, 0));
        mText->CharTyped(key);
    }
    // Typing, undo, or one of the fixture's edits of text and tags (a paste of a line break too).
    std::string Step() {
        const Range range = PickRange(Pick(8) == 0 ? 9000 : 30);
        const std::string where = " " + std::to_string(range.start) + "-" + std::to_string(range.end);
        switch (const int kind = Pick(9)) {
            case 0:
            case 1:
                Type(range.start, U'e');
                return "type" + where;
            case 2: {
                const KVUndoScope step(mText->GetUndoable(), 13);
                mText->PastePlainText(KVString("xy\rz"), KVRangeSpec(range.start, range.start));
                return "paste" + where;
            }
            case 7:
                mDocument->Undo();
                return "undo";
            default:
                return TagEditStep(kind - 2, range, [this] { return PickTag(); });
        }
    }
    // Runs the seeded steps, asking after each (and now and then after two without asking).
    void RunSteps(unsigned seed, int steps) {
        std::string log;
        for (int i = 0; i < steps; ++i) {
            log += Step() + "; ";
            if (Pick(5) == 0) continue;
            ASSERT_EQ(Fresh(), Kept()) << "seed " << seed << " after " << log;
        }
        EXPECT_NE(std::string::npos, log.find("type ")) << log;
    }

    std::mt19937 mRandom;
    std::vector<KVUUID> mTags;
};

}  // namespace

TEST_F(KVTagNumbersInUseTest, EveryEditSequenceLeavesTheNumbersAFreshWalkFinds) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Start(seed, 70);
        ASSERT_GT(mText->GetTextLength(), 3 * KVTagNumbersMemo::kStretchUnits);
        ASSERT_EQ(Fresh(), Kept());
        RunSteps(seed, 40);
    }
}

TEST_F(KVTagNumbersInUseTest, ADualDialogueBlocksColumnsCountWhateverTheirEdits) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Start(seed, 10);
        ASSERT_TRUE(FillWithDualDialogue());
        {
            KVSPDualDialogueParagraph block(kDualBlockOffset, mText);
            ASSERT_NE(nullptr, block.GetDualDialogue());
            KVFolioText& left = *block.GetDualDialogue()->GetLeftText();
            Manager().AddTagInText(left, mTags[2], {0, 3}, false);
            mDocument->ClearAll();
            ASSERT_EQ(Fresh(), Kept());
            // A column's own edit, which the script's text is not told of, is found.
            Manager().AddTagInText(left, mTags[3], {0, 2}, false);
            EXPECT_EQ(Fresh(), Kept()) << "seed " << seed;
        }
        RunSteps(seed, 30);
    }
}

// A letter typed walks the stretch it lands in again, not the whole text; taking the memo away
// walks every stretch.
TEST_F(KVTagNumbersInUseTest, AKeyWalksTheRunsNearItAlone) {
    Start(1, 120);
    KVTagNumbersMemo& memo = KVSPTextData::Of(*mText).GetTagNumbersMemo();
    ASSERT_EQ(Fresh(), Kept());
    const std::size_t all = memo.GetWalkedCount();
    ASSERT_GE(all, 4u);
    for (const int at : {0, mText->GetTextLength() / 2, mText->GetTextLength()}) {
        Type(at, U'k');
        EXPECT_EQ(Fresh(), Kept()) << at;
        EXPECT_LE(memo.GetWalkedCount(), 2u) << at;
    }
    memo.Clear();
    EXPECT_EQ(Fresh(), Kept());
    EXPECT_GE(memo.GetWalkedCount(), all);
}
