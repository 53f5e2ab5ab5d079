// The screenplay text's part in the paragraphs' margin controls: they are drawn with the page.

#include "script/Text/KVSPText.h"

#include "Common/Graphics/KVGraphics.h"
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
