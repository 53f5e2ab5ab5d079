#include "Common/Fonts/KVFontDialogResult.h"

#include "Common/UI/KVCommonDialogFactory.h"

KVFontDialogResult::KVFontDialogResult() = default;

KVFontDialogResult::KVFontDialogResult(const KVFontDesc& desc) : mChanged(true), mFontDesc(desc) {}

KVFontDialogResult::KVFontDialogResult(const KVFontDesc&, bool) {
    // The dialog applies a confirmed choice itself, so its answer is not needed here.
    if (KVCommonDialogFactory* factory = KVAbstractSingleton<KVCommonDialogFactory>::TryGetInstance())
        factory->DoFontDialog();
    mChanged = false;
    mFontDesc = KVFontDesc();
}
