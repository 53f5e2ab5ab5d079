#include "FolioText/Text/KVIdleLayout.h"

#include "Common/App/KVPeriodicActionFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/layout/TELineLayout.h"

KVIdleLayout::~KVIdleLayout() = default;

void KVIdleLayout::Start() {
    if (mInvoker || !TextEngine::HasMarkedBlocks(mText.GetEngineRef())) return;
    if (!KVPeriodicActionFactory::TryGetInstance()) return;
    mInvoker = KVPeriodicActionFactory::GetInstance().CreateRepeatingWithInterval(*this, kSliceIntervalMs);
    mText.OnIdleLayoutStarted();
}

void KVIdleLayout::Perform() {
    if (TextEngine::LayOutMarkedBlocks(mText.GetEngineRef(), kBlocksPerSlice)) return;
    // Deleting the invoker inside its own fire is what stopping it from the action means.
    mInvoker.reset();
    mText.OnIdleLayoutDone();
}
