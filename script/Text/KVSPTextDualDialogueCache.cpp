// The screenplay text's cache of decoded dual-dialogue blocks.

#include "script/Text/KVSPText.h"

#include "script/Embedded/KVDualDialogueCache.h"

KVDualDialogueCache& KVSPText::GetDualDialogueCache() {
    if (!mDualDialogueCache) mDualDialogueCache.reset(new KVDualDialogueCache(*this));
    return *mDualDialogueCache;
}

void KVSPText::DualDialogueCacheDeleter::operator()(KVDualDialogueCache* cache) const {
    delete cache;
}
