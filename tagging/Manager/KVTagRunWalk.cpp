/*
 * Walks the style runs of a text and reports the tag numbers they carry, looking inside embedded
 * objects as well. The range walk first collects the runs and only then calls the visitor, diving
 * into an embedded object when its turn in the order comes. The whole-text walk reads the engine's
 * run list directly and hands just the embedded stretches to the range walk. Marking and listing
 * are built on that whole-text walk, which may report a number more than once.
 */
#include "tagging/Manager/KVTagRunWalk.h"

#include <algorithm>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/format/TERunWalker.h"
#include "tagging/Manager/KVTagManager.h"

namespace KVTagRunWalk {

void ForEachTaggedRun(KVFolioText& text, const KVGenericRange<int>& range, const Visit& visit) {
    ForEachTaggedRun(text, range,
                     VisitPlaced([&](std::uint16_t number, const KVGenericRange<int>& stretch, const Place&) {
                         visit(number, stretch);
                     }));
}

void ForEachTaggedRun(KVFolioText& text, const KVGenericRange<int>& range, const VisitPlaced& visit) {
    if (range.IsUnresolved() || range.start >= range.end) return;
    // The runs in order; an embedded object's runs are walked once the text's own walk is done
    // (its document stays locked while the iterator lives), then merged back into text order.
    struct Found {
        std::uint16_t number;
        KVGenericRange<int> range;
        bool embedded;
    };
    std::vector<Found> found;
    {
        KVStyleRunIterator iterator(text, KVRangeSpec(range));
        for (const KVStyleRun* run = iterator.Next(); run != nullptr; run = iterator.Next()) {
            // A run can reach past the range, so it is cut to it: a run from 10 to 30 in a range
            // from 15 to 20 is reported as 15 to 20.
            const int start = std::max(static_cast<int>(run->GetStart()), range.start);
            const int end = std::min(static_cast<int>(run->GetEnd()), range.end);
            if (end <= start) continue;
            if (run->GetEmbeddedObject() != nullptr) {
                // The number 0 is only a filler: the entry keeps the object's place, so that its
                // inner runs are reported between those of its neighbours.
                found.push_back({0, {start, end}, true});
                continue;
            }
            const int number = run->GetTagNumber();
            if (KVTagManager::IsValidTagNumber(number))
                found.push_back({static_cast<std::uint16_t>(number), {start, end}, false});
        }
    }
    for (const Found& run : found) {
        if (!run.embedded) {
            visit(run.number, run.range, Place{&text, run.range});
            continue;
        }
        KVStyleRunDiver::Dive(
            text, KVRangeSpec(run.range), [&](const KVStyleRun& inner, KVFolioText& owner, int offset) {
                const int number = inner.GetTagNumber();
                if (KVTagManager::IsValidTagNumber(number) && inner.GetLength() > 0) {
                    const int start = static_cast<int>(inner.GetStart());
                    // The stretch starts at the object's offset and not at the inner run's, so
                    // stretches from one object can overlap. With the object at 40, an inner run
                    // from 5 to 12 is given as 40 to 47, and its place as 5 to 12.
                    visit(static_cast<std::uint16_t>(number),
                          {offset, offset + static_cast<int>(inner.GetLength())},
                          Place{&owner, {start, start + static_cast<int>(inner.GetLength())}});
                }
                return true;
            });
    }
}

void ForEachNumberInUse(KVFolioText& text, const std::function<void(std::uint16_t number)>& visit) {
    const auto mark = [&visit](int number) {
        if (KVTagManager::IsValidTagNumber(number)) visit(static_cast<std::uint16_t>(number));
    };
    // The embedded objects' stretches, walked once the text's run list is let go.
    std::vector<KVGenericRange<int>> embedded;
    TextEngine::ForEachStyleRun(
        text.GetEngineRef(), [&](const TextEngine::StyleRecord& style, std::int64_t start, std::int64_t end) {
            if (style.embedRef != nullptr) {
                embedded.push_back({static_cast<int>(start), static_cast<int>(end)});
            } else {
                mark(KVStyleRun::TagNumberOf(style));
            }
        });
    // Embedded numbers come after all of the text's own, so this walk does not report in text
    // order.
    for (const KVGenericRange<int>& range : embedded)
        ForEachTaggedRun(text, range,
                         Visit([&](std::uint16_t number, const KVGenericRange<int>&) { mark(number); }));
}

void MarkNumbersInUse(KVFolioText& text, std::vector<bool>& used) {
    ForEachNumberInUse(text, [&used](std::uint16_t number) { used[number] = true; });
}

std::vector<std::uint16_t> ListNumbersInUse(KVFolioText& text) {
    std::vector<std::uint16_t> numbers;
    ForEachNumberInUse(text, [&numbers](std::uint16_t number) { numbers.push_back(number); });
    // Sorting has to come first, since unique drops only equal neighbours: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace KVTagRunWalk
