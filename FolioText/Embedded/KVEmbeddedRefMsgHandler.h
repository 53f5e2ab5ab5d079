#pragma once
// KVEmbeddedRefMsgHandler: what a text asks about the embedded objects of its document.

// Each text owns one handler; the handler decides which embedded-object types it serves.
// Stateless.
class KVEmbeddedRefMsgHandler {
public:
    virtual ~KVEmbeddedRefMsgHandler() = default;

    virtual bool HandlesRefType(int type) const = 0;
};
