#pragma once
// KVCommonDialogFactory: the application's common dialogs that core code opens.

#include "Common/Core/KVAbstractSingleton.h"

// Process-wide factory of the shell's common dialogs; the platform installs the implementation
// (Linux: KMCommonDialogFactory). No default instance.
class KVCommonDialogFactory : public KVAbstractSingleton<KVCommonDialogFactory> {
public:
    ~KVCommonDialogFactory() override = default;

    // Shows the Font dialog modally for the front document's text. When the user confirms, the
    // dialog applies the chosen format itself. Answers whether the user confirmed.
    virtual bool DoFontDialog() = 0;
};
