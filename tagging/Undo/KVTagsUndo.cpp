/*
 * Stores tag changes as typed copies and plays them backwards through the tag manager. The
 * installed maker builds a record holding the change it was handed; CopyData picks the type to
 * copy by the change id, and Reverse reads the same type back. While Undo runs, the manager's sink
 * is a fresh record, which thereby becomes the redo.
 */
#include "tagging/Undo/KVTagsUndo.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "FolioText/Text/KVFolioFormatBatch.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "tagging/Manager/KVTagManager.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kTagsUndoRefreshSeam[] = "tagging.KVTagsUndo.Refresh";
using RefreshActionSlot = KVSeamSlot<KVTagsUndo::Refresh, kTagsUndoRefreshSeam>;

// A void pointer carries no type, so T has to be the type the caller passes for the id; nothing
// here can check it.
template <class T>
KVTagsUndo::Data Copy(const void* data) {
    return *static_cast<const T*>(data);
}

// The data each change hands over, copied out of the caller's pointer.
std::optional<KVTagsUndo::Data> CopyData(int actionID, const void* data) {
    if (!data) return std::nullopt;
    // A new id has to be added both here and in Reverse; if the two disagree on its type, std::get
    // throws.
    switch (actionID) {
        case KVTagChange::kCategoryAdded:
        case KVTagChange::kCategoryChanged:
        case KVTagChange::kCategoryRemoved:
            return Copy<KVTagCategory>(data);
        case KVTagChange::kDefinitionAdded:
        case KVTagChange::kDefinitionChanged:
        case KVTagChange::kDefinitionRemoved:
            return Copy<KVTagDefinition>(data);
        case KVTagChange::kIdAppended:
        case KVTagChange::kIdRemoved:
            return Copy<KVTagNumberEntry>(data);
        case KVTagChange::kNumberCreated:
        case KVTagChange::kNumberRemoved:
            return Copy<KVTagNumberList>(data);
        case KVTagChange::kLinkRemoved:
        case KVTagChange::kLinkAdded:
            return Copy<KVTagLink>(data);
        case KVTagChange::kRangeNumberSet:
            return Copy<KVTaggedRun>(data);
        default:
            return std::nullopt;
    }
}

}  // namespace

KVTagsUndo::KVTagsUndo(KVSPText& text) : KVUndoObject(""), mText(&text) {}

void KVTagsUndo::RecordChange(int actionID, const void* data) {
    if (std::optional<Data> copy = CopyData(actionID, data)) mChanges.push_back({actionID, std::move(*copy)});
}

bool KVTagsUndo::RefersTo(const KVUndoable* undoable) const {
    return mText && (undoable == mText->GetUndoable() || undoable == mText->GetScript());
}

std::unique_ptr<KVUndoObject> KVTagsUndo::Undo() {
    auto reverse = std::make_unique<KVTagsUndo>(*mText);
    KVScript* script = mText->GetScript();
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager) return reverse;
    // The earlier sink is kept and put back at the end, since the new record belongs to the caller
    // once returned and the manager must not go on writing to it.
    KVUndoObject* const previous = manager->SetUndoSink(reverse.get());
    {
        mText->SuspendDrawing();
        const KVFolioFormatBatch batch(*mText);
        // Last first, because later changes can build on earlier ones: with a category added and
        // then a tag in it, the tag is removed before the category. The new record receives the
        // removals in that order, so its own Undo restores the category first.
        for (auto change = mChanges.rbegin(); change != mChanges.rend(); ++change) Reverse(*manager, *change);
        mText->ResumeDrawing(KVFolioText::Redraw::kYes);
    }
    manager->SetUndoSink(previous);
    // Called after the sink is restored, so that tag changes made by the refresh do not land in
    // the new record.
    if (const Refresh& refresh = RefreshActionSlot::Get()) refresh(*mText);
    return reverse;
}

void KVTagsUndo::Reverse(KVTagManager& manager, const Change& change) {
    const Data& data = change.data;
    switch (change.actionID) {
        case KVTagChange::kCategoryAdded:
            manager.RemoveCategory(std::get<KVTagCategory>(data).GetId());
            break;
        case KVTagChange::kCategoryChanged:
            // The record must hold the state from before the change, because that value is written
            // back as it stands; the same goes for a changed tag and for the number of a range.
            manager.ReplaceCategory(std::get<KVTagCategory>(data));
            break;
        case KVTagChange::kCategoryRemoved:
            manager.InsertCategory(std::get<KVTagCategory>(data));
            break;
        case KVTagChange::kDefinitionAdded:
            manager.RemoveDefinition(std::get<KVTagDefinition>(data));
            break;
        case KVTagChange::kDefinitionChanged:
            manager.ReplaceDefinition(std::get<KVTagDefinition>(data));
            break;
        case KVTagChange::kDefinitionRemoved:
            manager.InsertDefinition(std::get<KVTagDefinition>(data));
            break;
        case KVTagChange::kIdAppended:
            manager.EraseIdAt(std::get<KVTagNumberEntry>(data));
            break;
        case KVTagChange::kIdRemoved:
            manager.InsertIdAt(std::get<KVTagNumberEntry>(data));
            break;
        case KVTagChange::kNumberCreated:
            manager.EraseTagNumber(std::get<KVTagNumberList>(data).number);
            break;
        case KVTagChange::kNumberRemoved:
            manager.InsertTagNumber(std::get<KVTagNumberList>(data));
            break;
        case KVTagChange::kLinkRemoved:
            manager.InsertLink(std::get<KVTagLink>(data));
            break;
        case KVTagChange::kLinkAdded:
            manager.EraseLink(std::get<KVTagLink>(data));
            break;
        case KVTagChange::kRangeNumberSet: {
            const KVTaggedRun& run = std::get<KVTaggedRun>(data);
            manager.SetTagNumberOfRange(run.tagNumber, run.range);
            break;
        }
        default:
            break;
    }
}

KVTagsUndo::Refresh KVTagsUndo::SetRefresh(Refresh refresh) {
    return std::exchange(RefreshActionSlot::Get(), std::move(refresh));
}

void KVTagsUndo::InstallMaker() {
    KVKorvelFolioUndo::SetTagsUndoMaker(
        [](KVSPText& text, int changeID, const void* data) -> std::shared_ptr<KVUndoObject> {
            // Each call makes a record of its own. An id CopyData does not know still gives a
            // record, but an empty one.
            auto record = std::make_shared<KVTagsUndo>(text);
            record->RecordChange(changeID, data);
            return record;
        });
}
