#pragma once
// KVProgressIndeterminate: a busy display shown for the life of one operation.

#include <functional>
#include <memory>
#include <string>

class KVProgressDialog;

// Shows an already-started indeterminate progress dialog from the dialog factory while it lives
// (script comparison uses it around its work); destruction closes the dialog.
class KVProgressIndeterminate {
public:
    // The texts are localized already; onCancel (may be empty) runs when the user cancels, and
    // without it the dialog offers no cancel button.
    KVProgressIndeterminate(const std::string& title, const std::string& message,
                            std::function<void()> onCancel = {});
    KVProgressIndeterminate(const KVProgressIndeterminate&) = delete;
    KVProgressIndeterminate& operator=(const KVProgressIndeterminate&) = delete;
    ~KVProgressIndeterminate();

    bool WasCancelled() const;

private:
    std::unique_ptr<KVProgressDialog> mDialog;
};
