#pragma once
// A text display for tests: the platform operations a view would answer, over a text and an
// offscreen paint surface of its own.

#include <memory>

#include "Common/Graphics/KVPaintSurface.h"
#include "FolioText/Display/KVTextDisplay.h"

class KVFolioText;

namespace FolioTesting {

// Shows one text (not owned; may be null). It keeps the scroll position it is handed, counts
// refreshes and scroll reports, and has the focus when `focused` says so.
class FTTestPane : public KVTextDisplay {
public:
    explicit FTTestPane(KVFolioText* text, const KVGenericRect<int>& bounds = {0, 0, 200, 100});

    KVTextInterface* GetTextInterface() override;
    KVGenericRect<int> GetViewBounds() override { return mBounds; }
    KVScrollable* GetScrollable() override;
    KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) override { return point; }
    KVPaintSurface GetPaintSurface() override { return mSurface; }
    KVGenericPoint<int> GetScrollPosition() override { return scrollPosition; }
    void SetScrollPosition(const KVGenericPoint<int>& position) override { scrollPosition = position; }
    void DidScroll() override { ++scrollReports; }
    void Refresh() override { ++refreshes; }
    void EnableInteraction() override {}
    void DisableInteraction() override {}
    bool HasFocus() override { return focused; }
    void AttachPaintSurface() override;
    KVUndoable* GetTextUndoable() override;
    KVKeyListener* GetTextKeyListener() override;

    // The implementation of this pane's surface, as its identity.
    const KVPaintSurfaceImp* SurfaceIdentity() const { return mSurface.GetImp(); }

    bool focused = true;
    int refreshes = 0;
    int scrollReports = 0;
    KVGenericPoint<int> scrollPosition{0, 0};

private:
    KVFolioText* mText;
    KVGenericRect<int> mBounds;
    KVPaintSurface mSurface;
};

}  // namespace FolioTesting
