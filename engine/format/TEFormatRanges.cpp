// Reading the style and font of a range or of the selection, and applying partial character
// formats to it.

#include "engine/format/TEFormatRanges.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEStyleValues.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/text/TEOffsetQueries.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

using detail::CharacterRangeList;
using detail::InsertionOffset;
using detail::ReadRangeList;

// The bytes of a font name compared as the name part of a font mask while runs are walked.
constexpr std::size_t kComparedNameBytes = 64;
// The bytes set or cleared in a name mask, 64 units of 16 bits, against the 32 units that are
// compared.
constexpr std::size_t kNameMaskBytes = 128;

// The ranges of a character format's list (the list is disposed), with the text length.
std::vector<OffsetRange> TakeCharacterRanges(MemoryRef document, const OffsetRange* range, bool* haveList) {
    // No list stands for a caret or an empty range. *haveList keeps that case apart from a list
    // that yields no ranges, because both return an empty vector.
    MemoryRef list = CharacterRangeList(document, range);
    *haveList = list != nullptr;
    if (!list) return {};
    MemoryLock lock(document);
    // The ranges are copied out before the list is disposed, so callers own plain values and have
    // nothing to release.
    std::vector<OffsetRange> ranges = ReadRangeList(list, lock.As<Document>()->textLength);
    DisposeMemory(list);
    return ranges;
}

// Calls visit(styleIndex) for every style run meeting the ranges, in order.
template <typename Visit>
void VisitStyleRuns(MemoryRef document, const std::vector<OffsetRange>& ranges, Visit visit) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    for (const OffsetRange& range : ranges) {
        // The walker takes a plain function and a context pointer. The lambda therefore captures
        // nothing and gets the visitor through the context. A style used by several runs is
        // visited once for each of them.
        auto call = [](void* context, FormatRun* run, std::int64_t) {
            (*static_cast<Visit*>(context))(run->recordIndex);
        };
        ForEachRun(doc, RunKind::kStyle, &visit, call, range.start, range.end);
    }
}

// The style index the insertion point reads: the insertion style, or with a given empty range
// the style of the run holding its start.
std::int64_t InsertionPointStyle(MemoryRef document, const OffsetRange* range) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // The insertion style belongs to the selection's caret. A given range instead reads the run at
    // its start, clamped to the text.
    if (!range) return doc->currentStyleIndex;
    return FindStyleRun(document, ClampOffset(doc, range->start), nullptr).recordIndex;
}

// Folds one record into the result: the first one is copied (without merge), later ones are
// merged into the mask.
template <typename Record>
void Fold(const Record& record, bool merge, bool* first, Record* out, Record* mask, FormatKind kind) {
    // Without merge the first record becomes the result and the mask stays all ones. Later records
    // clear what differs: sizes 12, 12 and 14 leave 12 in out with the size mask cleared by the
    // third. With merge, out is the caller's pattern, so even the first record is compared and not
    // copied.
    if (!merge && *first) {
        *out = record;
    } else {
        MergeFormats(&record, out, mask, kind,
                     merge ? MergeMode::kSetWhereEqual : MergeMode::kClearWhereDifferent);
    }
    *first = false;
}

FontRecord FontOfStyle(MemoryRef document, std::int64_t styleIndex) {
    StyleRecord style;
    // Fonts hang on styles, not on runs, so a run's font takes two look-ups: the style record,
    // then the font at its fontIndex.
    GetStyleRecord(document, styleIndex, &style);
    FontRecord font;
    GetFontRecord(document, style.fontIndex, &font);
    return font;
}

// Handles the name as one unit beside the field merge. With merge it can only set the mask and
// without merge only clear it, so a difference found once isn't undone by a later run with an
// equal name.
void FoldFontName(const FontRecord& font, bool merge, const FontRecord& out, FontRecord* mask) {
    const bool equal = std::memcmp(font.name, out.name, kComparedNameBytes) == 0;
    if (merge && equal) std::memset(mask->name, 0xFF, kNameMaskBytes);
    if (!merge && !equal) std::memset(mask->name, 0, kNameMaskBytes);
}

void ReportAltName(FontRecord* font) {
    // Changes the record handed in, which is a copy read from the table or the caller's result.
    if (font->fontFlags & kFontAltNameReported)
        std::copy(std::begin(font->altName), std::end(font->altName), font->name);
}

