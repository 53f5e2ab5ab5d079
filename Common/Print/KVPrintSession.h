#pragma once
// KVPrintSession: owning holder of one platform print session.

#include <memory>
#include <utility>

#include "Common/Print/KVPrintSessionImp.h"

// Holds a KVPrintSessionImp (or nothing, for settings that are not the platform's) and deletes
// it with the holder.
class KVPrintSession {
public:
    KVPrintSession() = default;
    explicit KVPrintSession(std::unique_ptr<KVPrintSessionImp> imp) : mImp(std::move(imp)) {}

    // Null when there is no platform session.
    KVPrintSessionImp* GetImp() const { return mImp.get(); }

private:
    std::unique_ptr<KVPrintSessionImp> mImp;
};
