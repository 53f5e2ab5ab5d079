#pragma once
// KVEmbeddedMsgHandler: the default answers of an embedded-object handler.

#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"

// Serves no type; draws nothing, measures {0, 0}, keeps the record's descent, takes mouse-downs
// and double clicks, and registers nothing.
class KVEmbeddedMsgHandler : public KVEmbeddedRefMsgHandler {
public:
    bool HandlesRefType(int type) const override;
    void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                 KVGraphics& graphics, const KVGenericRect<int>& rect) const override;
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
    KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                       TextEngine::MemoryRef record) const override;
    int GetRefDescent(KVFolioText& text, TextEngine::MemoryRef record, int parameter) const override;
    void RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseAllRefs(KVFolioText& text) const override;
};
