// The characters pane's charts: ring order and palette, the scenes chart, trait edits from the
// table and the choices remembered per pair of traits.

#include "navigator/Characters/KVNavCharactersController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "navigator/Characters/KVCharacterMessages.h"
#include "script/Characters/Filters/KVFilterSetManagerBase.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using Controller = KVNavCharactersController;

namespace {

// A pane over three scenes that gets its character counts by a message made here, not from a
// table. Chart figures can thus be set freely, while traits and casts come from the script.
class CharactersPaneTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"ANNA", C},
                                                 {"Hi.", D},
                                                 {"EXT. PARK - DAY", SH},
                                                 {"BOB", C},
                                                 {"Yo.", D},
                                                 {"INT. CAR - DAY", SH},
                                                 {"Cars.", A}});
        mScript->ScriptChanged();
        mScript->RebuildSceneCastLists();
        // ANNA speaks in the house only. Added to the park's cast she also has a scene in which
        // she appears without a line, which the scenes chart must tell apart.
        mScript->GetScene(1).AddCastMember("ANNA", KVAttributedString(), false);
        KVCharacterTraits& traits = *mScript->GetCharacterTraits();
        traits.AddTrait("Gender");
        traits.AddTrait("Role");
        traits.AddTrait("Age");
        // CARL has a gender though the script never mentions him, and DORA of the counts below
        // gets no trait at all, so she falls to the unassigned segment.
        traits.SetCharacterTrait("female", "Gender", "ANNA");
        traits.SetCharacterTrait("male", "Gender", "BOB");
        traits.SetCharacterTrait("male", "Gender", "CARL");
        traits.SetCharacterTrait("lead", "Role", "ANNA");
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mController = std::make_unique<Controller>();
        // Subscribed before the counts are sent, or the pane would miss them and its charts would
        // stay empty.
        mController->Subscribe();
        *mData = {{"ANNA", 4, {0}, {0, 1}}, {"BOB", 2, {1}, {1}}, {"CARL", 1, {}, {}}, {"DORA", 3, {}, {}}};
        // The dialogue counts are 4, 2, 1 and 3, and need not agree with the text: ANNA has one
        // line there. Of her scene sets, {0} is where she speaks and {0, 1} where she appears.
        const KVCastReportDataGathered gathered(mData);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&gathered, nullptr));
    }
    // Taken down in the reverse of the order they were made, so the script outlives the pane and
    // controller working on it.
    void TearDown() override {
        mController.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<Controller> mController;
    std::shared_ptr<KVCharacterDataList> mData = std::make_shared<KVCharacterDataList>();
};

TEST_F(CharactersPaneTest, RingsOrderTheUnassignedFirstThenByCountWithThePalette) {
    mController->SelectTrait(0, "Gender");
    const KVPieChartRing& ring = mController->GetCharacterChart()[0];
    const std::array<KVColor, 9>& palette = Controller::GetPalette();
    // By heads: DORA has no gender, ANNA is female, BOB and CARL are male. The palette goes by
    // place in the ring, so the first segment after the unassigned one takes entry 1.
    EXPECT_EQ(ring, (KVPieChartRing{{1, Controller::GetUnassignedColor(), ""},
                                    {1, palette[1], "female"},
                                    {2, palette[2], "male"}}));
    // No second trait is chosen, so there is no second ring.
    EXPECT_TRUE(mController->GetCharacterChart()[1].empty());
    // Weighted by dialogues the order changes, and with it the colours.
    EXPECT_EQ(mController->GetDialogueChart()[0], (KVPieChartRing{{3, Controller::GetUnassignedColor(), ""},
                                                                  {3, palette[1], "male"},
                                                                  {4, palette[2], "female"}}));
}

TEST_F(CharactersPaneTest, InnerRingsLightenTheirOuterColourAndOneSegmentRingsGetAZeroFiller) {
    mController->SelectTrait(0, "Gender");
    mController->SelectTrait(1, "Role");
    const KVPieChartRing& inner = mController->GetCharacterChart()[1];
    // Each outer segment holds a single role value here: none for DORA, "lead" for ANNA, none for
    // the two men. That makes three, with ANNA's in the middle.
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner[1], (KVPieChartValue{1, Controller::Lighten(Controller::GetPalette()[1]), "lead"}));
    Controller::Tally one{{"male", 2}};
    // A ring of one segment gets a black one of value 0 beside it.
    const KVPieChart chart = Controller::BuildRings(false, one, {});
    EXPECT_EQ(chart[0],
              (KVPieChartRing{{2, Controller::GetPalette()[1], "male"}, {0, KVColor(0, 0, 0), ""}}));
    // Adds 0x1A1A to each channel and stops at the top: 0xFFF0 would overflow and becomes 0xFFFF,
    // while 0x1000 becomes 0x2A1A.
    EXPECT_EQ(Controller::Lighten(KVColor(0xFFF0, 0, 0x1000)), KVColor(0xFFFF, 0x1A1A, 0x2A1A));
}

