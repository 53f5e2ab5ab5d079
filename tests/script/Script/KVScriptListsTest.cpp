// The script's list items on its boards: adding, removing and finding them with undo, their
// rectangles and page goals, the board messages, the subscriber lists and the scroll origins.

#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Undo/KVBoardActions.h"
#include "tests/script/support/SCListTesting.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCScriptParts.h"

namespace {

using ScriptTesting::SCItemKindsScope;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCPartsFactory;
using ScriptTesting::SCPartsLog;
using ScriptTesting::SCScriptFixture;

// What the script asked of the boards, one line per call ("view <board type>", "rect <type>").
class RecordingBoardOperations : public KVDisplayBoardOperations {
public:
    // The map is keyed by the board's address, and a board that was never given an origin answers
    // a default point.
    KVGenericPoint<int> GetScrollOrigin(const KVDisplayBoard& board) override { return origins[&board]; }
    void SetScrollOrigin(KVDisplayBoard& board, const KVGenericPoint<int>& origin) override {
        origins[&board] = origin;
    }
    // The board may be null, and that is logged as well. The action it answers does nothing, so
    // undoing a recorded change never reaches a board through it.
    KVUndoObject::Action MakeUndoAction(KVDisplayBoard* board) override {
        calls.push_back(board ? "undo action " + std::to_string(board->type) : "undo action, no board");
        return [](KVUndoObject&, KVUndoObject&) {};
    }
    void RemoveItemView(KVDisplayBoard& board, const KVUUID&) override {
        calls.push_back("view " + std::to_string(board.type));
    }
    // Only logs the call. The rectangle itself is checked on the item's display item, which the
    // script sets on its own.
    void SetItemRect(KVDisplayBoard& board, KVItem&, const KVGenericRect<int>&) override {
        calls.push_back("rect " + std::to_string(board.type));
    }

    std::map<const KVDisplayBoard*, KVGenericPoint<int>> origins;
    std::vector<std::string> calls;
};

// Hands the script the recording operations in place of those that work on real board views; the
// other parts come from the base factory.
class BoardsFactory : public SCPartsFactory {
public:
    BoardsFactory(std::shared_ptr<SCPartsLog> log, RecordingBoardOperations& operations)
        : SCPartsFactory(std::move(log)), mOperations(operations) {}
    // The script gets a plain pointer to an object the fixture owns, which must outlive every
    // script made with this factory.
    KVDisplayBoardOperations* GetBoardOperations() override { return &mOperations; }

private:
    RecordingBoardOperations& mOperations;
};

// An open undo record that keeps every prepared change: its action id and its items.
class RecordingUndo : public KVUndoObject {
public:
    // The document takes ownership of the record, so the changes are written to the test's vector,
    // where they can be read after the record has been handed over.
    explicit RecordingUndo(std::vector<std::pair<int, KVScript::ListItems>>& changes)
        : KVUndoObject("lists"), mChanges(changes) {}
    void RecordChange(int actionID, const void* data) override {
        // The cast is unchecked: a change recorded while this group is open must carry ListItems.
        // The list is copied, so the entry doesn't depend on the caller's data afterwards.
        mChanges.emplace_back(actionID, *static_cast<const KVScript::ListItems*>(data));
    }

private:
    std::vector<std::pair<int, KVScript::ListItems>>& mChanges;
};

// Opens every test with a script, an extra beat board and an open undo group, and closes them in
// reverse.
class KVScriptListsTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mBeatBoardID = mScript->GetBoardIDForType(KVScript::kBeatListType);
        // The type 7 is only a label. The script's own boards log as 0 and 1, so the call log
        // tells this one apart from them.
        mBeatBoard = std::make_shared<KVDisplayBoard>(mLog, 7, *mScript);
        // The script already has one beat board, so this one gets index 1 of its kind. It shares
        // the ID of the beat list, which ties items of that list to it.
        mScript->AddDisplayBoard(KVScript::kBeatBoardType, mBeatBoard, mBeatBoardID);
        // The group is opened in the script's name, so EndUndo() has to be given the same script.
        mDocument->BeginUndo(std::make_unique<RecordingUndo>(mChanges), false, mScript.get());
    }
    void TearDown() override {
        // Has to come first, while the script that the group was opened for still exists.
        mDocument->EndUndo(mScript.get());
        // The items' texts live in the text engine, which goes with the fixture.
        mChanges.clear();
        mBeatBoard.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    // Answers a beat that is on the board and already has a display item, so that it has a
    // rectangle to change and a view to remove.
    std::shared_ptr<KVListItem> AddBeat() {
        int result = 0;
        std::shared_ptr<KVListItem> beat = mScript->CreateListItem(kBeatListItem, result);
        EXPECT_EQ(kListCreated, result);
        EXPECT_EQ(kListAdded, mScript->AddListItem(mBeatBoardID, beat));
        beat->GetOrCreateDisplayItem(mBeatBoardID, 0, mBeatBoard.get());
        // Drops the traces of the setup, so a test's expectations list only the calls and changes
        // it caused itself.
        mChanges.clear();
        mOperations.calls.clear();
        return beat;
    }
    // The action IDs in the order they were recorded; with no open group the list stays empty.
    std::vector<int> PreparedActions() const {
        std::vector<int> ids;
        for (const auto& [id, items] : mChanges) ids.push_back(id);
        return ids;
    }

    std::shared_ptr<SCPartsLog> mLog = std::make_shared<SCPartsLog>();
    // Declared before the factory below, which keeps a reference to it. Members are destroyed in
    // reverse order, so the reference stays valid as long as the factory exists.
    RecordingBoardOperations mOperations;
    KVScriptPartsFactoryScope mParts{std::make_unique<BoardsFactory>(mLog, mOperations)};
    SCItemKindsScope mKinds;
    std::vector<std::pair<int, KVScript::ListItems>> mChanges;
    std::unique_ptr<KVScript> mScript;
    KVUUID mBeatBoardID;
    std::shared_ptr<KVDisplayBoard> mBeatBoard;
};

