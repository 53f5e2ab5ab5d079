// The text object's paragraph formats and style sheets.

#include "FolioText/Text/KVFolioText.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Paragraphs/detail/KVFolioParagraphRecords.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"

namespace {

using KVFolioParagraphRecords::kNewPageFlag;
// The view redraws after the text events of an edit; format writes do not draw themselves.
constexpr std::int64_t kFormatDrawMode = 0;

using KVFolioUtils::KVOwnedEngineBlock;

// A one-range list of the engine's, released with the object.
KVOwnedEngineBlock RangeList(TextEngine::MemoryRef document, const KVGenericRange<int>& range) {
    return KVOwnedEngineBlock::RangeList(document, {range.start, range.end});
}

// The width of the page rectangle at the start of the ranges.
std::int64_t PageWidth(TextEngine::MemoryRef document, const KVOwnedEngineBlock& ranges) {
    std::int64_t left = 0;
    std::int64_t right = 0;
    // The two null arguments leave out the indents, so only the page's left and right edges are
    // asked for. Both start at 0, which makes the width 0 if the engine writes neither.
    TextEngine::GetParagraphIndents(document, ranges.Get(), nullptr, nullptr, &left, &right);
    return right - left;
}

// The cast does no range check, so it is only for values known to fit 32 bits.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

void Post(KVFolioText& text, const char* name) {
    const KVSubject* sender = &text;
    KVNotificationCenter::GetInstance().PostNotification(name, sender);
}

// The line height of the style record as the engine measured it.
std::int64_t LineHeightOf(const TextEngine::StyleRecord& style) {
    // Only ascent and descent count: 12 and 4 give 16. Space before is turned from lines into
    // units and back with this same measure, so changing it here changes both directions together.
    return style.ascent + style.descent;
}

// Named style ids are compared and reported without their sign.
std::int32_t UnsignedId(std::int64_t id) {
    // An id of -12 comes out as 12, and 0 stays 0.
    return ToInt32(std::llabs(id));
}

}  // namespace

// ---- Paragraph formats -------------------------------------------------------------------

KVParagraphDesc KVFolioText::GetParagraphDesc(const KVRangeSpec& range) {
    // The read goes through paragraphDescReads, which gets the resolved range, the engine's change
    // count and the function that does the reading. SetParagraphDesc, SetStyleSheetID and
    // SetSpaceBeforeLines clear it before they do anything else. The lambda captures by reference,
    // so it may run only during this call.
    return mMembers->paragraphDescReads.Get(
        ResolveRange(range), TextEngine::GetChangeCount(GetEngineRef()),
        [&](const KVGenericRange<int>& resolved) { return ReadParagraphDesc(range, resolved); });
}

// Needs the range in both forms: the resolved offsets build the engine's range list, while the
// spec itself goes on to GetStyleSheetID, which resolves it again.
KVParagraphDesc KVFolioText::ReadParagraphDesc(const KVRangeSpec& range,
                                               const KVGenericRange<int>& resolved) {
    const TextEngine::MemoryRef document = GetEngineRef();
    const KVOwnedEngineBlock ranges = RangeList(document, resolved);
    // One collection of the paragraphs' records serves the indents and the other fields alike.
    TextEngine::ParagraphFormat format;
    // Besides filling the record and its mask, the call returns the offset at which the page edges
    // are read below.
    const std::int64_t at =
        TextEngine::CollectStyleAttributes(document, ranges.Get(), false, &format.record, &format.mask);
    std::int64_t pageLeft = 0;
    std::int64_t pageRight = 0;
    // When no range list was made, the collected offset is not used and the edges come from
    // GetParagraphIndents with a null list.
    if (ranges.Get()) {
        TextEngine::GetPageEdgesAt(document, at, &pageLeft, &pageRight);
    } else {
        TextEngine::GetParagraphIndents(document, nullptr, nullptr, nullptr, &pageLeft, &pageRight);
    }
    // The page edges go along because the engine's right indent is a distance from the left of the
    // page, while a desc counts it from the right edge (see ApplyIndents).
    return KVFolioParagraphRecords::DescOf(GetStyleSheetID(range), format, pageLeft, pageRight);
}

