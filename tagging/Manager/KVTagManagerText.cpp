// The tag manager's work on the text: tagging and untagging ranges of style runs, the tags over a
// range, and the numbers the text carries.
#include "tagging/Manager/KVTagManager.h"

#include <algorithm>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Script/KVScript.h"
#include "script/Tags/KVTagNumbersMemo.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/Manager/KVTagRunWalk.h"

namespace {

// A run's slice of a range and the number it carries.
struct NumberedRun {
    std::uint16_t number = 0;
    KVGenericRange<int> range;
};

std::uint16_t NumberOf(const KVStyleRun& run) {
    const int number = run.GetTagNumber();
    return KVTagManager::IsValidTagNumber(number) ? static_cast<std::uint16_t>(number) : 0;
}

// The non-empty slices of the runs of the text within the range, in text order.
std::vector<NumberedRun> RunsIn(KVFolioText& text, const KVGenericRange<int>& range) {
    std::vector<NumberedRun> runs;
    KVStyleRunIterator iterator(text, KVRangeSpec(range));
    for (const KVStyleRun* run = iterator.Next(); run != nullptr; run = iterator.Next()) {
        const int start = std::max(static_cast<int>(run->GetStart()), range.start);
        const int end = std::min(static_cast<int>(run->GetEnd()), range.end);
        if (end > start) runs.push_back({NumberOf(*run), {start, end}});
    }
    return runs;
}

// The whole run that holds the offset; nothing outside the text or for an empty run.
std::optional<NumberedRun> RunAt(KVFolioText& text, int offset) {
    const int length = text.GetTextLength();
    if (offset < 0 || offset >= length) return std::nullopt;
    // The walk cuts a run at the range's end: a range to the text's end gives the whole run.
    KVStyleRunIterator iterator(text, KVRangeSpec(offset, length));
    const KVStyleRun* run = iterator.Next();
    if (!run || run->GetLength() <= 0 || run->GetStart() > offset || run->GetEnd() <= offset)
        return std::nullopt;
    return NumberedRun{NumberOf(*run), {static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())}};
}

bool Holds(const std::vector<KVUUID>& ids, const KVUUID& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps drawing off for a batch of run changes and redraws once at the end.
class DrawingPause {
public:
    explicit DrawingPause(KVFolioText& text) : mText(text) { mText.SuspendDrawing(); }
    ~DrawingPause() { mText.ResumeDrawing(KVFolioText::Redraw::kYes); }
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    KVFolioText& mText;
};

}  // namespace

KVFolioText& KVTagManager::TextInUse() const {
    return mOverrideText ? *mOverrideText : static_cast<KVFolioText&>(mText);
}

std::uint16_t KVTagManager::GetTagNumberAt(const KVGenericRange<int>& range) const {
    const KVFontDesc format = TextInUse().GetFontDesc(KVRangeSpec(range));
    const int number = format.IsTagNumberValid() ? format.GetTagNumber() : 0;
    return IsValidTagNumber(number) ? static_cast<std::uint16_t>(number) : 0;
}

void KVTagManager::SetTagNumberOfRange(std::uint16_t number, const KVGenericRange<int>& range) {
    KVFolioText& text = TextInUse();
    const KVTaggedRun previous{GetTagNumberAt(range), range};
    Record(KVTagChange::kRangeNumberSet, &previous);
    const DrawingPause pause(text);
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(range),
                       KVFolioText::UndoRecording::kNone);
}

std::uint16_t KVTagManager::AddTag(const KVUUID& definitionId, const KVGenericRange<int>& range,
                                   bool withLinks) {
    if (range.IsUnresolved() || range.start >= range.end) return 0;
    const std::vector<NumberedRun> runs = RunsIn(TextInUse(), range);
    if (runs.empty()) return 0;
    if (!CanHandOut(runs.size())) {
        ReportNoNumbersLeft();
        return 0;
    }
    // Each run keeps its tags under a new number of its own and gains this one.
    std::vector<NumberedRun> renumbered;
    for (const NumberedRun& run : runs) {
        std::uint16_t number =
            EditTagNumbers().contains(run.number) ? CopyTagNumber(run.number) : NextTagNumber();
        if (number == 0 || !AddTag(number, definitionId, withLinks)) break;
        renumbered.insert(renumbered.begin(), {number, run.range});
    }
    const DrawingPause pause(TextInUse());
    for (const NumberedRun& run : renumbered) SetTagNumberOfRange(run.number, run.range);
    return renumbered.empty() ? 0 : renumbered.front().number;
}

std::uint16_t KVTagManager::AddTagInText(KVFolioText& text, const KVUUID& definitionId,
                                         const KVGenericRange<int>& range, bool withLinks) {
    KVFolioText* const previous = std::exchange(mOverrideText, &text);
    const std::uint16_t number = AddTag(definitionId, range, withLinks);
    mOverrideText = previous;
    return number;
}

