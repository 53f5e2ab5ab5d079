// The SmartType manager as the screenplay text offers it keys: leaving a heading, cue or
// transition adds its parts to the lists, as the element's switch allows; no key is taken.

#include "aids/smarttype/KVSmartTypeMgrImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;

// Every test starts from the same five paragraphs and empty lists, so a name found later was put
// there by the keys or list edits of the test itself. The manager is called directly and not
// through the text, so an offered Return or Tab that it declines splits no paragraph and the
// indexes stay good for the next offer.
class SmartTypeMgrImpTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, mParagraphs);
        KVSmartTypeLists lists(*mText);
        for (int number = 1; number <= 6; ++number) lists.ReplaceList(static_cast<List>(number), {});
    }

    // The key offered with the caret at the end of the paragraph of that index.
    bool Offer(int paragraph, const KVKeyEvent& key) {
        const int start = ScriptTesting::ParagraphStarts(mParagraphs)[static_cast<std::size_t>(paragraph)];
        // The size counts bytes, which equals the caret's distance into the paragraph only while
        // the paragraphs above hold plain ASCII.
        mText->SetSelection(
            KVRangeSpec(start +
                        static_cast<int>(mParagraphs[static_cast<std::size_t>(paragraph)].text.size())),
            KVFolioText::CaretDisplay::kHidden);
        // The keys are constant members offered repeatedly, so each offer hands over its own copy.
        KVKeyEvent received(key);
        // The element is looked up at the caret, so the selection has to be set first.
        KVTextKeyEvent event(received, mText->GetElementAt(KVRangeSpec(mText->GetSelection().start)), *mText);
        return mManager.HandleKey(event);
    }
    // A new lists object over the text reads what the text holds, not what the manager keeps
    // between keys.
    Names NamesOf(List list) { return KVSmartTypeLists(*mText).GetNames(list); }

    const std::vector<ScriptTesting::SCParagraph> mParagraphs = {
        {"INT. HOUSE - DAY", SH}, {"BOB (V.O.)", C}, {"Hello.", D}, {"CUT TO:", T}, {"He waits.", A}};
    KVSmartTypeMgrImp mManager{KVSmartTypeMgrImp::Switches{}};
    const KVKeyEvent mReturn{KVKey(KVKey::kEnter)};
    // The third flag is Shift.
    const KVKeyEvent mShiftReturn{false, false, true, 0, KVKey(KVKey::kEnter)};
    const KVKeyEvent mTab{KVKey(KVKey::kTab)};
};

TEST_F(SmartTypeMgrImpTest, ReturnLeavingAParagraphAddsItsParts) {
    EXPECT_FALSE(Offer(0, mReturn));
    EXPECT_FALSE(Offer(1, mReturn));
    EXPECT_FALSE(Offer(3, mReturn));
    // Action has no list, and the exact comparisons below would show a stray entry from it.
    EXPECT_FALSE(Offer(4, mReturn));
    EXPECT_EQ(NamesOf(List::kSceneIntros), (Names{"INT"}));
    EXPECT_EQ(NamesOf(List::kLocations), (Names{"HOUSE"}));
    EXPECT_EQ(NamesOf(List::kTimesOfDay), (Names{"DAY"}));
    EXPECT_EQ(NamesOf(List::kCharacters), (Names{"BOB"}));
    EXPECT_EQ(NamesOf(List::kExtensions), (Names{"(V.O.)"}));
    EXPECT_EQ(NamesOf(List::kTransitions), (Names{"CUT TO:"}));
}

TEST_F(SmartTypeMgrImpTest, ShiftReturnAndSwitchedOffElementsAddNothing) {
    EXPECT_FALSE(Offer(0, mShiftReturn));
    EXPECT_EQ(NamesOf(List::kLocations), (Names{}));
    // The first switch is the characters' one, so the cue now adds nothing while headings still
    // do.
    mManager.SetSwitches({false, true, true});
    EXPECT_FALSE(Offer(1, mReturn));
    EXPECT_EQ(NamesOf(List::kCharacters), (Names{}));
    // The heading that Shift-Return left out is added by a plain Return.
    EXPECT_FALSE(Offer(0, mReturn));
    EXPECT_EQ(NamesOf(List::kLocations), (Names{"HOUSE"}));
}

TEST_F(SmartTypeMgrImpTest, TabLeavingAParagraphAddsItsParts) {
    EXPECT_FALSE(Offer(1, mTab));
    EXPECT_EQ(NamesOf(List::kCharacters), (Names{"BOB"}));
    // The cue is left a second time, and a name already listed is not added twice.
    EXPECT_FALSE(Offer(1, mTab));
    EXPECT_EQ(NamesOf(List::kCharacters), (Names{"BOB"}));
}

TEST(SmartTypeSwitchesTest, DefaultsWithoutStoredValues) {
    const KVSmartTypeMgrImp::Switches switches;
    EXPECT_TRUE(switches.characters);
    EXPECT_TRUE(switches.sceneHeadings);
    EXPECT_TRUE(switches.transitions);
}

}  // namespace

namespace {

// The manager keeps the last text's index; a list changed through other code between two keys
// (the lists dialog renaming an entry) is seen all the same.
TEST_F(SmartTypeMgrImpTest, KeptListsFollowChangesMadeBetweenKeys) {
    EXPECT_FALSE(Offer(0, mReturn));
    KVSmartTypeLists(*mText).ReplaceList(List::kLocations, {"GARAGE", "HOUSE", "ROAD"});
    KVSmartTypeLists(*mText).ReplaceInLists("HOUSE", "BARN");
    // This writes to the text's data directly, past the lists object, so no call on that object
    // announces the change.
    mText->GetTextData().GetSmartTypeLocations().emplace_back("FIELD");
    // HOUSE was renamed to BARN, so the heading's location is missing again and goes to the end,
    // after FIELD.
    EXPECT_FALSE(Offer(0, mReturn));
    EXPECT_EQ(NamesOf(List::kLocations), (Names{"GARAGE", "BARN", "ROAD", "FIELD", "HOUSE"}));
    // The entry just added is known too, so the same heading changes nothing.
    EXPECT_FALSE(Offer(0, mReturn));
    EXPECT_EQ(NamesOf(List::kLocations), (Names{"GARAGE", "BARN", "ROAD", "FIELD", "HOUSE"}));
}

}  // namespace