namespace {

// A field of the wanted format that is valid and not already the range's throughout.
template <class T>
bool Differs(bool wantedValid, T wanted, bool currentValid, T current) {
    // A wanted field that is not valid never differs. A current field that is not valid always
    // does, even if the two values happen to be equal: wanted 10 against a valid 10 is false,
    // against an invalid 10 it is true.
    return wantedValid && (!currentValid || wanted != current);
}

// -1 has every bit set and so selects the whole field; 0 leaves the field as it is. Narrowed to 16
// bits for the alignment, -1 still has every bit set.
std::int64_t MaskOf(bool valid) {
    return valid ? -1 : 0;
}

void ApplyIndents(TextEngine::MemoryRef document, const KVOwnedEngineBlock& ranges,
                  const KVParagraphDesc& desc) {
    // All three indents are filled in, and the mask below picks those that take effect. The right
    // indent is turned into a distance from the left of the page: on a page 500 wide, a right
    // indent of 20 is handed over as 480.
    const TextEngine::ParagraphIndents indents{
        desc.GetLeftIndent(), PageWidth(document, ranges) - desc.GetRightIndent(), desc.GetFirstIndent()};
    const TextEngine::ParagraphIndents mask{MaskOf(desc.IsLeftIndentValid()),
                                            MaskOf(desc.IsRightIndentValid()),
                                            MaskOf(desc.IsFirstIndentValid())};
    TextEngine::SetParagraphIndents(document, ranges.Get(), indents, mask, kFormatDrawMode);
}

void ApplyParagraphFields(TextEngine::MemoryRef document, const KVOwnedEngineBlock& ranges,
                          const KVParagraphDesc& desc) {
    TextEngine::ParagraphRecord record;
    TextEngine::ParagraphRecord mask;
    record.spaceBefore = desc.GetSpaceBefore();
    mask.spaceBefore = MaskOf(desc.IsSpaceBeforeValid());
    record.lineSpacing = desc.GetSpacing();
    mask.lineSpacing = MaskOf(desc.IsSpacingValid());
    record.leading = desc.GetLeading();
    mask.leading = MaskOf(desc.IsLeadingValid());
    record.alignment = static_cast<std::int16_t>(desc.GetAlignment());
    mask.alignment = static_cast<std::int16_t>(MaskOf(desc.IsAlignmentValid()));
    // The flags share one field, so the mask holds just the new-page bit, not -1: the paragraph's
    // other flags must not be overwritten by the zeros in the record.
    record.paragraphFlags = desc.GetNewPage() ? kNewPageFlag : 0;
    mask.paragraphFlags = desc.IsNewPageValid() ? kNewPageFlag : 0;
    TextEngine::ApplyParagraphFormats(document, ranges.Get(), &record, &mask, kFormatDrawMode);
}

}  // namespace

