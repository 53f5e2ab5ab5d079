#pragma once
// The program's own parts for the fuzz targets that read documents, filled once before a target
// makes its program: the document half of the program's assembly and the script parts the
// application object's start installs (the boards and tagging), so that "DisplayBoards",
// "TagData" and every other element go to the reader the program uses.

#include "app/Documents/KVAppDocumentParts.h"
#include "app/Documents/KVAppScriptPartsFactory.h"

namespace fzparts {

inline void InstallProgramParts() {
    KVAppDocumentParts::Install();
    KVAppScriptPartsFactory::Install();
}

}  // namespace fzparts
