// The application log on the Linux file system, switched by the real preference "KVLOG".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Common/Core/KVLogStream.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace fs = std::filesystem;

namespace {

class KMFileLogTest : public ::testing::Test {
protected:
    // The preferences are pointed at a file inside mHome before a test touches them, so "KVLOG"
    // starts out unset. Closing the log first drops one that an earlier test may have left open.
    void SetUp() override {
        KMPlatform::Install();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("settings.ini")));
        KVLogStream::Close();
        KVLogStream::Hooks hooks;
        hooks.now = [] {
            std::tm time{};
            // tm_year counts from 1900 and tm_mon from 0, so 11 is December. The weekday is filled
            // in by hand, 5 for Friday, because a plain tm does not work it out from the date and
            // the log text shows it.
            time.tm_year = 2026 - 1900;
            time.tm_mon = 11;
            time.tm_mday = 18;
            time.tm_hour = 9;
            time.tm_min = 43;
            time.tm_sec = 3;
            time.tm_wday = 5;
            return time;
        };
        KVLogStream::SetHooks(hooks);
    }
    // Fixture members are destroyed after TearDown, so the log is closed while its folder in mHome
    // still exists.
    void TearDown() override {
        KVLogStream::Close();
        KVLogStream::SetHooks({});
        KVPreferencesFactory::Reset();
    }

    fs::path LogsFolder() const { return mHome.Path() / "data/Korvel/Korvel 11/Logs"; }

    kvtest::TempDir mHome;
    // Members are initialised in the order they are declared, so this one must stay below mHome,
    // whose path it uses.
    kvtest::ScopedEnvironment mDataHome{"XDG_DATA_HOME", mHome.File("data")};
};

}  // namespace

TEST_F(KMFileLogTest, OffCreatesNoFolderAndNoFile) {
    KVLogStream::Log("not written");
    EXPECT_FALSE(fs::exists(mHome.Path() / "data/Korvel"));
}

TEST_F(KMFileLogTest, OnWritesTheRunsFileInLogs) {
    KVPreferences().SetBool("KVLOG", true);
    KVLogStream::Log("hello");
    KVLogStream::Log("again");
    // The time in the file name has hyphens, 09-43-03, while the lines inside the file keep the
    // colons.
    const fs::path file = LogsFolder() / "Korvel 11 Fri Dec 18 09-43-03 2026.log";
    ASSERT_TRUE(fs::exists(file));
    // Each line reaches the disk at once, before the log is closed.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ("Fri Dec 18 09:43:03 2026: hello\r\nFri Dec 18 09:43:03 2026: again\r\n", text);
}
