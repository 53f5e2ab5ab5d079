// The text object's style sheet of a paragraph, and the paragraph breaks that bound it.

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERecords.h"

namespace {

// A line feed only breaks the line inside a paragraph, while a carriage return ends the paragraph.
// Replacing the first with the second splits a paragraph without changing the length of the text.
constexpr char16_t kLineFeed = u'\n';
constexpr const char* kParagraphBreak = "\r";

}  // namespace

// Only the start of the range counts: the style sheet goes to the whole paragraph that holds it,
// however far the range reaches. With kNormalize the line feeds next to the paragraph's start
// become paragraph breaks first. The bounds read before that step stay usable because each
// replacement is one character for one.
void KVFolioText::ApplyStyleSheetToParagraph(const KVStyleSheetID& styleSheet, const KVRangeSpec& range,
                                             LineBreaks lineBreaks) {
    mMembers->paragraphDescReads.Clear();
    const int start = GetParagraphRange(ResolveRange(range).start).start;
    const KVGenericRange<int> paragraph =
        ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
    if (lineBreaks == LineBreaks::kNormalize)
        mMembers->styleSheetParagraphs.NormalizeParagraphBreaks(paragraph.start);

    const bool endsText = paragraph.end == GetTextSize();
    KVGenericRange<int> styled = paragraph;
    // The break after the paragraph takes the style too, so paragraph text at 10..15 is styled as
    // 10..16. A paragraph that ends the text has no break to add.
    if (!endsText) ++styled.end;
    // An empty paragraph that already holds the named style's values would keep its old record
    // when the style is set. Clearing first makes it take the record a fresh application would
    // give.
    if (paragraph.IsEmpty()) ClearStyleSheets(KVRangeSpec(styled));
    SetStyleSheetID(styleSheet, KVRangeSpec(styled));
    // The caret is left alone in one case, an empty paragraph at the very end of the text, where
    // no character was styled.
    if (!endsText || !styled.IsEmpty()) ReassertCaret();
    KVNotificationCenter::GetInstance().PostNotification(kFontChanged, nullptr);
}

namespace {

// Whether the named styles of id, applied whole, leave the paragraph at offset and the insertion
// style as clearing their style-sheet references first and then applying them would: the named
// records exist, so that every compared field is replaced, and the paragraph's record does not
// already hold the named paragraph style's values (it would keep its record, where a cleared one
// takes the first record of those values).
bool SetsStyleSheetWhole(TextEngine::MemoryRef engine, const KVStyleSheetID& id, int offset) {
    TextEngine::ParagraphRecord named;
    if (!TextEngine::GetNamedStyle(engine, static_cast<std::int16_t>(id.GetStyleID()), nullptr) ||
        !TextEngine::GetNamedParagraphStyle(engine, static_cast<std::int16_t>(id.GetParagraphStyleID()),
                                            &named))
        return false;
    TextEngine::ParagraphRecord record;
    TextEngine::GetParagraphRecordAt(engine, offset, &record);
    // The comparison stops at recordFlags, so the flags and whatever follows them in the record do
    // not count as a difference.
    return std::memcmp(&record, &named, offsetof(TextEngine::ParagraphRecord, recordFlags)) != 0;
}

}  // namespace

// Takes a shorter path for an empty last paragraph, setting the style sheet without clearing
// first, and hands every other case to ApplyStyleSheetToParagraph.
void KVStyleSheetParagraphs::ApplyStyleSheetToEndParagraph(const KVStyleSheetID& styleSheet) {
    const int end = mText.GetTextSize();
    const KVGenericRange<int> paragraph =
        mText.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(end)));
    // A text of size 4 that ends in a break has the empty paragraph 4..4 and goes on below. A text
    // of size 3 without a break has the paragraph 0..3 and takes the general path.
    if (!paragraph.IsEmpty() || paragraph.start != end ||
        !SetsStyleSheetWhole(mText.GetEngineRef(), styleSheet, end)) {
        mText.KVFolioText::ApplyStyleSheetToParagraph(styleSheet, KVRangeSpec(end),
                                                      KVFolioText::LineBreaks::kKeep);
        return;
    }
    mText.mMembers->paragraphDescReads.Clear();
    {
        // The bracket closes before the style is set, so it covers the pane notification alone.
        const KVScopedDrawPrep drawing(mText.mMembers->drawing.GetPane(),
                                       mText.mMembers->drawing.ChangeArming());
        mText.NotifyPane(end, end);
    }
    mText.SetStyleSheetID(styleSheet, KVRangeSpec(paragraph));
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kFontChanged, nullptr);
}

void KVStyleSheetParagraphs::NormalizeParagraphBreaks(int position) {
    mText.NotifyPane(position, position);
    const KVGenericRange<int> selection = mText.GetSelection();
    // A position of -1 stands for the selection. A position equal to the selection's start is
    // treated alike, and both work from the selection's end.
    const bool atSelectionEnd = position == -1 || position == selection.start;
    int limit = atSelectionEnd ? selection.end : mText.ResolveRange(KVRangeSpec(position)).start;
    const KVGenericRange<int> paragraph =
        mText.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(limit)));
    // The last selected character decides, not the offset after it: a selection of 3..8 searches
    // from 7. The clamp then keeps the offset inside the paragraph, so that split below cannot be
    // negative.
    if (limit == selection.end && !selection.IsEmpty()) --limit;
    limit = std::clamp(limit, paragraph.start, paragraph.end);

    const std::u16string text = mText.GetUnicodeText(
        KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    const std::size_t split = static_cast<std::size_t>(limit - paragraph.start);
    // With the text "ab\ncd\nef" and split 4, the backward search finds 2 and the forward search
    // finds 5, so "cd" becomes a paragraph of its own. At split 0 the backward search must be
    // skipped, since split - 1 would wrap round and search the whole text.
    const std::size_t before = split > 0 ? text.rfind(kLineFeed, split - 1) : std::u16string::npos;
    const std::size_t after = text.find(kLineFeed, split);
    for (const std::size_t found : {before, after}) {
        if (found == std::u16string::npos) continue;
        const int offset = paragraph.start + static_cast<int>(found);
        mText.SetText(KVString(kParagraphBreak), KVRangeSpec(offset, offset + 1));
    }
    // The old offsets still fit because the replacements kept the length.
    mText.SetSelection(KVRangeSpec(selection), KVFolioText::CaretDisplay::kHidden);
}
