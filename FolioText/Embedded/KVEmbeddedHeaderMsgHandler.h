#pragma once
// KVEmbeddedHeaderMsgHandler: the handler of the header and footer texts being edited.

#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"

// Serves the header and footer fields: each draws itself as its name in a frame and measures its
// name's width plus an eighth of an inch by the record's current height; a press or a double
// click selects the field. The record's bytes go when the engine disposes of a field (the
// callback frees them).
class KVEmbeddedHeaderMsgHandler : public KVEmbeddedRefMsgHandler {
public:
    bool HandlesRefType(int type) const override;
    void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                 KVGraphics& graphics, const KVGenericRect<int>& rect) const override;
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
    KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                       TextEngine::MemoryRef record) const override;
};
