#pragma once
// KVSceneDataUndo: the undo record of an edit of the data scenes keep with their headings.

#include <memory>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoObject.h"

class KVScene;

// Title, summary, colour and cast live in the heading's paragraph run, beside the text, so the
// text's own undo record (which keeps engine edits) has nothing to hold for them. The script makes
// this record for the scene-data actions (an undo scope on the script with the id of a title,
// summary, colour, cast list or arc beat edit, KVScriptActions.h); PrepareUndo with the same id and
// a std::vector<KVScene> copies the runs of those scenes before the edit. Undoing puts the copies
// back and makes the record that redoes it from the runs it replaced, tells each scene's script it
// changed and announces "scene properties changed" for each scene. Main thread only.
class KVSceneDataUndo : public KVUndoObject {
public:
    // Whether the id is one of those actions.
    static bool IsSceneDataAction(int actionID);
    // Named after the action; null for an id that is not a scene-data action.
    static std::unique_ptr<KVUndoObject> Make(int actionID);
    static std::string NameOf(int actionID);

    explicit KVSceneDataUndo(std::string name) : KVUndoObject(std::move(name)) {}
    // Takes the scenes of `data` (a const std::vector<KVScene>*); a second call adds scenes not
    // recorded yet.
    void RecordChange(int actionID, const void* data) override;

    // One scene's run as it was; none when its heading had no run.
    struct Snapshot;

private:
    std::shared_ptr<std::vector<Snapshot>> mSnapshots;
};
