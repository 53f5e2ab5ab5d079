#pragma once
// KMWidgetPaintSurface: the paint surface of a widget on screen.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "Common/Graphics/KVPaintSurfaceImp.h"

class QPainter;
namespace TextEngine {
struct PortGraphics;
}  // namespace TextEngine

// The engine port context a widget's text draws through outside the widget's paint event: the
// painter its owner lends while it may draw (a painter on a device that keeps what is drawn as the
// widget's damage), nothing otherwise. Its address stays the same for its life, since a text's
// port keeps it.
class KMWidgetEnginePort {
public:
    KMWidgetEnginePort();
    ~KMWidgetEnginePort();
    KMWidgetEnginePort(const KMWidgetEnginePort&) = delete;
    KMWidgetEnginePort& operator=(const KMWidgetEnginePort&) = delete;

    // The painter (not owned; null: the engine draws nothing) on a device `height` points high.
    void SetPainter(QPainter* painter, double height);
    QPainter* GetPainter() const;
    // The engine port context (a TextEngine::PortGraphics).
    void* GetContext() const;

private:
    std::unique_ptr<TextEngine::PortGraphics> mGraphics;
};

// What a text pane draws on when it shows in a widget: bounds are the widget's current rectangle,
// the surface is valid while the widget's window is visible, conversions go through Qt's
// mapping to the window and to the global screen (points, truncated), and invalidating a
// rectangle schedules a repaint of it. The window handle is the widget's top-level QWidget, the
// view handle the widget itself. Holds the widget weakly: once the widget is gone the surface is
// not valid and converts nothing. Scale 1.
class KMWidgetPaintSurface : public KVPaintSurfaceImp {
public:
    // port: what the widget's text draws through outside the paint event (not owned; it lives as
    // long as the widget); null: the text draws nowhere then.
    explicit KMWidgetPaintSurface(QWidget& widget, const Point& scrollPosition = Point(),
                                  const KMWidgetEnginePort* port = nullptr);

    // The widget's rect() ({0, 0, width, height}); the stored bounds once it is gone.
    Rect GetBounds() const override;
    // The engine port context of the widget's port; null without one or once the widget is gone.
    // Never the widget itself: Qt paints a widget only inside its paint event.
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
    const KMWidgetEnginePort* mPort;
};
