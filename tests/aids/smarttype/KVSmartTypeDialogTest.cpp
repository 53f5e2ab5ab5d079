// The SmartType lists dialog's logic over a screenplay's lists: edits in place, Cancel giving all
// six lists back, sorting that keeps actors and a stable order, rebuilding one list alone.

#include "aids/smarttype/KVSmartTypeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;

// Each test starts from one script and six hand-filled lists that partly disagree with it. The
// script has the single speaker ZED and the transition CUT TO:, while the lists hold MARY, bob and
// FADE OUT., so a rebuild shows. The lists live in mText's data, so NamesOf can read them through
// a new KVSmartTypeLists.
class SmartTypeDialogTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(
            *mScript,
            {{"INT. HOUSE - DAY", SH}, {"ZED", C}, {"Hi.", D}, {"ZED", C}, {"Yo.", D}, {"CUT TO:", T}});
        KVSmartTypeLists lists(*mText);
        lists.ReplaceList(List::kCharacters, {"MARY", "bob", "ZED"});
        lists.ReplaceList(List::kExtensions, {"(V.O.)"});
        lists.ReplaceList(List::kSceneIntros, {"INT", "EXT"});
        lists.ReplaceList(List::kLocations, {"HOUSE", "GARDEN"});
        lists.ReplaceList(List::kTimesOfDay, {"DAY"});
        lists.ReplaceList(List::kTransitions, {"FADE OUT."});
        // Actors are set by position, so this must follow ReplaceList: 0 is MARY, 1 is bob, and
        // ZED stays without one.
        mText->GetTextData().GetSmartTypeCharacters()[0].SetActor("Woman 1");
        mText->GetTextData().GetSmartTypeCharacters()[1].SetActor("Man 2");
    }
    Names NamesOf(List list) { return KVSmartTypeLists(*mText).GetNames(list); }
    std::vector<std::pair<std::string, std::string>> Cast() {
        std::vector<std::pair<std::string, std::string>> cast;
        for (const KVCharacter& character : mText->GetTextData().GetSmartTypeCharacters())
            cast.emplace_back(character.GetName(), character.GetActor());
        return cast;
    }
    // Entry i holds list number i + 1, so the transitions, list 6, are at index 5.
    std::vector<Names> All() {
        std::vector<Names> all;
        for (int list = 1; list <= 6; ++list) all.push_back(NamesOf(static_cast<List>(list)));
        return all;
    }
};

TEST_F(SmartTypeDialogTest, CancelGivesBackAllSixListsWithTheActors) {
    const std::vector<Names> before = All();
    const auto cast = Cast();
    KVSmartTypeDialog dialog(*mText);
    dialog.InsertEntry(0, "ANNA");
    dialog.DeleteEntry(1);
    dialog.AlphabetizeCurrentList();
    for (int list = 2; list <= 6; ++list) {
        dialog.SetCurrentListType(list);
        dialog.RebuildCurrentList();
        // List 2 is empty after its rebuild, since neither ZED cue has an extension, so here
        // ChangeEntry is also called with no entry 0 to change.
        dialog.ChangeEntry(0, "CHANGED");
    }
    // Without this check the restore below would pass even if none of the edits had reached the
    // text.
    ASSERT_NE(All(), before);
    dialog.RestoreLists();
    EXPECT_EQ(All(), before);
    EXPECT_EQ(Cast(), cast);
}

TEST_F(SmartTypeDialogTest, AlphabetizingKeepsEachActorAndEqualNamesInOrder) {
    KVSmartTypeDialog dialog(*mText);
    // Position 99 is past the three entries and is accepted. So is a name that differs from MARY
    // only in case, which AddToList would refuse.
    dialog.InsertEntry(99, "Mary");
    dialog.AlphabetizeCurrentList();
    using Cast = std::vector<std::pair<std::string, std::string>>;
    // The local alias hides the fixture's method of the same name, hence this->. Case is ignored
    // in the sort, or bob would come after ZED. MARY was there before Mary and stays ahead of it.
    EXPECT_EQ(this->Cast(), (Cast{{"bob", "Man 2"}, {"MARY", "Woman 1"}, {"Mary", ""}, {"ZED", ""}}));
}

TEST_F(SmartTypeDialogTest, RebuildingOneListLeavesTheOtherFive) {
    std::vector<Names> before = All();
    KVSmartTypeDialog dialog(*mText);
    dialog.SetCurrentListType(static_cast<int>(List::kTransitions));
    dialog.RebuildCurrentList();
    EXPECT_EQ(NamesOf(List::kTransitions), (Names{"CUT TO:"}));
    before[5] = {"CUT TO:"};
    EXPECT_EQ(All(), before);
}

TEST_F(SmartTypeDialogTest, EachListFollowsItsElementsCapitals) {
    KVElementList elements = mScript->GetElements();
    for (KVElement& element : elements.GetElements()) {
        // The bit is cleared on all elements first, so that afterwards the scene heading alone has
        // it. Lists 3, 4 and 5 come from headings and must answer true.
        std::int32_t style = element.GetFontSpec().GetStyle() & ~0x8000;
        if (element.GetTypeID() == SH) style |= 0x8000;
        element.GetFontSpec().SetStyle(style);
    }
    mText->SetElements(elements, KVElementRestyle{});
    KVSmartTypeDialog dialog(*mText);
    const std::vector<std::pair<int, bool>> expected = {{1, false}, {2, false}, {3, true},
                                                        {4, true},  {5, true},  {6, false}};
    for (const auto& [list, capitals] : expected) {
        dialog.SetCurrentListType(list);
        EXPECT_EQ(dialog.IsCurrentListUpperCase(), capitals) << list;
    }
    // The last valid choice was list 6, so an unknown number goes to the characters and does not
    // keep the former list.
    dialog.SetCurrentListType(42);
    EXPECT_EQ(dialog.GetCurrentListType(), List::kCharacters);
}

TEST_F(SmartTypeDialogTest, EntriesSetByNameFollowTheListsRule) {
    KVSmartTypeDialog dialog(*mText);
    dialog.SetCurrentListType(static_cast<int>(List::kExtensions));
    // The two differ only in case, so the second is dropped and the first spelling stays.
    dialog.SetCurrentListEntries({"(O.S.)", "(o.s.)"});
    EXPECT_EQ(NamesOf(List::kExtensions), (Names{"(O.S.)"}));
}

}  // namespace
