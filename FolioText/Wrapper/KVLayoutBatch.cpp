#include "FolioText/Wrapper/KVLayoutBatch.h"

#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/layout/TELayoutHold.h"

KVLayoutBatch::KVLayoutBatch(KVFolioWrapper& text) : mText(text), mDocument(text.GetEngineRef()) {
    TextEngine::HoldLayout(mDocument);
}

KVLayoutBatch::~KVLayoutBatch() {
    try {
        End();
    } catch (...) {
    }
}

// A text that took another engine document meanwhile has no hold left to end.
void KVLayoutBatch::End(Finish finish) {
    if (mEnded) return;
    mEnded = true;
    if (mText.GetEngineRef() != mDocument) return;
    TextEngine::ReleaseLayout(mDocument, finish == Finish::kLeaveMarked ? TextEngine::HeldSpan::kLeaveMarked
                                                                        : TextEngine::HeldSpan::kLayOut);
}