void SetWholeName(std::uint16_t (&mask)[kFontNameUnits]) {
    std::memset(mask, 0xFF, kNameMaskBytes);
}

void ApplyFontIndex(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                    const StyleRecord* styleMask, std::int64_t fontIndex, std::int64_t drawMode) {
    StyleRecord values = style ? *style : StyleRecord{};
    StyleRecord mask;
    if (styleMask) {
        mask = *styleMask;
    } else {
        // Without a style mask no field of the style is selected, and the font index set below is
        // the only change.
        FillStyle(&mask, 0);
    }
    // The index is narrowed to 16 bits, and the -1 used for a font without names survives that. In
    // the mask -1 means all bits set, which selects the field. ApplyStyleChange is called directly
    // because SetStyleInfo would take the font index out of the mask again.
    values.fontIndex = static_cast<std::int16_t>(fontIndex);
    mask.fontIndex = -1;
    ApplyStyleChange(document, range, &values, &mask, drawMode);
}

// The starting point for setters of a single field: nothing is selected until the caller sets that
// field's mask.
StyleRecord NoStyleMask() {
    StyleRecord mask;
    FillStyle(&mask, 0);
    return mask;
}

std::int64_t DrawModeOf(bool draw) {
    return draw ? 1 : 0;
}

void ApplyColor(MemoryRef document, const PlatformColor& color, const OffsetRange* range, bool draw,
                bool back) {
    StyleRecord values;
    StyleRecord mask = NoStyleMask();
    // References to the chosen pair let one body serve both colours. The other colour's mask stays
    // zero, so it is left alone.
    Color& value = back ? values.backColor : values.textColor;
    Color& masked = back ? mask.backColor : mask.textColor;
    value = ColorFromPlatform(color);
    // The fourth component is selected too, so the 0 that ColorFromPlatform puts there replaces
    // the old one.
    masked = Color{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    SetStyleInfo(document, range, &values, &mask, DrawModeOf(draw));
}

bool ReadColor(MemoryRef document, PlatformColor* out, bool back) {
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(document, nullptr, false, &style, &mask);
    const Color& value = back ? style.backColor : style.textColor;
    const Color& masked = back ? mask.backColor : mask.textColor;
    if (out) *out = ColorToPlatform(value);
    // One channel that differs between runs makes the colour inconsistent. The fourth component
    // isn't asked, and *out holds the first run's colour even when the answer is false.
    return masked.red != 0 && masked.green != 0 && masked.blue != 0;
}

}  // namespace

Color ColorFromPlatform(const PlatformColor& color) {
    auto component = [](double value) {
        // Values outside 0 to 1 are clamped first, so the product always fits 16 bits. The
        // fraction is cut off: 0.5 gives 32767.5 and is stored as 32767.
        return static_cast<std::uint16_t>(std::clamp(value, 0.0, 1.0) * 0xFFFF);
    };
    return Color{component(color.red), component(color.green), component(color.blue), 0};
}

PlatformColor ColorToPlatform(const Color& color) {
    // Alpha isn't kept by the conversion to engine colours, so it is reported as 1 whatever the
    // fourth component holds.
    return PlatformColor{color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0, 1.0};
}

// ---- Reading -------------------------------------------------------------------------------

std::int64_t GetStyleInfo(MemoryRef document, const OffsetRange* range, bool merge, StyleRecord* out,
                          StyleRecord* mask) {
    if (!document || !out || !mask) return 0;
    if (!merge) FillStyle(out, 0);
    // The two modes start from opposite ends: without merge the mask is full and differences clear
    // it, with merge it is empty and equal fields set it. out must not be cleared with merge,
    // since it holds the pattern to compare with.
    FillStyle(mask, merge ? 0 : 0xFF);
    bool haveList = false;
    const std::vector<OffsetRange> ranges = TakeCharacterRanges(document, range, &haveList);
    bool first = true;
    if (!haveList) {
        StyleRecord style;
        GetStyleRecord(document, InsertionPointStyle(document, range), &style);
        Fold(style, merge, &first, out, mask, FormatKind::kStyle);
        MemoryLock lock(document);
        return range ? ClampOffset(lock.As<Document>(), range->start) : InsertionOffset(lock.As<Document>());
    }
    VisitStyleRuns(document, ranges, [&](std::int64_t index) {
        StyleRecord style;
        GetStyleRecord(document, index, &style);
        Fold(style, merge, &first, out, mask, FormatKind::kStyle);
    });
    // A list without ranges visits no run: the mask keeps its starting fill and the answer is 0.
    return ranges.empty() ? 0 : ranges.front().start;
}

