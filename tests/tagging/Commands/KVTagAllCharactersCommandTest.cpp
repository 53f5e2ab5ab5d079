// Tagging every speaker at once: once per scene, names as cues give them, one undo step.
#include "tagging/Commands/KVTagAllCharactersCommand.h"

#include <gtest/gtest.h>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "script/Text/KVSPText.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// A menu item that takes every setting and keeps none.
class Item : public KVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool) override {}
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return 0; }
};

// Reduces the text's tag numbers to a short list of offsets, so that each test can compare every
// tagged stretch at once and notice an extra one as well as a missing one.
class KVTagAllCharactersCommandTest : public TGTaggingFixture {
protected:
    // Offsets of the tagged stretches, as "start-end" joined by blanks.
    std::string TaggedStretches() {
        // One character for each text offset, with '.' where there is no tag.
        const std::string numbers = NumbersOf(*mText);
        std::string stretches;
        for (std::size_t i = 0; i < numbers.size();) {
            if (numbers[i] == '.') {
                ++i;
                continue;
            }
            // The end is exclusive, and each stretch is followed by a blank, which the expected
            // strings therefore end with: a tag on offsets 7, 8 and 9 gives "7-10 ". Only '.' ends
            // a stretch, so two different tags that touch would show as one.
            std::size_t end = i;
            while (end < numbers.size() && numbers[end] != '.') ++end;
            stretches += std::to_string(i) + "-" + std::to_string(end) + " ";
            i = end;
        }
        return stretches;
    }
};

}  // namespace

// BOB speaks twice in the first scene, so the cue at 15 stays untagged, while the one at 38 opens
// his part in the second scene. There the tag covers 38 to 41, the name without "(CONT'D)".
TEST_F(KVTagAllCharactersCommandTest, NamesAreTaggedAtTheirFirstCueOfEachScene) {
    // 0 "INT. A" 7 "BOB" 11 "Hi." 15 "bob (V.O.)" 26 "Yes." 31 "EXT. B" 38 "BOB (CONT'D)" 51 "ANN" 55 "Go."
    SetParagraphs({{"INT. A", SH},
                   {"BOB", C},
                   {"Hi.", D},
                   {"bob (V.O.)", C},
                   {"Yes.", D},
                   {"EXT. B", SH},
                   {"BOB (CONT'D)", C},
                   {"ANN", C},
                   {"Go.", D}});
    Manager().AddDefaultCategories();
    KVTagAllCharactersCommand command(*mScript);
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ("7-10 38-41 51-54 ", TaggedStretches());
    const KVTagCategory* cast = Manager().GetCastCategory(false);
    ASSERT_NE(nullptr, cast);
    EXPECT_NE(nullptr, Manager().FindDefinitionByName("BOB", cast->GetId(), false));
    EXPECT_NE(nullptr, Manager().FindDefinitionByName("ANN", cast->GetId(), false));
    EXPECT_EQ(2u, Manager().GetDefinitions().size()) << "names differing in case are one tag";
    // Both scenes carry the same tag ID, not two tags that share a name.
    EXPECT_EQ(IdsOf(NumberAt(7)), IdsOf(NumberAt(38)));
}

// The stretch before the first heading counts as a scene of its own: BOB is tagged at 0, passed
// over at 8, and tagged again at 19, after "INT. A" at 12.
TEST_F(KVTagAllCharactersCommandTest, TextBeforeTheFirstSceneIsWalkedToo) {
    SetParagraphs({{"BOB", C}, {"Hi.", D}, {"BOB", C}, {"INT. A", SH}, {"BOB", C}});
    KVTagAllCharactersCommand command(*mScript);
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ("0-3 19-22 ", TaggedStretches());
}

TEST_F(KVTagAllCharactersCommandTest, OneUndoTakesBackTagsTagsAndTheCastCategory) {
    SetParagraphs({{"INT. A", SH}, {"BOB", C}, {"Hi.", D}});
    // Starts the undo count afresh, so that the single step asserted below is the command's own.
    mDocument->ClearAll();
    KVTagAllCharactersCommand command(*mScript);
    ASSERT_TRUE(command.Execute());
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    // Compares the title from "Tag" onwards, ignoring what precedes it. If "Tag" is absent, find
    // returns npos and substr throws, which fails the test.
    EXPECT_EQ("Tag Characters", mDocument->GetUndoTitle().substr(mDocument->GetUndoTitle().find("Tag")));
    mDocument->Undo();
    // No category was added beforehand, so an empty list shows that the undone step included the
    // category too.
    EXPECT_TRUE(Manager().GetCategories().empty());
    EXPECT_TRUE(Manager().GetDefinitions().empty());
    EXPECT_EQ(std::string(NumbersOf(*mText).size(), '.'), NumbersOf(*mText));
}

TEST_F(KVTagAllCharactersCommandTest, TheMenuItemFollowsTagMode) {
    KVTagAllCharactersCommand command(*mScript);
    KVCommandUIObject item(std::make_shared<Item>());
    // Item keeps nothing, so the return value alone is checked. This first expectation relies on
    // tag mode being off when the test starts.
    EXPECT_FALSE(command.UpdateUI(item));
    KVTagMode::SetOn(true);
    EXPECT_TRUE(command.UpdateUI(item));
}
