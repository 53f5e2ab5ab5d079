#pragma once
// KVSPPageLabels: the page labels of a screenplay text with locked pages, and the page a label
// names.

#include "Common/Strings/KVString.h"

class KVRangeSpec;
class KVSPText;

// With locked pages a page's label is the one the locked-page manager keeps for the page's
// start (such as 12 or 12A); without them the paged text numbers its pages, and the screenplay
// text answers its own labels (see KVSPText). Holds the text without owning it.
class KVSPPageLabels {
public:
    explicit KVSPPageLabels(KVSPText& text) : mText(text) {}
    KVSPPageLabels(const KVSPPageLabels&) = delete;
    KVSPPageLabels& operator=(const KVSPPageLabels&) = delete;

    // The locked-page manager's label of the page (index from 0); empty without locked pages or
    // when the manager has none for it.
    KVString GetLockedLabel(int page) const;
    // The same for the page holding the position; layout as KVFolioText::PageLayout gives it.
    KVString GetLockedLabelAt(const KVRangeSpec& spec, int layout) const;
    // The same for an offset whose page index the caller has read from the layout as it stands.
    KVString GetLockedLabelOnPage(int offset, int page) const;
    // The page a label names. With locked pages the page of the start the manager finds for it,
    // the page count when it finds none. Without: a leading decimal number (white space before
    // it skipped) with nothing but white space after it, less the page-number offset and 1,
    // raised to 0; a label without a number counts as -1; -1 for a label with a suffix or a page
    // past the last.
    int GetPageIndexForLabel(const KVString& label) const;

private:
    KVSPText& mText;
};
