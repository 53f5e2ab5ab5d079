/*
 * Gives a style that holds an object its own procedures, so that the object is measured, drawn,
 * clicked and copied as text of two units a character. Most procedures look at the style's object
 * first and hand over to the document's default ones when there is none. Preparing a style fills
 * in its fields but counts no use; the count rises when a message reports a copied record and
 * falls when one goes. The last release has the object's callback dispose of its data and then
 * frees the record. Clicks arrive through the style's value slot and go to the same callback.
 */
#include "engine/embed/TEEmbedStyle.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

// Message verbs a style holding an object acts on.
constexpr std::int64_t kCopyIntoNewDocument = 5;
// With kCopyIntoNewDocument, one of the two copies that can give the style an object of its own.
constexpr std::int64_t kCopyByPaste = 6;
// The copy takes no part in the use count, so it must not be released later either.
constexpr std::int64_t kCopyWithoutUse = 8;
constexpr std::int64_t kRecordRemoved = 10;
// Ignored when it comes as a message and acted on when it comes as a broadcast, so one disposal
// releases a use once.
constexpr std::int64_t kDocumentDisposed = 11;
// A record an undo step saved goes with the step (no document is given).
constexpr std::int64_t kSavedRecordGoes = 12;

// What EmbedTwoUnitCharInfo answers, before masking, for the unit that ends an object character;
// the value below is for other units.
constexpr std::uint32_t kClosingUnitInfo = 0x1036;
constexpr std::uint32_t kOtherUnitInfo = 0x0806;

// The procedures of the globals' default style, which stand in wherever a style has no object.
const StyleProcs& DefaultProcs(const Document* doc) {
    return doc->globals->defaultStyle.procs;
}

void EmbedStyleInit(Document* doc, StyleRecord* style, const FontRecord* font) {
    MemoryRef object = style->embedRef;
    if (object == nullptr) {
        if (DefaultProcs(doc).init) DefaultProcs(doc).init(doc, style, font);
        return;
    }
    EmbedObject record;
    GetRecord(object, 0, &record);
    const bool wholeLine = record.Has(kEmbedWholeLine);
    // Once applied, the metrics are kept. A whole-line object goes on, since its style takes its
    // heights from the default procedure each time.
    if (!wholeLine && (style->classFlags & kEmbedClassMetricsApplied)) return;
    // Must come before the object's heights are set, as they replace what the default procedure
    // leaves and use the leading.
    if (DefaultProcs(doc).init) DefaultProcs(doc).init(doc, style, font);
    if (!wholeLine) {
        // The insets are added outside the object's height, and the leading is taken from the
        // descent so that it is not counted twice. With a height of 40, a descent of 8, insets of
        // 2 and 3 and a leading of 1, the ascent is 34 and the descent 10; with the leading that
        // makes 45, which is 40 + 2 + 3.
        style->ascent = static_cast<std::int16_t>(record.height - record.descent + record.insetTop);
        style->descent = static_cast<std::int16_t>(record.descent + record.insetBottom - style->leading);
    }
    style->classFlags |= kEmbedClassMetricsApplied;
}

// Width of a text-like object's label, measured with the engine's default measuring.
std::int64_t LabelWidth(Document* doc, RunWalker* walker, const EmbedObject& object, std::int64_t units) {
    const StyleMeasureProc measure = DefaultProcs(doc).measure;
    if (measure == nullptr || units <= 0) return 0;
    // One entry more than there are units, because the last one holds the position after the final
    // unit, which is the label's width.
    std::vector<float> positions(static_cast<std::size_t>(units) + 1, 0.0f);
    measure(doc, walker, object.Label(), units, 0, positions.data(), nullptr, 0, -1, 0, 0);
    // The fraction is cut off, not rounded.
    return static_cast<std::int64_t>(positions.back());
}

