#pragma once
// KVDialogFactory: makes the platform's dialogs for core code.

#include <functional>
#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVProgressDialog;
class KVProgressUpdaterImp;

// Replaceable singleton with no default instance: the platform installs a creator (Linux:
// KMDialogFactory) and tests install fakes with SetInstance. Everything it makes is owned by the
// caller. Main thread only.
class KVDialogFactory : public KVAbstractSingleton<KVDialogFactory> {
public:
    // How a progress dialog treats the rest of the application while it is shown.
    enum class ProgressModality { kModeless, kModal };
    // Whether a progress dialog offers a cancel button.
    enum class ProgressCancel { kNoCancel, kCancellable };

    ~KVDialogFactory() override = default;

    // A progress dialog titled `title`, not yet shown; SetCaption shows it. Never null.
    virtual std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string& title,
                                                                   ProgressModality modality,
                                                                   ProgressCancel cancel) = 0;
    // The platform's progress updater (the display behind KVProgressUpdater). Never null.
    virtual std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() = 0;
    // A progress dialog already shown, indeterminate, titled `title` with caption `message`;
    // onCancel (may be empty) runs when the user cancels. Never null.
    virtual std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(
        const std::string& title, const std::string& message, std::function<void()> onCancel) = 0;
};
