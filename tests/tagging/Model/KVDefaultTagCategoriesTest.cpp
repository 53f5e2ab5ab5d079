// The built-in categories and tag mode's flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "tagging/Model/KVDefaultTagCategories.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

// The expected values are written out here apart from the table under test, so a change there has
// to be made here as well.
struct Row {
    const char* name;
    int color;  // 0 black, 1 blue, 2 dark red
};

// Rows are compared by position: a category added, removed or moved in the table needs the same
// change at the same place here.
constexpr Row kRows[] = {
    {"Synopsis", 0},
    {"Cast Members", 1},
    {"Background Actors", 2},
    {"Stunts", 2},
    {"Vehicles", 2},
    {"Props", 2},
    {"Camera", 2},
    {"Special Effects", 2},
    {"Wardrobe", 2},
    {"Makeup/Hair", 2},
    {"Animals", 2},
    {"Animal Wrangler", 2},
    {"Music", 2},
    {"Sound", 2},
    {"Art Department", 2},
    {"Set Dressing", 2},
    {"Greenery", 2},
    {"Security", 2},
    {"Special Equipment", 2},
    {"Additional Labor", 2},
    {"Visual Effects", 2},
    {"Mechanical Effects", 2},
    {"Miscellaneous", 2},
    {"Notes", 2},
    {"Script Day", 2},
    {"Unit", 2},
    {"Sequence", 2},
    {"Location", 2},
    {"Comments", 2},
};

}  // namespace

TEST(KVDefaultTagCategories, TwentyNineBoldRowsInOrder) {
    // The order is that of the indices in Row::color, so "Props" with 2 expects the third color.
    const KVColor colors[] = {KVColor(0, 0, 0), KVColor(0, 0x3600, 0xB700), KVColor(0x9400, 0x1100, 0)};
    // This has to stop the test on a mismatch, because the loop runs to the size of the other
    // table and would read past the end of kRows if that were longer.
    ASSERT_EQ(std::size(kRows), kDefaultTagCategories.size());
    for (std::size_t i = 0; i < kDefaultTagCategories.size(); ++i) {
        const KVDefaultTagCategory& row = kDefaultTagCategories[i];
        EXPECT_EQ(std::string(kRows[i].name), row.name) << i;
        EXPECT_EQ(colors[kRows[i].color], row.color) << row.name;
        EXPECT_EQ(1, row.style) << row.name;
        KVUUID id;
        EXPECT_TRUE(KVUUID::FromString(row.uuid, id)) << row.name;
        // Parsing alone would not settle the spelling. The id must also come back from ToString()
        // exactly as the table writes it.
        EXPECT_EQ(std::string(row.uuid), KVUUID::ToString(id)) << "stored character for character";
        const KVFontDesc format = row.MakeFormat();
        // The format may set style bit 1 and the text color and nothing else. The last check fails
        // if any one of font, size or background is marked valid.
        EXPECT_EQ(1, format.GetValidStyles());
        EXPECT_TRUE(format.IsTextColorValid());
        EXPECT_FALSE(format.IsFontValid() || format.IsSizeValid() || format.IsBackgroundColorValid());
    }
    EXPECT_EQ(std::string("01fc9642-84ff-4366-b37c-a3068dee57e8"), kDefaultTagCategories[1].uuid);
    EXPECT_EQ(std::string("Cast Members"), kCastCategoryName);
    EXPECT_EQ(std::string("TagLinkIcon.png"), kTagLinkIconFile);
}

namespace {

// Tag mode's flags and what each step posts, from a fresh process state.
class KVTagModeTest : public ::testing::Test {
protected:
    void SetUp() override { KVTagMode::Reset(); }
    // The flags are static and outlive the test, so they are reset here too, or tag mode could
    // stay on for the next test in the process.
    void TearDown() override { KVTagMode::Reset(); }
};

// One step of a sequence and the state after it: on, allowed, show-tags-tab, posts so far.
struct Step {
    const char* what;
    bool on;
    bool allowed;
    bool showTab;
    int posts;
};

// A word that matches no line runs nothing, so a new kind of step needs its own line here.
void RunStep(const std::string& what) {
    if (what == "on") KVTagMode::SetOn(true);
    if (what == "off") KVTagMode::SetOn(false);
    if (what == "forbid") KVTagMode::SetAllowed(false);
    if (what == "allow") KVTagMode::SetAllowed(true);
    if (what == "toggle") KVTagMode::Toggle();
    if (what == "tab") KVTagMode::ShowTagsTabOnce();
}

}  // namespace

TEST_F(KVTagModeTest, FlagSequences) {
    // In the first sequence "on" posts once and raises show-tags-tab, "tab" lowers that flag with
    // the count still 1, and "off" posts the second time. In the next one, "on" while forbidden
    // leaves the count at 2.
    const std::vector<std::vector<Step>> sequences = {
        {{"on", true, true, true, 1}, {"tab", true, true, false, 1}, {"off", false, true, false, 2}},
        // Forbidding switches tag mode off; allowing again does not switch it back on.
        {{"on", true, true, true, 1},
         {"forbid", false, false, true, 2},
         {"on", false, false, true, 2},
         {"allow", false, true, true, 3}},
        // Toggle while forbidden changes nothing and posts nothing.
        {{"forbid", false, false, false, 1}, {"toggle", false, false, false, 1}},
        {{"toggle", true, true, true, 1}, {"toggle", false, true, false, 2}},
        // The same state again still posts.
        {{"off", false, true, false, 1}, {"off", false, true, false, 2}},
    };
    for (const std::vector<Step>& sequence : sequences) {
        // Reset comes before the recorder is made, so nothing it might post is counted, and the
        // new recorder starts each sequence from 0.
        KVTagMode::Reset();
        ScriptTesting::SCNotificationRecorder recorder({KVTagMode::kTagModeChanged});
        std::string path;
        for (const Step& step : sequence) {
            // The path holds the steps so far, such as "on forbid on ", so a failure shows where
            // in the sequence it happened.
            path += std::string(step.what) + " ";
            RunStep(step.what);
            EXPECT_EQ(step.on, KVTagMode::IsOn()) << path;
            EXPECT_EQ(step.allowed, KVTagMode::IsAllowed()) << path;
            EXPECT_EQ(step.showTab, KVTagMode::IsShowTagsTab()) << path;
            EXPECT_EQ(step.posts, recorder.Count(KVTagMode::kTagModeChanged)) << path;
        }
    }
}

TEST_F(KVTagModeTest, StackTogglesRestoreInReverseOrder) {
    KVTagMode::SetOn(true);
    {
        // The toggle needs a name: an unnamed temporary would be destroyed at the end of the
        // statement, and tag mode would be restored before the next check.
        const KVTagModeStackToggle outer;
        EXPECT_FALSE(KVTagMode::IsOn());
        {
            // Switched on again so that the inner toggle finds a different state from the off that
            // the outer one left.
            KVTagMode::SetOn(true);
            const KVTagModeStackToggle inner;
            EXPECT_FALSE(KVTagMode::IsOn());
            KVTagMode::SetOn(false);
        }
        EXPECT_TRUE(KVTagMode::IsOn()) << "the inner toggle restores what it found";
        // Tag mode is on at this point, so without this call the check after the block would hold
        // even if the outer toggle restored nothing.
        KVTagMode::SetOn(false);
    }
    EXPECT_TRUE(KVTagMode::IsOn());
    EXPECT_TRUE(KVTagMode::IsShowTagsTab()) << "restoring sets show-tags-tab again";
}
