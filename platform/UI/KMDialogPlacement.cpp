#include "platform/UI/KMDialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace KMDialogPlacement {

void Centre(QDialog& dialog) {
    dialog.adjustSize();
    QRect area;
    if (QWidget* active = QApplication::activeWindow()) {
        area = active->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) dialog.move(area.center() - dialog.rect().center());
}

}  // namespace KMDialogPlacement
