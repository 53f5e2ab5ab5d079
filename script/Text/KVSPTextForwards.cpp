// What KVSPText forwards to its parts: the paginator, the page labels, areas and marks, the dual
// dialogues, the scrap, the revision marks and the drawing of a page's extras.
#include "script/Text/KVSPText.h"

#include "script/Embedded/KVSPDualDialogues.h"
#include "script/Pages/KVHeaderFooterTimeHandler.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Pages/KVSPPageDecorations.h"
#include "script/Pages/KVSPPageLabels.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Revisions/KVPrintedMarksScope.h"
#include "script/Revisions/KVSPRevisionEditTracker.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Scrap/KVSPDropHandler.h"
#include "script/Scrap/KVSPScrapPaste.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"

// ---- Forwarded to the parts ----------------------------------------------------------------

KVDeletionMgr* KVSPText::GetDeletionMgr() const {
    // The manager belongs to the script, so a text without a script gives null and callers have to
    // test for it.
    return mScript ? &mScript->GetDeletionMgr() : nullptr;
}

std::vector<KVMacroObject>& KVSPText::GetMacros() {
    return mTextData->GetMacros();
}

KVScriptNoteMgr& KVSPText::GetScriptNoteMgr() {
    // The pointer is turned into a reference without a test: call this only while the text data
    // holds a note manager.
    return *mTextData->GetScriptNoteMgr();
}

bool KVSPText::GetTextChangedFlag() {
    // Asked of the class and not of this text's mPageMarks, so the flag is not tied to one text:
    // clearing it through one clears it for the others too.
    return KVSPPageMarks::GetTextChangedFlag();
}

void KVSPText::ClearTextChangedFlag() {
    KVSPPageMarks::ClearTextChangedFlag();
}

KVSPTextData& KVSPText::GetTextData() {
    return *mTextData;
}

KVHeaderFooterTimeHandler& KVSPText::GetHeaderFooterRefresh() {
    return *mHeaderFooterTimer;
}

KVSPPageBands& KVSPText::GetPageBands() {
    return *mPageBands;
}

KVSPRevisionMarks& KVSPText::GetRevisionMarks() {
    return *mRevisionMarks;
}

KVSPPaginator& KVSPText::GetPaginator() {
    return *mPaginator;
}

// A const text lends its paginator as const, so that its readers cannot change the pagination
// through it.
const KVSPPaginator& KVSPText::GetPaginator() const {
    return *mPaginator;
}

KVString KVSPText::GetPageLabel(int page) const {
    // An empty label means that the page has no locked one, and the base's own label is used. The
    // call names the base class, since an unqualified one would come straight back here.
    const KVString label = mPageLabels->GetLockedLabel(page);
    return label.IsEmpty() ? KVMultiPageText::GetPageLabel(page) : label;
}

KVString KVSPText::GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) {
    const KVString label = mPageLabels->GetLockedLabelAt(spec, static_cast<int>(layout));
    return label.IsEmpty() ? KVMultiPageText::GetPageLabelAt(spec, layout) : label;
}

KVString KVSPText::GetPageLabelOnPage(int offset, int page) {
    const KVString label = mPageLabels->GetLockedLabelOnPage(offset, page);
    // Falls back on GetPageLabel and not on the base, so a page with no locked label at this
    // offset still gets its locked label by index, if it has one, before the base's.
    return label.IsEmpty() ? GetPageLabel(page) : label;
}

int KVSPText::FindPageByLabel(const KVString& label) const {
    return mPageLabels->GetPageIndexForLabel(label);
}

KVFontSpec KVSPText::GetMarkFont(const std::string& name, bool useColors, int position) {
    return mPageMarks->GetMarkFont(name, useColors, position);
}

KVFontSpec KVSPText::GetColoredMarkFont(bool useColors) {
    return mPageMarks->GetColoredMarkFont(useColors);
}

bool KVSPText::UsesMarkColors(const KVGraphics& graphics) const {
    return mPageMarks->UsesMarkColors(graphics);
}

int KVSPText::GetPageStartOffset(int page) {
    return mPageBands->GetPageStartOffset(page);
}

// Locked pages keep their starts and labels in step with the breaks the pagination forces, and
// the page marks follow them: their keys run it at once.
bool KVSPText::PageBreaksMayWaitForRepaint() const {
    return !mTextData->GetLockedPageMgr().HasLockedPages();
}

void KVSPText::FollowDecorations() {
    mDecorations->Follow();
    // OnScriptChanged has the decorations follow without this step; here the deletion lines are
    // reported as well, after the decorations have caught up.
    mRevisionEdits->ReportDeletionLines();
}

KVSPScrapPaste& KVSPText::GetScrapPaste() {
    return *mScrapPaste;
}

KVSPDualDialogues& KVSPText::GetDualDialogues() {
    return *mDualDialogues;
}

