/*
 * Decides from the name alone whether a file counts as an image, the URL form first requiring a
 * local file.
 */
#include "platform/Files/KMIsImageFile.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <string>
#include <vector>

#include "Common/Files/KVFileSystemFactory.h"

bool KMIsImageFilePath(const QString& path) {
    // Takes what follows the last dot: "a.b.PNG" gives "PNG".
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty()) return false;
    for (const std::string& extension : KVFileSystemFactory::GetImageExtensions())
        if (suffix.compare(QString::fromStdString(extension), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool KMIsImageFile(const QUrl& url) {
    return url.isLocalFile() && KMIsImageFilePath(url.toLocalFile());
}
