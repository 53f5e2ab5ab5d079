#include "platform/UI/KMDialogTitle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace {

// Watches the application's events for dialogs about to appear without a title.
class UntitledDialogFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->windowTitle().isEmpty()) KMDialogTitle::Give(*dialog);
        return false;
    }
};

}  // namespace

namespace KMDialogTitle {

QString ApplicationName() {
    return QStringLiteral("Korvel");
}

void Give(QWidget& dialog, const QString& title) {
    dialog.setWindowTitle(title.isEmpty() ? ApplicationName() : title);
}

void InstallFallback() {
    static QPointer<UntitledDialogFilter> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || installed) return;
    // The application owns the filter, so it goes with the event loop it watches.
    installed = new UntitledDialogFilter(application);
    application->installEventFilter(installed);
}

}  // namespace KMDialogTitle
