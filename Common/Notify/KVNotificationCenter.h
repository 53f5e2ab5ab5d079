#pragma once
// The name-based message bus through which components announce changes.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Common/App/KVPeriodicAction.h"

class KVNotification;
class KVObserver;
class KVPeriodicActionInvoker;

// Observers register for a name and optionally one sender and are called synchronously, on the
// posting thread, while the post is on the stack. Delivery follows the registry order (observer
// address, then name, then sender), not the order of registration. Registry changes requested
// during a dispatch are queued and applied when the outermost dispatch ends. While posting is
// suppressed, posts are dropped. Posts deferred with PostNotificationLater go out from the
// centre's periodic run every 1000 ms. Main thread only; no locks.
class KVNotificationCenter : public KVPeriodicAction {
public:
    // Called instead of KVObserver::Notify when a registration has one.
    using Handler = std::function<void(const KVNotification&)>;

    // The process-wide centre, made on first use and destroyed at process exit.
    static KVNotificationCenter& GetInstance();
    // The process-wide centre, made on first use; null once it was destroyed at process exit.
    static KVNotificationCenter* TryGetInstance();

    // A private centre (for example a component's own traffic); its periodic run repeats every
    // 1000 ms through an invoker from the periodic-action factory.
    KVNotificationCenter();
    KVNotificationCenter(const KVNotificationCenter&) = delete;
    KVNotificationCenter& operator=(const KVNotificationCenter&) = delete;
    ~KVNotificationCenter() override;

    // Registers the observer (not owned, not null) for the name and the sender (null: any sender).
    void AddObserver(KVObserver* observer, const std::string& name, const void* sender = nullptr);
    // As AddObserver, with a handler called in place of KVObserver::Notify (may be empty). An
    // existing registration that already covers the sender is kept, handler included; a new
    // any-sender registration replaces every registration of the observer for that name.
    void AddObserverWithHandler(KVObserver* observer, const std::string& name, const void* sender,
                                Handler handler);
    // Removes registrations: an empty name means every name, a null sender every sender; a
    // non-null sender removes only registrations for exactly that sender.
    void RemoveObserverForSender(KVObserver* observer, const std::string& name, const void* sender);
    // RemoveObserverForSender with a null sender; an empty name removes the observer completely.
    void RemoveObserver(KVObserver* observer, const std::string& name = std::string());

    // Posts a generic message with the name; dropped while posting is suppressed.
    void PostNotification(const std::string& name, const void* sender = nullptr);
    // Posts a generic message with the name and the data string; dropped while suppressed.
    void PostNotificationWithData(const std::string& name, const std::string& data,
                                  const void* sender = nullptr);
    // Delivers a notification whose message the caller built. Mirrored first (even while
    // suppressed), then delivered unless posting is suppressed.
    void Dispatch(const KVNotification& notification);

    // Remembers (name, sender) for the next periodic run; a pair already waiting is kept once.
    void PostNotificationLater(const std::string& name, const void* sender = nullptr);
    // Forgets a deferred (name, sender) pair if it is waiting.
    void CancelNotificationLater(const std::string& name, const void* sender = nullptr);
    // Queues a post that runs when the pending operations are next applied (at the end of the
    // outermost dispatch).
    void PostNotificationAfterDispatch(const std::string& name, const void* sender = nullptr);

    // Pushes a flag on the suppression stack; the top flag decides whether posting is suppressed.
    void PushSuppression(bool suppress);
    // Pops the top flag; the bottom entry (posting enabled) is never popped.
    void PopSuppression();
    bool IsSuppressed() const { return mSuppression.back(); }

    // Posts the deferred notifications, in order of sender address then name.
    void Perform() override;
    // True when deferred posts are waiting.
    bool IsReady() override;

private:
    // Registrations of one observer for one name, keyed by sender. A null key is the any-sender
    // registration, and when it is present it is the only entry.
    using SenderRegistrations = std::map<const void*, Handler>;
    // The registrations of one name, by observer address.
    using NameRegistrations = std::map<KVObserver*, SenderRegistrations>;

    enum class OperationKind : std::int32_t { kAdd = 0, kRemove = 1, kPost = 2 };
    struct PendingOperation {
        OperationKind kind;
        const void* sender;
        std::string name;
        KVObserver* observer;
        Handler handler;
    };

    void ApplyAdd(KVObserver* observer, const std::string& name, const void* sender, Handler handler);
    void ApplyRemove(KVObserver* observer, const std::string& name, const void* sender);
    void Deliver(const KVNotification& notification);
    bool HasPendingRemoval(const KVObserver* observer) const;
    void Enqueue(PendingOperation operation);
    void DrainPendingOperations();

    std::deque<bool> mSuppression;
    // Indexed by name first so that a post visits only the registrations of its name; for one
    // name the walk goes by observer address, then sender, which is the registry order (observer,
    // name, sender) restricted to that name.
    std::map<std::string, NameRegistrations, std::less<>> mRegistry;
    std::set<std::pair<const void*, std::string>> mDeferredPosts;
    std::deque<PendingOperation> mPendingOperations;
    // Observers with a removal waiting in mPendingOperations, with the number of such removals.
    std::map<const KVObserver*, std::int32_t> mPendingRemovals;
    std::int32_t mDispatchDepth = 0;
    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
};
