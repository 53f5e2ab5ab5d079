#include "platform/Prefs/KMPrefsDataStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMSettingsFile.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The automatic-save settings' record layout: enabled (bool), interval (int32), ask (bool).
class AutoSaveSettings : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { stream >> mEnabled >> mInterval >> mAsk; }
    void Write(KVOStream& stream) override { stream << mEnabled << mInterval << mAsk; }

    bool mEnabled = true;
    std::int32_t mInterval = 15;
    bool mAsk = true;
};

// Every test works in a user home of its own, where the installed store keeps its settings file.
class KMPrefsDataStoreTest : public ::testing::Test {
protected:
    std::string SettingsFile() const { return mHome.File("settings.ini"); }

    kvtest::TempDir mHome;
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
};

TEST_F(KMPrefsDataStoreTest, RecordIsStoredAsAByteArrayUnderItsGroupKey) {
    KMPrefsDataStore store(SettingsFile());
    AutoSaveSettings settings;
    settings.mEnabled = true;
    settings.mInterval = 10;
    settings.mAsk = false;
    store.Save(settings, "AutO");

    QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
    const QByteArray bytes = file.value("AutO").toByteArray();
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 08  00 01  00 00 00 0a  00 00")),
              kvtest::ToHex(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

TEST_F(KMPrefsDataStoreTest, RecordRoundTripsThroughANewStore) {
    {
        KMPrefsDataStore store(SettingsFile());
        AutoSaveSettings settings;
        settings.mEnabled = false;
        settings.mInterval = 60;
        store.Save(settings, "AutO");
    }
    KMPrefsDataStore later(SettingsFile());
    AutoSaveSettings loaded;
    EXPECT_TRUE(later.Load(loaded, "AutO"));
    EXPECT_FALSE(loaded.mEnabled);
    EXPECT_EQ(60, loaded.mInterval);
    EXPECT_TRUE(loaded.mAsk);
}

TEST_F(KMPrefsDataStoreTest, NothingStoredLeavesTheObject) {
    KMPrefsDataStore store(SettingsFile());
    AutoSaveSettings settings;
    settings.mInterval = 3;
    EXPECT_FALSE(store.Load(settings, "FmaP"));
    EXPECT_EQ(3, settings.mInterval);
}

TEST_F(KMPrefsDataStoreTest, RemoveDataForgetsTheRecord) {
    KMPrefsDataStore store(SettingsFile());
    AutoSaveSettings settings;
    store.Save(settings, "AutO");
    store.RemoveData("AutO");
    KVPrefsDataStore::Bytes bytes{1, 2};
    EXPECT_FALSE(KMPrefsDataStore(SettingsFile()).GetData("AutO", bytes));
    EXPECT_EQ((KVPrefsDataStore::Bytes{1, 2}), bytes);
}

TEST_F(KMPrefsDataStoreTest, InstalledStoreUsesTheUsersKorvelSettingsFile) {
    KMPlatform::InstallPreferences();
    KVPrefsDataStore::Reset();
    AutoSaveSettings settings;
    KVPrefsDataStore::GetInstance().Save(settings, "AutO");
    EXPECT_TRUE(std::filesystem::exists(mHome.Path() / "config" / "Korvel" / "Korvel.ini"));
    KVPrefsDataStore::Reset();
}

// Stores `count` records of 100 bytes under "K000", "K001", ...
void StoreRecords(KMPrefsDataStore& store, int count) {
    for (int i = 0; i < count; ++i) {
        std::string key = std::to_string(1000 + i);
        key[0] = 'K';
        store.SetData(key, KVPrefsDataStore::Bytes(100, static_cast<std::uint8_t>(i)));
    }
}

// Runs `body` in a child process whose files may not grow beyond `limit` bytes (SIGXFSZ ignored,
// so a write past the limit fails with EFBIG); answers the child's exit status.
int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(3);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Runs `body` in a child process, as another program writing the same settings file; answers its
// exit status.
int RunInAnotherProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Records are read from memory: what this process writes, through any store, reads back at once;
// what another process writes is seen once the file is looked at again, a check interval later,
// and not before (no read asks the system).
TEST_F(KMPrefsDataStoreTest, ReadsComeFromMemoryAndSeeOtherWritersAfterTheCheckInterval) {
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    KMPrefsDataStore store(SettingsFile(), [&] { return now; });
    const auto read = [&](const std::string& key) {
        KVPrefsDataStore::Bytes bytes;
        return store.GetData(key, bytes) ? bytes : KVPrefsDataStore::Bytes{};
    };
    store.SetData("AutO", {1});
    EXPECT_EQ(read("AutO"), KVPrefsDataStore::Bytes{1});
    KMPrefsDataStore(SettingsFile()).SetData("AutO", {2});
    EXPECT_EQ(read("AutO"), KVPrefsDataStore::Bytes{2}) << "another store of this process wrote it";
    EXPECT_TRUE(read("FmaP").empty());

    ASSERT_EQ(0, RunInAnotherProcess([&] {
                  KMPrefsDataStore other(SettingsFile());
                  other.SetData("AutO", {3});
                  other.SetData("FmaP", {4, 4});
                  return 0;
              }));
    EXPECT_EQ(read("AutO"), KVPrefsDataStore::Bytes{2}) << "the file was looked at again within the interval";
    EXPECT_TRUE(read("FmaP").empty());
    now += KMPrefsDataStore::kFileCheckInterval - std::chrono::milliseconds(1);
    EXPECT_EQ(read("AutO"), KVPrefsDataStore::Bytes{2});
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(read("AutO"), KVPrefsDataStore::Bytes{3});
    EXPECT_EQ(read("FmaP"), (KVPrefsDataStore::Bytes{4, 4}));

    // A removal by another process, and a write after it in this one.
    ASSERT_EQ(0, RunInAnotherProcess([&] {
                  KMPrefsDataStore(SettingsFile()).RemoveData("FmaP");
                  return 0;
              }));
    now += KMPrefsDataStore::kFileCheckInterval;
    EXPECT_TRUE(read("FmaP").empty());
    store.SetData("FmaP", {5});
    EXPECT_EQ(read("FmaP"), KVPrefsDataStore::Bytes{5});
}

TEST_F(KMPrefsDataStoreTest, AFailedWriteKeepsThePreviousFileAndIsReported) {
    // On a full disk the settings file used to be replaced by a truncated one, without a word.
    {
        KMPrefsDataStore store(SettingsFile());
        StoreRecords(store, 40);
    }
    const auto sizeBefore = std::filesystem::file_size(SettingsFile());
    const int status = RunWithFileSizeLimit(sizeBefore + 1000, [&] {
        int told = 0;
        KMSettingsFile::SetReporter([&](const std::string&, const std::string&) { ++told; });
        KMPrefsDataStore store(SettingsFile());
        store.SetData("Big!", KVPrefsDataStore::Bytes(20000, 7));
        store.SetData("Big2", KVPrefsDataStore::Bytes(20000, 8));
        // The records are kept in memory for the rest of the run.
        KVPrefsDataStore::Bytes bytes;
        if (!store.GetData("Big!", bytes) || bytes != KVPrefsDataStore::Bytes(20000, 7)) return 2;
        return told == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the failed write was not reported once, or its record was lost";
    EXPECT_EQ(std::filesystem::file_size(SettingsFile()), sizeBefore);
    KMPrefsDataStore reread(SettingsFile());
    KVPrefsDataStore::Bytes bytes;
    EXPECT_FALSE(reread.GetData("Big!", bytes));
    ASSERT_TRUE(reread.GetData("K039", bytes));
    EXPECT_EQ(bytes, KVPrefsDataStore::Bytes(100, 39));
}

TEST_F(KMPrefsDataStoreTest, ASettingsFolderThatCannotBeWrittenIsReportedOnceAndTheRecordKept) {
    // A plain file where the folder should be stops every user, root included.
    std::ofstream(mHome.File("plain")) << "not a folder";
    std::vector<std::string> told;
    const KMSettingsFile::Reporter previous = KMSettingsFile::SetReporter(
        [&](const std::string& message, const std::string&) { told.push_back(message); });
    KMPrefsDataStore store(mHome.File("plain/settings.ini"));
    EXPECT_NO_THROW(store.SetData("AutO", KVPrefsDataStore::Bytes(4, 1)));
    EXPECT_NO_THROW(store.SetData("AutO", KVPrefsDataStore::Bytes(4, 2)));
    KVPrefsDataStore::Bytes bytes;
    ASSERT_TRUE(store.GetData("AutO", bytes));
    EXPECT_EQ(bytes, KVPrefsDataStore::Bytes(4, 2));
    EXPECT_EQ(told, std::vector<std::string>{"The preferences could not be written to " +
                                             mHome.File("plain/settings.ini") + "."});
    KMSettingsFile::SetReporter(previous);
}

}  // namespace
