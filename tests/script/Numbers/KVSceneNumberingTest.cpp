// Numbering the scenes of a script text: from the beginning or the current scene, keeping or
// replacing existing numbers, restarting after an element.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Document/KVSceneNumberingAction.h"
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
using Existing = KVSceneNumberMgr::ExistingNumbers;
namespace Types = KVElementTypes;

constexpr int kNumber = KVSceneNumberMgr::kSceneNumberKind;

// Paragraphs 1, 3, 5, 8 and 10 are headings; 6 is a New Act, the others action.
const std::vector<SCParagraph> kScript = {
    {"Fade in.", Types::kAction},
    {"INT. ONE", Types::kSceneHeading},
    {"One.", Types::kAction},
    {"INT. TWO", Types::kSceneHeading},
    {"Two.", Types::kAction},
    {"INT. THREE", Types::kSceneHeading},
    {"ACT TWO", Types::kNewAct},
    {"Three.", Types::kAction},
    {"INT. FOUR", Types::kSceneHeading},
    {"Four.", Types::kAction},
    {"INT. FIVE", Types::kSceneHeading},
    {"Five.", Types::kAction},
};
// Indexes into kScript, in text order. SetNumbers and HeadingNumbers pair their entries with this
// list, so it has to be changed together with the script above.
const std::vector<std::size_t> kHeadings = {1, 3, 5, 8, 10};

class KVSceneNumberingTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        mStarts = ScriptTesting::ParagraphStarts(kScript);
        // The caret waits at the end of the text, and tests that number from a caret place it
        // themselves.
        mText->SetSelection(KVRangeSpec(mText->GetTextLength()), KVFolioText::CaretDisplay::kHidden);
    }
    KVSceneNumberMgr& Numbers() { return *mText->GetTextData().GetSceneNumberMgr(); }
    const KVElement& Heading() { return mScript->GetElements().GetSceneHeadingElement(); }
    KVPositionSpec At(std::size_t paragraph) const { return KVPositionSpec(mStarts[paragraph]); }

    // The first entry belongs to the first heading and so on, with at most five entries, one per
    // heading. An empty string leaves an unnumbered heading without a number.
    void SetNumbers(const std::vector<std::string>& numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            Numbers().SetParagraphDataText(kNumber, numbers[i], At(kHeadings[i]));
    }
    std::vector<std::string> HeadingNumbers() {
        std::vector<std::string> numbers;
        for (const std::size_t heading : kHeadings)
            numbers.push_back(Numbers().GetParagraphDataText(kNumber, At(heading)));
        return numbers;
    }
    // Numbers the scene headings from the given position. Leaving out the restart element means
    // the count runs through the whole text.
    void Number(Existing existing, const std::string& start, const KVPositionSpec& from,
                const KVElement* restart = nullptr) {
        Numbers().NumberScenes(Heading(), existing, start, from, restart);
    }

    std::vector<int> mStarts;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(KVSceneNumberingTest, NumbersAllScenesFromTheStartNumber) {
    Number(Existing::kRenumber, "1", KVPositionSpec(0));
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "3", "4", "5"}));
    // The second pass meets headings that already have numbers and replaces all five, with no
    // trace of the first count.
    Number(Existing::kRenumber, "100", KVPositionSpec(0));
    EXPECT_EQ(HeadingNumbers(), (Texts{"100", "101", "102", "103", "104"}));
}

TEST_F(KVSceneNumberingTest, RestartsAfterEachParagraphOfTheRestartElement) {
    const KVElement* newAct = mScript->GetElements().FindByType(Types::kNewAct);
    ASSERT_NE(newAct, nullptr);
    // The New Act is paragraph 6, between the third heading and the fourth, so the count goes back
    // to the start number at the fourth.
    Number(Existing::kRenumber, "1", KVPositionSpec(0), newAct);
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "3", "1", "2"}));
}

TEST_F(KVSceneNumberingTest, KeepingExistingNumbersFitsTheOthersBetween) {
    SetNumbers({"1", "2", "", "3", ""});
    Number(Existing::kKeep, "1", KVPositionSpec(0));
    // The third scene lies between 2 and 3 and gets a letter, 2A. The fifth has no numbered scene
    // after it, so it simply counts on from 3 to 4.
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "2A", "3", "4"}));
}

