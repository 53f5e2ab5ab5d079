// How the story map follows its script: its build once the script has loaded, one scene bar per
// scene and one for the text before the first heading, the beats and structure points that join
// and leave with their page goals, and the board messages of a scene update.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVListItemType.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "tests/boards/StoryMap/SMStoryMapFixture.h"
#include "xml/Document/KVTextXMLDocument.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

class KVStoryMapSyncTest : public storymaptest::SMStoryMapFixture {
protected:
    void PostScriptChanged(const void* sender) {
        KVNotificationCenter::GetInstance().PostNotification(KVStoryMapDisplayBoard::kBufferedScriptChanged,
                                                             sender);
    }
    // Refills the text and lets the board hear of it as the navigator's tick tells it.
    void Refill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
        mPages->textLength = mScript->GetText()->GetTextSize();
        PostScriptChanged(mScript->GetSubjectSender());
    }
    std::vector<int> BarIndexes() const {
        std::vector<int> indexes;
        for (const std::shared_ptr<KVItem>& bar : ItemsOfType(kSceneListItem))
            indexes.push_back(bar->GetIndex());
        return indexes;
    }
};

struct PlaceholderCase {
    const char* name;
    std::vector<SCParagraph> paragraphs;
    std::vector<int> indexes;
};

class KVStoryMapPlaceholderTest : public KVStoryMapSyncTest,
                                  public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(KVStoryMapPlaceholderTest, OneBarStandsForTheTextBeforeTheFirstHeading) {
    MakeMap(GetParam().paragraphs, 10);
    mMap->RefreshDisplayArea(2100);
    EXPECT_EQ(GetParam().indexes, BarIndexes());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVStoryMapPlaceholderTest,
    ::testing::Values(
        PlaceholderCase{"Empty", {}, {}},
        PlaceholderCase{"NoHeadings", {{"Just action.", A}, {"More.", A}}, {-1}},
        PlaceholderCase{"HeadingFirst", {{"INT. A - DAY", SH}, {"x", A}, {"EXT. B - DAY", SH}}, {0, 1}},
        PlaceholderCase{"TextBefore", {{"Cold open.", A}, {"INT. A - DAY", SH}, {"x", A}}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVStoryMapSyncTest, TheFirstHeadingAtTheStartTakesTheWholeTextBarAway) {
    MakeMap({{"Just action.", A}}, 10);
    mMap->RefreshDisplayArea(2100);
    ASSERT_EQ((std::vector<int>{-1}), BarIndexes());
    const KVUUID placeholder = mMap->GetStackingOrder().back();
    boardtest::BDMessageRecorder recorder;
    Refill({{"INT. A - DAY", SH}, {"Just action.", A}});
    EXPECT_EQ((std::vector<int>{0}), BarIndexes());
    EXPECT_FALSE(mMap->ContainsItem(placeholder));
    EXPECT_TRUE(mMap->GetItem(placeholder)->IsMarkedForRemove());
    // The bar dropped before the renumbering is no removal of the update: the views redraw all.
    EXPECT_EQ((std::vector<std::string>{KVUpdateBoardStatus::kAdd, KVUpdateBoardStatus::kRemove,
                                        KVUpdateBoardStatus::kDisplayChanged,
                                        KVUpdateBoardStatus::kInvalidateDisplay}),
              recorder.messages);
    // A heading later in the text brings the bar back for the text before it.
    recorder.messages.clear();
    Refill({{"Cold open.", A}, {"INT. A - DAY", SH}, {"x", A}});
    EXPECT_EQ((std::vector<int>{-1, 0}), BarIndexes());
    EXPECT_EQ((std::vector<std::string>{KVUpdateBoardStatus::kAdd, KVUpdateBoardStatus::kRemove,
                                        KVUpdateBoardStatus::kDisplayChanged,
                                        KVUpdateBoardStatus::kInvalidateDisplay}),
              recorder.messages);
}

TEST_F(KVStoryMapSyncTest, ABufferedChangeFromAnotherSenderIsNoSceneUpdate) {
    MakeMap({{"INT. A - DAY", SH}}, 10);
    boardtest::BDMessageRecorder recorder;
    int other = 0;
    PostScriptChanged(&other);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(KVStoryMapSyncTest, ASaveBringsTheBarsUpToDateBeforeTheBufferedTick) {
    // A scene typed just before a save was missing from the saved story map.
    MakeMap({{"INT. A - DAY", SH}}, 10);
    mMap->RefreshDisplayArea(2100);
    ScriptTesting::FillParagraphs(*mScript, {{"INT. A - DAY", SH}, {"x", A}, {"EXT. B - NIGHT", SH}});
    mPages->textLength = mScript->GetText()->GetTextSize();
    ASSERT_EQ((std::vector<int>{0}), BarIndexes());
    KVNotificationCenter::GetInstance().PostNotification(KVTextXMLDocument::kWillSaveNotification);
    EXPECT_EQ((std::vector<int>{0, 1}), BarIndexes());
}

TEST_F(KVStoryMapSyncTest, SceneUpdatesKeepOneBarPerSceneOverRandomEdits) {
    // The differences are computed afresh from the two renumberings; every update must leave the
    // bars as a fresh build would make them.
    MakeMap({}, 20);
    mMap->RefreshDisplayArea(2100);
    std::mt19937 random(1048);
    boardtest::BDMessageRecorder recorder;
    for (int round = 0; round < 40; ++round) {
        std::vector<SCParagraph> paragraphs;
        if (random() % 3 == 0) {
            paragraphs.push_back({"Cold open.", A});
        }
        const int scenes = static_cast<int>(random() % 9);
        for (int n = 0; n < scenes; ++n) {
            paragraphs.push_back({"INT. PLACE " + std::to_string(n) + " - DAY", SH});
            paragraphs.push_back({std::string(1 + random() % 40, 'x'), A});
        }
        if (paragraphs.empty()) paragraphs.push_back({"Cold open.", A});
        const KVDisplayBoard::IDs before = mMap->GetStackingOrder();
        Refill(paragraphs);
        const bool placeholder = !paragraphs.empty() && paragraphs.front().type == A;
        std::vector<int> expected;
        if (placeholder) expected.push_back(-1);
        for (int n = 0; n < scenes; ++n) expected.push_back(n);
        ASSERT_EQ(expected, BarIndexes()) << round;
        const std::vector<std::shared_ptr<KVItem>> bars = ItemsOfType(kSceneListItem);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const int index = bars[i]->GetIndex();
            const int start = index == -1 ? 0 : mScript->GetSceneRange(index).start;
            const int end = index != -1  ? mScript->GetSceneRange(index).end
                            : scenes > 0 ? mScript->GetSceneRange(0).start
                                         : mPages->GetTextLength();
            const int x0 = mMap->PixelAtOffset(start);
            EXPECT_EQ(KVGenericRect<int>(50 + x0, 15, mMap->PixelAtOffset(end) - x0, 8), bars[i]->GetRect())
                << round << " bar " << i;
        }
        // No id is both removed and still on the board.
        const KVDisplayBoard::IDs after = mMap->GetStackingOrder();
        const std::set<KVUUID> now(after.begin(), after.end());
        for (const KVUUID& id : before) {
            if (now.contains(id)) continue;
            const std::shared_ptr<KVItem> gone = mMap->GetItem(id);
            EXPECT_TRUE(gone == nullptr || gone->IsMarkedForRemove());
        }
    }
}

TEST_F(KVStoryMapSyncTest, TheSetDifferencesKeepTheOrderOfTheirLists) {
    MakeMap({{"INT. A - DAY", SH}, {"x", A}, {"INT. B - DAY", SH}, {"y", A}}, 10);
    mMap->RefreshDisplayArea(2100);
    const std::vector<std::shared_ptr<KVItem>> bars = ItemsOfType(kSceneListItem);
    ASSERT_EQ(2u, bars.size());
    ScriptTesting::FillParagraphs(*mScript, {{"INT. A - DAY", SH},
                                             {"x", A},
                                             {"INT. B - DAY", SH},
                                             {"y", A},
                                             {"INT. C - DAY", SH},
                                             {"z", A},
                                             {"INT. D - DAY", SH}});
    mScript->ScriptChanged();
    const KVStoryMapDisplayBoard::SceneChanges grown = mMap->UpdateScenes();
    const std::vector<std::shared_ptr<KVItem>> after = ItemsOfType(kSceneListItem);
    ASSERT_EQ(4u, after.size());
    EXPECT_EQ((KVDisplayBoard::IDs{after[2]->GetListItem()->GetID(), after[3]->GetListItem()->GetID()}),
              grown.added);
    EXPECT_TRUE(grown.removed.empty());
    EXPECT_EQ((KVDisplayBoard::IDs{after[0]->GetListItem()->GetID(), after[1]->GetListItem()->GetID()}),
              grown.kept);
    ScriptTesting::FillParagraphs(*mScript, {{"INT. A - DAY", SH}});
    mScript->ScriptChanged();
    const KVStoryMapDisplayBoard::SceneChanges shrunk = mMap->UpdateScenes();
    EXPECT_TRUE(shrunk.added.empty());
    EXPECT_EQ((KVDisplayBoard::IDs{after[1]->GetListItem()->GetID(), after[2]->GetListItem()->GetID(),
                                   after[3]->GetListItem()->GetID()}),
              shrunk.removed);
    EXPECT_EQ((KVDisplayBoard::IDs{after[0]->GetListItem()->GetID()}), shrunk.kept);
}

TEST_F(KVStoryMapSyncTest, BeatsJoinAndLeaveWithTheirPageGoals) {
    MakeMap({{"INT. A - DAY", SH}}, 95);
    mMap->RefreshDisplayArea(2100);
    boardtest::BDMessageRecorder recorder;
    // Announced without a page goal: the beat stays off the map.
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, -1);
    mScript->PostBoardMessage(KVBeatAddedMessage(beat->GetID()));
    EXPECT_FALSE(mMap->ContainsItem(beat->GetID()));
    // The page goal brings it: a subordinate-to change adds it at its page.
    recorder.messages.clear();
    mScript->SetItemPageGoal(beat->GetID(), 12);
    ASSERT_TRUE(mMap->ContainsItem(beat->GetID()));
    EXPECT_EQ(mMap->GetItemRectAtPage(3, 12), mMap->GetItem(beat->GetID())->GetRect());
    EXPECT_NE(recorder.messages.end(), std::find(recorder.messages.begin(), recorder.messages.end(),
                                                 std::string(KVUpdateBoardStatus::kAdd)));
    // A new page goal moves it; the kept item is announced as changed.
    recorder.messages.clear();
    mScript->SetItemPageGoal(beat->GetID(), 30);
    EXPECT_EQ(mMap->GetItemRectAtPage(3, 30), mMap->GetItem(beat->GetID())->GetRect());
    EXPECT_NE(recorder.messages.end(), std::find(recorder.messages.begin(), recorder.messages.end(),
                                                 std::string(KVUpdateBoardStatus::kDisplayChanged)));
    // Without a page goal it leaves.
    mMap->SelectItem(beat);
    mScript->SetItemPageGoal(beat->GetID(), -1);
    EXPECT_FALSE(mMap->ContainsItem(beat->GetID()));
    EXPECT_EQ(0, mMap->GetSelectedCount());
}

TEST_F(KVStoryMapSyncTest, AnAnnouncedBeatWithAPageGoalJoinsAndADeletedOneLeaves) {
    MakeMap({{"INT. A - DAY", SH}}, 95);
    mMap->RefreshDisplayArea(2100);
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, -1);
    point->SetPageGoal(6);
    boardtest::BDMessageRecorder recorder;
    mScript->PostBoardMessage(KVBeatAddedMessage(point->GetID()));
    ASSERT_TRUE(mMap->ContainsItem(point->GetID()));
    EXPECT_EQ(mMap->GetItemRectAtPage(5, 6), mMap->GetItem(point->GetID())->GetRect());
    // The story map and the beat board both announce the item they took.
    EXPECT_EQ(2, std::count(recorder.messages.begin(), recorder.messages.end(), KVUpdateBoardStatus::kAdd));
    // Announced again: already there, nothing added.
    recorder.messages.clear();
    mScript->PostBoardMessage(KVBeatAddedMessage(point->GetID()));
    EXPECT_EQ((std::vector<std::string>{KVBeatStatus::kAdded}), recorder.messages);
    mScript->DeleteListItem(point->GetID());
    EXPECT_FALSE(mMap->ContainsItem(point->GetID()));
}

