// The text's forwards to the mouse listener its pane installed.

#include "FolioText/Text/KVFolioText.h"

#include <utility>

#include "FolioText/Display/KVExpandDualDialogueAction.h"
#include "FolioText/Display/KVFolioMouseListener.h"

namespace {

// The dynamic_cast gives null both when there is no listener and when it is of another class, so
// the three setters below then do nothing, and the action or handler they were given is destroyed
// with their parameter.
KVFolioMouseListener* FolioListener(KVMouseListener* listener) {
    return dynamic_cast<KVFolioMouseListener*>(listener);
}

}  // namespace

// Ownership of the action moves to the listener only when the cast succeeds.
void KVFolioText::SetExpandDualDialogueAction(std::unique_ptr<KVExpandDualDialogueAction> action) {
    if (KVFolioMouseListener* listener = FolioListener(mMouseListener))
        listener->SetExpandDualDialogueAction(std::move(action));
}

void KVFolioText::SetMouseDragHandler(std::function<void(const KVMouseEvent&)> handler) {
    if (KVFolioMouseListener* listener = FolioListener(mMouseListener))
        listener->SetDragHandler(std::move(handler));
}

void KVFolioText::SetMouseUpHandler(std::function<void(const KVMouseEvent&)> handler) {
    if (KVFolioMouseListener* listener = FolioListener(mMouseListener))
        listener->SetReleaseHandler(std::move(handler));
}
