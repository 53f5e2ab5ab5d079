#pragma once
// KMBoardViewNotificationListener: the notifications a board view follows.

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"

class KMBoardView;

// Passes the board's and its script's "Update Boards" messages (invalidate the display, show an
// item picked on another board), "scene properties changed" and "Script Destroyed" on to the view,
// and reposts "Board Item Selection Changed" with itself as sender. Posts from other boards and
// scripts are ignored. Owned by the view; main thread only.
class KMBoardViewNotificationListener : public KVObserver {
public:
    static constexpr const char* kUpdateBoards = KVNotificationNames::kUpdateBoards;
    static constexpr const char* kScriptDestroyed = KVNotificationNames::kScriptDestroyed;
    static constexpr const char* kSelectionChanged = KVNotificationNames::kBoardItemSelectionChanged;
    static constexpr const char* kScenePropertiesChanged = KVNotificationNames::kScenePropertiesChanged;

    explicit KMBoardViewNotificationListener(KMBoardView& view);
    ~KMBoardViewNotificationListener() override;
    KMBoardViewNotificationListener(const KMBoardViewNotificationListener&) = delete;
    KMBoardViewNotificationListener& operator=(const KMBoardViewNotificationListener&) = delete;

    void Notify(const KVNotification& notification) override;

private:
    KMBoardView& mView;
};
