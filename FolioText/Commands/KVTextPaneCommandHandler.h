#pragma once
// KVTextPaneCommandHandler: the text command handler of a displayed text pane.

#include "FolioText/Commands/KVFolioCmdHandler.h"

class KVTextDisplay;

// Made on the stack from a pane's display (may be null) and its text for one action or validation.
class KVTextPaneCommandHandler : public KVFolioCmdHandlerWithImages {
public:
    KVTextPaneCommandHandler(KVTextDisplay* display, KVFolioText* text)
        : KVFolioCmdHandlerWithImages(text), mDisplay(display) {}

    KVTextDisplay* GetDisplay() const { return mDisplay; }

    // The shortcut pairs of the text panes.
    void ToggleBold();
    void UpdateBoldUI(KVCommandUIObject& item);
    void ToggleItalic();
    void UpdateItalicUI(KVCommandUIObject& item);
    void ToggleUnderline();
    void UpdateUnderlineUI(KVCommandUIObject& item);
    void ToggleAllCaps();
    void UpdateAllCapsUI(KVCommandUIObject& item);

private:
    KVTextDisplay* mDisplay;
};
