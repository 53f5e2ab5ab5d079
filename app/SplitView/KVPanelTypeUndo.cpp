/*
 * Records a panel switch and turns it into an action that can be run in both directions.
 * RecordChange stores the split view, kind and mode, then builds the action when the panel
 * arrives. Undo runs that action, which also fills the reverse step, so redo goes through the same
 * code.
 */
#include "app/SplitView/KVPanelTypeUndo.h"

#include <utility>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/SplitView/KVChangePanelTypeCommand.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"

void KVPanelTypeUndo::RecordChange(int actionID, const void* data) {
    switch (actionID) {
        case KVChangePanelTypeCommand::kUndoSplitView:
            mSplitView = static_cast<KVSplitView*>(const_cast<void*>(data));
            break;
        case KVChangePanelTypeCommand::kUndoOldKind:
            // The value is copied, so the step doesn't depend on the caller's variable afterwards.
            mOldKind = *static_cast<const std::int16_t*>(data);
            break;
        case KVChangePanelTypeCommand::kUndoOldMode:
            mOldMode = *static_cast<const std::int32_t*>(data);
            break;
        case KVChangePanelTypeCommand::kUndoPanel:
            // The last change of the group: the step is complete.
            if (mSplitView)
                SetAction(MakeAction(mSplitView, mSplitView->GetLifetime(),
                                     *static_cast<const std::int16_t*>(data), mOldKind, mOldMode));
            break;
        default:
            break;
    }
}

std::unique_ptr<KVUndoObject> KVPanelTypeUndo::Undo() {
    auto reverse = std::make_unique<KVPanelTypeUndo>();
    RunAction(*reverse);
    return reverse;
}

KVUndoObject::Action KVPanelTypeUndo::MakeAction(KVSplitView* splitView, std::weak_ptr<const void> lifetime,
                                                 int panel, std::int16_t kind, std::int32_t mode) {
    return
        [splitView, lifetime = std::move(lifetime), panel, kind, mode](KVUndoObject&, KVUndoObject& reverse) {
            // Checked before splitView is touched, since the raw pointer dangles once the lifetime
            // has expired; reverse then gets no action.
            if (lifetime.expired()) return;
            // What the panel shows now is read before the switch, as it becomes the target of the
            // reverse. Undoing index cards back to script, for example, leaves a reverse that
            // shows index cards.
            const KVView* shown = panel == 2 ? splitView->GetSecondView() : splitView->GetFirstView();
            const auto shownKind = static_cast<std::int16_t>(shown ? shown->GetType() : 0);
            const std::int32_t shownMode = shown ? shown->GetDisplayMode() : 0;
            splitView->SetPanelType(panel, kind, mode);
            reverse.SetAction(MakeAction(splitView, lifetime, panel, shownKind, shownMode));
            KVNotificationCenter::GetInstance().PostNotification(KVSplitView::kSplitViewChanged,
                                                                 splitView->GetSubjectSender());
        };
}
