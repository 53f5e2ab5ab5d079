#include <memory>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"

namespace KMPlatform {

// Both services work on the user's settings file of the application ("Korvel"/"Korvel", INI).
void InstallPreferences() {
    KVPreferencesFactory::SetCreator([] { return std::make_unique<KMPreferencesFactory>(); });
    KVPrefsDataStore::SetCreator([] { return std::make_unique<KMPrefsDataStore>(); });
}

}  // namespace KMPlatform
