#pragma once
// KVSplitViewCommandImp: what the split-view commands share.

#include "Common/UI/KVCommandImp.h"

class KVScript;
class KVSplitView;

// A command made for one split view for one validation or execution; a restricted one is shown
// disabled.
class KVSplitViewCommandImp : public KVCommandImp {
public:
    KVSplitViewCommandImp(KVSplitView& splitView, bool restricted)
        : mSplitView(splitView), mRestricted(restricted) {}

    bool IsRestricted() const { return mRestricted; }

protected:
    // The script of the split view's window; null without a window or document.
    KVScript* GetActiveScript() const;
    // "Split View Changed" with the split view as sender.
    void PostSplitViewChanged() const;

    KVSplitView& mSplitView;

private:
    bool mRestricted;
};
