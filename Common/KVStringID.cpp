/*
 * Keeps only a list name and an index; each GetString call looks the text up again.
 */
#include "Common/KVStringID.h"

#include "Common/KVStringResourceMgr.h"

KVStringID::KVStringID(int index, const std::string& listName) : mListName(listName), mIndex(index) {}

std::string KVStringID::GetString() const { return KVStringResourceMgr::GetLocalizedString(*this); }
