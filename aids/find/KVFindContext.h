#pragma once
// KVFindContext: what the find window asks of the application about its front document window.

class KVTextDisplay;

// The application answers from its front document window each time it is asked, so one find
// window follows whichever window is in front. Main thread only.
class KVFindContext {
public:
    virtual ~KVFindContext() = default;
    // The text display of the front document window's active pane; null when there is none.
    virtual KVTextDisplay* GetActiveTextDisplay() const = 0;
    // Whether the front document window is a screenplay window.
    virtual bool IsScriptWindowActive() const = 0;
};
