#pragma once
// KVSplitViewCommandFactory: makes the panel-type, split and swap commands of a split view.

#include "Common/UI/KVCommand.h"

class KVSplitView;

// Owned by its split view. Each command it makes is restricted (shown disabled) while the lock
// flag is set or the window's document takes part in a collaboration session.
class KVSplitViewCommandFactory {
public:
    // The command of a split-view command id (KVSplitViewCommands); an empty handle for others.
    KVCommand Create(int commandID, KVSplitView& splitView) const;

    bool IsLocked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }

private:
    bool IsRestricted(const KVSplitView& splitView) const;

    bool mLocked = false;
};
