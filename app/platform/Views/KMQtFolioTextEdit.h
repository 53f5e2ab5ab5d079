#pragma once
// KMQtFolioTextEdit: the Qt form of a small text edit that lives in a widget of its own.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "panes/Edit/KVFolioTextEdit.h"

class KMWidgetEnginePort;
class QPainter;
class QRect;

// Gives the edit its view-dependent operations over a widget (not owned, held weakly): bounds,
// the text rectangle inside them, redisplay, focus, the caret blink, the paint surface and the
// key entry. Qt paints a widget only in its paint event: the widget shows the edit's picture, an
// image the text is drawn into when it changed (Refresh) and the caret blink draws into; what the
// engine is asked to draw at any other time draws nothing (the surface's engine port holds no
// painter) and is shown by the repaint that follows. Main thread only.
class KMQtFolioTextEdit : public KVFolioTextEdit {
public:
    explicit KMQtFolioTextEdit(QWidget* view, KVUndoMgr* undoMgr = nullptr);
    // Over a text shared with the edit's owner; not null.
    KMQtFolioTextEdit(QWidget* view, std::shared_ptr<KVFolioText> text);
    ~KMQtFolioTextEdit() override;

    // The widget's rectangle; empty once the widget is gone.
    KVGenericRect<int> GetViewBounds() override;
    // The bounds moved in by the insets: x + left, y + top, and twice the left and top insets
    // off the width and height besides the right and bottom ones.
    KVGenericRect<int> TextRectFromBounds(const KVGenericRect<int>& bounds) const override;
    // Measured with the widget's graphics in the font at the start of the text.
    int MeasureTextWidth(const KVString& text) override;
    // The frame is the widget's: the text is laid out in the widget's rectangle, whatever the
    // frame given, and the widget repainted when asked.
    void PlaceInFrame(const KVGenericRect<int>& frame, Redraw redraw) override;
    // The placeholder is drawn over an empty text unless the owner draws its own.
    void SetDrawsPlaceholder(bool draws) { mDrawsPlaceholder = draws; }
    // The origin of the text rectangle of an empty rectangle at the point.
    KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) override;
    // The text is drawn again with the next repaint of the widget.
    void Refresh() override;
    // The widget has the keyboard focus of the active window.
    bool HasFocus() override;
    // A surface over the widget that draws nothing outside its paint event; an empty offscreen
    // surface once the widget is gone.
    KVPaintSurface GetPaintSurface() override;
    // The caret blink, only while the widget has the focus of the active window: one tick of
    // the text, drawing into the picture, then a repaint that shows it.
    void Perform() override;
    void TakeFocus() override;
    // The shown text changed: the widget is repainted.
    void TextChanged() override;
    // The clicks go to the pane's mouse listener; the widget is repainted.
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;

    // The widget's key handling: navigation and arrow keys move in the text, Escape ends the
    // editing, Tab (Shift-Tab) moves to the next (previous) field (each dispatched to the edit's
    // handlers and told its owner), and any other key without Command is typed. The widget is repainted after
    // a navigation key or a typed one.
    void KeyDown(const KVKeyEvent& event);
    // Shows the area of the edit's picture with the painter of the widget's paint event,
    // drawing the text into the picture first when it changed or the widget's size did.
    void Paint(QPainter& painter, const QRect& area);

    QWidget* GetView() const { return mView.data(); }

protected:
    bool DrawsPlaceholder() const override { return mDrawsPlaceholder; }

private:
    QSize BackingSize() const;
    // The edit's drawing over the palette's base colour (the text, the placeholder over an empty
    // text, the frame), and the caret when it is shown.
    void DrawBacking();

    QPointer<QWidget> mView;
    std::unique_ptr<KMWidgetEnginePort> mEnginePort;
    QImage mBacking;
    bool mBackingStale = true;
    bool mDrawsPlaceholder = true;
};
