// The text object's tab stops.

#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Text/KVFolioText.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERecords.h"

using KVFolioUtils::KVOwnedEngineBlock;

namespace {

constexpr double kPointsPerInch = 72.0;
// Engine tab kinds: 0 is no stop, 1 to 4 are left, centre, right and decimal.
constexpr std::int64_t kNoTab = 0;
constexpr std::int64_t kLastTabKind = KVStyleRunInfo::kDecimalTab;

// The engine's kinds as the program's types: centre, right and decimal keep their number, every
// other kind reads as a left tab.
std::int32_t TabTypeOf(std::int64_t kind) {
    if (kind >= KVStyleRunInfo::kCenterTab && kind <= kLastTabKind) return static_cast<std::int32_t>(kind);
    return KVStyleRunInfo::kLeftTab;
}

// A type the engine does not know is no stop.
std::int64_t TabKindOf(std::int32_t type) {
    // Types 0 to 4 pass through unchanged, while 7 or -1 gives 0.
    return type >= kNoTab && type <= kLastTabKind ? type : kNoTab;
}

// Copies a block's records into a vector. Record must be the type the block was filled with, since
// nothing here checks it.
template <class Record>
std::vector<Record> RecordsOf(TextEngine::MemoryRef block) {
    std::vector<Record> records(static_cast<std::size_t>(TextEngine::GetRecordCount(block)));
    for (std::size_t i = 0; i < records.size(); ++i)
        TextEngine::GetRecord(block, static_cast<std::int64_t>(i), &records[i]);
    return records;
}

}  // namespace

// The engine fills two parallel lists, the stops and a value for each that tells whether the whole
// range shares it. Both blocks start empty and are owned by this call.
std::vector<KVStyleRunInfo> KVFolioText::GetTabs(const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    const KVOwnedEngineBlock stops = KVOwnedEngineBlock::EmptyBlock(GetEngineRef());
    const KVOwnedEngineBlock counts = KVOwnedEngineBlock::EmptyBlock(GetEngineRef());
    TextEngine::GetTabs(GetEngineRef(), &engineRange, stops.Get(), counts.Get(), nullptr);

    const std::vector<TextEngine::TabStop> engineTabs = RecordsOf<TextEngine::TabStop>(stops.Get());
    const std::vector<std::int64_t> common = RecordsOf<std::int64_t>(counts.Get());
    std::vector<KVStyleRunInfo> tabs;
    for (std::size_t i = 0; i < engineTabs.size(); ++i) {
        const TextEngine::TabStop& stop = engineTabs[i];
        // Skipping an entry does not shift the pairing, because i goes on counting in both lists.
        if (stop.kind == kNoTab) continue;
        // A stop with no entry in the second list is reported as not common.
        const bool isCommon = i < common.size() && common[i] != 0;
        tabs.emplace_back(static_cast<std::int32_t>(stop.position), TabTypeOf(stop.kind), isCommon);
    }
    return tabs;
}

// The range is resolved once, and the same offsets serve the undo record, the engine call and the
// change event.
void KVFolioText::SetTab(const KVStyleRunInfo& tab, const KVRangeSpec& range) {
    mMembers->paragraphDescReads.Clear();
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    // The undo step has to be prepared while the old tab stops are still in place; after SetTab
    // there would be nothing left to restore.
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    TextEngine::TabStop stop;
    // A type outside the engine's kinds becomes kNoTab here, so the engine never receives an
    // unknown number.
    stop.kind = TabKindOf(tab.GetType());
    stop.position = tab.GetPosition();
    TextEngine::SetTab(GetEngineRef(), &engineRange, stop, GetDrawMode(1));
    PostFormatChangeEvent(resolved);
}

// The engine keeps the spacing in points and the result is in inches: 36 points give 0.5.
double KVFolioText::GetDefaultTabSpacing(const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    const KVOwnedEngineBlock ranges =
        KVOwnedEngineBlock::RangeList(GetEngineRef(), {resolved.start, resolved.end});
    TextEngine::ParagraphRecord record;
    TextEngine::ParagraphRecord mask;
    TextEngine::CollectStyleAttributes(GetEngineRef(), ranges.Get(), false, &record, &mask);
    return static_cast<double>(record.defaultTabSpacing) / kPointsPerInch;
}
