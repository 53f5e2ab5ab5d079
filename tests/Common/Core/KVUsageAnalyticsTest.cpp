// The consent gate and the sink of usage events.
#include "Common/Core/KVUsageAnalytics.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

class KVUsageAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value map is fetched before the move, because the local factory pointer is empty
        // afterwards. Holding the map by shared_ptr lets the tests read what was stored.
        auto factory = std::make_unique<kvtest::BoolPreferencesFactory>("test.domain");
        values = factory->GetValues();
        KVPreferencesFactory::SetInstance(std::move(factory));
        // SetSink returns the sink it replaces, kept here for TearDown. The new sink captures this
        // fixture, so it must not stay installed once the fixture is gone.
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

// The log is written only with the consent (see KMUndoActionsTest); an observer in the process
// hears every event. Consent holds until the writer declines (the first launch asks).
TEST_F(KVUsageAnalyticsTest, ConsentIsOnUntilTheWriterDeclinesAndAnInstalledSinkHearsEveryEvent) {
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
    KVUsageAnalytics::SetEnabled(false);
    EXPECT_FALSE(KVUsageAnalytics::IsEnabled());
    // Tracked while consent is off, and still expected in the list at the end: consent does not
    // filter what an installed sink receives.
    KVUsageAnalytics::TrackEvent("Undo", "", "");
    KVUsageAnalytics::SetEnabled(true);
    // at() throws for a missing key, so this also proves that SetEnabled wrote its choice under
    // exactly this name.
    EXPECT_EQ(true, values->at("Usage logging enable"));
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
    KVUsageAnalytics::SetEnabled(false);
    EXPECT_EQ(false, values->at("Usage logging enable"));
    KVUsageAnalytics::TrackEvent("Theme", "View", "Night-Mode");
    EXPECT_EQ((std::vector<std::string>{"Undo||", "Theme|View|Night-Mode"}), events);
}

// The event sent between Shutdown and Initialize is dropped, not queued: only Redo arrives after
// the restart. The sink installed in SetUp survives the shutdown. Initialize also leaves the
// service running for the tests that follow.
TEST_F(KVUsageAnalyticsTest, AfterShutdownNothingIsRecordedUntilTheServiceStartsAgain) {
    ASSERT_TRUE(KVUsageAnalytics::IsRunning());
    KVUsageAnalytics::Shutdown();
    EXPECT_FALSE(KVUsageAnalytics::IsRunning());
    KVUsageAnalytics::TrackEvent("Undo", "", "");
    KVUsageAnalytics::Initialize();
    KVUsageAnalytics::TrackEvent("Redo", "", "");
    EXPECT_EQ((std::vector<std::string>{"Redo||"}), events);
}

TEST_F(KVUsageAnalyticsTest, AFailingSinkDoesNotReachTheCaller) {
    // The fixture's sink returned here is discarded; TearDown restores the one saved in SetUp, not
    // this one.
    KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) { throw std::runtime_error("full"); });
    EXPECT_NO_THROW(KVUsageAnalytics::TrackEvent("Undo", "", ""));
}

// Regression: an assertion in the sink was swallowed with the sink's failures.
TEST_F(KVUsageAnalyticsTest, AnAssertionInTheSinkPropagates) {
    // Together with the test above this fixes the boundary: an ordinary exception from a sink is
    // contained, a KVAssert passes through to the caller of TrackEvent.
    KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) { KV_ASSERT(false); });
    EXPECT_THROW(KVUsageAnalytics::TrackEvent("Undo", "", ""), KVAssert);
}

TEST_F(KVUsageAnalyticsTest, WithoutPreferencesTheDefaultConsentApplies) {
    // Reset drops the fixture's factory, and the empty creator takes the place of whatever would
    // build another. The answer must then be the default, which is consent given.
    KVPreferencesFactory::Reset();
    KVPreferencesFactory::SetCreator({});
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
}

// Empty fields keep their tabs, so a line has three tabs whatever is filled in, and a reader can
// split it by position. No line break is added.
TEST(KVUsageAnalyticsFormatTest, LineIsTimeNameCategoryAndValueByTabs) {
    EXPECT_EQ("Sat Dec 19 04:00:00 2026\tUndo\t\t",
              KVUsageAnalytics::FormatLine("Sat Dec 19 04:00:00 2026", {"Undo", "", ""}));
    EXPECT_EQ("t\tExport\tFile\tPDF", KVUsageAnalytics::FormatLine("t", {"Export", "File", "PDF"}));
}

}  // namespace
