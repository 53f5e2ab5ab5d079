/*
 * Gives the default form, in which a refresh request has no effect.
 */
#include "FolioText/Display/KVFrontTextDisplay.h"

void KVFrontTextDisplay::Refresh() {}

std::unique_ptr<KVFrontTextDisplay> KVFrontTextDisplay::Create() {
    return std::make_unique<KVFrontTextDisplay>();
}
