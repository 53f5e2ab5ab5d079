#include "script/Pages/KVPageLengthUtils.h"

#include <optional>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"

namespace KVPageLengthUtils {

namespace {

constexpr int kEighthsPerPage = 8;

// The height in eighths of a page, any part of an eighth counting as a whole one.
int EighthsOf(int height, int eighth) {
    return height / eighth + (height % eighth > 0 ? 1 : 0);
}

double LeadingNumber(const std::string& text) {
    return KVString(text).ToFloat();
}

using Rect = KVGenericRect<int>;

// The whole paragraph around the offset, with its carriage return.
KVGenericRange<int> WholeParagraphAt(KVFolioText& text, int offset) {
    return text.ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
}

// The bounds of the lines from the one holding the offset to the end of its paragraph, in the
// engine's document coordinates (which run on across pages).
Rect LinesRect(KVFolioText& text, int offset, const KVGenericRange<int>& paragraph) {
    return text.GetRangeBounds(KVRangeSpec(KVGenericRange<int>(offset, paragraph.end)),
                               KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument);
}

Rect ParagraphRectAt(KVFolioText& text, int offset) {
    return LinesRect(text, offset, WholeParagraphAt(text, offset));
}

}  // namespace

std::string GetPageEighthsText(int height, int pageHeight) {
    const int eighth = pageHeight / kEighthsPerPage;
    if (height == 0 || eighth <= 0) return "0";
    const int eighths = EighthsOf(height, eighth);
    if (eighths > -kEighthsPerPage && eighths < kEighthsPerPage)
        return KVString::Format("%d/8", eighths).StdString();
    const int pages = eighths / kEighthsPerPage;
    const int rest = eighths % kEighthsPerPage;
    if (rest != 0) return KVString::Format("%d %d/8", pages, rest).StdString();
    return KVString::Format("%d", pages).StdString();
}

double ParsePageEighths(const std::string& text) {
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    if (space == std::string::npos && slash == std::string::npos) return LeadingNumber(text);
    double whole = 0;
    if (space != std::string::npos && space > 0) whole = LeadingNumber(text.substr(0, space));
    double fraction = 0;
    if (slash != std::string::npos && slash > 0) {
        const double numerator = LeadingNumber(text.substr(slash - 1, 1));
        fraction = numerator > 0 ? numerator * 0.125 : numerator;
    }
    return whole + fraction;
}

int GetRangeHeight(const KVGenericRange<int>& range, KVFolioText& text) {
    if (range.end < range.start) return 0;
    int height = 0;
    int offset = range.start;
    KVGenericRange<int> paragraph;
    // Each paragraph is found once: its lines' bounds and its text's end come from the same range.
    do {
        const KVGenericRange<int> whole = WholeParagraphAt(text, offset);
        height += LinesRect(text, offset, whole).height;
        paragraph = KVParagraphRangeSpec::TextOfParagraph(text, whole);
        offset = paragraph.end + 1;
        // A range reaching past the text ends with the text's last paragraph.
    } while (paragraph.end < range.end && offset <= text.GetTextSize());
    return height;
}

// The walk of the geometry form, paragraph by paragraph from the one starting at the range's start,
// with each height taken from the paragraphs; where they do not go on where the walk does, the
// geometry form measures the rest.
int GetRangeHeight(const KVGenericRange<int>& range, KVFolioText& text,
                   const KVLaidOutParagraphs& paragraphs) {
    if (range.end < range.start) return 0;
    const std::optional<std::size_t> first = paragraphs.FindStartingAt(range.start);
    if (!first) return GetRangeHeight(range, text);
    const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
    const int textSize = text.GetTextSize();
    int height = 0;
    for (std::size_t index = *first; index < list.size(); ++index) {
        height += list[index].height;
        const KVGenericRange<int> paragraph = KVParagraphRangeSpec::TextOfParagraph(text, list[index].range);
        const int offset = paragraph.end + 1;
        if (paragraph.end >= range.end || offset > textSize) return height;
        if (index + 1 == list.size() || list[index + 1].range.start != offset)
            return height + GetRangeHeight({offset, range.end}, text);
    }
    return height;
}

int GetUsablePageHeight(KVMultiPageText& text, KVPrintAreaInfo& printArea) {
    return printArea.GetPaperRect().height - text.GetTopMargin() - text.GetBottomMargin();
}

int GetUsablePageHeight(KVMultiPageText& text) {
    KVPrintAreaInfo printArea;
    return GetUsablePageHeight(text, printArea);
}

std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text,
                                KVPrintAreaInfo& printArea) {
    return GetPageEighthsText(GetRangeHeight(range, text), GetUsablePageHeight(text, printArea));
}

std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text) {
    KVPrintAreaInfo printArea;
    return GetRangeEighthsText(range, text, printArea);
}

std::string GetRangeEighthsText(const KVGenericRange<int>& range, KVMultiPageText& text,
                                const KVLaidOutParagraphs& paragraphs, int usablePageHeight) {
    return GetPageEighthsText(GetRangeHeight(range, text, paragraphs), usablePageHeight);
}

PageCount GetPageCount(const KVGenericRange<int>& range, KVMultiPageText& text, KVPrintAreaInfo& printArea) {
    const float usable = static_cast<float>(GetUsablePageHeight(text, printArea));
    return {static_cast<float>(GetRangeHeight(range, text)) / usable, usable};
}

PageCount GetPageCount(const KVGenericRange<int>& range, KVMultiPageText& text) {
    KVPrintAreaInfo printArea;
    return GetPageCount(range, text, printArea);
}

float GetLaidOutPageLength(const KVGenericRange<int>& range, KVFolioText* text) {
    auto* paged = dynamic_cast<KVMultiPageText*>(text);
    if (!paged) return 0;
    const int top = paged->GetTopMargin();
    const int bottom = paged->GetBottomMargin();
    const int viewHeight = paged->GetViewRect().height;
    const int pageEnd = paged->GetPageIndexAt(KVRangeSpec(range.end), KVFolioText::PageLayout::kAsLaidOut);
    const int pageStart =
        paged->GetPageIndexAt(KVRangeSpec(range.start), KVFolioText::PageLayout::kAsLaidOut);
    const Rect endRect = ParagraphRectAt(*paged, range.end);
    const Rect startRect = ParagraphRectAt(*paged, range.start);
    const int gap = paged->GetDocumentOption();
    const int length = endRect.Bottom() - startRect.Top() - (top + bottom + gap) * (pageEnd - pageStart);
    return static_cast<float>(length) / static_cast<float>(viewHeight - (bottom + top));
}

}  // namespace KVPageLengthUtils
