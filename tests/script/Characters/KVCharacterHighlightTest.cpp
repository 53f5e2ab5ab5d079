// The character highlight list: lookups ignoring case, the edits of the dialog's list, and
// reading it for a script without changing what the script stores.

#include "script/Characters/KVCharacterHighlight.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;

TEST(KVCharacterHighlightListTest, NamesMatchIgnoringCaseAndOnlyGetHighlightAdds) {
    KVCharacterHighlightList list;
    list.Add("BOB", true, KVColor::Blue);
    EXPECT_EQ(list.GetHighlight("Bob"), (KVCharacterHighlight{"BOB", true, KVColor::Blue}));
    EXPECT_EQ(list.LookUp("ANN"), (KVCharacterHighlight{"ANN", false, KVColor::White}));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetHighlight("ANN"), (KVCharacterHighlight{"ANN", false, KVColor::White}));
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST(KVCharacterHighlightListTest, TheDialogsEditsFollowItsRules) {
    KVCharacterHighlightList list;
    EXPECT_FALSE(list.AreAllVisible());
    list.Add("ANN", false, KVColor::White);
    list.Add("BOB", true, KVColor::Blue);
    EXPECT_FALSE(list.AreAllVisible());
    list.ToggleVisible(0);
    EXPECT_TRUE(list.AreAllVisible());
    list.ToggleVisible(1);
    // The colour the entry has already does not switch it on; another one does.
    list.SetColor(1, KVColor::Blue);
    EXPECT_FALSE(list.GetAt(1).highlighted);
    list.SetColor(1, KVColor::Red);
    EXPECT_EQ(list.GetAt(1), (KVCharacterHighlight{"BOB", true, KVColor::Red}));
    list.HideAll();
    EXPECT_FALSE(list.GetAt(0).highlighted);
    list.ShowAll();
    EXPECT_TRUE(list.AreAllVisible());
    EXPECT_THROW(list.GetAt(2), std::out_of_range);
    EXPECT_THROW(list.ToggleVisible(2), std::out_of_range);
    EXPECT_THROW(list.SetColor(2, KVColor::Red), std::out_of_range);
}

class KVCharacterHighlightScriptTest : public ScriptTesting::SCScriptFixture {};

// Opening the highlight dialog used to add an entry for every speaking character to the stored
// list, also when the dialog was then cancelled.
TEST_F(KVCharacterHighlightScriptTest, TheDialogsListIsTheSpeakingCastAndStoresNothing) {
    std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    ScriptTesting::FillParagraphs(*script, {{"INT. HOUSE", Types::kSceneHeading},
                                            {"BOB", Types::kCharacter},
                                            {"Hi.", Types::kDialogue},
                                            {"ann", Types::kCharacter},
                                            {"Yo.", Types::kDialogue},
                                            {"Bob", Types::kCharacter},
                                            {"Again.", Types::kDialogue}});
    script->ScriptChanged();
    std::vector<KVCharacterHighlight>& stored = KVSPTextData::Of(*script->GetText()).GetCharacterHighlights();
    stored = {{"bob", true, KVColor::Red}};
    const KVCharacterHighlightList list = KVCharacterHighlightList::ForScript(*script);
    EXPECT_EQ(list.GetEntries(), (std::vector<KVCharacterHighlight>{{"ANN", false, KVColor::White},
                                                                    {"bob", true, KVColor::Red}}));
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(script->GetCharacterHighlights(), list.GetEntries());
    EXPECT_EQ(stored.size(), 1u);
}

}  // namespace
