// The field tables of the engine document stream's records, in stream order.

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TELinkLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEWriteDocument.h"
#include "engine/stream/detail/TEStreamFields.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <cstring>
#include <string>

// An entry for the member (or element) `path` of the table's record type R, and one for `count`
// elements from `first`.
#define TE_FIELD(item, path) Field<R>(FieldItem::item, [](R& r) { return FieldAt(r.path); })
// Both macros expand to a lambda without captures, which converts to the plain function pointer a
// table entry holds, so the tables can be constexpr. The argument is pasted in after `r.`, so
// `style.styleValues + 16` becomes `r.style.styleValues + 16`, a pointer into the array. Each
// function using them must first declare the alias R.
#define TE_FIELDS(item, first, count) \
    Field<R>(FieldItem::item, [](R& r) { return FieldSpan(r.first, count); })

namespace TextEngine {
namespace {

// Attribute bits that tell what the document is doing now (selection inactive, caret shown,
// printing, borrowed port, reading): neither written nor taken from a stream.
constexpr std::int64_t kAttrInMemoryState = 0x10000 | 0x40000 | 0x200000 | 0x800000 | kAttrReading;
// attributes2 bits that steer one read into the document (keys 6, 7 and 8 append): the document
// keeps its own while reading, and they are never written.
constexpr std::int64_t kAttr2ReadSteering = kAttr2AppendStyles | kAttr2AppendParagraphs | kAttr2AppendFonts;
// Selection point state the layout keeps: the stale mark and the segment index it goes with are
// made again once the point is located, and reading always marks every point stale.
constexpr std::int64_t kPointFlagsInMemory = kPointStale;

std::int64_t Long(ItemStream* s) {
    return ReadNumber(s);
}
void Long(ItemStream* s, std::int64_t value) {
    WriteNumber(s, kItemLong, value);
}

// ---- Settings: the values that are not stored as they are kept ----

// Set by a format change and cleared by the next drawing: a stream holding it would depend on
// whether the text was drawn since, so it is not written (a stored one is still read).
constexpr std::int64_t kAttrUntilDrawn = kAttrFormatsChanged;

// Masks out the passing state while saving, so the document itself keeps its bits. The item is
// still written in its place, since the reader counts on every entry of the table being there.
void WriteAttributes(ItemStream* s, const Document& doc) {
    // The save's own mark is not the document's either.
    Long(s, doc.attributes & ~(kAttrInMemoryState | kAttrSavingWithoutLines | kAttrUntilDrawn));
}
// Replaces the attributes with the stored ones except for the in-memory state: the borrowed port
// bit stays as the document had it, the reading mark is set whatever the stream says, and the
// other in-memory bits end up clear. A stored kAttrFormatsChanged passes through, because only the
// writer masks it.
void ReadAttributes(ItemStream* s, Document& doc, const FieldContext&) {
    const std::int64_t stored = Long(s);
    doc.attributes = (doc.attributes & kAttrBorrowedPort) | (stored & ~kAttrInMemoryState) | kAttrReading;
}

// The wide names bit is set in what is written, not in the document. It describes the stream:
// ReadingContext later takes it from attributes2 to decide how the font and style sheet names are
// read.
void WriteAttributes2(ItemStream* s, const Document& doc) {
    Long(s, (doc.attributes2 & ~kAttr2ReadSteering) | kAttr2WideNames);
}
// Merges two sources bit by bit: the steering bits come from the document and everything else, the
// wide names bit included, from the stream. In streams before 65,547 the entry is absent, so this
// does not run and attributes2 stays as it was.
void ReadAttributes2(ItemStream* s, Document& doc, const FieldContext&) {
    const std::int64_t stored = Long(s);
    doc.attributes2 = (doc.attributes2 & kAttr2ReadSteering) | (stored & ~kAttr2ReadSteering);
}

// The document's link to itself: written as "none", since a stored link is never an address.
void WriteSelfLink(ItemStream* s, const Document&) {
    Long(s, 0);
}
// Takes the item from the stream in either case, so the next entry stays in step. Zero points
// self2 at the document's own self; a nonzero value is dropped and self2 is left alone.
void ReadSelfLink(ItemStream* s, Document& doc, const FieldContext&) {
    if (Long(s) == 0) doc.self2 = doc.self;
}

// Unless the document clears it, the visual origin follows the scroll position read.
void FollowScroll(Document& doc) {
    // The flag tested is the one just read, because the attributes come before currentScroll in
    // the settings table. Moving the scroll entry ahead of them would test the document's earlier
    // flag instead.
    if ((doc.attributes & kAttrClearVisualOrigin) == 0) doc.visualOrigin = doc.currentScroll;
}
// Runs right after scaling.factor is read, so the last factor equals the current one and a
// comparison of the two finds no change.
void FollowScaleFactor(Document& doc) {
    doc.lastScaleFactor = doc.scaling.factor;
}

// ---- Paragraphs: the tab stops, a count and that many stops ----

void WriteTabs(ItemStream* s, const ParagraphRecord& p) {
    // The clamped number serves both as the stored count and as the loop's limit, so the count
    // always matches the stops that follow. A negative tabCount is written as 0 with no stops, and
    // one above kMaxTabStops never indexes past p.tabs.
    const std::int64_t tabs = std::clamp<std::int64_t>(p.tabCount, 0, kMaxTabStops);
    WriteNumber(s, kItemShort, static_cast<std::int16_t>(tabs));
    for (std::int64_t i = 0; i < tabs; ++i) WriteFields(s, TabStopFields(), p.tabs[i]);
}
void ReadTabs(ItemStream* s, ParagraphRecord& p, const FieldContext& context) {
    // The count is taken as unsigned 16 bits, so it can't be negative: a stored -1 becomes 65,535
    // stops.
    const std::int64_t tabs = static_cast<std::uint16_t>(ReadNumber(s));
    // The 4 is the number of entries in TabStopFields, each one item in the stream. Adding a field
    // to that table means changing it here too.
    RequireItemCount(s, tabs, 4);
    p.tabCount = static_cast<std::int16_t>(std::min<std::int64_t>(tabs, kMaxTabStops));
    // Runs over the stored count and not the capped tabCount. Stops beyond the record's room must
    // still be taken from the stream, or defaultTabSpacing and the fields after it would be read
    // from the middle of a stop.
    for (std::int64_t i = 0; i < tabs; ++i) {
        TabStop stop;
        ReadFields(s, TabStopFields(), stop, context);
        if (i < kMaxTabStops) p.tabs[i] = stop;  // stops past the record's room are dropped
    }
}

// ---- Links: the name, its length in units then a block of exactly that many ----

void WriteLinkName(ItemStream* s, const LinkRecord& link) {
    if (link.nameRef) {
        // The lock must last until WriteBytes is done, because `units` points into the locked
        // block.
        MemoryLock name(link.nameRef);
        const auto* units = name.As<char16_t>();
        std::int64_t units16 = 0;
        // Bounds the search for the ending zero, so a block filled to its end without one is
        // written whole.
        const std::int64_t room = GetRecordCount(link.nameRef);
        while (units16 < room && units[units16] != 0) ++units16;
        Long(s, units16);
        WriteBytes(s, units, units16 * 2);
    } else {
        // The same bounded search in the record's own array: a name that fills all kLinkNameUnits
        // needs no ending zero.
        std::int64_t units16 = 0;
        while (units16 < kLinkNameUnits && link.name[units16] != 0) ++units16;
        Long(s, units16);
        WriteBytes(s, link.name, units16 * 2);
    }
}
void ReadLinkName(ItemStream* s, LinkRecord& link, const FieldContext& context) {
    // The document is needed for raising the failure and for storing the name, so the context must
    // carry one. The default FieldContext has none; ReadingContext supplies it.
    Document* doc = context.doc;
    const std::int64_t units = Long(s);
    // A count of zero ends the read here: the link's name stays as it was and no block is taken.
    if (units == 0) return;
    const std::uint8_t* bytes = nullptr;
    // The name block must be exactly the length said, so the count is never taken on trust.
    if (units < 0 || PeekBlock(s, &bytes) != units * 2)
        RaiseFailure(doc->globals->memory, kNotEngineStream, nullptr);
    // Relies on RaiseFailure not returning: a negative count reaching this line would turn into an
    // enormous size. The bytes are copied with memcpy because a block inside the stream need not
    // be aligned for 16-bit units.
    std::u16string name(static_cast<std::size_t>(units), u'\0');
    std::memcpy(name.data(), bytes, name.size() * sizeof(char16_t));
    // A long name lives in a block of the document's own memory, freed with the document.
    detail::StoreLinkName(doc, &link, name);
    // So far the block was only looked at. This steps past it, once its bytes have been copied
    // out, so that the next read starts after the link.
    ReadBlock(s, nullptr);
}

}  // namespace

// Order matters beyond matching the stream. The attributes must precede currentScroll, whose
// follow-up tests them, and attributes2 must be in place before a ReadingContext is made for the
// records with names.
std::span<const StreamField<Document>> SettingsFields() {
    using R = Document;
    // Version limits decide which items are there. A stream of version 65,550 holds attributes2
    // (since 65,547) but not the self link or the two application values (since 65,552), so
    // layoutResolution directly follows attributes2. The three kIfDataLeft entries, pageColor and
    // the two port origins, share one decision made at pageColor; an unmarked entry put between
    // them would make ReadFields decide again. The unkept number before the last entry is taken
    // and dropped in streams older than 65,559.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, charsetCode),
        CustomField<R>(WriteAttributes, ReadAttributes),
        CustomField<R>(WriteAttributes2, ReadAttributes2).Since(65547),
        CustomField<R>(WriteSelfLink, ReadSelfLink).Since(65552),
        TE_FIELD(kLong, streamValues[kValueApplication1]).Since(65552),
        TE_FIELD(kLong, streamValues[kValueApplication2]).Since(65552),
        TE_FIELD(kLong, layoutResolution),
        TE_FIELD(kLong, streamValues[kValueStored1]),
        TE_FIELD(kLong, streamValues[kValueStored2]),
        TE_FIELD(kLong, streamValues[kValueStored3]),
        TE_FIELDS(kShort, scrollParams, 4),
        TE_FIELD(kLong, roundingMaskH),
        TE_FIELD(kLong, roundingMaskV),
        TE_FIELD(kLong, anchorUnitStart),
        TE_FIELD(kLong, anchorUnitEnd),
        TE_FIELD(kLong, lastUnitStart),
        TE_FIELD(kLong, lastUnitEnd),
        TE_FIELD(kLong, currentScroll).Then(FollowScroll),
        TE_FIELD(kLong, scaling.originV),
        TE_FIELD(kLong, scaling.originH),
        TE_FIELD(kLong, scaling.factor).Then(FollowScaleFactor),
        TE_FIELD(kLong, extent),
        TE_FIELD(kShort, pageColor).Reading(FieldReading::kIfDataLeft),
        TE_FIELD(kLong, port.originV).Reading(FieldReading::kIfDataLeft),
        TE_FIELD(kLong, port.originH).Reading(FieldReading::kIfDataLeft),
        TE_FIELD(kLong, streamValues[kValueSystemDirection]),
        TE_FIELD(kLong, refCon),
        TE_FIELD(kLong, streamValues[kValueStored4]),
        TE_FIELD(kLong, streamValues[kValueStored5]),
        TE_FIELD(kLong, visibleTopLeft),
        TE_FIELD(kLong, selectionAnchor),
        Unkept<R>(FieldItem::kLong, 1).Before(65559),
        TE_FIELD(kShort, streamValues[kValueStored6]),
    };
    // The span refers to a static table, so it stays valid after the call. The same holds for
    // every table function here.
    return kFields;
}

