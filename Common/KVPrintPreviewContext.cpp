/*
 * Derives both rectangles from the same cached paper rectangle, the page being that rectangle
 * after InsetPage.
 */
#include "Common/KVPrintPreviewContext.h"

#include "Common/KVPrintAreaImp.h"

KVPrintPreviewContext::Rect KVPrintPreviewContext::GetPaperRect() {
    return KVPrintAreaImp::GetCachedPaperRect();
}

KVPrintPreviewContext::Rect KVPrintPreviewContext::GetPageRect() {
    return KVPrintAreaImp::InsetPage(KVPrintAreaImp::GetCachedPaperRect());
}
