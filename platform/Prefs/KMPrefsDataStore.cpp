#include "platform/Prefs/KMPrefsDataStore.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <utility>

#include "platform/Prefs/KMPreference.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMSettingsFile.h"

KMPrefsDataStore::KMPrefsDataStore(std::string settingsFile)
    : mSettings(KMPreferencesFactory::OpenSettings(settingsFile)) {}

KMPrefsDataStore::~KMPrefsDataStore() = default;

bool KMPrefsDataStore::GetData(const std::string& groupKey, Bytes& out) const {
    QVariant value;
    if (const QVariantMap* unwritten = KMSettingsFile::Unwritten(*mSettings)) {
        value = unwritten->value(KMPreference::EncodeKey(groupKey));
    } else {
        mSettings->sync();  // see what other stores of this process or another wrote since
        value = mSettings->value(KMPreference::EncodeKey(groupKey));
    }
    if (value.typeId() != QMetaType::QByteArray) return false;
    const QByteArray bytes = value.toByteArray();
    out.assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
               reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
    return true;
}

void KMPrefsDataStore::SetData(const std::string& groupKey, const Bytes& data) {
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    KMSettingsFile::Write(*mSettings, [&](KMSettingsFile::Contents& contents) {
        contents.setValue(KMPreference::EncodeKey(groupKey), bytes);
    });
}

void KMPrefsDataStore::RemoveData(const std::string& groupKey) {
    KMSettingsFile::Write(*mSettings, [&](KMSettingsFile::Contents& contents) {
        contents.remove(KMPreference::EncodeKey(groupKey));
    });
}