TEST_F(KVScriptListsTest, BoardsAreFoundByTypeAndIndexAndAMissingIndexThrows) {
    EXPECT_EQ(KVScript::kBeatBoardType, mScript->GetDisplayBoard(KVScript::kBeatBoardType, 0)->type);
    EXPECT_EQ(mBeatBoard, mScript->GetDisplayBoard(KVScript::kBeatBoardType, 1));
    try {
        mScript->GetDisplayBoard(KVScript::kBeatBoardType, 2);
        // Reached only if the call above didn't throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Board for specified index does not exist!", error.what());
    }
    // The value 5 stands for a kind that has no boards, so even index 0 has to throw.
    EXPECT_THROW(mScript->GetDisplayBoard(static_cast<KVScript::BoardRegistryType>(5), 0),
                 std::runtime_error);
}

TEST_F(KVScriptListsTest, ANewScriptHasOneBeatBoard) {
    // The extra board was registered with the fixture's script only, so a second script must not
    // see it and index 1 is already too high.
    const std::unique_ptr<KVScript> fresh = MakeScript();
    EXPECT_EQ(KVScript::kBeatBoardType, fresh->GetDisplayBoard(KVScript::kBeatBoardType, 0)->type);
    try {
        fresh->GetDisplayBoard(KVScript::kBeatBoardType, 1);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Board for specified index does not exist!", error.what());
    }
}

TEST_F(KVScriptListsTest, AnAddedItemIsFoundOnItsBoardAndInItsTypedList) {
    int result = 0;
    std::shared_ptr<KVListItem> beat = mScript->CreateListItem(kBeatListItem, result);
    ASSERT_EQ(kListAdded, mScript->AddListItem(mBeatBoardID, beat));
    EXPECT_EQ(std::vector<int>{KVBoardAction::kNewItem}, PreparedActions());
    // The record holds the very item that was added, which is what undo needs to take it off
    // again.
    EXPECT_EQ(KVScript::ListItems{beat}, mChanges.front().second);
    EXPECT_EQ(std::vector<std::string>{"undo action 7"}, mOperations.calls);
    // The beat's content text must record its edits in the document's undo, and it is attached
    // when the item joins the script's board.
    EXPECT_EQ(mDocument, beat->FindValue(kContentAttributeKey)->GetValue()->GetUndoMgr());
    EXPECT_EQ(beat, mScript->FindListItem(beat->GetID(), mBeatBoardID));
    EXPECT_EQ(beat, mScript->FindItemInBoards(beat->GetID()));
    // Starts at a value that neither lookup below answers, so both the found type and the -1 for
    // an unknown ID must have been written by the call.
    int listType = -2;
    EXPECT_EQ(beat, mScript->FindListItemAnywhere(beat->GetID(), listType));
    EXPECT_EQ(kBeatListItem, listType);
    EXPECT_EQ(nullptr, mScript->FindListItemAnywhere(KVUUID::Create(), listType));
    EXPECT_EQ(-1, listType);
}

