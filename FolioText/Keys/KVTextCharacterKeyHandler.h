#pragma once
// KVTextCharacterKeyHandler: the handler that types a key through the text's own key handling.

#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVKeyHandler.h"

class KVTextPane;

// Hands its copy of the key event to the pane (KVTextPane::PassKeyToText) and reports whether
// the text marked it handled.
class KVTextCharacterKeyHandler : public KVKeyHandler {
public:
    // `pane` (not owned) may be null: the key is then not handled.
    KVTextCharacterKeyHandler(const KVKeyEvent& event, KVTextPane* pane) : mEvent(event), mPane(pane) {}

    bool HandleKey() override;

private:
    KVKeyEvent mEvent;
    KVTextPane* mPane;
};
