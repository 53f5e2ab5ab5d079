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
void KVLayoutBatch::End() {
    if (mEnded) return;
    mEnded = true;
    if (mText.GetEngineRef() == mDocument) TextEngine::ReleaseLayout(mDocument);
}
