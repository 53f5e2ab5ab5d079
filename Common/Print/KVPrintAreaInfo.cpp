#include "Common/Print/KVPrintAreaInfo.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintFactory.h"

KVPrintAreaInfo::KVPrintAreaInfo() : mImp(KVPrintFactory::GetInstance().CreatePrintArea()) {
    if (!mImp) throw KVException("The print factory made no print area", 0);
}

KVPrintAreaInfo::KVPrintAreaInfo(std::shared_ptr<KVPrintAreaImp> imp) : mImp(std::move(imp)) {
    KV_ASSERT(mImp != nullptr);
}

KVPrintAreaInfo::~KVPrintAreaInfo() = default;

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetCurrentPaperRect() {
    if (!KVPrintFactory::TryGetInstance()) return KVPrintAreaImp::kDefaultPaperRect;
    try {
        KVPrintAreaInfo area;
        return area.GetPaperRect();
    } catch (const KVException&) {
        return KVPrintAreaImp::kDefaultPaperRect;
    }
}

void KVPrintAreaInfo::FillCacheIfNeeded() {
    if (KVPrintAreaImp::IsCacheValid()) return;
    mImp->Refresh();
    const Rect paper = KVPrintAreaImp::GetCachedPaperRect();
    KVPrintAreaImp::SetCachedPageRect(KVPrintAreaImp::InsetPage(paper));
    // A printer that reports a paper narrower than 4 inches gives no usable answer.
    if (paper.width < kMinimumPaperWidth) {
        KVPrintAreaImp::SetCachedPaperRect(KVPrintAreaImp::kDefaultPaperRect);
        KVPrintAreaImp::SetCachedPageRect(kFallbackPageRect);
        KVPrintAreaImp::SetCachedImageableRect(kFallbackPageRect);
    }
    KVPrintAreaImp::SetCacheValid(true);
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetPaperRect() {
    FillCacheIfNeeded();
    return KVPrintAreaImp::GetCachedPaperRect();
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetPageRect() {
    FillCacheIfNeeded();
    return KVPrintAreaImp::GetCachedPageRect();
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetImageableRect() {
    FillCacheIfNeeded();
    return KVPrintAreaImp::GetCachedImageableRect();
}

void KVPrintAreaInfo::SetPaperRect(const Rect& rect) {
    KVPrintAreaImp::SetCachedPaperRect(rect);
    KVPrintAreaImp::SetCachedPageRect(KVPrintAreaImp::InsetPage(rect));
}

void KVPrintAreaInfo::Invalidate() {
    KVPrintAreaImp::SetCacheValid(false);
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetDocumentPageRect(const KVPlatformDocument* document) {
    return mImp->GetDocumentPageRect(document);
}

int KVPrintAreaInfo::GetTopMargin(const KVPrintContext& context) {
    return mImp->GetTopMargin(*context.GetImp());
}

int KVPrintAreaInfo::GetBottomMargin(const KVPrintContext& context) {
    return mImp->GetBottomMargin(*context.GetImp());
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetContextPaperRect(const KVPrintContext& context) {
    return mImp->GetContextPaperRect(*context.GetImp());
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetContextPageRect(const KVPrintContext& context) {
    return mImp->GetContextPageRect(*context.GetImp());
}

KVPrintAreaInfo::Rect KVPrintAreaInfo::GetContextImageableRect(const KVPrintContext& context) {
    return mImp->GetContextImageableRect(*context.GetImp());
}
