#pragma once
// KVDrawPrepMgr: what a text's display pane offers to bracket the text's drawing.

// The pane showing a text: the text asks it to prepare before it draws and tells it when the
// drawing is done, and tells it of a coming change at a position or over a range. Not owned by
// the text.
class KVDrawPrepMgr {
public:
    virtual ~KVDrawPrepMgr() = default;

    virtual void PrepareToDraw() = 0;
    virtual void DoneDrawing() = 0;
    // A change is about to happen over [start, end) (a position when start == end).
    virtual void NotifyChange(int start, int end) = 0;
};
