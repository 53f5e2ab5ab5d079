// The revisions and locked pages of KVSPCommandHndlr: revision mode, marking and clearing revised
// text, and locking, unlocking and adjusting the script's pages.
#include "script/Document/KVSPCommandHndlr.h"

#include <algorithm>

#include "Common/App/KVWaitCursor.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Document/KVLockedPageActions.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/detail/KVSPCommandSteps.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVScriptActions.h"

using KVSPCommandSteps::Confirm;
using KVSPCommandSteps::Localized;
using KVSPCommandSteps::Services;
using KVSPCommandSteps::Track;

namespace {

KVLockedPageActions& LockedPageActions() {
    return KVLockedPageActions::GetInstance();
}

// Compares the runs in order, by record. Passing both end iterators makes lists of different
// lengths unequal instead of reading past the shorter one.
bool HaveSameRecords(const KVLockedPageMgr::Runs& a, const KVLockedPageMgr::Runs& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const KVPageRun& x, const KVPageRun& y) { return x.HasSameRecord(y); });
}

}  // namespace

// Runs one change of the locked pages and finds out what it did by comparing the runs before and
// after, so the change itself need not report anything. If the records are the same, the edit
// history, the listeners and the modified flag are left alone and the answer is false.
template <class Change>
bool KVSPCommandHndlr::ChangeLockedPages(Sender sender, Change&& change) {
    KVLockedPageMgr& manager = mDocument.GetText()->GetTextData().GetLockedPageMgr();
    const KVLockedPageMgr::Runs before = manager.GetPageRuns();
    std::forward<Change>(change)();
    if (HaveSameRecords(before, manager.GetPageRuns())) return false;
    ForgetEditHistory();
    // The notification is the same either way; the caller picks whether it is posted from the text
    // or from the script.
    if (sender == Sender::kText) {
        PostFromText(KVScript::kScriptChanged);
    } else {
        PostFromScript(KVScript::kScriptChanged);
    }
    mDocument.SetModified(true);
    return true;
}

// ---- Revisions ----

void KVSPCommandHndlr::ToggleRevisionMode() {
    Track("Revision Mode");
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    revisions.SetRevisionMode(!revisions.GetRevisionMode());
    text.ReassertCaret();
    mDocument.SetModified(true);
}

// Returns whether the mark had to be written. The style change is recorded for undo, and both
// callers open the undo scope around it.
bool KVSPCommandHndlr::SetRevisionMark(std::int32_t mark, KVGenericRange<int> range) {
    KVSPText& text = *mDocument.GetText();
    const KVFontDesc current = text.GetFontDesc(KVRangeSpec(range));
    // Skips the write only if the range reports one valid custom style and it is already this
    // mark. Without a valid style the whole range is marked.
    if (current.IsCustomStyleValid() && current.GetCustomStyle() == mark) return false;
    text.SetFontDesc(KVFontDesc::MakeCustomStyle(mark), KVRangeSpec(range),
                     KVFolioText::UndoRecording::kRecord);
    return true;
}

void KVSPCommandHndlr::MarkRevised() {
    Track("Mark Revised");
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    const KVRevisionObject* active = text.GetTextData().GetRevisionMgr().GetActiveRevision();
    const KVGenericRange<int> selection = text.GetSelection();
    // Without an active revision there is no ID to mark with, and an empty selection has no text
    // to mark.
    if (!active || selection.IsEmpty()) return;
    bool changed = false;
    {
        const KVUndoScope group(text.GetUndoable(), KVScriptAction::kRevisionMarks);
        changed = SetRevisionMark(active->GetID(), selection);
    }
    if (changed) mDocument.SetModified(true);
}