TEST_F(CharactersPaneTest, TheScenesChartCountsScenesWithEnoughMatchingCharacters) {
    mController->SelectTrait(0, "Gender");
    // The value is stored as "female", so the choice is matched without regard to case.
    mController->SelectAttribute(0, "FEMALE");
    const std::array<KVColor, 9>& palette = Controller::GetPalette();
    // ANNA is the one match: she appears in the house and the park, which makes 2, and the car
    // scene is the 1 left over.
    EXPECT_EQ(mController->GetScenesRing1(),
              (KVPieChartRing{{1, Controller::GetUnassignedColor(), ""}, {2, palette[1], "Appearances"}}));
    // The two appearances split up: she speaks in the house but not in the park. The car scene
    // stays unassigned.
    EXPECT_EQ(mController->GetScenesRing2(), (KVPieChartRing{{1, Controller::GetUnassignedColor(), ""},
                                                             {1, palette[2], "<1 Speaking"},
                                                             {1, palette[0], "Speaking"}}));
    // A count of 0 counts as 1; its label read "<0 Speaking" for scenes where nobody matching spoke.
    mController->SetMinCount(0);
    EXPECT_EQ(mController->GetScenesRing2()[1].label, "<1 Speaking");
    // No scene can hold two matches when ANNA is the only one, so the ring shrinks to a single
    // segment of 0.
    mController->SetMinCount(2);
    EXPECT_EQ(mController->GetScenesRing1(),
              (KVPieChartRing{{0, Controller::GetUnassignedColor(), "Appearances"}}));
}

// A trait typed in the table went to the character the pane last heard was selected.
TEST_F(CharactersPaneTest, ATraitEditGoesToTheEditedRowsCharacter) {
    // BOB is the selected character while the edit names ANNA's row, so a mix-up of the two would
    // show in BOB's role.
    KVNotificationCenter::GetInstance().PostNotificationWithData("Navigator Selected Character", "BOB");
    // The blanks round the value must be gone when it is stored, and it replaces ANNA's earlier
    // "lead".
    const KVTableCellUpdateMessage edit(KVTableTypes::Cell("Role", " extra "), "ANNA");
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&edit, nullptr));
    EXPECT_EQ(mScript->GetCharacterTraits()->GetCharacterTrait("ANNA", "Role"), "extra");
    EXPECT_EQ(mScript->GetCharacterTraits()->GetCharacterTrait("BOB", "Role"), "");
}

TEST_F(CharactersPaneTest, ThePairOfTraitsBringsBackItsChoices) {
    mController->SelectTrait(0, "Gender");
    mController->SelectTrait(1, "Role");
    mController->SelectAttribute(0, "female");
    mController->SelectAttribute(1, "lead");
    mController->SetMinCount(3);
    // A new pair, Gender with Age, gets choices of its own; those made for Gender with Role must
    // wait unchanged until Role is chosen again.
    mController->SelectTrait(1, "Age");
    mController->SelectAttribute(1, "old");
    mController->SelectTrait(1, "Role");
    EXPECT_EQ(mController->GetAttribute(0), "female");
    EXPECT_EQ(mController->GetAttribute(1), "lead");
    EXPECT_EQ(mController->GetMinCount(), 3u);
    // One set for each of the two pairs; coming back to a pair adds none.
    EXPECT_EQ(mController->GetFilterSetManager()->GetFilterSets().size(), 2u);
    // A new pane over the script starts from the choices last stored.
    Controller again;
    // Age and not Role, although Role was selected last: bringing back a pair's choices does not
    // store them again.
    EXPECT_EQ(again.GetTraitName(1), "Age");
    EXPECT_EQ(again.GetAttribute(1), "old");
}

}  // namespace

// A stored count too large for the count threw out of reading the choices; digits after other
// text were read as the count.
TEST_F(CharactersPaneTest, AStoredCountIsReadAsTheFileHasItOrLeftAsItWas) {
    struct Case {
        const char* stored;
        std::uint64_t count;
    };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "  +4 scenes" gives 4. A negative count becomes 0 and one too large becomes the
    // highest value.
    const Case cases[] = {
        {"3", 3}, {"  +4 scenes", 4}, {"-2", 0}, {"x5", 7}, {"", 7}, {"99999999999999999999999", UINT64_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Set before each case, so that a result of 7 shows a stored text without a leading number
        // left the count alone.
        mController->SetMinCount(7);
        // The stored text is the value of a filter nested inside the "Count" filter, the form in
        // which the pane reads its minimum.
        const KVFilterSet set{
            std::make_shared<KVFilter>("Count", 0, "MIN", std::make_shared<KVFilter>(c.stored))};
        mController->LoadSettings(&set);
        EXPECT_EQ(mController->GetMinCount(), c.count);
    }
}
