// The text object's character formats: reading and applying font descriptions.

#include "FolioText/Text/KVFolioText.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/format/TEFormatRanges.h"

namespace {

using namespace KVFolioUtils;

// The view redraws after the text events of an edit; format writes do not draw themselves.
constexpr std::int64_t kFormatDrawMode = 0;

// A field is written unless the range is one run that already has the value throughout.
bool NeedsWrite(bool mixed, bool currentValid, bool equal) {
    // Any one reason is enough. Making a single run bold that is bold throughout gives false,
    // true, true and is skipped; a range over two runs is written even when both are already bold.
    return mixed || !currentValid || !equal;
}

// Whether the range reaches beyond the style run that holds its start.
bool IsMixed(KVFolioText& text, const KVGenericRange<int>& range) {
    KVStyleRunIterator runs(text, KVRangeSpec(range));
    const KVStyleRun* first = runs.Next();
    // With no run to compare against, the range counts as mixed, so the caller writes instead of
    // relying on a comparison.
    if (first == nullptr) return true;
    // A first run from 0 to 10 leaves the range 2 to 8 unmixed but makes 2 to 12 mixed, since 10
    // is less than 12. Neighbouring runs are not compared, so mixed means more than one run, not
    // necessarily different values.
    return first->GetStart() > range.start || first->GetEnd() < range.end;
}

// One style value of the program's own: written, and a change, when it differs.
bool ApplyStyleValue(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range, bool mixed,
                     ProgramStyleBit bit, int current, bool currentValid, int wanted) {
    if (!NeedsWrite(mixed, currentValid, current == wanted)) return false;
    ApplyStyleChangeToRange(document, range, StyleValueChange(bit, wanted), kFormatDrawMode);
    return true;
}

}  // namespace

KVFontDesc KVFolioText::GetFontDesc(const KVRangeSpec& range) {
    // The spec is resolved first, so the read is identified by actual offsets and by the engine's
    // change count. The callback makes the description from the resolved range.
    return mMembers->fontDescReads.Get(
        ResolveRange(range), TextEngine::GetChangeCount(GetEngineRef()),
        [this](const KVGenericRange<int>& resolved) {
            const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
            return ReadFontDesc(&engineRange);
        });
}

KVFontDesc KVFolioText::GetInsertionFontDesc() {
    // Only a caret has an insertion style to report; a highlighted selection is answered from its
    // own text.
    if (!GetSelection().IsEmpty()) return GetFontDesc(KVRangeSpec(GetSelection()));
    // A format applied at a caret changes the insertion style without an edit: the records it
    // names are read each time, the description made again only when they differ.
    Members::InsertionFont& kept = mMembers->insertionFont;
    TextEngine::StyleRecord style;
    TextEngine::FontRecord font;
    TextEngine::GetInsertionFormats(GetEngineRef(), &style, &font);
    // The records are compared byte by byte, so any difference leads to a fresh reading. The made
    // flag covers the first call, when there are no kept records to compare with.
    if (!kept.made || std::memcmp(&kept.style, &style, sizeof style) != 0 ||
        std::memcmp(&kept.font, &font, sizeof font) != 0) {
        kept.style = style;
        kept.font = font;
        // Without a range the engine reads the selection's formats: a caret's are the insertion style's.
        kept.desc = ReadFontDesc(nullptr);
        kept.made = true;
    }
    return kept.desc;
}

// A null range stands for the engine's own selection. Style and font name are read together in one
// call, then each attribute is taken from that reading as a value with a flag telling whether it
// is consistent over the range.
KVFontDesc KVFolioText::ReadFontDesc(const TextEngine::OffsetRange* range) {
    const StyleAndFontReading both = ReadStyleAndFontNameOfRange(GetEngineRef(), range);
    const StyleChange& reading = both.style;
    const AttributeReading<std::string>& name = both.fontName;
    const AttributeReading<int> size = ReadPointSize(reading.style, reading.mask);
    const StyleBitsReading bits = ReadStyleBits(reading.style, reading.mask);
    const AttributeReading<KVColor> textColor = ReadTextColor(reading.style, reading.mask);
    const AttributeReading<KVColor> backColor = ReadBackColor(reading.style, reading.mask);
    const AttributeReading<int> custom = ReadStyleValue(reading.style, reading.mask, kCustomStyleBit);
    const AttributeReading<int> adornment = ReadStyleValue(reading.style, reading.mask, kAdornmentStyleBit);
    const AttributeReading<int> tag = ReadStyleValue(reading.style, reading.mask, kTagNumberBit);

    KVFontDesc desc(KVFontSpec(name.value, size.value, static_cast<std::int32_t>(bits.bits), textColor.value,
                               backColor.value, custom.value, adornment.value, tag.value));
    // The values above are filled in even where the range disagrees with itself. These flags tell
    // which of them hold throughout, and ApplyFontDesc consults them before it trusts a
    // comparison.
    desc.SetFontValid(name.consistent);
    desc.SetSizeValid(size.consistent);
    // Style bits are valid one by one: a range that is bold throughout but italic only in part
    // keeps the bold bit valid and not the italic one.
    desc.SetValidStyles(static_cast<std::int32_t>(bits.consistentBits));
    desc.SetTextColorValid(textColor.consistent);
    desc.SetBackgroundColorValid(backColor.consistent);
    desc.SetCustomStyleValid(custom.consistent);
    desc.SetAdornmentStyleValid(adornment.consistent);
    desc.SetTagNumberValid(tag.consistent);
    return desc;
}

