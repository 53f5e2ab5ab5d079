#pragma once
// KVProgressDialog: the platform's progress window, made by the dialog factory.

#include "Common/UI/KVProgressInterface.h"

// A progress display in a window of its own. Deleting it closes the window. The platform
// implements the display operations of KVProgressInterface; this class adds what only a window
// has.
class KVProgressDialog : public KVProgressInterface {
public:
    ~KVProgressDialog() override = default;

    // True once the user asked to cancel (only dialogs made with a cancel action offer that).
    virtual bool WasCancelled() const = 0;

protected:
    KVProgressDialog() = default;
};
