#pragma once
// KVFolioKeyHandler: the handler that lets the text engine move the caret itself.

#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVKeyHandler.h"

class KVFolioText;
class KVTextPane;

// Gives the key's control character to the engine's key input, with Command and Shift (the
// engine moves by one character or line and, with Shift, extends the selection), then keeps the
// caret in view and shows it.
class KVFolioKeyHandler : public KVKeyHandler {
public:
    // The engine modifier bits of Command and Shift; no other modifier reaches the engine.
    static constexpr int kEngineCommand = 0x200;
    static constexpr int kEngineShift = 0x001;

    // The text is the pane's (null when the pane is null or shows no text object).
    KVFolioKeyHandler(KVTextPane* pane, const KVKeyEvent& event);

    // True once the engine had the key; false only without a text.
    bool HandleKey() override;

    KVFolioText* GetText() const { return mText; }

private:
    KVFolioText* mText;
    KVKeyEvent mEvent;
};