// Writes only the fields that desc marks valid, and of those only the ones that NeedsWrite finds
// necessary. The result tells whether anything was written, and SetFontDesc posts its event on
// that answer.
bool KVFolioText::ApplyFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo) {
    mMembers->fontDescReads.Clear();
    mMembers->paragraphDescReads.Clear();
    const KVGenericRange<int> resolved = ResolveRange(range);
    const TextEngine::OffsetRange engineRange{resolved.start, resolved.end};
    const TextEngine::MemoryRef document = GetEngineRef();
    // The undo step is prepared before the first write, while the range still has its old formats.
    // This happens even when no field turns out to need writing.
    if (undo == UndoRecording::kRecord) mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &engineRange);
    // One reading serves all the comparisons below. It stays usable after the first write because
    // each field is compared only with its own attribute.
    const KVFontDesc current = GetFontDesc(range);
    const bool mixed = IsMixed(*this, resolved);
    bool changed = false;
    // Each attribute is a change of its own; the text is laid out once, after the last.
    KVLayoutBatch layout(*this);

    if (desc.IsFontValid()) {
        // The mapped family is what gets written, so it is also what must be compared. Comparing
        // the requested name would find a difference on each call wherever the mapping changes the
        // name.
        const std::string mapped = KVFontMappingMgr::MappedFamily(desc.GetName());
        if (NeedsWrite(mixed, current.IsFontValid(), current.GetName() == mapped)) {
            WriteFontNameInRange(document, engineRange, mapped, kFormatDrawMode != 0);
            changed = true;
        }
    }
    if (desc.IsSizeValid()) {
        // The sign of a size is dropped: -12 is compared and written as 12.
        const int size = std::abs(desc.GetSize());
        if (NeedsWrite(mixed, current.IsSizeValid(), current.GetSize() == size)) {
            ApplyStyleChangeToRange(document, engineRange, PointSizeChange(size), kFormatDrawMode);
            changed = true;
        }
    }
    if (const auto mask = static_cast<std::uint32_t>(desc.GetValidStyles()); mask != 0) {
        // Bits outside the mask are ignored. With mask 0x3 and style 0x5 the wanted bits are 0x1:
        // the first bit is to be on, the second off, and the third is not touched.
        const auto wanted = static_cast<std::uint32_t>(desc.GetStyle()) & mask;
        const bool known = (static_cast<std::uint32_t>(current.GetValidStyles()) & mask) == mask;
        // The masked bits go out in a single change, so one bit that differs, or whose current
        // state is unknown, is enough to write them all.
        if (NeedsWrite(mixed, known, (static_cast<std::uint32_t>(current.GetStyle()) & mask) == wanted)) {
            ApplyStyleChangeToRange(document, engineRange, StyleBitsChange(wanted, mask), kFormatDrawMode);
            changed = true;
        }
    }
    if (desc.IsTextColorValid() &&
        NeedsWrite(mixed, current.IsTextColorValid(), current.GetTextColor() == desc.GetTextColor())) {
        ApplyStyleChangeToRange(document, engineRange, TextColorChange(desc.GetTextColor()), kFormatDrawMode);
        changed = true;
    }
    if (desc.IsBackgroundColorValid() &&
        NeedsWrite(mixed, current.IsBackgroundColorValid(),
                   current.GetBackgroundColor() == desc.GetBackgroundColor())) {
        ApplyStyleChangeToRange(document, engineRange, BackColorChange(desc.GetBackgroundColor()),
                                kFormatDrawMode);
        changed = true;
    }
    // The compound assignment evaluates the call on its right even when changed is already true. A
    // short-circuiting || with changed on its left would skip the write after an earlier change.
    if (desc.IsCustomStyleValid())
        changed |= ApplyStyleValue(document, engineRange, mixed, kCustomStyleBit, current.GetCustomStyle(),
                                   current.IsCustomStyleValid(), desc.GetCustomStyle());
    // Adornments and production tags are edits like any other: a different value marks the text
    // changed, so that a tagging-only edit is saved.
    if (desc.IsAdornmentStyleValid())
        changed |=
            ApplyStyleValue(document, engineRange, mixed, kAdornmentStyleBit, current.GetAdornmentStyle(),
                            current.IsAdornmentStyleValid(), desc.GetAdornmentStyle());
    if (desc.IsTagNumberValid())
        changed |= ApplyStyleValue(document, engineRange, mixed, kTagNumberBit, current.GetTagNumber(),
                                   current.IsTagNumberValid(), desc.GetTagNumber());
    // Ended explicitly, and not left to the end of the scope, so that the layout is finished
    // before observers hear of the change.
    layout.End();

    if (changed) {
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        const KVSubject* sender = this;
        center.PostNotification(kFontChanged, sender);
        center.PostNotification(kMaxScrollMayHaveChanged, sender);
        // Without undo recording the observers get the font and scroll notifications but not this
        // one.
        if (undo == UndoRecording::kRecord) center.PostNotification(kTextChanged, sender);
    }
    return changed;
}

// The range is resolved before the formats are applied, and that same range goes into the event.
// When ApplyFontDesc writes nothing, no event is posted. The drawing preparation lasts until the
// event has been posted.
void KVFolioText::SetFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo) {
    const KVScopedDrawPrep drawing(mMembers->drawing.GetPane());
    const KVGenericRange<int> resolved = ResolveRange(range);
    if (ApplyFontDesc(desc, range, undo)) PostFormatChangeEvent(resolved);
}

void KVFolioText::PostFormatChangeEvent(const KVGenericRange<int>& range) {
    // Only a range equal to the selection counts as a change at the selection; one that merely
    // overlaps it or lies inside it gets the general event.
    PostTextEvent(range == GetSelection() ? kTextEventChangedAtSelection : kTextEventChanged,
                  EventPosting::kHold);
}
