// The character picker's choice, apart from its window: the script's cast sorted by name, the
// first chosen, OK answering the chosen name and Cancel nothing.

#include "script/Characters/KVCharacterPicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Names = std::vector<std::string>;

class KVCharacterPickerTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
        mScript->RebuildSceneCastLists();
    }

    std::unique_ptr<KVScript> mScript;
};

// The cast of every scene, each name once (extensions and case aside), the non-speaking ones too,
// in name order rather than the order of appearance.
TEST_F(KVCharacterPickerTest, ItOffersTheScriptsCastSortedByName) {
    Fill({{"INT. HOUSE - DAY", SH},
          {"ZED", C},
          {"Hi.", D},
          {"anna (V.O.)", C},
          {"Yes.", D},
          {"EXT. PARK - NIGHT", SH},
          {"ANNA", C},
          {"Again.", D},
          {"BOB", C},
          {"No.", D}});
    mScript->GetScene(1).AddCastMember("CLERK", KVAttributedString(), false);
    const KVCharacterPicker picker(mScript.get());
    EXPECT_EQ((Names{"ANNA", "BOB", "CLERK", "ZED"}), picker.GetNames());
    EXPECT_EQ(picker.GetNames(), KVCharacterPicker::NamesOf(*mScript));
    EXPECT_EQ(0, picker.GetChosenIndex());
    EXPECT_TRUE(picker.CanConfirm());
    EXPECT_EQ("", picker.GetAnswer());
}

TEST_F(KVCharacterPickerTest, OkAnswersTheChosenNameAndCancelNothing) {
    Fill({{"INT. HOUSE - DAY", SH}, {"BOB", C}, {"No.", D}, {"ANNA", C}, {"Yes.", D}});
    KVCharacterPicker picker(mScript.get());
    picker.Confirm();
    EXPECT_EQ("ANNA", picker.GetAnswer());
    picker.Choose(1);
    picker.Confirm();
    EXPECT_EQ("BOB", picker.GetAnswer());
    // An index out of range keeps the choice.
    picker.Choose(2);
    picker.Choose(-1);
    EXPECT_EQ(1, picker.GetChosenIndex());
    picker.Cancel();
    EXPECT_EQ("", picker.GetAnswer());
}

TEST_F(KVCharacterPickerTest, WithoutACastOrAScriptNothingCanBeConfirmed) {
    Fill({{"INT. HOUSE - DAY", SH}, {"Rain.", A}});
    for (KVScript* script : {mScript.get(), static_cast<KVScript*>(nullptr)}) {
        KVCharacterPicker picker(script);
        EXPECT_TRUE(picker.GetNames().empty());
        EXPECT_EQ(-1, picker.GetChosenIndex());
        EXPECT_FALSE(picker.CanConfirm());
        picker.Confirm();
        EXPECT_EQ("", picker.GetAnswer());
    }
}

}  // namespace
