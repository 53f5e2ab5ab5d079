#pragma once
// KVEmbeddedRefMsgHandler: what a text asks about the embedded objects of its document.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "engine/memory/TEMemory.h"

class KVEmbeddedObjectRef;
class KVFolioText;
class KVGraphics;
class KVMouseEvent;

// Each text owns one handler; the handler decides which embedded-object types it serves and how
// the engine's calls for them (KVEmbeddedRefCallback) are answered. Stateless. The record
// arguments are the engine records of the objects, not locked. The answers here are the defaults
// a handler overrides: serves no type, draws nothing, measures {0, 0}, keeps the record's
// descent, takes mouse-downs and double clicks, and registers nothing.
class KVEmbeddedRefMsgHandler {
public:
    virtual ~KVEmbeddedRefMsgHandler() = default;

    virtual bool HandlesRefType(int type) const;
    // The offset is the object's first unit, -1 when the engine did not say.
    virtual void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                         KVGraphics& graphics, const KVGenericRect<int>& rect) const;
    // Command: the engine's mouse verb (8 down, 9 dragged, 10 up, 11 double click); offset: the
    // object's first unit, -1 when unknown. True when the object took the event.
    virtual bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record,
                                  std::int64_t offset, int command) const;
    virtual KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                               TextEngine::MemoryRef record) const;
    virtual int GetRefDescent(KVFolioText& text, TextEngine::MemoryRef record, int parameter) const;
    // The engine has duplicated the object (the record is the copy).
    virtual void RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const;
    // The engine is disposing of the object.
    virtual void ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const;
    // The text gives up everything it registered (it is going away).
    virtual void ReleaseAllRefs(KVFolioText& text) const;

    // ---- Clicks on embedded objects ----
    // Offered a press on an object of a served type before the text selects; answers true when
    // the object takes the press (it may follow it through the text's one-press handlers).
    // Objects take no presses here.
    virtual bool HandleMouseDown(KVFolioText& /*text*/, const KVEmbeddedObjectRef& /*object*/,
                                 const KVMouseEvent& /*event*/) const {
        return false;
    }
};
