/*
 * Puts an embedded object into a document by giving text a style that refers to it.
 * InsertEmbeddedObject chooses the route: with an insertion stream open the object is appended to
 * it as a styled piece, otherwise the given font and style become the insertion format and
 * InsertEmbedObject does the rest. InsertEmbedObject deletes the selection, prepares the object's
 * style, may swap in an identical object already held, and sets the style before it inserts the
 * two placeholder units. SetEmbedOverRange inserts nothing and only restyles text that is already
 * there.
 */
#include "engine/embed/TEEmbedInsert.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEInsertStreamRecord.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"

#include <cstring>

namespace TextEngine {
namespace {

// The text an inserted object stands on. Its length of two is relied on by the measure cache range
// below and by the selection a mouse-down makes.
constexpr char16_t kObjectUnits[2] = {u'[', u']'};

bool SameObject(const EmbedObject& a, const EmbedObject& b) {
    // Equality rests on type, refCon, value and the label part of typeArea, plus the size for
    // objects that are not text-like. The data references are not compared.
    if (a.Type() != b.Type() || a.refCon != b.refCon || a.value != b.value) return false;
    if (!a.IsTextLike() && (a.width != b.width || a.height != b.height)) return false;
    return std::memcmp(a.typeArea, b.typeArea, kEmbedLabelUnits * sizeof(char16_t)) == 0;
}

// The index of a style already holding an object identical to object with the same style value,
// or -1.
std::int64_t FindSharedStyle(Document* doc, MemoryRef object, std::int16_t styleValue) {
    EmbedObject wanted;
    GetRecord(object, 0, &wanted);
    MemoryLock lock(doc->styles);
    const StyleRecord* styles = lock.As<StyleRecord>();
    for (std::int64_t i = 0, n = GetRecordCount(doc->styles); i < n; ++i) {
        // The object's own reference is skipped because a match leads to the new object being
        // disposed of, which must not hit the one being kept.
        if (styles[i].embedRef == nullptr || styles[i].embedRef == object) continue;
        // The whole held style is taken over on a match, so its style value has to agree as well.
        if (styles[i].Slot(kSlotEmbedStyleValue) != styleValue) continue;
        EmbedObject held;
        GetRecord(styles[i].embedRef, 0, &held);
        if (SameObject(held, wanted)) return i;
    }
    return -1;
}

// With sharing: the prepared style becomes the held object's style and the new object goes.
void ShareIdenticalObject(MemoryRef document, MemoryRef object, StyleRecord* style) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t index = FindSharedStyle(doc, object, style->Slot(kSlotEmbedStyleValue));
    if (index < 0) return;
    // Overwrites the entire prepared style, so from here on its embedRef names the held object and
    // no longer the new one.
    GetRecord(doc->styles, index, style);
    // The held style passes the insertion check as a new one would, to itself.
    style->procs.checkInsertion = &EmbedFirstUseStyle;
    // The held object gains a user before the new one is disposed of. After this the caller's
    // reference is dead and only the one in the style may be used.
    ++EmbedLock(style->embedRef)->useCount;
    DisposeEmbedObject(object);
}

std::int64_t CaretOffset(MemoryRef document) {
    MemoryLock lock(document);
    return detail::InsertionOffset(lock.As<Document>());
}

// The given font and style become the insertion format with every field applied.
void ApplyInsertionFormat(MemoryRef document, const FontRecord* font, const StyleRecord* style) {
    StyleRecord fullStyleMask;
    // A mask with every byte set to 0xFF selects all fields, so nothing of the earlier insertion
    // format shows through in what is given.
    FillStyle(&fullStyleMask, 0xFF);
    FontRecord fullFontMask;
    FillFont(&fullFontMask, 0xFF);
    if (font) {
        StyleRecord current;
        // A font given alone still has to travel with a style, so the document's current style is
        // fetched and set again along with it.
        if (style == nullptr) {
            GetStyleRecord(document, Lock<Document>(document)->currentStyleIndex, &current);
            UnlockMemory(document);
        }
        SetFontAndStyleInfo(document, nullptr, style ? style : &current, &fullStyleMask, font, &fullFontMask,
                            0);
    } else if (style) {
        SetStyleInfo(document, nullptr, style, &fullStyleMask, 0);
    }
}

// With an insertion stream open the object goes into the stream as its two units, in its style
// built from the given one (the engine's default style without one) and the given font; the
// text after it continues in the stream's style.
std::int16_t InsertIntoStream(MemoryRef document, MemoryRef object, std::int64_t styleValue,
                              EmbedProc callback, std::int64_t userValue, const FontRecord* font,
                              const StyleRecord* style) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // The fields for the object are written into a copy, which leaves both the caller's style and
    // the engine's default style unchanged.
    StyleRecord objectStyle = style ? *style : doc->globals->defaultStyle;
    SetEmbedStyleFields(doc, object, styleValue, callback, userValue, &objectStyle,
                        EmbedStyleUse::kInsertion);
    detail::AppendPieceToInsertStream(doc, kObjectUnits, 2, font, &objectStyle);
    return 0;
}

}  // namespace