// Writes only what differs from the range's present format, in up to three steps: the style sheet,
// the indents, then the remaining paragraph fields. The style sheet goes first so that the fields
// written after it lie over what the sheet sets.
void KVFolioText::SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) {
    // Cleared before the read below, so that the format compared against comes from the engine and
    // not from an earlier read.
    mMembers->paragraphDescReads.Clear();
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::MemoryRef document = GetEngineRef();
    const KVParagraphDesc current = GetParagraphDesc(range);
    // SetStyleSheetID records its own undo, so none is prepared here.
    if (Differs(desc.IsStyleSheetIDValid(), desc.GetStyleSheetID(), current.IsStyleSheetIDValid(),
                current.GetStyleSheetID()))
        SetStyleSheetID(desc.GetStyleSheetID(), range);

    const KVOwnedEngineBlock ranges = RangeList(document, resolved);
    const TextEngine::OffsetRange changed{resolved.start, resolved.end};
    // The indents form one group, with one undo record and one engine call. If a single indent
    // differs, all the valid ones are written again; if none does, the group leaves no undo
    // record.
    if (Differs(desc.IsFirstIndentValid(), desc.GetFirstIndent(), current.IsFirstIndentValid(),
                current.GetFirstIndent()) ||
        Differs(desc.IsLeftIndentValid(), desc.GetLeftIndent(), current.IsLeftIndentValid(),
                current.GetLeftIndent()) ||
        Differs(desc.IsRightIndentValid(), desc.GetRightIndent(), current.IsRightIndentValid(),
                current.GetRightIndent())) {
        // The undo is prepared before the write, while the range still has its old format.
        mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &changed);
        ApplyIndents(document, ranges, desc);
    }
    // The second group works like the first: a desc that changes just the alignment prepares undo
    // here once and skips the indents.
    if (Differs(desc.IsSpaceBeforeValid(), desc.GetSpaceBefore(), current.IsSpaceBeforeValid(),
                current.GetSpaceBefore()) ||
        Differs(desc.IsLeadingValid(), desc.GetLeading(), current.IsLeadingValid(), current.GetLeading()) ||
        Differs(desc.IsSpacingValid(), desc.GetSpacing(), current.IsSpacingValid(), current.GetSpacing()) ||
        Differs(desc.IsAlignmentValid(), desc.GetAlignment(), current.IsAlignmentValid(),
                current.GetAlignment()) ||
        Differs(desc.IsNewPageValid(), desc.GetNewPage(), current.IsNewPageValid(), current.GetNewPage())) {
        mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &changed);
        ApplyParagraphFields(document, ranges, desc);
    }
    // Posted even when no field differed, so a receiver cannot take it as proof of a change.
    Post(*this, KVFolioText::kMaxScrollMayHaveChanged);
}

// ---- Style sheets ------------------------------------------------------------------------

KVStyleSheetID KVFolioText::GetStyleSheetID(const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    TextEngine::RunWalker walker;
    // The walker is opened with paragraphs because a style sheet has two halves, a character style
    // and a paragraph style, and both ids are needed.
    TextEngine::OpenRunWalker(GetEngineRef(), resolved.start, &walker, TextEngine::WalkerParagraphs::kWith);
    const KVStyleSheetID styleSheet = KVFolioParagraphRecords::StyleSheetAt(walker, resolved.end);
    // Each opened walker has to be closed; the style sheet is read out before that.
    TextEngine::CloseRunWalker(&walker);
    return styleSheet;
}

// Finds the style record that the document's current style index points to and gives its named
// style id without the sign. The answer is 0 when there is no style table or the index lies
// outside it.
std::int32_t KVFolioText::GetTypingStyleID() {
    const TextEngine::MemoryLock lock(GetEngineRef());
    const TextEngine::Document* doc = lock.As<TextEngine::Document>();
    if (doc->styles == nullptr) return 0;
    const std::int64_t count = TextEngine::GetRecordCount(doc->styles);
    // With 3 records, the indexes 0 to 2 pass, while -1 and 3 give 0. The check comes before the
    // table is locked and indexed.
    if (doc->currentStyleIndex < 0 || doc->currentStyleIndex >= count) return 0;
    const TextEngine::MemoryLock styles(doc->styles);
    return UnsignedId(styles.As<TextEngine::StyleRecord>()[doc->currentStyleIndex].namedStyleId);
}

// Works only at a caret; with a range selected it changes nothing. Just the character half of the
// style sheet is applied, so the paragraph keeps its paragraph style.
void KVFolioText::SetTypingStyleSheet(const KVStyleSheetID& id) {
    const KVGenericRange<int> selection = GetSelection();
    if (!selection.IsCaret()) return;
    const TextEngine::OffsetRange caret{selection.start, selection.start};
    TextEngine::ApplyNamedStyle(GetEngineRef(), &caret, static_cast<std::int16_t>(id.GetStyleID()), 0);
}

