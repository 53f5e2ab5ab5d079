// The script's walks over the production tags of its text: which numbers occur where, the
// tagged runs around a range, and untagging with undo.

#include "script/Script/KVScript.h"

#include <algorithm>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Undo/KVTagActions.h"

namespace {

// The run's tag number; 0 (untagged) is the one number that is not a tag.
std::uint16_t TagNumberOf(const KVStyleRun& run) {
    return static_cast<std::uint16_t>(run.GetTagNumber());
}

// The tagged runs of the range, each cut to it.
std::vector<KVTaggedRun> TaggedRunsIn(KVFolioText& text, const KVGenericRange<int>& range) {
    std::vector<KVTaggedRun> found;
    KVStyleRunIterator runs(text, KVRangeSpec(range));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        // A run ending where the range starts shares no text with it: for a range from 10, a run
        // from 4 to 10 is dropped, while one from 4 to 15 is kept with its start moved to 10.
        if (run->GetEnd() <= range.start || TagNumberOf(*run) == 0) continue;
        const int start = std::max(static_cast<int>(run->GetStart()), range.start);
        found.push_back({TagNumberOf(*run), {start, static_cast<int>(run->GetEnd())}});
    }
    return found;
}

}  // namespace

// Gives nothing both without a text and for an empty range, so callers that stop on it can use the
// paged text afterwards without a check of their own.
std::optional<KVGenericRange<int>> KVScript::ResolveTagRange(const KVRangeSpec& range) {
    if (!mText) return std::nullopt;
    const KVGenericRange<int> resolved = GetPagedText()->ResolveRange(range);
    if (resolved.IsEmpty()) return std::nullopt;
    return resolved;
}

std::map<std::uint16_t, int> KVScript::LocateTagsInRange(const KVRangeSpec& range) {
    std::map<std::uint16_t, int> found;
    const std::optional<KVGenericRange<int>> resolved = ResolveTagRange(range);
    if (!resolved) return found;
    KVStyleRunDiver::Dive(*GetPagedText(), KVRangeSpec(*resolved),
                          [&](const KVStyleRun& run, KVFolioText&, int offset) {
                              // An entry already there is left alone, so a number carried by
                              // several runs keeps the offset at which the walk first met it.
                              if (TagNumberOf(run) != 0) found.try_emplace(TagNumberOf(run), offset);
                              return true;
                          });
    return found;
}

// The range goes to the walk unresolved: only a missing text is turned away here, not an empty
// range.
std::set<std::uint16_t> KVScript::GetTagNumsInRange(const KVRangeSpec& range) {
    std::set<std::uint16_t> found;
    if (!mText) return found;
    KVStyleRunDiver::Dive(*GetPagedText(), range, [&](const KVStyleRun& run, KVFolioText&, int) {
        if (TagNumberOf(run) != 0) found.insert(TagNumberOf(run));
        return true;
    });
    return found;
}

std::vector<KVTaggedRun> KVScript::GetTaggedRuns(const KVRangeSpec& range) {
    std::vector<KVTaggedRun> found;
    const std::optional<KVGenericRange<int>> resolved = ResolveTagRange(range);
    if (!resolved) return found;
    // The walk covers the document from its start, so tagged runs before the range are returned
    // too, and none is cut to the range.
    KVStyleRunIterator runs(*GetPagedText(), KVRangeSpec(GetPagedText()->GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        if (run->GetLength() <= 0) continue;
        if (TagNumberOf(*run) == 0) {
            // Only an untagged run can end the walk, so tagged runs that follow one another across
            // the range's end are all kept. With the end at 50, tagged runs 40 to 60 and 60 to 70
            // are both found, and an untagged run from 70 stops it.
            if (run->GetStart() > resolved->end) break;
            continue;
        }
        found.push_back(
            {TagNumberOf(*run), {static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())}});
    }
    return found;
}

void KVScript::ClearTagNumbers(const KVRangeSpec& range, const std::set<std::uint16_t>& numbers) {
    const std::optional<KVGenericRange<int>> resolved = ResolveTagRange(range);
    if (!resolved) return;
    // The runs are found first: the walk keeps the text's records in place while it runs.
    for (const KVTaggedRun& run : TaggedRunsIn(*GetPagedText(), *resolved)) {
        if (!numbers.contains(run.tagNumber)) continue;
        // The undo step is prepared while the run still carries its number; the change below then
        // records none itself.
        PrepareUndo(KVTagChange::kRangeNumberSet, &run);
        GetPagedText()->ApplyFontDesc(KVFontDesc::MakeTagNumber(0), KVRangeSpec(run.range),
                                      KVFolioText::UndoRecording::kNone);
    }
}