TEST_F(KVStoryMapSyncTest, ANewScriptsBoardIsBuiltAtOnceAndAnOpenedOnesOnceItHasLoaded) {
    // Before, a new script, which is never opened, never got its scene bars.
    std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    KVStoryMapDisplayBoard& map = StoryMapOf(*script);
    EXPECT_TRUE(map.IsInitialized());
    auto view = std::make_shared<boardtest::BDRecordingDelegate>();
    map.AddDelegate(view);
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.PostNotification(KVScript::kDocumentBeingOpened, static_cast<KVDocument*>(mDocument));
    ASSERT_TRUE(script->IsLoading());
    map.InitFromScript();
    EXPECT_TRUE(view->calls.empty());
    centre.PostNotification(KVScript::kDocumentFinishedOpening, static_cast<KVDocument*>(mDocument));
    centre.PostNotification(KVScript::kScriptIsLoaded, script->GetSubjectSender());
    EXPECT_EQ(1, std::count(view->calls.begin(), view->calls.end(), "will init"));
    EXPECT_EQ(1, std::count(view->calls.begin(), view->calls.end(), "did init"));
}

// Before, a new script's marker was made after its board was built and had no place (an empty
// rectangle, drawn nowhere) until the caret moved.
TEST_F(KVStoryMapSyncTest, ANewScriptsMarkerStandsAtTheCaretAsSoonAsItsBoardIsBuilt) {
    std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    KVStoryMapDisplayBoard& map = StoryMapOf(*script);
    ASSERT_TRUE(map.IsInitialized());
    const KVGenericRect<int> made = map.GetItem(map.GetScriptLocationID())->GetRect();
    EXPECT_FALSE(made.IsEmpty());
    // Where a buffered selection change puts it afresh.
    KVNotificationCenter::GetInstance().PostNotification(KVStoryMapDisplayBoard::kBufferedSelectionChanged,
                                                         nullptr);
    EXPECT_EQ(made, map.GetItem(map.GetScriptLocationID())->GetRect());
    EXPECT_EQ(map.GetLeftMargin() - 4, made.x);
}

