#pragma once
// KVScriptDisplay: the script pane interface of the pane that shows a screenplay's text.

#include "script/Panes/KVScriptPaneInterface.h"

class KVSPText;

// Implemented by the platform's script text pane beside its text display. The script is the one
// of the pane's screenplay text.
class KVScriptDisplay : public KVScriptPaneInterface {
public:
    // The pane's text as a screenplay text; null when it has gone or is another text.
    virtual KVSPText* GetScriptText() const = 0;
    KVScript* GetScript() const override;
};
