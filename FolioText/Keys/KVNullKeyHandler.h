#pragma once
// KVNullKeyHandler: the handler of a key that does nothing.

#include "FolioText/Keys/KVKeyHandler.h"

// Leaves everything as it is and reports the key unhandled.
class KVNullKeyHandler : public KVKeyHandler {
public:
    bool HandleKey() override { return false; }
};