// Applies the two halves of the style sheet one after the other, the character style and then the
// paragraph style, each with its own undo record. The pane stays prepared for drawing across both.
void KVFolioText::SetStyleSheetID(const KVStyleSheetID& id, const KVRangeSpec& range) {
    mMembers->paragraphDescReads.Clear();
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane(), mMembers->drawing.ChangeArming());
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    TextEngine::ApplyNamedStyle(GetEngineRef(), &engineRange, static_cast<std::int16_t>(id.GetStyleID()),
                                kFormatDrawMode);
    // This record is taken between the two writes, so it holds the range with the new character
    // style and the old paragraph style.
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    TextEngine::ApplyNamedParagraphStyle(
        GetEngineRef(), &engineRange, static_cast<std::int16_t>(id.GetParagraphStyleID()), kFormatDrawMode);
}

// Cuts the range's links to named styles in two passes, characters and then paragraphs. The id is
// the one field set in each mask, so the formatting that the style sheets gave stays in the text.
void KVFolioText::ClearStyleSheets(const KVRangeSpec& range) {
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane(), mMembers->drawing.ChangeArming());
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    NotifyPane(resolved.start, resolved.end);
    KVFolioUtils::StyleChange unlinked;
    // Id 0 stands for no named style; LineHeightAt reads it the same way.
    unlinked.style.namedStyleId = 0;
    unlinked.mask.namedStyleId = -1;
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    KVFolioUtils::ApplyStyleChangeToRange(GetEngineRef(), engineRange, unlinked, kFormatDrawMode);

    const KVOwnedEngineBlock ranges = RangeList(GetEngineRef(), resolved);
    TextEngine::ParagraphRecord record;
    TextEngine::ParagraphRecord mask;
    record.namedParagraphStyleId = 0;
    mask.namedParagraphStyleId = -1;
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    TextEngine::ApplyParagraphFormats(GetEngineRef(), ranges.Get(), &record, &mask, kFormatDrawMode);
}

// ---- Defining style sheets ---------------------------------------------------------------

