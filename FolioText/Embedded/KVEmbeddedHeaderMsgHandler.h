#pragma once
// KVEmbeddedHeaderMsgHandler: the handler of the header and footer texts being edited.

#include "FolioText/Embedded/KVEmbeddedMsgHandler.h"

// Serves the header and footer fields: a press or a double click selects the field. Drawing and
// sizing a field belong to the field object, which is not here yet: until then fields answer as
// the base. The record's bytes go when the engine disposes of a field (the callback frees them).
class KVEmbeddedHeaderMsgHandler : public KVEmbeddedMsgHandler {
public:
    bool HandlesRefType(int type) const override;
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
};
