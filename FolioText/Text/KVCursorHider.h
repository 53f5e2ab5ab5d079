#pragma once
// KVCursorHider: keeps a text's own caret from being drawn while a drag hovers over its view.

#include <memory>

class KVFolioText;

// Sets the engine's no-caret attribute of the text for its lifetime and gives the attribute back
// its previous state when destroyed; a text that has gone by then is left alone. Hiders of one
// text nest. Main thread only.
class KVCursorHider {
public:
    explicit KVCursorHider(std::weak_ptr<KVFolioText> text);
    ~KVCursorHider();
    KVCursorHider(const KVCursorHider&) = delete;
    KVCursorHider& operator=(const KVCursorHider&) = delete;

    // Whether the text's engine caret is switched off now.
    static bool IsCaretHidden(KVFolioText& text);

private:
    std::weak_ptr<KVFolioText> mText;
    bool mWasHidden = false;
};
