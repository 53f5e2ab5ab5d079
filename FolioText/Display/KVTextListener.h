#pragma once
// KVTextListener: the receiver of a text's change events.

class KVTextEvent;

// Told by a text what changed in it (the event's change flags). Not owned by the text.
class KVTextListener {
public:
    virtual ~KVTextListener() = default;

    virtual void OnTextEvent(const KVTextEvent& event) = 0;
};
