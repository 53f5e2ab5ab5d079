/*
 * Turns the navigator's messages into work on one table: a full rebuild, an update of the rows
 * named in the message, or only a move of the selection. Notify chooses between these. Full
 * rebuilds it asks for go through Refresh, which does nothing while mOpening is set and otherwise
 * ends by selecting the row that fits the active pane. mRowsCurrent and mBuiltFor record whether
 * the rows still match the script they were built for, which lets an activation skip the rebuild.
 */
#include "navigator/Tables/KVDynamic.h"

#include <string>
#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorNotifications.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"

namespace {

using namespace KVNavigatorNotifications;

constexpr const char* kUpdateFilter = KVNotificationNames::kNavigatorUpdateFilter;
using KVNotificationNames::kDualDialoguesRestored;
using KVNotificationNames::kNavigatorSelectedScene;

constexpr const char* kObservedNames[] = {
    kActiveDocumentChanged,
    kWindowActivated,
    kBufferedScriptChanged,
    "Scene Numbers Changed",
    "switch panel type",
    kBufferedSelectedSceneChanged,
    kPaneActivated,
    KVDynamicTableDelegate::kScenePropertiesChanged,
    KVScriptNoteMgr::kNoteDataUpdated,
    KVScriptNoteMgr::kAllNoteDataUpdated,
    KVSelectScriptNoteMessage::kName,
    kNavigatorSelectedScene,
    KVScript::kDocumentBeingOpened,
    KVScript::kDocumentFinishedOpening,
    kUpdateFilter,
    kDualDialoguesRestored,
    "Tag Manager Data Changed",
};

}  // namespace

KVDynamic::KVDynamic(std::shared_ptr<KVDynamicTable> table) : mTable(std::move(table)) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kObservedNames) center.AddObserver(this, name);
    // This observer is tied to the table's own sender, so that sorting one table does not stir the
    // KVDynamic of another.
    center.AddObserver(this, KVDynamicTable::kTableSortChanged, mTable->GetSubjectSender());
}

KVDynamic::~KVDynamic() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KVDynamic::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    const bool activation = name == kActiveDocumentChanged || name == kWindowActivated;
    if (activation && mRowsCurrent && !mOpening && mBuiltFor &&
        mBuiltFor == KVNavigatorPanes::GetActiveScript()) {
        UpdateFromActivePane();
        return;
    }
    // Messages that only move the selection leave the rows standing.
    const bool selection = name == kBufferedSelectedSceneChanged || name == kPaneActivated ||
                           name == KVSelectScriptNoteMessage::kName || name == kNavigatorSelectedScene;
    // Cleared before the work starts. Refresh sets it again after a rebuild, while a sort or a row
    // update leaves it false, so the next activation takes the full path.
    if (!selection) mRowsCurrent = false;
    if (name == kUpdateFilter) {
        mTable->SetFilter(notification.GetData());
        // Unlike the messages that go through RefreshIfShown, a new filter rebuilds even a hidden
        // table.
        Refresh();
    } else if (name == kBufferedSelectedSceneChanged || name == kPaneActivated) {
        // Only the active pane's own messages move the selection.
        UpdateFromPane(KVNavigatorPanes::AsScriptPane(notification.GetSender()), notification);
    } else if (name == KVSelectScriptNoteMessage::kName || name == kNavigatorSelectedScene) {
        // With no pane passed, the script and visibility checks of UpdateFromPane do not apply
        // here.
        mTable->SelectRowForNotification(notification, nullptr);
    } else if (name == KVDynamicTable::kTableSortChanged) {
        if (notification.GetSender() == mTable->GetSubjectSender()) UpdateFromActivePane();
    } else if (name == KVDynamicTableDelegate::kScenePropertiesChanged ||
               name == KVScriptNoteMgr::kNoteDataUpdated) {
        mTable->UpdateRows(name, notification.GetData());
        UpdateFromActivePane();
    } else if (name == kDualDialoguesRestored) {
        RefreshIfShown();
    } else if (name == KVScript::kDocumentBeingOpened) {
        mOpening = true;
    } else if (name == KVScript::kDocumentFinishedOpening) {
        // Only the hold ends here, with no rebuild. Messages heard meanwhile left mRowsCurrent
        // false, so a following activation cannot take the shortcut above.
        mOpening = false;
    } else {
        RefreshIfShown();
    }
}

// A table no one sees is not rebuilt for what it hears (a rebuild reads every scene of the script,
// laying out the whole text): showing the navigator refreshes its panel (ValidateAndRefresh).
void KVDynamic::RefreshIfShown() {
    if (!mTable->IsVisible()) {
        mRowsCurrent = false;
        return;
    }
    Refresh();
}

void KVDynamic::Refresh() {
    if (mOpening) return;
    mTable->Rebuild();
    // Read after Rebuild, which fetches the active script itself. Without a script the rows do not
    // count as current.
    mBuiltFor = mTable->GetScript();
    mRowsCurrent = mBuiltFor != nullptr;
    UpdateFromActivePane();
}

void KVDynamic::UpdateFromActivePane() {
    UpdateFromPane(KVNavigatorPanes::GetActiveScriptPane(), KVNotification(nullptr, nullptr));
}

void KVDynamic::UpdateFromPane(KVScriptPaneInterface* pane, const KVNotification& notification) {
    // The rows belong to the table's script, so a pane showing another script must not move the
    // selection.
    if (!pane || !pane->GetScript() || pane->GetScript() != mTable->GetScript()) return;
    if (mTable->IsVisible()) mTable->SelectRowForNotification(notification, pane);
}

void KVDynamic::ValidateAndRefresh() {
    // The script is fetched first, so that the scene list brought up to date is that of the script
    // Refresh then reads.
    mTable->UpdateScript();
    if (KVScript* script = mTable->GetScript(); script && script->AreScenesStale()) script->UpdateSceneList();
    Refresh();
}
