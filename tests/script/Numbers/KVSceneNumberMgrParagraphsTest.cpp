// The scene-number manager's per-paragraph texts and scene-heading lookups over a script text.

#include <gtest/gtest.h>

#include <random>

#include <string>
#include <tuple>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// An action, a heading numbered 7, an action, headings numbered 17 and 12.1 (set in SetUp).
const std::vector<SCParagraph> kParagraphs = {{"Start.", Types::kAction},
                                              {"INT. ROOM", Types::kSceneHeading},
                                              {"Waits.", Types::kAction},
                                              {"EXT. STREET", Types::kSceneHeading},
                                              {"INT. CAR", Types::kSceneHeading}};

// The script text holds a list of paragraphs; the manager is the text's own.
class SceneNumberFixture : public ScriptTesting::SCOpenScriptFixture {
protected:
    // Replaces the script's paragraphs and works out their starts. The starts are not updated by
    // later edits, so At and Start hold only until the text changes length.
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mStarts = ScriptTesting::ParagraphStarts(paragraphs);
    }
    KVSceneNumberMgr& Numbers() { return *mText->GetTextData().GetSceneNumberMgr(); }
    // Gives a position some characters into a paragraph. With kParagraphs the starts are 0, 7, 17,
    // 24 and 36, so At(1, 4) is offset 11.
    KVPositionSpec At(std::size_t paragraph, int into = 0) const {
        return KVPositionSpec(mStarts[paragraph] + into);
    }
    int Start(std::size_t paragraph) const { return mStarts[paragraph]; }

    std::vector<int> mStarts;
};

class KVSceneNumberMgrParagraphsTest : public SceneNumberFixture {
protected:
    void SetUp() override {
        SceneNumberFixture::SetUp();
        Fill(kParagraphs);
        // The numbers are stored as paragraph texts on the three headings. The action paragraphs 0
        // and 2 stay without one, which the searches below depend on.
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "7", At(1));
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "17", At(3));
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "12.1", At(4));
    }
};

// An empty first heading (its follower starts at 1), headings in a row, and a last heading
// followed by the empty paragraph after the final break, which takes its style.
const std::vector<SCParagraph> kEdgeParagraphs = {
    {"", Types::kSceneHeading},          {"Walks.", Types::kAction},
    {"INT. HALL", Types::kSceneHeading}, {"INT. STAIRS", Types::kSceneHeading},
    {"Sits.", Types::kAction},           {"INT. ROOM", Types::kSceneHeading},
    {"", Types::kSceneHeading}};

class KVSceneNumberMgrEdgesTest : public SceneNumberFixture {
protected:
    void SetUp() override {
        SceneNumberFixture::SetUp();
        // The starts become 0, 1, 8, 18, 30, 36 and 46, and the text is 46 long, so the last empty
        // heading begins at the very end. No numbers are set here.
        Fill(kEdgeParagraphs);
    }
};

}  // namespace

TEST_F(KVSceneNumberMgrParagraphsTest, SearchesFindTheNumberedParagraphFromInsideItEitherWay) {
    const int kind = KVSceneNumberMgr::kSceneNumberKind;
    using Direction = KVParDataInfo::Direction;
    // Offset 11 lies past the start of paragraph 1 at 7, yet a forward search still finds that
    // paragraph: a search begins with the whole paragraph around its position and does not skip to
    // the next start.
    const KVParDataInfo forward(Numbers(), kind, At(1, 4), Direction::kForward);
    EXPECT_EQ(forward.GetOffset(), Start(1));
    EXPECT_EQ(forward.GetText(), "7");
    const KVParDataInfo backward(Numbers(), kind, At(1, 8), Direction::kBackward);
    EXPECT_EQ(backward.GetOffset(), Start(1));
    // Paragraph 2 has no number, so the search moves on to the heading at 24.
    const KVParDataInfo fromAction(Numbers(), kind, At(2), Direction::kForward);
    EXPECT_EQ(fromAction.GetText(), "17");
    // Nothing at or before the first paragraph is numbered; a failed search reports offset -1 and
    // an empty text.
    const KVParDataInfo none(Numbers(), kind, At(0), Direction::kBackward);
    EXPECT_EQ(none.GetOffset(), -1);
    EXPECT_EQ(none.GetText(), "");
}

