#pragma once
// KMSettingsFile: writes changes to a QSettings file so that a failed write never costs the values
// already in it. QSettings' own write can replace the file with a truncated one when the disk is
// full, and says so only through its status; here the new content goes to a temporary beside the
// file, is read back and compared, flushed to disk, and only then renamed over the file.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QSettings;

// The changes of a file's contents are kept here, by the file's path, until they are written:
// inside a KVPreferenceBatch until the outermost batch ends, and after a failed write until a later
// one succeeds. Every settings object of the file reads through Unwritten meanwhile, so it sees
// them. A write that fails keeps the changes in memory for the rest of the run, logs, and tells the
// writer once through the reporter; it never throws. The first open of a file in a process sets a
// damaged file (one QSettings cannot parse) aside beside itself, as "<name>.damaged-<date>" (with
// "-2", "-3"... after it when that name is taken), tells the writer and starts from no values.
class KMSettingsFile {
public:
    // The whole contents of a file as its settings keys ("Group/key") and values.
    class Contents {
    public:
        explicit Contents(QVariantMap values = {}) : mValues(std::move(values)) {}
        void setValue(const QString& key, const QVariant& value) { mValues.insert(key, value); }
        // Removes the key and every key below it, as QSettings does.
        void remove(const QString& key);
        const QVariantMap& Values() const { return mValues; }

    private:
        QVariantMap mValues;
    };
    using Change = std::function<void(Contents&)>;

    // Opens the file (first making sure a damaged file is set aside); every settings object of a
    // file that goes through Write comes from here.
    static std::unique_ptr<QSettings> Open(const QString& path);

    // Applies `change` to what the file holds and writes it, or keeps it for the end of the open
    // batch. `settings` itself is never changed, so it never writes the file on its own; it reads
    // the file again after each write.
    static void Write(QSettings& settings, const Change& change);
    // The contents of the settings' file with the changes not yet written; null when there are
    // none (the file holds everything).
    static const QVariantMap* Unwritten(const QSettings& settings);
    // Writes every file with changes kept (the end of a batch does).
    static void WriteUnwritten();

    // What the writer is told: a message and an informative text. Default: an alert, shown from
    // the event loop.
    using Reporter = std::function<void(const std::string& message, const std::string& informative)>;
    // Installs the reporter (empty: the default) and answers the previous one.
    static Reporter SetReporter(Reporter reporter);

    // How many times a settings file was replaced by a new one in this process.
    static std::uint64_t GetWriteCount();
    // How many changes were asked of any settings file in this process (written, kept for a
    // batch or left as the file was), and damaged files set aside: a reader that kept a value
    // reads it again once this moved.
    static std::uint64_t GetChangeCount();
};
