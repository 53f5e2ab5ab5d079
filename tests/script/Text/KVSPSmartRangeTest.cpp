#include "script/Text/KVSPSmartRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;
using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCParagraph;

// "JOHN" {0, 5}, "(quietly)" {5, 15}, "Hello there." {15, 28}, "Rain." {28, 33}.
const std::vector<SCParagraph> kSpeech = {
    {"JOHN", Types::kCharacter},
    {"(quietly)", Types::kParenthetical},
    {"Hello there.", Types::kDialogue},
    {"Rain.", Types::kAction},
};

class KVSPSmartRangeTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kSpeech);
    }
};

}  // namespace

TEST_F(KVSPSmartRangeTest, ElementQueriesAndContainedTypes) {
    const KVSPSmartRange range(*mScript, KVRangeSpec(Range{2, 15}));
    ASSERT_NE(nullptr, range.GetElementAtStart());
    EXPECT_EQ(Types::kCharacter, range.GetElementAtStart()->GetTypeID());
    // The range ends with the parenthetical's return.
    EXPECT_EQ(Types::kParenthetical, range.GetElementAtEnd()->GetTypeID());
    EXPECT_FALSE(range.ContainsSceneHeading());
    EXPECT_TRUE(KVSPSmartRange(*mScript, KVRangeSpec(Range{2, 18})).ContainsDialogue());
    EXPECT_EQ(nullptr, KVSPSmartRange(*mScript, KVRangeSpec(Range{29, 30})).GetElementAfterEnd());
}

// A selection from inside the cue into the dialogue: the selected speech below the cue goes and
// the selection keeps to the cue, so a typed key cannot merge the cue with its speech.
TEST_F(KVSPSmartRangeTest, TypingOverACueAndItsSpeechKeepsTheCueApart) {
    mText->SetSelection(KVRangeSpec(Range{2, 20}), KVFolioText::CaretDisplay::kHidden);
    mText->OnCharacterTyped();
    EXPECT_EQ((Range{2, 4}), mText->GetSelection());
    const std::vector<SCParagraph> paragraphs = ScriptTesting::ParagraphsOf(*mScript);
    ASSERT_LE(2u, paragraphs.size());
    EXPECT_EQ((SCParagraph{"JOHN", Types::kCharacter}), paragraphs[0]);
    EXPECT_EQ("Rain.", paragraphs.back().text);
}

TEST_F(KVSPSmartRangeTest, ASelectionWithinAParentheticalLeavesItsParenthesesOut) {
    KVSPSmartRange range(*mScript, KVRangeSpec(Range{5, 14}));  // "(quietly)" without its return
    range.Adjust();
    EXPECT_EQ((Range{5, 14}), range.GetRange());
    KVSPSmartRange inner(*mScript, KVRangeSpec(Range{5, 13}));  // "(quietly"
    inner.Adjust();
    EXPECT_EQ((Range{6, 13}), inner.GetRange());
}
