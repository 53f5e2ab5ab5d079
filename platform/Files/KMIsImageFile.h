#pragma once
// KMIsImageFile: whether a dropped or pasted file is one the texts can show as an image.

class QString;
class QUrl;

// True when the URL names a local file whose extension is one of the image extensions of the
// file-kind table (KVFileSystemFactory::GetImageExtensions), ignoring case. Remote URLs and
// names without an extension are no image files; the file itself is not opened.
bool KMIsImageFile(const QUrl& url);
// The same for a file-system path.
bool KMIsImageFilePath(const QString& path);
