/*
 * Finds text carrying a revision mark by walking the style runs and reading each run's custom
 * style. FindNext settles which mark to look for, and StepThrough hands it with the selection to
 * FindRevisedText, which collects the stretches of the whole text anew and picks one. On this path
 * a mark of 0 means any mark. FindNextMark works apart from it: it searches a given range for
 * exactly the mark it is given, so there 0 matches unmarked text.
 */
#include "script/Commands/KVRevisionFinder.h"

#include <algorithm>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

struct Stretch {
    int start;
    int end;
    std::int32_t mark;
};

// The stretches of revised text in text order. The walk holds the engine document, so the
// selection changes only after it has ended.
std::vector<Stretch> CollectStretches(KVFolioText& text) {
    std::vector<Stretch> stretches;
    KVStyleRunIterator runs(text, KVRangeSpec(text.GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const std::int32_t mark = run->GetCustomStyle();
        const int start = static_cast<int>(run->GetStart());
        const int end = static_cast<int>(run->GetEnd());
        // Skipping unmarked runs keeps the stretches on either side of them apart, because the
        // earlier one's end then falls short of the later one's start. Touching runs do join: 10
        // to 14 and 14 to 20, both with mark 3, become 10 to 20, while a different mark on the
        // second starts a new stretch.
        if (mark == 0 || end <= start) continue;
        // Runs split by another font or style still make one stretch of the same set.
        if (!stretches.empty() && stretches.back().end == start && stretches.back().mark == mark)
            stretches.back().end = end;
        else
            stretches.push_back({start, end, mark});
    }
    return stretches;
}

}  // namespace

int KVRevisionFinder::FindNextMark(KVFolioText& text, const KVRangeSpec& range, std::int32_t mark) {
    const KVGenericRange<int> resolved = text.ResolveRange(range);
    if (resolved.IsUnresolved() || resolved.IsEmpty()) return kNotFound;
    KVStyleRunIterator runs(text, KVRangeSpec(resolved));
    // A run may begin before the range, so its start is raised to the range's: a run from 5 to 12
    // in a range starting at 8 gives 8.
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next())
        if (run->GetCustomStyle() == mark && run->GetEnd() > resolved.start)
            return std::max(static_cast<int>(run->GetStart()), resolved.start);
    return kNotFound;
}

KVGenericRange<int> KVRevisionFinder::FindRevisedText(KVFolioText& text, const KVGenericRange<int>& selection,
                                                      Step step) {
    return FindRevisedText(text, selection, step, 0);
}

KVGenericRange<int> KVRevisionFinder::FindRevisedText(KVFolioText& text, const KVGenericRange<int>& selection,
                                                      Step step, std::int32_t mark) {
    std::vector<Stretch> stretches = CollectStretches(text);
    // Filtered after the merging, so two stretches of the set with another set's text between them
    // stay separate.
    if (mark != 0) std::erase_if(stretches, [mark](const Stretch& stretch) { return stretch.mark != mark; });
    // Only stretches wholly beyond the selection count. With stretches 10 to 20 and 30 to 40 and
    // the first one selected, next gives 30 to 40. A caret at 15 also goes to 30, and previous
    // from there finds nothing, as the stretch around the caret ends after it.
    if (step == Step::kNext) {
        for (const Stretch& stretch : stretches)
            if (stretch.start >= selection.end) return {stretch.start, stretch.end};
    } else {
        for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch)
            if (stretch->end <= selection.start) return {stretch->start, stretch->end};
    }
    // The answer for no stretch, which StepThrough recognises through IsUnresolved.
    return {INT_MAX, 0};
}

void KVRevisionFinder::GoTo(const std::string& /*text*/, KVTextDisplay* /*display*/) {}

void KVRevisionFinder::FindNext(Step step, KVTextDisplay* display) {
    StepThrough(step, display, 0);
}

void KVRevisionFinder::FindNext(Step step, KVTextDisplay* display, const std::string& setName) {
    auto* script = display ? dynamic_cast<KVSPText*>(display->GetTextInterface()) : nullptr;
    if (!script) {
        StepThrough(step, display, 0);
        return;
    }
    KVRevisionMgr& revisions = script->GetTextData().GetRevisionMgr();
    const KVRevisionObject* set = nullptr;
    // The loop does not stop at a match, so among sets whose names differ only in case the last
    // one is taken.
    for (const KVRevisionObject& candidate : revisions.GetRevisions())
        if (!setName.empty() && KVString(candidate.GetName()).EqualsNoCase(KVString(setName)))
            set = &candidate;
    if (!set) set = revisions.GetActiveRevision();
    // With no named set and no active one the mark falls back to 0, and the step goes through the
    // text of any set.
    StepThrough(step, display, set ? set->GetID() : 0);
}

void KVRevisionFinder::StepThrough(Step step, KVTextDisplay* display, std::int32_t mark) {
    auto* text = display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
    if (!text) return;
    const KVGenericRange<int> found = FindRevisedText(*text, text->GetSelection(), step, mark);
    if (found.IsUnresolved()) {
        if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
        return;
    }
    // The selection is set before scrolling because the scroll target is the selection itself.
    display->SetSelection(KVRangeSpec(found.start, found.end), true);
    display->ScrollToRange(KVScrollable::kRangeIntoMiddle, KVSelectionRangeSpec());
}
