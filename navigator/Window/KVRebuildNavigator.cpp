/*
 * Gathers bursts of change notifications into single buffered messages and hands them out one per
 * timer tick. Notify turns what it hears into a ranked entry, and QueueMessage lets a newer entry
 * of the same or higher rank replace the waiting one, so at most one waits beside the one being
 * delivered. Perform holds entries back while the front script is busy. Entries keep their sender
 * as a bare address, so a front event, a closed document or a destroyed subject drops what that
 * sender left. After a note is selected, mSkip swallows the front script's next change.
 */
#include "navigator/Window/KVRebuildNavigator.h"

#include <set>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVSubject.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorNotifications.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"

namespace {

using namespace KVNavigatorNotifications;

constexpr const char* kObservedNames[] = {
    KVScript::kScriptChanged,
    "Selection Did Change",
    KVScriptPaneInterface::kSelectedSceneChanged,
    KVSelectScriptNoteMessage::kName,
    "Text Changed",
    "General Refresh Navigator",
    "Check to see if max scroll changed",
    "Active Document Was Marked Dirty",
    KVFolioDocument::kDocumentClosed,
    "Document was Paginated",
    "switch panel type",
    "Board Zoom Changed",
    kKVSubjectWasDestroyed,
};

// After these the messages their sender left waiting are dropped.
bool IsPurgeName(const std::string& name) {
    static const std::set<std::string> names = [] {
        std::set<std::string> set(kFrontEvents.begin(), kFrontEvents.end());
        set.insert({KVFolioDocument::kDocumentClosed, kKVSubjectWasDestroyed});
        return set;
    }();
    return names.count(name) != 0;
}

// The script is busy while its scene list is stale or its own navigator refresh is pending.
bool IsBusy(const KVScript& script) {
    return script.AreScenesStale() || script.IsNavigatorRefreshPending();
}

std::weak_ptr<KVRebuildNavigator>& SharedAction() {
    static std::weak_ptr<KVRebuildNavigator> action;
    return action;
}

std::shared_ptr<KVRebuildNavigator>& KeptAction() {
    static std::shared_ptr<KVRebuildNavigator> action;
    return action;
}

}  // namespace

std::shared_ptr<KVRebuildNavigator> KVRebuildNavigator::GetShared() {
    // The weak reference lets the action die with its last holder, such as a window or KeptAction;
    // a later call then makes a fresh one.
    std::shared_ptr<KVRebuildNavigator> action = SharedAction().lock();
    if (!action) {
        action = std::make_shared<KVRebuildNavigator>();
        SharedAction() = action;
    }
    return action;
}

void KVRebuildNavigator::KeepShared() {
    KeptAction() = GetShared();
}

void KVRebuildNavigator::ReleaseShared() {
    KeptAction().reset();
}

struct KVRebuildNavigator::Entry {
    std::unique_ptr<KVGenericMessage> message;
    const void* sender;
    // 2 for script and text changes, 1 for selections, 0 for refresh, pagination and zoom.
    int rank;
};

KVRebuildNavigator::KVRebuildNavigator()
    : mInvoker(KVPeriodicActionFactory::GetInstance().CreateRepeatingWithFrequency(*this, kFrequency)) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kObservedNames) center.AddObserver(this, name);
    for (const char* name : kFrontEvents) center.AddObserver(this, name);
}

KVRebuildNavigator::~KVRebuildNavigator() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
    mWaiting.clear();
    mInvoker.reset();
}

bool KVRebuildNavigator::IsFromFrontScript(const void* sender) {
    const KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script) return false;
    // A null sender counts as the front script's when that script has no text, and is refused when
    // it has.
    if (!sender) return script->GetText() == nullptr;
    // Senders are compared as addresses: the script's subject part, or its text's.
    if (sender == script->GetSubjectSender()) return true;
    const KVMultiPageText* text = script->GetPagedText();
    return text && sender == text->GetSubjectSender();
}

void KVRebuildNavigator::QueueFrontChange(const KVNotification& notification, const char* bufferedName) {
    // Tested before mSkip, so a change in another script does not use up the skip meant for the
    // front one.
    if (!IsFromFrontScript(notification.GetSender())) return;
    if (mSkip) {
        mSkip = false;
        return;
    }
    QueueMessage(bufferedName, notification.GetSender(), 2);
}

