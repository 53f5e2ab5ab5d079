#pragma once
// KVPageFinder: goes to a page by its label and steps from page to page.

#include "script/Commands/KVFinder.h"

// Works on the paged text of the display it is handed; does nothing for another text.
class KVPageFinder : public KVFinder {
public:
    // Puts the caret at the start of the page with the label, unless the caret's page already has
    // it; a label no page has is told in an alert.
    void GoTo(const std::string& label, KVTextDisplay* display) override;
    // Puts the caret at the start of the page after (before) the caret's page; the beep at the
    // last (first) page.
    void FindNext(Step step, KVTextDisplay* display) override;
    using KVFinder::FindNext;
};