TEST_F(KVSceneNumberingTest, KeepingExistingNumbersGivesAFirstSceneWithoutOneTheStartNumber) {
    SetNumbers({"", "7", "", "8", ""});
    Number(Existing::kKeep, "5", KVPositionSpec(0));
    // Only the first scene uses the start number. The third is formed from its neighbours 7 and 8,
    // and the fifth follows 8, so 5 has no effect on them.
    EXPECT_EQ(HeadingNumbers(), (Texts{"5", "7", "7A", "8", "9"}));
}

TEST_F(KVSceneNumberingTest, LettersBeforeTheDigitsUnderThatScheme) {
    Numbers().SetNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    SetNumbers({"1", "2", "", "3", ""});
    Number(Existing::kKeep, "1", KVPositionSpec(0));
    // Between 2 and 3 the letter now goes in front of the following number, giving A3. The last
    // scene has no following number and gets a plain 4, as under the other scheme.
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "A3", "3", "4"}));
}

TEST_F(KVSceneNumberingTest, FromTheCurrentSceneLeavesTheScenesBeforeIt) {
    SetNumbers({"1", "2", "3", "4", "5"});
    // This is paragraph 7, two past the third heading because the New Act stands between them.
    const int caret = mStarts[kHeadings[2] + 2] + 2;  // inside the action of the third scene
    mText->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kHidden);
    // Numbering goes back from the caret to the heading of its scene, so that heading receives the
    // 10 although it lies before the position passed.
    Number(Existing::kRenumber, "10", KVPositionSpec(caret));
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "10", "11", "12"}));
}

// Before the first heading there is no current scene: numbering starts at the start of the text.
TEST_F(KVSceneNumberingTest, FromACaretBeforeTheFirstHeadingNumbersFromTheStart) {
    SetNumbers({"1", "2", "3", "4", "5"});
    mText->SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kHidden);
    // Offset 2 is inside the opening action paragraph. The first heading gets 20, and all the old
    // numbers are replaced.
    Number(Existing::kRenumber, "20", KVPositionSpec(2));
    EXPECT_EQ(HeadingNumbers(), (Texts{"20", "21", "22", "23", "24"}));
}

// An empty start number leaves the first scene without a number; the next, having no numbered
// scene before it, starts the count at 1. No run is made for the empty number.
TEST_F(KVSceneNumberingTest, AnEmptyStartNumberLeavesTheFirstSceneUnnumbered) {
    const int runs = mText->GetParagraphDataMgr()->GetRunCount();
    Number(Existing::kRenumber, "", KVPositionSpec(0));
    EXPECT_EQ(HeadingNumbers(), (Texts{"", "1", "2", "3", "4"}));
    // Four of the five headings gain a run, one for each number actually stored.
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs + 4);
}

TEST_F(KVSceneNumberingTest, OtherElementsKeepTheirNumberText) {
    // The text sits on an action paragraph between the first two headings. Numbering must neither
    // overwrite it nor take it for the number before the second scene.
    Numbers().SetParagraphDataText(kNumber, "X", At(2));
    Number(Existing::kRenumber, "1", KVPositionSpec(0));
    EXPECT_EQ(Numbers().GetParagraphDataText(kNumber, At(2)), "X");
    EXPECT_EQ(HeadingNumbers(), (Texts{"1", "2", "3", "4", "5"}));
}

TEST_F(KVSceneNumberingTest, ObserversAreToldOnce) {
    SCNotificationRecorder recorder({KVScript::kSceneNumbersChanged});
    Number(Existing::kRenumber, "1", KVPositionSpec(0));
    // One pass changes five headings but sends a single notification, so observers do not update
    // once per scene.
    EXPECT_EQ(recorder.Count(KVScript::kSceneNumbersChanged), 1);
    // The sender is the one the text itself supplies, which lets observers tell which text was
    // numbered.
    EXPECT_EQ(recorder.senders.front(), mText->GetSubjectSender());
}

