/*
 * Makes a directory or a file object for the current entry, as IsDirectory decides.
 */
#include "Common/KVIterationState.h"

#include "Common/KVFile.h"

std::unique_ptr<KVFileSysObj> KVIterationState::GetCurrent() {
    if (IsDirectory()) return MakeDirectory();
    return MakeFile();
}
