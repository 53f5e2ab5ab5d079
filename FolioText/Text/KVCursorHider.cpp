/*
 * Turns the caret off on construction and restores the earlier state on destruction, so nested
 * hiders must end in reverse order.
 */
#include "FolioText/Text/KVCursorHider.h"

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextAttributes.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"

bool KVCursorHider::IsCaretHidden(KVFolioText& text) {
    return (TextEngine::GetAttributes(text.GetEngineRef()) & KVFolioTextAttributes::kNoCaret) != 0;
}

KVCursorHider::KVCursorHider(std::weak_ptr<KVFolioText> text) : mText(std::move(text)) {
    const std::shared_ptr<KVFolioText> held = mText.lock();
    if (!held) return;
    // Read before the attribute is set; afterwards the answer would be true in any case.
    mWasHidden = IsCaretHidden(*held);
    held->SetHideCaret(true);
}

KVCursorHider::~KVCursorHider() {
    if (const std::shared_ptr<KVFolioText> held = mText.lock()) held->SetHideCaret(mWasHidden);
}
