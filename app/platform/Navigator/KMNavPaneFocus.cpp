/*
 * Turns an editor's focus events into notifications and runs the pane's callback, through an event
 * filter that is a child of the editor and so is deleted with it.
 */
#include "app/platform/Navigator/KMNavPaneFocus.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

#include "Common/Notify/KVNotificationCenter.h"

namespace {

class FocusReporter : public QObject {
public:
    FocusReporter(QWidget& editor, std::function<void()> lostFocus)
        : QObject(&editor), mLostFocus(std::move(lostFocus)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            KVNotificationCenter::GetInstance().PostNotification("Control Gained Focus");
        } else if (event->type() == QEvent::FocusOut) {
            KVNotificationCenter::GetInstance().PostNotification("Control Lost Focus");
            if (mLostFocus) mLostFocus();
        }
        // The base answers false, so the editor still receives the event. The filter runs first:
        // the callback is done before the editor's own focus handling starts.
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void()> mLostFocus;
};

}  // namespace

namespace KMNavPaneFocus {

void Watch(QWidget& editor, std::function<void()> lostFocus) {
    editor.installEventFilter(new FocusReporter(editor, std::move(lostFocus)));
}

}  // namespace KMNavPaneFocus
