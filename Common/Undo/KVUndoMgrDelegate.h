#pragma once
// KVUndoMgrDelegate: watches one undo manager's groups and may veto its undo and redo.

class KVUndoMgr;

// The top of the manager's delegate stack receives every callback. A delegate made over a
// manager pushes itself on that manager's stack and removes itself when it is destroyed; the
// manager's own default delegate (made with the default constructor) is never removed.
class KVUndoMgrDelegate {
public:
    // A delegate on no manager (the manager's default delegate).
    KVUndoMgrDelegate() = default;
    // Pushes this delegate on `manager`'s stack.
    explicit KVUndoMgrDelegate(KVUndoMgr& manager);
    virtual ~KVUndoMgrDelegate();
    KVUndoMgrDelegate(const KVUndoMgrDelegate&) = delete;
    KVUndoMgrDelegate& operator=(const KVUndoMgrDelegate&) = delete;

    virtual void UndoGroupBegan(KVUndoMgr& manager, int actionID, bool coalesce);
    virtual void UndoGroupEnded(KVUndoMgr& manager);
    virtual void UndoAdded(KVUndoMgr& manager);
    virtual void WillUndo(KVUndoMgr& manager);
    virtual void WillRedo(KVUndoMgr& manager);
    // False vetoes the redo; the stacks stay unchanged.
    virtual bool CanRedo(KVUndoMgr& manager);
    // False vetoes the undo; the stacks stay unchanged.
    virtual bool CanUndo(KVUndoMgr& manager);

    // The manager this delegate pushed itself on; null for the default delegate or when that
    // manager is gone.
    KVUndoMgr* GetManager() const { return mManager; }

private:
    friend class KVUndoMgr;
    KVUndoMgr* mManager = nullptr;
};
