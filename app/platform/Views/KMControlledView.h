#pragma once
// KMControlledView: a view that puts its controller between itself and the widgets around it.

#include <QPointer>
#include <QWidget>

// Input the view does not take (keys, shortcuts, the wheel, clicks) goes to its controller before
// it travels on to the parent widget, as Qt sends it: the controller takes an event by accepting
// it in its event() or an event filter of its own. Setting another controller detaches the one
// before; with none the events go straight on. The controller is not owned.
class KMControlledView : public QWidget {
    Q_OBJECT

public:
    explicit KMControlledView(QWidget* parent = nullptr);

    QObject* GetViewController() const { return mController; }
    void SetViewController(QObject* controller) { mController = controller; }

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QObject> mController;
};
