#pragma once
// KMBlankView: a view whose drawing is its controller's (the board popovers draw this way).

#include <QPointer>
#include <QWidget>

class KMBlankViewController;

// Paints nothing of its own: each paint event hands its controller a KVGraphics over the event's
// painter and the view's bounds. The controller is not owned (may be null: nothing is drawn).
class KMBlankView : public QWidget {
    Q_OBJECT

public:
    explicit KMBlankView(QWidget* parent = nullptr);

    KMBlankViewController* GetViewController() const { return mController; }
    void SetViewController(KMBlankViewController* controller) { mController = controller; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<KMBlankViewController> mController;
};
