/*
 * Puts formatted text, or 8-bit bytes, into a document by preparing formats and characters and
 * then handing the units to InsertText. InsertStyledText first sets the insertion format, inserts,
 * and then formats the paragraphs over the range just filled; with a stream open it passes
 * everything to the stream instead. InsertBytes converts through the current insertion style into
 * a temporary buffer before it inserts. MapHighCharacters stands apart and rewrites a caller's
 * units in place.
 */
#include "engine/edit/TEInsertStyled.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TEInsertStreamRecord.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"

namespace TextEngine {
namespace {

constexpr std::int64_t kHighFirst = 128;
constexpr std::int64_t kHighLast = 255;

// Fills a mask record with 0xFF bytes so that every field of the record passed beside it is
// applied. The fill function is a template argument, so one helper serves fonts, styles and
// paragraphs.
template <class Record, void (*Fill)(Record*, std::uint8_t)>
Record CompleteMask() {
    Record mask;
    Fill(&mask, 0xFF);
    return mask;
}

// The font and the style become the insertion format (or that of the selection), whole.
void ApplyInsertionFormat(MemoryRef document, const FontRecord* font, const StyleRecord* style) {
    if (font) {
        FontRecord fontMask = CompleteMask<FontRecord, FillFont>();
        if (style) {
            const StyleRecord styleMask = CompleteMask<StyleRecord, FillStyle>();
            // With both records given, one call sets them together; with neither, the insertion
            // format stays as it is.
            SetFontAndStyleInfo(document, nullptr, style, &styleMask, font, &fontMask, kDrawLayoutOnly);
        } else {
            SetFontInfo(document, nullptr, font, &fontMask, kDrawLayoutOnly);
        }
    } else if (style) {
        const StyleRecord styleMask = CompleteMask<StyleRecord, FillStyle>();
        SetStyleInfo(document, nullptr, style, &styleMask, kDrawLayoutOnly);
    }
}

void ApplyParagraphToRange(MemoryRef document, Document* doc, const ParagraphRecord* paragraph,
                           const OffsetRange& range, std::int64_t drawMode) {
    // A one-range list, disposed of on every exit.
    const OwnedMemory ranges(NewMemoryFromBytes(doc->globals->memory, &range, sizeof(OffsetRange), 1));
    const ParagraphRecord mask = CompleteMask<ParagraphRecord, FillParagraph>();
    // Formats without drawing, so that the text is redrawn at most once, below, after the format
    // is in place.
    ApplyParagraphFormats(document, ranges.Get(), paragraph, &mask, kDrawLayoutOnly);
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
}

// The insertion style's conversion of the bytes into out (byteCount units of room), through the
// style's font when the style brings none of its own; answers the characters made.
std::int64_t ConvertBytes(MemoryRef document, Document* doc, const std::uint8_t* bytes,
                          std::int64_t byteCount, char16_t* out) {
    StyleRecord style;
    GetStyleRecord(document, doc->currentStyleIndex, &style);
    FontRecord font;
    // A negative font index means the style names no font, and font record 0 stands in.
    GetFontRecord(document, style.fontIndex < 0 ? 0 : style.fontIndex, &font);
    return StyleBytesToChars(doc, &style, &font, bytes, byteCount, out);
}

}  // namespace

Status InsertStyledText(MemoryRef document, const char16_t* units, std::int64_t count, const FontRecord* font,
                        const StyleRecord* style, const ParagraphRecord* paragraph, std::int64_t drawMode) {
    if (!document || !units || count <= 0) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Tested before anything is deleted or formatted: while a stream is open, the selection and
    // the insertion format stay untouched and drawMode is unused.
    if (doc->insertStreams) {
        detail::AppendToInsertStream(doc, units, count, font, style, paragraph);
        return 0;
    }
    // The selection goes first; otherwise the formats set next would land on the selected text
    // instead of the insertion point.
    if (doc->selectionRangeCount > 0) DeleteRanges(document, nullptr, kDrawLayoutOnly);
    ApplyInsertionFormat(document, font, style);
    // Taken before the insertion, because the paragraph range is built from it: a caret at 10 and
    // 4 units give the range 10 to 14.
    const std::int64_t start = GetCaretOffset(doc);
    const Status status = InsertText(document, units, count, -1, kInsertBulk, 0, drawMode);
    if (paragraph)
        ApplyParagraphToRange(document, doc, paragraph, OffsetRange{start, start + count}, drawMode);
    return status;
}

Status InsertBytes(MemoryRef document, const std::uint8_t* bytes, std::int64_t byteCount, std::int64_t offset,
                   std::int64_t mode, std::int64_t options, std::int64_t drawMode) {
    if (!document || !bytes || byteCount <= 0) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Declared outside the protected block, so the buffer is disposed of on return whether the
    // block finished or failed.
    struct Buffer {
        MemoryRef ref = nullptr;
        ~Buffer() { DisposeMemoryIfAny(ref); }
    } buffer;
    Status answer = 0;
    // A failure is answered as itself: 0 is what a successful insertion answers.
    const Status failure = Protect(doc->globals->memory, [&] {
        // Room for one unit per byte, the limit ConvertBytes is given: 5 bytes get 5 units.
        buffer.ref = NewMemory(doc->globals->memory, sizeof(char16_t), byteCount, 0, ClearMode::kClear);
        MemoryLock chars(buffer.ref);
        const std::int64_t made = ConvertBytes(document, doc, bytes, byteCount, chars.As<char16_t>());
        answer = InsertText(document, chars.As<char16_t>(), made, offset, mode, options, drawMode);
    });
    return failure != kNoFailure ? failure : answer;
}

void MapHighCharacters(const EngineGlobals* globals, char16_t* units, std::int64_t count,
                       const char16_t* table) {
    if (!units || !table) return;
    const char16_t substitute = globals ? globals->bulletString.units[0] : char16_t{0};
    for (std::int64_t i = 0; i < count; ++i) {
        // Keeps the table index within 0 to 127: unit 200 reads entry 72, while 65 and 0x2019 stay
        // unchanged.
        if (units[i] < kHighFirst || units[i] > kHighLast) continue;
        const char16_t mapped = table[units[i] - kHighFirst];
        units[i] = mapped != 0 ? mapped : substitute;
    }
}

}  // namespace TextEngine
