/*
 * Builds a main window with a placeholder label and one new screenplay, on top of the platform
 * services, the text engine and the application object it starts first. The destructor takes these
 * down in reverse, performing the notification centre's deferred posts between the document and
 * the application object. Run is Show followed by the Qt event loop.
 */
#include "app/platform/Shell/KMStandInShell.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/Shell/KVKorvelApp.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"

namespace {

// Stands where the text view will be: the window's central widget.
std::unique_ptr<QWidget> Placeholder() {
    auto label = std::make_unique<QLabel>(QStringLiteral("New screenplay"));
    label->setObjectName(QStringLiteral("placeholder"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

KMStandInShell::KMStandInShell() {
    KMPlatform::Install();
    KVFolioUtils::StartTextEngine();
    // The wrapper gets the globals once the engine has started; the destructor sets them back to
    // null before the engine stops, so no stale pointer stays behind.
    KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
    mApp = std::make_unique<KVKorvelApp>();
    mDocument = std::make_shared<KVSPDocument>(nullptr);
    mApp->SetActiveDocument(mDocument);
    mWindow = std::make_unique<QMainWindow>();
    mWindow->setWindowTitle(QString::fromLatin1(kWindowTitle));
    // The window takes ownership of its central widget, hence the release.
    mWindow->setCentralWidget(Placeholder().release());
    mWindow->resize(kWindowWidth, kWindowHeight);
}

KMStandInShell::~KMStandInShell() {
    mWindow.reset();
    mDocument.reset();
    // Deferred posts about the document go before the engine does.
    KVNotificationCenter::GetInstance().Perform();
    mApp.reset();
    KVFolioWrapper::SetEngineGlobals(nullptr);
    KVFolioUtils::StopTextEngine();
}

void KMStandInShell::Show() {
    mWindow->show();
}

int KMStandInShell::Run() {
    Show();
    return QApplication::exec();
}
