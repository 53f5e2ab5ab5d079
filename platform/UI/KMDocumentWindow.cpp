#include "platform/UI/KMDocumentWindow.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <map>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVWindowPlacement.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "platform/Document/KMDocument.h"

namespace {

using WindowsBySender = std::map<const void*, KMDocumentWindow*>;

bool gLiveWindowsGone = false;

KVGenericRect<int> AreaOf(const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

// The live window objects by the sender they post with; null once the registry was destroyed at
// process exit (a window object that outlives it then has nothing to leave).
WindowsBySender* LiveWindows() {
    struct Registry {
        WindowsBySender windows;
        ~Registry() { gLiveWindowsGone = true; }
    };
    if (gLiveWindowsGone) return nullptr;
    static Registry registry;
    return &registry.windows;
}

}  // namespace

KMDocumentWindow::KMDocumentWindow(QWidget* window, KMDocument* document)
    : KMWindow(window), mDocument(document) {
    if (WindowsBySender* windows = LiveWindows()) (*windows)[GetSubjectSender()] = this;
}

KMDocumentWindow::~KMDocumentWindow() {
    // Still found while its end is announced, so receivers can tell it from any other sender.
    PostDeactivated();
    if (WindowsBySender* windows = LiveWindows()) windows->erase(GetSubjectSender());
}

KMDocumentWindow* KMDocumentWindow::FromSender(const void* sender) {
    WindowsBySender* windows = LiveWindows();
    if (!sender || !windows) return nullptr;
    const auto found = windows->find(sender);
    return found == windows->end() ? nullptr : found->second;
}

void KMDocumentWindow::PostDeactivated() const {
    KVNotificationCenter::GetInstance().PostNotification(kDeactivatedNotification, GetSubjectSender());
}

KVFolioDocument* KMDocumentWindow::GetFolioDocument() const {
    if (!mDocument) return nullptr;
    return dynamic_cast<KVFolioDocument*>(mDocument->GetDocument().get());
}

KVFolioText* KMDocumentWindow::GetText() const {
    KVFolioDocument* document = GetFolioDocument();
    return document ? document->GetFolioText() : nullptr;
}

void KMDocumentWindow::SetFrame(const KVGenericRect<int>& frame) {
    if (!GetWidget() || frame.IsEmpty()) return;
    // The usable areas of the screens, the main one first.
    std::vector<KVGenericRect<int>> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.push_back(AreaOf(*primary));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.push_back(AreaOf(*screen));
    KMWindow::SetFrame(KVWindowPlacement::PlaceOnScreens(frame, screens));
}
