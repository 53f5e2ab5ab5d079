// The screenplay text's part in the paragraphs' margin controls: they are drawn with the page.

#include "script/Paragraphs/KVSPMarginControls.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPText.h"

void KVSPMarginControls::DrawPage(KVGraphics& graphics, int page) {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs || !mText.DrawsMargins() || mText.IsPlainDrawing() || mText.IsDrawingForPrint() ||
        mText.IsDrawingForExport() || graphics.IsPrinting())
        return;
    const int start = mText.GetPageStartOffset(page);
    if (start < 0) return;
    const int next = mText.GetPageStartOffset(page + 1);
    const int end = next >= 0 ? next : mText.GetTextLength() + 1;
    FollowCaret();
    const int caret = mText.GetSelection().start;
    // A paragraph broken across pages has its controls beside its last line, on a later page
    // than its start: every page it is on draws them, so that a repaint of either page does.
    const auto onPage = [&](const KVSPParagraphRun& run) {
        const KVGenericRange<int> range = run.GetRange();
        return range.start < end && std::max(range.end, range.start + 1) > start;
    };
    // The runs are the paragraphs' in text order, apart from one another: those on the page
    // follow the last that ends before it.
    auto& all = runs->GetRuns();
    auto run = std::partition_point(all.begin(), all.end(), [start](const KVSPParagraphRun& each) {
        const KVGenericRange<int> range = each.GetRange();
        return std::max(range.end, range.start + 1) <= start;
    });
    for (; run != all.end() && run->GetRange().start < end; ++run)
        if (onPage(*run) && run->MayHaveMarginControls(caret)) run->DrawMarginControls(graphics, mText);
    if (mStandInPlaced && onPage(mStandIn)) mStandIn.DrawMarginControls(graphics, mText);
}

namespace {

// The screenplay runs of the paragraphs in view.
std::vector<KVSPParagraphRun*> RunsInView(KVSPParagraphDataMgr& runs) {
    std::vector<KVSPParagraphRun*> found;
    for (KVAbstractParagraphRun* run : runs.GetRunsInRange(KVVisibleRangeSpec()))
        if (auto* screenplay = dynamic_cast<KVSPParagraphRun*>(run)) found.push_back(screenplay);
    return found;
}

}  // namespace

void KVSPMarginControls::RedrawInView() {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    const KVPaintSurface* surface = std::as_const(mText).GetPaintSurface();
    if (!runs || !surface || !surface->IsValid() || !mText.DrawsMargins()) return;
    // While the text's drawing is suspended nothing is drawn; resuming redraws the view.
    if (mText.IsDrawingSuspended()) return;
    const int caret = mText.GetSelection().start;
    // Most redraws after an edit find nothing to draw: that is told from the pages round the view
    // before the view's text is hit-tested.
    if (!mStandInPlaced && !AnyNearViewMayDraw(*runs, caret) && RunlessDialogueAtCaret() < 0) return;
    std::vector<KVSPParagraphRun*> shown;
    for (KVSPParagraphRun* run : RunsInView(*runs))
        if (run->MayHaveMarginControls(caret)) shown.push_back(run);
    if (shown.empty() && !mStandInPlaced && RunlessDialogueAtCaret() < 0) return;
    const std::unique_ptr<KVGraphics> graphics = mText.CreateGraphics();
    if (!graphics) return;
    for (KVSPParagraphRun* run : shown) {
        KVGraphics copy(*graphics);
        run->DrawMarginControls(copy, mText);
    }
    MoveStandIn(*graphics);
}

// The runs of a range holding the view's text are those RunsInView finds and more.
bool KVSPMarginControls::AnyNearViewMayDraw(KVSPParagraphDataMgr& runs, int caret) {
    const std::optional<KVGenericRange<int>> near = mText.GetVisiblePagesRange();
    if (!near) return true;
    for (KVAbstractParagraphRun* run : runs.GetRunsInRange(KVRangeSpec(near->start, near->end))) {
        const auto* screenplay = dynamic_cast<const KVSPParagraphRun*>(run);
        if (screenplay && screenplay->MayHaveMarginControls(caret)) return true;
    }
    return false;
}

