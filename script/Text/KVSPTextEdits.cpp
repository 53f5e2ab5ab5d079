/*
 * Keeps the subscribers of a text's edits sorted by stage as they are added, so that publishing is
 * a plain walk from front to back. Each subscriber has at most one entry.
 */
#include "script/Text/KVSPTextEdits.h"

#include <algorithm>

void KVSPTextEditPublisher::Subscribe(KVSPTextEditSubscriber& subscriber, Stage stage) {
    Unsubscribe(subscriber);
    // Finds the place past the entries of the same stage: with kScenes, kText, kMarks held, a new
    // kText goes in at index 2.
    const auto after = std::upper_bound(mSubscribers.begin(), mSubscribers.end(), stage,
                                        [](Stage s, const auto& entry) { return s < entry.first; });
    mSubscribers.insert(after, {stage, &subscriber});
}

void KVSPTextEditPublisher::Unsubscribe(KVSPTextEditSubscriber& subscriber) {
    std::erase_if(mSubscribers, [&subscriber](const auto& entry) { return entry.second == &subscriber; });
}

bool KVSPTextEditPublisher::IsSubscribed(const KVSPTextEditSubscriber& subscriber) const {
    return std::any_of(mSubscribers.begin(), mSubscribers.end(),
                       [&subscriber](const auto& entry) { return entry.second == &subscriber; });
}

void KVSPTextEditPublisher::Publish(const KVSPTextEdit& edit) const {
    // Walks a copy, as a reaction may change mSubscribers and invalidate its iterators.
    const std::vector<std::pair<Stage, KVSPTextEditSubscriber*>> told = mSubscribers;
    for (const auto& [stage, subscriber] : told) {
        // One unsubscribed by an earlier one's reaction is not told.
        if (IsSubscribed(*subscriber)) subscriber->TextEdited(edit);
    }
}
