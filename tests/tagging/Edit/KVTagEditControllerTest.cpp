// The tag editor's edits and the tag display's lists.
#include "tagging/Edit/KVTagEditController.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// The platform half of nothing: an editor that is never shown.
class Controller : public KVTagEditController {
public:
    using KVTagEditController::KVTagEditController;
    bool IsSpellingPanelShown() override { return false; }
    // Agrees to an edit of any range, so a refusal seen in these tests comes from the controller
    // itself and not from this override.
    bool BeginEdit(const KVGenericRange<int>&) override { return true; }
    void EndEdit() override {}
    bool IsShown() override { return false; }
    void Refresh() override {}
};

class KVTagEditControllerTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        // The three words lie at [2, 5), [9, 12) and [16, 19), ranges being half-open; the tests
        // below name these positions directly, so a change to the text moves them all.
        mText->SetText(KVString("a car, a Car, a CAR."), KVRangeSpec(0, 0));
        mProps = Manager().AddCategoryWithNewId("Props", KVFontDesc());
        mDisplay = std::make_unique<KVTagDisplayMgr>(mScript.get());
        mController = std::make_unique<Controller>(*mDisplay);
        // The mode is static and outlives a test: the first test leaves it off, so it has to be
        // switched on again here for each one.
        KVTagMode::SetOn(true);
    }
    void TearDown() override {
        // The controller was built on a reference to the display, and the display on the fixture's
        // script, so they are released in the reverse of that order, before the base class tears
        // down.
        mController.reset();
        mDisplay.reset();
        TGTaggingFixture::TearDown();
    }
    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    std::unique_ptr<Controller> mController;
};

}  // namespace

TEST_F(KVTagEditControllerTest, TaggingASelectionMakesOrReusesTheTag) {
    EXPECT_FALSE(mController->TagSelection({2, 5}, " \t ", mProps)) << "a blank name tags nothing";
    EXPECT_TRUE(mController->TagSelection({2, 5}, " car ", mProps));
    EXPECT_TRUE(mController->TagSelection({9, 12}, "CAR", mProps));
    ASSERT_EQ(1u, Manager().GetDefinitions().size()) << "another letter case reuses the tag";
    // The first spelling stays: tagging with "CAR" found the tag named "car" and did not rename
    // it.
    EXPECT_EQ("car", Manager().GetDefinitions().begin()->second.GetName());
    KVTagMode::SetOn(false);
    EXPECT_FALSE(mController->TagSelection({16, 19}, "car", mProps));
    EXPECT_FALSE(mController->CanEdit());
}

TEST_F(KVTagEditControllerTest, TagAllFindsEveryCaseAndAsksFirst) {
    EXPECT_EQ((std::vector<int>{2, 9, 16}), mController->FindOccurrences("car"));
    // An empty target once searched at the same place forever.
    EXPECT_TRUE(mController->FindOccurrences("").empty());
    EXPECT_FALSE(mController->TagAll("Car", mProps, ""));
    EXPECT_TRUE(mController->TagAll(" Car ", mProps, "car"));
    EXPECT_EQ("..111....222....333.", NumbersOf(*mText));
    // One alert for both calls together: the call with the empty target is refused without asking.
    ASSERT_EQ(1u, mAlerts.size());
    EXPECT_EQ("Tag All", mAlerts[0]);
    EXPECT_EQ("Tag: \"x\"\r\nwill be applied to 1 instance of\r\n\"y\"",
              KVTagEditController::TagAllMessage("x", 1, "y"));
    EXPECT_EQ("Tag: \"x\"\r\nwill be applied to 3 instances of\r\n\"y\"",
              KVTagEditController::TagAllMessage("x", 3, "y"));
}

TEST_F(KVTagEditControllerTest, LongTextsAreShortenedInTheMiddle) {
    const std::string seventy(70, 'a');
    EXPECT_EQ(seventy, KVTagEditController::Abbreviate(seventy));
    std::string longer;
    for (int i = 0; i < 71; ++i) longer += static_cast<char>('A' + i % 26);
    // 71 characters are one too many: the 33 first and 34 last are kept around three dots, which
    // makes 70 again, and the four at 33 to 36 are dropped. The running alphabet shows a cut that
    // is off by one.
    EXPECT_EQ(longer.substr(0, 33) + "..." + longer.substr(37), KVTagEditController::Abbreviate(longer));
}

TEST_F(KVTagEditControllerTest, DeletingATagFromARangeIsOneStep) {
    mController->TagSelection({2, 5}, "car", mProps);
    mController->TagSelection({9, 12}, "car", mProps);
    // Drops the undo steps of the two taggings, so that the count below is of the deletion alone.
    mDocument->ClearAll();
    const KVUUID car = Manager().GetDefinitions().begin()->first;
    mController->DeleteTag({0, 6}, car);
    // Only the use inside [0, 6) goes; the second "car" keeps its number 2 and is not renumbered.
    EXPECT_EQ(".........222", NumbersOf(*mText).substr(0, 12));
    EXPECT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ("..111....222", NumbersOf(*mText).substr(0, 12));
}

TEST_F(KVTagEditControllerTest, DisplayListsFollowTheSceneAndTheCategory) {
    // Each paragraph end takes one position, so the second paragraph starts at 7 and the fourth at
    // 21: "car" is [9, 12) and "hat" is [23, 26).
    SetParagraphs({{"INT. A", SH}, {"A car.", A}, {"EXT. B", SH}, {"A hat.", A}});
    const KVUUID cast = Manager().AddCategoryWithNewId("Cast", KVFontDesc());
    mController->TagSelection({9, 12}, "car", mProps);
    mController->TagSelection({23, 26}, "hat", mProps);
    mController->TagSelection({7, 8}, "ANN", cast);
    mDisplay->SetSceneIndex(0);
    mDisplay->Rebuild();
    EXPECT_EQ(3, mDisplay->GetTagListSize(0));
    EXPECT_EQ(2, mDisplay->GetTagListSize(2)) << "car and ANN are in the first scene";
    EXPECT_EQ("ANN", mDisplay->GetTagAt(0, 2)->GetName()) << "sorted by name ignoring case";
    EXPECT_EQ(mDisplay->GetTagListSize(0), mDisplay->GetTagListSize(1)) << "row 0 is all categories";
    // Category row 1 is Props, though Cast comes before it by name. List 1 then holds the
    // category's tags, car and hat, and list 3 those also in the scene, car alone.
    mDisplay->SetSettings({1, -1, -1});
    mDisplay->RebuildTagLists();
    EXPECT_EQ("Props", mDisplay->GetSelectedCategory()->GetName());
    EXPECT_EQ(2, mDisplay->GetTagListSize(1));
    EXPECT_EQ(1, mDisplay->GetTagListSize(3));
    EXPECT_EQ("\n\ncar,\r\nhat\r\n", mDisplay->GetCategoryTagNames());
    mDisplay->SetSceneIndex(7);
    mDisplay->Rebuild();
    EXPECT_EQ(0, mDisplay->GetTagListSize(2)) << "a scene beyond the list";
    EXPECT_EQ(nullptr, mDisplay->GetTagAt(-1, 0));
}