TEST_F(KVStoryMapSyncTest, TheTargetLengthRebuildsThePagesAndPaginationRefreshes) {
    MakeMap({{"INT. A - DAY", SH}}, 95);
    mMap->RefreshDisplayArea(2100);
    boardtest::BDMessageRecorder recorder;
    mScript->SetTargetScriptLength(150);
    EXPECT_EQ(150, mMap->GetPageCount());
    EXPECT_NE(recorder.messages.end(), std::find(recorder.messages.begin(), recorder.messages.end(),
                                                 std::string(KVUpdateBoardStatus::kInvalidateDisplay)));
    mPages->pageCount = 200;
    KVNotificationCenter::GetInstance().PostNotification(KVStoryMapDisplayBoard::kBufferedPaginated,
                                                         mScript->GetSubjectSender());
    EXPECT_EQ(200, mMap->GetPageCount());
    // The selection's marker follows the buffered selection change.
    mPages->selection = {mPages->GetTextLength(), mPages->GetTextLength()};
    KVNotificationCenter::GetInstance().PostNotification(KVStoryMapDisplayBoard::kBufferedSelectionChanged,
                                                         nullptr);
    EXPECT_EQ(50 + 2000 - 4, mMap->GetItem(mMap->GetScriptLocationID())->GetRect().x);
}

}  // namespace

