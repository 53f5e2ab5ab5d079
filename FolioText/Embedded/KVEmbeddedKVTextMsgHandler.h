#pragma once
// KVEmbeddedKVTextMsgHandler: the embedded-object handler every text starts with.

#include "FolioText/Embedded/KVEmbeddedMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedType.h"

// Serves the images of a text: registers their shared data for the text while the text holds
// them. Drawing and sizing an image belong to the image object, which is not here yet: until
// then images answer as the base. Texts with objects of their own install their own handler.
class KVEmbeddedKVTextMsgHandler : public KVEmbeddedMsgHandler {
public:
    static constexpr int kImageType = ::kImageType;

    bool HandlesRefType(int type) const override { return type == kImageType; }
    void RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseAllRefs(KVFolioText& text) const override;
};
