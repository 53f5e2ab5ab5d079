#pragma once
// KVNavBottomPaneController: the base of the models of the navigator's lower panes.

#include <string>
#include <vector>

#include "Common/Notify/KVSubject.h"
#include "Common/UI/KVCommandID.h"
#include "script/Scenes/KVScene.h"

class KVDynamicTable;
class KVMessageHandler;
class KVScriptPaneInterface;

// The face through which the navigator window refreshes a pane, has it commit edits in progress,
// tells it about script panes and exports the tab's table. A subject, so that the pane can be the
// sender of its messages (the colour panel answers the pane that asked it). Main thread only.
class KVNavBottomPaneController : public KVSubject {
public:
    // The command that a collaboration session may restrict: editing from the navigator.
    static constexpr int kCollabLockedEditCommand = KVCommandIDs::kCollabLockedEdit;

    ~KVNavBottomPaneController() override = default;

    virtual void RefreshData() = 0;
    virtual void CommitEdits() = 0;
    virtual void EditLostFocus() = 0;
    virtual void PaneDeactivated(KVScriptPaneInterface* pane) = 0;
    virtual void ScriptChanged() {}
    // Whether ScriptChanged ends by refreshing the pane's data as RefreshData does: its window
    // then refreshes the pane again only where something came between (edits committed).
    virtual bool RefreshesOnScriptChanged() const { return false; }
    virtual void AttachMessageHandler(KVMessageHandler*) {}
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    virtual int GetSceneIndexForPane(KVScriptPaneInterface*) { return 0; }
    virtual void PaneActivated(KVScriptPaneInterface*) {}
    // Whether a collaboration session on the pane's document keeps the navigator from editing it.
    virtual bool IsEditingDisabled() const;
    // Whether the navigator lets edits be written (the window may hold them back).
    virtual bool IsEditSaveEnabled() const { return true; }
    // Exports the table; a failure is shown as an alert with the export's message.
    void ExportToCSV(KVDynamicTable& table);

    // The scenes whose headings lie in the pane's first selected range, the scene holding its
    // start first; empty without a script pane or scenes.
    static std::vector<KVScene> GetSelectedScenes(KVScriptPaneInterface* pane);
};
