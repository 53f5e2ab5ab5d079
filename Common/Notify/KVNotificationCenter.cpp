/*
 * Keeps observers registered by notification name and sender, and delivers posts synchronously to
 * those that match. While a dispatch runs the registry stays frozen: additions, removals and
 * after-dispatch posts enter one queue, applied in order when the outermost dispatch ends. Posts
 * meant for later gather in a set, which the periodic run empties through the ordinary posting
 * path. The process-wide instance is built on first use and counts as gone as soon as its
 * destruction at exit begins.
 */
#include "Common/Notify/KVNotificationCenter.h"

#include <atomic>
#include <iterator>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVException.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationMirror.h"
#include "Common/Notify/KVObserver.h"

namespace {

constexpr std::int32_t kDeferredPostIntervalMs = 1000;

// Shared by every centre: a periodic run started from inside another returns at once.
bool gPerformingDeferredPosts = false;

// Set when the process-wide centre is destroyed at exit; trivially destructible, so it stays
// readable while the remaining static objects are destroyed.
std::atomic<bool> gProcessCenterGone{false};

struct ProcessCenter {
    KVNotificationCenter center;
    // This body runs before the member is destroyed, so TryGetInstance already answers null while
    // the centre is being taken down.
    ~ProcessCenter() { gProcessCenterGone = true; }
};

// Clears the re-entry flag of the periodic run however the run ends.
struct PerformScope {
    PerformScope() { gPerformingDeferredPosts = true; }
    ~PerformScope() { gPerformingDeferredPosts = false; }
};

// The repeating invoker of the centre's periodic run.
std::unique_ptr<KVPeriodicActionInvoker> MakeInvoker(KVPeriodicAction& action) {
    return KVPeriodicActionFactory::GetInstance().CreateRepeatingWithInterval(action,
                                                                              kDeferredPostIntervalMs);
}

}  // namespace

KVNotificationCenter& KVNotificationCenter::GetInstance() {
    KVNotificationCenter* center = TryGetInstance();
    if (!center) throw KVException("The notification centre is no longer available", 0);
    return *center;
}

// Builds the centre on the first call, so null means that exit has begun. Code that can run during
// exit, such as an observer's destructor, needs this form because GetInstance throws.
KVNotificationCenter* KVNotificationCenter::TryGetInstance() {
    if (gProcessCenterGone) return nullptr;
    static ProcessCenter holder;
    return &holder.center;
}

KVNotificationCenter::KVNotificationCenter() {
    // The bottom entry; PopSuppression never removes it, so surplus pops are harmless and the
    // stack is never empty.
    mSuppression.push_back(false);
    mInvoker = MakeInvoker(*this);
}

KVNotificationCenter::~KVNotificationCenter() {
    // The timer goes first, so that no periodic run reaches a half-destroyed centre.
    mInvoker.reset();
}

void KVNotificationCenter::AddObserver(KVObserver* observer, const std::string& name, const void* sender) {
    AddObserverWithHandler(observer, name, sender, Handler());
}

void KVNotificationCenter::AddObserverWithHandler(KVObserver* observer, const std::string& name,
                                                  const void* sender, Handler handler) {
    KV_ASSERT(observer != nullptr);
    // Adding now would change the maps Deliver is walking. The observer therefore misses the
    // notification being delivered and hears those dispatched after its addition is applied.
    if (mDispatchDepth > 0) {
        Enqueue({OperationKind::kAdd, sender, name, observer, std::move(handler)});
        return;
    }
    ApplyAdd(observer, name, sender, std::move(handler));
}

void KVNotificationCenter::RemoveObserverForSender(KVObserver* observer, const std::string& name,
                                                   const void* sender) {
    if (mDispatchDepth > 0) {
        Enqueue({OperationKind::kRemove, sender, name, observer, Handler()});
        return;
    }
    ApplyRemove(observer, name, sender);
}