std::span<const StreamField<TextBlock>> TextBlockFields() {
    using R = TextBlock;
    // Stream order runs across each row and then down: begin, end, flags, linesBefore and so on.
    // Reordering for looks changes the format.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, begin),           TE_FIELD(kLong, end),        TE_FIELD(kShort, flags),
        TE_FIELD(kLong, linesBefore),     TE_FIELD(kShort, lineCount), TE_FIELD(kLong, paragraphsBefore),
        TE_FIELD(kShort, paragraphCount), TE_FIELD(kLong, layoutWord), TE_FIELD(kLong, bounds),
    };
    return kFields;
}

std::span<const StreamField<LineRecord>> LineRecordFields() {
    using R = LineRecord;
    // The container is written without the 16-bit clipping of the other short fields, but reading
    // treats it like any short.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kShort, offset), TE_FIELD(kShort, tabInfo),         TE_FIELD(kShort, descent),
        TE_FIELD(kShort, flags),  TE_FIELD(kShortAsHeld, container), TE_FIELD(kLong, rect),
    };
    return kFields;
}

std::span<const StreamField<FormatRun>> FormatRunFields() {
    using R = FormatRun;
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, offset),
        TE_FIELD(kShort, recordIndex),
    };
    return kFields;
}

// Several fields came or went over the versions, and a field absent from a stream keeps the value
// the record had before the read. So callers should start from a record with sensible values.
std::span<const StreamField<StreamedStyle>> StyleFields() {
    using R = StreamedStyle;
    // For version 65,550, drawingStyleBits and the second copy of the class flags are gone (both
    // before 65,547), styleReserved15 is not yet there (since 65,551), and smallCapsStyleIndex is
    // (since 65,536). The style values are split at 16 because streams before 257 hold just the
    // first sixteen. The in-memory class flags are masked in writing only: a stored bit would be
    // read back as it stands.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kShort, style.fontIndex),
        TE_FIELD(kShort, style.charUnitsMinusOne),
        TE_FIELD(kShort, style.styleReserved1),
        TE_FIELD(kShort, style.ascent),
        TE_FIELD(kShort, style.descent),
        TE_FIELD(kShort, style.leading),
        TE_FIELD(kShort, style.shiftInPercent),
        TE_FIELD(kLong, style.classFlags).WrittenWithout(kStyleClassFlagsInMemory),
        TE_FIELD(kLong, style.namedStyleId),
        TE_FIELD(kShort, style.textColor),
        TE_FIELD(kShort, style.backColor),
        TE_FIELD(kLong, style.drawingStyleBits).Before(65547),
        TE_FIELD(kLong, style.styleReserved7),
        TE_FIELD(kLong, style.pointSize),
        TE_FIELD(kLong, style.styleReserved8),
        TE_FIELD(kLong, style.styleReserved9),
        TE_FIELD(kLong, style.styleReserved10),
        TE_FIELD(kLong, style.styleReserved11),
        TE_FIELD(kLong, style.styleReserved12),
        TE_FIELD(kLong, style.styleReserved13),
        TE_FIELD(kLong, style.procValue1),
        TE_FIELD(kLong, style.procValue2),
        TE_FIELD(kLong, style.styleReserved14),
        Unkept<R>(FieldItem::kLong, 1).Before(65547),  // the class flags once more
        TE_FIELD(kLong, style.styleReserved15).Since(65551),
        TE_FIELD(kLongOrBlock, style.styleReserved24),
        TE_FIELD(kLong, style.useCount),
        TE_FIELD(kLong, style.styleReserved17),
        TE_FIELD(kLong, style.styleReserved18),
        TE_FIELD(kLong, style.styleReserved19),
        TE_FIELD(kLong, style.styleReserved20),
        TE_FIELD(kLong, style.styleReserved21),
        TE_FIELD(kLong, style.styleReserved22),
        TE_FIELD(kLong, style.styleReserved23),
        TE_FIELD(kLong, embedId),
        TE_FIELDS(kShort, style.styleValues, 16),
        TE_FIELDS(kShort, style.styleValues + 16, kStyleSlotCount - 16).Since(257),
        TE_FIELD(kLong, style.smallCapsStyleIndex).Since(65536),
        TE_FIELD(kLong, style.styleReserved16).Since(65552),
        TE_FIELD(kShort, style.styleReserved2).Since(65552),
        TE_FIELD(kShort, style.styleReserved3).Since(65552),
        TE_FIELD(kShort, style.styleReserved5).Since(65552),
        TE_FIELD(kLong, style.styleSheetIndex).Since(65555),
    };
    return kFields;
}