void KVTagManager::RemoveTag(const KVGenericRange<int>& range, const KVUUID& definitionId) {
    if (range.IsUnresolved() || range.start >= range.end) return;
    std::vector<NumberedRun> carrying;
    for (const NumberedRun& run : RunsIn(TextInUse(), range)) {
        const auto found = EditTagNumbers().find(run.number);
        if (found != EditTagNumbers().end() && Holds(found->second, definitionId)) carrying.push_back(run);
    }
    std::size_t needed = 0;
    for (const NumberedRun& run : carrying) needed += EditTagNumbers()[run.number].size() > 1 ? 1 : 0;
    if (!CanHandOut(needed)) {
        ReportNoNumbersLeft();
        return;
    }
    // Runs outside the range may share a number with runs inside: each run of the range gets a copy
    // of its number without the tag, so the tag stays everywhere else.
    {
        const DrawingPause pause(TextInUse());
        for (auto run = carrying.rbegin(); run != carrying.rend(); ++run) {
            std::vector<KVUUID> kept = EditTagNumbers()[run->number];
            kept.erase(std::remove(kept.begin(), kept.end(), definitionId), kept.end());
            std::uint16_t number = 0;
            if (!kept.empty()) {
                number = NextTagNumber();
                if (number == 0) break;
                for (const KVUUID& id : kept) AddTag(number, id, false);
            }
            SetTagNumberOfRange(number, run->range);
        }
    }
    const std::set<std::uint16_t> used = GetUsedTagNumbers();
    const bool stillUsed = std::any_of(used.begin(), used.end(), [&](std::uint16_t number) {
        const auto found = EditTagNumbers().find(number);
        return found != EditTagNumbers().end() && Holds(found->second, definitionId);
    });
    if (!stillUsed) DeleteDefinition(definitionId);
}

void KVTagManager::RemoveTagFromScene(int sceneIndex, const KVUUID& definitionId) {
    KVScript* script = GetScript();
    if (!script) return;
    const KVGenericRange<int> range = script->GetSceneRange(sceneIndex);
    if (!range.IsUnresolved() && range.start < range.end) RemoveTag(range, definitionId);
}

void KVTagManager::ClearTagNumbersInText(const std::set<std::uint16_t>& numbers) {
    if (numbers.empty()) return;
    KVFolioText& text = mText;
    std::vector<NumberedRun> runs;
    for (const NumberedRun& run : RunsIn(text, mText.GetDocumentRange()))
        if (numbers.contains(run.number)) runs.push_back(run);
    if (runs.empty()) return;
    KVFolioText* const previous = std::exchange(mOverrideText, nullptr);
    {
        const DrawingPause pause(text);
        for (const NumberedRun& run : runs) SetTagNumberOfRange(0, run.range);
    }
    mOverrideText = previous;
}

std::vector<bool> KVTagManager::GetTagNumbersInUse() const {
    std::vector<bool> used(kMaxTagNumber + 1, false);
    KVTagRunWalk::MarkNumbersInUse(mText, used);
    return used;
}

// Kept by the text between questions and moved with its edits: a save after a key walks the runs
// near the key alone.
std::vector<std::uint16_t> KVTagManager::GetTagNumberListInUse() const {
    return KVSPTextData::Of(mText).GetTagNumbersMemo().GetNumbersInUse(mText);
}

std::set<std::uint16_t> KVTagManager::GetUsedTagNumbers() const {
    const std::vector<bool> flags = GetTagNumbersInUse();
    std::set<std::uint16_t> used;
    for (std::size_t number = 1; number < flags.size(); ++number)
        if (flags[number]) used.insert(used.end(), static_cast<std::uint16_t>(number));
    return used;
}

std::set<KVTagExtent> KVTagManager::GetOverlappingDefinitions(const KVGenericRange<int>& range) const {
    std::set<KVTagExtent> result;
    if (range.IsUnresolved()) return result;
    KVFolioText& text = TextInUse();
    // The runs that hold the range, whole; only those the range overlaps count.
    std::vector<NumberedRun> runs;
    const int length = text.GetTextLength();
    if (range.start < 0 || range.start >= length) return result;
    {
        // The walk cuts a run at the range's end: a range to the text's end gives whole runs.
        KVStyleRunIterator iterator(text, KVRangeSpec(range.start, length));
        for (const KVStyleRun* run = iterator.Next(); run != nullptr; run = iterator.Next()) {
            const NumberedRun whole{NumberOf(*run),
                                    {static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())}};
            if (whole.range.start >= std::max(range.end, range.start + 1)) break;
            if (whole.range.start >= whole.range.end) continue;
            if (range.end <= whole.range.start || range.start >= whole.range.end) continue;
            runs.push_back(whole);
        }
    }
    const auto holds = [&](const std::optional<NumberedRun>& run, const KVUUID& id) {
        if (!run || run->number == 0) return false;
        const auto found = mTagNumbers.find(run->number);
        return found != mTagNumbers.end() && Holds(found->second, id);
    };
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const auto entry = mTagNumbers.find(run->number);
        if (run->number == 0 || entry == mTagNumbers.end()) continue;
        for (const KVUUID& id : entry->second) {
            const bool covered = std::any_of(result.begin(), result.end(), [&](const KVTagExtent& extent) {
                return extent.definitionId == id && extent.range.end > run->range.start &&
                       extent.range.start < run->range.end;
            });
            if (covered) continue;
            KVGenericRange<int> extent = run->range;
            // Grown over the adjacent runs on both sides that carry the tag too.
            for (std::optional<NumberedRun> before = RunAt(text, extent.start - 1);
                 holds(before, id) && before->range.end == extent.start;
                 before = RunAt(text, extent.start - 1))
                extent.start = before->range.start;
            for (std::optional<NumberedRun> after = RunAt(text, extent.end);
                 holds(after, id) && after->range.start == extent.end; after = RunAt(text, extent.end))
                extent.end = after->range.end;
            result.insert({extent, id});
        }
    }
    return result;
}