std::int64_t GetFontInfo(MemoryRef document, const OffsetRange* range, bool merge, FontRecord* out,
                         FontRecord* mask) {
    if (!document || !out || !mask) return 0;
    if (!merge) FillFont(out, 0);
    FillFont(mask, merge ? 0 : 0xFF);
    bool haveList = false;
    const std::vector<OffsetRange> ranges = TakeCharacterRanges(document, range, &haveList);
    bool first = true;
    if (!haveList) {
        MemoryLock lock(document);
        // A given empty range reads the insertion style here as well, while GetStyleInfo reads the
        // run at the range's start.
        FontRecord font = FontOfStyle(document, lock.As<Document>()->currentStyleIndex);
        // At a caret the second name is put in place before the fold, so with merge it is the name
        // compared with the caller's pattern. Over ranges the stored names are compared and the
        // result is changed at the end.
        ReportAltName(&font);
        Fold(font, merge, &first, out, mask, FormatKind::kFont);
        return InsertionOffset(lock.As<Document>());
    }
    VisitStyleRuns(document, ranges, [&](std::int64_t index) {
        const FontRecord font = FontOfStyle(document, index);
        // Has to be read before Fold, which clears first.
        const bool wasFirst = first;
        Fold(font, merge, &first, out, mask, FormatKind::kFont);
        // Without merge the first font has just been copied to out, so comparing its name would
        // tell nothing. With merge out is the caller's, and every font is compared.
        if (merge || !wasFirst) FoldFontName(font, merge, *out, mask);
    });
    ReportAltName(out);
    return ranges.empty() ? 0 : ranges.front().start;
}

void GetStyleAndFontInfo(MemoryRef document, const OffsetRange* range, StyleRecord* style,
                         StyleRecord* styleMask, FontRecord* font, FontRecord* fontMask) {
    if (!document || !style || !styleMask || !font || !fontMask) return;
    bool haveList = false;
    const std::vector<OffsetRange> ranges = TakeCharacterRanges(document, range, &haveList);
    if (!haveList) {
        // The insertion point's formats: each query reads its own.
        GetStyleInfo(document, range, false, style, styleMask);
        GetFontInfo(document, range, false, font, fontMask);
        return;
    }
    // These fills repeat what the two separate queries do without merge, so that one walk gives
    // the same kind of result.
    FillStyle(style, 0);
    FillStyle(styleMask, 0xFF);
    FillFont(font, 0);
    FillFont(fontMask, 0xFF);
    // Style and font each need their own flag, because each Fold clears the one it is given and
    // the first record of both kinds has to be copied.
    bool firstStyle = true;
    bool firstFont = true;
    VisitStyleRuns(document, ranges, [&](std::int64_t index) {
        StyleRecord record;
        GetStyleRecord(document, index, &record);
        Fold(record, false, &firstStyle, style, styleMask, FormatKind::kStyle);
        FontRecord runFont;
        GetFontRecord(document, record.fontIndex, &runFont);
        const bool wasFirst = firstFont;
        Fold(runFont, false, &firstFont, font, fontMask, FormatKind::kFont);
        if (!wasFirst) FoldFontName(runFont, false, *font, fontMask);
    });
    // Comes after the walk, because the comparisons above need the stored name of the first font
    // in *font.
    ReportAltName(font);
}

void GetInsertionFormats(MemoryRef document, StyleRecord* style, FontRecord* font) {
    if (!document || !style || !font) return;
    std::int64_t index = 0;
    {
        // The lock covers only the reading of the index; the look-ups below take the document
        // reference.
        MemoryLock lock(document);
        index = lock.As<Document>()->currentStyleIndex;
    }
    GetStyleRecord(document, index, style);
    GetFontRecord(document, style->fontIndex, font);
}

std::uint32_t GetStyleBits(MemoryRef document, std::uint32_t* outBits, std::uint32_t* outValid) {
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(document, nullptr, false, &style, &mask);
    // The mask goes through the same conversion as the style, so bit k of valid belongs to the
    // same slot as bit k of the style's bits.
    const std::uint32_t valid = StyleBitsToMask(&mask);
    if (outBits) *outBits = StyleBitsToMask(&style);
    if (outValid) *outValid = valid;
    return valid;
}

