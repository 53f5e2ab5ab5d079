#pragma once
// KVEmbeddedKVTextMsgHandler: the embedded-object handler every text starts with.

#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"

// Serves the images of a text; texts with objects of their own install their own handler.
class KVEmbeddedKVTextMsgHandler : public KVEmbeddedRefMsgHandler {
public:
    static constexpr int kImageType = 5;

    bool HandlesRefType(int type) const override { return type == kImageType; }
};
