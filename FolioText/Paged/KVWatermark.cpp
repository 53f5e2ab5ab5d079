/*
 * Gives a watermark record its own text object and default look, and frees that text first.
 */
#include "FolioText/Paged/KVWatermark.h"

#include "FolioText/Text/KVFolioText.h"

KVWatermark::KVWatermark() : mText(std::make_unique<KVFolioText>()) {
    mOpacity = kDefaultOpacity;
    mPosition = kDefaultPosition;
    mImage.clear();
    mHeight = kDefaultHeight;
}

KVWatermark::~KVWatermark() {
    mText.reset();
}
