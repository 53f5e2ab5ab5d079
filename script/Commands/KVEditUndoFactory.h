#pragma once
// KVEditUndoFactory: the undo records of the script editing commands, by action id.

#include <memory>

class KVScript;
class KVUndoObject;

// The shared maker of the editing commands' undo records, asked first by the script for every
// action id. It knows the scene-data actions (title, summary, colour, cast, arc beat) and has the
// installed boards make the records of the board actions (1045 to 1064); every other action is
// the text's.
class KVEditUndoFactory {
public:
    // A new record for an action id it knows; null for every other id.
    static std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID, KVScript& script);
};
