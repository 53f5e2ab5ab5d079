/*
 * Supplies the two actions tag mode calls: redrawing the front document and bringing the
 * navigator's tags tab forward. Install hands both to KVTagMode and Uninstall replaces them with
 * empty ones.
 */
#include "app/platform/Tagging/KMTagModeDisplay.h"

#include <QCoreApplication>
#include <QTimer>

#include "FolioText/Display/KVFolioDocument.h"
#include "app/Windows/KVDisplayMgr.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "tagging/Model/KVTagMode.h"

namespace {

void ShowTagsTab() {
    // Does nothing when there is no navigator window; it does not create one.
    KVNavigatorWindow* window = KVNavigatorSingleton::TryGetNavigatorWindow();
    if (!window) return;
    if (window->GetCurrentTab() != KVNavigatorWindow::kTagsTab)
        window->ShowPanel(KVNavigatorWindow::kTagsTab);
    window->Show();
}

}  // namespace

namespace KMTagModeDisplay {

void RedrawFrontDocument() {
    KVDisplayMgr* display = KVDisplayMgr::PeekInstance();
    // Each step may yield null: no display manager, no current document, or a document without a
    // platform side.
    KVFolioDocument* document = display ? display->GetCurrentDocument() : nullptr;
    if (document && document->GetPlatformDocument()) document->InvalidateWindow();
}

void Install() {
    KVTagMode::SetRedraw(&RedrawFrontDocument);
    // The tag is made inside its edit: the navigator rebuilds its panels after the edit is done.
    KVTagMode::SetShowTagsTabAction([] {
        // A zero timer runs once control returns to the event loop; with the application as its
        // context it is dropped if the application goes first.
        if (QCoreApplication* application = QCoreApplication::instance())
            QTimer::singleShot(0, application, &ShowTagsTab);
    });
}

void Uninstall() {
    KVTagMode::SetRedraw({});
    KVTagMode::SetShowTagsTabAction({});
}

}  // namespace KMTagModeDisplay