// The width of one object character: the object's width (the callback is asked first, a label
// is measured) and its left and right insets.
std::int64_t MeasuredWidth(Document* doc, RunWalker* walker, MemoryRef object) {
    StyleRecord* style = walker->style;
    // Works from a copy, so no lock on the object is held while the callback or the measuring
    // runs.
    EmbedObject record;
    GetRecord(object, 0, &record);
    if (record.IsTextLike()) {
        const std::int64_t length = record.LabelLength();
        std::int64_t units = length;
        if (record.Type() == kEmbedCountedText) {
            // The callback's count is held to the label, which is all there is to measure.
            units = CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbUnitsToDraw,
                                  &units, nullptr);
            units = std::clamp<std::int64_t>(units, 0, length);
        }
        // The width is stored in the object itself, where drawing and GetEmbedRect read it later.
        EmbedLock(object)->width = LabelWidth(doc, walker, record, units);
    } else {
        // The answer is not used: a callback that wants another width writes it into the object's
        // record, which is read afresh below.
        CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbMeasure, nullptr, nullptr);
    }
    EmbedLock locked(object);
    // An object with nothing to show still takes up emptyWidth. The minimum width is applied after
    // this: a width of 0, an emptyWidth of 20, a minimum of 30 and insets of 2 on each side give
    // 34.
    if (!EmbedHasContent(*locked) && locked->emptyWidth > locked->width) locked->width = locked->emptyWidth;
    return locked->EffectiveWidth() + locked->insetLeft + locked->insetRight;
}

std::int64_t EmbedStyleMeasure(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                               Fixed extra, float* positions, std::uint16_t* classes, std::int16_t rtlVerb,
                               std::int64_t textOffset, std::int16_t scaledVerb, std::uint16_t endFlag) {
    StyleRecord* style = walker ? walker->style : nullptr;
    if (style == nullptr || style->embedRef == nullptr) {
        return DefaultProcs(doc).measure(doc, walker, chars, count, extra, positions, classes, rtlVerb,
                                         textOffset, scaledVerb, endFlag);
    }
    // Nothing is written for an empty run, not even positions[0].
    if (count <= 0) return 0;
    const std::int64_t unitsPerCharacter = std::max<std::int64_t>(style->charUnitsMinusOne, 0) + 1;
    const std::int64_t cell = MeasuredWidth(doc, walker, style->embedRef);
    // Only whole characters have a width: with two units a character, five units count as two
    // cells.
    const double total = static_cast<double>(count / unitsPerCharacter) * static_cast<double>(cell);
    // The first position is the caller's and is kept as the start; the others are measured from
    // it.
    const float start = positions[0];
    // Spreads the width evenly over the units. Four units with a cell of 50 from a start of 10
    // give 10, 35, 60, 85 and 110. The array must therefore hold count + 1 entries.
    for (std::int64_t i = 1; i < count; ++i)
        positions[i] =
            start + static_cast<float>(total * static_cast<double>(i) / static_cast<double>(count));
    positions[count] = start + static_cast<float>(total);
    if (classes && style->procs.charInfo)
        for (std::int64_t i = 0; i < count; ++i)
            classes[i] = static_cast<std::uint16_t>(
                style->procs.charInfo(doc, walker, chars, textOffset, count, i, 0xFFFF));
    // All units are reported as measured.
    return count;
}

// The object's rectangle in a segment being drawn (port coordinates), as GetEmbedRect places it:
// from the segment's left, over the segment's height with kEmbedWholeLine, else on its baseline;
// less the insets.
Rect RectInSegment(const EmbedObject& object, const SegmentDraw& draw) {
    Rect rect;
    rect.left = draw.rect.left;
    // The same cell width as MeasuredWidth returns, so the drawn object fills the space that
    // layout gave it.
    rect.right = rect.left + object.EffectiveWidth() + object.insetLeft + object.insetRight;
    if (object.Has(kEmbedWholeLine)) {
        rect.top = draw.rect.top;
        rect.bottom = draw.rect.bottom;
    } else {
        // A baseline of 95, a descent of 8 and a height of 40 give 63 to 103, before the insets
        // come off.
        rect.bottom = draw.baseline + object.descent;
        rect.top = rect.bottom - object.height;
    }
    rect.top += object.insetTop;
    rect.left += object.insetLeft;
    rect.right -= object.insetRight;
    rect.bottom -= object.insetBottom;
    return rect;
}

