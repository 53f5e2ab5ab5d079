#pragma once
// KVFontDialogResult: what the Font dialog hands back to the text command that opened it.

#include "Common/Fonts/KVFontDesc.h"

// Whether a format is to be applied, and the description to apply. The command that shows the
// Font dialog applies the description to its selection only when WasChanged answers true.
class KVFontDialogResult {
public:
    // Not changed; the default description.
    KVFontDialogResult();
    // Changed; a copy of the description.
    explicit KVFontDialogResult(const KVFontDesc& desc);
    // Runs the Font dialog through the common-dialog factory (nothing is shown when no factory
    // is installed). The dialog applies a confirmed choice itself, so the result is "not
    // changed" with the default description; the arguments are not used.
    KVFontDialogResult(const KVFontDesc& current, bool showDialog);

    bool WasChanged() const { return mChanged; }
    KVFontDesc GetFontDesc() const { return mFontDesc; }

private:
    bool mChanged = false;
    KVFontDesc mFontDesc;
};
