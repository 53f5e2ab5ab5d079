#include "app/platform/Shell/KMAppDelegate.h"

#include "app/platform/Menus/KMRecentOpenedMgr.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Prefs/KVPreferenceBatch.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Analytics/KMAnalytics.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Menus/KMFontMenu.h"
#include "app/platform/Shell/KMDocumentProxyObject.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"
#include "app/platform/Shell/KMNSAppObserver.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "platform/App/KMApp.h"
#include "platform/Document/KMDocument.h"
#include "platform/Fonts/KMAppFonts.h"

namespace {

KMAppDelegate* gInstance = nullptr;

// A small panel with a busy bar, up while restored documents open.
QDialog* MakeProgressPanel() {
    // It never takes the focus from the windows that open meanwhile.
    auto* panel = new QDialog(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    panel->setObjectName(QString::fromLatin1(KMAppDelegate::kProgressPanelName));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(panel);
    auto* busy = new QProgressBar(panel);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    layout->addWidget(busy);
    panel->setFixedWidth(280);
    return panel;
}

void OpenThroughDocumentController(const std::string& path, bool display,
                                   KMAppDelegate::ReopenCompletion completion) {
    KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        path, display ? KMDocumentController::Display::kShown : KMDocumentController::Display::kHidden,
        std::move(completion));
}

}  // namespace

KMAppDelegate::KMAppDelegate(QObject* parent) : QObject(parent), mOpener(&OpenThroughDocumentController) {
    RegisterFonts();
    mObserver = std::make_unique<KMNSAppObserver>(*this);
    gInstance = this;
    KMDocument::SetProxyMaker(
        [](KMDocument& document) { return std::make_unique<KMDocumentProxyObject>(&document); });
}

KMAppDelegate::~KMAppDelegate() {
    mObserver.reset();
    if (gInstance == this) {
        gInstance = nullptr;
        KMDocument::SetProxyMaker({});
    }
    if (mProgressPanel) delete mProgressPanel.data();
}

KMAppDelegate* KMAppDelegate::GetInstance() {
    return gInstance;
}

void KMAppDelegate::RegisterFonts() {
    KMAppFonts::RegisterOnce(std::cerr);
}

void KMAppDelegate::InitFontMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->menuWidget())
            if (auto* bar = qobject_cast<QMenuBar*>(window->menuWidget())) KMFontMenu::BuildOnFirstShow(*bar);
}

void KMAppDelegate::ApplicationDidFinishLaunching() {
    KVUsageAnalytics::Initialize();
    if (mCrashReportProbe) mCrashReportProbe();
    InitFontMenu();
    // The list behind every window's Open Recent submenu; each window's menu bar makes its own
    // menu delegates. From now on the application may make untitled documents.
    if (!mRecentOpenedMgr) mRecentOpenedMgr = std::make_unique<KMRecentOpenedMgr>();
    mDidFinishLaunching = true;
    if (KMKorvelApp* app = KMKorvelApp::GetInstance()) app->ApplicationDidFinishLaunching();
    // The panel shows and closes once, and the What's New check runs, also without restored
    // documents.
    WillReopenDocument();
    DidReopenDocument();
}

void KMAppDelegate::EnqueueReopenDocument(const std::string& path, bool display,
                                          ReopenCompletion completion) {
    WillReopenDocument();
    mReopenQueue.push_back(PendingReopen{path, display, std::move(completion)});
    QTimer::singleShot(0, this, [this] { ReopenNext(); });
}

void KMAppDelegate::ReopenNext() {
    if (mReopening || mReopenQueue.empty()) return;
    mReopening = true;
    PendingReopen next = std::move(mReopenQueue.front());
    mReopenQueue.pop_front();
    auto finished = std::make_shared<bool>(false);
    auto completion = [this, finished, caller = std::move(next.completion)](KMNSDocument* document,
                                                                            bool alreadyOpen) {
        if (*finished) return;
        *finished = true;
        if (caller) caller(document, alreadyOpen);
        mReopening = false;
        DidReopenDocument();
        // The next restored document opens once this one's completion has run.
        QTimer::singleShot(0, this, [this] { ReopenNext(); });
    };
    try {
        mOpener(next.path, next.display, completion);
    } catch (const std::exception& e) {
        // An open that failed this way has not told its completion: the queue goes on without it.
        qWarning("Reopening a document failed: %s", e.what());
        completion(nullptr, false);
    }
}

void KMAppDelegate::WillReopenDocument() {
    // Decided from the value the increment replaced, so a decrement in between cannot be missed.
    if (mReopenCount.fetch_add(1) == 0)
        QMetaObject::invokeMethod(
            this, [this] { StartReopenProgress(); }, Qt::QueuedConnection);
}

