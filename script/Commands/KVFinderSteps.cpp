/*
 * Turns a display into a text, a list of offsets into a single step, and a found offset into a
 * visible selection. A finder gets the text first, collects the places, picks one with StepFrom
 * and shows it with SelectParagraph, or beeps when the step gives -1. Nothing is kept between
 * calls, so a collected offset holds only until the text changes.
 */
#include "script/Commands/KVFinderSteps.h"

#include <algorithm>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace KVFinderSteps {

KVFolioText* FolioTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
}

KVSPText* ScriptTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVSPText*>(display->GetTextInterface()) : nullptr;
}

// An offset equal to the caret counts in neither direction, so a step from a paragraph just
// selected moves on: with offsets 0, 40 and 90 and the caret at 40, next gives 90 and previous
// gives 0.
int StepFrom(const std::vector<int>& offsets, int caret, KVFinder::Step step) {
    if (step == KVFinder::Step::kNext) {
        const auto after = std::upper_bound(offsets.begin(), offsets.end(), caret);
        return after != offsets.end() ? *after : -1;
    }
    const auto before = std::lower_bound(offsets.begin(), offsets.end(), caret);
    return before != offsets.begin() ? *(before - 1) : -1;
}

std::vector<int> ParagraphStartsOf(KVSPText& text, const KVElement& element) {
    std::vector<int> starts;
    KVScript* script = text.GetScript();
    if (!script) return starts;
    const int size = text.GetTextSize();
    for (int at = script->FindNextParagraphOfElement(element, KVPositionSpec(0)); at >= 0;) {
        starts.push_back(at);
        const int paragraphEnd =
            text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(at, at)))
                .end;
        // Goes on past the paragraph's break: a start of 10 and an end of 25 continue at 26. The
        // floor of at + 1 keeps the search position moving forward.
        const int from = std::max(at + 1, paragraphEnd + 1);
        if (from >= size) break;
        at = script->FindNextParagraphOfElement(element, KVPositionSpec(from));
    }
    return starts;
}

void SelectAndShow(KVTextDisplay& display, const KVGenericRange<int>& range) {
    display.SetSelection(KVRangeSpec(range.start, range.end), true);
    // Scrolls to whatever is selected, so the selection has to be set first.
    display.ScrollToRange(KVScrollable::kRangeIntoMiddle, KVSelectionRangeSpec());
}

void SelectParagraph(KVTextDisplay& display, KVFolioText& text, int start) {
    const KVParagraphRangeSpec paragraph(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start, start));
    SelectAndShow(display, text.ResolveRange(paragraph));
}

void Beep() {
    if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
}

}  // namespace KVFinderSteps
