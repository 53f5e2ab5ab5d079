#include "script/Document/KVSplitViewState.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVSplitViewState::Read(KVIStream& stream) {
    for (Panel& panel : mPanels) stream >> panel.kind >> panel.viewMode;
    stream >> mSplit >> mSecured;
}

void KVSplitViewState::Write(KVOStream& stream) {
    for (const Panel& panel : mPanels) stream << panel.kind << panel.viewMode;
    stream << mSplit << mSecured;
}

void KVSplitViewState::ShowLockedPages() {
    for (Panel& panel : mPanels)
        if (panel.kind == kScriptPanel && panel.viewMode == kNormalViewMode) panel.viewMode = kPageViewMode;
}