// The range goes from the run's offset to the start of the next laid-out page, or to the end of
// the text on the last page. With 5 pages and a run on page index 4, next is 5, so the text length
// is the end.
KVGenericRange<int> KVSPCommandHndlr::GetLockedPageRange(const KVPageRun& run) const {
    KVSPText& text = *mDocument.GetText();
    const KVFolioText::PageLayout layout = KVFolioText::PageLayout::kLayOut;
    const int next = text.GetPageIndexAt(KVRangeSpec(run.GetOffset()), layout) + 1;
    const int end = next < text.GetPageCount(layout) ? text.GetPageRange(next).start : text.GetTextLength();
    return {run.GetOffset(), end};
}

bool KVSPCommandHndlr::ClearLockedPageRevisions(KVGenericRange<int> range) {
    KVSPText& text = *mDocument.GetText();
    KVLockedPageMgr& manager = text.GetTextData().GetLockedPageMgr();
    // The loop edits this list, and the manager gets it back in one call, only if some run lost
    // its revision.
    KVLockedPageMgr::Runs runs = manager.GetPageRuns();
    bool changed = false;
    for (KVPageRun& run : runs) {
        const KVGenericRange<int> page = GetLockedPageRange(run);
        // A page counts only if the selection covers it from its start; its last character may be
        // left out. For a page at 100 to 200, a selection of 100 to 199 clears it, while 101 to
        // 200 or 100 to 198 does not.
        if (page.start < range.start || range.end < page.end - 1) continue;
        if (run.GetRevisionID() == KVPageRun::kNoRevision) continue;
        run.SetRevisionID(KVPageRun::kNoRevision);
        changed = true;
    }
    if (changed) manager.SetPageRuns(runs);
    return changed;
}

// Clears three things in the selection: the marks on the text, the revision IDs of the locked
// pages it covers, and the recorded deletions of any revision.
void KVSPCommandHndlr::ClearRevised() {
    Track("Clear Revised");
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    const KVGenericRange<int> selection = text.GetSelection();
    if (selection.IsEmpty()) return;
    bool changed = false;
    text.SuspendDrawing();
    {
        const KVUndoScope group(text.GetUndoable(), KVScriptAction::kRevisionMarks);
        changed = SetRevisionMark(0, selection);
        // The call stands left of the || so that it runs even when something has already changed.
        // With the operands swapped, a cleared text mark would skip the locked pages; the same
        // holds for the deletions below.
        changed = ClearLockedPageRevisions(selection) || changed;
        changed = mDocument.GetScript()->GetDeletionMgr().RemoveRunsInRange(KVDeletionMgr::kAnyRevision,
                                                                            selection) ||
                  changed;
    }
    text.ResumeDrawing(KVFolioText::Redraw::kYes);
    if (changed) {
        mDocument.SetModified(true);
    } else {
        // Nothing in the selection was revised: the writer hears that there was nothing to clear.
        KVUserLiason::GetInstance().Beep();
    }
}

// ---- Locked pages ----

void KVSPCommandHndlr::LockPages() {
    Track("Lock Pages");
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    // Read before the change, since afterwards the pages just locked would count as well.
    const bool wasLocked = HasLockedPages();
    const bool changed = ChangeLockedPages(Sender::kScript, [&] { LockedPageActions().LockPages(text); });
    // Pages that were locked already bring the alert. The offer of revision mode follows only a
    // lock that changed something while the mode is off, so the toggle can only turn it on.
    // Confirm comes last in the condition, so no question appears unless the rest holds.
    if (wasLocked) {
        KVDialogUtils::Alert(Localized(kAlreadyLockedAlert));
    } else if (changed && !text.GetTextData().GetRevisionMgr().GetRevisionMode() &&
               Confirm(Localized(kRevisionModeQuestion), Localized(kRevisionModeInformative),
                       KVDialogType::Role::kQuestion)) {
        ToggleRevisionMode();
    }
    text.SetSelection(KVRangeSpec(GetCaret()), KVFolioText::CaretDisplay::kShown);
}

void KVSPCommandHndlr::UnlockAPages() {
    Track("Unlock 'A' Pages");
    UnlockPages(false);
}

void KVSPCommandHndlr::UnlockAllPages() {
    Track("Unlock All Pages");
    UnlockPages(true);
}

