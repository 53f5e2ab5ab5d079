/*
 * Answers from the last value read while factory, stamp and fallback are unchanged, and otherwise
 * reads the store and remembers all three with the result.
 */
#include "Common/Prefs/KVCachedPreference.h"

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

bool KVCachedBoolPreference::Get(bool fallback) {
    const KVPreferencesFactory* factory = KVPreferencesFactory::TryGetInstance();
    if (!factory) return fallback;
    const std::uint64_t stamp = factory->GetValuesStamp();
    // Stamp 0 never counts as a hit. The fallback is compared because it may be the cached answer:
    // with nothing stored, Get(true) keeps true, which must not answer Get(false).
    if (stamp != 0 && factory == mFactory && stamp == mStamp && fallback == mFallback) return mValue;
    bool value = fallback;
    KVPreferences().GetBool(mKey, value);
    mFactory = factory;
    mStamp = stamp;
    mFallback = fallback;
    mValue = value;
    return value;
}
