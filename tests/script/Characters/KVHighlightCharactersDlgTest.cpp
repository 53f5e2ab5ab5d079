// The highlight-characters dialog's edits: the rows of the speaking cast, the colour and visible
// rules, display all, and OK, which writes into the script only what changed.
#include "script/Characters/KVHighlightCharactersDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using Display = KVHighlightCharactersDlg::DisplayAll;

// Counts "Text Changed" from one sender while it lives.
class TextChangedCounter : public KVObserver {
public:
    explicit TextChangedCounter(const void* sender) {
        KVNotificationCenter::GetInstance().AddObserver(this, KVFolioText::kTextChanged, sender);
    }
    ~TextChangedCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

class KVHighlightCharactersDlgTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                                                 {"BOB", Types::kCharacter},
                                                 {"Hi.", Types::kDialogue},
                                                 {"ann", Types::kCharacter},
                                                 {"Yo.", Types::kDialogue},
                                                 {"Bob", Types::kCharacter},
                                                 {"Again.", Types::kDialogue}});
        mScript->ScriptChanged();
        Stored() = {{"bob", true, KVColor::Red}, {"ZED", true, KVColor::Blue}};
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    std::vector<KVCharacterHighlight>& Stored() {
        return KVSPTextData::Of(*mScript->GetText()).GetCharacterHighlights();
    }

    std::unique_ptr<KVScript> mScript;
};

TEST_F(KVHighlightCharactersDlgTest, TheRowsAreTheSpeakingCastAndTheEditsFollowTheirRules) {
    KVHighlightCharactersDlg dialog(*mScript);
    ASSERT_EQ(2u, dialog.GetList().GetCount());
    EXPECT_EQ(0, dialog.FindRowWithName("ANN"));
    EXPECT_EQ(1, dialog.FindRowWithName("bob"));
    EXPECT_EQ(-1, dialog.FindRowWithName("BOB"));
    EXPECT_EQ(Display::kOff, dialog.GetDisplayAll());
    // The colour a row has changes nothing and does not switch it on; another one does.
    EXPECT_FALSE(dialog.ChooseColor(0, KVColor::White));
    EXPECT_FALSE(dialog.GetList().GetAt(0).highlighted);
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_TRUE(dialog.ChooseColor(0, KVColor::Green));
    EXPECT_EQ((KVCharacterHighlight{"ANN", true, KVColor::Green}), dialog.GetList().GetAt(0));
    // Every row on by hand turns display all on; one off turns it off.
    EXPECT_EQ(Display::kOn, dialog.GetDisplayAll());
    dialog.ToggleVisible(1);
    EXPECT_EQ(Display::kOff, dialog.GetDisplayAll());
    EXPECT_TRUE(dialog.SetDisplayAll(Display::kOn));
    EXPECT_FALSE(dialog.SetDisplayAll(Display::kMixed));
    EXPECT_TRUE(dialog.GetList().AreAllVisible());
    EXPECT_TRUE(dialog.SetDisplayAll(Display::kOff));
    EXPECT_FALSE(dialog.SetDisplayAll(Display::kOff));
    EXPECT_THROW(dialog.ToggleVisible(2), std::out_of_range);
    // Nothing reaches the script before OK.
    EXPECT_EQ(2u, Stored().size());
}

TEST_F(KVHighlightCharactersDlgTest, OKWritesOnlyChangesAndKeepsTheEntriesOfOtherNames) {
    TextChangedCounter changes(mScript->GetText()->GetSubjectSender());
    {
        // Edits undone by hand are no change.
        KVHighlightCharactersDlg dialog(*mScript);
        dialog.ToggleVisible(0);
        dialog.ToggleVisible(0);
        EXPECT_FALSE(dialog.Accept());
    }
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(0, changes.count);
    EXPECT_EQ((std::vector<KVCharacterHighlight>{{"bob", true, KVColor::Red}, {"ZED", true, KVColor::Blue}}),
              Stored());

    KVHighlightCharactersDlg dialog(*mScript);
    dialog.ChooseColor(0, KVColor::Green);
    dialog.ToggleVisible(1);
    EXPECT_TRUE(dialog.Accept());
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ((std::vector<KVCharacterHighlight>{
                  {"bob", false, KVColor::Red}, {"ZED", true, KVColor::Blue}, {"ANN", true, KVColor::Green}}),
              Stored());
    // Accepted once, the same edits are no change a second time.
    EXPECT_FALSE(dialog.Accept());
}

}  // namespace
