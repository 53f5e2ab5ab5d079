/*
 * Reads and writes byte records in the settings file, with a cache in front of the reads. GetData
 * first asks KMSettingsFile for contents not yet written, then lets Refresh decide whether the
 * kept records still hold, and only then asks QSettings. The setters leave the cache alone:
 * KMSettingsFile::Write raises the change count, which makes the next Refresh drop it.
 */
#include "platform/Prefs/KMPrefsDataStore.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <utility>

#include "platform/Prefs/KMPreference.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMSettingsFile.h"

namespace {

// The type is checked first because toByteArray would also convert a string or number. An empty
// byte array still counts as a record.
std::optional<KVPrefsDataStore::Bytes> BytesOf(const QVariant& value) {
    if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return KVPrefsDataStore::Bytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
}

}  // namespace

// The path is taken from mSettings, so that member must stay declared before mPath.
KMPrefsDataStore::KMPrefsDataStore(std::string settingsFile, Clock clock)
    : mSettings(KMPreferencesFactory::OpenSettings(settingsFile)),
      mPath(QFile::encodeName(QFileInfo(mSettings->fileName()).absoluteFilePath()).toStdString()),
      mClock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

KMPrefsDataStore::~KMPrefsDataStore() = default;

KMPrefsDataStore::FileStamp KMPrefsDataStore::StampOfFile() const {
    struct stat status {};
    // A missing file gives the default stamp, so its creation or removal shows as a difference.
    if (::stat(mPath.c_str(), &status) != 0) return {};
    return {true,
            static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino),
            static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec),
            status.st_mtim.tv_nsec};
}

void KMPrefsDataStore::Refresh() const {
    const std::uint64_t changes = KMSettingsFile::GetChangeCount();
    const auto now = mClock();
    bool stale = !mKept.valid || changes != mKept.changes;
    // After a check at 0 ms, a read at 400 ms skips the stat and one at 1000 ms makes it; an equal
    // stamp keeps the records and restarts the interval.
    if (!stale && now - mKept.checked >= kFileCheckInterval) {
        mKept.checked = now;
        stale = StampOfFile() != mKept.stamp;
    }
    if (!stale) return;
    // The stamp before the read: a write between the two is seen at the next check.
    Kept fresh;
    fresh.valid = true;
    fresh.changes = changes;
    fresh.checked = now;
    fresh.stamp = StampOfFile();
    mSettings->sync();  // what other stores of this process or another wrote since
    mKept = std::move(fresh);
}

bool KMPrefsDataStore::GetData(const std::string& groupKey, Bytes& out) const {
    if (const QVariantMap* unwritten = KMSettingsFile::Unwritten(*mSettings)) {
        // Changes kept for a batch (or after a failed write) are read as they stand.
        std::optional<Bytes> bytes = BytesOf(unwritten->value(KMPreference::EncodeKey(groupKey)));
        // The unwritten map holds the file's whole contents, so a key absent there has no record
        // and the file is not asked.
        if (!bytes) return false;
        out = std::move(*bytes);
        return true;
    }
    Refresh();
    auto kept = mKept.records.find(groupKey);
    // An absent record is kept too, as an empty optional, so asking again costs no second lookup.
    if (kept == mKept.records.end())
        kept = mKept.records.emplace(groupKey, BytesOf(mSettings->value(KMPreference::EncodeKey(groupKey))))
                   .first;
    if (!kept->second) return false;
    out = *kept->second;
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
