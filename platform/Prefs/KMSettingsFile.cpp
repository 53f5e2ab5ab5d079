#include "platform/Prefs/KMSettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Common/Core/KVLogStream.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Prefs/KVPreferenceBatch.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/Files/detail/KMFlushToDisk.h"

namespace {

// What is kept of one file between its writes.
struct Kept {
    QVariantMap contents;
};

struct Registry {
    std::recursive_mutex mutex;  // a write's log line reads the preferences in turn
    std::map<QString, Kept> unwritten;
    std::set<QString> opened;  // files looked at for damage in this process
    std::set<QString> told;    // files whose failure the writer heard of, until one is written
    KMSettingsFile::Reporter reporter;
    std::atomic<std::uint64_t> writes{0};
    std::atomic<std::uint64_t> changes{0};
};

Registry& GetRegistry() {
    static Registry* registry = new Registry;  // used up to the process's last static destructor
    return *registry;
}

// Every key with its value.
QVariantMap ContentsOf(const QSettings& settings) {
    QVariantMap contents;
    for (const QString& key : settings.allKeys()) contents.insert(key, settings.value(key));
    return contents;
}

bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Writes `contents` to the file at `path`; answers what the file should now hold, or nothing when
// QSettings reported a failure.
std::optional<QVariantMap> WriteContents(const QVariantMap& contents, const QString& path) {
    QSettings next(path, QSettings::IniFormat);
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) next.setValue(it.key(), it.value());
    next.sync();
    if (next.status() != QSettings::NoError) return std::nullopt;
    return ContentsOf(next);
}

// Whether the file at `path` reads back as exactly `expected`. QSettings keeps what it last wrote
// or read of each path for the life of the process (and does not always notice that a write
// failed), so the file is read under a name it has never had in this process.
bool ReadsBackAs(const QString& path, const QString& unseenPath, const QVariantMap& expected) {
    if (!Rename(path, unseenPath)) return false;
    QSettings written(unseenPath, QSettings::IniFormat);
    return written.status() == QSettings::NoError && ContentsOf(written) == expected;
}

// Writes what the system holds of the file or folder at `path` to the disk; answers whether it did.
bool Flush(const QString& path, int flags) {
    return KMFiles::FlushToDisk(QFile::encodeName(path).toStdString(), flags) == 0;
}

// A save temporary beside `file` whose name this process has not used before.
QString UnusedTemporaryFor(const QFileInfo& file) {
    static std::atomic<unsigned> count{0};
    const std::string name = file.fileName().toStdString() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(count.fetch_add(1));
    const QString temporary =
        file.absoluteDir().filePath(QString::fromStdString(KVSaveTemporary::NameFor(name)));
    QFile::remove(temporary);  // left by a process of the same id that was killed
    return temporary;
}