// A text-like object draws its label once for every object character of the run, each in the
// next cell.
void DrawLabels(Document* doc, RunWalker* walker, const StyleRecord& style, const EmbedObject& object,
                std::int64_t count, const SegmentDraw& draw) {
    const StyleDrawProc drawText = DefaultProcs(doc).draw;
    const std::int64_t units = object.LabelLength();
    if (drawText == nullptr || units == 0) return;
    const std::int64_t perCharacter = std::max<std::int64_t>(style.charUnitsMinusOne, 0) + 1;
    const std::int64_t cell = object.EffectiveWidth() + object.insetLeft + object.insetRight;
    // A copy, as its counts are changed to the label's and its rectangle moves from cell to cell
    // while the caller's segment must stay as it is.
    SegmentDraw label = draw;
    label.count = units;
    label.units = units;
    // Six units at two a character draw the label three times.
    for (std::int64_t i = 0; i < count / perCharacter; ++i) {
        drawText(doc, walker, object.Label(), units, nullptr, &label);
        OffsetRect(&label.rect, cell, 0);
    }
}

void EmbedStyleDraw(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                    const float* positions, void* lineState) {
    StyleRecord* style = walker ? walker->style : nullptr;
    if (style == nullptr || style->embedRef == nullptr) {
        if (DefaultProcs(doc).draw) DefaultProcs(doc).draw(doc, walker, chars, count, positions, lineState);
        return;
    }
    // Without segment data there is no place to draw at, so nothing is drawn.
    const auto* draw = static_cast<const SegmentDraw*>(lineState);
    if (draw == nullptr) return;
    MemoryRef object = style->embedRef;
    EmbedObject record;
    GetRecord(object, 0, &record);
    // Labels are drawn as text by the default procedure; the callback is not asked to draw them.
    if (record.IsTextLike()) {
        DrawLabels(doc, walker, *style, record, count, *draw);
        return;
    }
    Rect rect = RectInSegment(record, *draw);
    CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbDraw, &rect, nullptr);
}

void DuplicateStyleEmbed(Document* doc, StyleRecord* style, std::int64_t reason) {
    // The copy gets a new id whether or not it shares the object, so that FindEmbedById can tell
    // it from its source.
    StyleEmbedInstanceId(*style) = NextEmbedInstanceId(doc);
    EmbedObject record;
    GetRecord(style->embedRef, 0, &record);
    const bool ownCopy =
        (reason == kCopyIntoNewDocument || reason == kCopyByPaste) && record.Has(kEmbedDuplicateOnCopy);
    // The duplicate starts with a use count of 1, which is this style's use, so it is not raised
    // again. The source object's count stays as it was.
    if (ownCopy) {
        style->embedRef = DuplicateEmbedObject(doc, style->embedRef, StyleEmbedCallback(*style));
        return;
    }
    ++EmbedLock(style->embedRef)->useCount;
}

// Message procedure: a record appended to a table (or saved by an undo step) counts a use of (or
// duplicates) its object; a record removed, or a saved one going with its step, releases it.
void EmbedStyleMessage(Document* doc, StyleRecord* style, std::int64_t verb, void*) {
    if (style->embedRef == nullptr || verb == kCopyWithoutUse || verb == kDocumentDisposed) return;
    // For a saved record doc may be null, and it is passed on to the object's callback as it is.
    if (verb == kRecordRemoved || verb == kSavedRecordGoes) {
        ReleaseStyleEmbed(doc, style);
        return;
    }
    // Each verb not dealt with above is taken as a copy, so a new verb that copies nothing has to
    // be turned away before this line.
    DuplicateStyleEmbed(doc, style, verb);
}

