#pragma once
// KMFolioTrackingAreas: the pointer regions of a text view: the hover areas and tool tips of the
// paragraph controls of a screenplay text, and the resize handles of its images.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;

// Qt has no cursor rectangles or tracking areas, so the view hit-tests the pointer against this
// list. Building it walks the paragraph runs of the visible range, so it is rebuilt only when it
// went stale (the text changed, scrolled or was clicked) or the zoom, the view's size, the text's
// length or its scroll position differs from the ones it was built for; asking for it at every
// pointer move costs a comparison. A text that is not a screenplay has no paragraph controls. Main
// thread only.
class KMFolioTrackingAreas {
public:
    // One shown paragraph control: the run's start offset, the control's kind and its rectangle
    // in view pixels.
    struct Area {
        int offset = 0;
        int kind = 0;
        QRect rect;
        bool operator==(const Area&) const = default;
    };

    // The next query rebuilds.
    void Invalidate() { mStale = true; }
    // Rebuilds for the text and view size when stale or when the zoom or size changed.
    const std::vector<Area>& GetAreas(KVFolioText* text, const QSize& viewSize);
    // The control under the point (view pixels), if any.
    std::optional<Area> FindArea(KVFolioText* text, const QSize& viewSize, const QPoint& point);
    // The point (view pixels) lies on the resize handle of an image that is not selected.
    bool IsOverResizeCursor(KVFolioText* text, const QSize& viewSize, const QPoint& point);
    // The tool tip of the control kind; empty for a kind without one.
    static QString GetToolTip(int kind);
    // How many times the list was built since the view was made.
    int GetRebuildCount() const { return mRebuilds; }

private:
    void Rebuild(KVFolioText* text);

    std::vector<Area> mAreas;
    std::vector<QRect> mResizeCursors;
    bool mStale = true;
    int mZoom = 0;
    // An edit that announced nothing still shows in the length.
    int mTextLength = 0;
    // The text scrolls itself too (the caret kept in view, a page key), past the pane's scroll.
    KVGenericPoint<int> mScroll;
    QSize mViewSize;
    int mRebuilds = 0;
};
