#pragma once
// KMWidgetPaintSurface: the paint surface of a widget on screen.

#include <QPointer>
#include <QWidget>

#include "Common/Graphics/KVPaintSurfaceImp.h"

// What a text pane draws on when it shows in a widget: bounds are the widget's current rectangle,
// the surface is valid while the widget's window is visible, conversions go through Qt's
// mapping to the window and to the global screen (points, truncated), and invalidating a
// rectangle schedules a repaint of it. The window handle is the widget's top-level QWidget, the
// view handle the widget itself. Holds the widget weakly: once the widget is gone the surface is
// not valid and converts nothing. Scale 1.
class KMWidgetPaintSurface : public KVPaintSurfaceImp {
public:
    explicit KMWidgetPaintSurface(QWidget& widget, const Point& scrollPosition = Point());

    // The widget's rect() ({0, 0, width, height}); the stored bounds once it is gone.
    Rect GetBounds() const override;
    // The widget (a QPaintDevice) to begin a painter on; null once it is gone.
    void* GetGraphicsPort() const override;
    // The widget exists and its window is visible.
    bool IsValid() const override;
    Point ViewToScreen(const Point& point) const override;
    Point ScreenToView(const Point& point) const override;
    Point ViewToWindow(const Point& point) const override;
    Point WindowToView(const Point& point) const override;
    // The window's frame geometry on the screen; zero without the widget.
    Rect GetWindowFrame() const override;
    // QWidget::update of the rectangle.
    void InvalidateViewRect(const Rect& rect) override;

    QWidget* GetWidget() const { return mWidget.data(); }

private:
    QPointer<QWidget> mWidget;
};
