/*
 * Draws an embedded object in the way its type calls for and then adds its frame. DrawEmbedDefault
 * copies the record out of the object, DrawingOf turns the type into a kind of drawing and perhaps
 * a label, and the switch passes the work to the outline, paint, region or element list routines.
 * Every kind, even the one that draws nothing, goes on to DrawEmbedFrame, which works outward from
 * the same rectangle. An edge list in the port state means edges are being recorded, which
 * suppresses the painted placeholders.
 */
#include "engine/embed/TEEmbedDrawing.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/embed/TEElementList.h"
#include "engine/embed/TEEmbedObject.h"

#include <cstring>
#include <string>

namespace TextEngine {
namespace {

// How the default drawing shows a type.
enum class Drawing { kNothing, kOutline, kOutlineAndLabel, kPaintAndLabel, kPixelMap, kRegion, kElementList };

struct TypeDrawing {
    // These defaults are what DrawingOf answers for a type it has no case for: a painted rectangle
    // labelled "Unkn".
    Drawing drawing = Drawing::kPaintAndLabel;
    const char16_t* label = u"Unkn";
};

TypeDrawing DrawingOf(const EmbedObject& object) {
    switch (object.Type()) {
        case kEmbedRect:
        case kEmbedRoundRect:
        case kEmbedOval:
        case kEmbedFramedRect:
            return {Drawing::kOutline, nullptr};
        case kEmbedNumber:
        case kEmbedRecords:
            return {Drawing::kOutlineAndLabel, u"Obj"};
        case kEmbedReference:
            return {Drawing::kOutlineAndLabel, object.Has(kEmbedGenericMetafile) ? u"Obj" : u"Meta"};
        case kEmbedMetafile:
            return {Drawing::kOutlineAndLabel, u"Meta"};
        case kEmbedBitmap:
            return {Drawing::kPaintAndLabel, u"bmp"};
        case kEmbedDeviceBitmap:
            return {Drawing::kPaintAndLabel, u"ddbmp"};
        case kEmbedPixelMap:
            return {Drawing::kPixelMap, nullptr};
        case kEmbedRegion:
            return {Drawing::kRegion, nullptr};
        case kEmbedElementList:
            return {Drawing::kElementList, nullptr};
        case kEmbedApplicationData:
        case kEmbedPicture:
        case kEmbedBytes:
        case kEmbedMemoryPicture:
        case 32:
        case kEmbedSmallValues:
            return {Drawing::kNothing, nullptr};
        default:
            return {};
    }
}

// The outline kind of a drawn type: its own for the shapes, 0 for the framed and labelled ones.
std::int64_t OutlineKindOf(const EmbedObject& object) {
    const std::int64_t type = object.Type();
    return type <= kEmbedOval ? type : kOutlineRect;
}

void DrawLabel(Document* doc, const char16_t* label, const Rect& rect) {
    const auto length = static_cast<std::int64_t>(std::char_traits<char16_t>::length(label));
    const std::int64_t width = EmbedLabelWidth(doc, label, length);
    // Centres the label across the rectangle: with left 10, right 110 and a label width of 40 it
    // starts at 10 + (100 - 40) / 2 = 40. The vertical position is the middle of the rectangle,
    // with no allowance for text height.
    const Point at{(rect.top + rect.bottom) / 2, rect.left + (rect.right - rect.left - width) / 2};
    DrawEmbedLabel(doc, label, length, at);
}

void DrawOutline(Document* doc, PortRecord* state, const EmbedObject& object, const Rect& rect,
                 std::int64_t penWidth) {
    // An oval passes on only the part of its value above the low 16 bits, so 0x30000 becomes 3.
    const std::int64_t value = object.Type() == kEmbedOval ? object.value >> 16 : object.value;
    RecordRectOutline(doc, state, rect, value, OutlineKindOf(object), penWidth);
}

}  // namespace

void DrawEmbedDefault(Document* doc, MemoryRef object, const Rect* rect) {
    if (rect == nullptr || object == nullptr) return;
    PortRecord* state = &doc->port;
    EmbedObject record;
    // Drawing works from a local copy, so no lock on the object is held here while the drawing
    // routines run.
    GetRecord(object, 0, &record);
    const TypeDrawing drawing = DrawingOf(record);
    switch (drawing.drawing) {
        case Drawing::kOutline:
            DrawOutline(doc, state, record, *rect, record.value);
            break;
        case Drawing::kOutlineAndLabel:
            DrawOutline(doc, state, record, *rect, 1);
            DrawLabel(doc, drawing.label, *rect);
            break;
        case Drawing::kPaintAndLabel:
            // Leaves only the switch: the label and the fill are skipped while edges are recorded,
            // but the frame below is still handled.
            if (state->edgeList) break;
            PaintRectUnlessRecording(doc, state, *rect);
            DrawLabel(doc, drawing.label, *rect);
            break;
        case Drawing::kPixelMap:
            DrawEmbedPixelMap(doc, record.data, *rect);
            break;
        case Drawing::kRegion:
            RecordRegionEdges(state, record.data, *rect);
            break;
        case Drawing::kElementList:
            // Both axes scale from the list's reference size to the object's rectangle, and the
            // current clip is left as it is.
            DrawElementList(doc, state, record.data, *rect, ScaleAxis::kYes, ScaleAxis::kYes,
                            ClipToDestination::kNo);
            break;
        case Drawing::kNothing:
            break;
    }
    DrawEmbedFrame(doc, state, object, *rect);
}

void DrawEmbedFrame(Document* doc, PortRecord* state, MemoryRef object, const Rect& rect) {
    EmbedObject record;
    GetRecord(object, 0, &record);
    const std::int64_t width = record.frameWidth;
    if (record.frameType == kFrameNone || width <= 0) return;
    // The frame lies wholly outside the object: a rectangle of 10, 10, 50, 90 with width 2 has the
    // outer rectangle 8, 8, 52, 92.
    const Rect outer{rect.top - width, rect.left - width, rect.bottom + width, rect.right + width};
    if (record.frameType == kFrameBox) {
        RecordRectOutline(doc, state, outer, 0, kOutlineRect, width);
        // The shadow is a second outline of the same size moved 2 down and 2 right, which is the
        // extra room SetEmbedFrame adds to the bottom and right insets.
        if (record.frameKind == kFrameShadow)
            RecordRectOutline(doc, state,
                              Rect{outer.top + 2, outer.left + 2, outer.bottom + 2, outer.right + 2}, 0,
                              kOutlineRect, width);
        return;
    }
    const FrameSide* side = OneSidedFrame(record.frameType);
    if (side == nullptr) return;
    // The strip between the rectangle's edge on that side and the outer edge.
    Rect strip = rect;
    // For a top frame the strip's bottom becomes the rectangle's top and its top the outer top, so
    // a top of 10 with width 2 gives a strip from 8 to 10. The other two edges keep the
    // rectangle's own extent.
    strip.*side->facing = rect.*side->edge;
    strip.*side->edge = outer.*side->edge;
    PaintRectUnlessRecording(doc, state, strip);
}

Rect PictureFrame(MemoryRef picture) {
    constexpr std::int64_t kFrameAt = 2;
    std::int16_t frame[4] = {};
    // At least 10 bytes are needed, 2 before the frame and 8 for its four values.
    if (picture == nullptr || GetByteSize(picture) < kFrameAt + static_cast<std::int64_t>(sizeof(frame)))
        return {};
    MemoryLock lock(picture);
    std::memcpy(frame, lock.As<std::uint8_t>() + kFrameAt, sizeof(frame));
    return Rect{frame[0], frame[1], frame[2], frame[3]};
}

std::int64_t EmbedLabelWidth(Document*, const char16_t*, std::int64_t) {
    // With a width of 0, DrawLabel puts the start of the label at the horizontal middle of the
    // rectangle.
    return 0;
}

void DrawEmbedLabel(Document*, const char16_t*, std::int64_t, const Point&) {}

void DrawEmbedPixelMap(Document*, MemoryRef, const Rect&) {}

}  // namespace TextEngine
