#pragma once
// Scripts made while an APBoardParts lives get their story map and beat board, as the program's do.

#include "app/Documents/KVAppScriptPartsFactory.h"

namespace apptest {

class BoardParts {
public:
    BoardParts() { KVAppScriptPartsFactory::Install(); }
    ~BoardParts() { KVAppScriptPartsFactory::Uninstall(); }
    BoardParts(const BoardParts&) = delete;
    BoardParts& operator=(const BoardParts&) = delete;
};

}  // namespace apptest
