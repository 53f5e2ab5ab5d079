/*
 * Narrows a page selection by the revision, odd-or-even and character options. Apply visits each
 * page the range selected and excludes it when one of the three tests fails; it only ever removes
 * pages. The tests learn about the script through KVScriptPageFacts alone, so they need no
 * screenplay text of their own.
 */
#include "script/Print/KVScriptPageFilter.h"

#include <vector>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Print/KVPageNavigator.h"
#include "script/Print/KVScriptPageFacts.h"

namespace KVScriptPageFilter {

namespace {

bool PassesRevisionFilter(int page, const KVPrintPrefs& prefs, KVScriptPageFacts& facts) {
    switch (prefs.GetPrintRevisionSet()) {
        case KVPrintPrefs::kOneRevisionSet: {
            const int set = facts.FindRevisionSet(prefs.GetRevisionSetName());
            // Both lookups use -1 for none, so without the first check a script that has no sets
            // would match every page that no set governs.
            return set >= 0 && facts.GetPageRevisionIndex(page) == set;
        }
        case KVPrintPrefs::kAllRevisedPages:
            return facts.HoldsCurrentRevisions(page);
        case KVPrintPrefs::kUnrevisedPages:
            return !facts.HoldsCurrentRevisions(page);
        default:
            return true;
    }
}

// Positions count from 0: the odd pages (1st, 3rd, ...) are the even positions.
bool PassesOddEvenFilter(int page, const KVPrintPrefs& prefs) {
    switch (prefs.GetPrintWhichPages()) {
        case KVPrintPrefs::kOddPages:
            return page % 2 == 0;
        case KVPrintPrefs::kEvenPages:
            return page % 2 == 1;
        default:
            return true;
    }
}

bool HasSpeechOf(int page, const KVString& name, KVScriptPageFacts& facts) {
    // One matching speech is enough to keep the page, whoever else speaks on it.
    for (const KVString& speaker : facts.GetSpeakers(page))
        if (speaker.EqualsNoCase(name)) return true;
    return false;
}

}  // namespace

void Apply(KVPageNavigator& pages, const KVPrintPrefs& prefs, KVScriptPageFacts& facts) {
    // An empty name turns the character test off.
    const KVString sides(prefs.GetPrintCharacterSides());
    for (int page = 0; page < pages.GetPageCount(); ++page) {
        if (!pages.IsIncluded(page)) continue;
        // The tests stop at the first failure, so speakers are looked up only for pages that
        // passed the other two.
        const bool stays = PassesRevisionFilter(page, prefs, facts) && PassesOddEvenFilter(page, prefs) &&
                           (sides.IsEmpty() || HasSpeechOf(page, sides, facts));
        if (!stays) pages.Exclude(page);
    }
    // The page the walk stood on may just have been excluded, so the walk is started again over
    // what is left.
    pages.Reset();
}

}  // namespace KVScriptPageFilter
