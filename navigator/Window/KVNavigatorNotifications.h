#pragma once
// The names of the notifications the navigator window and its rebuild action follow that no
// header below the navigator declares: the buffered forms the rebuild action posts, and those the
// application's panes, windows and editors post.

#include <array>

#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Document/KVTextXMLDocument.h"

namespace KVNavigatorNotifications {

// Posted by the rebuild action, each for a burst of the change it names.
inline constexpr const char* kBufferedScriptChanged = "Buffered Script Changed Message";
inline constexpr const char* kBufferedTextChanged = "Buffered Text Changed Message";
inline constexpr const char* kBufferedSelectionChanged = "Buffered Selection Change Message";
inline constexpr const char* kBufferedSelectedSceneChanged = "Buffered Selected Scene Changed Message";
inline constexpr const char* kBufferedRefresh = "Buffered Refresh Navigator Message";
inline constexpr const char* kBufferedPaginated = "Buffered Document was Paginated";
inline constexpr const char* kBufferedBoardZoom = "Buffered Board Zoom was Changed";

// Posted by the application's split view, display manager and document windows.
inline constexpr const char* kPaneDeactivated = "Pane Deactivated";
inline constexpr const char* kPaneActivated = "Pane Activated";
inline constexpr const char* kActiveDocumentChanged = "Active Document Changed";
inline constexpr const char* kWindowActivated = "document window activated";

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
