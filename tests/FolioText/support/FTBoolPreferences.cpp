/*
 * Gives the factory a shared pointer to the scope's own map, so a value passed to Set later lands
 * in the map the factory was given.
 */
#include "tests/FolioText/support/FTBoolPreferences.h"

#include "tests/support/KVBoolPreferences.h"

namespace FolioTesting {

FTBoolPreferencesScope::FTBoolPreferencesScope() {
    KVPreferencesFactory::SetInstance(
        std::make_unique<kvtest::BoolPreferencesFactory>("test.folio", mValues));
}

FTBoolPreferencesScope::~FTBoolPreferencesScope() {
    KVPreferencesFactory::Reset();
}

}  // namespace FolioTesting
