#pragma once
// KMThemeObserver: calls back on every change of the colour theme.

#include <functional>

#include "Common/Notify/KVObserver.h"

// Observes "Theme changed" while it lives and calls its callback on each, so that a window
// re-applies its theme. Main thread only.
class KMThemeObserver : public KVObserver {
public:
    explicit KMThemeObserver(std::function<void()> changed);
    KMThemeObserver(const KMThemeObserver&) = delete;
    KMThemeObserver& operator=(const KMThemeObserver&) = delete;
    ~KMThemeObserver() override;

    void Notify(const KVNotification& notification) override;

private:
    std::function<void()> mChanged;
};
