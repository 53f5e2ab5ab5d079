#pragma once
// KVPrintAreaImp: the platform's answers about paper and printable page, and the shared cache.

#include "Common/Graphics/KVGeometry.h"

class KVPlatformDocument;
class KVPrintContextImp;

// Made by the print factory behind every KVPrintAreaInfo. The process-wide print area cache
// (paper, page and imageable rectangles and whether they are valid) is kept here and shared by
// every print area; Refresh fills its paper and imageable rectangles from the default print
// settings. Rectangles are in points, y downward from the paper's top-left corner; rectangles
// read from the platform are rounded field by field, and a failed platform query answers
// kDefaultPaperRect. Main thread only; the cache is not locked.
class KVPrintAreaImp {
public:
    using Rect = KVGenericRect<int>;

    // US Letter, 8.5 × 11 inches.
    static constexpr Rect kDefaultPaperRect{0, 0, 612, 792};
    // How far the page rectangle lies inside the paper on each side.
    static constexpr int kPageInset = 8;

    KVPrintAreaImp() = default;
    KVPrintAreaImp(const KVPrintAreaImp&) = delete;
    KVPrintAreaImp& operator=(const KVPrintAreaImp&) = delete;
    virtual ~KVPrintAreaImp() = default;

    // The cached paper rectangle.
    virtual Rect GetPaperRect() = 0;
    // The cached paper rectangle inset by kPageInset on each side.
    virtual Rect GetPageRect() = 0;
    // The printable page of the document's own page format relative to its paper's top-left
    // corner (the document may be null: the default print settings then answer).
    virtual Rect GetDocumentPageRect(const KVPlatformDocument* document) = 0;
    // Distance from the paper's top edge to the printable page in the context's page format.
    virtual int GetTopMargin(KVPrintContextImp& context) = 0;
    // Distance from the printable page's bottom to the paper's bottom edge.
    virtual int GetBottomMargin(KVPrintContextImp& context) = 0;
    // The context's paper moved to origin (0, 0).
    virtual Rect GetContextPaperRect(KVPrintContextImp& context) = 0;
    // GetContextPaperRect inset by kPageInset on each side.
    virtual Rect GetContextPageRect(KVPrintContextImp& context) = 0;
    // The context's printable page relative to its paper's top-left corner.
    virtual Rect GetContextImageableRect(KVPrintContextImp& context) = 0;
    // Reads the default print settings into the cache's paper and imageable rectangles.
    virtual void Refresh() = 0;

    // {x + 8, y + 8, width − 16, height − 16}.
    static Rect InsetPage(const Rect& paper);

    // The shared cache.
    static Rect GetCachedPaperRect();
    static Rect GetCachedPageRect();
    static Rect GetCachedImageableRect();
    static bool IsCacheValid();
    static void SetCachedPaperRect(const Rect& rect);
    static void SetCachedPageRect(const Rect& rect);
    static void SetCachedImageableRect(const Rect& rect);
    static void SetCacheValid(bool valid);
};