// The stacking list keeps its layers under any sequence of pushes, bring-forwards and drops: the
// order equals the one a plain walk of the layers gives for the same steps (this once rebuilt the
// whole list on every push, a paste of 100 cards walking a board of 600 a hundred times).
TEST_F(KVStoryMapSyncTest, PushesKeepEachLayerInTheOrderAWalkOfTheLayersGives) {
    MakeMap({{"INT. A - DAY", SH}, {"x", A}, {"EXT. B - DAY", SH}, {"y", A}}, 40);
    mMap->RefreshDisplayArea(2100);
    const KVDisplayBoard::IDs start = mMap->GetStackingOrder();
    std::vector<KVUUID> model(start.begin(), start.end());
    const auto layerOf = [&](const KVUUID& id) {
        return KVStoryMapDisplayBoard::LayerOf(mMap->GetListItem(id)->GetType());
    };
    // In front of the first entry of the same or a later layer, or behind the last of the same.
    const auto place = [&](const KVUUID& id, bool front) {
        std::erase(model, id);
        const int layer = layerOf(id);
        auto at = std::find_if(model.begin(), model.end(), [&](const KVUUID& other) {
            return front ? layerOf(other) >= layer : layerOf(other) > layer;
        });
        model.insert(at, id);
    };
    std::mt19937 random(20261231);
    std::vector<KVUUID> cards;
    for (int step = 0; step < 300; ++step) {
        const int action = cards.empty() ? 0 : static_cast<int>(random() % 5);
        if (action == 0) {
            const int type = random() % 2 == 0 ? kBeatListItem : kStructurePointListItem;
            const std::shared_ptr<KVListItem> card = NewListItem(type, -1);
            card->SetPageGoal(static_cast<double>(random() % 30));
            ASSERT_EQ(card->GetID(), mMap->AddListItemToMap(card));
            cards.push_back(card->GetID());
            place(card->GetID(), true);
        } else {
            const KVUUID id = cards[random() % cards.size()];
            if (action == 1 || action == 2) {
                mMap->PushListItemToFront(id);
                place(id, true);
            } else if (action == 3) {
                mMap->PushListItemToBack(id);
                place(id, false);
            } else {
                mMap->BringToFront(id);
                place(id, true);
            }
        }
        const KVDisplayBoard::IDs order = mMap->GetStackingOrder();
        ASSERT_EQ(model, std::vector<KVUUID>(order.begin(), order.end())) << "step " << step;
    }
}

