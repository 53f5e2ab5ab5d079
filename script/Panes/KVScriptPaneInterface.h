#pragma once
// KVScriptPaneInterface: what every pane of a script window keeps and answers about the script.

#include <array>
#include <cstdint>
#include <utility>

class KVScript;
struct KVScriptNote;

// The script text pane, the scene panes and the beat board pane implement it. It keeps the pane's
// current script note (with a companion word stored beside it), its current scene {index, extra}
// (index -1 while the pane follows its selection) and the tag display state that only the tag
// display manager reads and writes. Main thread only.
class KVScriptPaneInterface {
public:
    static constexpr const char* kSelectedSceneChanged = "selected scene changed";
    // The scene index of a pane that follows its selection.
    static constexpr int kFollowsSelection = -1;

    using SceneState = std::pair<int, int>;
    using TagDisplayState = std::array<std::int32_t, 4>;
    static constexpr TagDisplayState kInitialTagDisplayState{0, -1, -1, 0};

    KVScriptPaneInterface() = default;
    KVScriptPaneInterface(const KVScriptPaneInterface&) = delete;
    KVScriptPaneInterface& operator=(const KVScriptPaneInterface&) = delete;
    virtual ~KVScriptPaneInterface() = default;

    // The script of the pane's text; null when there is none.
    virtual KVScript* GetScript() const = 0;

    // The note (not owned; may be null) and its word, kept and answered as given.
    void SetCurrentScriptNote(KVScriptNote* note, std::int64_t word) {
        mNote = note;
        mNoteWord = word;
    }
    std::pair<KVScriptNote*, std::int64_t> GetCurrentScriptNote() const { return {mNote, mNoteWord}; }
    void SetCurrentScene(const SceneState& scene) { mScene = scene; }
    SceneState GetCurrentScene() const { return mScene; }
    void SetTagDisplayState(const TagDisplayState& state) { mTagState = state; }
    const TagDisplayState& GetTagDisplayState() const { return mTagState; }

    // Rebuilds the scene list of the pane's script, when it has one.
    void UpdateSceneList();
    // Posts "selected scene changed" with the pane's subject as sender (none when the pane is not
    // a subject).
    void PostSelectedSceneChanged() const;

private:
    KVScriptNote* mNote = nullptr;
    std::int64_t mNoteWord = 0;
    SceneState mScene{kFollowsSelection, 0};
    TagDisplayState mTagState = kInitialTagDisplayState;
};
