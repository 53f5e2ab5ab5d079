#pragma once
// KMAppDelegate: the application's delegate: fonts, the font menu, the reopen of restored
// documents with its progress panel, the quit decision and the end of the application object.

#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/Commands/KMCommandValidator.h"

class KMDocumentProxyObject;
class KMNSAppObserver;
class KMRecentOpenedMgr;
class KMNSDocument;
class KVNavigator;
class KVPreferences;
class QDialog;
class QMenuBar;
class QObject;

// Made at will-finish-launching as a child of the Qt application (KMKorvelApplication installs
// it) and kept for the rest of the process; the latest one made is the instance. It publishes
// the front document's proxy as the property "activeDocument". Documents restored at launch open
// one after another on the main thread: each open waits for the previous one's completion, and a
// counter of the opens in flight keeps a small progress panel up while any runs; the counter
// decides from the value its own change returns, so an open finishing at the same moment can
// never close the panel over another in flight. Main thread only, except the counter.
class KMAppDelegate : public QObject, public KMCommandValidator {
    Q_OBJECT
    Q_PROPERTY(QObject* activeDocument READ GetActiveDocumentObject NOTIFY activeDocumentChanged)

public:
    static constexpr const char* kStartReopeningLog = "Start reopening at launch.";
    static constexpr const char* kDoneReopeningLog = "Done reopening at launch.";
    static constexpr const char* kProgressPanelName = "KMAppDelegateProgressPanel";

    // Told the document that opened (null when none did) and whether it was open already.
    using ReopenCompletion = std::function<void(KMNSDocument* document, bool alreadyOpen)>;
    // Opens a file and calls the completion once it has; the default opens it through the shared
    // document controller.
    using Opener = std::function<void(const std::string& path, bool display, ReopenCompletion completion)>;

    // Registers the application's fonts (once per run) and joins the notification centre.
    explicit KMAppDelegate(QObject* parent = nullptr);
    ~KMAppDelegate() override;
    KMAppDelegate(const KMAppDelegate&) = delete;
    KMAppDelegate& operator=(const KMAppDelegate&) = delete;

    // The delegate of the running application; null before will-finish-launching and after it went.
    static KMAppDelegate* GetInstance();

    // The application's own faces in their order, a face that cannot be registered reported on
    // the standard error stream; nothing when they are registered already.
    void RegisterFonts();
    // Arms the font menu of every window's menu bar that exists now: it is filled with the
    // families on its first opening (KMFontMenu; the script window's bar arms its own as it is made).
    void InitFontMenu();
    // Did-finish-launching: the usage reporting starts, the test probe runs where a test build
    // installed one, the font menus are armed, untitled documents are allowed from now on, the
    // launch's reopen-or-create runs (KMKorvelApp::ApplicationDidFinishLaunching, which does
    // nothing when a document is open), and the reopen counter goes from 0 to 1 and back, so the
    // progress panel shows and closes once and the What's New check runs once.
    void ApplicationDidFinishLaunching();
    // Whether a new untitled document may be made on the application's own account: only once
    // did-finish-launching has run.
    bool ApplicationShouldOpenUntitledFile() const { return mDidFinishLaunching; }

    // A document restored at launch: counted at once, opened after those before it.
    void EnqueueReopenDocument(const std::string& path, bool display, ReopenCompletion completion);
    // One more reopen in flight: the progress panel is asked for when it was the first.
    void WillReopenDocument();
    // One reopen fewer: the panel is asked to close when it was the last.
    void DidReopenDocument();
    // Logs the start and shows the progress panel.
    void StartReopenProgress();
    // Closes the panel, runs the What's New check and logs the end.
    void StopReopenProgress();

    // The quit question, answered on the next turn of the main loop: `reply` hears false when the
    // application object refuses (a collaboration session may, or may ask the user first), else
    // true, and then the documents' own close questions follow.
    void ApplicationShouldTerminate(std::function<void(bool mayTerminate)> reply);
    // The answer itself, now: true without an application object.
    static bool MayTerminate();
    // Once the documents have closed: ends the usage reporting when the user allows it.
    static void ShutDownUsageReporting();
    // Will-terminate: the navigator's window state, the session state, the notification centre
    // left, the application object deleted.
    void ApplicationWillTerminate();
    // Stores the position of the navigator window's splitter and its open tab when it has a
    // window.
    static void StoreNavigatorState(const KVNavigator& navigator, KVPreferences& preferences);

    // Reads the front document's proxy again and publishes it when it changed, its elements read
    // again first.
    void UpdateActiveDocument();
    // Publishes the proxy (may be null) as the active document when it is another one.
    void DocumentActivated(KMDocumentProxyObject* proxy);
    void ClearActiveDocument();
    KMDocumentProxyObject* GetActiveDocument() const { return mDocumentProxy; }
    QObject* GetActiveDocumentObject() const;

    // No command is available through the delegate itself.
    void UpdateCommand(KVCommandUIObject& command) override;
    bool ValidateUserInterfaceItem(QObject* item);

    // The panel while the reopen progress shows; null otherwise.
    QDialog* GetProgressPanel() const;
    unsigned long GetReopenCount() const { return mReopenCount.load(); }
    int GetProgressStartCount() const { return mProgressStarts; }
    int GetProgressStopCount() const { return mProgressStops; }
    // Test builds: run at did-finish-launching (KMCrashReportProbe); the program sets none.
    void SetCrashReportProbe(std::function<void()> probe) { mCrashReportProbe = std::move(probe); }
    void SetOpener(Opener opener) { mOpener = std::move(opener); }

signals:
    void activeDocumentChanged();

private:
    struct PendingReopen {
        std::string path;
        bool display;
        ReopenCompletion completion;
    };

    // Opens the next restored document when none is under way.
    void ReopenNext();

    std::unique_ptr<KMNSAppObserver> mObserver;
    // Made at did-finish-launching, deleted at will-terminate before the application object.
    std::unique_ptr<KMRecentOpenedMgr> mRecentOpenedMgr;
    KMDocumentProxyObject* mDocumentProxy = nullptr;  // not owned: its document owns it
    bool mDidFinishLaunching = false;
    std::atomic<unsigned long> mReopenCount{0};
    std::deque<PendingReopen> mReopenQueue;
    bool mReopening = false;
    QPointer<QDialog> mProgressPanel;
    int mProgressStarts = 0;
    int mProgressStops = 0;
    std::function<void()> mCrashReportProbe;
    Opener mOpener;
};
