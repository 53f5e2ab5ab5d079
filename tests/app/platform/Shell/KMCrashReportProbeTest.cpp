// The crash probe of the test builds: armed only by the preference's request, which it removes;
// otherwise nothing is written and the preference stays.
#include "app/platform/Shell/KMCrashReportProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferences.h"
#include "platform/App/KMPlatform.h"

namespace {

// The fixture drives the probe without waiting or crashing. The scheduler it passes in keeps each
// delay and block instead of running them, and the crash it passes in only counts. A test reads
// the probe's announcement from mErrors, then runs a stored block by hand to reach the crash step.
class KMCrashReportProbeTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::Install(); }
    // The stored value outlives the fixture's members, so it is removed here, which also covers a
    // test that a failed assertion ended early.
    void TearDown() override { KVPreferences().RemoveValue(KMCrashReportProbe::kPreference); }

    bool Arm() {
        KVPreferences preferences;
        return KMCrashReportProbe::ArmIfRequested(
            preferences, mErrors,
            [this](std::chrono::seconds delay, std::function<void()> block) {
                delays.push_back(delay);
                blocks.push_back(std::move(block));
            },
            [this] { ++crashes; });
    }

    std::ostringstream mErrors;
    std::vector<std::chrono::seconds> delays;
    std::vector<std::function<void()>> blocks;
    int crashes = 0;
};

TEST_F(KMCrashReportProbeTest, WithoutTheRequestNothingIsWrittenAndThePreferenceStays) {
    // The last value differs from the request in the next test only in case, so the match has to
    // heed case.
    for (const char* stored :
         {static_cast<const char*>(nullptr), "", "ForceAbort", "forceabortforreportprobe"}) {
        KVPreferences preferences;
        // Each round starts with no value, so the null case meets an absent preference and not the
        // one before it.
        preferences.RemoveValue(KMCrashReportProbe::kPreference);
        if (stored) preferences.SetString(KMCrashReportProbe::kPreference, stored);
        EXPECT_FALSE(Arm()) << (stored ? stored : "(none)");
        EXPECT_EQ("", mErrors.str());
        EXPECT_TRUE(blocks.empty());
        EXPECT_EQ(stored != nullptr, preferences.HasValue(KMCrashReportProbe::kPreference));
        // The "?" stays only if GetString leaves its argument alone when nothing is stored, which
        // the null case expects.
        std::string value = "?";
        preferences.GetString(KMCrashReportProbe::kPreference, value);
        EXPECT_EQ(stored ? stored : "?", value);
    }
}

TEST_F(KMCrashReportProbeTest, TheRequestIsRemovedAndTheCrashComesThirtySecondsLater) {
    KVPreferences preferences;
    // The request counts even with other words around it.
    preferences.SetString(KMCrashReportProbe::kPreference, "x ForceAbortForReportProbe y");
    ASSERT_TRUE(Arm());
    EXPECT_FALSE(preferences.HasValue(KMCrashReportProbe::kPreference));
    const std::string announced = mErrors.str();
    const std::string start = "App set to crash 30 seconds from now at ";
    EXPECT_EQ(start, announced.substr(0, start.size()));
    // ctime's form: "Wed Dec 30 06:28:35 2026" and its new line.
    EXPECT_EQ(start.size() + 25, announced.size());
    EXPECT_EQ('\n', announced.back());
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(std::chrono::seconds(30), delays.front());
    EXPECT_EQ(0, crashes);
    // mErrors still holds the announcement, so the text expected next is both lines together.
    blocks.front()();
    EXPECT_EQ(announced + "CRASH NOW!!!\n", mErrors.str());
    EXPECT_EQ(1, crashes);
    // Once: the next launch is not asked to crash.
    EXPECT_FALSE(Arm());
}

}  // namespace