namespace {

// This is the number of a bit, not a mask: SetCharacterFormat compares it with its loop counter.
constexpr int kCustomStyleValue = KVFolioUtils::kCustomStyleBit;
constexpr int kStyleValueBits = 32;

// DefaultRecords fills this by position, so the order of the fields has to match its return
// statement.
struct StyleSheetRecords {
    TextEngine::FontRecord font;
    TextEngine::StyleRecord style;
    TextEngine::ParagraphRecord paragraph;
};

// The defaults are copied out while the document is locked, so the result can be used and changed
// after the lock is gone. Whatever a style sheet's specs do not set keeps the engine's default.
StyleSheetRecords DefaultRecords(TextEngine::MemoryRef document) {
    const TextEngine::MemoryLock lock(document);
    const TextEngine::EngineGlobals* globals = lock.As<TextEngine::Document>()->globals;
    return {globals->defaultFont, globals->defaultStyle, globals->defaultParagraph};
}

// The engine's font name carries its length in front: a mapped name of "Arial" is stored as 5,
// then its five units, then zeros. A name longer than kFontNameMaxLength is cut there, which keeps
// the copy inside the array.
void SetFontName(TextEngine::FontRecord& font, const std::string& name) {
    const std::u16string units = KVString(KVFontMappingMgr::MappedFamily(name)).ToUTF16();
    const std::size_t length = std::min<std::size_t>(units.size(), TextEngine::kFontNameMaxLength);
    std::fill(std::begin(font.name), std::end(font.name), 0);
    font.name[0] = static_cast<std::uint16_t>(length);
    std::copy_n(units.begin(), length, font.name + 1);
}

// Every style bit but the custom style's slot sets its style value on or off.
void SetCharacterFormat(TextEngine::StyleRecord& style, const KVFontSpec& font) {
    // The size is 16.16 fixed point: 12 becomes 786432. It is widened before the shift so that a
    // large size does not overflow an int, and a negative size counts as its absolute value.
    style.pointSize = static_cast<std::int64_t>(std::abs(font.GetSize())) << 16;
    const auto bits = static_cast<std::uint32_t>(font.GetStyle());
    for (int bit = 0; bit < kStyleValueBits; ++bit) {
        // The skipped slot keeps the value that came with the default record.
        if (bit == kCustomStyleValue) continue;
        // The shift binds tighter than the &, so one bit is tested at a time: with bits 0 and 2
        // set, slots 0 and 2 get -1 and the others 0, the custom slot aside.
        style.styleValues[bit] = (bits >> bit & 1u) != 0 ? -1 : 0;
    }
    style.textColor = KVFolioUtils::ColorToEngineColor(font.GetTextColor());
}

// Space before is given in lines of the style sheet's font.
void SetParagraphFormat(TextEngine::ParagraphRecord& record, const KVParagraphSpec& spec,
                        std::int64_t pageWidth, std::int64_t lineHeight) {
    record.alignment = static_cast<std::int16_t>(spec.GetAlignment());
    record.lineSpacing = spec.GetSpacing();
    record.leftIndent = spec.GetLeftIndent();
    // As in ApplyIndents, the right indent is stored from the left of the page: 500 wide with an
    // indent of 20 gives 480.
    record.rightIndent = pageWidth - spec.GetRightIndent();
    record.firstIndent = spec.GetFirstIndent();
    record.leading = spec.GetLeading();
    // Two lines of a font 16 high give 32. A line height of 0, the fallback for a style that is
    // not found, gives no space before at all.
    record.spaceBefore = lineHeight * spec.GetSpaceBefore();
    // Just the new-page bit is set or cleared, so the other flags of the default record survive.
    // The ~ works on an int, hence the cast back to 16 bits.
    if (spec.GetNewPage())
        record.paragraphFlags |= kNewPageFlag;
    else
        record.paragraphFlags &= static_cast<std::uint16_t>(~kNewPageFlag);
}

// Reads the style back from the document, because the height comes from the ascent and descent in
// the stored record. The style must therefore be added or changed before this is called.
std::int64_t LineHeightOfNamedStyle(TextEngine::MemoryRef document, std::int16_t id, std::int64_t fallback) {
    TextEngine::StyleRecord named;
    if (!TextEngine::GetNamedStyle(document, id, &named)) return fallback;
    return LineHeightOf(named);
}

}  // namespace

// An empty style sheet id adds a new style sheet and writes its id into the caller's paragraph
// spec. A spec that already has an id changes that sheet in place with kReplace, and otherwise
// nothing is defined.
void KVFolioText::DefineStyleSheet(const KVFontSpec& font, KVParagraphSpec& paragraph,
                                   Redefinition redefine) {
    const TextEngine::MemoryRef document = GetEngineRef();
    StyleSheetRecords records = DefaultRecords(document);
    SetFontName(records.font, font.GetName());
    SetCharacterFormat(records.style, font);
    const KVStyleSheetID id = paragraph.GetStyleSheetID();
    // Asked only where a format is set: the page of offset 0 is known once the first block is laid
    // out, and a text being read defines the styles it already has (nothing to lay out for).
    const auto pageWidth = [document] { return PageWidth(document, RangeList(document, {0, 0})); };

    if (id.IsEmpty()) {
        const std::int64_t width = pageWidth();
        // The character style has to be stored first, since the paragraph format on the next line
        // needs its line height.
        const std::int16_t styleId = TextEngine::AddNamedStyle(document, &records.style, &records.font);
        SetParagraphFormat(records.paragraph, paragraph, width, LineHeightOfNamedStyle(document, styleId, 0));
        const std::int16_t paragraphId = TextEngine::AddNamedParagraphStyle(document, &records.paragraph);
        // With the id in the spec, a later call with the same spec redefines or skips this sheet
        // instead of adding another.
        paragraph.SetStyleSheetID(KVStyleSheetID(styleId, paragraphId, true));
    } else if (redefine == Redefinition::kReplace) {
        const std::int64_t width = pageWidth();
        const auto styleId = static_cast<std::int16_t>(id.GetStyleID());
        // The character and the paragraph format change the same paragraphs: they are laid out
        // and paginated once, after both.
        KVLayoutBatch layout(*this);
        // Changed before the paragraph format is built, so that the space before is counted in
        // lines of the new font.
        TextEngine::ChangeNamedStyle(document, styleId, &records.style, &records.font, kFormatDrawMode);
        SetParagraphFormat(records.paragraph, paragraph, width, LineHeightOfNamedStyle(document, styleId, 0));
        TextEngine::ChangeNamedParagraphStyle(document, static_cast<std::int16_t>(id.GetParagraphStyleID()),
                                              &records.paragraph, kFormatDrawMode);
        // The batch ends before the notifications below are posted.
        layout.End();
    }
    // Both notifications go out in every case, even when an existing sheet was left as it was.
    Post(*this, KVFolioText::kParagraphStyleChanged);
    Post(*this, KVFolioText::kMaxScrollMayHaveChanged);
}

