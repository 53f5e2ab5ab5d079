#pragma once
// KMSettingsFile: writes changes to a QSettings file so that a failed write never costs the values
// already in it. QSettings' own write can replace the file with a truncated one when the disk is
// full, and says so only through its status; here the new content goes to a temporary beside the
// file, is read back and compared, flushed to disk, and only then renamed over the file.

#include <functional>

class QSettings;

class KMSettingsFile {
public:
    using Change = std::function<void(QSettings&)>;

    // Applies `change` to a copy of what `settings` holds and writes the copy to `settings`' file,
    // which `settings` then reads again. `settings` itself is never changed directly, so it never
    // writes the file on its own. Logs and throws KVFileException when the file cannot be written;
    // the previous file and `settings` are then unchanged.
    static void Write(QSettings& settings, const Change& change);
};
