#pragma once
// KVSceneColorUndo: the undo record of a change of scene colours.

#include <memory>
#include <vector>

#include "Common/Undo/KVUndoObject.h"

class KVScene;
class KVScript;

namespace KVSceneColorUndo {

// A record of the scenes' colours as they are now: undoing gives each scene its colour back (and
// its redo the colours it had before the undo) and announces "scene properties changed". The
// script (borrowed) outlives the record; scenes are found again by their heading offsets, which a
// colour change leaves alone.
std::unique_ptr<KVUndoObject> Record(KVScript& script, const std::vector<KVScene>& scenes);

}  // namespace KVSceneColorUndo