// The story map takes the last view's scroll origin whatever its focus; the beat board the last
// view that has the focus.
TEST_F(KVStoryMapSyncTest, TheMapTakesTheLastViewsScrollOriginAndTheBeatBoardTheFocusedOnes) {
    MakeMap({{"INT. A - DAY", SH}}, 40);
    EXPECT_EQ(KVGenericPoint<int>(0, 0), mMap->GetActiveScrollPosition());
    KVBeatDisplayBoard& beats = BeatBoardOf(*mScript);
    auto focused = std::make_shared<boardtest::BDRecordingDelegate>();
    focused->active = true;
    focused->scrollOrigin = {100, 0};
    auto last = std::make_shared<boardtest::BDRecordingDelegate>();
    last->scrollOrigin = {300, 0};
    for (KVDisplayBoard* board : {static_cast<KVDisplayBoard*>(mMap), static_cast<KVDisplayBoard*>(&beats)}) {
        board->AddDelegate(focused);
        board->AddDelegate(last);
    }
    EXPECT_EQ(KVGenericPoint<int>(300, 0), mMap->GetActiveScrollPosition());
    EXPECT_EQ(KVGenericPoint<int>(100, 0), beats.GetActiveScrollPosition());
}

// The markers answer the colour well's entry and no other.
TEST_F(KVStoryMapSyncTest, TheMarkersHaveTheColourWellOfACard) {
    MakeMap({{"INT. A - DAY", SH}}, 40);
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, 3);
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 5);
    for (const auto& item : {beat, point}) {
        ASSERT_TRUE(mMap->ContainsItem(item->GetID()));
        const std::shared_ptr<KVItem> marker = mMap->GetItem(item->GetID());
        const KVAttributeControlSpec* well = marker->GetControlSpec("Color");
        ASSERT_NE(nullptr, well);
        EXPECT_EQ(-1, well->kind);
        EXPECT_EQ(12, well->font.GetSize());
        EXPECT_EQ(KVFontSpec::GetDefaultFontName(), well->font.GetName());
        EXPECT_EQ(nullptr, marker->GetControlSpec("Title"));
    }
}
