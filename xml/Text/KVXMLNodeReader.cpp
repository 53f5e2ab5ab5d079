/*
 * Drives the reading of one XML node: the hooks run first, then the children, each with a fresh
 * reader from the codec, so nesting becomes recursion over one shared cursor. A process-wide
 * atomic counter turns the nodes read into progress messages.
 */
#include "xml/Text/KVXMLNodeReader.h"

#include <atomic>
#include <memory>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVProgressMessages.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr int kProgressStep = 20;

std::atomic<int>& NodesRead() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

int KVXMLNodeReader::GetNodesRead() {
    return NodesRead().load();
}

void KVXMLNodeReader::Read() {
    StepProgress();
    ReadAttributes();
    ReadContent();
    ApplyContent();
    if (mOwner) ReadChildrenWith(*mOwner);
}

// Stepping to the next sibling works only because each reader leaves the cursor on the node it
// started from.
void KVXMLNodeReader::ReadChildrenWith(KVXMLText& codec) {
    if (!mDocument.MoveToFirstChild()) return;
    do {
        std::unique_ptr<KVXMLNodeReader> reader = codec.CreateNodeReader();
        reader->Read();
    } while (mDocument.MoveToNextSibling());
    mDocument.MoveToParent();
}

void KVXMLNodeReader::StepProgress() {
    CountNodesRead(1);
}

void KVXMLNodeReader::CountNodesRead(int count) {
    if (count <= 0) return;
    // Counted at once; one message for every step of the count the nodes pass, as counting them
    // one by one sends.
    const int before = NodesRead().fetch_add(count);
    // With 18 counted before and 25 added, 43 / 20 - 18 / 20 = 2 messages go out.
    for (int steps = (before + count) / kProgressStep - before / kProgressStep; steps > 0; --steps) {
        KVProgressMessages::KVIncrementProgressMessage message("", kProgressStep);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
    }
}
