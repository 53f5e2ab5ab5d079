#pragma once
// KVKeyListener: the receiver a pane hands its typed keys to.

class KVKeyEvent;

// Texts and other key-taking objects implement it; the event comes back marked handled when
// the key was used.
class KVKeyListener {
public:
    virtual ~KVKeyListener() = default;

    virtual void CharTyped(KVKeyEvent& event) = 0;
};
