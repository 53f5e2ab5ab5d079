#pragma once
// The names of the notifications the navigator window and its rebuild action follow that no
// header below the navigator declares: the buffered forms the rebuild action posts, and those the
// application's panes, windows and editors post.

#include <array>

#include "Common/Notify/KVNotificationNames.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Document/KVTextXMLDocument.h"

namespace KVNavigatorNotifications {

// Posted by the rebuild action, each for a burst of the change it names.
using KVNotificationNames::kBufferedScriptChanged;
inline constexpr const char* kBufferedTextChanged = "Buffered Text Changed Message";
using KVNotificationNames::kBufferedSelectionChanged;
inline constexpr const char* kBufferedSelectedSceneChanged = "Buffered Selected Scene Changed Message";
inline constexpr const char* kBufferedRefresh = "Buffered Refresh Navigator Message";
using KVNotificationNames::kBufferedPaginated;
inline constexpr const char* kBufferedBoardZoom = "Buffered Board Zoom was Changed";

// Posted by the application's split view, display manager and document windows.
using KVNotificationNames::kActiveDocumentChanged;
using KVNotificationNames::kPaneActivated;
using KVNotificationNames::kPaneDeactivated;
inline constexpr const char* kWindowActivated = KVNotificationNames::kDocumentWindowActivated;

// The pane, window and document events after which the window asks the front script again and
// the rebuild action drops what their sender left waiting.
inline constexpr std::array<const char*, 6> kFrontEvents = {
    kPaneDeactivated,
    kPaneActivated,
    kActiveDocumentChanged,
    kWindowActivated,
    KVTextXMLDocument::kBeingSavedNotification,
    KVScriptNoteMgr::kUndoOccurred,
};

}  // namespace KVNavigatorNotifications
