#include "Common/Print/KVPrintAreaImp.h"

namespace {

// The process-wide print area cache.
struct PrintAreaCache {
    KVPrintAreaImp::Rect paper;
    KVPrintAreaImp::Rect page;
    KVPrintAreaImp::Rect imageable;
    bool valid = false;
};

PrintAreaCache& Cache() {
    static PrintAreaCache cache;
    return cache;
}

}  // namespace

KVPrintAreaImp::Rect KVPrintAreaImp::InsetPage(const Rect& paper) {
    return {paper.x + kPageInset, paper.y + kPageInset, paper.width - 2 * kPageInset,
            paper.height - 2 * kPageInset};
}

KVPrintAreaImp::Rect KVPrintAreaImp::GetCachedPaperRect() {
    return Cache().paper;
}

KVPrintAreaImp::Rect KVPrintAreaImp::GetCachedPageRect() {
    return Cache().page;
}

KVPrintAreaImp::Rect KVPrintAreaImp::GetCachedImageableRect() {
    return Cache().imageable;
}

bool KVPrintAreaImp::IsCacheValid() {
    return Cache().valid;
}

void KVPrintAreaImp::SetCachedPaperRect(const Rect& rect) {
    Cache().paper = rect;
}

void KVPrintAreaImp::SetCachedPageRect(const Rect& rect) {
    Cache().page = rect;
}

void KVPrintAreaImp::SetCachedImageableRect(const Rect& rect) {
    Cache().imageable = rect;
}

void KVPrintAreaImp::SetCacheValid(bool valid) {
    Cache().valid = valid;
}
