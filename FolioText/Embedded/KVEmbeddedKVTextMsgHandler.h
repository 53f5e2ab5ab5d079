#pragma once
// KVEmbeddedKVTextMsgHandler: the embedded-object handler every text starts with.

#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedType.h"

// Serves the images of a text: draws and sizes them through the image object, resizes them by
// their handle, and registers their shared data for the text while the text holds them. Texts with objects of
// their own install their own handler.
class KVEmbeddedKVTextMsgHandler : public KVEmbeddedRefMsgHandler {
public:
    static constexpr int kImageType = ::kImageType;

    bool HandlesRefType(int type) const override { return type == kImageType; }
    void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                 KVGraphics& graphics, const KVGenericRect<int>& rect) const override;
    KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                       TextEngine::MemoryRef record) const override;
    // While an image is being resized its drag and release belong to the resize tracker.
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
    // A press on an image's resize handle starts a resize: the drag shows the new rectangle and a
    // release after a drag gives the image that size. Any other press is left to the text.
    bool HandleMouseDown(KVFolioText& text, const KVEmbeddedObjectRef& object,
                         const KVMouseEvent& event) const override;
    void RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseAllRefs(KVFolioText& text) const override;
};
