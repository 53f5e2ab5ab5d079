#pragma once
// KVFinderSteps: what the go-to finders share: the text of a display, the step from the caret
// through a list of places, and showing the place found.

#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "script/Commands/KVFinder.h"

class KVElement;
class KVFolioText;
class KVSPText;
class KVTextDisplay;

namespace KVFinderSteps {

// The display's text as a KVFolioText, or as a screenplay text; null when it is none.
KVFolioText* FolioTextOf(KVTextDisplay* display);
KVSPText* ScriptTextOf(KVTextDisplay* display);
// Of offsets in ascending order, the first after the caret (kNext) or the last before it
// (kPrevious); -1 when there is none.
int StepFrom(const std::vector<int>& offsets, int caret, KVFinder::Step step);
// The starts of the paragraphs of the element, in text order.
std::vector<int> ParagraphStartsOf(KVSPText& text, const KVElement& element);
// Selects the range in the display and scrolls it into view.
void SelectAndShow(KVTextDisplay& display, const KVGenericRange<int>& range);
// Selects the text of the paragraph that starts at the offset, without its break.
void SelectParagraph(KVTextDisplay& display, KVFolioText& text, int start);
// The system beep: a step that found nothing.
void Beep();

}  // namespace KVFinderSteps
