#include <memory>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "platform/KMPlatform.h"
#include "platform/KMPreferencesFactory.h"
#include "platform/KMPrefsDataStore.h"

namespace KMPlatform {

// Both services work on the user's settings file of the application ("Korvel"/"Korvel", INI).
void InstallPreferences() {
    KVPreferencesFactory::SetCreator([] { return std::make_unique<KMPreferencesFactory>(); });
    KVPrefsDataStore::SetCreator([] { return std::make_unique<KMPrefsDataStore>(); });
}

}  // namespace KMPlatform
