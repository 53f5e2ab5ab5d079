#pragma once
// KMApplicationLauncher: the Linux launcher, handing links and files to the desktop.

#include <functional>

#include <QString>

#include "Common/App/KVApplicationLauncher.h"

class QFileInfo;
class QUrl;

// Opens links and files through QDesktopServices (or the opener a test gives). A link is opened
// only when IsValidLink accepts it. A file is opened only when it exists and opening it cannot
// start a program: executables (any execute permission), desktop entries and other launchable
// kinds are refused, since a path may come from a document. Folders are opened in the file
// manager. Refusals are logged. Main thread only.
class KMApplicationLauncher : public KVApplicationLauncher {
public:
    // Hands one URL to the desktop; answers whether it was accepted.
    using Opener = std::function<bool(const QUrl& url)>;

    // Whether a path may be opened, and if not, why.
    enum class FileCheck { kOpenable, kMissing, kProgram };

    KMApplicationLauncher();  // opens through QDesktopServices::openUrl
    explicit KMApplicationLauncher(Opener opener);

    void OpenURL(const KVString& url) override;
    void OpenFile(const KVString& path) override;

    // The check OpenFile applies to a path (relative paths are taken from the working folder).
    static FileCheck CheckFile(const QString& path);

private:
    static bool IsLaunchable(const QFileInfo& file);

    Opener mOpener;
};