// The null sender stands for all senders; with an empty name as well, every registration of the
// observer goes.
void KVNotificationCenter::RemoveObserver(KVObserver* observer, const std::string& name) {
    RemoveObserverForSender(observer, name, nullptr);
}

void KVNotificationCenter::PostNotification(const std::string& name, const void* sender) {
    if (IsSuppressed()) return;
    const KVGenericMessage message(name);
    Dispatch(KVNotification(&message, sender));
}

void KVNotificationCenter::PostNotificationWithData(const std::string& name, const std::string& data,
                                                    const void* sender) {
    if (IsSuppressed()) return;
    const KVGenericMessage message(name, data);
    Dispatch(KVNotification(&message, sender));
}

void KVNotificationCenter::Dispatch(const KVNotification& notification) {
    KVNotificationMirror::Repost(notification);
    // Posts from the queue arrive here without the check made in PostNotification, and suppression
    // may have changed since they were queued.
    if (IsSuppressed()) return;
    // A depth rather than a flag, since observers may post in turn: a nested post goes from 1 to 2
    // and back to 1, where draining does nothing, and the queue runs only when the outer dispatch
    // returns to 0.
    ++mDispatchDepth;
    try {
        Deliver(notification);
    } catch (...) {
        // An observer's exception must not leave the centre queuing for ever.
        --mDispatchDepth;
        DrainPendingOperations();
        throw;
    }
    --mDispatchDepth;
    DrainPendingOperations();
}

// The set merges repeats: three calls with the same name and sender before the next run give one
// post. Posts go out in set order, not in the order they were requested.
void KVNotificationCenter::PostNotificationLater(const std::string& name, const void* sender) {
    mDeferredPosts.emplace(sender, name);
}

// Has no effect on a pair that a periodic run has already taken out of the set.
void KVNotificationCenter::CancelNotificationLater(const std::string& name, const void* sender) {
    mDeferredPosts.erase({sender, name});
}

// Queues even when no dispatch is running; the post then waits until a later dispatch drains the
// queue.
void KVNotificationCenter::PostNotificationAfterDispatch(const std::string& name, const void* sender) {
    Enqueue({OperationKind::kPost, sender, name, nullptr, Handler()});
}

void KVNotificationCenter::PushSuppression(bool suppress) {
    mSuppression.push_back(suppress);
}

void KVNotificationCenter::PopSuppression() {
    if (mSuppression.size() > 1) mSuppression.pop_back();
}

void KVNotificationCenter::Perform() {
    if (gPerformingDeferredPosts) return;
    PerformScope scope;
    // Pairs deferred while this runs wait for the next run.
    std::set<std::pair<const void*, std::string>> posts;
    posts.swap(mDeferredPosts);
    for (auto post = posts.begin(); post != posts.end(); ++post) {
        try {
            // If the second of three posts throws, the first two count as made and only the third
            // is put back. A post met by suppression is dropped, not deferred again.
            PostNotification(post->second, post->first);
        } catch (...) {
            // The posts not yet made are kept for the next run rather than lost.
            mDeferredPosts.insert(std::next(post), posts.end());
            throw;
        }
    }
}

bool KVNotificationCenter::IsReady() {
    return !mDeferredPosts.empty();
}

// Keeps each observer's senders for a name either as one null entry, meaning any sender, or as
// entries for specific senders, never both. Registering for A, then B, then null leaves only the
// null entry; registering for A again changes nothing. Deliver relies on this to call an observer
// at most once per notification.
void KVNotificationCenter::ApplyAdd(KVObserver* observer, const std::string& name, const void* sender,
                                    Handler handler) {
    auto byName = mRegistry.find(name);
    if (byName != mRegistry.end()) {
        auto byObserver = byName->second.find(observer);
        if (byObserver != byName->second.end()) {
            SenderRegistrations& senders = byObserver->second;
            if (sender) {
                // Kept as it is when it already covers this sender, handler included.
                if (senders.count(nullptr) != 0 || senders.count(sender) != 0) return;
                senders.emplace(sender, std::move(handler));
            } else {
                // An any-sender registration supersedes every registration for this name.
                senders.clear();
                senders.emplace(nullptr, std::move(handler));
            }
            return;
        }
    }
    mRegistry[name][observer].emplace(sender, std::move(handler));
}