// The tab stops make the record's length vary, so all entries after them are found only if
// ReadTabs takes exactly what WriteTabs put there.
std::span<const StreamField<ParagraphRecord>> ParagraphFields() {
    using R = ParagraphRecord;
    // A stream of version 65,548 has defaultTabSpacing and paragraphFlags after the tab stops and
    // then the record ends, since the remaining entries begin at 65,552 or 65,555. New fields need
    // a Since with their own version, or older streams would be read out of step.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kShort, alignment),
        TE_FIELD(kShort, paragraphReserved1),
        TE_FIELD(kShort, namedParagraphStyleId),
        TE_FIELD(kLong, leftIndent),
        TE_FIELD(kLong, rightIndent),
        TE_FIELD(kLong, firstIndent),
        TE_FIELD(kLong, lineSpacing),
        TE_FIELD(kLong, leading),
        TE_FIELD(kLong, paragraphReserved6),
        TE_FIELD(kLong, paragraphReserved7).Since(65547),
        TE_FIELD(kLong, spaceBefore),
        TE_FIELD(kLong, paragraphReserved8),
        TE_FIELD(kLong, paragraphReserved9),
        TE_FIELD(kLong, paragraphReserved10),
        TE_FIELD(kLong, paragraphReserved11),
        TE_FIELD(kLong, paragraphReserved12),
        TE_FIELD(kLong, paragraphReserved13),
        TE_FIELD(kLong, paragraphReserved14),
        TE_FIELD(kShort, paragraphReserved5).Since(65552),
        TE_FIELD(kLongOrBlock, paragraphReserved24),
        TE_FIELD(kLong, useCount),
        TE_FIELD(kLong, paragraphReserved16),
        TE_FIELD(kLong, paragraphReserved17),
        TE_FIELD(kLong, paragraphReserved18),
        TE_FIELD(kLong, paragraphReserved19),
        TE_FIELD(kLong, paragraphReserved20),
        TE_FIELD(kLong, paragraphReserved21),
        TE_FIELD(kLong, paragraphReserved22),
        TE_FIELD(kLong, paragraphReserved23),
        CustomField<R>(WriteTabs, ReadTabs),
        TE_FIELD(kLong, defaultTabSpacing).Since(8),
        TE_FIELD(kShort, paragraphFlags).Since(65548).WrittenWithout(kParagraphFlagsInMemory),
        TE_FIELD(kLong, paragraphReserved15).Since(65552),
        TE_FIELD(kShort, paragraphReserved2).Since(65552),
        TE_FIELD(kShort, paragraphReserved3).Since(65552),
        TE_FIELD(kShort, paragraphReserved4).Since(65552),
        TE_FIELD(kLong, styleSheetIndex).Since(65555),
    };
    return kFields;
}

