#pragma once
// KVOmittedScenePrompt: what a screenplay text offers at the marker of an omitted scene.

class KVEmbeddedObjectRef;
class KVPositionSpec;
class KVSPText;

// The question asked at an omitted scene's marker (restore the scene, view its text, or cancel),
// the restoring as one undo step and the script-note manager's window in which the scene's text
// is read and edited. Keeps nothing of its own; made on the text for each call.
class KVOmittedScenePrompt {
public:
    // Undo action id of restoring an omitted scene from its marker.
    static constexpr int kUnomitSceneAction = 16;

    // The text (not owned) outlives the call.
    explicit KVOmittedScenePrompt(KVSPText& text) : mText(text) {}

    // The prompt of the marker at the position: restore the scene (one undo step), open its text
    // in the script-note manager's text window, or cancel. Nothing happens when no marker
    // stands there.
    void Ask(const KVPositionSpec& position);
    // Closes the window that shows an omitted scene's text (its edits committed).
    void HidePreview();
    // Whether the selection is exactly one omitted-scene marker (Return then asks about it).
    bool IsMarkerSelected();

private:
    void UnomitSceneAt(int offset);
    void ShowOmittedScene(const KVEmbeddedObjectRef& marker);

    KVSPText& mText;
};