TEST_F(KVSceneNumberMgrParagraphsTest, AFilterThatMatchesNoParagraphFindsNothing) {
    const KVElement& dialogue = mScript->GetElements().GetDialogueElement();
    const KVElement& heading = mScript->GetElements().GetSceneHeadingElement();
    using Direction = KVParDataInfo::Direction;
    // No paragraph is dialogue, so nothing is found. The next line makes the same call with the
    // heading filter and gets offset 7, which shows that the miss comes from the filter and not
    // from the kind passed.
    EXPECT_EQ(KVParDataInfo(Numbers(), 0, At(0), Direction::kForward, &dialogue).GetOffset(), -1);
    EXPECT_EQ(KVParDataInfo(Numbers(), 0, At(0), Direction::kForward, &heading).GetOffset(), Start(1));
}

TEST_F(KVSceneNumberMgrParagraphsTest, OnlyANonEmptyTextMakesARunCoveringTheParagraph) {
    const int runs = mText->GetParagraphDataMgr()->GetRunCount();
    // An empty text for a paragraph without a run must not create one, or clearing absent data
    // would fill the list with empty runs.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "", At(2));
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs);
    // The position is three characters into the paragraph, but the run made for it covers the
    // paragraph from its start, so reading at another offset inside gives the same text.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "here", At(2, 3));
    // Asserted rather than expected, because the run looked up below has to exist.
    ASSERT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs + 1);
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, At(2, 1)), "here");
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunAt(At(2))->GetRange(), mText->GetParagraphRange(Start(2)));
}

TEST_F(KVSceneNumberMgrParagraphsTest, UnknownKindsReadEmptyAndAreNeverPresent) {
    EXPECT_TRUE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_FALSE(Numbers().HasParagraphData(5));
    EXPECT_EQ(Numbers().GetParagraphDataText(5, At(1)), "");
    // Writing under an unknown kind is ignored: the kind is still reported as absent afterwards.
    Numbers().SetParagraphDataText(5, "x", At(0));
    EXPECT_FALSE(Numbers().HasParagraphData(5));
}

TEST_F(KVSceneNumberMgrParagraphsTest, FindingByTextComparesThePartBeforeTheLastDot) {
    const int kind = KVSceneNumberMgr::kSceneNumberKind;
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "7"), Start(1));
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "17"), Start(3));
    // The key 12.4 and the stored 12.1 are both cut to 12 and so match, which finds the heading at
    // 36.
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "12.4"), Start(4));
    // The parts are compared whole: 1 is the beginning of both 17 and 12 but equals neither, so
    // the answer is -1.
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "1"), -1);
}

TEST_F(KVSceneNumberMgrParagraphsTest, AnEmptyKeyFindsNoParagraphWithoutANumber) {
    // The label gives paragraph 0 a run that has no scene number. An empty key compared with that
    // run's empty number would match it, and the search has to rule this out.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "first", At(0));
    EXPECT_EQ(Numbers().FindParagraphByText(KVSceneNumberMgr::kSceneNumberKind, ""), -1);
    EXPECT_EQ(Numbers().FindParagraphByText(KVSceneNumberMgr::kLabelKind, "first"), Start(0));
}

TEST_F(KVSceneNumberMgrParagraphsTest, CollectingListsTheNumberedParagraphsInOrder) {
    std::vector<std::string> texts;
    for (const KVParDataInfo& info : Numbers().CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind))
        texts.push_back(info.GetText());
    // The order is that of the paragraphs and not of the values: 12.1 stands after 17 because its
    // heading comes later.
    EXPECT_EQ(texts, (std::vector<std::string>{"7", "17", "12.1"}));
}

