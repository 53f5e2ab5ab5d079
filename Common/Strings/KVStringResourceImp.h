#pragma once
// The platform's text of one numeric string resource.

#include <cstdint>
#include <string>

// Platform object for one numeric resource id; made by the installed KVStringResourceFactory.
class KVStringResourceImp {
public:
    explicit KVStringResourceImp(std::int32_t id) : mID(id) {}
    virtual ~KVStringResourceImp() = default;
    KVStringResourceImp(const KVStringResourceImp&) = delete;
    KVStringResourceImp& operator=(const KVStringResourceImp&) = delete;

    std::int32_t GetID() const { return mID; }

    // The UTF-8 text of the id; the empty string when the platform knows none.
    virtual std::string GetString() const = 0;

private:
    const std::int32_t mID;
};
