#pragma once
// KVSceneFieldUndo: the undo record of a scene's heading, title or summary edited in place.

#include <memory>
#include <string>

#include "Common/Undo/KVUndoObject.h"

class KVScene;
class KVScript;

namespace KVSceneFieldUndo {

enum class Field { kHeading, kTitle, kSummary };

// A record of the scene's field as it is now: undoing gives the field its text back (and its redo
// the text it had before the undo), tells the script it changed and announces "scene properties
// changed". The script (borrowed) outlives the record; the scene is found again by its heading's
// offset, which none of the fields moves.
std::unique_ptr<KVUndoObject> Record(KVScript& script, const KVScene& scene, Field field);

}  // namespace KVSceneFieldUndo
