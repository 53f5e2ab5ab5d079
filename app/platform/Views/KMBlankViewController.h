#pragma once
// KMBlankViewController: the controller that draws a KMBlankView.

#include <QObject>
#include <QPointer>

#include "app/platform/Views/KMBlankView.h"

class KVGraphics;

// Owns its view (a child of the given parent widget, or a window of its own without one), unless
// the parent deletes the view first; the view draws through OnDraw, which draws nothing here: derived
// controllers draw.
class KMBlankViewController : public QObject {
    Q_OBJECT

public:
    explicit KMBlankViewController(QWidget* parent = nullptr);
    ~KMBlankViewController() override;

    // The view; null once its parent deleted it.
    KMBlankView* GetBlankView() const { return mBlankView; }
    // Draws the view into the graphics, whose origin is the view's top left.
    virtual void OnDraw(KVGraphics& /*graphics*/) {}

private:
    QPointer<KMBlankView> mBlankView;
};
