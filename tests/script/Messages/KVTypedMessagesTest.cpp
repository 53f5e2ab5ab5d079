#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVMessageDispatcher.h"
#include "Common/Notify/KVMessageHandler.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVDidUpdateItem.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVNavigateScriptNoteNoScrollMessage.h"
#include "script/Messages/KVSelectCharacterArcMessage.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Messages/KVTabKeyMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Messages/KVWatermarkChangedMessage.h"

namespace {

// Stands in for a display board: only its address is carried.
struct FakeBoard {};

KVDisplayBoard* BoardAt(FakeBoard& board) {
    return reinterpret_cast<KVDisplayBoard*>(&board);
}

TEST(KVTypedMessagesTest, EachMessageHasItsNameAndNoDataString) {
    FakeBoard board;
    const KVUUID id = KVUUID::Create();
    std::vector<std::unique_ptr<KVMessage>> messages;
    messages.push_back(std::make_unique<KVWatermarkChangedMessage>("DRAFT"));
    messages.push_back(std::make_unique<KVTabKeyMessage>(true));
    messages.push_back(std::make_unique<KVNavigateSceneMessage>(3));
    messages.push_back(std::make_unique<KVSelectSceneMessage>(-1));
    messages.push_back(std::make_unique<KVSelectScriptNoteMessage>(7));
    messages.push_back(std::make_unique<KVNavigateScriptNoteMessage>(7));
    messages.push_back(std::make_unique<KVNavigateScriptNoteNoScrollMessage>(7));
    messages.push_back(std::make_unique<KVSelectCharacterArcMessage>("ANA"));
    messages.push_back(std::make_unique<KVBeatAddedMessage>(id));
    messages.push_back(std::make_unique<KVBeatRemovedMessage>());
    messages.push_back(std::make_unique<KVBeatSubToMessage>(std::list<KVUUID>{id, id}));
    messages.push_back(std::make_unique<KVUpdateBoardAddItemMessage>(std::list<KVUUID>{id}, BoardAt(board)));
    messages.push_back(std::make_unique<KVUpdateBoardShowBoardItem>(std::list<KVUUID>{}, nullptr));
    messages.push_back(std::make_unique<KVDidUpdateItem>(id, id));
    const char* const names[] = {
        "Watermark Changed",
        "Tab Key Received",
        "navigate scene",
        "Navigator Selected Scene",
        "Select ScriptNote",
        "Navigate ScriptNote",
        "Navigate ScriptNote, no scroll",
        "Select Character Arc",
        "Beat Status Changed",
        "Beat Status Changed",
        "Beat Status Changed",
        "Update Boards",
        "Update Boards",
        "Did update ListItem",
    };
    ASSERT_EQ(std::size(names), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(names[i], messages[i]->GetName());
        EXPECT_EQ("", messages[i]->GetData()) << names[i];
    }
}

TEST(KVTypedMessagesTest, PayloadsReadBackAsGiven) {
    EXPECT_EQ("DRAFT", KVWatermarkChangedMessage("DRAFT").GetWatermark());
    EXPECT_TRUE(KVTabKeyMessage(true).IsShiftDown());
    EXPECT_FALSE(KVTabKeyMessage(false).IsShiftDown());
    EXPECT_EQ(3, KVNavigateSceneMessage(3).GetSceneIndex());
    EXPECT_EQ(-1, KVSelectSceneMessage(-1).GetSceneIndex());  // no scene selected
    EXPECT_EQ(7, KVSelectScriptNoteMessage(7).GetNoteID());
    EXPECT_EQ(8, KVNavigateScriptNoteMessage(8).GetNoteID());
    EXPECT_EQ(9, KVNavigateScriptNoteNoScrollMessage(9).GetNoteID());
    EXPECT_EQ("ANA", KVSelectCharacterArcMessage("ANA").GetCharacterName());
    const KVUUID item = KVUUID::Create();
    const KVUUID board = KVUUID::Create();
    const KVDidUpdateItem updated(item, board);
    EXPECT_EQ(item, updated.GetItemID());
    EXPECT_EQ(board, updated.GetBoardID());
}

// Records the status and ids of every beat message it is notified of.
class BeatWatcher : public KVObserver {
public:
    BeatWatcher() {
        KVNotificationCenter::GetInstance().AddObserver(this, KVBeatStatusChangedMessage::kName);
    }
    ~BeatWatcher() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }

    void Notify(const KVNotification& notification) override {
        const auto* beat = dynamic_cast<const KVBeatStatusChangedMessage*>(notification.GetMessage());
        ASSERT_NE(nullptr, beat);
        statuses.push_back(beat->GetStatus());
        idCounts.push_back(beat->GetBeatIDs().size());
    }

    std::vector<std::string> statuses;
    std::vector<std::size_t> idCounts;
};

TEST(KVTypedMessagesTest, OneObserverOfBeatStatusReceivesAllThreeKindsAndTellsThemApart) {
    BeatWatcher watcher;
    const KVUUID beat = KVUUID::Create();
    const int script = 0;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    const KVBeatAddedMessage added(beat);
    const KVBeatRemovedMessage removed(std::list<KVUUID>{beat, KVUUID::Create()});
    const KVBeatSubToMessage relinked;
    for (const KVMessage* message : std::initializer_list<const KVMessage*>{&added, &removed, &relinked})
        centre.Dispatch(KVNotification(message, &script));
    EXPECT_EQ((std::vector<std::string>{"Beat Status Changed: Added", "Beat Status Changed: Removed",
                                        "Beat Status Changed: SubTo changed"}),
              watcher.statuses);
    EXPECT_EQ((std::vector<std::size_t>{1, 2, 0}), watcher.idCounts);
}

TEST(KVTypedMessagesTest, BoardUpdatesCarryTheirStatusItemsAndBoard) {
    FakeBoard board;
    const std::list<KVUUID> items{KVUUID::Create(), KVUUID::Create()};
    std::vector<std::shared_ptr<KVUpdateBoardMessage>> messages{
        std::make_shared<KVUpdateBoardAddItemMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardRemoveItemMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardDisplayChangeItemMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardSubToItemMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardInvalidateDisplayMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardDragItemsMessage>(items, BoardAt(board)),
        std::make_shared<KVUpdateBoardShowBoardItem>(items, BoardAt(board)),
    };
    const char* const statuses[] = {
        "Update Boards: Add",
        "Update Boards: Remove",
        "Update Boards: Display Changed",
        "UpdateBoards: SubordinateTo Changed",
        "Update Boards: Invalidate Display",
        "Update Boards: Items Dragged",
        "UpdateBoards: ShowBoardItem",
    };
    ASSERT_EQ(std::size(statuses), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(statuses[i], messages[i]->GetStatus());
        EXPECT_EQ(items, messages[i]->GetItemIDs());
        EXPECT_EQ(BoardAt(board), messages[i]->GetBoard());
    }
}

// Takes the Tab messages that its dispatcher routes to it.
class TabHandler : public KVMessageHandler {
public:
    TabHandler() { mMessageNames = {KVTabKeyMessage::kName}; }
    void HandleMessage(const KVMessage& message) override {
        shifts.push_back(dynamic_cast<const KVTabKeyMessage&>(message).IsShiftDown());
    }
    std::vector<bool> shifts;
};

TEST(KVTypedMessagesTest, TheTabMessageTravelsThroughAMessageDispatcher) {
    KVMessageDispatcher field;
    TabHandler handler;
    handler.SetDispatcher(&field);
    field.SendMessage(KVTabKeyMessage(false));
    field.SendMessage(KVTabKeyMessage(true));
    field.SendMessage(KVSelectSceneMessage(1));
    EXPECT_EQ((std::vector<bool>{false, true}), handler.shifts);
}

}  // namespace