TEST_F(KVSceneNumberMgrParagraphsTest, SceneNumbersAreFoundThroughTheirHeading) {
    // No heading stands at or above paragraph 0, and -1 says so; 0 could not, since it is a valid
    // paragraph start.
    EXPECT_EQ(Numbers().FindSceneParagraph(At(0, 2)), -1);
    EXPECT_EQ(Numbers().FindSceneParagraph(At(2, 3)), Start(1));
    EXPECT_EQ(Numbers().GetSceneNumberAt(At(2, 3)), "7");
    // The position is in the action below the first heading. The number goes to the heading,
    // replacing 7, and not to the action paragraph.
    Numbers().SetSceneNumberAt("8", At(2));
    EXPECT_EQ(Numbers().GetSceneNumberAt(At(1)), "8");
    // Without a heading above there is nowhere to put the number, so the call stores nothing, not
    // even on paragraph 0 itself.
    Numbers().SetSceneNumberAt("1", At(0));
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, At(0)), "");
}

TEST_F(KVSceneNumberMgrParagraphsTest, ClearingSceneNumbersAnnouncesIt) {
    SCNotificationRecorder recorder({KVScript::kSceneNumbersChanged});
    const KVElement& action = mScript->GetElements().GetActionElement();
    // No action paragraph is numbered, so the headings keep their numbers, but the observers are
    // still told. That is the first of the two notifications counted below.
    Numbers().ClearSceneNumbers(&action);
    EXPECT_TRUE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    Numbers().ClearSceneNumbers();
    EXPECT_FALSE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_EQ(recorder.Count(KVScript::kSceneNumbersChanged), 2);
}

TEST_F(KVSceneNumberMgrParagraphsTest, TheNextSceneHeadingFollowsTheParagraphOfThePosition) {
    // Starts at 0 so that the -1 expected at the end must have been written by the call.
    int offset = 0;
    EXPECT_FALSE(Numbers().FindNextSceneHeading(offset, At(0, 2)));
    EXPECT_EQ(offset, Start(1));
    // From inside a heading the search passes over that heading and finds the next one at 24.
    EXPECT_FALSE(Numbers().FindNextSceneHeading(offset, At(1, 2)));
    EXPECT_EQ(offset, Start(3));
    // After the last heading the offset becomes -1 and the answer turns true, where it was false
    // while a later heading was found before the end of the text.
    EXPECT_TRUE(Numbers().FindNextSceneHeading(offset, At(4, 2)));
    EXPECT_EQ(offset, -1);
}

TEST_F(KVSceneNumberMgrParagraphsTest, ASummaryTextBecomesTheRunsSummary) {
    // The heading already has a run for its number 17. The summary joins that run, so both texts
    // must be readable from it afterwards.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kSummaryTextKind, "They meet.", At(3, 2));
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunAt(At(3))->GetSummary().GetText(), "They meet.");
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSummaryTextKind, At(3, 5)), "They meet.");
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, At(3)), "17");
}

TEST_F(KVSceneNumberMgrParagraphsTest, ClearingWithAFilterKeepsOtherElementsAndKinds) {
    // One label sits on an action and one on a heading. Clearing with the heading filter must take
    // only the second and leave the scene number stored on that same heading.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "a", At(0));
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "b", At(1));
    Numbers().ClearParagraphData(KVSceneNumberMgr::kLabelKind,
                                 &mScript->GetElements().GetSceneHeadingElement());
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kLabelKind, At(0)), "a");
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kLabelKind, At(1)), "");
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, At(1)), "7");
}

TEST_F(KVSceneNumberMgrEdgesTest, TheSceneParagraphWalkReachesAnEmptyFirstHeading) {
    // The row for paragraph 3 shows that a heading in a row is its own scene and does not belong
    // to the heading above it. The first three rows expect a heading at offset 0, which a walk
    // stopping short of the text's start would miss.
    const std::vector<std::tuple<std::size_t, int, std::size_t>> cases = {
        // paragraph, offset into it, paragraph of the heading found
        {0, 0, 0}, {1, 0, 0}, {1, 3, 0}, {3, 4, 3}, {4, 2, 3}, {6, 0, 6}};
    for (const auto& [paragraph, into, heading] : cases)
        EXPECT_EQ(Numbers().FindSceneParagraph(At(paragraph, into)), Start(heading))
            << "paragraph " << paragraph << " + " << into;
    // Offset 3 is in the action after the empty heading. The number must land on the heading at 0,
    // so it is read back both through the scene and directly from paragraph 0.
    Numbers().SetSceneNumberAt("1", At(1, 2));
    EXPECT_EQ(Numbers().GetSceneNumberAt(At(1)), "1");
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, At(0)), "1");
}

