#pragma once
// KVChooseDialog: an open panel that lets the user pick one existing file.

#include "Common/Files/KVFileSpec.h"

// Made by the common dialog factory with a title, a prompt and the allowed extensions; owned by
// the caller. After a cancelled run callers use no file.
class KVChooseDialog {
public:
    KVChooseDialog() = default;
    KVChooseDialog(const KVChooseDialog&) = delete;
    KVChooseDialog& operator=(const KVChooseDialog&) = delete;
    virtual ~KVChooseDialog() = default;

    // Runs the panel modally; true exactly when the user chose a file.
    virtual bool DoModal() = 0;
    // The chosen file; an empty file spec before a confirmed run.
    virtual KVFileSpec GetChosenFile() = 0;
};
