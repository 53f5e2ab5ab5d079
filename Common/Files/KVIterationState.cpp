/*
 * Asks IsDirectory first, then has the platform make the matching object.
 */
#include "Common/Files/KVIterationState.h"

#include "Common/Files/KVFile.h"

std::unique_ptr<KVFileSysObj> KVIterationState::GetCurrent() {
    if (IsDirectory()) return MakeDirectory();
    return MakeFile();
}