void KVRebuildNavigator::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    if (name == "Document was Paginated" || name == "Check to see if max scroll changed" ||
        name == "Active Document Was Marked Dirty") {
        // The pagination of each block a key laid out again tells of itself: once the queue holds
        // what the first left in it, the others change nothing.
        if (IsQueuedAlready(kBufferedPaginated, sender, 0)) return;
        // A pending skip holds pagination back too but is not used up by it; a script or text
        // change clears it.
        if (IsFromFrontScript(sender) && !mSkip) QueueMessage(kBufferedPaginated, sender, 0);
    } else if (name == "switch panel type") {
        // Only the active pane can be known as a script pane from its address.
        KVScriptPaneInterface* pane = KVNavigatorPanes::AsScriptPane(sender);
        if (!pane) return;
        KVScript* script = pane->GetScript();
        const void* scriptSender = script ? script->GetSubjectSender() : nullptr;
        if (IsFromFrontScript(scriptSender) && !mSkip) QueueMessage(kBufferedPaginated, scriptSender, 0);
    } else if (name == KVScript::kScriptChanged) {
        QueueFrontChange(notification, kBufferedScriptChanged);
    } else if (name == "Text Changed") {
        QueueFrontChange(notification, kBufferedTextChanged);
    } else if (name == KVSelectScriptNoteMessage::kName) {
        mSkip = true;
    } else if (name == "Selection Did Change") {
        QueueMessage(kBufferedSelectionChanged, sender, 1);
    } else if (name == KVScriptPaneInterface::kSelectedSceneChanged) {
        QueueMessage(kBufferedSelectedSceneChanged, sender, 1);
    } else if (name == "General Refresh Navigator") {
        QueueMessage(kBufferedRefresh, sender, 0);
    } else if (name == "Board Zoom Changed") {
        QueueMessage(kBufferedBoardZoom, sender, 0);
    } else if (IsPurgeName(name)) {
        DropMessagesFrom(sender);
    }
}

// Foretells whether QueueMessage with the same arguments would leave the queue as it is.
bool KVRebuildNavigator::IsQueuedAlready(const char* name, const void* sender, int rank) const {
    bool outranked = false;
    int replaced = 0;
    const Entry* last = nullptr;
    for (const Entry& entry : mWaiting) {
        if (&entry == mDelivering) continue;
        if (entry.rank <= rank) {
            ++replaced;
            last = &entry;
        } else {
            outranked = true;
        }
    }
    // An outranked message is not added, but QueueMessage would still erase entries of its rank or
    // lower, so nothing changes just when there are none. With a script change of rank 2 waiting,
    // pagination at rank 0 gives true.
    if (outranked) return replaced == 0;
    // Otherwise the new entry must replace one exactly like it. An empty queue leaves replaced at
    // 0, so back() is not reached.
    return replaced == 1 && last == &mWaiting.back() && last->sender == sender && last->rank == rank &&
           last->message->GetName() == name;
}

void KVRebuildNavigator::QueueMessage(const std::string& name, const void* sender, int rank) {
    bool outranked = false;
    for (auto it = mWaiting.begin(); it != mWaiting.end();) {
        if (&*it == mDelivering) {
            ++it;
        } else if (it->rank <= rank) {
            it = mWaiting.erase(it);
        } else {
            outranked = true;
            ++it;
        }
    }
    // A selection (1) waits and a text change (2) arrives: the selection is erased and the change
    // added. A further selection (1) then finds rank 2, sets outranked and is dropped here.
    if (outranked) return;
    mWaiting.push_back(Entry{std::make_unique<KVGenericMessage>(name), sender, rank});
}

void KVRebuildNavigator::DropMessagesFrom(const void* sender) {
    std::erase_if(mWaiting, [&](const Entry& entry) {
        // A null sender empties the queue but for the entry being delivered.
        return &entry != mDelivering && (!sender || entry.sender == sender);
    });
}

void KVRebuildNavigator::Perform() {
    // Most ticks find nothing waiting: that is told before the front script is looked up.
    if (mWaiting.empty() || mDelivering) return;
    if (const KVScript* script = KVNavigatorPanes::GetActiveScript(); script && IsBusy(*script)) return;
    const auto entry = mWaiting.begin();
    // Marks the entry for the length of the dispatch, in which observers may queue or drop
    // messages or let another tick run; the mark keeps the entry alive and stops a nested
    // delivery. This relies on mWaiting keeping addresses and iterators valid while other entries
    // come and go.
    mDelivering = &*entry;
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(entry->message.get(), entry->sender));
    mDelivering = nullptr;
    mWaiting.erase(entry);
}

std::list<std::string> KVRebuildNavigator::GetWaitingNames() const {
    std::list<std::string> names;
    // Lists the entry being delivered as well, since it is erased after its dispatch.
    for (const Entry& entry : mWaiting) names.push_back(entry.message->GetName());
    return names;
}
