#pragma once
// A view on screen, for tests of what a text marks for display: it records every rectangle it is
// asked to invalidate.

#include <memory>
#include <utility>
#include <vector>

#include "Common/Graphics/KVPaintSurfaceImp.h"

namespace ScriptTesting {

class SCRecordingSurface : public KVPaintSurfaceImp {
public:
    // Appends every invalidated rectangle (view coordinates) to the shared list.
    SCRecordingSurface(const Rect& bounds, std::shared_ptr<std::vector<Rect>> invalidated)
        : KVPaintSurfaceImp(this, this, bounds, {0, 0}, 1.0), mInvalidated(std::move(invalidated)) {}

    Point ViewToScreen(const Point& point) const override { return point; }
    Point ScreenToView(const Point& point) const override { return point; }
    Point ViewToWindow(const Point& point) const override { return point; }
    Point WindowToView(const Point& point) const override { return point; }
    Rect GetWindowFrame() const override { return GetStoredBounds(); }
    void InvalidateViewRect(const Rect& rect) override { mInvalidated->push_back(rect); }

private:
    std::shared_ptr<std::vector<Rect>> mInvalidated;
};

}  // namespace ScriptTesting
