/*
 * Connects a widget to the framework's paint surface and lends its text a painter for drawing
 * outside paint events. The owner sets the painter on a KMWidgetEnginePort, and the surface hands
 * out that port's context while the widget exists. The surface's other answers come from the live
 * widget, and since the weak pointer turns null when the widget is destroyed, methods test it
 * before use.
 */
#include "platform/Graphics/KMWidgetPaintSurface.h"

#include "engine/port/detail/TEPortGraphics.h"

namespace {

KVGenericPoint<int> ToPoint(const QPoint& p) {
    return {p.x(), p.y()};
}
QPoint ToQPoint(const KVGenericPoint<int>& p) {
    return QPoint(p.x, p.y);
}

}  // namespace

KMWidgetEnginePort::KMWidgetEnginePort() : mGraphics(std::make_unique<TextEngine::PortGraphics>()) {}

// Defined here because destroying the unique_ptr needs the complete PortGraphics, which the header
// only declares.
KMWidgetEnginePort::~KMWidgetEnginePort() = default;

void KMWidgetEnginePort::SetPainter(QPainter* painter, double height) {
    // Only the fields change, never the object, so a context handed out earlier sees the new
    // painter.
    mGraphics->painter = painter;
    mGraphics->height = height;
}

QPainter* KMWidgetEnginePort::GetPainter() const {
    return mGraphics->painter;
}

void* KMWidgetEnginePort::GetContext() const {
    return mGraphics.get();
}

// The base receives the top-level window as it is now, and the size now becomes the stored bounds
// that GetBounds falls back on.
KMWidgetPaintSurface::KMWidgetPaintSurface(QWidget& widget, const Point& scrollPosition,
                                           const KMWidgetEnginePort* port)
    : KVPaintSurfaceImp(widget.window(), &widget, Rect(0, 0, widget.width(), widget.height()), scrollPosition,
                        1.0),
      mWidget(&widget),
      mPort(port) {}

KMWidgetPaintSurface::Rect KMWidgetPaintSurface::GetBounds() const {
    if (!mWidget) return GetStoredBounds();
    const QRect r = mWidget->rect();
    return Rect(r.x(), r.y(), r.width(), r.height());
}

void* KMWidgetPaintSurface::GetGraphicsPort() const {
    return mWidget && mPort ? mPort->GetContext() : nullptr;
}

bool KMWidgetPaintSurface::IsValid() const {
    return mWidget && mWidget->window() && mWidget->window()->isVisible();
}

KMWidgetPaintSurface::Point KMWidgetPaintSurface::ViewToScreen(const Point& point) const {
    return mWidget ? ToPoint(mWidget->mapToGlobal(ToQPoint(point))) : Point();
}

KMWidgetPaintSurface::Point KMWidgetPaintSurface::ScreenToView(const Point& point) const {
    return mWidget ? ToPoint(mWidget->mapFromGlobal(ToQPoint(point))) : Point();
}

KMWidgetPaintSurface::Point KMWidgetPaintSurface::ViewToWindow(const Point& point) const {
    if (!mWidget) return Point();
    // window() is the widget itself or an ancestor, as mapTo requires; for a top-level widget the
    // point stays unchanged.
    return ToPoint(mWidget->mapTo(mWidget->window(), ToQPoint(point)));
}

KMWidgetPaintSurface::Point KMWidgetPaintSurface::WindowToView(const Point& point) const {
    if (!mWidget) return Point();
    return ToPoint(mWidget->mapFrom(mWidget->window(), ToQPoint(point)));
}

KMWidgetPaintSurface::Rect KMWidgetPaintSurface::GetWindowFrame() const {
    if (!mWidget) return Rect();
    const QRect frame = mWidget->window()->frameGeometry();
    return Rect(frame.x(), frame.y(), frame.width(), frame.height());
}

void KMWidgetPaintSurface::InvalidateViewRect(const Rect& rect) {
    if (mWidget) mWidget->update(QRect(rect.x, rect.y, rect.width, rect.height));
}
