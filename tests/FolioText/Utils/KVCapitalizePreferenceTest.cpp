/*
 * Checks how the capitalize switch is read from the stored preferences. A store is put in place, a
 * record is written into it and IsOn is asked for the answer. With no store, no record, or one
 * that is too short or damaged, the answer is true. An assertion raised by the store is not turned
 * into that default but reaches the caller.
 */
#include "FolioText/Utils/KVCapitalizePreference.h"

#include <gtest/gtest.h>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "tests/FolioText/support/FTAppPreferencesStore.h"
#include "tests/support/KVAssertingPrefsDataStore.h"

namespace {

using FolioTesting::FTAppPreferencesStore;

TEST(KVCapitalizePreferenceTest, IsOnWithoutAStore) {
    KVPrefsDataStore::Reset();
    EXPECT_TRUE(KVCapitalizePreference::IsOn());
}

TEST(KVCapitalizePreferenceTest, ReadsTheSwitchOfTheStoredRecord) {
    struct Case {
        const char* name;
        bool stored;
        int fields;
        int printerBodyBytes;
        bool answer;
    };
    // A record of 16 fields still answers the stored false while one of 15 falls back to true, so
    // the switch is the 16th field.
    const Case cases[] = {
        {"switched off", false, FTAppPreferencesStore::kFieldCount, 0, false},
        {"switched on", true, FTAppPreferencesStore::kFieldCount, 0, true},
        {"a printer configuration with a body is stepped over", false, FTAppPreferencesStore::kFieldCount, 6,
         false},
        {"a record that ends with the switch", false, 16, 0, false},
        {"an older record without the switch", false, 15, 0, true},
        {"an empty record", false, 0, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FTAppPreferencesStore store;
        store.StoreRecord(test.stored, test.fields, test.printerBodyBytes);
        EXPECT_EQ(test.answer, KVCapitalizePreference::IsOn());
    }
}

TEST(KVCapitalizePreferenceTest, IsOnWhenNothingIsStored) {
    FTAppPreferencesStore store;
    EXPECT_TRUE(KVCapitalizePreference::IsOn());
}

TEST(KVCapitalizePreferenceTest, ADamagedRecordGivesTheDefault) {
    FTAppPreferencesStore store;
    // Stores false, so that a true answer can only come from the default.
    store.StoreRecord(false);
    KVPrefsDataStore::Bytes& bytes = store.Store().records["AppP"];
    bytes[0] = 0x7F;  // a record length far beyond the data
    EXPECT_TRUE(KVCapitalizePreference::IsOn());
}

TEST(KVCapitalizePreferenceTest, LetsAssertionsThrough) {
    KVPrefsDataStore::SetInstance(std::make_unique<kvtest::AssertingPrefsDataStore>());
    EXPECT_THROW(KVCapitalizePreference::IsOn(), KVAssert);
    // The store is shared by the whole process, so the throwing one is taken out before other
    // tests run.
    KVPrefsDataStore::Reset();
}

}  // namespace
