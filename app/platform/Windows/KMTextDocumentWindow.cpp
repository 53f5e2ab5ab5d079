/*
 * Records a usage event, then flips the toolbars and schedules a repaint; the remaining behaviour
 * is the base window's.
 */
#include "app/platform/Windows/KMTextDocumentWindow.h"

#include "Common/Core/KVUsageAnalytics.h"

KMTextDocumentWindow::KMTextDocumentWindow(QWidget* parent) : KMKorvelDocumentWindow(parent) {}

KMTextDocumentWindow::~KMTextDocumentWindow() = default;

void KMTextDocumentWindow::ToggleToolbarShown() {
    KVUsageAnalytics::TrackEvent("ShowHide Toolbar", "", "");
    ToggleToolbars();
    update();
}
