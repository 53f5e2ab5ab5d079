/*
 * Tests how print preferences are saved, loaded, reset and copied, and the two switches kept
 * elsewhere. Save and Load go through the process-wide data store, which the fixture replaces with
 * one working on its own map, so a test can inspect a saved record or plant a damaged one. The
 * format assistant switches are static and go through the preferences factory instead, so teardown
 * resets both.
 */
#include "Common/Print/KVPrintPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVMemoryPrefs.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Keeps the records in memory, as the platform store keeps them in the user's settings.
using kvtest::MemoryPrefsDataStore;

// Gives the fields values that differ from a fresh object's, so a field lost in saving or copying
// breaks the comparison. The revision set name and the name-at-top switch are set too, although
// the record does not hold them.
KVPrintPrefs EveryFieldSet() {
    KVPrintPrefs prefs;
    prefs.SetPrintBackwards(true);
    prefs.SetPrintColoredRevisions(true);
    prefs.SetPrintWhichPages(KVPrintPrefs::kEvenPages);
    prefs.SetPrintRevisionSet(KVPrintPrefs::kUnrevisedPages);
    prefs.SetRevisionSetName("Blue");
    prefs.SetPrintTitlePage(true);
    prefs.SetPrintColoredText(true);
    prefs.SetPrintCharacterSides("BOB");
    prefs.SetCharacterNameAtTop(true);
    return prefs;
}

class KVPrintPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { KVPrefsDataStore::SetInstance(std::make_unique<MemoryPrefsDataStore>(mRecords)); }
    // Both instances are process-wide. The store works on mRecords, so it has to go before the
    // fixture and its map are destroyed.
    void TearDown() override {
        KVPrefsDataStore::Reset();
        KVPreferencesFactory::Reset();
    }

    std::map<std::string, KVPrefsDataStore::Bytes> mRecords;
};

// The stored fields in order: backwards, coloured revisions, which pages, revision set, title
// page, coloured text, character sides.
const char* const kEveryFieldRecord =
    "00 00 00 17  00 01  00 01  00 00 00 02  00 00 00 03  00 01  00 01  00 00 00 03 42 4f 42";

// The leading 0x17 is the 23 bytes that follow: four two-byte switches, two four-byte choices, and
// a string of four length bytes plus the three of "BOB", so 8 + 8 + 7.
TEST_F(KVPrintPrefsTest, SaveStoresTheSevenFieldsAsOneRecord) {
    EveryFieldSet().Save();
    ASSERT_EQ(1u, mRecords.count("PrnT"));
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(kEveryFieldRecord)), kvtest::ToHex(mRecords["PrnT"]));
}

TEST_F(KVPrintPrefsTest, LoadReadsBackTheStoredFieldsOnly) {
    EveryFieldSet().Save();
    KVPrintPrefs loaded;
    loaded.Load();
    KVPrintPrefs expected = EveryFieldSet();
    expected.SetRevisionSetName("");
    expected.SetCharacterNameAtTop(false);
    EXPECT_EQ(expected, loaded);
}

// Load is tried first with a store that has no record, then with no store at all; in the second
// state Save must also do nothing.
TEST_F(KVPrintPrefsTest, NothingStoredOrNoStoreLeavesTheFields) {
    KVPrintPrefs prefs = EveryFieldSet();
    prefs.Load();
    EXPECT_EQ(EveryFieldSet(), prefs);
    KVPrefsDataStore::Reset();
    prefs.Save();
    prefs.Load();
    EXPECT_EQ(EveryFieldSet(), prefs);
    EXPECT_TRUE(mRecords.empty());
}

// The 20 bytes present (0x14) end right after a string length of 0x40, which asks for 64 more. The
// switches before it are readable and set, yet none may be applied, so Load has to parse the whole
// record before assigning.
TEST_F(KVPrintPrefsTest, ADamagedRecordChangesNothing) {
    // The character-sides string claims more bytes than the record holds.
    mRecords["PrnT"] =
        kvtest::HexBytes("00 00 00 14  00 01  00 01  00 00 00 02  00 00 00 03  00 01  00 01  00 00 00 40");
    KVPrintPrefs prefs;
    prefs.Load();
    EXPECT_EQ(KVPrintPrefs(), prefs);
}

// The choices are 7 and -1. Only they fall back; the rest of the record still counts, as the
// backwards switch shows.
TEST_F(KVPrintPrefsTest, ChoicesOutsideTheirListsReadAsTheFirst) {
    mRecords["PrnT"] =
        kvtest::HexBytes("00 00 00 14  00 01  00 00  00 00 00 07  ff ff ff ff  00 00  00 00  00 00 00 00");
    KVPrintPrefs prefs;
    prefs.Load();
    EXPECT_TRUE(prefs.GetPrintBackwards());
    EXPECT_EQ(KVPrintPrefs::kAllPages, prefs.GetPrintWhichPages());
    EXPECT_EQ(KVPrintPrefs::kEntireScript, prefs.GetPrintRevisionSet());
}

TEST_F(KVPrintPrefsTest, ResetEmptiesEveryFieldAndACopyRestoresThem) {
    KVPrintPrefs prefs = EveryFieldSet();
    const KVPrintPrefs saved = prefs;
    prefs.Reset();
    EXPECT_EQ(KVPrintPrefs(), prefs);
    EXPECT_FALSE(prefs.GetPrintBackwards());
    EXPECT_EQ("", prefs.GetRevisionSetName());
    EXPECT_FALSE(prefs.GetCharacterNameAtTop());
    prefs = saved;
    EXPECT_EQ(EveryFieldSet(), prefs);
}

TEST_F(KVPrintPrefsTest, FormatAssistantSwitchesAreOnUntilTurnedOff) {
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistant());
    auto factory = std::make_unique<kvtest::BoolPreferencesFactory>("test");
    // Fetched before the factory is moved into place, so the test can still see what the setters
    // store.
    const auto values = factory->GetValues();
    KVPreferencesFactory::SetInstance(std::move(factory));
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistant());
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistantAsk());
    KVPrintPrefs::SetRunFormatAssistant(false);
    EXPECT_FALSE(KVPrintPrefs::GetRunFormatAssistant());
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistantAsk());
    KVPrintPrefs::SetRunFormatAssistantAsk(false);
    EXPECT_EQ((kvtest::BoolPreferencesFactory::Values{{"Print Run Format Assistant", false},
                                                      {"Print Run Format Assistant Ask", false}}),
              *values);
}

}  // namespace