void KMAppDelegate::DidReopenDocument() {
    if (mReopenCount.fetch_sub(1) == 1)
        QMetaObject::invokeMethod(
            this, [this] { StopReopenProgress(); }, Qt::QueuedConnection);
}

void KMAppDelegate::StartReopenProgress() {
    ++mProgressStarts;
    // A start and a stop posted from two threads may arrive in either order: a start that
    // arrives after every reopen has finished shows nothing, and a later reopen posts its own.
    if (mReopenCount.load() == 0) return;
    KVLogStream::Log(kStartReopeningLog);
    if (!mProgressPanel) mProgressPanel = MakeProgressPanel();
    mProgressPanel->show();
}

QDialog* KMAppDelegate::GetProgressPanel() const {
    return mProgressPanel.data();
}

void KMAppDelegate::StopReopenProgress() {
    ++mProgressStops;
    if (mProgressPanel) {
        QDialog* panel = mProgressPanel;
        mProgressPanel = nullptr;
        panel->close();  // deletes itself
    }
    KMKorvelWhatsNewDialog::GetShared().ShowWhatsNewIfNeeded();
    KVLogStream::Log(kDoneReopeningLog);
}

void KMAppDelegate::ApplicationShouldTerminate(std::function<void(bool mayTerminate)> reply) {
    QTimer::singleShot(0, this, [reply = std::move(reply)] {
        bool mayTerminate = false;
        try {
            mayTerminate = MayTerminate();
        } catch (const std::exception& e) {
            // The question could not be asked: the program goes on with every document open.
            qWarning("The quit question failed: %s", e.what());
        }
        if (reply) reply(mayTerminate);
    });
}

bool KMAppDelegate::MayTerminate() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    return !app || app->CanTerminate();
}

void KMAppDelegate::ShutDownUsageReporting() {
    if (KVUsageAnalytics::IsEnabled()) KVUsageAnalytics::Shutdown();
    KMAnalytics::DidQuit();
}

void KMAppDelegate::StoreNavigatorState(const KVNavigator& navigator, KVPreferences& preferences) {
    if (!navigator.HasWindow()) return;
    // The real window stores its own state with the session's.
    if (KVNavigatorSingleton::GetNavigatorWindow()) return;
    preferences.SetInt(KVNavigatorPreferences::kSplitterPosition, navigator.GetSplitterPosition());
    preferences.SetInt(KVNavigatorPreferences::kOpenTab, static_cast<std::int32_t>(navigator.GetOpenTab()));
}

void KMAppDelegate::ApplicationWillTerminate() {
    KMKorvelApp* app = KMKorvelApp::GetInstance();
    if (app) {
        // The state of the session is one write of the settings file.
        const KVPreferenceBatch batch;
        KVPreferences preferences;
        StoreNavigatorState(KVNavigator::GetNavigator(), preferences);
        app->SaveSessionState();
    }
    if (mObserver) mObserver->RemoveFromNotificationCenter();
    ClearActiveDocument();
    mRecentOpenedMgr.reset();
    KMApp::DeleteApp();
}

void KMAppDelegate::UpdateActiveDocument() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    KVDocument* front = app ? app->GetActiveDocumentPtr() : nullptr;
    auto* platform = front ? dynamic_cast<KMDocument*>(front->GetPlatformDocument()) : nullptr;
    KMDocumentProxyObject* proxy = platform ? KMDocumentProxyObject::Of(*platform) : nullptr;
    if (proxy == mDocumentProxy) return;
    // Its panels may have changed while another document was in front.
    if (proxy) proxy->UpdateElements();
    DocumentActivated(proxy);
}

void KMAppDelegate::DocumentActivated(KMDocumentProxyObject* proxy) {
    if (proxy == mDocumentProxy) return;
    KMDocumentProxyObject* previous = mDocumentProxy;
    mDocumentProxy = proxy;
    if (previous) previous->Deactivate();
    if (proxy) proxy->Activate();
    emit activeDocumentChanged();
}

void KMAppDelegate::ClearActiveDocument() {
    DocumentActivated(nullptr);
}

QObject* KMAppDelegate::GetActiveDocumentObject() const {
    return mDocumentProxy;
}

void KMAppDelegate::UpdateCommand(KVCommandUIObject& command) {
    command.SetEnabled(false);
}

bool KMAppDelegate::ValidateUserInterfaceItem(QObject* item) {
    return KMCommandUtils::ValidateUserInterfaceItem(item, *this);
}