// Used from inside the paragraph table. ReadTabs hands its context on because refValue is a
// kLongOrBlock, whose form depends on the stream's version.
std::span<const StreamField<TabStop>> TabStopFields() {
    using R = TabStop;
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, kind),
        TE_FIELD(kLong, position),
        TE_FIELD(kLong, leader),
        TE_FIELD(kLongOrBlock, refValue),
    };
    return kFields;
}

std::span<const StreamField<FontRecord>> FontFields() {
    using R = FontRecord;
    // The platform values are not in index order: 1, then 10, then 2 to 9, and last 0, which
    // streams before 256 lack. Together they cover indexes 0 to 10 once each. fontValue4 is
    // written from the record, but on reading its item is consumed and the record's value stays.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kName, name),
        TE_FIELD(kName, altName).Since(65550),
        TE_FIELD(kShort, fontFlags).WrittenWithout(kFontFlagsInMemory),
        TE_FIELD(kShort, fontValue1),
        TE_FIELD(kShort, fontValue2),
        TE_FIELD(kShort, fontValue4).Reading(FieldReading::kDropped),
        TE_FIELD(kLong, fontValue5).Since(65552),
        TE_FIELD(kLong, platformValues[1]),
        TE_FIELD(kLongOrBlock, platformValues[10]),
        TE_FIELDS(kLong, platformValues + 2, 8),
        TE_FIELD(kLong, platformValues[0]).Since(256),
        TE_FIELD(kShort, fontValue3).Since(256),
    };
    return kFields;
}

