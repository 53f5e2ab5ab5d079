#pragma once
// KVPrintAreaInfo: what paper, printable page and margins the current page setup has.

#include <memory>

#include "Common/Graphics/KVGeometry.h"

class KVPlatformDocument;
class KVPrintAreaImp;
class KVPrintContext;

// Facade over a platform print area made by the print factory. The rectangles come from the
// process-wide cache, filled on the first query and after Invalidate: the paper and imageable
// rectangles from the default print settings, the page rectangle the paper inset by 8 points;
// a paper narrower than 288 points (4 inches) is unusable and becomes US Letter
// {0, 0, 612, 792} whose page and imageable rectangles are its 0.12-inch margins
// {9, 9, 594, 774}. Points, y downward from the paper's top-left corner. Main thread only.
class KVPrintAreaInfo {
public:
    using Rect = KVGenericRect<int>;

    // Narrowest paper (points) the printer's answer may report to be used.
    static constexpr int kMinimumPaperWidth = 288;
    // The page of the fallback paper: 0.12-inch margins on US Letter, edges rounded half up.
    static constexpr Rect kFallbackPageRect{9, 9, 594, 774};

    // Creates the platform print area through the print factory (throws KVException when no
    // print factory is installed).
    KVPrintAreaInfo();
    // Over a given print area (not null); tests use it with a fake.
    explicit KVPrintAreaInfo(std::shared_ptr<KVPrintAreaImp> imp);
    virtual ~KVPrintAreaInfo();

    Rect GetPaperRect();
    Rect GetPageRect();
    Rect GetImageableRect();
    // Stores the paper and the page derived from it; the imageable rectangle and the valid flag
    // stay as they are (so it is replaced by the next refill while the cache is not valid).
    void SetPaperRect(const Rect& rect);
    // The next query refills the cache.
    static void Invalidate();
    // The paper of the current page setup; US Letter when there is no print service, or it makes
    // no print area.
    static Rect GetCurrentPaperRect();

    Rect GetDocumentPageRect(const KVPlatformDocument* document);
    int GetTopMargin(const KVPrintContext& context);
    int GetBottomMargin(const KVPrintContext& context);
    Rect GetContextPaperRect(const KVPrintContext& context);
    Rect GetContextPageRect(const KVPrintContext& context);
    Rect GetContextImageableRect(const KVPrintContext& context);

    KVPrintAreaImp& GetImp() const { return *mImp; }

private:
    void FillCacheIfNeeded();

    std::shared_ptr<KVPrintAreaImp> mImp;
};
