// The screenplay text's part in the paragraphs' margin controls: they are drawn with the page.

#include "script/Paragraphs/KVSPMarginControls.h"

#include <memory>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

void KVSPMarginControls::DrawPage(KVGraphics& graphics, int page) {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs || mText.IsPlainDrawing() || mText.IsDrawingForPrint() || mText.IsDrawingForExport() ||
        graphics.IsPrinting())
        return;
    const int start = mText.GetPageStartOffset(page);
    if (start < 0) return;
    const int next = mText.GetPageStartOffset(page + 1);
    const int end = next >= 0 ? next : mText.GetTextLength() + 1;
    const int caret = mText.GetSelection().start;
    for (KVSPParagraphRun& run : runs->GetRuns()) {
        const int runStart = run.GetRange().start;
        if (runStart >= start && runStart < end && run.MayHaveMarginControls(caret))
            run.DrawMarginControls(graphics, mText);
    }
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
    if (!runs || !surface || !surface->IsValid()) return;
    const int caret = mText.GetSelection().start;
    std::vector<KVSPParagraphRun*> shown;
    for (KVSPParagraphRun* run : RunsInView(*runs))
        if (run->MayHaveMarginControls(caret)) shown.push_back(run);
    if (shown.empty()) return;
    const std::unique_ptr<KVGraphics> graphics = mText.CreateGraphics();
    if (!graphics) return;
    for (KVSPParagraphRun* run : shown) {
        KVGraphics copy(*graphics);
        run->DrawMarginControls(copy, mText);
    }
}

// Only controls that were drawn can be under the click, and each run keeps the areas it drew:
// every run is asked, in text order.
bool KVSPMarginControls::HandleClick(const KVGenericPoint<int>& point, int clickCount) {
    KVSPParagraphDataMgr* runs = mText.GetParagraphDataMgr();
    if (!runs) return false;
    const int caret = mText.GetSelection().start;
    for (KVSPParagraphRun& run : runs->GetRuns())
        if (run.MayHaveMarginControls(caret) && run.HandleMarginClick(mText, point, clickCount)) return true;
    return false;
}
