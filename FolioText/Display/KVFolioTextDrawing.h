#pragma once
// KVFolioTextDrawing: brackets, batches and carries out a text's drawing on its pane.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "FolioText/Display/KVScopedDrawPrep.h"

class KVDrawPrepMgr;
class KVFolioText;
class KVGraphics;

// The drawing behind a text (made with the text and deleted with it): the pane that brackets it
// and the nesting count of its suspension. While drawing is suspended every engine edit of the
// text passes its redraw flag off, so a run of edits draws once when it is resumed. The engine
// draws only while a view has set the document's external-drawing flag.
class KVFolioTextDrawing {
public:
    // The text (not owned) outlives its drawing.
    explicit KVFolioTextDrawing(KVFolioText& text);
    KVFolioTextDrawing(const KVFolioTextDrawing&) = delete;
    KVFolioTextDrawing& operator=(const KVFolioTextDrawing&) = delete;

    // The pane that brackets the text's drawing (not owned; null when there is none).
    void SetPane(KVDrawPrepMgr* pane) { mPane = pane; }
    KVDrawPrepMgr* GetPane() const { return mPane; }

    // Suspensions nest; resuming never takes the count below 0.
    void Suspend() { ++mSuspension; }
    void Resume();
    bool IsSuspended() const { return mSuspension > 0; }
    // The engine draw mode of an edit: 0 while drawing is suspended, else mode.
    std::int64_t DrawMode(std::int64_t mode) const { return IsSuspended() ? 0 : mode; }
    // A bracket around a change that draws only while drawing runs: disarmed while suspended.
    KVScopedDrawPrep::Arming ChangeArming() const;

    // Draws when a view draws the document, drawing is not suspended and there is a pane.
    void DrawIfDue();
    // Within the pane's bracket, the text's DrawWithGraphics with a new graphics object.
    void Draw();
    // While a view draws the document: the text in the graphics' context within the rectangle
    // (view units; null: the visible area), within the pane's bracket and through the graphics'
    // port; then the text's OnEditingFinished.
    void DrawInto(KVGraphics& graphics, const KVGenericRect<int>* rect);
    // While a view draws the document: the highlight or the shown caret within the rectangle
    // (view units), in the graphics' context.
    void DrawShownSelection(KVGraphics& graphics, const KVGenericRect<int>& rect);
    // Tells the pane of a coming change over [start, end) unless there is none or drawing is
    // suspended.
    void NotifyPane(int start, int end) const;

private:
    KVFolioText& mText;
    KVDrawPrepMgr* mPane = nullptr;
    int mSuspension = 0;
};
