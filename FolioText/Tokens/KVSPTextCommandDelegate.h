#pragma once
// KVSPTextCommandDelegate: decides whether a text's commands run, and groups nested commands.

#include "Common/Text/KVGenericRange.h"

class KVBaseToken;
class KVCommandTarget;
class KVGraphics;

// The base of a text's command delegate (the collaboration session's is the one in the
// application). It keeps the current token: the first token offered, or the outer one of a
// group. The first accepted grouping token opens a group; tokens offered while it is open are
// nested in it and leave it current, so that an implementation can relay only the outer
// command. It also keeps a pending range in step with the text's edits while it is resolved.
class KVSPTextCommandDelegate {
public:
    KVSPTextCommandDelegate() = default;
    KVSPTextCommandDelegate(const KVSPTextCommandDelegate&) = delete;
    KVSPTextCommandDelegate& operator=(const KVSPTextCommandDelegate&) = delete;
    virtual ~KVSPTextCommandDelegate() = default;

    // A token (may be null) has completed: when it is the current token the group closes and
    // the token stops being current. Any other token changes nothing.
    virtual void TokenCompleted(KVCommandTarget& text, KVBaseToken* token);
    // The text is going away; the base does nothing.
    virtual void Disconnect(KVCommandTarget& text);
    // The text changed at `position` by `delta` characters (positive inserted, negative
    // deleted); a resolved pending range follows the change.
    virtual void TextChanged(KVCommandTarget& text, int position, int delta);
    // Whether the text's spelling is checked as it is typed; true in the base.
    virtual bool AllowsAutoSpellCheck();
    // A run of the text (UTF-16 offsets) has been drawn into the context; the base does nothing.
    virtual void DrawTextRange(KVCommandTarget& text, const KVGenericRange<int>& drawn, KVGraphics& context);
    // Decides on the current token (GetCurrentToken): true lets its command run. The decision
    // may attach a completion handler to it.
    virtual bool AllowTokenRequest(KVCommandTarget& text) = 0;
    // Whether commands this copy sent elsewhere to be performed have still to come back: until
    // they do, the text lags behind what its writer typed. False in the base.
    virtual bool AwaitsOwnCommands() const { return false; }

    // Offers a token: it becomes current unless a grouping token is current, then
    // AllowTokenRequest decides. A refused token stops being current; the first accepted
    // grouping token opens the group.
    bool RequestToken(KVCommandTarget& text, KVBaseToken& token);

    // The token a decision is about; null when none (not owned).
    KVBaseToken* GetCurrentToken() const { return mCurrentToken; }
    bool IsGroupOpen() const { return mGroupOpen; }

    void SetPendingRange(const KVGenericRange<int>& range) { mPendingRange = range; }
    KVGenericRange<int>* GetPendingRange() { return &mPendingRange; }

    // The range moved or resized so that it covers the same text after an insertion of `delta`
    // characters at `position` (delta > 0) or a deletion of the -delta characters from it.
    static KVGenericRange<int> AdjustRange(KVGenericRange<int> range, int position, int delta);

private:
    KVBaseToken* mCurrentToken = nullptr;
    bool mGroupOpen = false;
    KVGenericRange<int> mPendingRange;
};
