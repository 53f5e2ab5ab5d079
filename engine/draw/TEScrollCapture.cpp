// Images of the view: the visible area drawn afresh into a bitmap of its own through the drawing
// port, and kept by the document as a pixel map.

#include "engine/draw/TEScroll.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortCapture.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

namespace TextEngine {
namespace {

// A bitmap in the page colour from the port's origin to the far corner of the visible bounds, so
// that the port draws and clips the view where the window has it, with its port record; both
// released however the drawing ends.
class CaptureBitmap {
public:
    CaptureBitmap(Document* doc, const Rect& bounds)
        : mContext(NewFilledBitmapContext(Rect{0, 0, bounds.bottom, bounds.right}, doc->pageColor)) {
        if (mContext) NewPortRecordForContext(doc->globals, mContext, &mState);
    }
    ~CaptureBitmap() {
        if (!mContext) return;
        DisposePortRecord(&mState);
        ReleaseBitmapContext(mContext);
    }
    CaptureBitmap(const CaptureBitmap&) = delete;
    CaptureBitmap& operator=(const CaptureBitmap&) = delete;

    bool IsMade() const { return mContext != nullptr; }
    PortGraphics& GetContext() const { return *mContext; }
    PortRecord& GetState() { return mState; }

private:
    PortGraphics* mContext;
    PortRecord mState{};
};

// Drawing is enabled for the scope, and put back as it was after.
class DrawingEnabledScope {
public:
    explicit DrawingEnabledScope(Document* doc) : mDoc(doc), mSaved(doc->attributes2) {
        doc->attributes2 |= kAttr2ExternalDrawing;
    }
    ~DrawingEnabledScope() {
        mDoc->attributes2 = (mDoc->attributes2 & ~kAttr2ExternalDrawing) | (mSaved & kAttr2ExternalDrawing);
    }
    DrawingEnabledScope(const DrawingEnabledScope&) = delete;
    DrawingEnabledScope& operator=(const DrawingEnabledScope&) = delete;

private:
    Document* mDoc;
    std::int64_t mSaved;
};

// The visible area's bounds in port pixels.
Rect VisiblePixelBounds(Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->visibleArea, &bounds);
    if (doc->attributes & kAttrScaledView) ScaleDrawRect(doc, &bounds);
    return bounds;
}

// The pages are in the bitmap's colour already, and the caret is left out: the drawing mode that
// neither paints pages nor hides and shows the caret (which would tell the document's own caret
// it had gone).
MemoryRef MakeVisibleImage(Document* doc, VisibleImageKind kind) {
    const Rect bounds = VisiblePixelBounds(doc);
    if (bounds.top < 0 || bounds.left < 0 || IsEmptyRect(&bounds)) return nullptr;
    CaptureBitmap bitmap(doc, bounds);
    if (!bitmap.IsMade()) return nullptr;
    {
        const DrawingEnabledScope drawing(doc);
        DrawRange(doc, &bitmap.GetState(), 0, -1, nullptr, nullptr, kDrawDirectNoPages, false);
    }
    return PixelMapOfBitmap(bitmap.GetContext(), bitmap.GetState(), bounds, static_cast<std::int64_t>(kind),
                            doc->globals->memory);
}

}  // namespace

MemoryRef CaptureVisibleImage(MemoryRef document, VisibleImageKind kind, CaptureFirst first) {
    if (!document) return nullptr;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (first == CaptureFirst::kYes) {
        if (MemoryRef image = MakeVisibleImage(doc, kind)) {
            DisposeMemoryIfAny(doc->visibleImage);
            doc->visibleImage = image;
        }
    }
    return doc->visibleImage;
}

}  // namespace TextEngine
