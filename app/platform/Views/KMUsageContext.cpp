/*
 * Names the event from the class names of the active window and its focus widget at the moment of
 * the call; with no active window both names are empty and the focus is not looked up.
 */
#include "app/platform/Views/KMUsageContext.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include "Common/Core/KVUsageAnalytics.h"
#include "analytics/KVUsageService.h"

void KMUsageContext::TrackContextEvent(const std::string& name, const std::string& category) {
    const QWidget* window = QApplication::activeWindow();
    const QWidget* focus = window ? QApplication::focusWidget() : nullptr;
    const std::string windowClass = window ? window->metaObject()->className() : "";
    const std::string focusClass = focus ? focus->metaObject()->className() : "";
    KVUsageAnalytics::TrackEvent(name + KVUsageService::ContextSuffix(windowClass, focusClass), category, "");
}
