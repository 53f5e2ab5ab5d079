#pragma once
// KVKeyHandler: what one key event of a text pane becomes.

// A handler is made for one key event by the pane's key-handler factory, run once and deleted.
class KVKeyHandler {
public:
    KVKeyHandler() = default;
    KVKeyHandler(const KVKeyHandler&) = delete;
    KVKeyHandler& operator=(const KVKeyHandler&) = delete;
    virtual ~KVKeyHandler() = default;

    // True when the key was dealt with; false lets the platform view treat the key as unhandled
    // (a key equivalent then goes on to the menus).
    virtual bool HandleKey() = 0;
};