// QSettings takes a file it has read as unchanged while its size and its time, in milliseconds,
// stay the same, so a value written over one of the same length within a millisecond would go
// unseen by every settings object of the file. The replacement is given a later time than the
// file it replaces when the two would look alike.
void StampLaterThan(const QString& replaced, const QString& replacement) {
    struct stat old {};
    struct stat next {};
    if (::stat(QFile::encodeName(replaced).constData(), &old) != 0 ||
        ::stat(QFile::encodeName(replacement).constData(), &next) != 0)
        return;
    const auto milliseconds = [](const timespec& time) {
        return static_cast<long long>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    };
    const long long oldTime = milliseconds(old.st_mtim);
    if (milliseconds(next.st_mtim) > oldTime) return;
    const long long later = oldTime + 1;
    const timespec times[2] = {
        {.tv_sec = 0, .tv_nsec = UTIME_OMIT},
        {.tv_sec = static_cast<time_t>(later / 1000), .tv_nsec = static_cast<long>(later % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(replacement).constData(), times, 0);
}

// Writes the contents to a temporary beside `path`, reads it back and puts it in place of the
// file.
bool Replace(const QVariantMap& contents, const QString& path) {
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) return false;
    const QString written = UnusedTemporaryFor(file);
    const QString checked = UnusedTemporaryFor(file);
    // QSettings writes no file for empty contents: the empty file stands for them.
    if (!QFile(written).open(QIODevice::WriteOnly)) return false;
    const std::optional<QVariantMap> expected = WriteContents(contents, written);
    const bool replaced = expected && ReadsBackAs(written, checked, *expected) &&
                          (StampLaterThan(path, checked), Flush(checked, O_RDONLY)) && Rename(checked, path);
    if (!replaced) {
        QFile::remove(written);
        QFile::remove(checked);
        return false;
    }
    // Makes the rename durable; some file systems cannot flush a folder, and the file is written.
    Flush(file.absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

// The default reporter: the alert waits for the event loop, so that no box opens in the middle of
// the code that changed a preference.
void Alert(const std::string& message, const std::string& informative) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [message, informative] {
            KVDialogUtils::Alert(message, informative, KVDialogUtils::kAlertKindWarning);
        },
        Qt::QueuedConnection);
}

void Tell(Registry& registry, const QString& path, const std::string& message,
          const std::string& informative) {
    KVLogStream::Log(message + " " + informative);
    KMSettingsFile::Reporter reporter;
    {
        const std::lock_guard lock(registry.mutex);
        if (!registry.told.insert(path).second) return;
        reporter = registry.reporter;
    }
    if (reporter) {
        reporter(message, informative);
    } else {
        Alert(message, informative);
    }
}

// Whether the file at `path` reads as exactly `contents` (a file that cannot be parsed never does).
bool HoldsAlready(const QString& path, const QVariantMap& contents) {
    if (!QFileInfo(path).isFile()) return false;
    QSettings current(path, QSettings::IniFormat);
    current.sync();  // what the disk holds now, if another object or process wrote since
    return current.status() == QSettings::NoError && ContentsOf(current) == contents;
}

// Writes the file's kept changes; they stay kept, and the writer is told once, when it fails.
void WriteKept(Registry& registry, const QString& path) {
    std::unique_lock lock(registry.mutex);
    const auto kept = registry.unwritten.find(path);
    if (kept == registry.unwritten.end()) return;
    // A batch that set its values back, or values a failed write kept that the file holds again,
    // leave nothing to write.
    if (HoldsAlready(path, kept->second.contents)) {
        registry.unwritten.erase(kept);
        registry.told.erase(path);
        return;
    }
    if (!Replace(kept->second.contents, path)) {
        lock.unlock();
        Tell(registry, path, "The preferences could not be written to " + path.toStdString() + ".",
             "Korvel goes on with the preferences it has; changes made now last until it quits.");
        return;
    }
    ++registry.writes;
    registry.unwritten.erase(kept);
    registry.told.erase(path);
    lock.unlock();
    // Every settings object of the file shares what it read of it: one reads it again for all.
    QSettings(path, QSettings::IniFormat).sync();
}

// Whether QSettings fails to parse the file. It is read under a name of its own: QSettings keeps
// what it read of each path, and reports a parse failure only to the settings object that read it.
bool IsDamaged(const QFileInfo& file) {
    const QString unseen = UnusedTemporaryFor(file);
    const QByteArray from = QFile::encodeName(file.absoluteFilePath());
    if (::link(from.constData(), QFile::encodeName(unseen).constData()) != 0 &&
        !QFile::copy(file.absoluteFilePath(), unseen)) {
        return false;  // nothing to read it with: left to the writes, which keep what they cannot write
    }
    bool damaged = false;
    {
        const QSettings settings(unseen, QSettings::IniFormat);
        (void)settings.allKeys();  // parsed on its first use
        damaged = settings.status() == QSettings::FormatError;
    }
    QFile::remove(unseen);
    return damaged;
}

// "<file>.damaged-<date>", with "-<attempt>" after it from the second attempt on.
QString SetAsideName(const QString& path, const QString& date, int attempt) {
    QString name = path + QStringLiteral(".damaged-") + date;
    if (attempt > 1) name += u'-' + QString::number(attempt);
    return name;
}

// Moves the file to the first set-aside name not taken; never replaces a file there. Answers the
// name, or nothing when it could not be moved.
std::optional<QString> SetAside(const QString& path) {
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString name = SetAsideName(path, date, attempt);
        const QByteArray to = QFile::encodeName(name);
        // A link fails when the name is taken, where a rename would replace what is there.
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0) return name;
            ::unlink(to.constData());
            return std::nullopt;
        }
        if (errno == EEXIST) continue;
        // A file system without links: a rename to a name that is free.
        if (QFileInfo::exists(name)) continue;
        if (Rename(path, name)) return name;
        return std::nullopt;
    }
    return std::nullopt;
}

