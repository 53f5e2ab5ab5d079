#pragma once
// KMFindContext: the find window's view of the front document window, through the display manager.

#include "aids/find/KVFindContext.h"

// Answers from the display manager at every call; nothing without one.
class KMFindContext : public KVFindContext {
public:
    KVTextDisplay* GetActiveTextDisplay() const override;
    bool IsScriptWindowActive() const override;
};