// Broadcast procedure: the document's disposal releases the object.
void EmbedStyleBroadcast(Document* doc, StyleRecord* style, std::int64_t verb, void*) {
    if (verb == kDocumentDisposed && style->embedRef) ReleaseStyleEmbed(doc, style);
}

// Class bits and character information by the object's kind.
void SetEmbedClass(const Document* doc, const EmbedObject& object, StyleRecord* style, EmbedStyleUse use) {
    // Set first as the general case; an object that is not text-like replaces it below when the
    // style is for insertion.
    style->procs.charInfo = DefaultProcs(doc).charInfo;
    if (!object.IsTextLike()) {
        style->classFlags |= kEmbedClassObject;
        if (use == EmbedStyleUse::kInsertion) style->procs.charInfo = &EmbedTwoUnitCharInfo;
    } else if (object.Has(kEmbedTextClassBits)) {
        // This flag wins when both text class flags are set. A text-like object with neither keeps
        // the class bits its style already had.
        style->classFlags |= kEmbedClassObject;
    } else if (object.Has(kEmbedTextClassWide)) {
        style->classFlags |= kEmbedClassWideObject;
    }
}

// Bit 0x20 of both points of the current range says a style's click procedure holds the click.
void MarkSelectionClicked(Document* doc, bool clicked) {
    SelectionPoint* points = CurrentRange(doc);
    if (points == nullptr) return;
    const std::int64_t available =
        GetRecordCount(doc->selection) - (points - Lock<SelectionPoint>(doc->selection));
    UnlockMemory(doc->selection);
    // A range is two points, but no more are touched than the table still holds.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(available, 2); ++i) {
        if (clicked)
            points[i].flags |= kPointMeasuredWhole;
        else
            points[i].flags &= static_cast<std::uint16_t>(~kPointMeasuredWhole);
    }
    // Pairs with the lock CurrentRange leaves on the selection, so it must come after the last use
    // of points.
    UnlockMemory(doc->selection);
}

// The style an object's style starts from: at a caret on the offset the insertion style (which
// the caller may just have set), elsewhere the style of the run at the offset.
void StartingStyle(MemoryRef document, std::int64_t offset, StyleRecord* out) {
    // Stays -1 unless the caret stands at the offset, which tells the two cases apart below.
    std::int64_t index = -1;
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        if (GetSelectionRangeCount(doc) == 0 && detail::InsertionOffset(doc) == offset)
            index = doc->currentStyleIndex;
    }
    if (index >= 0) {
        GetStyleRecord(document, index, out);
        return;
    }
    *out = *StyleAt(document, offset);
    // StyleAt leaves the style table locked for the pointer it returns; now that the record is
    // copied, that lock is given back.
    MemoryLock lock(document);
    UnlockMemory(lock.As<Document>()->styles);
}

}  // namespace

std::int64_t NextEmbedInstanceId(Document* doc) {
    // Raised before use, so each call gives an id the counter has not yet given in this document.
    return ++doc->embedInstanceId;
}

namespace {

// Click procedure in the style's value slot, where mouse selection hands a click on a style that
// is measured as a whole: the mouse verb becomes the click phase, at the current range's offset.
std::int64_t EmbedStyleValue(Document* doc, RunWalker* walker, std::int64_t verb, void* data) {
    const auto* click = static_cast<const StyleClick*>(data);
    // A click without its hit or its range start is answered with 0, as not handled.
    if (walker == nullptr || walker->style == nullptr || click == nullptr || click->hit == nullptr ||
        click->rangeStart == nullptr)
        return 0;
    const Point point{click->hit->hitV, click->hit->hitH};
    // The verb's number is taken as the phase without translation, so the values of ClickPhase
    // must stay equal to the mouse verbs.
    return EmbedStyleClick(doc, walker->style, static_cast<ClickPhase>(verb),
                           static_cast<std::uint32_t>(click->flags), point, click->rangeStart->offset);
}

}  // namespace

