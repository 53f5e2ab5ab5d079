// List items: the attributes of each type, page goals, display items, change announcements and
// metadata.
#include "script/Lists/KVListItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemRegistry.h"
#include "script/Messages/KVDidUpdateItem.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/script/support/SCListTesting.h"

namespace {

using ScriptTesting::SCItemKindsScope;
using ScriptTesting::SCItemUpdates;

// Items make their body texts in the text engine.
using KVListItemTest = FolioTesting::FTTextFixture;

// Gathers the names through ForEachAttribute, the walk the item itself offers. The result is a
// set, so the order of the walk is not compared, and two attributes of one name would show up as
// one.
std::set<std::string> AttributeNames(const KVListItem& item) {
    std::set<std::string> names;
    item.ForEachAttribute(
        [&](const KVKeyBase& key, KVValueBase&) { names.insert(key.GetName().StdString()); });
    return names;
}

// One item type with the names its attributes must have. An empty set means the type is accepted
// by the constructor but gets no attributes.
struct AttributeCase {
    int type;
    std::set<std::string> names;
};

// Runs on the text fixture because types with a Content attribute hold a body text.
class KVListItemAttributesTest : public FolioTesting::FTTextFixture,
                                 public testing::WithParamInterface<AttributeCase> {};

// GetType answers the number given to the constructor even where no attributes belong to it: type
// 7 has an empty set and still answers 7.
TEST_P(KVListItemAttributesTest, TheTypeFixesTheAttributeSet) {
    const KVListItem item(GetParam().type);
    EXPECT_EQ(GetParam().names, AttributeNames(item));
    EXPECT_EQ(GetParam().type, item.GetType());
}

// Shared by types 0 and 2, which differ in number but carry the same attributes.
const std::set<std::string> kAllFive = {"Title", "Content", "PageGoal", "Color", "PageGoalLabel"};

// Types 1 and 3 carry parts of the full set, the colour alone or the page goal with its label. The
// types -1 and 7 show that an unknown number on either side gives an item without attributes, not
// an exception.
INSTANTIATE_TEST_SUITE_P(Types, KVListItemAttributesTest,
                         testing::Values(AttributeCase{0, kAllFive}, AttributeCase{1, {"Color"}},
                                         AttributeCase{2, kAllFive},
                                         AttributeCase{3, {"PageGoal", "PageGoalLabel"}},
                                         AttributeCase{-1, {}}, AttributeCase{7, {}}));

// The item is const and its values are still reachable through FindValue. No page goal is stored
// as -1.0, because 0.0 is a goal of its own.
TEST_F(KVListItemTest, ANewBeatStartsWhiteWithoutPageGoalOrTitleAndWithAnEmptyText) {
    const KVListItem item(kBeatListItem);
    EXPECT_EQ(KVColor::White, item.FindValue(kColorAttributeKey)->GetValue());
    EXPECT_EQ(-1.0, item.FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ("", item.FindValue(kTitleAttributeKey)->GetValue().StdString());
    EXPECT_EQ("", item.FindValue(kPageGoalLabelAttributeKey)->GetValue().StdString());
    // An empty text is still a text object, so the pointer is checked here and not the length.
    ASSERT_NE(nullptr, item.FindValue(kContentAttributeKey)->GetValue());
    EXPECT_EQ(KVSubordinateTo(), item.GetSubordinateTo());
    EXPECT_GT(item.GetCreationTime(), 0);
    // Creation times are kept in steps of 1000: 5000 would pass and 5001 would not.
    EXPECT_EQ(0, item.GetCreationTime() % 1000);
}

// FindValue answers a null pointer for an attribute the type lacks, so callers have to check
// before using the result. Keys match by more than their name: the lookalike is called "Title" too
// and finds nothing, while the shared key constant finds the value in the same item.
TEST_F(KVListItemTest, ASceneFindsNoTitleAndAKeyOfTheSameNameFindsNothing) {
    const KVListItem scene(kSceneListItem);
    EXPECT_EQ(nullptr, scene.FindValue(kTitleAttributeKey));
    const KVListItem beat(kBeatListItem);
    const KVAttributeKey<KVString> lookalike("Title");
    EXPECT_EQ(nullptr, beat.FindValue(lookalike));
    EXPECT_NE(nullptr, beat.FindValue(kTitleAttributeKey));
}

// A beat has attributes, so the walk does reach the call of the empty std::function, and that call
// throws std::bad_function_call.
TEST_F(KVListItemTest, AnEmptyFunctionCannotWalkTheAttributes) {
    const KVListItem item(kBeatListItem);
    EXPECT_THROW(item.ForEachAttribute(KVListItem::AttributeFunction()), std::bad_function_call);
}

// SetID does not report malformed text. It neither keeps the old id nor leaves a nil one but gives
// the item a fresh id, so a caller who needs the id from the text must compare afterwards.
TEST_F(KVListItemTest, IdsComeFromTheirTextOrAreNewWhenTheTextIsMalformed) {
    KVListItem item(kBeatListItem);
    const KVUUID id = KVUUID::Create();
    item.SetID(KVUUID::ToString(id));
    EXPECT_EQ(id, item.GetID());
    item.SetID(std::string("not an id"));
    EXPECT_NE(id, item.GetID());
    EXPECT_NE(KVUUID::Nil(), item.GetID());
}

// The stored number is expected in three places: the answer of SetPageGoal, the page goal value
// and the number of the link. A stored -1.0 goes with an empty label and a link of type kNone.
struct PageGoalCase {
    double page;
    double stored;
    int linkType;
    const char* label;
};

// Each case starts from a new beat, so no earlier goal, label or link can influence the result.
class KVListItemPageGoalTest : public FolioTesting::FTTextFixture,
                               public testing::WithParamInterface<PageGoalCase> {};

// The doubles are compared exactly, which works because a multiple of one eighth has an exact
// binary form. The value, its label and the link have to agree after one call, since SetPageGoal
// sets all of them.
TEST_P(KVListItemPageGoalTest, PagesSnapToTheNearestEighth) {
    KVListItem item(kBeatListItem);
    EXPECT_EQ(GetParam().stored, item.SetPageGoal(GetParam().page));
    EXPECT_EQ(GetParam().stored, item.FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ(GetParam().label, item.FindValue(kPageGoalLabelAttributeKey)->GetValue().StdString());
    EXPECT_EQ(GetParam().linkType, item.GetSubordinateTo().GetType());
    EXPECT_EQ(GetParam().stored, item.GetSubordinateToNumber());
}

// 2.93 is 23.44 eighths, which gives 23 and so 2.875. 2.9375 is 23.5 eighths, and the half goes up
// to 24, so 3.0. -0.01 would round to 0 but counts as no goal, because a negative number is not
// snapped. NaN ends the same way, and 0.0 remains a real goal with label and link.
INSTANTIATE_TEST_SUITE_P(Pages, KVListItemPageGoalTest,
                         testing::Values(PageGoalCase{0.0, 0.0, KVSubordinateTo::kPageGoal, "Page Goal:"},
                                         PageGoalCase{2.93, 2.875, KVSubordinateTo::kPageGoal, "Page Goal:"},
                                         PageGoalCase{2.9375, 3.0, KVSubordinateTo::kPageGoal, "Page Goal:"},
                                         PageGoalCase{-0.01, -1.0, KVSubordinateTo::kNone, ""},
                                         PageGoalCase{std::nan(""), -1.0, KVSubordinateTo::kNone, ""}));

// ClearPageGoal resets the value and the label in any case but takes away the link only if it is a
// page goal link. Here the link to a beat has replaced the one SetPageGoal made, so it has to
// survive.
TEST_F(KVListItemTest, ClearingAPageGoalKeepsALinkOfAnotherType) {
    KVListItem item(kStructurePointListItem);
    item.SetPageGoal(4.0);
    // The setter takes 3 before 7.0, while the constructor used in the comparison below takes 7.0
    // before 3.
    item.SetSubordinateTo(KVSubordinateTo::kBeat, 3, 7.0);
    item.ClearPageGoal();
    EXPECT_EQ(KVSubordinateTo(KVSubordinateTo::kBeat, 7.0, 3), item.GetSubordinateTo());
    EXPECT_EQ(-1.0, item.FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ("", item.FindValue(kPageGoalLabelAttributeKey)->GetValue().StdString());
}

// Without a page goal attribute there is nowhere to store the 2.0, so the answer is -1.0 and no
// link is made either. The link and the attribute never get out of step this way.
TEST_F(KVListItemTest, ASceneHasNoPageGoalToSet) {
    KVListItem scene(kSceneListItem);
    EXPECT_EQ(-1.0, scene.SetPageGoal(2.0));
    EXPECT_EQ(KVSubordinateTo(), scene.GetSubordinateTo());
}

// The two ids stand for boards; no board object is needed, since an item knows its boards by id
// alone. The fixture is built anew for each test, so the ids are new each time too.
class KVListItemBoardsTest : public FolioTesting::FTTextFixture {
protected:
    // Held for the whole test, since display items are made throughout it. Its list of made
    // classes shows which class the last display item came from.
    SCItemKindsScope mKinds;
    const KVUUID mFirst = KVUUID::Create();
    const KVUUID mSecond = KVUUID::Create();
};

// The boards are compared as a multiset: their order is free, but a board told twice would fail
// the test, which a plain set would hide. The item's id is recorded once for each announcement,
// hence twice for two boards.
TEST_F(KVListItemBoardsTest, AChangeIsAnnouncedOnceToEachShowingBoard) {
    KVListItem item(kBeatListItem);
    item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
    item.GetOrCreateDisplayItem(mSecond, 0, nullptr);
    // Made after the display items, so what it records comes from the change of the title alone.
    SCItemUpdates updates;
    item.FindValue(kTitleAttributeKey)->SetValue("Midpoint");
    const std::multiset<KVUUID> expected = {mFirst, mSecond};
    EXPECT_EQ(expected, std::multiset<KVUUID>(updates.boards.begin(), updates.boards.end()));
    EXPECT_EQ(std::vector<KVUUID>(2, item.GetID()), updates.items);
}

// On one board the count is one for the colour, two for the page goal with its label and one for
// the body, four in all. An attribute that SetPageGoal changed in addition would raise it.
TEST_F(KVListItemBoardsTest, EveryKindOfChangeIsAnnounced) {
    KVListItem item(kBeatListItem);
    item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
    SCItemUpdates updates;
    item.SetColor(KVColor::Red);
    item.SetPageGoal(1.0);  // the page goal and its label
    item.FindValue(kContentAttributeKey)->SetValue(std::make_shared<KVFolioText>());
    EXPECT_EQ(4u, updates.boards.size());
    EXPECT_EQ(KVColor::Red, item.FindValue(kColorAttributeKey)->GetValue());
}

// A filled text is stored and counted as a change of the item, and told to no board: a reader
// fills an item before anything shows it.
TEST_F(KVListItemBoardsTest, AFilledTextChangesTheItemAndAnnouncesNothing) {
    KVListItem item(kBeatListItem);
    item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
    SCItemUpdates updates;
    // A copy taken before the change; the counts are only compared for equality, so the test does
    // not depend on how far one change moves them.
    const KVListItem::ChangeCount before = item.GetChangeCount();
    item.FindValue(kTitleAttributeKey)->Fill("Midpoint");
    EXPECT_EQ("Midpoint", item.FindValue(kTitleAttributeKey)->GetValue().ToStdString());
    EXPECT_FALSE(item.GetChangeCount() == before);
    EXPECT_TRUE(updates.boards.empty());
    // The same text again is no change.
    const KVListItem::ChangeCount filled = item.GetChangeCount();
    item.FindValue(kTitleAttributeKey)->Fill("Midpoint");
    EXPECT_TRUE(item.GetChangeCount() == filled);
    // A store after it is heard as before.
    item.FindValue(kTitleAttributeKey)->SetValue("Climax");
    // Exactly one entry: the earlier Fill is not announced late, together with the first real
    // store.
    EXPECT_EQ(std::vector<KVUUID>{mFirst}, updates.boards);
}

// The announcements go to the boards that have a display item of this item. With none there is
// nobody to tell, although the title itself is stored.
TEST_F(KVListItemBoardsTest, AnItemOnNoBoardAnnouncesNothing) {
    KVListItem item(kBeatListItem);
    SCItemUpdates updates;
    item.FindValue(kTitleAttributeKey)->SetValue("Midpoint");
    EXPECT_TRUE(updates.boards.empty());
}

// Items are heard from their first display item on: changes before it announce nothing then or
// later, every change after it reaches the showing boards, also once the item left every board
// and was shown again, and for an item made with a body of its own (as a file's read makes it).
TEST_F(KVListItemBoardsTest, ChangesAreAnnouncedFromTheFirstDisplayItemOn) {
    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;
    // With false the item gets a null pointer and makes its own body value. With true it gets a
    // waiting one from outside, which must be heard just the same.
    for (const bool ownBody : {false, true}) {
        SCOPED_TRACE(ownBody);
        KVListItem item(kBeatListItem, KVUUID::Create(),
                        ownBody ? std::make_shared<BodyValue>(BodyValue::NewBody::kWaits) : nullptr);
        SCItemUpdates updates;
        item.FindValue(kTitleAttributeKey)->SetValue("Before");
        item.SetColor(KVColor::Red);
        EXPECT_TRUE(updates.boards.empty());
        item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
        // Making the display item is not a change of the item, so the board hears nothing of it.
        EXPECT_TRUE(updates.boards.empty());
        item.FindValue(kTitleAttributeKey)->SetValue("Shown");
        EXPECT_EQ(std::vector<KVUUID>{mFirst}, updates.boards);
        item.RemoveDisplayItem(mFirst);
        item.SetColor(KVColor::Blue);
        // The size stays 1, because the change to blue happens while the item is on no board.
        EXPECT_EQ(1u, updates.boards.size());
        item.GetOrCreateDisplayItem(mSecond, 0, nullptr);
        // The records add up over the whole pass, so the first board's entry is still there and
        // the second board's is added behind it.
        item.FindValue(kContentAttributeKey)->SetValue(std::make_shared<KVFolioText>());
        EXPECT_EQ((std::vector<KVUUID>{mFirst, mSecond}), updates.boards);
    }
}

// Every value of every type reports a change of its own to each board showing the item, whichever
// board showed it first.
TEST_F(KVListItemBoardsTest, EveryValueOfEveryTypeReachesEveryShowingBoard) {
    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;
    // Each type brings other values, so the walk below covers every value a type has instead of a
    // fixed list.
    for (const int type : {kBeatListItem, kSceneListItem, kStructurePointListItem, kScriptLocationListItem}) {
        SCOPED_TRACE(type);
        KVListItem item(type, KVUUID::Create(), std::make_shared<BodyValue>(BodyValue::NewBody::kWaits));
        item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
        item.GetOrCreateDisplayItem(mSecond, 0, nullptr);
        std::size_t values = 0;
        // The value arrives as its base class, so the casts pick a way to change it. A value of a
        // kind with no branch here would stay unchanged, no board would hear of it and the
        // comparison would fail, so a new kind of value needs its own branch.
        item.ForEachAttribute([&](const KVKeyBase& key, KVValueBase& value) {
            SCOPED_TRACE(key.GetName().StdString());
            // Made anew for each value, so one value's announcements cannot make up for another's
            // silence.
            SCItemUpdates updates;
            if (auto* text = dynamic_cast<KVAttributeValue<KVString>*>(&value)) {
                text->SetValue("Changed");
            } else if (auto* number = dynamic_cast<KVAttributeValue<double>*>(&value)) {
                // Changing the page goal through its value reports that value alone. SetPageGoal
                // would change the label too and tell each board twice.
                number->FromString("2");
            } else if (dynamic_cast<KVAttributeValue<KVColor>*>(&value)) {
                // The colour is changed through the item, not through the value the walk hands
                // out.
                item.SetColor(KVColor::Red);
            } else if (auto* body = dynamic_cast<BodyValue*>(&value)) {
                body->SetValue(std::make_shared<KVFolioText>());
            }
            const std::multiset<KVUUID> expected = {mFirst, mSecond};
            EXPECT_EQ(expected, std::multiset<KVUUID>(updates.boards.begin(), updates.boards.end()));
            ++values;
        });
        // Shows that the walk visited all the attributes; with an empty walk the checks inside
        // would never run and the test would pass for nothing.
        EXPECT_EQ(item.GetAttributes().size(), values);
    }
}

// One display item is kept for each board id. The kind matters only when it is made: the second
// call for the first board asks for kind 3 and gets the object of kind 0 back. For a beat, kind 0
// starts at 240 by 100 and kind 3 with an empty rectangle.
TEST_F(KVListItemBoardsTest, DisplayItemsAreMadeOncePerBoardWithTheirKindsFirstRectangle) {
    KVListItem item(kBeatListItem);
    const std::shared_ptr<KVItem> beat = item.GetOrCreateDisplayItem(mFirst, 0, nullptr);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 100), beat->GetRect());
    EXPECT_EQ(&item, beat->GetListItem());
    EXPECT_EQ(beat, item.GetOrCreateDisplayItem(mFirst, 3, nullptr));
    EXPECT_EQ(KVGenericRect<int>(), item.GetOrCreateDisplayItem(mSecond, 3, nullptr)->GetRect());
    EXPECT_EQ("KVStoryMapBeatItem", mKinds.made.back());
    EXPECT_EQ(2u, item.GetDisplayCount());
    item.RemoveDisplayItem(mFirst);
    // An id without a display item is ignored: the count afterwards is 1, from two less the one
    // removed before.
    item.RemoveDisplayItem(KVUUID::Create());
    EXPECT_EQ(nullptr, item.GetDisplayItem(mFirst));
    // The test's own shared pointer keeps the display item alive after its removal. Its link back
    // to the list item is cleared, so it cannot lead to an item that may be gone.
    EXPECT_EQ(nullptr, beat->GetListItem());
    EXPECT_EQ(1u, item.GetDisplayCount());
}

// The exception has to come before anything is stored under the board id. Otherwise the count
// would include an empty entry, and a later request with a good kind would find it.
TEST_F(KVListItemBoardsTest, AKindWithoutClassLeavesTheItemAsItWas) {
    KVListItem item(kBeatListItem);
    for (int kind : {1, 99, -1}) {
        try {
            item.GetOrCreateDisplayItem(mFirst, kind, nullptr);
            // Reached only if no exception came; the number names the kind that was wrongly
            // accepted.
            ADD_FAILURE() << kind;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ("create: key not registered", error.what());
        }
    }
    EXPECT_EQ(0u, item.GetDisplayCount());
}

// The first entry kept under a key stays. GetOrCreateMetaData fills a new one with a single line
// that ends in a line break, and a later SetMetaData for that key changes nothing.
TEST_F(KVListItemTest, MetadataIsMadeOnceWithATimestampAndNeverReplaced) {
    KVListItem item(kBeatListItem);
    const KVUUID key = KVUUID::Create();
    const std::shared_ptr<KVMetaData> made = item.GetOrCreateMetaData(key);
    ASSERT_EQ(1u, made->size());
    EXPECT_EQ('\n', made->front().back());
    item.SetMetaData(key, std::make_shared<KVMetaData>());
    EXPECT_EQ(made, item.GetOrCreateMetaData(key));
    const KVUUID other = KVUUID::Create();
    // A null pointer does not occupy the key, so the next SetMetaData for it still takes effect.
    item.SetMetaData(other, nullptr);
    auto kept = std::make_shared<KVMetaData>();
    item.SetMetaData(other, kept);
    EXPECT_EQ(kept, item.GetOrCreateMetaData(other));
}

}  // namespace

namespace {

using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

// A body given at construction is the item's own; one that waits is made once, on first use, and
// gets the undo manager it was given while it waited.
TEST_F(KVListItemTest, AGivenBodyIsTheItemsOwnAndAWaitingOneIsMadeOnceWhenFirstAskedFor) {
    const auto text = std::make_shared<KVFolioText>();
    const KVListItem given(kBeatListItem, KVUUID::Create(), std::make_shared<BodyValue>(text));
    EXPECT_EQ(text, given.FindValue(kContentAttributeKey)->GetValue());

    int made = 0;
    const auto body = std::make_shared<KVFolioText>();
    // The maker refers to the local counter and body, so both are declared before the item and
    // outlive it.
    KVListItem waiting(kStructurePointListItem, KVUUID::Create(), std::make_shared<BodyValue>([&] {
                           ++made;
                           return body;
                       }));
    BodyValue& value = *waiting.FindValue(kContentAttributeKey);
    KVUndoMgr undo;
    value.SetUndoMgr(&undo);
    EXPECT_FALSE(value.IsMade());
    EXPECT_EQ(0, made);
    EXPECT_EQ(body, value.GetValue());
    EXPECT_EQ(body, value.GetValue());
    EXPECT_TRUE(value.IsMade());
    EXPECT_EQ(1, made);
    EXPECT_EQ(&undo, body->GetUndoMgr());
    // Setting the manager to null on a made body reaches the body at once. The manager is declared
    // last and destroyed first, so without this step the body would go on pointing at it.
    value.SetUndoMgr(nullptr);
    EXPECT_EQ(nullptr, body->GetUndoMgr());
}

// Once a text has been stored, the waiting maker is dropped. The later GetValue must not run it,
// so the counter is read after that call.
TEST_F(KVListItemTest, ABodySetWhileAnotherWaitsReplacesItUnmade) {
    int made = 0;
    BodyValue value([&] {
        ++made;
        return std::make_shared<KVFolioText>();
    });
    const auto text = std::make_shared<KVFolioText>();
    value.SetValue(text);
    EXPECT_TRUE(value.IsMade());
    EXPECT_EQ(text, value.GetValue());
    EXPECT_EQ(0, made);
}

}  // namespace

namespace {

// A body stays a new value's body through what leaves its text as made (being made, an undo
// manager), and stops being one at the first change of its text, formats or settings (a view
// rectangle is one), an undo that takes the change back included, and when another text
// replaces it.
TEST_F(KVListItemTest, ABodyIsANewBodyUntilItsTextFormatsOrValueChange) {
    // One way to make a value, one step to take with it, and whether it still counts as a new body
    // afterwards.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BodyValue>()> make;
        std::function<void(BodyValue&, KVUndoMgr&)> step;
        bool newBody;
    };
    const auto made = [] { return std::make_unique<BodyValue>(); };
    const auto waits = [] { return std::make_unique<BodyValue>(BodyValue::NewBody::kWaits); };
    // The manager comes first so that the typing can be undone, which a later case does. The caret
    // is set to the start before typing because the text goes in at the selection.
    const auto typed = [](BodyValue& body, KVUndoMgr& undo) {
        body.SetUndoMgr(&undo);
        body.GetValue()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
        body.GetValue()->TypeText(KVString("x"));
    };
    const Case cases[] = {
        {"made", made, [](BodyValue&, KVUndoMgr&) {}, true},
        {"waiting", waits, [](BodyValue&, KVUndoMgr&) {}, true},
        {"waiting, then made", waits, [](BodyValue& body, KVUndoMgr&) { (void)body.GetValue(); }, true},
        {"given an undo manager", made, [](BodyValue& body, KVUndoMgr& undo) { body.SetUndoMgr(&undo); },
         true},
        {"given a view rectangle", made,
         [](BodyValue& body, KVUndoMgr&) {
             body.GetValue()->SetViewRect({0, 0, 200, 60});
         },
         false},
        {"typed into", made, typed, false},
        {"waiting, then typed into", waits, typed, false},
        {"typed into, then undone", made,
         [&](BodyValue& body, KVUndoMgr& undo) {
             // Reuses the typing step. The undo takes the letter out again, yet the body does not
             // become new once more: the answer depends on whether a change happened and not on
             // what the text now holds.
             typed(body, undo);
             undo.Undo();
         },
         false},
        {"made bold", made,
         [](BodyValue& body, KVUndoMgr&) {
             // A format alone is enough: no letter is typed, and no undo step is recorded either.
             body.GetValue()->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(0),
                                            KVFolioText::UndoRecording::kNone);
         },
         false},
        {"replaced by another text", made,
         [](BodyValue& body, KVUndoMgr&) { body.SetValue(BodyValue().GetValue()); }, false},
        {"replaced while waiting", waits,
         [](BodyValue& body, KVUndoMgr&) { body.SetValue(std::make_shared<KVFolioText>()); }, false},
        {"made by a maker of its own",
         [] {
             // The maker hands over a text taken from a new value, yet the answer is false,
             // without anyone having asked for the text. Only a value that makes its own body
             // counts as holding a new one.
             return std::make_unique<BodyValue>(BodyValue::BodyMaker([] { return BodyValue().GetValue(); }));
         },
         [](BodyValue&, KVUndoMgr&) {}, false},
    };
    for (const Case& c : cases) {
        // A manager for each case, so no undo step carries over. It is declared before the body
        // and therefore outlives it.
        KVUndoMgr undo;
        const std::unique_ptr<BodyValue> body = c.make();
        c.step(*body, undo);
        EXPECT_EQ(c.newBody, body->IsNewBody()) << c.name;
        body->SetUndoMgr(nullptr);
    }
}

// The order of the checks matters: GetValue makes the body, so it comes last, after IsMade has
// shown that the question alone did not.
TEST_F(KVListItemTest, AskingWhetherAWaitingBodyIsNewDoesNotMakeIt) {
    const BodyValue body(BodyValue::NewBody::kWaits);
    EXPECT_TRUE(body.IsNewBody());
    EXPECT_FALSE(body.IsMade());
    EXPECT_EQ(0, body.GetValue()->GetTextLength());
}

}  // namespace
