#pragma once
// KVPrintPreviewContext: the print context of a print preview.

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"

// Lets print jobs draw into a preview's own graphics: documents always begin and end, pages
// need no bracketing, the paper cannot be changed and nothing goes to a printer. The paper and
// page rectangles are those of the print area cache.
class KVPrintPreviewContext : public KVPrintContextImp {
public:
    explicit KVPrintPreviewContext(const KVGraphics& graphics) : mGraphics(graphics) {}

    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    // A copy of the preview's graphics (sharing its implementation).
    KVGraphics CreateGraphics() override { return mGraphics; }
    Rect GetPaperRect() override;
    Rect GetPageRect() override;
    // The preview graphics' origin.
    Point GetPageOrigin() override { return mGraphics.GetOrigin(); }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return false; }

private:
    KVGraphics mGraphics;
};
