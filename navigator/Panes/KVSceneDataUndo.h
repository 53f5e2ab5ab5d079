#pragma once
// KVSceneDataUndo: the undo record of an edit of the data scenes keep with their headings.

#include <memory>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoObject.h"

class KVScene;

// Title, summary, colour and cast live in the heading's paragraph run, beside the text, so the
// text's own undo record (which keeps engine edits) has nothing to hold for them. This record
// copies the runs of the scenes handed to PrepareUndo (a std::vector<KVScene>) before the edit;
// undoing puts the copies back and makes the record that redoes it from the runs it replaced,
// then announces "scene properties changed" for each scene. Main thread only.
class KVSceneDataUndo : public KVUndoObject {
public:
    // Named after the action (1013 title, 1014 summary, 1015 colour, 1016 cast, 1028 arc beat).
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
