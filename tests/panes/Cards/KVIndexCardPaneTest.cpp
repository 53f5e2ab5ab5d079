// The index-card pane over a recording platform half: its context menu, sending summaries into
// the script, the cards-across setting and its font kept with the script's text.

#include "panes/Cards/KVIndexCardPane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "panes/Cards/KVIndexCard.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScenesFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

class TestCardPane : public ScriptTesting::SCScenePaneHalf<KVIndexCardPane> {
public:
    using SCScenePaneHalf<KVIndexCardPane>::SCScenePaneHalf;
    // Records the call in the inherited log, where a test can read it: 5 gives "across 5".
    void SetCardsAcross(int n) override { log.push_back("across " + std::to_string(n)); }
};

class KVIndexCardPaneTest : public ScriptTesting::SCScenesFixture {};

// Sends two of three summaries with one command and checks the text, the scenes' own data and the
// undo.
TEST_F(KVIndexCardPaneTest, SummariesBecomeActionParagraphsAtTheEndOfTheirScenesInOneStep) {
    MakeScenes(3);
    // The empty paragraph between the two returns must not reach the script: the expected text has
    // just "A" and "B".
    mScript->GetScene(0).SetSummaryText("A\r\rB");
    mScript->GetScene(2).SetSummaryText("C");
    mScript->GetScene(1).SetSummaryText("unsent");
    const std::vector<SCParagraph> before = ScriptTesting::ParagraphsOf(*mScript);
    TestCardPane pane(mScript.get());
    // The later scene is named first. Text put into scene 0 moves the offsets of scene 2, yet each
    // summary must land at the end of its own scene; scene 1 is left out and its summary stays
    // unsent.
    pane.selection = {2, 0};
    EXPECT_TRUE(pane.ExecuteCommand(KVScenePane::kSendSummaryCommand));
    const std::vector<SCParagraph> expected = {{Heading(1), SH}, {"Action 1.", A}, {"A", A},
                                               {"B", A},         {Heading(2), SH}, {"Action 2.", A},
                                               {Heading(3), SH}, {"Action 3.", A}, {"C", A}};
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mScript));
    // The scenes keep their own data.
    EXPECT_EQ("A\r\rB", mScript->GetScene(0).GetSummaryText());
    EXPECT_EQ("unsent", mScript->GetScene(1).GetSummaryText());
    EXPECT_EQ("C", mScript->GetScene(2).GetSummaryText());
    // Both insertions must form one undo step, as the single Undo below has to bring back the
    // whole text.
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, ScriptTesting::ParagraphsOf(*mScript));
}

// With no paragraph under the heading, the summary goes in right where one scene ends and the next
// heading begins, or at the end of the text. Summary and colour must stay with their heading
// there.
TEST_F(KVIndexCardPaneTest, AHeadingAloneKeepsItsDataWhenItsSummaryIsSent) {
    ScriptTesting::FillParagraphs(*mScript, {{Heading(1), SH}, {Heading(2), SH}});
    mScript->ScriptChanged();
    mScript->GetScene(0).SetSummaryText("X");
    mScript->GetScene(0).SetColor(KVColor::Mint);
    mScript->GetScene(1).SetSummaryText("Y");
    TestCardPane pane(mScript.get());
    pane.selection = {0, 1};
    EXPECT_TRUE(pane.ExecuteCommand(KVScenePane::kSendSummaryCommand));
    const std::vector<SCParagraph> expected = {{Heading(1), SH}, {"X", A}, {Heading(2), SH}, {"Y", A}};
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mScript));
    // Shows that the sent paragraphs started no new scene, and stops the test before index 1 is
    // used if the count is wrong.
    ASSERT_EQ(2, mScript->GetSceneCount());
    EXPECT_EQ("X", mScript->GetScene(0).GetSummaryText());
    EXPECT_EQ(KVColor::Mint, mScript->GetScene(0).GetColor().GetColor());
    EXPECT_EQ("Y", mScript->GetScene(1).GetSummaryText());
}

TEST_F(KVIndexCardPaneTest, ASummaryOfWideCharactersKeepsEachLineWhole) {
    // Offsets count UTF-16 units: a byte count would split the second line.
    MakeScenes(2);
    // The first line takes 12 UTF-16 units, the emoji counting as two, but 15 bytes in UTF-8. The
    // second line therefore starts at offset 13, where a byte count would give 16.
    mScript->GetScene(0).SetSummaryText("Zoë sieht 🎬\rÉtienne geht");
    TestCardPane pane(mScript.get());
    pane.selection = {0};
    EXPECT_TRUE(pane.ExecuteCommand(KVScenePane::kSendSummaryCommand));
    const std::vector<SCParagraph> expected = {{Heading(1), SH},    {"Action 1.", A}, {"Zoë sieht 🎬", A},
                                               {"Étienne geht", A}, {Heading(2), SH}, {"Action 2.", A}};
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mScript));
}

