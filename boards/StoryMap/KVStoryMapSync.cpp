// How the story map follows its script: the scene bars, and the beats and structure points that
// join and leave it with their page goals.

#include <unordered_set>
#include <utility>

#include <boost/functional/hash.hpp>

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapPageSource.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Script/KVScript.h"

namespace {

using IDSet = std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>>;

// The ids of `of` that are (or are not) in `in`, in the order of `of`: a hash set, so the
// difference is linear in the number of scene bars.
KVDisplayBoard::IDs Filter(const KVDisplayBoard::IDs& of, const IDSet& in, bool keepMembers) {
    KVDisplayBoard::IDs result;
    for (const KVUUID& id : of)
        if (in.contains(id) == keepMembers) result.push_back(id);
    return result;
}

}  // namespace

bool KVStoryMapDisplayBoard::BelongsOnMap(const std::shared_ptr<KVListItem>& item) {
    if (!item) return false;
    if (item->GetType() == kSceneListItem) return true;
    return item->GetSubordinateToNumber() >= 0.0;
}

bool KVStoryMapDisplayBoard::IsListItemShown(const KVUUID& id) const {
    return BelongsOnMap(GetListItem(id));
}

std::shared_ptr<KVItem> KVStoryMapDisplayBoard::MakeMarker(const std::shared_ptr<KVListItem>& item) {
    if (!item) return nullptr;
    const int kind = item->GetType() == kBeatListItem ? kBeatMarkerKind : kStructurePointMarkerKind;
    return item->GetOrCreateDisplayItem(GetBoardID(), kind, this);
}

std::shared_ptr<KVItem> KVStoryMapDisplayBoard::CreateItem(std::shared_ptr<KVListItem> item) {
    KVScript* script = GetScript();
    if (!script || !item) return nullptr;
    if (item->GetType() != kBeatListItem && item->GetType() != kStructurePointListItem) return nullptr;
    const std::shared_ptr<KVItem> marker = MakeMarker(item);
    const int result = script->AddListItem(GetBoardID(), item);
    // At the back of its layer, so that items read in stacking order keep it.
    if ((result == kListAdded || result == kListAlreadyPresent) && !ContainsItem(item->GetID()))
        PushListItemToBack(item->GetID());
    return marker;
}

std::shared_ptr<KVListItem> KVStoryMapDisplayBoard::NewItem(int kind, int sceneIndex) {
    KVScript* script = GetScript();
    if (!script) return nullptr;
    int type = kNoListItemType;
    int displayKind = 0;
    switch (kind) {
        case -1:
        case 1:
        case 4:
            type = kSceneListItem;
            displayKind = kSceneBarKind;
            break;
        case 0:
        case 3:
            type = kBeatListItem;
            displayKind = kBeatMarkerKind;
            break;
        case 2:
        case 5:
            type = kStructurePointListItem;
            displayKind = kStructurePointMarkerKind;
            break;
        case 6:
            type = kScriptLocationListItem;
            displayKind = kScriptLocationKind;
            break;
        default:
            return nullptr;
    }
    int result = 0;
    std::shared_ptr<KVListItem> item = script->CreateListItem(type, result);
    if (result != kListCreated || !item) return item;
    const std::shared_ptr<KVItem> display = item->GetOrCreateDisplayItem(GetBoardID(), displayKind, this);
    if (display && (kind == 1 || kind == -1)) display->SetIndex(sceneIndex);
    script->AddListItem(GetBoardID(), item);
    return item;
}

KVUUID KVStoryMapDisplayBoard::AddListItemToMap(const std::shared_ptr<KVListItem>& item) {
    KVScript* script = GetScript();
    if (!script || !item) return KVUUID::Nil();
    if (item->GetType() != kBeatListItem && item->GetType() != kStructurePointListItem) return KVUUID::Nil();
    MakeMarker(item);
    if (script->AddListItem(GetBoardID(), item) != kListAdded) return KVUUID::Nil();
    PushListItemToFront(item->GetID());
    script->PostBoardMessage(KVBeatAddedMessage(item->GetID()));
    return item->GetID();
}

int KVStoryMapDisplayBoard::SyncWholeScriptScene() {
    KVScript* script = GetScript();
    if (!script) return 0;
    KVUUID placeholder = KVUUID::Nil();
    for (const SceneBar& bar : GetSceneBars()) {
        const std::shared_ptr<KVItem> item = bar.item.lock();
        if (item && item->GetIndex() == -1) {
            placeholder = bar.id;
            break;
        }
    }
    const bool present = placeholder != KVUUID::Nil();
    bool needed = false;
    if (script->GetSceneCount() == 0) {
        needed = script->GetText() && script->GetPagedText()->GetTextSize() > 0;
    } else {
        const KVGenericRange<int> first = script->GetSceneRange(0);
        needed = first.start != KVGenericRange<int>().start && first.start > 0;
    }
    if (present && !needed) {
        if (const std::shared_ptr<KVItem> item = GetItem(placeholder)) item->SetMarkedForRemove(true);
        UnSelectItem(placeholder, true);
        DropEntry(placeholder);
        return -1;
    }
    if (!present && needed) {
        if (const std::shared_ptr<KVListItem> item = NewItem(1, -1)) PushListItemToFront(item->GetID());
        return 1;
    }
    return present ? 2 : 0;
}

