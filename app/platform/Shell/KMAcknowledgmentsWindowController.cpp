/*
 * Shows the acknowledgments text in a single modeless window that is built on first request. The
 * controller and its window live and die together: SharedWindowController makes both, and the
 * window's destruction deletes the controller and clears gShared, so a later request starts
 * afresh. References to the controller must therefore not be kept past the window's closing.
 */
#include "app/platform/Shell/KMAcknowledgmentsWindowController.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/UI/KMDialogTitle.h"

namespace {

KMAcknowledgmentsWindowController* gShared = nullptr;
// Counts every controller constructed and is never lowered, so it shows whether a request made a
// new one or reused the old.
int gMade = 0;

constexpr int kTextPoints = 12;

}  // namespace

KMAcknowledgmentsWindowController::KMAcknowledgmentsWindowController() {
    ++gMade;
    auto* window = new QDialog;
    window->setObjectName(QStringLiteral("acknowledgments"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    // Keeps this window from counting when Qt decides whether the last window has closed and the
    // application should quit.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    KMDialogTitle::Give(*window, QString::fromLatin1(kWindowTitle));
    auto* text = new QPlainTextEdit(window);
    text->setObjectName(QStringLiteral("text"));
    text->setReadOnly(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(kTextPoints);
    text->setFont(font);
    text->setPlainText(ReadText(GetResourcePath()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    window->resize(560, 420);
    // The window's end ends the controller: the next request makes a new one.
    QObject::connect(window, &QObject::destroyed, [this] {
        if (gShared == this) gShared = nullptr;
        delete this;
    });
    // Gone with the Qt application at the latest.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
                     &QObject::deleteLater);
    mWindow = window;
}

KMAcknowledgmentsWindowController::~KMAcknowledgmentsWindowController() = default;

KMAcknowledgmentsWindowController& KMAcknowledgmentsWindowController::SharedWindowController() {
    if (!gShared) gShared = new KMAcknowledgmentsWindowController;  // ends with its window
    return *gShared;
}

// Unlike SharedWindowController this never makes a controller; it gives null when there is none.
KMAcknowledgmentsWindowController* KMAcknowledgmentsWindowController::GetShared() {
    return gShared;
}

int KMAcknowledgmentsWindowController::GetMadeCount() {
    return gMade;
}

void KMAcknowledgmentsWindowController::Show() {
    QDialog* window = mWindow.data();
    if (!window) return;
    // Only a hidden window is centred, so one already open stays where the user moved it and is
    // just brought to the front.
    if (!window->isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        window->show();
    }
    window->raise();
    window->activateWindow();
}

QDialog* KMAcknowledgmentsWindowController::GetWindow() const {
    return mWindow.data();
}

QString KMAcknowledgmentsWindowController::ReadText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return QString::fromLatin1(kMissingText);
    const QByteArray bytes = file.readAll();
    // readAll() can return part of the data when reading fails, so the error state is checked to
    // avoid showing a cut-off text. An empty file is no error and gives an empty text.
    if (file.error() != QFileDevice::NoError) return QString::fromLatin1(kMissingText);
    return QString::fromUtf8(bytes);
}

std::string KMAcknowledgmentsWindowController::GetResourcePath() {
    return (std::filesystem::path(KMKorvelDirectoryFactory::ResourcesFolder()) / "Data" / "Resources" /
            kResourceName)
        .string();
}
