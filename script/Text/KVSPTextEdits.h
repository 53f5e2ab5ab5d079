#pragma once
// The edits of a screenplay text's characters as values the text hands on, one way, to the parts
// that follow them: KVSPTextEdit, KVSPTextEditSubscriber and KVSPTextEditPublisher.

#include <utility>
#include <vector>

#include "Common/Text/KVGenericRange.h"

// One edit: delta units inserted (delta > 0) or removed (delta < 0) at position. Told while the
// engine is still inside the edit: the text holds its new characters, while its formats, layout
// and the offsets kept beside it may not follow yet.
struct KVSPTextEdit {
    int position = 0;
    int delta = 0;

    // What the edit changed in the text as it now is: the units inserted, or the empty range
    // where the removed ones stood.
    KVGenericRange<int> GetChangedRange() const {
        return {position, delta > 0 ? position + delta : position};
    }
    // Where the removed units ended in the text as it was (the position for an insertion).
    int GetRemovedEnd() const { return delta < 0 ? position - delta : position; }
    bool operator==(const KVSPTextEdit&) const = default;
};

// A part that follows a text's edits.
class KVSPTextEditSubscriber {
public:
    virtual void TextEdited(const KVSPTextEdit& edit) = 0;

protected:
    KVSPTextEditSubscriber() = default;
    ~KVSPTextEditSubscriber() = default;
    KVSPTextEditSubscriber(const KVSPTextEditSubscriber&) = default;
    KVSPTextEditSubscriber& operator=(const KVSPTextEditSubscriber&) = default;
};

// The subscribers of one text, told of each edit stage by stage and, inside a stage, in the order
// they subscribed. The stages are the order in which the reactions read one another's state.
// Main thread only.
class KVSPTextEditPublisher {
public:
    enum class Stage {
        kScenes,      // the scene list, which reads its entries as the edit found them
        kText,        // the text's own format caches, spelling data and paragraph data
        kPositions,   // the offsets kept beside the text: locked page starts, deleted-text runs
        kCommands,    // the command delegate
        kRevisions,   // revision tracking, which leaves its run among the runs already moved
        kProcessors,  // the idle processors
        kMarks,       // the page marks to compare at the next drawing
    };

    KVSPTextEditPublisher() = default;
    KVSPTextEditPublisher(const KVSPTextEditPublisher&) = delete;
    KVSPTextEditPublisher& operator=(const KVSPTextEditPublisher&) = delete;

    // The subscriber (not owned) unsubscribes before it goes; subscribing it again moves it to
    // the stage given, after the others there.
    void Subscribe(KVSPTextEditSubscriber& subscriber, Stage stage);
    // Nothing when it is not subscribed.
    void Unsubscribe(KVSPTextEditSubscriber& subscriber);
    bool IsSubscribed(const KVSPTextEditSubscriber& subscriber) const;
    // Tells the subscribers of the moment it starts: one that subscribes or unsubscribes while
    // the edit is told hears from the next edit on, or no more.
    void Publish(const KVSPTextEdit& edit) const;

private:
    std::vector<std::pair<Stage, KVSPTextEditSubscriber*>> mSubscribers;  // by stage
};
