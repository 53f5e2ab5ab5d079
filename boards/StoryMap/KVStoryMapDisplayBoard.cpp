#include "boards/StoryMap/KVStoryMapDisplayBoard.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Script/KVScript.h"
#include "xml/Document/KVTextXMLDocument.h"

KVStoryMapDisplayBoard::KVStoryMapDisplayBoard() {
    KVNotificationCenter::GetInstance().AddObserver(this, KVTextXMLDocument::kWillSaveNotification);
}

KVStoryMapDisplayBoard::~KVStoryMapDisplayBoard() = default;

void KVStoryMapDisplayBoard::SetScript(KVScript* script) {
    if (!script) return;
    KVDisplayBoard::SetScript(script);
    const KVUUID id = script->GetBoardIDForType(kStoryMapBoard);
    SetBoardList(id, script->GetBoardList(id));
    KVNotificationCenter::GetInstance().AddObserver(this, KVBeatStatusChangedMessage::kName,
                                                    script->GetSubjectSender());
    SetInitialized();
}

void KVStoryMapDisplayBoard::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == KVTextXMLDocument::kWillSaveNotification) {
        SaveActiveScrollPosition();
        return;
    }
    if (name != KVBeatStatusChangedMessage::kName) {
        KVDisplayBoard::Notify(notification);
        return;
    }
    const auto* message = dynamic_cast<const KVBeatStatusChangedMessage*>(notification.GetMessage());
    if (!GetScript() || !message) return;
    if (message->GetStatus() == KVBeatStatus::kAdded) {
        for (const KVUUID& id : message->GetBeatIDs())
            if (!ContainsItem(id)) CreateItem(GetListItem(id));
    } else if (message->GetStatus() == KVBeatStatus::kRemoved) {
        for (const KVUUID& id : message->GetBeatIDs())
            if (ContainsItem(id) && !AcceptsItem(id)) RemoveItem(id);
    }
}

std::shared_ptr<KVItem> KVStoryMapDisplayBoard::CreateItem(std::shared_ptr<KVListItem> item) {
    KVScript* script = GetScript();
    if (!script || !item) return nullptr;
    if (item->GetType() != kBeatListItem && item->GetType() != kStructurePointListItem) return nullptr;
    const int kind = item->GetType() == kBeatListItem ? kBeatMarkerKind : kStructurePointMarkerKind;
    const std::shared_ptr<KVItem> marker = item->GetOrCreateDisplayItem(GetBoardID(), kind, this);
    const int result = script->AddListItem(GetBoardID(), item);
    if ((result == kListAdded || result == kListAlreadyPresent) && !ContainsItem(item->GetID()))
        PushListItemToBack(item->GetID());
    return marker;
}
