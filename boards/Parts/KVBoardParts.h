#pragma once
// KVBoardParts: what the display boards give the script and the native file.

#include "script/Script/KVDisplayBoardEntry.h"

class KVDisplayBoardOperations;
class KVScript;

// The boards sit above the screenplay model and the XML layer: the application's script parts
// factory makes a script's boards here, and Install registers the board item kinds with the item
// registry and the "DisplayBoards" element with the native file. Main thread only.
namespace KVBoardParts {

// Registers the item kinds and the document element; later calls do nothing.
void Install();
// The board of the script registry's type (0 the story map, 1 the beat board), given the script,
// with its board id; an empty entry for any other type.
KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int registryType);
// What the script asks of the boards made here.
KVDisplayBoardOperations& GetBoardOperations();

}  // namespace KVBoardParts