int KVSPText::InsertDualDialogue(const KVRangeSpec& position) {
    return mDualDialogues->InsertDualDialogue(position);
}

int KVSPText::ExpandDualDialogue(const KVEmbeddedDualDialogue& block, const KVRangeSpec& position) {
    return mDualDialogues->ExpandDualDialogue(block, position);
}

int KVSPText::ExpandDualDialogueAt(const KVRangeSpec& position) {
    return mDualDialogues->ExpandDualDialogueAt(position);
}

std::vector<KVDualDialogueObject> KVSPText::ExpandDualDialogues() {
    return mDualDialogues->ExpandDualDialogues();
}

std::vector<KVDualDialogueObject> KVSPText::RestoreDualDialogues() {
    return mDualDialogues->RestoreDualDialogues();
}

KVDualDialogueCache& KVSPText::GetDualDialogueCache() {
    return mDualDialogues->GetCache();
}

bool KVSPText::MapScrapElements(KVFolioScrapText& scrap) {
    return mScrapPaste->MapScrapElements(scrap);
}

void KVSPText::DropBoardItems(const KVGenericPoint<int>& point, const KVNotification& notification) {
    mDrops->DropBoardItems(point, notification);
}

int KVSPText::InsertBoardItem(const KVUUID& id) {
    return mDrops->InsertBoardItem(id);
}

KVGenericRange<int> KVSPText::InsertItemContent(KVFolioText& content) {
    return mDrops->InsertItemContent(content);
}

void KVSPText::SetBoardItemFinder(KVBoardItemFinder* finder) {
    mDrops->SetBoardItemFinder(finder);
}

bool KVSPText::GetRevisionMark(const KVRangeSpec& range, int& mark) {
    return mRevisionMarks->GetMark(range, mark);
}

void KVSPText::SetRevisionMark(int mark, const KVRangeSpec& range) {
    mRevisionMarks->SetMark(mark, range);
}

bool KVSPText::FindRunWithMark(int mark, const KVRangeSpec& range) {
    return mRevisionMarks->FindRunWithMark(mark, range);
}

void KVSPText::ClearOrphanRevisionMarks() {
    mRevisionMarks->ClearOrphanMarks();
}

// Takes an index where PageHasRevision takes an ID. Neither is converted on the way, so the caller
// must pass the right one.
bool KVSPText::HasRevisionMarkOfIndex(int index) {
    return mRevisionMarks->HasMarkOfIndex(index);
}

bool KVSPText::PageHasRevisions(int page) {
    return mRevisionMarks->PageHasRevisions(page);
}

bool KVSPText::PageHasRevision(int page, std::int32_t revisionID) {
    return mRevisionMarks->PageHasRevision(page, revisionID);
}

int KVSPText::PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset) {
    // Has to be a named local: it then lasts until the base has printed the page, where a
    // temporary would end before the printing began.
    const KVPrintedMarksScope marks(graphics);
    return KVMultiPageText::PrintPage(graphics, page, offset);
}

bool KVSPText::DrawPageExtras(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                              PageKind kind) {
    // The base's extras come first, and when it reports false nothing of the screenplay's is
    // added.
    if (!KVMultiPageText::DrawPageExtras(graphics, page, pageRect, kind)) return false;
    // Still true, because the base has drawn its extras; only the marks, margin controls and
    // decorations are left out.
    if (!mScript || IsSpeedView()) return true;
    mPageMarks->Draw(graphics, page, pageRect);
    // The list is set only while DrawRect runs its base pass. The page is then just noted and its
    // controls wait for the end of that pass; in a call from elsewhere they are drawn at once.
    if (mMarginControlPages) {
        mMarginControlPages->push_back(page);
    } else {
        DrawPageMarginControls(graphics, page);
    }
    // Comes after the page marks, but ahead of the margin controls when those are put off.
    mDecorations->NoteDrawn(graphics, page);
    return true;
}

// Draws in two passes, so that margin controls lie over all that the base pass paints. If that
// pass reaches pages 3 and 4, DrawPageExtras adds 3 and 4 to the list, and the controls of both
// are drawn once it has ended.
void KVSPText::DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    std::vector<int> pages;
    {
        // Refers to the member itself and sets it back to null on leaving the block, by an
        // exception too. Otherwise mMarginControlPages would go on pointing at the local list
        // after this method had returned, and the next DrawPageExtras would write to it.
        struct Collecting {
            std::vector<int>*& slot;
            ~Collecting() { slot = nullptr; }
        } collecting{mMarginControlPages};
        mMarginControlPages = &pages;
        KVMultiPageText::DrawRect(graphics, rect);
    }
    // Runs after the block has closed, when the member is null again and the list can no longer
    // grow under the loop. With no pages noted, nothing is drawn.
    for (const int page : pages) DrawPageMarginControls(graphics, page);
}
