#include "Common/Print/KVPrintPreviewContext.h"

#include "Common/Print/KVPrintAreaImp.h"

KVPrintPreviewContext::Rect KVPrintPreviewContext::GetPaperRect() {
    return KVPrintAreaImp::GetCachedPaperRect();
}

KVPrintPreviewContext::Rect KVPrintPreviewContext::GetPageRect() {
    return KVPrintAreaImp::InsetPage(KVPrintAreaImp::GetCachedPaperRect());
}