TEST_F(KVSceneNumberingTest, CollectsTheParagraphsOfAnElementFromAStart) {
    // The list starts with a value that is no paragraph start, to show that the call replaces the
    // contents instead of adding to them.
    std::vector<int> starts = {42};
    Numbers().CollectElementParagraphs(Heading(), mStarts[3], starts);
    EXPECT_EQ(starts, (std::vector<int>{mStarts[3], mStarts[5], mStarts[8], mStarts[10]}));
    // A start one character inside the heading still includes that heading, so the result is the
    // same as from its first character.
    Numbers().CollectElementParagraphs(Heading(), mStarts[3] + 1, starts);
    EXPECT_EQ(starts, (std::vector<int>{mStarts[3], mStarts[5], mStarts[8], mStarts[10]}));
}

// The neighbour searches look only at numbered paragraphs of the numbered element.
TEST_F(KVSceneNumberingTest, SuggestionsLookAtTheNumberedElementOnly) {
    SetNumbers({"4", "", "", "5", ""});
    // The 9 lies between the headings numbered 4 and 5. Were it counted, the suggestion for the
    // second heading would be formed from the wrong neighbours.
    Numbers().SetParagraphDataText(kNumber, "9", At(4));  // an action paragraph
    const int last = mStarts[kHeadings[3]];
    // The second heading has 4 before it and 5 as the next number after it, so the suggestion is
    // 4A. The unnumbered third heading is passed over.
    EXPECT_EQ(Numbers().SuggestNumber(last, mStarts[kHeadings[1]], Heading()), "4A");
    EXPECT_EQ(Numbers().GetNextNumber(mStarts[kHeadings[4]], Heading()), "6");
    // At offset 0 no numbered heading comes before, so both calls answer with an empty text
    // instead of starting a count.
    EXPECT_EQ(Numbers().SuggestNumber(last, 0, Heading()), "");
    EXPECT_EQ(Numbers().GetNextNumber(0, Heading()), "");
}

// Headings in a row share one style run; an empty first heading starts at 0.
TEST_F(KVSceneNumberingTest, NumbersHeadingsInARowAndAnEmptyFirstHeading) {
    const std::vector<SCParagraph> paragraphs = {
        {"", Types::kSceneHeading},          {"Walks.", Types::kAction},
        {"INT. HALL", Types::kSceneHeading}, {"INT. STAIRS", Types::kSceneHeading},
        {"INT. ROOF", Types::kSceneHeading}, {"Sits.", Types::kAction}};
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    // The script has just been refilled, so mStarts, which describes kScript, no longer applies
    // and the starts are worked out again.
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    mText->SetSelection(KVRangeSpec(mText->GetTextLength()), KVFolioText::CaretDisplay::kHidden);
    Number(Existing::kRenumber, "1", KVPositionSpec(0));
    Texts numbers;
    // Index 0 is the empty heading at offset 0. Indexes 2, 3 and 4 follow each other directly and
    // must still get separate numbers.
    for (const std::size_t heading : {0, 2, 3, 4})
        numbers.push_back(Numbers().GetParagraphDataText(kNumber, KVPositionSpec(starts[heading])));
    EXPECT_EQ(numbers, (Texts{"1", "2", "3", "4"}));
    // The action right after the row of headings must stay without a number.
    EXPECT_EQ(Numbers().GetParagraphDataText(kNumber, KVPositionSpec(starts[5])), "");
}

TEST_F(KVSceneNumberingTest, TheNumberScenesCommandsActionNumbersThroughTheTextsManager) {
    KVSceneNumberingAction::Request request;
    request.element = &Heading();
    request.startNumber = "10";
    // With this switch and the element below, the count returns to the request's start number
    // after the New Act, so the fourth heading gets 10 and not 1.
    request.restartNumbering = true;
    request.restartElement = mScript->GetElements().FindByType(Types::kNewAct);
    // The caret still stands at the end of the text from SetUp, yet the first heading is numbered
    // too: with its other fields left at their defaults, the request covers the whole text.
    KVSceneNumberingAction::Create()->NumberScenes(*mText, request);
    EXPECT_EQ((Texts{"10", "11", "12", "10", "11"}), HeadingNumbers());
}