TEST_F(KVSceneNumberMgrEdgesTest, TheNextSceneHeadingMayBeTheEmptyParagraphEndingTheText) {
    const int none = -1;
    const int end = mText->GetTextLength();
    // The table below relies on the last paragraph starting at the text's length, 46, so this is
    // asserted first.
    ASSERT_EQ(Start(6), end);
    // The answer is true in the last two rows: once the heading found is the empty paragraph at
    // the end, and once nothing follows and the offset is -1. A caller therefore has to look at
    // the offset too, since true alone does not mean that no heading was found.
    const std::vector<std::tuple<std::size_t, int, int, bool>> cases = {
        // paragraph, offset into it, offset found, answer
        {0, 0, Start(2), false}, {1, 2, Start(2), false}, {2, 1, Start(3), false}, {3, 0, Start(5), false},
        {4, 2, Start(5), false}, {5, 1, end, true},       {6, 0, none, true}};
    for (const auto& [paragraph, into, expected, answer] : cases) {
        // Set anew for each row, so that no result is carried over from the row before.
        int offset = 0;
        EXPECT_EQ(Numbers().FindNextSceneHeading(offset, At(paragraph, into)), answer)
            << "paragraph " << paragraph;
        EXPECT_EQ(offset, expected) << "paragraph " << paragraph;
    }
}

// The heading above an offset found from the paragraph of every offset up to it.
int HeadingByFullWalk(KVSPText& text, int offset) {
    // Starting at -1 lets a heading at offset 0 pass the comparison below, and -1 is also the
    // answer when no heading is met.
    int heading = -1;
    // The limit is inclusive, so the paragraph that starts exactly at the offset counts. Going
    // through every offset is slow but keeps nothing between calls, which is what makes it fit to
    // compare with.
    for (int at = 0; at <= offset; ++at) {
        const int start = text.GetParagraphRange(at).start;
        // Comparing with the last heading skips the remaining offsets of a paragraph already
        // taken.
        if (start > heading && text.GetElementTypeAt(KVRangeSpec(start, start)) == Types::kSceneHeading)
            heading = start;
    }
    return heading;
}

