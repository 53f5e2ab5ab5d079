#pragma once
// KVStatusMessage: base of the message families whose kinds share one name and differ by a status
// text, each carrying the ids of the objects concerned.

#include <list>
#include <string>
#include <utility>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVMessage.h"

// Holds the status text and the ids for the derived family, which fixes the name and names the
// ids' accessor.
class KVStatusMessage : public KVMessage {
public:
    const std::string& GetStatus() const { return mStatus; }

protected:
    KVStatusMessage(std::string status, std::list<KVUUID> ids)
        : mStatus(std::move(status)), mIDs(std::move(ids)) {}
    const std::list<KVUUID>& GetIDs() const { return mIDs; }

private:
    std::string mStatus;
    std::list<KVUUID> mIDs;
};
