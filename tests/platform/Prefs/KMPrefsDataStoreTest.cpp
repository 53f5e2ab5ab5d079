#include "platform/Prefs/KMPrefsDataStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "platform/App/KMPlatform.h"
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

}  // namespace
