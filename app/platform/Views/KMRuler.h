#pragma once
// KMRuler: the ruler of a text view on its Qt strip.

#include "FolioText/Ruler/KVRuler.h"

class KMRulerView;
class KVMouseListener;

// The ruler over its KMRulerView (not owned; the view owns the ruler): the view's rectangle,
// visibility and repaints, and the offset of the ruler's zero point, the left edge of the text
// area in the client's view, as it lies under the strip. A view x for the guide line is in the
// text view's pixels. It takes the strip's mouse events in
// view pixels: a press on a read-only text, or without a client, is ignored; a press that a
// marker or tab takes is dragged until the release. Main thread only.
class KMRuler : public KVRuler {
public:
    explicit KMRuler(KMRulerView& view);
    ~KMRuler() override;

    bool IsVisible() const override;
    int GetOriginOffset() const override;
    Rect GetRulerRect() const override;
    void InvalidateRect(const Rect& rect) override;
    void Invalidate() override;
    int ToViewX(int x) const override;

    // Mouse events of the strip, located in its pixels.
    void MouseDown(const KVMouseEvent& event);
    void MouseDragged(const KVMouseEvent& event);
    void MouseUp(const KVMouseEvent& event);
    // The pointer left the strip: a running drag goes on with the (clamped) location.
    void MouseExited(const KVMouseEvent& event);
    bool IsDragging() const { return mDragger != nullptr; }

    using KVRuler::MouseDown;

private:
    // The left edge of the text area in the text view's pixels, and the text view's x in the strip.
    int PageLeftInTextView() const;
    int TextViewOffset() const;

    KMRulerView& mView;
    KVMouseListener* mDragger = nullptr;  // the ruler's, from press to release
};
