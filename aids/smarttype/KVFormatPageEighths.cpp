/*
 * Supplies the current paper's height when the caller gives none, and leaves the rounding and
 * wording to KVPageLengthUtils.
 */
#include "aids/smarttype/KVFormatPageEighths.h"

#include "Common/Print/KVPrintAreaInfo.h"
#include "script/Pages/KVPageLengthUtils.h"

std::string FormatPageEighths(int length) {
    return FormatPageEighths(length, KVPrintAreaInfo::GetCurrentPaperRect().height);
}

std::string FormatPageEighths(int length, int paperHeight) {
    return KVPageLengthUtils::GetPageEighthsText(length, paperHeight);
}
