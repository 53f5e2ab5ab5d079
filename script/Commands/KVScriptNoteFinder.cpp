/*
 * Collects the offsets of the anchored notes, puts them in text order and lets KVFinderSteps pick
 * the neighbour of the selection's start. The list is built anew on each step, so it follows edits
 * made in between.
 */
#include "script/Commands/KVScriptNoteFinder.h"

#include <algorithm>
#include <vector>

#include "FolioText/Display/KVTextDisplay.h"
#include "script/Commands/KVFinderSteps.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

void KVScriptNoteFinder::GoTo(const std::string& /*text*/, KVTextDisplay* /*display*/) {}

void KVScriptNoteFinder::FindNext(Step step, KVTextDisplay* display) {
    KVSPText* text = KVFinderSteps::ScriptTextOf(display);
    KVScriptNoteMgr* notes = text ? text->GetTextData().GetScriptNoteMgr() : nullptr;
    if (!notes) return;
    std::vector<int> anchors;
    // Notes with a negative offset have no place to go to and are left out.
    for (const auto& [id, offset] : notes->GetNoteAnchors())
        if (offset >= 0) anchors.push_back(offset);
    std::sort(anchors.begin(), anchors.end());
    // Several notes at one offset make one stop. The sort has to come first, as unique drops only
    // adjacent equals: 40, 12, 40 becomes 12, 40.
    anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
    const int found = KVFinderSteps::StepFrom(anchors, display->GetSelection().start, step);
    if (found < 0) {
        KVFinderSteps::Beep();
        return;
    }
    KVFinderSteps::SelectAndShow(*display, {found, found});
}
