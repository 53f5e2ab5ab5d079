#pragma once
// KVNullPrintContextImp: the print context of a null print specification.

#include "Common/Print/KVPrintContextImp.h"

// Does nothing and produces no output: documents begin and end successfully, pages are empty,
// its graphics draw nowhere and its rectangles are empty.
class KVNullPrintContextImp : public KVPrintContextImp {
public:
    bool BeginDocument(const std::string& title) override;
    bool EndDocument() override;
    void BeginPage() override {}
    void EndPage() override {}
    KVGraphics CreateGraphics() override;
    Rect GetPaperRect() override { return {}; }
    Rect GetPageRect() override { return {}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return false; }
};