// ---- Space before in lines -----------------------------------------------------------------

int KVStyleSheetParagraphs::GetSpaceBeforeLines(const KVRangeSpec& range) {
    return SpaceBeforeInLines(mText.GetParagraphDesc(range).GetSpaceBefore(), range);
}

// The overloads let a caller that already has the space before, or the style sheet too, pass it in
// instead of having it read again.
int KVStyleSheetParagraphs::SpaceBeforeInLines(int spaceBefore, const KVRangeSpec& range) {
    return SpaceBeforeInLines(spaceBefore, range, mText.GetStyleSheetID(range));
}

int KVStyleSheetParagraphs::SpaceBeforeInLines(int spaceBefore, const KVRangeSpec& range,
                                               const KVStyleSheetID& styleSheet) {
    const std::int64_t lineHeight = LineHeightAt(range, styleSheet);
    // Keeps the division below from a zero line height and answers 0 lines instead.
    if (lineHeight <= 0) return 0;
    // Whole lines only: a space of 40 over a line height of 16 gives 2.
    return ToInt32(spaceBefore / lineHeight);
}

// The position serves just to find the line height; the space is set on the selection. Three lines
// at a height of 16 set a space of 48.
void KVStyleSheetParagraphs::SetSpaceBeforeLines(int lines, const KVPositionSpec& position) {
    mText.mMembers->paragraphDescReads.Clear();
    const std::int64_t lineHeight = LineHeightAt(KVRangeSpec(&position));
    mText.SetParagraphDesc(KVParagraphDesc::MakeSpaceBefore(ToInt32(lines * lineHeight)),
                           KVSelectionRangeSpec());
}

std::int64_t KVStyleSheetParagraphs::LineHeightAt(const KVRangeSpec& range) {
    return LineHeightAt(range, mText.GetStyleSheetID(range));
}

// Takes the height from the style sheet's named style when there is one, so that it matches the
// unit DefineStyleSheet used for the space before.
std::int64_t KVStyleSheetParagraphs::LineHeightAt(const KVRangeSpec& range,
                                                  const KVStyleSheetID& styleSheet) {
    const std::int16_t styleId = static_cast<std::int16_t>(styleSheet.GetStyleID());
    TextEngine::StyleRecord named;
    // Id 0 means no named style and is not looked up. An id the document does not know falls
    // through as well.
    if (styleId != 0 && TextEngine::GetNamedStyle(mText.GetEngineRef(), styleId, &named))
        return LineHeightOf(named);
    // Without a named style, the height comes from the style read from the range itself.
    const KVGenericRange<int> resolved = mText.ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    return LineHeightOf(KVFolioUtils::ReadStyleOfRange(mText.GetEngineRef(), engineRange).style);
}
