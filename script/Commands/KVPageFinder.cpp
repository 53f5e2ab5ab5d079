/*
 * Moves the caret to the start of a page, found by its label or as the neighbour of the caret's
 * page. Both ways arrive at a page index counted from 0, check it against the page count and
 * finish in GoToPage.
 */
#include "script/Commands/KVPageFinder.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Commands/KVFinderSteps.h"

namespace {

using Layout = KVFolioText::PageLayout;

void GoToPage(KVTextDisplay& display, KVFolioText& text, int page) {
    const int start = text.ResolveRange(KVPageRangeSpec(page)).start;
    // Start and end are the same offset, so the selection becomes a caret and no page text is
    // selected.
    KVFinderSteps::SelectAndShow(display, {start, start});
}

}  // namespace

void KVPageFinder::GoTo(const std::string& label, KVTextDisplay* display) {
    KVFolioText* text = KVFinderSteps::FolioTextOf(display);
    if (!text) return;
    const int count = text->GetPageCount(Layout::kLayOut);
    const int page = text->FindPageByLabel(KVString(label));
    if (page < 0 || page >= count) {
        KVDialogUtils::Alert(KVString::Format("There is no page %s.", label.c_str()).StdString());
        return;
    }
    const KVGenericRange<int> selection = display->GetSelection();
    // The caret stays where it is inside the page instead of jumping back to the page's start.
    if (text->GetPageLabelAt(KVRangeSpec(selection.start), Layout::kLayOut).StdString() == label) return;
    GoToPage(*display, *text, page);
}

void KVPageFinder::FindNext(Step step, KVTextDisplay* display) {
    KVFolioText* text = KVFinderSteps::FolioTextOf(display);
    if (!text) return;
    const int count = text->GetPageCount(Layout::kLayOut);
    const int current = text->GetPageIndexAt(KVRangeSpec(display->GetSelection().start), Layout::kLayOut);
    // May step outside the text: with 5 pages, next from index 4 gives 5 and previous from index 0
    // gives -1, and the test below answers both with the beep.
    const int page = step == Step::kNext ? current + 1 : current - 1;
    if (page < 0 || page >= count) {
        KVFinderSteps::Beep();
        return;
    }
    GoToPage(*display, *text, page);
}