// While the text is drawn for output the last answer is kept and later offsets walk back only to
// it: over seeded texts, runs of pages asked for in order, jumps back and edits between asks, every
// answer is the one a walk from the first paragraph gives: offsets asked again while the text is
// unchanged are answered from what was found, and a paragraph restyled is seen.
TEST_F(SceneNumberFixture, KeptHeadingAnswersMatchAFreshWalkOverRandomAsksAndEdits) {
    // A fixed seed with plain remainders gives the same sequence on each run, so a failure
    // reported by round and ask can be repeated.
    std::mt19937 random(5017);
    for (int round = 0; round < 6; ++round) {
        std::vector<SCParagraph> paragraphs;
        const int count = 20 + static_cast<int>(random() % 40);
        for (int index = 0; index < count; ++index) {
            const bool heading = random() % 4 == 0;
            // Each paragraph has 1 to 12 characters, never none, so the text has a length above
            // zero and the remainders by length below are valid.
            paragraphs.push_back({std::string(1 + random() % 12, heading ? 'H' : 'a'),
                                  heading ? Types::kSceneHeading : Types::kAction});
        }
        Fill(paragraphs);
        // The six rounds cover the combinations: round 0 has both states on, rounds 2 and 4 only
        // printing, round 3 only PDF output, and rounds 1 and 5 neither.
        mText->SetPrinting(round % 2 == 0);
        mText->SetMakingPDF(round % 3 == 0);
        int offset = 0;
        for (int ask = 0; ask < 80; ++ask) {
            // Read again for each ask, because an insertion may have made the text longer.
            const int length = mText->GetTextLength();
            const int choice = static_cast<int>(random() % 10);
            if (choice == 0) {
                // One typed character moves every later heading by one, so a kept offset that is
                // not renewed would be wrong from here on.
                mText->InsertTextAt(KVString("x"), KVRangeSpec(static_cast<int>(random() % length)));
                continue;
            }
            // A paragraph made a heading or no longer one, with no unit typed.
            if (choice == 1 && random() % 2 == 0) {
                const int at = static_cast<int>(random() % length);
                const bool heading = mText->GetElementTypeAt(KVRangeSpec(at, at)) == Types::kSceneHeading;
                // Switches the paragraph between heading and action. The length stays the same, so
                // a kept answer has to be dropped on a change of style as well as on a change of
                // text.
                mText->ApplyElementType(heading ? Types::kAction : Types::kSceneHeading, KVRangeSpec(at),
                                        KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
                continue;
            }
            // Choices below 7 move forward by 0 to 29 characters, held at the text's end, and a
            // step of 0 repeats the last offset. Choices 7 to 9 jump anywhere, including backwards
            // and to the end position itself.
            offset = choice < 7 ? std::min(length, offset + static_cast<int>(random() % 30))
                                : static_cast<int>(random() % (length + 1));
            ASSERT_EQ(HeadingByFullWalk(*mText, offset), Numbers().FindSceneParagraph(KVPositionSpec(offset)))
                << "round " << round << ", ask " << ask << ", offset " << offset;
        }
        // Both states are switched off before the next round fills the text again.
        mText->SetMakingPDF(false);
        mText->SetPrinting(false);
    }
}

// More runs than a 16-bit index holds: searches and lists still reach the last ones.
TEST_F(SceneNumberFixture, SearchesReachRunsPastThirtyTwoThousand) {
    constexpr int kCount = 33000;
    std::string content;
    // Builds one character per paragraph with a break between, so paragraph i starts at 2 * i. The
    // whole content goes to Fill as a single entry, so mStarts has only one element and is not
    // used here.
    for (int i = 0; i < kCount; ++i) content += i == 0 ? "x" : "\rx";
    Fill({{content, Types::kAction}});
    auto& runs = mText->GetParagraphDataMgr()->GetRuns();
    // The runs are put straight into the list, in text order, instead of being set one by one
    // through the manager.
    runs.clear();
    for (int i = 0; i < kCount; ++i) {
        KVSPParagraphRun run;
        // A run includes its paragraph's break. The last paragraph has none, so its run is one
        // shorter and ends at 65999, the length of the text.
        run.SetRange({2 * i, i + 1 == kCount ? 2 * i + 1 : 2 * i + 2});
        run.SetSceneNumber(std::to_string(i + 1));
        runs.push_back(run);
    }
    const int kind = KVSceneNumberMgr::kSceneNumberKind;
    using Direction = KVParDataInfo::Direction;
    // Offset 65800 is the start of paragraph 32900, counted from 0, and numbers begin at 1, hence
    // 32901.
    EXPECT_EQ(KVParDataInfo(Numbers(), kind, KVPositionSpec(2 * 32900), Direction::kBackward).GetText(),
              "32901");
    // Offset 65601 is the break that closes paragraph 32800, and it still belongs to that
    // paragraph's run, which has number 32801.
    EXPECT_EQ(KVParDataInfo(Numbers(), kind, KVPositionSpec(2 * 32800 + 1), Direction::kForward).GetText(),
              "32801");
    EXPECT_EQ(Numbers().GetParagraphDataText(kind, KVPositionSpec(2 * 32999)), "33000");
    // Number 32768 is on the run with index 32767, the highest a signed 16-bit index can hold; the
    // other lookups go beyond it.
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "32768"), 2 * 32767);
    const std::vector<KVParDataInfo> all = Numbers().CollectParagraphData(kind);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(all.back().GetOffset(), 2 * 32999);
}
