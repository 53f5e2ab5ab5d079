/*
 * Saves a font substitution list through one preferences store, puts a second store over the same
 * file in its place, and loads the list into a fresh manager. The stores are swapped through the
 * shared singleton, so each must be installed before the manager that uses it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The substitution list survives a restart through the Linux preferences store, unresolvable
// entries included.
TEST(KMFontMappingPrefs, TheListComesBackFromTheSettingsFile) {
    kvtest::TempDir home;
    const std::string file = home.File("settings.ini");
    KVFontTable table({"Courier Korvel"});
    {
        KVAbstractSingleton<KVPrefsDataStore>::SetInstance(std::make_unique<KMPrefsDataStore>(file));
        KVFontMappingMgr mgr(table);
        mgr.AddMapping({"Garamond", "Missing Serif"});
        // "Missing Serif" is not in the table, so the answer falls back to the table's one family.
        EXPECT_EQ("Courier Korvel", mgr.GetFontName("Garamond"));
        mgr.SavePreferences();
    }
    KVAbstractSingleton<KVPrefsDataStore>::SetInstance(std::make_unique<KMPrefsDataStore>(file));
    KVFontMappingMgr reloaded(table);
    // Emptied first, so that what is found below can only come from LoadPreferences.
    reloaded.SetMappings({});
    reloaded.LoadPreferences();
    // Five other entries come back ahead of the added one, which stays last.
    ASSERT_EQ(6u, reloaded.GetMappings().size());
    EXPECT_EQ((KVFontMapObject{"Garamond", "Missing Serif"}), reloaded.GetMappings().back());
    KVAbstractSingleton<KVPrefsDataStore>::Reset();
}

}  // namespace
