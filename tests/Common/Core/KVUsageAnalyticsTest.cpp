// The consent gate and the sink of usage events.
#include "Common/Core/KVUsageAnalytics.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace {

// A preference store with Booleans only.
class BoolPreferences : public KVPreferenceImp {
public:
    explicit BoolPreferences(std::shared_ptr<std::map<std::string, bool>> values)
        : mValues(std::move(values)) {}
    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetBool(const std::string& key, bool& out) const override {
        if (auto it = mValues->find(key); it != mValues->end()) out = it->second;
    }
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string&, KVGenericRect<int>&) const override {}
    void GetInt(const std::string&, std::int32_t&) const override {}
    void GetString(const std::string&, std::string&) const override {}
    void GetDictionary(const std::string&, KVPreferenceDictionary&) const override {}
    void GetUInt64(const std::string&, std::uint64_t&) const override {}
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    bool HasValue(const std::string& key) const override { return mValues->count(key) != 0; }
    void SetString(const std::string&, const std::string&) override {}
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { (*mValues)[key] = value; }
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string&, const KVGenericRect<int>&) override {}
    void SetInt(const std::string&, std::int32_t) override {}
    void SetDictionary(const std::string&, const KVPreferenceDictionary&) override {}
    void SetUInt64(const std::string&, std::uint64_t) override {}
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}
    void RemoveValue(const std::string& key) override { mValues->erase(key); }

private:
    std::shared_ptr<std::map<std::string, bool>> mValues;
};

class BoolPreferencesFactory : public KVPreferencesFactory {
public:
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override {
        return std::make_unique<BoolPreferences>(values);
    }
    std::string GetDomain() const override { return "test.domain"; }
    std::shared_ptr<std::map<std::string, bool>> values = std::make_shared<std::map<std::string, bool>>();
};

class KVUsageAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<BoolPreferencesFactory>();
        values = factory->values;
        KVPreferencesFactory::SetInstance(std::move(factory));
        previous = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) {
            events.push_back(e.name + "|" + e.category + "|" + e.value);
        });
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(std::move(previous));
        KVPreferencesFactory::Reset();
    }
    std::shared_ptr<std::map<std::string, bool>> values;
    KVUsageAnalytics::Sink previous;
    std::vector<std::string> events;
};

TEST_F(KVUsageAnalyticsTest, ConsentIsOnUntilTheUserTurnsItOff) {
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
    KVUsageAnalytics::TrackEvent("Undo", "", "");
    KVUsageAnalytics::SetEnabled(false);
    EXPECT_EQ(false, values->at("Usage logging enable"));
    KVUsageAnalytics::TrackEvent("Redo", "", "");
    KVUsageAnalytics::SetEnabled(true);
    KVUsageAnalytics::TrackEvent("Theme", "View", "Night-Mode");
    EXPECT_EQ((std::vector<std::string>{"Undo||", "Theme|View|Night-Mode"}), events);
}

TEST_F(KVUsageAnalyticsTest, AFailingSinkDoesNotReachTheCaller) {
    KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) { throw std::runtime_error("full"); });
    EXPECT_NO_THROW(KVUsageAnalytics::TrackEvent("Undo", "", ""));
}

// Regression: an assertion in the sink was swallowed with the sink's failures.
TEST_F(KVUsageAnalyticsTest, AnAssertionInTheSinkPropagates) {
    KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) { KV_ASSERT(false); });
    EXPECT_THROW(KVUsageAnalytics::TrackEvent("Undo", "", ""), KVAssert);
}

TEST_F(KVUsageAnalyticsTest, WithoutPreferencesTheDefaultConsentApplies) {
    KVPreferencesFactory::Reset();
    KVPreferencesFactory::SetCreator({});
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
}

TEST(KVUsageAnalyticsFormatTest, LineIsTimeNameCategoryAndValueByTabs) {
    EXPECT_EQ("Sat Dec 19 04:00:00 2026\tUndo\t\t",
              KVUsageAnalytics::FormatLine("Sat Dec 19 04:00:00 2026", {"Undo", "", ""}));
    EXPECT_EQ("t\tExport\tFile\tPDF", KVUsageAnalytics::FormatLine("t", {"Export", "File", "PDF"}));
}

}  // namespace
