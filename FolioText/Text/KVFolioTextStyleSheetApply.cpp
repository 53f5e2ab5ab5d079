// The text object's style sheet of a paragraph, and the paragraph breaks that bound it.

#include "FolioText/Text/KVFolioText.h"

#include <algorithm>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"

namespace {

constexpr char16_t kLineFeed = u'\n';
constexpr const char* kParagraphBreak = "\r";

}  // namespace

void KVFolioText::ApplyStyleSheetToParagraph(const KVStyleSheetID& styleSheet, const KVRangeSpec& range,
                                             LineBreaks lineBreaks) {
    mParagraphDescReads.Clear();
    const int start = GetParagraphRange(ResolveRange(range).start).start;
    const KVGenericRange<int> paragraph =
        ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
    if (lineBreaks == LineBreaks::kNormalize) NormalizeParagraphBreaks(paragraph.start);

    const bool endsText = paragraph.end == GetTextSize();
    KVGenericRange<int> styled = paragraph;
    if (!endsText) ++styled.end;
    if (paragraph.IsEmpty()) ClearStyleSheets(KVRangeSpec(styled));
    SetStyleSheetID(styleSheet, KVRangeSpec(styled));
    if (!endsText || !styled.IsEmpty()) ReassertCaret();
    KVNotificationCenter::GetInstance().PostNotification(kFontChanged, nullptr);
}

void KVFolioText::NormalizeParagraphBreaks(int position) {
    NotifyPane(position, position);
    const KVGenericRange<int> selection = GetSelection();
    const bool atSelectionEnd = position == -1 || position == selection.start;
    int limit = atSelectionEnd ? selection.end : ResolveRange(KVRangeSpec(position)).start;
    const KVGenericRange<int> paragraph =
        ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(limit)));
    if (limit == selection.end && !selection.IsEmpty()) --limit;
    limit = std::clamp(limit, paragraph.start, paragraph.end);

    const std::u16string text =
        GetUnicodeText(KVRangeSpec(paragraph), CaseMapping::kAsStored, EmbeddedMarks::kKeep);
    const std::size_t split = static_cast<std::size_t>(limit - paragraph.start);
    const std::size_t before = split > 0 ? text.rfind(kLineFeed, split - 1) : std::u16string::npos;
    const std::size_t after = text.find(kLineFeed, split);
    for (const std::size_t found : {before, after}) {
        if (found == std::u16string::npos) continue;
        const int offset = paragraph.start + static_cast<int>(found);
        SetText(KVString(kParagraphBreak), KVRangeSpec(offset, offset + 1));
    }
    SetSelection(KVRangeSpec(selection), CaretDisplay::kHidden);
}
