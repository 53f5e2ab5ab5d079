#pragma once
// KVRebuildNavigator: turns bursts of change notifications into one buffered message, delivered
// four times a second at most, while the writer is not typing.

#include <list>
#include <memory>
#include <string>

#include "Common/App/KVPeriodicAction.h"
#include "Common/Notify/KVObserver.h"

class KVGenericMessage;
class KVPeriodicActionInvoker;

// Observes the script, text, selection and pane notifications and queues their buffered forms
// ("Buffered Text Changed Message" and the like) with the causing sender. At most one message
// waits besides the one being delivered: a newer message replaces it when its rank is equal or
// higher and is dropped when lower. Each timer pass (0.25 s, skipped by the invoker while the
// writer types) delivers the oldest message unless the front script is busy (its scene list
// stale or its own navigator refresh pending). Selecting a script note makes the next text or
// script change of the front script pass unbuffered. Main thread only.
class KVRebuildNavigator : public KVPeriodicAction, public KVObserver {
public:
    static constexpr double kFrequency = 4.0;

    KVRebuildNavigator();
    KVRebuildNavigator(const KVRebuildNavigator&) = delete;
    KVRebuildNavigator& operator=(const KVRebuildNavigator&) = delete;
    ~KVRebuildNavigator() override;

    void Notify(const KVNotification& notification) override;
    void Perform() override;
    bool IsReady() override { return !mWaiting.empty(); }

    // The one buffering action of the process: made when first asked for while none lives, so
    // that the navigator window and the application share it (the story map and the other views
    // that follow the buffered messages hear them whether or not the navigator was ever made).
    static std::shared_ptr<KVRebuildNavigator> GetShared();
    // The application keeps the shared action from its start to its shut-down.
    static void KeepShared();
    static void ReleaseShared();

    // The names of the waiting messages, oldest first (the one being delivered included).
    std::list<std::string> GetWaitingNames() const;
    bool IsSkipping() const { return mSkip; }
    KVPeriodicActionInvoker* GetInvoker() const { return mInvoker.get(); }

private:
    struct Entry;

    void QueueMessage(const std::string& name, const void* sender, int rank);
    // Whether queuing the message of the name, sender and rank would leave the queue as it is:
    // a message of a higher rank waits and none of its rank or lower, or that very message waits
    // last and alone among those of its rank or lower.
    bool IsQueuedAlready(const char* name, const void* sender, int rank) const;
    void DropMessagesFrom(const void* sender);
    // Whether the sender is the front script or its text; a null sender counts when the front
    // script has no text.
    static bool IsFromFrontScript(const void* sender);
    // A text or script change of the front script: skipped once after a script note was selected.
    void QueueFrontChange(const KVNotification& notification, const char* bufferedName);

    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
    std::list<Entry> mWaiting;
    bool mSkip = false;
    const Entry* mDelivering = nullptr;
};
