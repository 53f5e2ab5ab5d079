/*
 * Keeps only the list name and index; each GetString call asks the manager afresh.
 */
#include "Common/Strings/KVStringID.h"

#include "Common/Strings/KVStringResourceMgr.h"

KVStringID::KVStringID(int index, const std::string& listName) : mListName(listName), mIndex(index) {}

std::string KVStringID::GetString() const {
    return KVStringResourceMgr::GetLocalizedString(*this);
}
