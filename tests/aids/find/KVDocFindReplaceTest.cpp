// The find window's engine: the element filter, on the elements' own names, over a screenplay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVSet.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/aids/find/AFFindFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Case = KVFindReplace::Case;
using Words = KVFindReplace::Words;
using Direction = KVFindReplace::Direction;
using Wrap = KVFindReplace::Wrap;

// The index of the Dialogue element's shown name in the program's string list.
constexpr int kDialogueNameIndex = 445;

class KVDocFindReplaceTest : public FindTesting::AFFindFixture {
protected:
    void SetUp() override {
        AFFindFixture::SetUp();
        Fill({{"dog one", A}, {"BOB", C}, {"dog two", D}, {"dog three", A}});
    }
    KVSet& ElementSet() { return mText->GetTextData().GetStringSet(); }
    std::vector<int> FindAll() {
        mEngine->Reset();
        mEngine->UpdateExcludedElements();
        std::vector<int> starts;
        while (mEngine->FindNext(KVString("dog"), Case::kIgnore, Words::kWhole, Direction::kForward,
                                 Wrap::kNever))
            starts.push_back(Selection().start);
        return starts;
    }
};

}  // namespace

TEST_F(KVDocFindReplaceTest, EveryElementIsSearchedUntilOneIsSwitchedOff) {
    EXPECT_EQ(FindAll(), (std::vector<int>{0, 12, 20}));
    EXPECT_TRUE(mEngine->GetExcludedElements().empty());
    // The names not yet in the set joined it switched on.
    EXPECT_TRUE(ElementSet().IsActive(KVString("Dialogue")));
}

TEST_F(KVDocFindReplaceTest, AMatchInAParagraphOfASwitchedOffElementIsSkipped) {
    ElementSet().Deactivate(KVString("Dialogue"));
    EXPECT_EQ(FindAll(), (std::vector<int>{0, 20}));
    EXPECT_EQ(mEngine->GetExcludedElements(), (std::vector<std::string>{"Dialogue"}));
    mEngine->Reset();
    mEngine->UpdateExcludedElements();
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("cat"), Case::kIgnore, Words::kWhole), 2);
    EXPECT_EQ(Content(), "cat one\rBOB\rdog two\rcat three");
}

TEST_F(KVDocFindReplaceTest, AnElementSetGivenToTheEngineServesInPlaceOfTheTexts) {
    KVSet own;
    own.Deactivate(KVString("Action"));
    FindTesting::AFScriptedFindReplace engine([this] { return mFront; }, &own);
    engine.Reset();
    engine.UpdateExcludedElements();
    ASSERT_TRUE(
        engine.FindNext(KVString("dog"), Case::kIgnore, Words::kAnywhere, Direction::kForward, Wrap::kNever));
    EXPECT_EQ(Selection().start, 12);
    EXPECT_FALSE(
        engine.FindNext(KVString("dog"), Case::kIgnore, Words::kAnywhere, Direction::kForward, Wrap::kNever));
}

// Before the mend the filter compared the excluded (own) names with the shown names, so where a
// shown name differs from the element's own, a switched-off element was searched all the same.
TEST_F(KVDocFindReplaceTest, TheFilterHoldsWhereAnElementsShownNameDiffersFromItsOwn) {
    std::string list = "##Korvel\n";
    for (int index = 0; index < kDialogueNameIndex; ++index) list += "k" + std::to_string(index) + "\n";
    list += "Dialog\n";
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    strings.LoadStringText(list);
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&strings);
    const KVElement* dialogue = mText->GetElementAt(KVRangeSpec(12));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->GetDisplayName(), "Dialog");
    ElementSet().Deactivate(KVString("Dialogue"));
    const std::vector<int> found = FindAll();
    KVStringResourceMgr::SetOverride(previous);
    EXPECT_EQ(found, (std::vector<int>{0, 20}));
}

TEST_F(KVDocFindReplaceTest, ARichTextHasNoElementFilter) {
    // The same engine over a text that is no screenplay text: nothing excluded.
    ElementSet().Deactivate(KVString("Action"));
    FolioTesting::FTTestPane plain(nullptr);
    mFront = &plain;
    mEngine->UpdateExcludedElements();
    EXPECT_TRUE(mEngine->GetExcludedElements().empty());
    EXPECT_EQ(mEngine->GetScriptText(), nullptr);
}
