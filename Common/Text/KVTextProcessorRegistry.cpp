/*
 * Keeps the list of processors and passes each change of a text on to those whose GetText is that
 * very object, compared by address. An edit goes to TextChanged, which shifts pending ranges,
 * while a restyling or an invalidation only adds dirty ranges, since no offsets move.
 */
#include "Common/Text/KVTextProcessorRegistry.h"

#include <algorithm>

#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/Text/KVTextProcessor.h"

std::unique_ptr<KVTextProcessorRegistry> KVTextProcessorRegistry::Create() {
    return std::make_unique<KVTextProcessorRegistry>();
}

void KVTextProcessorRegistry::Register(KVTextProcessor& processor) {
    // A second entry would deliver every edit twice and shift that processor's pending ranges
    // twice.
    if (!IsRegistered(processor)) mProcessors.push_back(&processor);
}

void KVTextProcessorRegistry::Unregister(KVTextProcessor& processor) {
    std::erase(mProcessors, &processor);
}

bool KVTextProcessorRegistry::IsRegistered(const KVTextProcessor& processor) const {
    return std::ranges::find(mProcessors, &processor) != mProcessors.end();
}

// Walked by index so that a processor made or deleted by another one's work cannot invalidate
// the walk.
void KVTextProcessorRegistry::TextChanged(const KVTextInterface& text, int offset, int delta) {
    for (std::size_t i = 0; i < mProcessors.size(); ++i) {
        if (&mProcessors[i]->GetText() == &text) mProcessors[i]->TextChanged(offset, delta);
    }
}

void KVTextProcessorRegistry::TextRestyled(const KVTextInterface& text, const KVGenericRange<int>& range) {
    for (std::size_t i = 0; i < mProcessors.size(); ++i) {
        KVTextProcessor& processor = *mProcessors[i];
        if (&processor.GetText() != &text) continue;
        const KVGenericRange<int> document = processor.GetDocumentRange();
        const KVGenericRange<int> wider = processor.ExtendRange(range);
        // Clipped because the margin can reach past the text: restyling {0, 20} in a text of 21
        // widens to {-2, 22} and queues {0, 21}.
        processor.AddRange({std::max(wider.start, document.start), std::min(wider.end, document.end)},
                           KVTextProcessor::Priority::kPriority);
    }
}

void KVTextProcessorRegistry::InvalidateText(const KVTextInterface& text) {
    for (std::size_t i = 0; i < mProcessors.size(); ++i) {
        KVTextProcessor& processor = *mProcessors[i];
        if (&processor.GetText() == &text) {
            // Normal priority lets the surroundings of recent edits go ahead of the pass over the
            // whole text.
            processor.AddRange(processor.GetDocumentRange(), KVTextProcessor::Priority::kNormal);
        }
    }
}