// Without an open undo group an added item records nothing and still joins its board, its lists
// and the document's undo; the next group records again.
TEST_F(KVScriptListsTest, AnItemAddedWithoutAnOpenGroupRecordsNothing) {
    // Closes the group that SetUp() opened; its changes are cleared so that the vector shows only
    // what follows.
    mDocument->EndUndo(mScript.get());
    mChanges.clear();
    int result = 0;
    std::shared_ptr<KVListItem> beat = mScript->CreateListItem(kBeatListItem, result);
    ASSERT_EQ(kListAdded, mScript->AddListItem(mBeatBoardID, beat));
    EXPECT_TRUE(PreparedActions().empty());
    EXPECT_EQ(beat, mScript->FindListItem(beat->GetID(), mBeatBoardID));
    EXPECT_EQ(mDocument, beat->FindValue(kContentAttributeKey)->GetValue()->GetUndoMgr());
    // Besides testing that recording resumes, this gives TearDown() an open group to end.
    mDocument->BeginUndo(std::make_unique<RecordingUndo>(mChanges), false, mScript.get());
    std::shared_ptr<KVListItem> next = mScript->CreateListItem(kBeatListItem, result);
    ASSERT_EQ(kListAdded, mScript->AddListItem(mBeatBoardID, next));
    EXPECT_EQ(std::vector<int>{KVBoardAction::kNewItem}, PreparedActions());
    EXPECT_EQ(KVScript::ListItems{next}, mChanges.front().second);
}

TEST_F(KVScriptListsTest, AnItemThatOutlivesItsScriptNoLongerRecordsInTheDocument) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    // The group names the script as its subject, so it ends before the script is destroyed.
    mDocument->EndUndo(mScript.get());
    mScript.reset();
    // The shared pointer keeps the beat alive past its script, so the script has to detach the
    // beat's text from the document when it goes.
    EXPECT_EQ(nullptr, beat->FindValue(kContentAttributeKey)->GetValue()->GetUndoMgr());
    // Brings back a script and an open group, because TearDown() expects both.
    mScript = MakeScript();
    mDocument->BeginUndo(std::make_unique<RecordingUndo>(mChanges), false, mScript.get());
}

TEST_F(KVScriptListsTest, AnItemForABoardWithoutListIsRefused) {
    int result = 0;
    std::shared_ptr<KVListItem> beat = mScript->CreateListItem(kBeatListItem, result);
    EXPECT_EQ(kListNotFound, mScript->AddListItem(KVUUID::Create(), beat));
    // The undo action is asked for before the list is looked up, so even a refused item leaves
    // this one entry, with no board.
    EXPECT_EQ(std::vector<std::string>{"undo action, no board"}, mOperations.calls);
    // An unknown list type answers null, and the reason comes back through the result argument.
    EXPECT_EQ(nullptr, mScript->CreateListItem(9, result));
    EXPECT_EQ(kListCreateFailed, result);
}

TEST_F(KVScriptListsTest, RemovingAnItemTakesItOffItsBoardWithUndo) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    mScript->RemoveListItem(mBeatBoardID, beat->GetID());
    EXPECT_EQ(std::vector<int>{KVBoardAction::kDeleteItem}, PreparedActions());
    EXPECT_EQ(KVScript::ListItems{beat}, mChanges.front().second);
    EXPECT_EQ(nullptr, mScript->FindListItem(beat->GetID(), mBeatBoardID));
    // One view goes, on the board the item was removed from, and no undo action is asked for,
    // unlike when an item is added.
    EXPECT_EQ(std::vector<std::string>{"view 7"}, mOperations.calls);
}

