#pragma once
// KVExpandDualDialogueAction: what a click on a collapsed dual-dialogue block asks for.

class KVMouseEvent;

// Made by the screenplay text's embedded-object handler for the block that was hit (it knows
// the text and the block's offset) and kept by the text's mouse listener.
class KVExpandDualDialogueAction {
public:
    KVExpandDualDialogueAction() = default;
    KVExpandDualDialogueAction(const KVExpandDualDialogueAction&) = delete;
    KVExpandDualDialogueAction& operator=(const KVExpandDualDialogueAction&) = delete;
    virtual ~KVExpandDualDialogueAction() = default;

    // Takes the block apart for the click that hit it.
    virtual void Run(const KVMouseEvent& event) = 0;
};
