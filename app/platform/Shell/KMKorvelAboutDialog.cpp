/*
 * Shows the program's name and version in one shared window that does not block the rest of the
 * program. ShowShared gets the window from GetShared, which makes it when needed, then places it
 * and brings it to the front.
 */
#include "app/platform/Shell/KMKorvelAboutDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

KMKorvelAboutDialog::KMKorvelAboutDialog() {
    setWindowTitle(QStringLiteral("About Korvel"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Korvel"), this);
    QFont font = name->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    mVersion = new QLabel(QString::fromLatin1(kVersionNumber), this);
    mVersion->setAlignment(Qt::AlignCenter);
    mVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(name);
    layout->addWidget(mVersion);
}

KMKorvelAboutDialog& KMKorvelAboutDialog::GetShared() {
    // Deleted with the Qt application (or by whoever closes it for good); made again after that.
    static QPointer<KMKorvelAboutDialog> shared;
    // The QPointer turns null by itself when the dialog is deleted, so the next call makes a new
    // one and connects that to the quit signal too.
    if (!shared) {
        shared = new KMKorvelAboutDialog();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, shared.data(), &QObject::deleteLater);
    }
    return *shared;
}

void KMKorvelAboutDialog::ShowShared() {
    KMKorvelAboutDialog& dialog = GetShared();
    // Only a hidden window is sized and centred; a visible one stays where the user put it.
    if (!dialog.isVisible()) {
        dialog.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = dialog.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            dialog.move(frame.topLeft());
        }
    }
    dialog.show();
    // show() does nothing for a window already visible, so raising and activating bring it forward
    // from behind others.
    dialog.raise();
    dialog.activateWindow();
}

QString KMKorvelAboutDialog::GetVersionText() const {
    return mVersion->text();
}
