#pragma once
// KMScriptDisplay: the Qt text pane of a screenplay's text view.

#include "app/platform/Views/KMFolioTextPP.h"
#include "script/Panes/KVScriptDisplay.h"

class KVSPText;

// A text pane that is also the script pane of its window (its current note, scene and tag
// state). Main thread only.
class KMScriptDisplay : public KMFolioTextPP, public KVScriptDisplay {
public:
    // Makes the script pane's commands (the insert-non-speaking-character item among them).
    explicit KMScriptDisplay(KMFolioTextView* view = nullptr);

    // The pane's text as a screenplay text; null when it has gone or is another text.
    KVSPText* GetScriptText() const override;
    // The pane becomes its text's active pane; text that went unchecked is queued for spelling.
    void Activate() override;
};