void KVStoryMapDisplayBoard::NumberSceneBars(std::vector<KVUUID>* numbered) {
    KVScript* script = GetScript();
    if (!script) return;
    // Bars that stand as the last numbering left them keep their numbers.
    if (!numbered && NumberingStands()) return;
    const int made = SyncWholeScriptScene();
    const int count = script->GetSceneCount();
    int index = made > 0 ? -1 : 0;
    if (numbered) numbered->reserve(GetSceneBars().size());
    for (const SceneBar& bar : GetSceneBars()) {
        if (const std::shared_ptr<KVItem> item = bar.item.lock()) item->SetIndex(index);
        ++index;
        if (numbered) numbered->push_back(bar.id);
    }
    for (; index < count; ++index)
        if (const std::shared_ptr<KVListItem> item = NewItem(1, index)) PushListItemToBack(item->GetID());
    mNumberedStacking = GetStackingList().GetChangeCount();
    mNumberedSceneCount = count;
    mNumberedWholeScript = made > 0;
}

KVDisplayBoard::IDs KVStoryMapDisplayBoard::RenumberSceneItems() {
    std::vector<KVUUID> numbered;
    NumberSceneBars(&numbered);
    return {numbered.begin(), numbered.end()};
}

void KVStoryMapDisplayBoard::SyncItems() {
    KVScript* script = GetScript();
    if (!script || !IsInitialized()) return;
    // Bars that stand as numbered have none to make or drop.
    const bool barsStand = NumberingStands();
    const int made = barsStand ? 0 : SyncWholeScriptScene();
    const int count = script->GetSceneCount();
    int index = barsStand ? count : made > 0 ? -1 : 0;
    // In stacking order: the beats and structure points without a page goal, then the scene bars
    // beyond the scene count.
    std::vector<std::pair<KVUUID, std::shared_ptr<KVItem>>> leaving;
    for (const int type : {kBeatListItem, kStructurePointListItem})
        for (const KVUUID& id : EntriesOfType(type))
            if (const std::shared_ptr<KVListItem> item = GetListItem(id); item && !BelongsOnMap(item))
                leaving.emplace_back(id, item->GetDisplayItem(GetBoardID()));
    static const std::vector<SceneBar> kNoBars;
    for (const SceneBar& bar : barsStand ? kNoBars : GetSceneBars()) {
        const std::shared_ptr<KVItem> item = bar.item.lock();
        if (!item) continue;
        if (index >= count)
            leaving.emplace_back(bar.id, item);
        else
            ++index;
    }
    IDs dropped;
    for (const auto& [id, display] : leaving) {
        UnSelectItem(id, true);
        if (display) display->SetMarkedForRemove(true);
        dropped.push_back(id);
    }
    if (!dropped.empty()) {
        InvalidateBadges();
        for (const KVUUID& id : dropped) EraseFromStacking(id);
        for (const KVUUID& id : dropped)
            ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.RemoveItem(*this, id); });
    }
    for (; index < count; ++index)
        if (const std::shared_ptr<KVListItem> item = NewItem(1, index)) PushListItemToBack(item->GetID());
}

KVDisplayBoard::IDs KVStoryMapDisplayBoard::AddBeats(const KVBeatStatusChangedMessage& message) {
    IDs added;
    KVScript* script = GetScript();
    if (!script) return added;
    for (const KVUUID& id : message.GetBeatIDs()) {
        int type = kNoListItemType;
        const std::shared_ptr<KVListItem> item = script->FindListItemAnywhere(id, type);
        if (!item || item->GetSubordinateToNumber() < 0.0 || ContainsItem(id)) continue;
        if (type != kBeatListItem && type != kStructurePointListItem) continue;
        const std::shared_ptr<KVItem> display = MakeMarker(item);
        if (!display) continue;
        SetItemRect(*display, GetItemRectAtPage(display->GetKind(), item->GetSubordinateToNumber()));
        const int result = script->AddListItem(GetBoardID(), item);
        if (result != kListAdded && result != kListAlreadyPresent) continue;
        PushListItemToFront(id);
        added.push_back(id);
    }
    if (!added.empty()) RefreshArea();
    return added;
}

KVDisplayBoard::IDs KVStoryMapDisplayBoard::RemoveBeats(const KVBeatStatusChangedMessage& message) {
    IDs removed;
    for (const KVUUID& id : message.GetBeatIDs()) {
        if (!ContainsItem(id) || IsListItemShown(id)) continue;
        InvalidateBadges();
        RemoveItem(id);
        UnSelectItem(id, true);
        removed.push_back(id);
    }
    if (!removed.empty()) {
        UnSelectAll();
        RefreshArea();
    }
    return removed;
}