TEST_F(KVScriptListsTest, RemovingAnItemThatIsNotOnTheBoardDoesNothing) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    // First a known board with an unknown item, then the known item with an unknown board. Neither
    // may record a change or touch a view.
    mScript->RemoveListItem(mBeatBoardID, KVUUID::Create());
    mScript->RemoveListItem(KVUUID::Create(), beat->GetID());
    EXPECT_TRUE(mChanges.empty());
    EXPECT_TRUE(mOperations.calls.empty());
    EXPECT_EQ(beat, mScript->FindListItem(beat->GetID(), mBeatBoardID));
}

TEST_F(KVScriptListsTest, RemovingAnItemEverywhereTellsTheBoards) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    SCNotificationRecorder recorder({KVBeatStatusChangedMessage::kName});
    // Takes only the item's ID: the script finds the boards and typed lists that hold it.
    mScript->DeleteListItem(beat->GetID());
    EXPECT_EQ(std::vector<int>{KVBoardAction::kDeleteItem}, PreparedActions());
    int listType = 0;
    EXPECT_EQ(nullptr, mScript->FindListItemAnywhere(beat->GetID(), listType));
    EXPECT_EQ(1, recorder.Count(KVBeatStatusChangedMessage::kName));
    // Subscribers match on the sender, so the message has to come from the script's subject
    // sender.
    EXPECT_EQ(std::vector<const void*>{mScript->GetSubjectSender()}, recorder.senders);

    mScript->DeleteListItem(KVUUID::Create());
    // Both counts still stand at one from the first deletion, so the unknown ID added neither a
    // change nor a message.
    EXPECT_EQ(1u, mChanges.size());
    EXPECT_EQ(1, recorder.Count(KVBeatStatusChangedMessage::kName));
}

TEST_F(KVScriptListsTest, PageGoalsAreSnappedWithUndoAndAMessage) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    SCNotificationRecorder recorder({KVBeatStatusChangedMessage::kName});
    // The answer is the goal after snapping, not the one asked for: 2.93 is 23.44 eighths and
    // comes back as 23 eighths, 2.875.
    EXPECT_EQ(2.875, mScript->SetItemPageGoal(beat->GetID(), 2.93));
    EXPECT_EQ(std::vector<int>{KVBoardAction::kPageGoal}, PreparedActions());
    EXPECT_EQ(1, recorder.Count(KVBeatStatusChangedMessage::kName));
}

TEST_F(KVScriptListsTest, APageGoalOfAnUnknownItemAnswersNoPageGoalAndTellsNoOne) {
    SCNotificationRecorder recorder({KVBeatStatusChangedMessage::kName});
    // The -1.0 can't be mistaken for the goal that was asked for, which is 0.0.
    EXPECT_EQ(-1.0, mScript->SetItemPageGoal(KVUUID::Create(), 0.0));
    EXPECT_TRUE(mChanges.empty());
    EXPECT_EQ(0, recorder.Count(KVBeatStatusChangedMessage::kName));
}

TEST_F(KVScriptListsTest, WhileLoadingPageGoalsPostNothing) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    // Puts the script into its loading state, which the assertion confirms before silence is taken
    // as proof.
    Post(KVScript::kDocumentBeingOpened, mDocument);
    ASSERT_TRUE(mScript->IsLoading());
    SCNotificationRecorder recorder({KVBeatStatusChangedMessage::kName});
    // The answer 0.0 and not -1.0 shows that the item was found and its goal accepted; only the
    // message is held back.
    EXPECT_EQ(0.0, mScript->SetItemPageGoal(beat->GetID(), 0.0));
    EXPECT_EQ(0, recorder.Count(KVBeatStatusChangedMessage::kName));
}

