// The guess of who speaks next in an empty cue: the second-last speaker of the scene, never across
// a heading, and only a known character.

#include "aids/smarttype/KVSmartTypeGuess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

struct GuessCase {
    std::vector<SCParagraph> before;  // the paragraphs before the new cue
    std::string guess;
};

class GuessTest : public ::testing::TestWithParam<GuessCase> {
protected:
    KVSPTextData mData{nullptr};
    KVSmartTypeLists mLists{mData, "(CONT'D)", "SAME"};
};

TEST_P(GuessTest, GuessesTheSpeakerWhoseTurnItIs) {
    for (const char* name : {"JOHN", "MARY", "ANN"})
        mLists.AddToList(KVSmartTypeListNumber::kCharacters, name);
    const auto& before = GetParam().before;
    const auto at = [&](int i) {
        return KVSmartTypeGuess::Paragraph{before[static_cast<std::size_t>(i)].type,
                                           before[static_cast<std::size_t>(i)].text};
    };
    EXPECT_EQ(KVSmartTypeGuess::GuessNextSpeaker(static_cast<int>(before.size()) - 1, at, mLists),
              GetParam().guess);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuessTest,
    ::testing::Values(
        GuessCase{{{"INT. ROOM - DAY", SH},
                   {"JOHN", C},
                   {"Hi.", D},
                   {"MARY", C},
                   {"Hi.", D},
                   {"JOHN", C},
                   {"So.", D}},
                  "MARY"},
        // The extension is not part of the name.
        GuessCase{{{"JOHN", C}, {"Hi.", D}, {"MARY (V.O.)", C}, {"Hi.", D}, {"JOHN", C}, {"So.", D}}, "MARY"},
        // A cue at the very start of the text counts.
        GuessCase{{{"MARY", C}, {"Hi.", D}, {"JOHN", C}, {"So.", D}}, "MARY"},
        // Not across a heading, between either cue and the new one.
        GuessCase{{{"MARY", C}, {"Hi.", D}, {"INT. ROOM - DAY", SH}, {"JOHN", C}, {"So.", D}}, ""},
        GuessCase{
            {{"MARY", C}, {"Hi.", D}, {"JOHN", C}, {"So.", D}, {"EXT. ROAD - DAY", SH}, {"He goes.", A}}, ""},
        // One cue only, or none.
        GuessCase{{{"INT. ROOM - DAY", SH}, {"JOHN", C}, {"So.", D}}, ""}, GuessCase{{{"He goes.", A}}, ""},
        GuessCase{{}, ""},
        // Not a name of the list.
        GuessCase{{{"BORIS", C}, {"Hi.", D}, {"JOHN", C}, {"So.", D}}, ""},
        // Any letter case of a known name.
        GuessCase{{{"mary", C}, {"Hi.", D}, {"JOHN", C}, {"So.", D}}, "mary"}));

class TextGuessTest : public ScriptTesting::SCOpenScriptFixture {};

TEST_F(TextGuessTest, ReadsTheParagraphsBeforeTheCaret) {
    const std::vector<SCParagraph> paragraphs = {{"INT. ROOM - DAY", SH},
                                                 {"JOHN", C},
                                                 {"Hi.", D},
                                                 {"MARY", C},
                                                 {"Hi.", D},
                                                 {"JOHN", C},
                                                 {"So.", D},
                                                 {"", C}};
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    KVSmartTypeLists lists(*mText);
    lists.ReplaceList(KVSmartTypeListNumber::kCharacters, {"JOHN", "MARY"});
    const int caret = ScriptTesting::ParagraphStarts(paragraphs).back();
    EXPECT_EQ(KVSmartTypeGuess::GuessNextSpeaker(*mText, caret, lists), "MARY");
    // In the cue MARY's line follows, JOHN is due.
    EXPECT_EQ(
        KVSmartTypeGuess::GuessNextSpeaker(*mText, ScriptTesting::ParagraphStarts(paragraphs)[5], lists),
        "JOHN");
}

}  // namespace
