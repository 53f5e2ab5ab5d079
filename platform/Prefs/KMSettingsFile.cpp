#include "platform/Prefs/KMSettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Files/KVSaveTemporary.h"
#include "platform/Files/detail/KMFlushToDisk.h"

namespace {

// Every key with its value.
QVariantMap Contents(const QSettings& settings) {
    QVariantMap contents;
    for (const QString& key : settings.allKeys()) contents.insert(key, settings.value(key));
    return contents;
}

// Writes `contents` with `change` applied to the file at `path`; answers what the file should now
// hold, or nothing when QSettings reported a failure.
std::optional<QVariantMap> WriteChanged(const QVariantMap& contents, const KMSettingsFile::Change& change,
                                        const QString& path) {
    QSettings next(path, QSettings::IniFormat);
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) next.setValue(it.key(), it.value());
    change(next);
    next.sync();
    if (next.status() != QSettings::NoError) return std::nullopt;
    return Contents(next);
}

bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Whether the file at `path` reads back as exactly `expected`. QSettings keeps what it last wrote
// or read of each path for the life of the process (and does not always notice that a write
// failed), so the file is read under a name it has never had in this process.
bool ReadsBackAs(const QString& path, const QString& unseenPath, const QVariantMap& expected) {
    if (!Rename(path, unseenPath)) return false;
    QSettings written(unseenPath, QSettings::IniFormat);
    return written.status() == QSettings::NoError && Contents(written) == expected;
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

// Writes the changed contents to a temporary beside `path`, reads it back and puts it in place of
// the file.
bool Replace(const QVariantMap& contents, const KMSettingsFile::Change& change, const QString& path) {
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) return false;
    const QString written = UnusedTemporaryFor(file);
    const QString checked = UnusedTemporaryFor(file);
    // QSettings writes no file for empty contents: the empty file stands for them.
    if (!QFile(written).open(QIODevice::WriteOnly)) return false;
    const std::optional<QVariantMap> expected = WriteChanged(contents, change, written);
    const bool replaced = expected && ReadsBackAs(written, checked, *expected) && Flush(checked, O_RDONLY) &&
                          Rename(checked, path);
    if (!replaced) {
        QFile::remove(written);
        QFile::remove(checked);
        return false;
    }
    // Makes the rename durable; some file systems cannot flush a folder, and the file is written.
    Flush(file.absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace

void KMSettingsFile::Write(QSettings& settings, const Change& change) {
    settings.sync();  // start from what other settings objects wrote since
    const QString path = settings.fileName();
    if (Replace(Contents(settings), change, path)) {
        settings.sync();
        return;
    }
    const std::string message = "The preferences could not be written to " + path.toStdString();
    KVLogStream::Log(message);
    throw KVFileException(message);
}
