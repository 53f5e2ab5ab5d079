#pragma once
// KMBoardViewNotificationListener: the notifications a board view follows.

#include "Common/Notify/KVObserver.h"

class KMBoardView;

// Passes the board's and its script's "Update Boards" messages (invalidate the display, show an
// item picked on another board), "scene properties changed" and "Script Destroyed" on to the view,
// and reposts "Board Item Selection Changed" with itself as sender. Posts from other boards and
// scripts are ignored. Owned by the view; main thread only.
class KMBoardViewNotificationListener : public KVObserver {
public:
    static constexpr const char* kUpdateBoards = "Update Boards";
    static constexpr const char* kScriptDestroyed = "Script Destroyed";
    static constexpr const char* kSelectionChanged = "Board Item Selection Changed";
    static constexpr const char* kScenePropertiesChanged = "scene properties changed";

    explicit KMBoardViewNotificationListener(KMBoardView& view);
    ~KMBoardViewNotificationListener() override;
    KMBoardViewNotificationListener(const KMBoardViewNotificationListener&) = delete;
    KMBoardViewNotificationListener& operator=(const KMBoardViewNotificationListener&) = delete;

    void Notify(const KVNotification& notification) override;

private:
    KMBoardView& mView;
};
