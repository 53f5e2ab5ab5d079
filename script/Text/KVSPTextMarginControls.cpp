// The screenplay text's part in the paragraphs' margin controls: they are drawn with the page.

#include "script/Text/KVSPText.h"

#include <memory>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"

void KVSPText::DrawPageMarginControls(KVGraphics& graphics, int page) {
    KVSPParagraphDataMgr* runs = GetParagraphDataMgr();
    if (!runs || IsPlainDrawing() || IsDrawingForPrint() || IsDrawingForExport() || graphics.IsPrinting())
        return;
    const int start = GetPageStartOffset(page);
    if (start < 0) return;
    const int next = GetPageStartOffset(page + 1);
    const int end = next >= 0 ? next : GetTextLength() + 1;
    const int caret = GetSelection().start;
    for (KVSPParagraphRun& run : runs->GetRuns()) {
        const int runStart = run.GetRange().start;
        if (runStart >= start && runStart < end && run.MayHaveMarginControls(caret))
            run.DrawMarginControls(graphics, *this);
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

void KVSPText::RedrawMarginControls() {
    KVSPParagraphDataMgr* runs = GetParagraphDataMgr();
    const KVPaintSurface* surface = std::as_const(*this).GetPaintSurface();
    if (!runs || !surface || !surface->IsValid()) return;
    const int caret = GetSelection().start;
    std::vector<KVSPParagraphRun*> shown;
    for (KVSPParagraphRun* run : RunsInView(*runs))
        if (run->MayHaveMarginControls(caret)) shown.push_back(run);
    if (shown.empty()) return;
    const std::unique_ptr<KVGraphics> graphics = CreateGraphics();
    if (!graphics) return;
    for (KVSPParagraphRun* run : shown) {
        KVGraphics copy(*graphics);
        run->DrawMarginControls(copy, *this);
    }
}

// Only controls that were drawn can be under the click, and each run keeps the areas it drew:
// every run is asked, in text order.
bool KVSPText::HandleMarginClick(const KVGenericPoint<int>& point, int clickCount) {
    KVSPParagraphDataMgr* runs = GetParagraphDataMgr();
    if (!runs) return false;
    const int caret = GetSelection().start;
    for (KVSPParagraphRun& run : runs->GetRuns())
        if (run.MayHaveMarginControls(caret) && run.HandleMarginClick(*this, point, clickCount)) return true;
    return false;
}