KVStoryMapDisplayBoard::SubordinateChanges KVStoryMapDisplayBoard::ApplySubordinateChanges() {
    SubordinateChanges changes;
    KVScript* script = GetScript();
    if (!script) return changes;
    std::vector<std::shared_ptr<KVListItem>> items;
    for (const int type : {kBeatListItem, kStructurePointListItem})
        if (const std::shared_ptr<KVItemList> list = script->GetList(type))
            for (const auto& [id, item] : std::as_const(*list).GetItemMap())
                if (item) items.push_back(item);
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a->GetID() < b->GetID(); });
    for (const std::shared_ptr<KVListItem>& item : items) {
        const KVUUID id = item->GetID();
        const bool shown = BelongsOnMap(item);
        if (ContainsItem(id) && shown) {
            changes.kept.push_back(id);
            UpdateItemPosition(item);
        } else if (ContainsItem(id)) {
            UnSelectItem(id, true);
            script->RemoveListItem(GetBoardID(), id);
            // The script tells the board views; the stacking list is the board's own.
            InvalidateBadges();
            if (ContainsItem(id)) RemoveItem(id);
            changes.removed.push_back(id);
        } else if (shown) {
            const KVUUID added = AddListItemToMap(item);
            if (added != KVUUID::Nil()) changes.added.push_back(added);
        }
    }
    changes.changed = !changes.added.empty() || !changes.removed.empty() || !changes.kept.empty();
    return changes;
}

void KVStoryMapDisplayBoard::OnBeatStatus(const KVBeatStatusChangedMessage& message) {
    const std::string status = message.GetStatus();
    if (status == KVBeatStatus::kAdded) {
        const IDs added = AddBeats(message);
        if (!added.empty()) PostItemsAdded(added);
        KVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, GetSubjectSender());
    } else if (status == KVBeatStatus::kRemoved) {
        RemoveBeats(message);
    } else if (status == KVBeatStatus::kSubToChanged) {
        const SubordinateChanges changes = ApplySubordinateChanges();
        if (!changes.changed) return;
        if (!changes.added.empty()) PostItemsAdded(changes.added);
        if (!changes.removed.empty()) PostItemsRemoved(changes.removed);
        if (!changes.kept.empty()) PostItemsDisplayChanged(changes.kept);
    }
}

// The three differences are short walks over hash sets on the calling thread: a thread per
// difference would cost more than the work, and a failure to start one would escape the
// notification centre's posting loop.
KVStoryMapDisplayBoard::SceneChanges KVStoryMapDisplayBoard::UpdateScenes() {
    return UpdateSceneBars(true);
}

KVStoryMapDisplayBoard::SceneChanges KVStoryMapDisplayBoard::UpdateSceneBars(bool withKept) {
    // Bars that stand as numbered (an edit inside the scenes) stay: only beats and structure
    // points that lost their page goals may leave.
    if (!withKept && NumberingStands()) {
        SyncItems();
        return {};
    }
    const std::uint64_t stacked = GetStackingList().GetChangeCount();
    std::vector<KVUUID> standing;
    NumberSceneBars(&standing);
    SyncItems();
    // No bar made or dropped (an edit inside the scenes): the same bars, numbered already.
    if (GetStackingList().GetChangeCount() == stacked)
        return {{}, {}, withKept ? IDs(standing.begin(), standing.end()) : IDs()};
    const IDs before(standing.begin(), standing.end());
    const IDs after = RenumberSceneItems();
    const IDSet beforeSet(before.begin(), before.end());
    const IDSet afterSet(after.begin(), after.end());
    return {Filter(after, beforeSet, false), Filter(before, afterSet, false), Filter(after, beforeSet, true)};
}

// A change of the scenes themselves (a bar made or dropped, the one for the text before the first
// heading included) shows the whole map again; an edit inside the scenes shows again only the
// bars it moved or whose look it changed, which the display change names.
void KVStoryMapDisplayBoard::OnScriptChanged() {
    const std::uint64_t stacked = GetStackingList().GetChangeCount();
    const SceneChanges changes = UpdateSceneBars(false);
    const bool scenesChanged =
        stacked != GetStackingList().GetChangeCount() || !changes.added.empty() || !changes.removed.empty();
    PostItemsAdded(changes.added);
    PostItemsRemoved(changes.removed);
    RefreshDisplayArea(-1);
    // The kept bars the placement changed: the bars it changed that were not just added.
    const IDSet added(changes.added.begin(), changes.added.end());
    PostItemsDisplayChanged(Filter(GetChangedBars(), added, false));
    if (scenesChanged && changes.removed.empty())
        PostBoardMessage(KVUpdateBoardInvalidateDisplayMessage({}, this));
}
