#pragma once
// KVMouseAction: what a click on an embedded object asks for once the engine has taken it.

class KVMouseEvent;

// Made by a text's embedded-object handler while the engine processes a press on the object it
// serves (a collapsed dual-dialogue block, an omitted-scene marker) and handed to the text's
// mouse listener, which runs it once with the press and deletes it; the press then selects
// nothing.
class KVMouseAction {
public:
    KVMouseAction() = default;
    KVMouseAction(const KVMouseAction&) = delete;
    KVMouseAction& operator=(const KVMouseAction&) = delete;
    virtual ~KVMouseAction() = default;

    virtual void Run(const KVMouseEvent& event) = 0;
};