// Shared by both unlock commands; the flag picks the question and is passed on to the unlocking.
// Nothing is asked when the document may not be edited or has no locked pages.
void KVSPCommandHndlr::UnlockPages(bool all) {
    if (RefuseWhenNotEditable() || !HasLockedPages()) return;
    if (!Confirm(
            all ? KVStrings::Korvel::kUnlockAllPagesQuestion.GetString() : Localized(kUnlockAPagesQuestion),
            "", KVDialogType::Role::kCautionQuestion)) {
        return;
    }
    // Made after the question is answered, and kept until the function returns, so it also covers
    // the repagination.
    const KVWaitCursor wait;
    KVSPText& text = *mDocument.GetText();
    if (ChangeLockedPages(Sender::kScript, [&] { LockedPageActions().Unlock(text, all); })) {
        Repaginate();
        RedrawWindow();
    }
}

void KVSPCommandHndlr::RelockPages() {
    Track("Relock pages");
    if (!MayChangeLockedPages(kRelockQuestion)) return;
    KVSPText& text = *mDocument.GetText();
    // The caret is read when the change runs, after the user has confirmed.
    ChangeLockedPages(Sender::kScript, [&] { LockedPageActions().RelockFrom(text, GetCaret()); });
}

void KVSPCommandHndlr::AdjustCurrentLockedPage() {
    Track("Adjust locked page");
    if (!MayChangeLockedPages(kAdjustLockedPageQuestion)) return;
    KVSPText& text = *mDocument.GetText();
    // The window is redrawn only if the adjustment altered a run's record.
    if (ChangeLockedPages(Sender::kScript,
                          [&] { LockedPageActions().AdjustCurrentPage(text, GetCaret()); })) {
        RedrawWindow();
    }
}

void KVSPCommandHndlr::AddLockedPage() {
    Track("Lock New Page");
    if (!MayChangeLockedPages(kAddLockedPageQuestion)) return;
    KVSPText& text = *mDocument.GetText();
    ChangeLockedPages(Sender::kText, [&] { LockedPageActions().AddLockedPage(text, GetCaret()); });
}

void KVSPCommandHndlr::UnlockPage() {
    Track("Unlock Page");
    if (!MayChangeLockedPages(kUnlockPageQuestion)) return;
    KVSPText& text = *mDocument.GetText();
    ChangeLockedPages(Sender::kText, [&] { LockedPageActions().RemoveLockedPage(text, GetCaret()); });
}

// The common gate of the commands that act on the locked page at the caret. The question comes
// last, so the user is not asked about a change that cannot be made.
bool KVSPCommandHndlr::MayChangeLockedPages(int question) const {
    if (RefuseWhenNotEditable() || !HasLockedPages()) return false;
    return Confirm(Localized(question), "", KVDialogType::Role::kQuestion);
}

void KVSPCommandHndlr::EditLockedPageNumber() {
    Track("Edit Locked Page #");
    if (RefuseWhenNotEditable() || !HasLockedPages()) return;
    KVStringRequest request;
    request.titleResource = kLockedPageNumberTitleResource;
    request.prompt = Localized(kLockedPageNumberPrompt);
    const std::optional<std::string> label = Services().AskForString(request);
    // Only a cancelled dialog stops here. An empty entry still counts as an answer and goes on as
    // the label.
    if (!label) return;
    KVSPText& text = *mDocument.GetText();
    KVLockedPageMgr& manager = text.GetTextData().GetLockedPageMgr();
    const KVLockedPageMgr::Runs before = manager.GetPageRuns();
    LockedPageActions().SetRunLabel(text, GetCaret(), *label);
    // This compares the records itself instead of going through ChangeLockedPages, because a new
    // label keeps the edit history and is announced as a change of numbers, not of the script.
    // Entering the same label again changes nothing and posts nothing.
    if (HaveSameRecords(before, manager.GetPageRuns())) return;
    text.Invalidate();
    mDocument.SetModified(true);
    PostFromText(KVScript::kSceneNumbersChanged);
}