// Only controls that were drawn can be under the click, and each run keeps the areas it drew:
// every run is asked, in text order, then the stand-in. The stand-in answers through a copy, as
// the command it runs edits the text, which moves the stand-in.
bool KVSPMarginControls::HandleClick(const KVGenericPoint<int>& point, int clickCount) {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs || !mText.DrawsMargins()) return false;
    const int caret = mText.GetSelection().start;
    for (KVSPParagraphRun& run : runs->GetRuns())
        if (run.MayHaveMarginControls(caret) && run.HandleMarginClick(mText, point, clickCount)) return true;
    if (!mStandInPlaced) return false;
    KVSPParagraphRun standIn = mStandIn;
    return standIn.HandleMarginClick(mText, point, clickCount);
}

int KVSPMarginControls::RunlessDialogueAtCaret() {
    const KVGenericRange<int> selection = mText.GetSelection();
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs || selection.start != selection.end || selection.start < 0) return -1;
    // Without alternates shown a paragraph without a run has nothing to show.
    if (!KVSPParagraphRun::AreAltsShown(mText)) return -1;
    if (runs->GetRunAt(KVPositionSpec(selection.start))) return -1;
    if (mText.GetElementTypeAt(KVRangeSpec(selection.start, selection.start)) != KVElementTypes::kDialogue)
        return -1;
    return mText.GetParagraphRange(selection.start).start;
}

// Where the stand-in's paragraph starts after the edit: moved by an edit before it (an insertion
// at a paragraph's start pushes the paragraph along), at the deletion's start when the deletion
// took its start away.
void KVSPMarginControls::TextEdited(const KVSPTextEdit& edit) {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!mStandInPlaced || !runs) return;
    int start = mStandIn.GetRange().start;
    if (edit.delta > 0) {
        if (edit.position < start || (edit.position == start && !mStandIn.GetRange().IsEmpty()))
            start += edit.delta;
    } else if (edit.delta < 0) {
        const int removedEnd = edit.GetRemovedEnd();
        if (start >= removedEnd)
            start += edit.delta;
        else if (start > edit.position)
            start = edit.position;
    }
    runs->SnapRunToParagraph(mStandIn, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0,
                             std::clamp(start, 0, mText.GetTextLength()));
}

// A caret moved without a notification reaching the text (a key, a click) is followed at the
// paint: the stand-in's controls are drawn with the page, and where they were and now are is
// repainted.
void KVSPMarginControls::FollowCaret() {
    const int at = RunlessDialogueAtCaret();
    if (at == (mStandInPlaced ? mStandIn.GetRange().start : -1)) return;
    if (mStandInPlaced) mStandIn.InvalidateDrawnControls(mText);
    mStandInPlaced = false;
    if (at < 0) return;
    mStandIn = KVSPParagraphRun();
    mText.GetParagraphDataMgr()->SnapRunToParagraph(mStandIn, KVAbstractParagraphDataMgr::SnapAt::kPosition,
                                                    0, at);
    mStandInPlaced = true;
    mStandIn.InvalidateLiveControls(mText);
}

void KVSPMarginControls::MoveStandIn(KVGraphics& graphics) {
    const int at = RunlessDialogueAtCaret();
    if (mStandInPlaced && mStandIn.GetRange().start != at) {
        mStandIn.InvalidateDrawnControls(mText);
        KVGraphics copy(graphics);
        mStandIn.EraseMarginControls(copy, mText);
        mStandInPlaced = false;
    }
    if (at < 0) return;
    if (!mStandInPlaced) mStandIn = KVSPParagraphRun();
    mText.GetParagraphDataMgr()->SnapRunToParagraph(mStandIn, KVAbstractParagraphDataMgr::SnapAt::kPosition,
                                                    0, at);
    mStandInPlaced = true;
    KVGraphics copy(graphics);
    mStandIn.DrawMarginControls(copy, mText);
    // The page under the controls is drawn by the view's paint, which draws the stand-in with it:
    // where the controls now are is repainted, wherever the edit that moved them repainted.
    mStandIn.InvalidateDrawnControls(mText);
}
