/*
 * Walks a text paragraph by paragraph and copies out what a report test compares: words, indents,
 * tab stops and the font at the start. The list of bare texts is taken from the same walk, so both
 * agree on where paragraphs begin and end.
 */
#include "tests/reports/support/RPReportDump.h"

#include <algorithm>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Text/KVFolioText.h"

namespace ReportTesting {

std::vector<RPParagraph> Dump(KVFolioText& text) {
    std::vector<RPParagraph> paragraphs;
    const int length = text.GetTextLength();
    for (int offset = 0; offset < length;) {
        const KVGenericRange<int> range = text.GetParagraphRange(offset);
        // Moves on by at least one position, so an empty range at offset 5 still gives an end of 6
        // and the loop finishes.
        const int end = std::max(range.end, offset + 1);
        RPParagraph paragraph;
        std::string value = text.GetText(KVRangeSpec(range.start, end), KVFolioText::CaseMapping::kAsStored,
                                         KVFolioText::EmbeddedMarks::kKeep)
                                .ToStdString();
        // A closing return is dropped, at most one; a last paragraph without one is kept whole.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        std::replace(value.begin(), value.end(), '\t', '|');
        paragraph.text = value;
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(range.start, range.start));
        paragraph.leftIndent = desc.GetLeftIndent();
        paragraph.firstIndent = desc.GetFirstIndent();
        for (const KVStyleRunInfo& tab : text.GetTabs(KVRangeSpec(range.start, range.start)))
            (tab.GetType() == KVStyleRunInfo::kRightTab ? paragraph.rightTabs : paragraph.leftTabs)
                .push_back(tab.GetPosition());
        // Only the right stops are sorted here; the left ones keep the order GetTabs gave.
        std::sort(paragraph.rightTabs.begin(), paragraph.rightTabs.end());
        // One character decides the font, so a change of font later in the paragraph does not
        // show.
        const KVFontDesc font = text.GetFontDesc(KVRangeSpec(range.start, std::min(range.start + 1, end)));
        paragraph.font = font.GetName();
        paragraph.size = font.GetSize();
        paragraph.style = font.GetStyle();
        paragraphs.push_back(paragraph);
        offset = end;
    }
    return paragraphs;
}

std::vector<std::string> Texts(KVFolioText& text) {
    std::vector<std::string> texts;
    for (const RPParagraph& paragraph : Dump(text)) texts.push_back(paragraph.text);
    return texts;
}

}  // namespace ReportTesting
