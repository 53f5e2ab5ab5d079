#include "app/platform/Windows/KMDocumentWindowController.h"

#include <QEvent>
#include <QString>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMDocumentWindow.h"

KMDocumentWindowController::KMDocumentWindowController(KMDocument* macDocument,
                                                       std::unique_ptr<KMKorvelDocumentWindow> window)
    : mMacDocument(macDocument), mWindow(std::move(window)) {
    mWindow->installEventFilter(this);
    mWindow->SetCloseGuard([this] { return !mCloseHandler || mCloseHandler(); });
}

KMDocumentWindowController::~KMDocumentWindowController() {
    mWindow->removeEventFilter(this);
    mWindow->SetCloseGuard({});
}

KMDocumentWindow* KMDocumentWindowController::GetMacDocumentWindow() const {
    return mMacDocument ? mMacDocument->GetDocumentWindow() : nullptr;
}

void KMDocumentWindowController::ResetMacDocument(KMDocument* macDocument) {
    mMacDocument = macDocument;
}

void KMDocumentWindowController::SynchronizeWindowTitle(const std::string& displayName) {
    // Qt shows the modified mark in place of the placeholder.
    mWindow->setWindowTitle(QString::fromStdString(displayName) + QStringLiteral("[*]"));
}

void KMDocumentWindowController::ShowWindow() {
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

bool KMDocumentWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mWindow.get() && event->type() == QEvent::WindowActivate) {
        KMDocumentWindow* window = GetMacDocumentWindow();
        KVNotificationCenter::GetInstance().PostNotification(kActivatedNotification,
                                                             window ? window->GetSubjectSender() : nullptr);
    }
    return QObject::eventFilter(watched, event);
}
