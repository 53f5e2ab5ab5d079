#pragma once
// KMPrintArea: the Linux print area, answering from QPageLayout.

#include <QPageLayout>

#include "Common/Print/KVPrintAreaImp.h"

// Paper and page from the print area cache; the rectangles of a print context from the page
// layout of its settings (the full page moved to origin (0, 0), the paint rectangle relative to
// the paper's corner, margins from the layout's top and bottom margins); a context that is not
// a KMPrintContext answers the default Letter paper. Refresh reads the print factory's default
// print settings.
class KMPrintArea : public KVPrintAreaImp {
public:
    Rect GetPaperRect() override { return GetCachedPaperRect(); }
    Rect GetPageRect() override { return InsetPage(GetCachedPaperRect()); }
    // Linux documents carry no page format of their own: the default settings answer.
    Rect GetDocumentPageRect(const KVPlatformDocument* document) override;
    int GetTopMargin(KVPrintContextImp& context) override;
    int GetBottomMargin(KVPrintContextImp& context) override;
    Rect GetContextPaperRect(KVPrintContextImp& context) override;
    Rect GetContextPageRect(KVPrintContextImp& context) override;
    Rect GetContextImageableRect(KVPrintContextImp& context) override;
    void Refresh() override;

    // The layout's paper at origin (0, 0) and its paint rectangle, in points, rounded field by
    // field.
    static Rect PaperRectOf(const QPageLayout& layout);
    static Rect ImageableRectOf(const QPageLayout& layout);

private:
    // The layout of the context's settings; false for other contexts.
    static bool LayoutOf(KVPrintContextImp& context, QPageLayout& layout);
};
