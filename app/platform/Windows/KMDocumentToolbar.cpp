/*
 * Ties three signals of a toolbar to one static redraw that walks the open documents and updates
 * the first window of each.
 */
#include "app/platform/Windows/KMDocumentToolbar.h"

#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"

KMDocumentToolbar::KMDocumentToolbar(QWidget* parent) : QToolBar(parent) {
    connect(this, &QToolBar::toolButtonStyleChanged, this, [] { RedrawAllOpenedWindows(); });
    connect(this, &QToolBar::iconSizeChanged, this, [] { RedrawAllOpenedWindows(); });
    connect(this, &QToolBar::visibilityChanged, this, [] { RedrawAllOpenedWindows(); });
}

KMDocumentToolbar::~KMDocumentToolbar() = default;

void KMDocumentToolbar::RedrawAllOpenedWindows() {
    for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments()) {
        KMDocumentWindowController* controller = document->GetFirstWindowController();
        QWidget* window = controller ? controller->GetWindow() : nullptr;
        // update() schedules a paint and does not draw at once, so several signals in a row can
        // end in one repaint. Documents without a controller or window are skipped.
        if (window && window->isVisible()) window->update();
    }
}
