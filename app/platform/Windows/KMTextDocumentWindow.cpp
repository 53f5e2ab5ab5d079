#include "app/platform/Windows/KMTextDocumentWindow.h"

#include <QToolBar>

#include <algorithm>

#include "Common/Core/KVUsageAnalytics.h"

KMTextDocumentWindow::KMTextDocumentWindow(QWidget* parent) : KMKorvelDocumentWindow(parent) {}

KMTextDocumentWindow::~KMTextDocumentWindow() = default;

void KMTextDocumentWindow::ToggleToolbarShown() {
    KVUsageAnalytics::TrackEvent("ShowHide Toolbar", "", "");
    const QList<QToolBar*> toolbars = findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    const bool anyShown = std::any_of(toolbars.begin(), toolbars.end(),
                                      [](const QToolBar* toolbar) { return !toolbar->isHidden(); });
    for (QToolBar* toolbar : toolbars) toolbar->setVisible(!anyShown);
    update();
}
