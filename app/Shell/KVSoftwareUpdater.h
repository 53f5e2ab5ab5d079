#pragma once
// KVSoftwareUpdater: the application's software updater, as the rest of the program sees it.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

// Three operations only: check now, and read and set whether it checks by itself. The platform
// layer may install its own updater; without one the default keeps the automatic-check setting
// in memory (off) and never downloads or runs anything: its check opens the project's page of
// new versions in the user's browser (KVHelpLinks::GetUpdatesPageURL). Main thread only.
class KVSoftwareUpdater : public KVAbstractSingleton<KVSoftwareUpdater> {
public:
    ~KVSoftwareUpdater() override = default;

    // Looks for a newer version now; answers whether one was found (the default: false, after
    // opening the page of new versions).
    virtual bool CheckForUpdates() = 0;
    virtual bool GetAutomaticallyChecksForUpdates() const = 0;
    virtual void SetAutomaticallyChecksForUpdates(bool on) = 0;

    // The default updater (no update source).
    static std::unique_ptr<KVSoftwareUpdater> Create();
};
