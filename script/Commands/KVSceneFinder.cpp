/*
 * Selects a scene heading, reached by its scene number or by a step from the caret. GoTo searches
 * the scene numbers found in the display and counts headings only when there are none at all.
 * FindNext pays no heed to numbers and steps through the heading paragraphs, collected anew on
 * each call.
 */
#include "script/Commands/KVSceneFinder.h"

#include <charconv>
#include <vector>

#include "Common/Strings/KVString.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Commands/KVFinderSteps.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVParDataFinder.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"

namespace {

std::vector<int> SceneStarts(KVSPText& text) {
    return KVFinderSteps::ParagraphStartsOf(text, text.GetElements().GetSceneHeadingElement());
}

// The number as a whole number of 1 or more; 0 otherwise.
int SceneOrdinal(const std::string& number) {
    // The digits must fill the whole string: "12" gives 12, while "12A", "-3", "0" and a number
    // too large for an int all give 0.
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size() && value > 0 ? value : 0;
}

}  // namespace

void KVSceneFinder::GoTo(const std::string& number, KVTextDisplay* display) {
    KVSPText* text = KVFinderSteps::ScriptTextOf(display);
    if (!text || !text->GetScript() || number.empty()) return;
    KVParDataFinder numbers;
    numbers.FindAll(KVSceneNumberMgr::kSceneNumberKind, display);
    for (const KVParDataObject& scene : numbers.GetItems()) {
        if (!KVString(scene.GetName()).EqualsNoCase(KVString(number))) continue;
        KVFinderSteps::SelectParagraph(*display, *text, scene.GetOffset());
        return;
    }
    // Once any scene carries a number, an unmatched one ends the search. Otherwise "7" could
    // select the seventh heading in a script that numbers its scenes differently.
    if (!numbers.GetItems().empty()) return;
    const int ordinal = SceneOrdinal(number);
    const std::vector<int> starts = SceneStarts(*text);
    // Ordinals count from 1 and the list from 0, so 0 has to be refused before 1 is subtracted;
    // ordinal 3 reads starts[2].
    if (ordinal == 0 || ordinal > static_cast<int>(starts.size())) return;
    KVFinderSteps::SelectParagraph(*display, *text, starts[static_cast<std::size_t>(ordinal - 1)]);
}

void KVSceneFinder::FindNext(Step step, KVTextDisplay* display) {
    KVSPText* text = KVFinderSteps::ScriptTextOf(display);
    if (!text || !text->GetScript()) return;
    const int found = KVFinderSteps::StepFrom(SceneStarts(*text), display->GetSelection().start, step);
    if (found < 0) {
        KVFinderSteps::Beep();
        return;
    }
    KVFinderSteps::SelectParagraph(*display, *text, found);
}
