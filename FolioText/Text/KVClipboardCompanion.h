#pragma once
// KVClipboardCompanion: what a layer above the text objects carries beside a scrap copied to the
// clipboard, and takes from the clipboard after the scrap was pasted.

#include <functional>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// The tagging layer installs its pair (the copied runs' tags); none installed: nothing is added.
// Main thread only.
namespace KVClipboardCompanion {

using Hook = std::function<void(KVFolioText& text, const KVGenericRange<int>& range, int board)>;
struct Hooks {
    Hook afterCopy;   // the copied range, after the scrap and its plain text went to the board
    Hook afterPaste;  // the pasted range, after a styled scrap went into the text
};

// Installs the hooks and answers the previous ones.
Hooks Install(Hooks hooks);
void AfterCopy(KVFolioText& text, const KVGenericRange<int>& copied, int board);
void AfterPaste(KVFolioText& text, const KVGenericRange<int>& pasted, int board);

}  // namespace KVClipboardCompanion
