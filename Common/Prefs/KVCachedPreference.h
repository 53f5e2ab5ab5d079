#pragma once
// KVCachedBoolPreference: a Boolean preference read on every draw without opening a store each time.

#include <cstdint>
#include <string>
#include <utility>

class KVPreferencesFactory;

// One Boolean preference of the installed preferences factory, read from a store once and then
// kept while that factory's values stamp (KVPreferencesFactory::GetValuesStamp) stays the same; a
// factory that cannot tell is read on every call. Main thread only.
class KVCachedBoolPreference {
public:
    explicit KVCachedBoolPreference(std::string key) : mKey(std::move(key)) {}

    // The stored value; `fallback` when none is stored or no factory is installed.
    bool Get(bool fallback);

private:
    std::string mKey;
    const KVPreferencesFactory* mFactory = nullptr;
    std::uint64_t mStamp = 0;
    bool mFallback = false;
    bool mValue = false;
};