// Leaves checkInsertion alone; what happens when the style is next used for typing is for the
// caller to set.
void InstallEmbedStyleProcs(const Document* doc, StyleRecord* style, EmbedCharInfo charInfo) {
    style->procs.init = &EmbedStyleInit;
    style->procs.value = &EmbedStyleValue;
    style->procs.measure = &EmbedStyleMeasure;
    style->procs.draw = &EmbedStyleDraw;
    style->procs.message = &EmbedStyleMessage;
    style->procs.broadcast = &EmbedStyleBroadcast;
    style->procs.charInfo =
        charInfo == EmbedCharInfo::kTwoUnits ? &EmbedTwoUnitCharInfo : DefaultProcs(doc).charInfo;
}

void SetEmbedStyleFields(Document* doc, MemoryRef object, std::int64_t styleValue, EmbedProc callback,
                         std::int64_t userValue, StyleRecord* style, EmbedStyleUse use) {
    EmbedObject record;
    GetRecord(object, 0, &record);
    // Must come before SetEmbedClass, which may replace the character information set here.
    InstallEmbedStyleProcs(doc, style, EmbedCharInfo::kDefault);
    // An insertion style has to keep its object for the one insertion it was made for. Any other
    // style loses it at the first check, so that text typed beside the object does not become part
    // of it.
    style->procs.checkInsertion = use == EmbedStyleUse::kInsertion ? &EmbedFirstUseStyle : &EmbedDetachStyle;
    SetEmbedClass(doc, record, style, use);
    if (record.Has(kEmbedCustomVerb)) style->classFlags |= kEmbedClassCustomVerb;
    SetStyleEmbedCallback(style, callback ? callback : &DefaultEmbedProc);
    // No use is counted here. That happens in EmbedStyleMessage, when the record is added to a
    // table.
    style->embedRef = object;
    StyleEmbedRefCon(*style) = record.refCon;
    StyleEmbedUserValue(*style) = userValue;
    // Stored as one less than the units of a character, so 1 means two units.
    style->charUnitsMinusOne = 1;
    StyleEmbedInstanceId(*style) = NextEmbedInstanceId(doc);
    // The value is cut to 16 bits to fit the slot.
    style->SetSlot(kSlotEmbedStyleValue, static_cast<std::int16_t>(styleValue));
    // Comes last so that the callback sees the finished style, which it also gets as the argument
    // and may still change.
    CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbStylePrepared, style, nullptr);
}

void PrepareEmbedStyle(MemoryRef document, std::int64_t offset, MemoryRef object, std::int64_t styleValue,
                       EmbedProc callback, std::int64_t userValue, StyleRecord* outStyle,
                       StyleRecord* outMask, FontRecord* outFont, FontRecord* outFontMask,
                       EmbedStyleUse use) {
    // Read before the caret is set below, so that an insertion style the caller has just chosen at
    // this offset is the one used.
    StartingStyle(document, offset, outStyle);
    // A negative font index falls back to the first font record.
    GetFontRecord(document, outStyle->fontIndex < 0 ? 0 : outStyle->fontIndex, outFont);
    // Every byte is set, which marks the whole font as given; the style mask is filled the same
    // way at the end.
    FillFont(outFontMask, 0xFF);
    SetCaretOffset(document, offset);
    MemoryLock lock(document);
    SetEmbedStyleFields(lock.As<Document>(), object, styleValue, callback, userValue, outStyle, use);
    FillStyle(outMask, 0xFF);
}

// Works once: the first check keeps the object and puts EmbedDetachStyle in its own place, so the
// second check takes the object off.
std::int64_t EmbedFirstUseStyle(Document*, StyleRecord* style, std::int64_t) {
    style->procs.checkInsertion = &EmbedDetachStyle;
    return 1;
}

