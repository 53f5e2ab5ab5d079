#pragma once
// The commands of a scene pane: cut, copy, paste and clear of whole scenes, select all, font,
// insert new scene and scene colour.

#include "Common/Graphics/KVColor.h"
#include "Common/UI/KVCommandImp.h"

class KVScenePane;

// Base of the scene pane's commands: it keeps the pane (borrowed) and reads everything else from
// it when it runs. Its own Execute and UpdateUI do nothing and answer false.
class KVScenePaneCommand : public KVCommandImp {
public:
    explicit KVScenePaneCommand(KVScenePane* pane) : mPane(pane) {}
    bool Execute() override { return false; }
    bool UpdateUI(KVCommandUIObject&) override { return false; }

protected:
    KVScenePane* GetPane() const { return mPane; }

private:
    KVScenePane* mPane;
};

// Cut, copy and clear are enabled when the first selected scene has text.
class KVScenePaneCutCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    // The selected scenes to the clipboard and out of the script (undo 1004); the scene that moved
    // into the last removed one's place is selected.
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

class KVScenePaneCopyCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

class KVScenePaneClearCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    // As cut, without the clipboard (undo 1000).
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

// Enabled when the clipboard holds scenes and a scene is selected or the script has none.
class KVScenePanePasteCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    // The clipboard's scenes after the last selected scene (at the end with none), selected.
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

class KVScenePaneSelectAllCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

// Always enabled; running it answers false, so that the window's font handling takes it.
class KVScenePaneFontCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    bool UpdateUI(KVCommandUIObject& item) override;
};

class KVScenePaneInsertNewSceneCommand : public KVScenePaneCommand {
public:
    using KVScenePaneCommand::KVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};

// The colour menu's colour of the id (1424 None to 1436 Gray) on every selected scene, as one undo
// step (1015); the other ids (1437 to 1442) ask the pane's colour panel first.
class KVSceneColorCommand : public KVScenePaneCommand {
public:
    KVSceneColorCommand(KVScenePane* pane, int commandID) : KVScenePaneCommand(pane), mCommandID(commandID) {}
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

    // The colour of a colour menu id; KVColor::Unset for an id without one.
    static KVColor GetColorForCommand(int commandID);
    // The colour on every scene selected in the pane, as one undo step; nothing without a
    // script, a text or a selected scene.
    static void ApplyToSelection(KVScenePane& pane, const KVColor& color);

private:
    int mCommandID;
};
