/*
 * Takes the cached paper at construction, so later cache changes do not reach this context.
 */
#include "Common/Print/KVPrintPreviewContext.h"

#include "Common/Print/KVPrintAreaImp.h"

KVPrintPreviewContext::KVPrintPreviewContext(const KVGraphics& graphics)
    : KVPrintPreviewContext(graphics, KVPrintAreaImp::GetCachedPaperRect()) {}
