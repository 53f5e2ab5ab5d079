#pragma once
// KMView: a panel view over a Qt widget.

#include <QPointer>
#include <QWidget>

#include "app/SplitView/KVView.h"

// Owns its widget (deleting the view deletes the widget, which leaves the splitter that shows it)
// and answers focus questions through the widget's window: the view is active while the window's
// focus widget is its focus widget or inside its widget, whether or not the window is in front.
class KMView : public KVView {
public:
    // Takes the widget (not null) over; `focus` (a child of it, or null: the widget) takes the
    // keyboard focus.
    explicit KMView(QWidget* widget, QWidget* focus = nullptr);
    ~KMView() override;

    QWidget* GetWidget() const { return mWidget; }
    QWidget* GetFocusWidget() const { return mFocus ? mFocus.data() : mWidget.data(); }

    void Activate() override;
    bool IsActive() const override;
    void Redraw() override;
    // Shows or hides the panel's ruler, when it has one.
    virtual void ShowRuler(bool /*show*/) {}
    // Whether the widget is or holds a widget (the window's focus widget, say).
    bool Contains(const QWidget* widget) const;

private:
    QPointer<QWidget> mWidget;
    QPointer<QWidget> mFocus;
};
