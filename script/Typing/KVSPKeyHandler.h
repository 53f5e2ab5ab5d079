#pragma once
// KVSPKeyHandler: the handler of one kind of key of the screenplay text.

class KVTextKeyEvent;

// One kind of key the screenplay text handles before its base text does (element shortcuts,
// Return, the Delete keys, ...). The key dispatcher asks its handlers in a fixed order; a handler
// passes every key that is not of its kind.
class KVSPKeyHandler {
public:
    virtual ~KVSPKeyHandler() = default;

    // True when the handler used the key: the dispatcher then marks it handled and asks no other.
    virtual bool HandleKey(KVTextKeyEvent& event) = 0;
};
