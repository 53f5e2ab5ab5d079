// The narrator tab's characters: one row per character of the script's list, checked when the
// narrator reads it, and the set saved from the checks.
#include "dialogs/Voices/KVSpeechEditNarratorPanel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"

namespace {

// Keeps the rows as the platform form would, a check per row.
class RecordingPanel : public KVSpeechEditNarratorPanel {
public:
    using KVSpeechEditNarratorPanel::KVSpeechEditNarratorPanel;
    void AddCharacterRow(int character, bool notRead) override {
        rows.emplace_back(character, notRead);
        checks.push_back(!notRead);
    }
    bool IsReadByNarrator(int row) const override { return checks.at(static_cast<std::size_t>(row)); }

    std::vector<std::pair<int, bool>> rows;
    std::vector<bool> checks;
};

std::vector<KVCharacter> Characters(const std::vector<std::string>& names) {
    std::vector<KVCharacter> characters;
    for (const std::string& name : names) characters.emplace_back(name);
    return characters;
}

class KVSpeechEditNarratorPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) {
            mEvents.push_back(e.name + "|" + e.category + "|" + e.value);
        });
    }
    void TearDown() override { KVUsageAnalytics::SetSink(std::move(mPrevious)); }

    KVUsageAnalytics::Sink mPrevious;
    std::vector<std::string> mEvents;
    KVVoicePrefs mPrefs;
};

TEST_F(KVSpeechEditNarratorPanelTest, EachCharacterIsARowCheckedWhenTheNarratorReadsIt) {
    const std::vector<KVCharacter> characters = Characters({"MARA", "tom", "ZED"});
    mPrefs.SetNarratorCharacters({"TOM", "ZED"});
    RecordingPanel panel(characters, mPrefs);
    EXPECT_EQ(mEvents, std::vector<std::string>{"Assign Voices||"});
    EXPECT_TRUE(panel.rows.empty()) << "rows come with Load";
    panel.Load();
    // A character named in lower case is matched by its upper-cased name.
    EXPECT_EQ(panel.rows, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}));
    panel.checks = {true, false, true};
    panel.Save();
    EXPECT_EQ(mPrefs.GetNarratorCharacters(), (std::set<std::string>{"MARA", "ZED"}));
}

// Loading and saving without a change keeps the set's characters and drops every other name.
TEST_F(KVSpeechEditNarratorPanelTest, SavingUnchangedDropsTheNamesOfNoCharacter) {
    struct Case {
        std::vector<std::string> characters;
        std::set<std::string> before;
        std::set<std::string> after;
    };
    const Case cases[] = {
        {{"MARA", "tom"}, {"TOM", "GONE"}, {"TOM"}},
        {{"MARA"}, {}, {}},
        {{}, {"MARA"}, {}},
        {{"Ann", "ann"}, {"ANN"}, {"ANN"}},
    };
    for (const Case& c : cases) {
        const std::vector<KVCharacter> characters = Characters(c.characters);
        mPrefs.SetNarratorCharacters(c.before);
        RecordingPanel panel(characters, mPrefs);
        panel.Load();
        EXPECT_EQ(panel.rows.size(), c.characters.size());
        panel.Save();
        EXPECT_EQ(mPrefs.GetNarratorCharacters(), c.after);
    }
}

}  // namespace
