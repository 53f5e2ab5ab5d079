// A typed key as the writer sees it: the text takes it with the page breaks of its block left
// waiting when the key changed its lines in place, the window repaints what the key changed, and
// the page breaks run after; what they move is told as lines changed and repainted in turn.
#include <QCoreApplication>
#include <QEvent>

#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/layout/TEWaitingPageBreaks.h"

bool KMFolioTextView::HandleTypedKey(const KVKey& key, Qt::KeyboardModifiers modifiers) {
    KVFolioText* text = GetFolioText();
    const TextEngine::TypedKeyPageBreaks typed(text ? text->GetEngineRef() : nullptr);
    return mDisplayPane->HandleKey(key, modifiers);
}

void KMFolioTextView::RepaintThenFinishPageBreaks() {
    KVFolioText* text = GetFolioText();
    const TextEngine::MemoryRef document = text ? text->GetEngineRef() : nullptr;
    if (!document || !TextEngine::HasWaitingPageBreaks(document)) return;
    if (isVisible() && window()) {
        // The window's pending repaint, drawn now from the lines as the key built them.
        const TextEngine::WaitingPageBreaksHold hold(document);
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    }
    TextEngine::FinishWaitingPageBreaks(document);
}
