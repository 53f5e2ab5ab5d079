#pragma once
// KMQtFolioTextEdit: the Qt form of a small text edit that lives in a widget of its own.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "panes/Edit/KVFolioTextEdit.h"

class KMWidgetEnginePort;
class QPainter;

// Gives the edit its view-dependent operations over a widget (not owned, held weakly): bounds,
// the text rectangle inside them, redisplay, focus, the caret blink, the paint surface and the
// key entry. Qt paints a widget only in its paint event, so the text draws there (Draw); what the
// engine is asked to draw at any other time draws nothing (the surface's engine port holds no
// painter) and the widget is repainted afterwards. Main thread only.
class KMQtFolioTextEdit : public KVFolioTextEdit {
public:
    explicit KMQtFolioTextEdit(QWidget* view, KVUndoMgr* undoMgr = nullptr);
    ~KMQtFolioTextEdit() override;

    // The widget's rectangle; empty once the widget is gone.
    KVGenericRect<int> GetViewBounds() override;
    // The bounds moved in by the insets: x + left, y + top, and twice the left and top insets
    // off the width and height besides the right and bottom ones.
    KVGenericRect<int> TextRectFromBounds(const KVGenericRect<int>& bounds) const override;
    // The origin of the text rectangle of an empty rectangle at the point.
    KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) override;
    // Schedules a repaint of the widget.
    void Refresh() override;
    // The widget has the keyboard focus of the active window.
    bool HasFocus() override;
    // A surface over the widget that draws nothing outside its paint event; an empty offscreen
    // surface once the widget is gone.
    KVPaintSurface GetPaintSurface() override;
    // The caret blink, only while the widget has the focus of the active window: one tick of
    // the text without drawing, then a repaint.
    void Perform() override;
    void TakeFocus() override;
    // The shown text changed: the widget is repainted.
    void TextChanged() override;
    // The clicks go to the pane's mouse listener; the widget is repainted.
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;

    // The widget's key handling: navigation and arrow keys move in the text, Escape ends the
    // editing, Tab (Shift-Tab) moves to the next (previous) field, and any other key without
    // Command is typed. The widget is repainted after a navigation key or a typed one.
    void KeyDown(const KVKeyEvent& event);
    // Draws the text with the painter of the widget's paint event.
    void Draw(QPainter& painter);

    QWidget* GetView() const { return mView.data(); }

private:
    QPointer<QWidget> mView;
    std::unique_ptr<KMWidgetEnginePort> mEnginePort;
};