bool GetPointSize(MemoryRef document, std::int16_t* out) {
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(document, nullptr, false, &style, &mask);
    // The size is a signed number with 16 fraction bits in the low half of the field, so the upper
    // half is dropped and the sign taken from bit 31.
    const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(style.pointSize & 0xFFFFFFFF));
    // Adding half a point before the shift rounds: 12.5 points are 0xC8000, which becomes 0xD0000
    // and gives 13. The sum is made in 64 bits so that it can't overflow for the largest sizes.
    if (out) *out = static_cast<std::int16_t>((static_cast<std::int64_t>(size) + 0x8000) >> 16);
    return mask.pointSize != 0;
}

bool GetTextColor(MemoryRef document, PlatformColor* out) {
    return ReadColor(document, out, false);
}

bool GetBackColor(MemoryRef document, PlatformColor* out) {
    return ReadColor(document, out, true);
}

bool GetFontName(MemoryRef document, std::uint16_t (&outName)[kFontNameUnits]) {
    FontRecord font;
    FontRecord mask;
    GetFontInfo(document, nullptr, false, &font, &mask);
    std::copy(std::begin(font.name), std::end(font.name), outName);
    // One unit speaks for the whole name, because FoldFontName clears the name's mask as a block
    // when two names differ.
    return mask.name[0] != 0;
}

std::int64_t GetStyleClassFlagsAt(MemoryRef document, std::int64_t offset, OffsetRange* out) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    offset = ClampOffset(doc, offset);
    std::uint16_t style = 0;
    {
        const RunList list(doc, RunKind::kStyle);
        const std::int64_t index = list.Find(offset);
        style = list.RecordIndex(index);
        if (out) {
            // The last run ends at the text length, and a next run that starts beyond the text is
            // cut to it.
            const std::int64_t next = index + 1 < list.Count() ? list.Start(index + 1) : doc->textLength;
            *out = {list.Start(index), std::min(next, doc->textLength)};
        }
    }
    StyleRecord record;
    GetStyleRecord(document, style, &record);
    return record.classFlags;
}

// ---- Applying ------------------------------------------------------------------------------

void ApplyStyleChange(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                      const StyleRecord* mask, std::int64_t drawMode) {
    if (!document || !style || !mask) return;
    // The edit's kind is left at its default, which stands for masked fields;
    // ChangeStyleClassFlags sets the other kind. The edit just points to the caller's records, so
    // they must live until the call returns.
    detail::StyleEdit edit;
    edit.style = style;
    edit.mask = mask;
    detail::ApplyStyleEdit(document, range, edit, drawMode);
}

void SetStyleInfo(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                  const StyleRecord* mask, std::int64_t drawMode) {
    if (!style || !mask) return;
    // Works on a copy, so the caller's mask keeps its font index.
    StyleRecord withoutFont = *mask;
    withoutFont.fontIndex = 0;
    ApplyStyleChange(document, range, style, &withoutFont, drawMode);
}

void SetFontInfo(MemoryRef document, const OffsetRange* range, const FontRecord* font, FontRecord* fontMask,
                 std::int64_t drawMode) {
    if (!document || !font || !fontMask) return;
    FontRecord built;
    // Font record 0 is the base: fields outside the mask come from it and not from the fonts the
    // runs have now. One record is built for the whole range, so all its runs end up with the same
    // font.
    GetFontRecord(document, 0, &built);
    // The first unit decides for the whole name, so a name is never mixed from two fonts. The
    // widening is done in the caller's fontMask, which therefore comes back changed.
    if (fontMask->name[0] != 0) {
        SetWholeName(fontMask->name);
    } else {
        std::fill(std::begin(built.name), std::end(built.name), std::uint16_t{0});
    }
    if (fontMask->altName[0] == 0)
        std::fill(std::begin(built.altName), std::end(built.altName), std::uint16_t{0});
    SetWholeName(fontMask->altName);
    CopyMasked(&built, *font, *fontMask);
    // The test comes before the look-up, so a font without any name adds nothing to the font
    // table.
    const std::int64_t index = FontNamesEmpty(built) ? -1 : FindOrAddFont(document, &built);
    ApplyFontIndex(document, range, nullptr, nullptr, index, drawMode);
}

