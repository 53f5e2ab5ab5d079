#pragma once
// KVPrintPreviewContext: a print context over a graphics of one's own, such as a print preview's.

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"

// Lets print jobs and the page drawer draw a page into any view or picture: documents always
// begin and end, pages need no bracketing, the paper cannot be changed and nothing goes to a
// printer or a file. The page is the whole paper. A preview that wants the revision page colours
// of file output asks the page drawer for them: this context reports no file output.
class KVPrintPreviewContext : public KVPrintContextImp {
public:
    // graphics: copied, its implementation shared; paper: the sheet in points, origin (0, 0).
    KVPrintPreviewContext(const KVGraphics& graphics, const Rect& paper)
        : mGraphics(graphics), mPaper(paper) {}
    // The paper of the print area cache (the current print settings).
    explicit KVPrintPreviewContext(const KVGraphics& graphics);

    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    // A copy of the stored graphics (sharing its implementation).
    KVGraphics CreateGraphics() override { return mGraphics; }
    Rect GetPaperRect() override { return mPaper; }
    Rect GetPageRect() override { return mPaper; }
    // The stored graphics' origin.
    Point GetPageOrigin() override { return mGraphics.GetOrigin(); }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return false; }

private:
    KVGraphics mGraphics;
    Rect mPaper;
};
