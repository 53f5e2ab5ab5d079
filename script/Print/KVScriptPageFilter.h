#pragma once
// KVScriptPageFilter: the print options that skip pages of a screenplay.

class KVPageNavigator;
class KVPrintPrefs;
class KVScriptPageFacts;

namespace KVScriptPageFilter {

// Skips, among the pages the range selected, those the options leave out, in this order: the
// revision filter (one set: the pages that set governs, the active set standing in for a name no
// set has; all revised or unrevised pages: by the sets from the last full revision on), odd or
// even pages by physical position from the text's first page (not by label, not from the range's
// start), then character sides (a page stays when one of its speeches is spoken by the named
// character, compared without regard to case). Leaves the walk on the first page to print (the
// last in reverse).
void Apply(KVPageNavigator& pages, const KVPrintPrefs& prefs, KVScriptPageFacts& facts);

}  // namespace KVScriptPageFilter