TEST_F(KVScriptListsTest, ItemRectanglesKeepTheBeatBoardLimitsAndReachEveryBoard) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    // Too narrow and too tall on purpose. The right edge is 54, so a width of 180 would start at
    // -126 and is moved to 0. The bottom edge is 5005, so a height of 1000 starts at 4005.
    const KVGenericRect<int> asked(4, 5, 50, 5000);
    // The call answers the rectangle as asked; the limited one has to be read from the display
    // item.
    EXPECT_EQ(asked, mScript->SetItemRect(beat->GetID(), mBeatBoardID, asked));
    // The size is clamped keeping the requested far edges (x 4 + 50, y 5 + 5000); the card stays
    // on the canvas.
    EXPECT_EQ(KVGenericRect<int>(0, 4005, 180, 1000),
              mScript->GetItemDisplayItem(beat->GetID(), mBeatBoardID)->GetRect());
    // The script's own boards 0 and 1 are told too, not just the one whose ID was given.
    EXPECT_EQ((std::vector<std::string>{"rect 0", "rect 1", "rect 7"}), mOperations.calls);
}

TEST_F(KVScriptListsTest, RectanglesOfItemsOffTheBoardsChangeNothing) {
    std::shared_ptr<KVListItem> beat = AddBeat();
    const KVGenericRect<int> asked(4, 5, 50, 50);
    // An unknown item and then an unknown board: the caller gets its rectangle back unchanged, so
    // the answer alone doesn't tell whether anything was set.
    EXPECT_EQ(asked, mScript->SetItemRect(KVUUID::Create(), mBeatBoardID, asked));
    EXPECT_EQ(asked, mScript->SetItemRect(beat->GetID(), KVUUID::Create(), asked));
    EXPECT_TRUE(mOperations.calls.empty());
    EXPECT_EQ(nullptr, mScript->GetItemDisplayItem(beat->GetID(), KVUUID::Create()));
}

TEST_F(KVScriptListsTest, ScrollOriginsAreKeptByTheBoards) {
    mScript->SetBoardScrollPosition(mBeatBoardID, {30, 40});
    EXPECT_EQ(KVGenericPoint<int>(30, 40), mScript->GetBoardScrollPosition(mBeatBoardID));
    // There is no board to keep this origin, so it is dropped, and asking for an unknown board
    // answers a default point.
    mScript->SetBoardScrollPosition(KVUUID::Create(), {1, 2});
    EXPECT_EQ(KVGenericPoint<int>(), mScript->GetBoardScrollPosition(KVUUID::Create()));
}

TEST_F(KVScriptListsTest, EachListTypeHasOneSubscriberListUntilItIsRemoved) {
    EXPECT_EQ(mBeatBoardID, mScript->GetBoardIDForType(KVScript::kBeatListType));
    EXPECT_EQ(mBeatBoardID, mScript->GetFirstBoardIDOfType(KVScript::kBeatListType));
    EXPECT_EQ(KVScript::kBeatListType, mScript->GetBoardType(mBeatBoardID));
    EXPECT_NE(nullptr, mScript->GetBoardList(mBeatBoardID));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), mScript->GetListTypes());
    // Answers how many lists were removed, so the second call on the same ID gives 0 and not an
    // error.
    EXPECT_EQ(1, mScript->RemoveSubscriberList(mBeatBoardID));
    EXPECT_EQ(0, mScript->RemoveSubscriberList(mBeatBoardID));
    EXPECT_EQ(-1, mScript->GetBoardType(mBeatBoardID));
    // With the list gone, the lookup by type has nothing to answer but the nil ID, while the type
    // of the removed board is -1.
    EXPECT_EQ(KVUUID::Nil(), mScript->GetFirstBoardIDOfType(KVScript::kBeatListType));
    EXPECT_NE(mBeatBoardID, mScript->GetBoardIDForType(KVScript::kBeatListType));
}

TEST_F(KVScriptListsTest, AnItemMadeWithAnIdIsFiledInItsTypedList) {
    const KVUUID id = KVUUID::Create();
    // The caller chooses the ID here and no board is involved, so the item is looked up in its
    // typed list alone.
    std::shared_ptr<KVListItem> point = mScript->CreateListItemWithID(id, kStructurePointListItem);
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(id, point->GetID());
    EXPECT_EQ(point, mScript->GetList(kStructurePointListItem)->Find(id));
    EXPECT_EQ(nullptr, mScript->CreateListItemWithID(KVUUID::Create(), -1));
    // The list types run from 0 to 3, so 4 is the first value past the end and answers null, as
    // does creating an item of type -1.
    EXPECT_EQ(nullptr, mScript->GetList(4));
}

}  // namespace
