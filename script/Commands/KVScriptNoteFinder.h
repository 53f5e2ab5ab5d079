#pragma once
// KVScriptNoteFinder: steps from script-note anchor to script-note anchor.

#include "script/Commands/KVFinder.h"

// Works on the screenplay text of the display it is handed; does nothing for another text.
class KVScriptNoteFinder : public KVFinder {
public:
    // Notes are not gone to by name: nothing happens.
    void GoTo(const std::string& text, KVTextDisplay* display) override;
    // Puts the caret at the next (previous) paragraph that holds an anchored note; the beep when
    // there is none.
    void FindNext(Step step, KVTextDisplay* display) override;
    using KVFinder::FindNext;
};
