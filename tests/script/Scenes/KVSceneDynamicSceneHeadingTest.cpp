/*
 * Checks how a scene heading is split into intro, location and time of day, under default and
 * changed separators and with or without lists of known names. Each test sets separators or lists
 * on the text data first and then calls Split, which writes the headings into the script, splits
 * each one and returns the parts. ExpectSplits compares these with a table. The last test builds
 * the splitter directly, since it passes no script.
 */
#include "script/Scenes/KVSceneDynamicSceneHeading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Serves both as the expected row of a table and as the result of a split. The heading is not
// compared; it only names the row in a failure.
struct SplitCase {
    std::string heading;
    std::string intro;
    std::string location;
    std::string time;
};

// With ". " and " - ", DAY a time of day and HOUSE - GARDEN a location.
const std::vector<SplitCase> kDefaultCases = {
    {"INT. HOUSE - DAY", "INT", "HOUSE", "DAY"},
    {"INT. HOUSE - LATER", "INT", "HOUSE", "LATER"},
    {"EXT. HOUSE - GARDEN", "EXT", "HOUSE - GARDEN", ""},
    {"EXT HOUSE", "", "EXT HOUSE", ""},
    {"INT.", "INT", "", ""},
    {"ST. LOUIS - DAY", "ST", "LOUIS", "DAY"},
    {"  int. house - day ", "INT", "HOUSE", "DAY"},
    {"INT. HOUSE - ", "INT", "HOUSE", ""},
};

class KVSceneDynamicSceneHeadingTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KVSPTextData& data = mText->GetTextData();
        // The names are in mixed case and the headings mostly in capitals, so the tables also show
        // that case does not matter for a match. LATER is in neither list and still counts as the
        // time, as it follows the separator.
        data.GetSmartTypeTimesOfDay() = {KVNameObject("Night"), KVNameObject("day")};
        // A known location may contain the time separator: HOUSE - GARDEN then stays whole and the
        // time is empty.
        data.GetSmartTypeLocations() = {KVNameObject("House - Garden")};
    }

    // Each heading as a Scene Heading paragraph of its own, split: the heading with its parts.
    std::vector<SplitCase> Split(const std::vector<std::string>& headings) {
        std::vector<SCParagraph> paragraphs;
        for (const std::string& heading : headings) paragraphs.push_back({heading, Types::kSceneHeading});
        // All headings go into one script, so each must be found by its own start offset, taken
        // from the same paragraph list.
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
        std::vector<SplitCase> results;
        for (std::size_t i = 0; i < headings.size(); ++i) {
            const KVSceneDynamicSceneHeading parts(KVScene(starts[i], mText), mScript.get());
            // The parts are kept as strings in the result, because the splitter itself is gone at
            // the end of each pass.
            results.push_back({headings[i], parts.GetIntro(), parts.GetLocation(), parts.GetTime()});
        }
        return results;
    }
};

void ExpectSplits(const std::vector<SplitCase>& expected, const std::vector<SplitCase>& actual) {
    // Stops on a difference in size, as the loop indexes both lists by the expected one.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].intro, actual[i].intro) << expected[i].heading;
        EXPECT_EQ(expected[i].location, actual[i].location) << expected[i].heading;
        EXPECT_EQ(expected[i].time, actual[i].time) << expected[i].heading;
    }
}

TEST_F(KVSceneDynamicSceneHeadingTest, TheDefaultSeparatorsSplitTheHeadings) {
    std::vector<std::string> headings;
    for (const SplitCase& item : kDefaultCases) headings.push_back(item.heading);
    ExpectSplits(kDefaultCases, Split(headings));
}

TEST_F(KVSceneDynamicSceneHeadingTest, TheScriptsOwnSeparatorsAreUsed) {
    // The separators are set before Split builds its splitters. The second heading contains
    // neither new separator, so all of it becomes the location.
    mText->GetTextData().SetSceneIntroSeparator(": ");
    mText->GetTextData().SetTimeOfDaySeparator(" / ");
    ExpectSplits(
        {{"INT: HOUSE / NIGHT", "INT", "HOUSE", "NIGHT"}, {"INT. HOUSE - DAY", "", "INT. HOUSE - DAY", ""}},
        Split({"INT: HOUSE / NIGHT", "INT. HOUSE - DAY"}));
}

TEST_F(KVSceneDynamicSceneHeadingTest, AnEmptyIntroSeparatorLeavesTheIntroEmpty) {
    // With no intro to cut off, INT. stays in the location, while the time is still split off at
    // its own separator.
    mText->GetTextData().SetSceneIntroSeparator("");
    ExpectSplits({{"INT. HOUSE - DAY", "", "INT. HOUSE", "DAY"}, {"EXT. ROAD", "", "EXT. ROAD", ""}},
                 Split({"INT. HOUSE - DAY", "EXT. ROAD"}));
}

// Before, INT./EXT. HARBOR ended its intro at the first full stop: INT / EXT. HARBOR.
TEST_F(KVSceneDynamicSceneHeadingTest, AKnownIntroAndTwoJoinedBySlashAreEachOneIntro) {
    // EXT./INT. holds two known intros joined by a slash and is kept as one. INTERIOR is not
    // listed and ends at the first separator as before. EXT is listed, but EXT HOUSE has no
    // separator after it, so it gives no intro. The full stop in the listed "Est." is not part of
    // the intro returned.
    mText->GetTextData().GetSmartTypeSceneIntros() = {KVNameObject("Int"), KVNameObject("Ext"),
                                                      KVNameObject("I/E"), KVNameObject("Est.")};
    ExpectSplits({{"INT./EXT. HARBOR - DAY", "INT./EXT", "HARBOR", "DAY"},
                  {"EXT./INT. CAR - NIGHT", "EXT./INT", "CAR", "NIGHT"},
                  {"I/E. HARBOR", "I/E", "HARBOR", ""},
                  {"EST. CITY - DAY", "EST", "CITY", "DAY"},
                  {"INT. HOUSE - DAY", "INT", "HOUSE", "DAY"},
                  {"INTERIOR. HOUSE", "INTERIOR", "HOUSE", ""},
                  {"EXT HOUSE", "", "EXT HOUSE", ""},
                  {"ST. LOUIS - DAY", "ST", "LOUIS", "DAY"},
                  {"INT./EXT.", "INT./EXT", "", ""}},
                 Split({"INT./EXT. HARBOR - DAY", "EXT./INT. CAR - NIGHT", "I/E. HARBOR", "EST. CITY - DAY",
                        "INT. HOUSE - DAY", "INTERIOR. HOUSE", "EXT HOUSE", "ST. LOUIS - DAY", "INT./EXT."}));
}

TEST_F(KVSceneDynamicSceneHeadingTest, WithoutAScriptTheDefaultSeparatorsAndNoListsApply) {
    ScriptTesting::FillParagraphs(*mScript, {{"EXT. HOUSE - GARDEN", Types::kSceneHeading}});
    // SetUp has put House - Garden into this same text's list, yet with a null script it is not
    // consulted: the heading splits at " - " and GARDEN becomes the time, where the default table
    // keeps it in the location.
    const KVSceneDynamicSceneHeading parts(KVScene(0, mText), nullptr);
    EXPECT_EQ("EXT", parts.GetIntro());
    EXPECT_EQ("HOUSE", parts.GetLocation());
    EXPECT_EQ("GARDEN", parts.GetTime());
}

}  // namespace