std::int64_t EmbedDetachStyle(Document* doc, StyleRecord* style, std::int64_t) {
    DetachEmbedFields(doc, style);
    return 1;
}

std::uint32_t EmbedTwoUnitCharInfo(Document*, RunWalker*, const char16_t* chars, std::int64_t,
                                   std::int64_t count, std::int64_t index, std::uint32_t mask) {
    // Null characters or an index outside the run count as a unit that does not close the
    // character.
    if (chars && index >= 0 && index < count && chars[index] == u']') return mask & kClosingUnitInfo;
    return mask & kOtherUnitInfo;
}

std::int64_t EmbedStyleClick(Document* doc, StyleRecord* style, ClickPhase phase, std::uint32_t modifiers,
                             const Point& point, std::int64_t offset) {
    MemoryRef object = style->embedRef;
    if (object == nullptr) return 0;
    // Stands for any phase other than down and still down.
    std::int64_t verb = kEmbedVerbMouseUp;
    // Only the press is tested against the rectangle. Dragging and release go to the callback
    // wherever the pointer is, so an object that took the press also sees how it ends.
    if (phase == ClickPhase::kDown) {
        Rect rect;
        GetEmbedRect(doc, object, offset, &rect);
        // The rectangle is where the object is shown (scaled with the view); the click point is
        // in the document's own units, so it is scaled the same way before the two are compared.
        Point local{point.v - doc->visualOrigin.v, point.h - doc->visualOrigin.h};
        if (doc->scaling.factor != 0) {
            ScaleValue(doc->scaling.factor, 0, &local.v);
            ScaleValue(doc->scaling.factor, 0, &local.h);
        }
        // Any modifier besides the double-click bit refuses the press, as does a point outside.
        // The callback is not called and the selection's mark stays unchanged.
        if ((modifiers & ~kClickDoubleBit) != 0 || !PointInRect(&local, &rect)) return 0;
        verb = (modifiers & kClickDoubleBit) ? kEmbedVerbDoubleClick : kEmbedVerbMouseDown;
    } else if (phase == ClickPhase::kStillDown) {
        verb = kEmbedVerbMouseStillDown;
    }
    // The callback gets the address of this copy, so writing to it does not move the click.
    std::int64_t at = offset;
    const std::int64_t result =
        CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, verb, &at, nullptr);
    // The mark follows the callback's latest answer: a 0 while dragging clears what the press had
    // set.
    MarkSelectionClicked(doc, result != 0);
    return result;
}

std::int64_t EmbedCustomVerb(Document* doc, StyleRecord* style, std::uint32_t modifiers, void* argument) {
    if (style->embedRef == nullptr) return 0;
    // One modifier of the set is enough for the modified verb. Whether the style has
    // kEmbedClassCustomVerb is not tested here.
    const std::int64_t verb =
        (modifiers & kCustomVerbModifiers) ? kEmbedVerbCustomModified : kEmbedVerbCustom;
    return CallEmbedProc(doc, StyleEmbedCallback(*style), style->embedRef, style, verb, argument, nullptr);
}

void ReleaseStyleEmbed(Document* doc, StyleRecord* style) {
    MemoryRef object = style->embedRef;
    if (object == nullptr) return;
    // Cleared before anything else, so a second release of the same style does nothing and cannot
    // lower the count twice.
    style->embedRef = nullptr;
    std::int64_t left = 0;
    {
        // The lock ends with this block, before the record may be freed.
        EmbedLock record(object);
        left = --record->useCount;
    }
    // Other styles still use the object: a count of 2 falls to 1 and the object stays, while 1
    // falls to 0 and it goes.
    if (left > 0) return;
    // The data must go first, since the callback finds it through the record that is freed next.
    // The style no longer holds the object at this point, so the callback gets it as an argument.
    CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbDisposeData, nullptr, nullptr);
    DisposeMemory(object);
}

}  // namespace TextEngine
