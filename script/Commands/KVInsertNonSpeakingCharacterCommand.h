#pragma once
// KVInsertNonSpeakingCharacterCommand: asks for a name and adds it to a scene as a non-speaking
// character.

#include <string>

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandImp.h"
#include "script/Scenes/KVScene.h"

class KVScenePane;
class KVScript;

// Command 1211 of the script text: proposes a name (the first line of the text's selection, else
// a new character name for the scene), asks for it ("Insert Non-Speaking Character") with a
// filter that refuses blank names and names already in the scene (each with an alert), and adds
// the entered name, trimmed of blanks, tabs and returns and upper-cased, to the scene's stored
// cast list as one undo step. The scene is the one at the start of the selection. The script
// (borrowed; may be null) outlives the command.
class KVInsertNonSpeakingCharacterCommand : public KVCommandImp {
public:
    static constexpr int kCommandID = KVCommandIDs::kInsertNonSpeakingCharacter;
    static constexpr const char* kTitle = "Insert Non-Speaking Character";
    static constexpr const char* kPrompt = "Non-speaking character name:";

    explicit KVInsertNonSpeakingCharacterCommand(KVScript* script) : mScript(script) {}

    // False without a script, else true whether or not a name was added.
    bool Execute() override;
    // Enabled with a script whose selection touches exactly one scene.
    bool UpdateUI(KVCommandUIObject& item) override;

    // Why the name cannot be added to the scene (shown as an alert); empty when it can.
    static std::string CheckName(const std::string& name, const KVScene& scene);

protected:
    virtual std::string GetDefaultName(const KVScene& scene);
    virtual KVScene GetScene();
    KVScript* GetScript() const { return mScript; }

private:
    KVScript* mScript;
};

// The same command in a scene pane: the scene is the pane's selected one and the proposed name is
// always a new character name. Enabled with exactly one selected scene (with none there would be
// no scene to keep the name), and never while the script is secured. The pane is borrowed.
class KVInsertScenePaneNonSpeakingCharacterCommand : public KVInsertNonSpeakingCharacterCommand {
public:
    explicit KVInsertScenePaneNonSpeakingCharacterCommand(KVScenePane* pane);

    bool CanExecute() override;
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

protected:
    std::string GetDefaultName(const KVScene& scene) override;
    KVScene GetScene() override;

private:
    KVScenePane* mPane;
};
