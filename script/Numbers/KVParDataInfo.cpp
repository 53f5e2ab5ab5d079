/*
 * Finds the nearest paragraph run with a text of the wanted kind by stepping through the run list
 * in one direction, entirely within the constructor. The result is then read through the getters,
 * and the scene number manager chains such searches to collect a whole text.
 */
#include "script/Numbers/KVParDataInfo.h"

#include <utility>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElement.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPTextParts.h"

KVParDataInfo::KVParDataInfo(KVSceneNumberMgr& manager, int kind, const KVPositionSpec& position,
                             Direction direction, const KVElement* filter) {
    KVSPText* text = manager.GetText();
    KVSPParagraphDataMgr* runs = manager.GetParagraphDataMgr();
    if (!text || !runs) return;
    const bool forward = direction == Direction::kForward;
    KVSPTextParts& parts = KVSPTextParts::Of(*text);
    const KVPositionSpec at(parts.GetPagedText().ResolveOffset(position));
    using RunSearch = KVAbstractParagraphDataMgr::RunSearch;
    const int step = forward ? 1 : -1;
    // An index outside the list, at once or after a step, ends the search with the defaults,
    // offset -1 and no text.
    for (int index = runs->GetRunIndexAt(
             at, forward ? RunSearch::kFirstEndingAfter : RunSearch::kLastStartingAtOrBefore);
         index >= 0 && index < runs->GetRunCount(); index += step) {
        const KVSPParagraphRun& run = runs->GetRuns()[static_cast<std::size_t>(index)];
        std::string found = KVSceneNumberMgr::GetRunText(run, kind);
        if (found.empty()) continue;
        const int start = run.GetRange().start;
        // The element is taken at the run's start, and a mismatch only moves the search on to the
        // next run.
        if (filter && !(parts.GetElement(KVRangeSpec(start, start)) == *filter)) continue;
        mOffset = start;
        mText = std::move(found);
        return;
    }
}
