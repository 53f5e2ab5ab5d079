#pragma once
// KVEmbeddedRefMsgHandler: what a text asks about the embedded objects of its document.

class KVEmbeddedObjectRef;
class KVFolioText;
class KVMouseEvent;

// Each text owns one handler; the handler decides which embedded-object types it serves.
// Stateless.
class KVEmbeddedRefMsgHandler {
public:
    virtual ~KVEmbeddedRefMsgHandler() = default;

    virtual bool HandlesRefType(int type) const = 0;

    // ---- Clicks on embedded objects ----
    // Offered a press on an object of a served type before the text selects; answers true when
    // the object takes the press (it may follow it through the text's one-press handlers).
    // Objects take no presses here.
    virtual bool HandleMouseDown(KVFolioText& /*text*/, const KVEmbeddedObjectRef& /*object*/,
                                 const KVMouseEvent& /*event*/) const {
        return false;
    }
};
