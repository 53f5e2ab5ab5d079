#pragma once
// KVApplicationLauncher: hands web links and files to the user's other applications.

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Strings/KVString.h"

// Replaceable singleton with no default instance: the platform installs a creator (Linux:
// KMApplicationLauncher). Only texts that IsValidLink accepts are opened as links. Failures are
// not reported. Main thread only.
class KVApplicationLauncher : public KVAbstractSingleton<KVApplicationLauncher> {
public:
    ~KVApplicationLauncher() override = default;

    // Opens the link in the user's default application for it, when IsValidLink accepts it.
    virtual void OpenURL(const KVString& url) = 0;
    // Opens the file with its default application. The platform refuses paths that would start
    // a program (executables, desktop entries) and paths that name no file.
    virtual void OpenFile(const KVString& path) = 0;
    // Whether the whole text matches "^(https?:\/\/|mailto:).+" (ECMAScript, case-sensitive): a
    // web scheme with its two slashes or "mailto:", then at least one character.
    virtual bool IsValidLink(const KVString& url);
};
