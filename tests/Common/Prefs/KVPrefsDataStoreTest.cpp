#include "Common/Prefs/KVPrefsDataStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "tests/support/KVAssertingPrefsDataStore.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Keeps the records in memory, as the platform store keeps them in the user's settings.
class MemoryPrefsDataStore : public KVPrefsDataStore {
public:
    bool GetData(const std::string& key, Bytes& out) const override {
        auto it = mRecords.find(key);
        if (it == mRecords.end()) return false;
        out = it->second;
        return true;
    }
    void SetData(const std::string& key, const Bytes& data) override { mRecords[key] = data; }
    void RemoveData(const std::string& key) override { mRecords.erase(key); }

    std::map<std::string, Bytes> mRecords;
};

// The automatic-save settings' record layout: enabled (bool), interval (int32), ask (bool).
class AutoSaveSettings : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { stream >> mEnabled >> mInterval >> mAsk; }
    void Write(KVOStream& stream) override { stream << mEnabled << mInterval << mAsk; }

    bool mEnabled = true;
    std::int32_t mInterval = 15;
    bool mAsk = true;
};

TEST(KVPrefsDataStore, SavesOneLengthPrefixedRecordUnderTheGroupKey) {
    MemoryPrefsDataStore store;
    AutoSaveSettings settings;
    settings.mEnabled = true;
    settings.mInterval = 15;
    settings.mAsk = false;
    store.Save(settings, "AutO");
    ASSERT_EQ(1u, store.mRecords.count("AutO"));
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 08  00 01  00 00 00 0f  00 00")),
              kvtest::ToHex(store.mRecords["AutO"]));
}

TEST(KVPrefsDataStore, LoadReadsBackWhatSaveStored) {
    MemoryPrefsDataStore store;
    AutoSaveSettings saved;
    saved.mEnabled = false;
    saved.mInterval = 30;
    saved.mAsk = false;
    store.Save(saved, "AutO");

    AutoSaveSettings loaded;
    EXPECT_TRUE(store.Load(loaded, "AutO"));
    EXPECT_FALSE(loaded.mEnabled);
    EXPECT_EQ(30, loaded.mInterval);
    EXPECT_FALSE(loaded.mAsk);
}

TEST(KVPrefsDataStore, LoadWithNothingStoredLeavesTheObjectAndAnswersFalse) {
    MemoryPrefsDataStore store;
    AutoSaveSettings settings;
    settings.mInterval = 5;
    EXPECT_FALSE(store.Load(settings, "AutO"));
    EXPECT_EQ(5, settings.mInterval);
    store.mRecords["AutO"] = {};
    EXPECT_FALSE(store.Load(settings, "AutO"));
    EXPECT_EQ(5, settings.mInterval);
}

TEST(KVPrefsDataStore, ShortRecordKeepsTheFieldsItDoesNotHold) {
    MemoryPrefsDataStore store;
    store.mRecords["AutO"] = kvtest::HexBytes("00 00 00 02  00 00");  // only "enabled", false
    AutoSaveSettings settings;
    settings.mInterval = 60;
    EXPECT_TRUE(store.Load(settings, "AutO"));
    EXPECT_FALSE(settings.mEnabled);
    EXPECT_EQ(60, settings.mInterval);
    EXPECT_TRUE(settings.mAsk);
}

}  // namespace

namespace {

// Damaged settings (a record longer than the data, a negative length) must neither crash nor
// hang: the load either reads what is there or reports the damage as a KVException.
TEST(KVPrefsDataStore, DamagedRecordIsHandledWithoutCrashing) {
    for (const char* hex : {"7f ff ff ff  00 01", "ff ff ff fe  00 01 00 00", "00 00", "00 00 00 0a  00"}) {
        MemoryPrefsDataStore store;
        store.mRecords["AutO"] = kvtest::HexBytes(hex);
        AutoSaveSettings settings;
        try {
            store.Load(settings, "AutO");
        } catch (const KVException&) {
        }
        EXPECT_EQ(15, settings.mInterval) << hex;
    }
}

}  // namespace

namespace {

// A store whose writes fail as an unwritable settings file does.
class ReadOnlyPrefsDataStore : public MemoryPrefsDataStore {
public:
    void SetData(const std::string&, const Bytes&) override { throw KVException("Disk full", 28); }
};

class KVPrefsDataStoreInstalled : public ::testing::Test {
protected:
    void TearDown() override { KVPrefsDataStore::Reset(); }
};

TEST_F(KVPrefsDataStoreInstalled, LoadInstalledTellsWhatItFound) {
    struct Case {
        const char* name;
        bool installed;
        const char* stored;  // hex bytes under "AutO"; null for none
        KVPrefsDataStore::Loaded answer;
        std::int32_t interval;
    };
    const Case cases[] = {
        {"no store", false, nullptr, KVPrefsDataStore::Loaded::kNothing, 5},
        {"nothing stored", true, nullptr, KVPrefsDataStore::Loaded::kNothing, 5},
        {"a record", true, "00 00 00 08  00 01  00 00 00 1e  00 00", KVPrefsDataStore::Loaded::kRecord, 30},
        {"a damaged record", true, "7f ff ff ff  00 01", KVPrefsDataStore::Loaded::kDamaged, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVPrefsDataStore::Reset();
        if (c.installed) {
            auto store = std::make_unique<MemoryPrefsDataStore>();
            if (c.stored) store->mRecords["AutO"] = kvtest::HexBytes(c.stored);
            KVPrefsDataStore::SetInstance(std::move(store));
        }
        AutoSaveSettings settings;
        settings.mInterval = 5;
        EXPECT_EQ(KVPrefsDataStore::LoadInstalled(settings, "AutO"), c.answer);
        EXPECT_EQ(settings.mInterval, c.interval);
    }
}

TEST_F(KVPrefsDataStoreInstalled, SaveInstalledKeepsThePreviousRecordWhenTheStoreCannotWrite) {
    auto store = std::make_unique<ReadOnlyPrefsDataStore>();
    store->mRecords["AutO"] = kvtest::HexBytes("00 00 00 08  00 01  00 00 00 0f  00 00");
    const KVPrefsDataStore::Bytes before = store->mRecords["AutO"];
    ReadOnlyPrefsDataStore& kept = *store;
    KVPrefsDataStore::SetInstance(std::move(store));
    AutoSaveSettings settings;
    settings.mInterval = 45;
    EXPECT_NO_THROW(KVPrefsDataStore::SaveInstalled(settings, "AutO"));
    EXPECT_EQ(kvtest::ToHex(kept.mRecords["AutO"]), kvtest::ToHex(before));

    KVPrefsDataStore::Reset();
    EXPECT_NO_THROW(KVPrefsDataStore::SaveInstalled(settings, "AutO"));  // no store: nothing to do
}

TEST_F(KVPrefsDataStoreInstalled, AFailedAssertionReachesTheCaller) {
    KVPrefsDataStore::SetInstance(std::make_unique<kvtest::AssertingPrefsDataStore>());
    AutoSaveSettings settings;
    EXPECT_THROW(KVPrefsDataStore::LoadInstalled(settings, "AutO"), KVAssert);
    EXPECT_THROW(KVPrefsDataStore::SaveInstalled(settings, "AutO"), KVAssert);
}

}  // namespace
