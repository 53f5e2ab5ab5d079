#include "Common/App/KVApp.h"

#include <gtest/gtest.h>

#include <map>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "tests/support/KVStubApp.h"

namespace {

// Keeps records in memory, as the platform's store keeps them in the settings file.
class MemoryDataStore : public KVPrefsDataStore {
public:
    std::map<std::string, Bytes> records;
    bool GetData(const std::string& key, Bytes& out) const override {
        auto it = records.find(key);
        if (it == records.end()) return false;
        out = it->second;
        return true;
    }
    void SetData(const std::string& key, const Bytes& data) override { records[key] = data; }
    void RemoveData(const std::string& key) override { records.erase(key); }
};

// The base start-up and shut-down, with nothing overridden but the pure answers.
class PlainApp : public kvtest::StubApp {
public:
};

}  // namespace

// The user's substitution list survives a run: loaded under "FmaP" at start, saved at the end.
TEST(KVAppFontMapping, StartLoadsAndShutdownSavesTheSubstitutionList) {
    auto store = std::make_unique<MemoryDataStore>();
    MemoryDataStore* records = store.get();
    KVPrefsDataStore::SetInstance(std::move(store));
    KVAbstractSingleton<KVFontMappingMgr>::Reset();

    {
        PlainApp app;
        app.StartServices();
        KVAbstractSingleton<KVFontMappingMgr>::GetInstance().SetMappings(
            {KVFontMapObject("Pica", "Courier Korvel")});
        app.Terminate();
    }
    ASSERT_EQ(1u, records->records.count("FmaP"));

    KVAbstractSingleton<KVFontMappingMgr>::Reset();
    {
        PlainApp app;
        app.StartServices();
        const auto& mappings = KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetMappings();
        ASSERT_EQ(1u, mappings.size());
        EXPECT_EQ("Pica", mappings[0].GetFontName());
        EXPECT_EQ("Courier Korvel", mappings[0].GetSubstituteName());
        app.Terminate();
    }
    KVAbstractSingleton<KVFontMappingMgr>::Reset();
    KVPrefsDataStore::Reset();
}

// The base start-up makes the automatic-save manager and shut-down deletes it.
TEST(KVAppAutoSave, BaseStartUpKeepsAnAutoSaveManagerUntilShutdown) {
    PlainApp app;
    EXPECT_EQ(nullptr, app.GetAutoSaveMgr());
    app.StartServices();
    EXPECT_NE(nullptr, app.GetAutoSaveMgr());
    app.Terminate();
    EXPECT_EQ(nullptr, app.GetAutoSaveMgr());
}