void SetFontAndStyleInfo(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                         const StyleRecord* styleMask, const FontRecord* font, FontRecord* fontMask,
                         std::int64_t drawMode) {
    if (!document || !style || !styleMask || !font || !fontMask) return;
    FontRecord built;
    GetFontRecord(document, 0, &built);
    // A name left out of the mask stays that of font record 0 here, where SetFontInfo empties it.
    if (fontMask->name[0] != 0) {
        built.fontFlags |= kFontPrepared;
        SetWholeName(fontMask->name);
    }
    CopyMasked(&built, *font, *fontMask);
    const std::int64_t index = FontNamesEmpty(built) ? -1 : FindOrAddFont(document, &built);
    // Style and font go out as one edit, so the runs are changed and redrawn once for both.
    ApplyFontIndex(document, range, style, styleMask, index, drawMode);
}

void SetFontName(MemoryRef document, const std::uint16_t* countedName, const OffsetRange* range, bool draw) {
    if (!countedName) return;
    FontRecord font;
    FillFont(&font, 0);
    // The length word is cut before anything is copied, and the cut value is stored: a count of
    // 200 becomes 62. Units after the name stay zero from the fill.
    const std::int64_t length = std::min<std::int64_t>(countedName[0], kFontNameMaxLength);
    font.name[0] = static_cast<std::uint16_t>(length);
    std::copy(countedName + 1, countedName + 1 + length, font.name + 1);
    FontRecord mask;
    // Every field is selected, so the zeros in the rest of font are applied along with the name.
    FillFont(&mask, 0xFF);
    SetFontInfo(document, range, &font, &mask, DrawModeOf(draw));
}

void SetPointSize(MemoryRef document, std::int16_t points, const OffsetRange* range, bool draw) {
    StyleRecord values;
    StyleRecord mask = NoStyleMask();
    // Builds the form GetPointSize reads: 12 points become 0x000C0000. Going through 32 unsigned
    // bits keeps the upper half zero for negative sizes too, so -1 is stored as 0xFFFF0000.
    values.pointSize =
        static_cast<std::int64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(points) << 16));
    mask.pointSize = -1;
    SetStyleInfo(document, range, &values, &mask, DrawModeOf(draw));
}

void SetTextColor(MemoryRef document, const PlatformColor& color, const OffsetRange* range, bool draw) {
    ApplyColor(document, color, range, draw, false);
}

void SetBackColor(MemoryRef document, const PlatformColor& color, const OffsetRange* range, bool draw) {
    ApplyColor(document, color, range, draw, true);
}

void ChangeStyleClassFlags(MemoryRef document, const OffsetRange* range, std::int64_t andMask,
                           std::int64_t orMask, std::int64_t drawMode) {
    if (!document) return;
    // The and mask is applied before the or mask, so a bit in both ends up set. Flags 0x0A00 with
    // an and mask that clears 0x200 and an or mask of 1 become 0x0801.
    detail::StyleEdit edit;
    edit.kind = detail::StyleEdit::Kind::kClassFlags;
    edit.andMask = andMask;
    edit.orMask = orMask;
    detail::ApplyStyleEdit(document, range, edit, drawMode);
}

bool AnyStyleHasValue(MemoryRef document, int valueIndex) {
    // The range check also keeps the shift at the end within the bits of the memo.
    if (!document || valueIndex < 0 || valueIndex >= kStyleSlotCount) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->styles) return false;
    // Asked for each report of lines laid out anew: the table is read again only once it changed.
    StyleValuesMemo& memo = doc->styleValuesMemo;
    // The stamp identifies the state of the style table. An equal stamp means that the bits
    // gathered earlier still hold, for any value index.
    const StyleTableStamp stamp = StyleTableStampOf(*doc);
    if (memo.stamp != stamp) {
        MemoryLock styles(doc->styles);
        const StyleRecord* records = styles.As<StyleRecord>();
        std::uint32_t values = 0;
        // The bits of all records are joined, so one pass answers for every index: joined bits 101
        // say yes for 0 and 2 and no for 1. The memo is stored under the stamp whose count bounded
        // the loop.
        for (std::int64_t i = 0; i < stamp.count; ++i) values |= StyleBitsToMask(&records[i]);
        memo = StyleValuesMemo{stamp, values};
    }
    return (memo.values >> valueIndex) & 1u;
}

}  // namespace TextEngine
