// Who speaks each paragraph as drawing asks for it: the kept answers against a fresh reading of
// the text, also after edits and restyles.

#include "script/Characters/KVParagraphSpeakers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVRevisionDrawing.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

class KVParagraphSpeakersTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // Every position of the text, in the order given.
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (int at = 0; at <= mText->GetTextLength(); ++at) positions.push_back(at);
        return positions;
    }
    // The speaker at each position as a reader that kept nothing answers.
    std::vector<std::string> Fresh(const std::vector<int>& positions) {
        std::vector<std::string> names;
        for (int at : positions) names.push_back(KVParagraphSpeakers().SpeakerAt(*mText, at));
        return names;
    }
    std::vector<std::string> Kept(const std::vector<int>& positions) {
        std::vector<std::string> names;
        KVParagraphSpeakers& speakers = mText->GetTextData().GetParagraphSpeakers();
        for (int at : positions) names.push_back(speakers.SpeakerAt(*mText, at));
        return names;
    }
};

struct SpeakerCase {
    const char* label;
    int paragraph;
    int into;
    const char* speaker;
};

TEST_F(KVParagraphSpeakersTest, EachParagraphHasTheCueItsSpeechFollows) {
    const std::vector<SCParagraph> paragraphs = {
        {"INT. HOUSE", Types::kSceneHeading}, {"BOB (V.O.)", Types::kCharacter},
        {"(softly)", Types::kParenthetical},  {"Hello.", Types::kDialogue},
        {"He goes.", Types::kAction},         {"(aside)", Types::kParenthetical},
        {"ann", Types::kCharacter},           {"Bye.", Types::kDialogue}};
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    const SpeakerCase cases[] = {
        {"a dialogue after a parenthetical", 3, 2, "BOB"},
        {"the parenthetical after the cue", 2, 0, "BOB"},
        {"the cue itself, its extension left out", 1, 4, "BOB"},
        {"an action", 4, 1, ""},
        {"a heading", 0, 0, ""},
        {"a parenthetical after an action", 5, 3, ""},
        {"a cue as typed", 6, 1, "ann"},
        {"the last dialogue", 7, 3, "ann"},
    };
    KVParagraphSpeakers& speakers = mText->GetTextData().GetParagraphSpeakers();
    // Asked twice, out of order: the second answers come from what the first kept.
    for (int pass = 0; pass < 2; ++pass)
        for (const SpeakerCase& c : cases)
            EXPECT_EQ(speakers.SpeakerAt(*mText, starts[static_cast<std::size_t>(c.paragraph)] + c.into),
                      c.speaker)
                << c.label << ", pass " << pass;
}

// A dialogue turned into an action kept its speaker's highlight: the speaker kept for it was told
// apart by the text's length only, which a restyle leaves.
TEST_F(KVParagraphSpeakersTest, AParagraphRestyledLosesTheHighlightOfTheSpeakerItHad) {
    const std::vector<SCParagraph> paragraphs = {{"BOB", Types::kCharacter}, {"Hello.", Types::kDialogue}};
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mText->GetTextData().GetCharacterHighlights() = {{"BOB", true, KVColor::Yellow}};
    const int dialogue = ScriptTesting::ParagraphStarts(paragraphs)[1];
    KVColor background;
    ASSERT_TRUE(KVRevisionDrawing::GetHighlightBackground(*mText, dialogue + 1, &background));
    mScript->ApplyElementOfType(Types::kAction, KVRangeSpec(dialogue), KVScript::ElementFixups::kNone,
                                KVScript::Restyle::kYes);
    EXPECT_FALSE(KVRevisionDrawing::GetHighlightBackground(*mText, dialogue + 1, &background));
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, dialogue + 1), "");
}

// Random scripts, asked in random order between random edits (typing, deleting, replacing a
// letter, restyling): what was kept answers as a fresh reading does.
TEST_F(KVParagraphSpeakersTest, KeptAnswersFollowRandomEdits) {
    const std::vector<KVElementTypeID> types = {Types::kCharacter, Types::kDialogue, Types::kParenthetical,
                                                Types::kAction, Types::kSceneHeading};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        std::vector<SCParagraph> paragraphs;
        for (int i = 0; i < 24; ++i) {
            const KVElementTypeID type = types[static_cast<std::size_t>(percent(random)) % types.size()];
            paragraphs.push_back(
                {type == Types::kCharacter ? (percent(random) < 50 ? "ANN" : "BOB (O.S.)") : "Rain falls.",
                 type});
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        for (int edit = 0; edit < 30; ++edit) {
            std::vector<int> positions = Positions();
            std::shuffle(positions.begin(), positions.end(), random);
            positions.resize(positions.size() / 3);
            ASSERT_EQ(Kept(positions), Fresh(positions)) << "seed " << seed << ", edit " << edit;
            const int length = mText->GetTextLength();
            const int at = length > 0 ? percent(random) * length / 100 : 0;
            switch (percent(random) % 4) {
                case 0:
                    mText->InsertTextAt(KVString(percent(random) < 50 ? "x" : "\r"), KVRangeSpec(at));
                    break;
                case 1:
                    if (at < length) mText->SetText(KVString(""), KVRangeSpec(at, at + 1));
                    break;
                case 2:
                    mScript->ApplyElementOfType(
                        types[static_cast<std::size_t>(percent(random)) % types.size()], KVRangeSpec(at),
                        KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
                    break;
                default:
                    // A cue's letter replaced by another: the length stays.
                    if (at < length) mText->SetText(KVString("Z"), KVRangeSpec(at, at + 1));
                    break;
            }
        }
    }
}

}  // namespace
