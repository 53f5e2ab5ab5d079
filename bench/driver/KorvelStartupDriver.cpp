// korvel_startup_driver: the program's own launch, as when the user starts it (the workspace of
// the last session reopened from the settings), until every document window has painted its
// text once; then the program quits. For the benchmark that times the start-up of a workspace.
//
// Usage: korvel_startup_driver [FILE...] (files named open as from the command line).
// Prints "windows=N" (the document windows open at did-finish-launching), "launch_ms=T" (from the
// entry of main to the end of did-finish-launching) and, once the last window's text has been
// painted, "painted_ms=T" (from the entry of main) on the standard output, each line flushed at
// once. Exits 0 when at least one window painted, 2 when no document window opened, 3 when the
// quit was refused.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Shell/KMEntryPoint.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"

namespace {

constexpr int kNoWindow = 2;
constexpr int kQuitRefused = 3;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The windows of the open documents.
std::vector<QWidget*> DocumentWindows() {
    std::vector<QWidget*> windows;
    for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments())
        for (const auto& controller : document->GetWindowControllers())
            if (controller->GetWindow()) windows.push_back(controller->GetWindow());
    return windows;
}

// Records the windows whose text view has painted, from the making of the Qt application on (a
// window may paint while a later document still opens); once the windows of the launch are known,
// reports and quits as soon as each of them has painted and that paint has reached the window
// (the next turn of the event loop).
class PaintWatcher : public QObject {
public:
    static PaintWatcher& Get() {
        static PaintWatcher* watcher = new PaintWatcher();  // lives until exit
        return *watcher;
    }
    void Install() { qApp->installEventFilter(this); }
    void Expect(const std::vector<QWidget*>& windows, Clock::time_point entry) {
        mExpected.insert(windows.begin(), windows.end());
        mEntry = entry;
        mWaiting = true;
        CheckDone();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (auto* view = qobject_cast<KMFolioTextView*>(watched);
            view && mPainted.insert(view->window()).second)
            CheckDone();
        return false;
    }

private:
    void CheckDone() {
        if (!mWaiting) return;
        for (QWidget* window : mExpected)
            if (!mPainted.contains(window)) return;
        mWaiting = false;
        QTimer::singleShot(0, qApp, [this] { Finish(); });
    }
    void Finish() {
        std::printf("painted_ms=%.1f\n", MillisecondsSince(mEntry));
        std::fflush(stdout);
        qApp->removeEventFilter(this);
        KMKorvelApplication* application = KMKorvelApplication::GetInstance();
        if (!application || !application->RequestQuit()) QCoreApplication::exit(kQuitRefused);
    }

    std::set<QWidget*> mExpected;
    std::set<QWidget*> mPainted;
    Clock::time_point mEntry;
    bool mWaiting = false;
};

void InstallPaintWatcher() {
    PaintWatcher::Get().Install();
}
Q_COREAPP_STARTUP_FUNCTION(InstallPaintWatcher)

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point entry = Clock::now();
    const int status = KMEntryPoint::Main(argc, argv, [entry] {
        std::printf("launch_ms=%.1f\n", MillisecondsSince(entry));
        const std::vector<QWidget*> windows = DocumentWindows();
        std::printf("windows=%zu\n", windows.size());
        std::fflush(stdout);
        if (windows.empty()) {
            if (KMKorvelApp* app = KMKorvelApp::GetInstance()) app->SetExitCode(kNoWindow);
            QCoreApplication::exit(kNoWindow);
            return;
        }
        PaintWatcher::Get().Expect(windows, entry);
    });
    // The process ends as the program's does.
    KMEntryPoint::EndProcess(status);
}
