/*
 * Looks up an element by name and steps through its paragraphs with the KVFinderSteps helpers.
 * Only the overload that takes a name acts; the other two have empty bodies.
 */
#include "script/Commands/KVParagraphFinder.h"

#include "Common/Strings/KVString.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Commands/KVFinderSteps.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

void KVParagraphFinder::GoTo(const std::string& /*text*/, KVTextDisplay* /*display*/) {}

void KVParagraphFinder::FindNext(Step /*step*/, KVTextDisplay* /*display*/) {}

void KVParagraphFinder::FindNext(Step step, KVTextDisplay* display, const std::string& elementName) {
    KVSPText* text = KVFinderSteps::ScriptTextOf(display);
    if (!text || !text->GetScript()) return;
    for (const KVElement& element : text->GetElements().GetElements()) {
        if (!KVString(element.GetName()).EqualsNoCase(KVString(elementName))) continue;
        const int found = KVFinderSteps::StepFrom(KVFinderSteps::ParagraphStartsOf(*text, element),
                                                  display->GetSelection().start, step);
        // Leaves the loop for the beep below, which thus serves both an unknown name and a step
        // with no paragraph left. Only the first element with a matching name is tried.
        if (found < 0) break;
        KVFinderSteps::SelectParagraph(*display, *text, found);
        return;
    }
    KVFinderSteps::Beep();
}