// Builds the menu without and with a selection, then for the other kind of card. The first pass
// relies on a new pane showing summary cards, as no type is set before it.
TEST_F(KVIndexCardPaneTest, TheCardMenuOffersSendingAndColoursOnlyWithASelection) {
    MakeScenes(2);
    TestCardPane pane(mScript.get());
    const std::vector<int> commands = {7103, 1703, 0, 1701, 1211, 0, 1702, 0, 1424};
    for (const bool selected : {false, true}) {
        pane.selection = selected ? std::vector<int>{1} : std::vector<int>{};
        const KVContextMenuItem::ItemList menu = pane.BuildContextMenu();
        // Stops the test on a menu of another size, since the checks below index into it. The ids
        // of the first nine entries alone are compared.
        ASSERT_EQ(22u, menu.size());
        for (std::size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i], menu[i]->commandID) << i;
        EXPECT_TRUE(menu[0]->marked);
        EXPECT_FALSE(menu[1]->marked);
        EXPECT_EQ("Insert Non-Speaking Character  ", menu[4]->title);
        EXPECT_EQ("Send to Script  ", menu[6]->title);
        EXPECT_EQ("command", menu[6]->extra1);
        EXPECT_EQ(selected, menu[6]->enabled);
        EXPECT_EQ(selected, menu[8]->enabled);
    }
    // The selection is still {1} from the loop's last pass, so sending is disabled here because of
    // the card type and not for want of a selection.
    pane.SetPaneType(KVScenePane::kScriptTextCards);
    const KVContextMenuItem::ItemList menu = pane.BuildContextMenu();
    EXPECT_FALSE(menu[0]->marked);
    EXPECT_TRUE(menu[1]->marked);
    EXPECT_FALSE(menu[6]->enabled);
}

TEST_F(KVIndexCardPaneTest, CardsAcrossAndTheFontTravelWithTheScriptsText) {
    MakeScenes(1);
    TestCardPane pane(mScript.get());
    int modified = 0;
    // Counts notifications through a pointer to the test's local, which must be set before the
    // observer is registered.
    struct Counter : KVObserver {
        int* count;
        void Notify(const KVNotification&) override { ++*count; }
    } counter;
    counter.count = &modified;
    KVNotificationCenter::GetInstance().AddObserver(&counter, KVScript::kDocModified);
    pane.ChangeCardsAcross(5);
    // A reference into the script's text data, so the checks read what is stored with the text and
    // also see the font saved further down.
    KVIndexCardPrefs& prefs = mScript->GetText()->GetTextData().GetIndexCardPrefs();
    EXPECT_EQ(5, prefs.GetCardsAcross());
    EXPECT_EQ(std::vector<std::string>{"across 5"}, pane.log);
    // Checked before the font is changed, so the one notification belongs to the cards-across
    // change.
    EXPECT_EQ(1, modified);
    const KVFontSpec font("Courier Korvel", 14, 0, KVColor::Black, KVColor::White);
    pane.SetFontAndSave(font);
    EXPECT_EQ(font, pane.GetFont());
    EXPECT_EQ(font, prefs.GetFontSpec());
    // The centre was given the address of a local, so it must be taken off before the test
    // returns.
    KVNotificationCenter::GetInstance().RemoveObserver(&counter);
}

// Creates the same scene's item under both pane types; the kind of content must follow the pane's
// type at the time of the call.
TEST_F(KVIndexCardPaneTest, TheItemOfAPaneIsACardOfItsKind) {
    MakeScenes(2);
    TestCardPane pane(mScript.get());
    pane.selection = {0, 1};
    KVGraphics graphics = pane.CreateGraphics();
    for (const int type : {KVScenePane::kSummaryCards, KVScenePane::kScriptTextCards}) {
        pane.SetPaneType(type);
        // Scene 1 is in the selection, as the selected flag below expects. The item owns the card,
        // so the cast pointer is valid only within this pass.
        std::unique_ptr<KVSceneItemImp> item = pane.CreateItemForDrawing(graphics, 1, {300, 180}, true);
        auto* card = dynamic_cast<KVIndexCard*>(item.get());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ((KVGenericRect<int>{0, 0, 300, 180}), card->GetBounds());
        EXPECT_EQ(type == KVScenePane::kScriptTextCards ? KVIndexCard::Content::kScriptText
                                                        : KVIndexCard::Content::kSummary,
                  card->GetContent());
        EXPECT_TRUE(card->GetFlags().selected);
        EXPECT_TRUE(card->GetFlags().showPlaceholders);
        EXPECT_TRUE(card->GetFlags().highlighted);
    }
    // The loop leaves the pane on script text cards, so the kind is checked for that type alone.
    EXPECT_EQ(3, pane.GetSceneViewKind());
}

}  // namespace