// A null sender matches all senders and an empty name all names. Maps left empty are erased, so a
// name stays in the registry only while it has an observer.
void KVNotificationCenter::ApplyRemove(KVObserver* observer, const std::string& name, const void* sender) {
    // Erases the observer's registrations of one name; answers whether the name has none left.
    auto removeFrom = [observer, sender](NameRegistrations& registrations) {
        auto byObserver = registrations.find(observer);
        if (byObserver != registrations.end()) {
            if (sender) {
                byObserver->second.erase(sender);  // an any-sender registration stays
            } else {
                byObserver->second.clear();
            }
            if (byObserver->second.empty()) registrations.erase(byObserver);
        }
        return registrations.empty();
    };
    if (!name.empty()) {
        auto byName = mRegistry.find(name);
        if (byName != mRegistry.end() && removeFrom(byName->second)) mRegistry.erase(byName);
        return;
    }
    for (auto byName = mRegistry.begin(); byName != mRegistry.end();) {
        byName = removeFrom(byName->second) ? mRegistry.erase(byName) : std::next(byName);
    }
}

void KVNotificationCenter::Deliver(const KVNotification& notification) {
    // The registry is not modified while this runs: every change requested meanwhile is queued.
    auto byName = mRegistry.find(notification.GetName());
    if (byName == mRegistry.end()) return;
    const void* sender = notification.GetSender();
    for (auto& [observer, senders] : byName->second) {
        // The observer may already have been destroyed after queuing its removal, so the check
        // uses the pointer only as a key and must come before any call through it.
        if (HasPendingRemoval(observer)) continue;
        // Either the single any-sender registration or the one for exactly this sender.
        auto registration = senders.find(nullptr);
        // A notification without a sender reaches only any-sender registrations.
        if (registration == senders.end() && sender) registration = senders.find(sender);
        if (registration == senders.end()) continue;
        if (registration->second) {
            registration->second(notification);
        } else {
            observer->Notify(notification);
        }
    }
}

bool KVNotificationCenter::HasPendingRemoval(const KVObserver* observer) const {
    return !mPendingRemovals.empty() && mPendingRemovals.count(observer) != 0;
}

void KVNotificationCenter::Enqueue(PendingOperation operation) {
    // Counted at once so that Deliver skips the observer before the removal is applied. The count
    // is per observer, whatever name or sender the removal is for.
    if (operation.kind == OperationKind::kRemove) ++mPendingRemovals[operation.observer];
    mPendingOperations.push_back(std::move(operation));
}

// Applies requests in the order they were made, so an addition followed by a removal ends removed,
// and a post queued after an addition reaches the new observer.
void KVNotificationCenter::DrainPendingOperations() {
    while (mDispatchDepth == 0 && !mPendingOperations.empty()) {
        PendingOperation operation = std::move(mPendingOperations.front());
        // Taken off before it is carried out: a queued post calls Dispatch, which drains this same
        // queue again and must not find the operation still there.
        mPendingOperations.pop_front();
        switch (operation.kind) {
            case OperationKind::kAdd:
                ApplyAdd(operation.observer, operation.name, operation.sender, std::move(operation.handler));
                break;
            case OperationKind::kRemove: {
                auto pending = mPendingRemovals.find(operation.observer);
                // With two removals queued the count goes from 2 to 1 here, and the observer is
                // still skipped until the second one is applied.
                if (pending != mPendingRemovals.end() && --pending->second == 0) {
                    mPendingRemovals.erase(pending);
                }
                ApplyRemove(operation.observer, operation.name, operation.sender);
                break;
            }
            case OperationKind::kPost: {
                const KVGenericMessage message(operation.name);
                Dispatch(KVNotification(&message, operation.sender));
                break;
            }
        }
    }
}
