#pragma once
// KVKeyHandler: the one-shot object a text pane turns one key event into.

// Made by the pane's key-handler factory for one key event, run once and deleted by the pane.
class KVKeyHandler {
public:
    virtual ~KVKeyHandler() = default;

    // True when the key was dealt with; false lets the platform view treat it as unhandled.
    virtual bool HandleKey() = 0;
};
