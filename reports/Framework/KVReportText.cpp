/*
 * Helpers for the report generators: localized strings, paragraph formats, cue names, paragraph
 * reading and column measuring. Paragraph functions work on offsets in a KVFolioText, and a caller
 * can walk a text by pairing ParagraphText with ParagraphEnd. Measuring uses a separate offscreen
 * graphics, so the text passed to those functions has no effect on the result.
 */
#include "reports/Framework/KVReportText.h"

#include <memory>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// A graphics at unit zoom that measures in points: the report's columns are points, whatever the
// zoom of the window the text shows in.
std::unique_ptr<KVGraphics> MeasuringGraphics() {
    // Without an installed graphics factory there is nothing to measure with. The callers handle
    // null: MeasureWidth answers 0 and Truncate returns its text whole.
    if (KVGraphicsFactory::TryGetInstance() == nullptr) return nullptr;
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen();
    if (graphics) graphics->SetZoom(1000);
    return graphics;
}

}  // namespace

namespace KVReportText {

std::string Localized(const KVStringID& id) {
    return KVString(id).ToStdString();
}

std::vector<std::string> Localized(std::initializer_list<const KVStringID*> ids) {
    std::vector<std::string> texts;
    for (const KVStringID* id : ids) texts.push_back(Localized(*id));
    return texts;
}

// Copies just the fields that the second format has set. If it sets only a left indent, the
// target's alignment, spacing and the rest stay as they were.
void MergeValidFields(KVParagraphDesc& target, const KVParagraphDesc& desc) {
    if (desc.IsAlignmentValid()) target.SetAlignment(desc.GetAlignment());
    if (desc.IsFirstIndentValid()) target.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsLeftIndentValid()) target.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsNewPageValid()) target.SetNewPage(desc.GetNewPage());
    if (desc.IsRightIndentValid()) target.SetRightIndent(desc.GetRightIndent());
    if (desc.IsSpaceBeforeValid()) target.SetSpaceBefore(desc.GetSpaceBefore());
    if (desc.IsLeadingValid()) target.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid()) target.SetSpacing(desc.GetSpacing());
    if (desc.IsStyleSheetIDValid()) target.SetStyleSheetID(desc.GetStyleSheetID());
}

// Cuts at the first "(" and trims blanks: " ANNA (V.O.)" gives "ANNA". A cue that is blank or
// opens with the parenthesis, such as "(V.O.)", gives an empty string.
std::string BaseName(const std::string& cue) {
    std::string name = cue.substr(0, cue.find('('));
    const char* blanks = "\t\r ";
    const std::size_t first = name.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const std::size_t last = name.find_last_not_of(blanks);
    return name.substr(first, last - first + 1);
}

std::string Upper(const std::string& text) {
    KVString upper(text);
    upper.ToUpper();
    return upper.ToStdString();
}

// At least one past the offset, so a loop over paragraphs moves on even when the range is empty,
// but never beyond the text. In a text of length 10, offset 4 with a range ending at 4 gives 5,
// and offset 10 gives 10; a loop must therefore stop on reaching the length.
int ParagraphEnd(KVFolioText& text, int offset) {
    const KVGenericRange<int> range = text.GetParagraphRange(offset);
    return std::max(range.end, offset + 1) > text.GetTextLength() ? text.GetTextLength()
                                                                  : std::max(range.end, offset + 1);
}

std::string ParagraphText(KVFolioText& text, int offset) {
    const KVGenericRange<int> range = text.GetParagraphRange(offset);
    std::string value = text.GetText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsStored,
                                     KVFolioText::EmbeddedMarks::kKeep)
                            .ToStdString();
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    return value;
}

// The width in points as a whole number; empty text is answered before any graphics is created.
int MeasureWidth(KVFolioText& text, const std::string& value, const KVFontSpec& font) {
    if (value.empty()) return 0;
    (void)text;
    const std::unique_ptr<KVGraphics> graphics = MeasuringGraphics();
    return graphics ? graphics->MeasureText(value, font).x : 0;
}

// The width is in points, matching MeasureWidth, so a measured column can be passed in directly.
std::string Truncate(KVFolioText& text, const std::string& value, int width, const KVFontSpec& font) {
    (void)text;
    const std::unique_ptr<KVGraphics> graphics = MeasuringGraphics();
    if (!graphics) return value;
    return graphics->TruncateText(value, width, font, false).ToStdString();
}

}  // namespace KVReportText
