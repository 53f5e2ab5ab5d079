#include "FolioText/Embedded/KVEmbeddedHeaderMsgHandler.h"

#include "FolioText/Embedded/KVEmbeddedObjectSelection.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "engine/embed/TEEmbedObject.h"

bool KVEmbeddedHeaderMsgHandler::HandlesRefType(int type) const {
    return type == kHeaderFieldType;
}

bool KVEmbeddedHeaderMsgHandler::HandleMouseEvent(int, KVFolioText& text, TextEngine::MemoryRef,
                                                  std::int64_t offset, int command) const {
    if (command != TextEngine::kEmbedVerbMouseDown && command != TextEngine::kEmbedVerbDoubleClick)
        return false;
    KVEmbeddedObjectSelection::SelectObject(text, offset);
    return true;
}