// The first look at a file in this process: a file QSettings cannot parse is set aside, so that
// the program starts from no values instead of failing every write of them.
void SetAsideIfDamaged(Registry& registry, const QString& path) {
    {
        const std::lock_guard lock(registry.mutex);
        if (!registry.opened.insert(path).second) return;
    }
    const QFileInfo file(path);
    if (!file.isFile() || !IsDamaged(file)) return;
    ++registry.changes;
    const std::optional<QString> name = SetAside(path);
    if (!name) {
        // Kept as it is; it cannot be written over either, so its values stay in memory.
        {
            const std::lock_guard lock(registry.mutex);
            registry.unwritten[path];
        }
        Tell(registry, path, "The preferences file " + path.toStdString() + " is damaged.",
             "Korvel starts with the standard preferences; changes made now last until it quits.");
        return;
    }
    Tell(registry, path, "The preferences file " + path.toStdString() + " was damaged.",
         "It has been set aside as \"" + QFileInfo(*name).fileName().toStdString() +
             "\", and Korvel starts with the standard preferences.");
    // A fresh told: a later failure to write is news of its own.
    const std::lock_guard lock(registry.mutex);
    registry.told.erase(path);
}

}  // namespace

void KMSettingsFile::Contents::remove(const QString& key) {
    mValues.remove(key);
    const QString below = key + u'/';
    for (auto it = mValues.lowerBound(below); it != mValues.end() && it.key().startsWith(below);)
        it = mValues.erase(it);
}

std::unique_ptr<QSettings> KMSettingsFile::Open(const QString& path) {
    SetAsideIfDamaged(GetRegistry(), QFileInfo(path).absoluteFilePath());
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void KMSettingsFile::Write(QSettings& settings, const Change& change) {
    Registry& registry = GetRegistry();
    ++registry.changes;
    const QString path = QFileInfo(settings.fileName()).absoluteFilePath();
    {
        const std::lock_guard lock(registry.mutex);
        auto kept = registry.unwritten.find(path);
        std::optional<QVariantMap> held;  // what the file holds, when nothing was kept of it
        if (kept == registry.unwritten.end()) {
            settings.sync();  // start from what other settings objects wrote since
            held = ContentsOf(settings);
            kept = registry.unwritten.emplace(path, Kept{*held}).first;
        }
        Contents contents(std::move(kept->second.contents));
        change(contents);
        kept->second.contents = contents.Values();
        // A change that leaves the file as it is writes nothing: each write flushes the disk
        // several times, and the launch and the quit store many values that rarely change.
        if (held && kept->second.contents == *held) {
            registry.unwritten.erase(kept);
            return;
        }
    }
    if (KVPreferenceBatch::IsOpen()) {
        static const bool installed = [] {
            KVPreferenceBatch::SetWriter(&KMSettingsFile::WriteUnwritten);
            return true;
        }();
        (void)installed;
        return;
    }
    WriteKept(registry, path);
}

const QVariantMap* KMSettingsFile::Unwritten(const QSettings& settings) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    if (registry.unwritten.empty()) return nullptr;
    const auto kept = registry.unwritten.find(QFileInfo(settings.fileName()).absoluteFilePath());
    return kept == registry.unwritten.end() ? nullptr : &kept->second.contents;
}

void KMSettingsFile::WriteUnwritten() {
    Registry& registry = GetRegistry();
    std::vector<QString> paths;
    {
        const std::lock_guard lock(registry.mutex);
        for (const auto& [path, kept] : registry.unwritten) paths.push_back(path);
    }
    for (const QString& path : paths) WriteKept(registry, path);
}

KMSettingsFile::Reporter KMSettingsFile::SetReporter(Reporter reporter) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    return std::exchange(registry.reporter, std::move(reporter));
}

std::uint64_t KMSettingsFile::GetWriteCount() {
    return GetRegistry().writes.load();
}

std::uint64_t KMSettingsFile::GetChangeCount() {
    return GetRegistry().changes.load();
}