std::int16_t InsertEmbedObject(MemoryRef document, MemoryRef object, std::int64_t offset,
                               std::int64_t styleValue, EmbedProc callback, std::int64_t userValue,
                               std::int64_t drawMode) {
    // Selected text goes first, so that a caret offset looked up on the next line already reflects
    // the deletion.
    if (GetSelectionRangeCount(document) > 0) DeleteRanges(document, nullptr, 0);
    if (offset < 0) offset = CaretOffset(document);
    StyleRecord style;
    StyleRecord mask;
    FontRecord font;
    FontRecord fontMask;
    PrepareEmbedStyle(document, offset, object, styleValue, callback, userValue, &style, &mask, &font,
                      &fontMask, EmbedStyleUse::kInsertion);
    EmbedObject record;
    GetRecord(object, 0, &record);
    // Sharing has to be settled before SetStyleInfo, since it may replace the style that is about
    // to be set. The record was copied beforehand and stays readable even if the object is
    // disposed of.
    if (record.Has(kEmbedShared)) ShareIdenticalObject(document, object, &style);
    SetStyleInfo(document, nullptr, &style, &mask, 0);
    const std::int64_t caret = CaretOffset(document);
    {
        MemoryLock lock(document);
        // Cached measures for the two positions the object will occupy are dropped, for example 40
        // up to 42 with the caret at 40. The inner block releases the lock before InsertText
        // changes the document.
        DropMeasureCacheEntries(lock.As<Document>(), caret, caret + 2);
    }
    // The style set above must already be the insertion style here, because the inserted text
    // itself carries no reference to the object.
    const std::int16_t result = InsertText(document, kObjectUnits, 2, -1, kInsertBulk, 0, drawMode);
    // Text typed after the object gets a plain style.
    UpdateInsertionStyle(document);
    return result;
}

void SetEmbedOverRange(MemoryRef document, MemoryRef object, const OffsetRange* range,
                       std::int64_t styleValue, EmbedProc callback, std::int64_t userValue,
                       std::int64_t drawMode) {
    OffsetRange target{};
    if (range) {
        target = *range;
    } else {
        GetSelectionBounds(document, &target.start, &target.end);
    }
    StyleRecord style;
    StyleRecord mask;
    FontRecord font;
    FontRecord fontMask;
    PrepareEmbedStyle(document, target.start, object, styleValue, callback, userValue, &style, &mask, &font,
                      &fontMask, EmbedStyleUse::kRange);
    const std::int64_t length = target.end - target.start;
    // Stores how many units follow the first one in the object character: a range from 10 to 15
    // has length 5 and stores 4. An empty range stores 0, not -1.
    style.charUnitsMinusOne = static_cast<std::int16_t>(length > 0 ? length - 1 : 0);
    style.classFlags |= kEmbedClassKeepCharInfo;
    SetStyleInfo(document, &target, &style, &mask, drawMode);
}

std::int16_t InsertEmbeddedObject(MemoryRef document, MemoryRef object, std::int64_t styleValue,
                                  EmbedProc callback, std::int64_t userValue, const FontRecord* font,
                                  const StyleRecord* style, std::int64_t drawMode) {
    if (Lock<Document>(document)->insertStreams) {
        // The lock taken in the condition needs exactly one unlock on either path.
        // InsertIntoStream then takes a lock of its own.
        UnlockMemory(document);
        return InsertIntoStream(document, object, styleValue, callback, userValue, font, style);
    }
    UnlockMemory(document);
    // InsertEmbedObject accepts no font or style, so they have to be in the insertion format
    // before it is called.
    ApplyInsertionFormat(document, font, style);
    return InsertEmbedObject(document, object, -1, styleValue, callback, userValue, drawMode);
}

}  // namespace TextEngine
