// A typed key as the writer sees it: the text takes it with the page breaks of its block left
// waiting when the key changed its lines in place, the window repaints what the key changed, and
// the page breaks run after; what they move is told as lines changed and repainted in turn.
#include <QCoreApplication>
#include <QEvent>

#include <exception>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/layout/TEWaitingPageBreaks.h"

bool KMFolioTextView::HandleTypedKey(const KVKey& key, Qt::KeyboardModifiers modifiers) {
    // The damage held while the key is handled is asked for when the key is done; a key that throws
    // has it asked for here.
    struct HeldDamage {
        KMFolioTextView& view;
        ~HeldDamage() {
            if (std::uncaught_exceptions() > 0) view.UpdateKeyDamage();
        }
    } held{*this};
    KVFolioText* text = GetFolioText();
    const bool mayWait = text && text->PageBreaksMayWaitForRepaint();
    const TextEngine::TypedKeyPageBreaks typed(mayWait ? text->GetEngineRef() : nullptr);
    const bool handled = mDisplayPane->HandleKey(key, modifiers);
    mPageBreaksLeftWaiting = typed.LeftWaiting();
    return handled;
}

void KMFolioTextView::RepaintThenFinishPageBreaks() {
    KVFolioText* text = GetFolioText();
    const TextEngine::MemoryRef document = text ? text->GetEngineRef() : nullptr;
    if (!std::exchange(mPageBreaksLeftWaiting, false) || !document) return;
    if (TextEngine::HasWaitingPageBreaks(document) && isVisible() && window()) {
        // The window's pending repaint, drawn now from the lines as the key built them.
        const TextEngine::WaitingPageBreaksHold hold(document);
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    }
    // What the key's own follow-up left while the page breaks waited: the caret where a moved
    // line took it, and the page decorations.
    if (TextEngine::FinishWaitingPageBreaks(document)) FollowSelection();
    text->FollowDecorations();
}
