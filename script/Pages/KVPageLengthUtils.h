#pragma once
// KVPageLengthUtils: lengths of screenplay text in pages and in eighths of a page.

#include <string>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;
class KVLaidOutParagraphs;
class KVMultiPageText;
class KVPrintAreaInfo;

// Page measures of a screenplay text: heights are those of the laid-out lines (space before,
// spacing and leading as the engine lays them out, page breaks not counted), in points. The
// usable page height is the paper height of the current page setup less the text's top and
// bottom margins (both 0 in speed view).
namespace KVPageLengthUtils {

// A range's length in pages, and the usable page height it was measured against.
struct PageCount {
    float pages = 0;
    float usablePageHeight = 0;
};

// The length of `height` points on pages of `pageHeight` usable points, rounded up to whole
// eighths: "0" for no height, "n/8" below a page, "w" or "w r/8" from a page on. A page too short
// to have an eighth of a point (below 8 points) gives "0".
std::string GetPageEighthsText(int height, int pageHeight);

// The pages a page-eighths text stands for: the whole pages before its first blank plus the one
// digit before its "/" in eighths; a text with neither is read as a plain number. Text without a
// leading number counts 0.
double ParsePageEighths(const std::string& text);

// The summed heights of the paragraphs from the one holding range.start to the one holding
// range.end; 0 when the range ends before it starts.
int GetRangeHeight(const KVGenericRange<int>& range, KVFolioText& text);
// The same height read from the text's paragraphs as its layout has them (made from the text as it
// now is), without locating the range on the lines, unless the range starts inside a paragraph.
int GetRangeHeight(const KVGenericRange<int>& range, KVFolioText& text,
                   const KVLaidOutParagraphs& paragraphs);

// The usable page height of the text on the paper of `printArea`, or of the current page setup.
int GetUsablePageHeight(KVMultiPageText& text, KVPrintAreaInfo& printArea);
int GetUsablePageHeight(KVMultiPageText& text);

// GetPageEighthsText of the range's height against the usable page height.
std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text,
                                KVPrintAreaInfo& printArea);
std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text);
// The same from the text's paragraphs, against a usable page height already asked for.
std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text,
                                const KVLaidOutParagraphs& paragraphs, int usablePageHeight);

// The range's height divided by the usable page height.
PageCount GetPageCount(const KVGenericRange<int>& range, KVMultiPageText& text, KVPrintAreaInfo& printArea);
PageCount GetPageCount(const KVGenericRange<int>& range, KVMultiPageText& text);

// The range's length in pages as laid out on the pages of a paged text, the margins and the gaps
// between pages left out; 0 for a text that is not paged (or none).
float GetLaidOutPageLength(const KVGenericRange<int>& range, KVFolioText* text);

}  // namespace KVPageLengthUtils