// The line index and the stale mark belong to a layout, so neither is written with its live value.
// Their items remain in the stream to keep the later fields in place.
std::span<const StreamField<SelectionPoint>> SelectionPointFields() {
    using R = SelectionPoint;
    // Masking with kWholeValueInMemory clears every bit: a lineIndex of 7 is written as 7 & 0,
    // which is 0. The flags lose only the stale mark. Streams before version 10 have no
    // xAlternate, so a point read from one keeps the value it had.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, offset),
        TE_FIELD(kLong, unitStart),
        TE_FIELD(kLong, unitEnd),
        TE_FIELD(kLong, hitV),
        TE_FIELD(kLong, hitH),
        TE_FIELD(kShort, lineIndex).WrittenWithout(kWholeValueInMemory),
        TE_FIELD(kLong, x),
        TE_FIELD(kLong, xAlternate).Since(10),
        TE_FIELD(kShort, flags).WrittenWithout(kPointFlagsInMemory),
    };
    return kFields;
}

std::span<const StreamField<AnchoredExclusion>> AnchoredExclusionFields() {
    using R = AnchoredExclusion;
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, textOffset),
        TE_FIELD(kLong, rectIndex),
    };
    return kFields;
}

// The page settings in the document information layout; the values without a use here are zero.
std::span<const StreamField<DocInfo>> DocInfoFields() {
    using R = DocInfo;
    // Unkept entries hold places: zeros are written, and whatever a stream has there is read and
    // dropped. The array `further` is spread over three places, elements 0 to 7 in the first part,
    // 8 from version 65,552 and 9 from 65,553. The count 2 + 20 joins the last two values and the
    // ten pairs, as all of them are stored as longs. Changing any count shifts every entry after
    // it.
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, flags),
        Unkept<R>(FieldItem::kShort, 1),
        TE_FIELD(kLong, pageCount),
        TE_FIELD(kLong, verticalGap),
        TE_FIELD(kLong, horizontalGap),
        Unkept<R>(FieldItem::kLong, 2 * 4),  // two rectangles
        Unkept<R>(FieldItem::kShort, 1),
        TE_FIELD(kLong, orphanLines),
        TE_FIELDS(kLong, further, 8),
        TE_FIELD(kLong, widowLines),
        Unkept<R>(FieldItem::kShort, 2),
        // From 65,552 on: value, inflation, short, rectangle, 5 + 3 + 4 + 2 + 3 + 2 values, 10 pairs.
        TE_FIELD(kLong, further[8]).Since(65552),
        Unkept<R>(FieldItem::kShort, 1).Since(65552),
        TE_FIELD(kShort, infoShort5).Since(65552),
        Unkept<R>(FieldItem::kLong, 4).Since(65552),
        Unkept<R>(FieldItem::kShort, 5).Since(65552),
        Unkept<R>(FieldItem::kLong, 3).Since(65552),
        Unkept<R>(FieldItem::kShort, 4).Since(65552),
        Unkept<R>(FieldItem::kLong, 2).Since(65552),
        Unkept<R>(FieldItem::kShort, 3).Since(65552),
        Unkept<R>(FieldItem::kLong, 2 + 20).Since(65552),
        // From 65,553 on: value, 7 values, then the information blocks (skipped on reading).
        TE_FIELD(kLong, further[9]).Since(65553),
        Unkept<R>(FieldItem::kLong, 7).Since(65553),
    };
    return kFields;
}

