#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCRunStates.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Range = KVGenericRange<int>;
using ScriptTesting::SCOpenScriptFixture;

using RunState = ScriptTesting::SCRunState;

class KVSPTextParagraphDataTest : public SCOpenScriptFixture {
protected:
    // The text holds `content`, with a run numbered "1", "2"... on each of its paragraphs.
    void FillWithNumberedParagraphs(const std::string& content) {
        mText->SetText(KVString(content), KVRangeSpec(0, mText->GetTextLength()));
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        runs.GetRuns().clear();
        int number = 1;
        for (int start = 0; start < mText->GetTextLength(); start = mText->GetParagraphRange(start).end) {
            KVSPParagraphRun run;
            run.SetSceneNumber(std::to_string(number++));
            runs.SetRunAt(run, start);
        }
    }

    std::vector<RunState> Runs() { return ScriptTesting::StatesOf(*mText->GetParagraphDataMgr()); }

    // Every run covers one whole paragraph, and no paragraph has two.
    void ExpectOneRunPerParagraph() {
        Range previous{-1, -1};
        for (const RunState& run : Runs()) {
            EXPECT_EQ(mText->GetParagraphRange(run.range.start), run.range) << run;
            EXPECT_NE(previous, run.range) << run;
            previous = run.range;
        }
    }
};

}  // namespace

TEST_F(KVSPTextParagraphDataTest, TheTextKeepsScreenplayRuns) {
    EXPECT_NE(nullptr,
              dynamic_cast<KVSPParagraphDataMgr*>(static_cast<KVFolioText*>(mText)->GetParagraphDataMgr()));
}

// The screenplay text answers its manager under its own type; the base text answers the same one.
TEST_F(KVSPTextParagraphDataTest, TheTextAndItsBaseAnswerTheSameManager) {
    KVFolioText& base = *mText;
    ASSERT_NE(nullptr, mText->GetParagraphDataMgr());
    EXPECT_EQ(static_cast<KVAbstractParagraphDataMgr*>(mText->GetParagraphDataMgr()),
              base.GetParagraphDataMgr());
}

// Paragraphs {0, 4}, {4, 8}, {8, 13} carry runs "1", "2", "3"; the edits go through the text's
// ordinary operations, and the engine's edit notices alone move the runs.
TEST_F(KVSPTextParagraphDataTest, TypingReturnsAndDeletingBreaksKeepOneRunPerParagraph) {
    struct Case {
        const char* name;
        std::function<void(KVSPText&)> edit;
        std::vector<RunState> runs;
    };
    const auto typeReturnAt = [](int offset) {
        return [offset](KVSPText& text) {
            text.SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
            text.TypeText(KVString("\r"));
        };
    };
    const Case cases[] = {
        // The split paragraph's run keeps its first half; the second half has none yet.
        {"Return inside a paragraph", typeReturnAt(5), {{{0, 4}, "1"}, {{4, 6}, "2"}, {{9, 14}, "3"}}},
        {"Return at a paragraph's start", typeReturnAt(4), {{{0, 4}, "1"}, {{5, 9}, "2"}, {{9, 14}, "3"}}},
        {"Return at the end of the text", typeReturnAt(13), {{{0, 4}, "1"}, {{4, 8}, "2"}, {{8, 14}, "3"}}},
        {"two Returns in a row",
         [](KVSPText& text) {
             text.SetSelection(KVRangeSpec(2, 2), KVFolioText::CaretDisplay::kHidden);
             text.TypeText(KVString("\r"));
             text.TypeText(KVString("\r"));
         },
         {{{0, 3}, "1"}, {{6, 10}, "2"}, {{10, 15}, "3"}}},
        // Joined paragraphs keep the first one's run.
        {"deleting a break",
         [](KVSPText& text) { text.DeleteText(KVRangeSpec(3, 4)); },
         {{{0, 7}, "1"}, {{7, 12}, "3"}}},
        {"deleting both breaks",
         [](KVSPText& text) {
             text.DeleteText(KVRangeSpec(7, 8));
             text.DeleteText(KVRangeSpec(3, 4));
         },
         {{{0, 11}, "1"}}},
        {"deleting a whole paragraph",
         [](KVSPText& text) { text.DeleteText(KVRangeSpec(4, 8)); },
         {{{0, 4}, "1"}, {{4, 9}, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillWithNumberedParagraphs("one\rtwo\rthree");
        ASSERT_EQ(3u, Runs().size());
        c.edit(*mText);
        EXPECT_EQ(c.runs, Runs());
        ExpectOneRunPerParagraph();
    }
}
