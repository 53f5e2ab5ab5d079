#pragma once
// KVScopedDrawPrep: brackets a stretch of drawing on a text's pane.

class KVDrawPrepMgr;

// Calls PrepareToDraw when made armed with a pane and DoneDrawing when it ends; with no pane or
// disarmed it does nothing.
class KVScopedDrawPrep {
public:
    enum class Arming { kDisarmed, kArmed };

    explicit KVScopedDrawPrep(KVDrawPrepMgr* pane, Arming arming = Arming::kArmed);
    ~KVScopedDrawPrep();
    KVScopedDrawPrep(const KVScopedDrawPrep&) = delete;
    KVScopedDrawPrep& operator=(const KVScopedDrawPrep&) = delete;

private:
    KVDrawPrepMgr* mPane;
};