std::span<const StreamField<EngineGlobals>> EngineSettingsFields() {
    using R = EngineGlobals;
    // The strings go out as one block of the array's raw bytes, so the array's size in memory is
    // part of the stream format. This stops the build if it changes.
    static_assert(sizeof(EngineGlobals::specialStrings) == 136);
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kShort, engineSettings),
        Field<R>(FieldItem::kBytes, [](R& r) { return FieldBytes(r.specialStrings); }),
        TE_FIELD(kShort, defaultPageColor),
        TE_FIELD(kShort, defaultBackColor),
    };
    return kFields;
}

std::span<const StreamField<StyleSheetEntry>> StyleSheetFields() {
    using R = StyleSheetEntry;
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kName, name),
        TE_FIELD(kShort, namedStyleId),
        TE_FIELD(kShort, namedParagraphStyleId),
    };
    return kFields;
}

// The name comes last and varies in length. Reading this table needs a context with a document,
// because ReadLinkName stores the name through it.
std::span<const StreamField<LinkRecord>> LinkFields() {
    using R = LinkRecord;
    static constexpr StreamField<R> kFields[] = {
        TE_FIELD(kLong, start),
        TE_FIELD(kLong, end),
        TE_FIELD(kShort, currentStyle),
        TE_FIELD(kShort, stateStyles),
        CustomField<R>(WriteLinkName, ReadLinkName),
    };
    return kFields;
}

}  // namespace TextEngine

#undef TE_FIELD
#undef TE_FIELDS
