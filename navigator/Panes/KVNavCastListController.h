#pragma once
// KVNavCastListController: the model of the cast-list pane below the Scenes tab's table.

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVAttributedString.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavObservingPaneController.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Undo/KVSceneDataUndo.h"

// The cast of the current scene: its members (speaking or not), the selected character's arc
// beat, adding ("NEW CHARACTER", "NEW CHARACTER 2", ...), renaming and removing non-speaking
// characters (undo 1016) and storing an edited arc beat (undo 1028, its member added inside the
// same step). The table, buttons and arc-beat view are the platform's: the model keeps the
// selected row and the arc-beat text, a view subclass overrides the operations to show them.
// Main thread only.
class KVNavCastListController : public KVNavObservingPaneController {
public:
    static constexpr const char* kNewCharacter = KVCastListUtils::kNewCharacterName;

    KVNavCastListController() = default;
    KVNavCastListController(const KVNavCastListController&) = delete;
    KVNavCastListController& operator=(const KVNavCastListController&) = delete;
    ~KVNavCastListController() override;

    void RefreshData() override;
    void CommitEdits() override;
    void EditLostFocus() override { CommitEdits(); }
    void PaneDeactivated(KVScriptPaneInterface* pane) override { CommitArcBeat(pane); }
    void Notify(const KVNotification& notification) override;

    // ---- the writer's commands ----
    void AddNonSpeakingCharacter();
    void RemoveSelectedCharacter();
    // An edited name cell; a refused name is explained by an alert that does not wait, and the
    // cell is edited again once the alert is dismissed.
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    // Stores the arc-beat view's text for the current character of the current scene.
    void CommitArcBeat(KVScriptPaneInterface* pane);
    void SelectCharacter(const std::string& name);
    // The writer chose the character in the table: selects it, then posts "Navigator Speaking
    // Character Selected" or "Navigator Non-Speaking Character Selected" with its name (this pane
    // as the sender) by whether it speaks in the scene.
    void ChooseCharacter(const std::string& name);
    static constexpr const char* kSpeakingCharacterSelected = KVNotificationNames::kSpeakingCharacterSelected;
    static constexpr const char* kNonSpeakingCharacterSelected =
        KVNotificationNames::kNonSpeakingCharacterSelected;
    // Only a non-speaking member of the current scene may be renamed or removed.
    bool CanRenameCharacter(const std::string& name);

    void SetCharacter(int sceneIndex, const std::string& name);
    int GetSceneIndex() const { return mSceneIndex; }
    const std::string& GetCurrentName() const { return mName; }
    KVCastMemberList GetCastList();
    // The name of the first member numbered after "NEW CHARACTER" that the scene does not hold.
    static std::string MakeNewCharacterName(const KVCastMemberList& cast);

    // ---- controls (a view overrides these; call the base) ----
    virtual int GetSelectedRow() const { return mSelectedRow; }
    virtual void SelectRow(int row) { mSelectedRow = row; }
    virtual std::string GetNameAtRow(int row);
    virtual KVAttributedString GetArcBeat() const { return mArcBeat; }
    virtual void SetArcBeatText(const KVAttributedString& text) { mArcBeat = text; }
    virtual void EditCharacter(const std::string& name) { mEditing = name; }
    virtual void SetRemoveButtonEnabled(bool enabled) { mRemoveEnabled = enabled; }
    virtual void SetAddButtonEnabled(bool enabled) { mAddEnabled = enabled; }
    bool IsRemoveButtonEnabled() const { return mRemoveEnabled; }
    bool IsAddButtonEnabled() const { return mAddEnabled; }
    const std::string& GetEditedName() const { return mEditing; }

protected:
    std::vector<const char*> GetObservedNames() const override;

private:
    KVScene GetCurrentScene() const;
    std::string GetSelectedName();
    void ShowArcBeat(const std::string& name);
    void UpdateRemoveButton();

    std::string mName;
    int mSceneIndex = 0;
    bool mRecordUndoOnRename = true;
    bool mArcBeatStored = false;

    int mSelectedRow = -1;
    KVAttributedString mArcBeat;
    std::string mEditing;
    bool mRemoveEnabled = false;
    bool mAddEnabled = false;
    // Watched by what an alert does once it is dismissed: the pane may be gone by then.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};
