/*
 * Keeps one process-wide pair of hooks and forwards each finished copy or paste to its hook, if
 * set.
 */
#include "FolioText/Text/KVClipboardCompanion.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace KVClipboardCompanion {

namespace {

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kClipboardCompanionHooksSeam("FolioText.KVClipboardCompanion.Hooks", [] {
    return Installed().afterCopy && Installed().afterPaste;
});

}  // namespace

Hooks Install(Hooks hooks) {
    return std::exchange(Installed(), std::move(hooks));
}

void AfterCopy(KVFolioText& text, const KVGenericRange<int>& copied, int board) {
    // The hook is copied before the call, so one that calls Install while it runs does not destroy
    // itself.
    if (const Hook hook = Installed().afterCopy) hook(text, copied, board);
}

void AfterPaste(KVFolioText& text, const KVGenericRange<int>& pasted, int board) {
    if (const Hook hook = Installed().afterPaste) hook(text, pasted, board);
}

}  // namespace KVClipboardCompanion
