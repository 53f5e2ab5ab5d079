/*
 * Creates, copies, frames and disposes of embedded object records, and answers the verbs sent to
 * them. NewEmbedObject fills a cleared record, with TakeData storing the data by type and
 * ApplyBounds deriving the size from the bounds it answers. CallEmbedProc chooses a callback and
 * notes the calling style in the record for the length of the call; DefaultEmbedProc carries out
 * the standard verbs, handing drawing to DrawEmbedDefault. Disposal and duplication share one list
 * of types whose data they leave alone. Objects may be chained through next: disposal follows the
 * chain, while duplication cuts it.
 */
#include "engine/embed/TEEmbedObject.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/embed/TEEmbedDrawing.h"
#include "engine/embed/TEPixelMap.h"
#include "engine/format/TERecords.h"
#include "engine/select/TESelection.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int16_t kDefaultInset = 1;
constexpr std::int64_t kDefaultOvalValue = 16;
constexpr std::int64_t kEmptyReferenceSize = 32;

// Types whose data the engine neither disposes of nor duplicates.
bool DataUntouched(std::int64_t type) {
    // DisposeData and DuplicateData must both use this list. If a type were copied but not
    // disposed of, the copies would leak; if it were disposed of but not copied, two objects would
    // dispose of the same reference.
    switch (type) {
        case kEmbedApplicationData:
        case 21:
        case 22:
        case kEmbedLineValues:
        case kEmbedLineValues2:
        case kEmbedLineData:
        case kEmbedLineData2:
        case 28:
        case 29:
            return true;
        default:
            return false;
    }
}

// Makes a fresh memory tag current for a scope and puts the previous one back on every exit.
class FreshTagScope {
public:
    // The current tag is saved in the initializer list, before the body replaces it with a fresh
    // one.
    explicit FreshTagScope(MemoryGlobals* memory) : mMemory(memory), mPrevious(memory->currentTag) {
        NewMemoryTag(memory);
    }
    ~FreshTagScope() { mMemory->currentTag = mPrevious; }
    FreshTagScope(const FreshTagScope&) = delete;
    FreshTagScope& operator=(const FreshTagScope&) = delete;

private:
    MemoryGlobals* mMemory;
    std::int64_t mPrevious;
};

Rect SizeOfReference(MemoryRef data) {
    // Data too short for two 16-bit words gives the zero rectangle, which ApplyBounds takes as no
    // size at all.
    if (data == nullptr || GetByteSize(data) < 4) return {};
    std::int16_t words[2] = {};
    MemoryLock lock(data);
    std::memcpy(words, lock.Data(), sizeof(words));
    // The first word is the width and the second the height, as in ElementListHeader: words 200
    // and 100 give bottom 100 and right 200.
    return Rect{0, 0, words[1], words[0]};
}

// The bounds of data that the object takes by type; stores what the type keeps.
Rect TakeData(MemoryGlobals* memory, EmbedObject* object, std::int64_t type, const void* data) {
    // Types that set no bounds answer the zero rectangle, so their width, height, descent and
    // insets stay as they were.
    Rect bounds{};
    switch (type) {
        case kEmbedRect:
        case kEmbedRoundRect:
        case kEmbedOval:
        case kEmbedFramedRect:
            // For the shapes data points to a rectangle. In most other cases the pointer is itself
            // the memory reference, which is why it is cast rather than read.
            bounds = *static_cast<const Rect*>(data);
            object->SetShapeRect(bounds);
            if (type == kEmbedOval && object->value == 0) object->value = kDefaultOvalValue;
            break;
        case kEmbedPixelMap: {
            // The pixel map is copied, so the object later disposes of its copy and the caller
            // keeps the reference it passed in.
            MemoryRef copy = CopyPixelMap(static_cast<MemoryRef>(const_cast<void*>(data)));
            object->data = copy;
            const PixelMapHeader header = ReadPixelMapHeader(copy);
            bounds = Rect{0, 0, header.height, header.width};
            break;
        }
        case kEmbedRegion:
        case kEmbedElementList:
            // The reference is kept without copying, and DisposeData will dispose of it with the
            // object, so ownership passes to the object here.
            object->data = static_cast<MemoryRef>(const_cast<void*>(data));
            bounds = SizeOfReference(object->data);
            break;
        case kEmbedPicture:
        case kEmbedMemoryPicture:
            object->data = static_cast<MemoryRef>(const_cast<void*>(data));
            bounds = PictureFrame(object->data);
            break;
        case kEmbedReference: {
            const auto* reference = static_cast<const EmbedReferenceData*>(data);
            object->data = reference->data;
            bounds = reference->bounds;
            std::memcpy(object->typeArea, &reference->word1, sizeof(std::int16_t) * 2);
            object->value = 0;
            // Bounds that are empty in either direction are replaced by a square of 32, so a
            // reference object always has a visible size.
            if (bounds.bottom <= bounds.top || bounds.right <= bounds.left)
                bounds = Rect{0, 0, kEmptyReferenceSize, kEmptyReferenceSize};
            break;
        }
        case kEmbedBytes:
            // Here value is the byte count and must be set before this runs. The bytes are copied,
            // and a count of zero or less stores no data.
            object->data = object->value > 0 ? NewMemoryFromBytes(memory, data, 1, object->value) : nullptr;
            break;
        case kEmbedLineValues:
        case kEmbedLineValues2:
        case kEmbedLineData:
        case kEmbedLineData2:
            // These types are on the DataUntouched list, so the object only borrows the reference
            // and the caller stays responsible for it.
            object->data = static_cast<MemoryRef>(const_cast<void*>(data));
            object->typeAndFlags |= kEmbedWholeLine;
            break;
        case kEmbedRecords:
            object->data = static_cast<MemoryRef>(const_cast<void*>(data));
            // The value passed by the caller is replaced by the number of records, or 0 without
            // data.
            object->value = object->data ? GetRecordCount(object->data) : 0;
            break;
        case kEmbedRawData:
            object->data = static_cast<MemoryRef>(const_cast<void*>(data));
            break;
        default:
            break;
    }
    return bounds;
}

void ApplyBounds(EmbedObject* object, const Rect& bounds, std::int64_t descent) {
    // Bounds are ignored only when both extents are empty. A rectangle with a height but no width
    // is still applied.
    if (bounds.bottom <= bounds.top && bounds.right <= bounds.left) return;
    object->width = bounds.right - bounds.left;
    object->height = bounds.bottom - bounds.top;
    object->descent = EmbedDescentFrom(descent, object->height);
    object->insetTop = object->insetBottom = object->insetLeft = object->insetRight = kDefaultInset;
}

void DisposeData(EmbedObject* object) {
    const std::int64_t type = object->Type();
    if (DataUntouched(type)) return;
    // The result is stored back because the record can outlive its data, as it does after
    // kEmbedVerbDisposeData, and must not keep a disposed reference.
    object->data = DisposeMemoryIfAny(object->data);
    object->data2 = DisposeMemoryIfAny(object->data2);
}

void DuplicateData(EmbedObject* object) {
    if (DataUntouched(object->Type())) return;
    // A freshly copied record still names the original's data. Replacing both references gives
    // each object data of its own to dispose of.
    object->data = DuplicateMemoryIfAny(object->data);
    object->data2 = DuplicateMemoryIfAny(object->data2);
}

// Verb 8: the types whose mouse-down selects the object's two units.
bool ClickSelects(std::int64_t type) {
    // Together with the cases below, the types up to 32 that do not select are 4, 7, 12, 14 and 27
    // to 31.
    if (type >= 15 && type <= 26) return true;
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 11:
        case 13:
        case 32:
            return true;
        default:
            return false;
    }
}

bool ClickAnswersOnly(std::int64_t type) {
    return type == kEmbedApplicationData || type == 28 || type == 29;
}

std::int64_t InstanceIdOf(const EmbedObject& object) {
    // The calling style is set by CallEmbedProc only around the callback, so the answer is 0
    // outside such a call or when the call had no style.
    return object.callingStyle ? object.callingStyle->styleReserved16 : 0;
}

// Verb 8: argument is the offset of the object's first unit (may be null).
std::int64_t MouseDown(Document* doc, const EmbedObject& object, const void* argument) {
    const std::int64_t type = object.Type();
    if (ClickSelects(type)) {
        // Without an offset or a document the selection stays as it is, but the answer is the
        // same. An offset of 12 selects 12 to 14, the object's two units.
        if (argument && doc) {
            const std::int64_t offset = *static_cast<const std::int64_t*>(argument);
            SetSelection(doc, offset, offset + 2, 0, SelectionRedraw::kNo);
        }
        return InstanceIdOf(object);
    }
    return ClickAnswersOnly(type) ? InstanceIdOf(object) : 0;
}

}  // namespace

Rect EmbedObject::ShapeRect() const {
    Rect rect;
    // The rectangle is kept as raw bytes in typeArea, which other types use for labels, so it is
    // copied in and out rather than accessed through a cast pointer.
    std::memcpy(&rect, typeArea, sizeof(rect));
    return rect;
}

void EmbedObject::SetShapeRect(const Rect& rect) {
    std::memcpy(typeArea, &rect, sizeof(rect));
}

std::int64_t EmbedDescentFrom(std::int64_t descentArgument, std::int64_t height) {
    // A negative argument is an absolute descent in 16.16 fixed point: -196608 gives 3.
    if (descentArgument < 0) return (-descentArgument) >> 16;
    // Otherwise it is a percentage of the height in 16.16 fixed point: 20 percent is 1310720, and
    // with a height of 50 the descent is 50 * 1310720 / 6553600 = 10.
    return height * descentArgument / (100 * 65536);
}

bool EmbedHasContent(const EmbedObject& object) {
    switch (object.Type()) {
        case kEmbedLabelText:
        case kEmbedCountedText:
        case 28:
        case 29:
        case kEmbedRecords:
            return object.data != nullptr && GetRecordCount(object.data) > 0;
        case kEmbedBytes:
            return object.value > 0;
        default:
            // The remaining types count as having content even when their data reference is null.
            return true;
    }
}

MemoryRef NewEmbedObject(MemoryGlobals* memory, std::int64_t type, const void* data, std::int64_t value,
                         std::uint64_t flags, std::int64_t descent, std::int64_t refCon, StartUse startUsed) {
    // Covers the whole function, so the caller's memory tag is current again on return and also
    // when the failure is raised at the end.
    FreshTagScope tag(memory);
    // The record starts cleared, so the failure handler can dispose of a half-filled object
    // without meeting stray data or next references.
    MemoryRef ref = NewMemory(memory, sizeof(EmbedObject), 1, 0, ClearMode::kClear);
    const Status status = Protect(
        memory,
        [&] {
            EmbedLock object(ref);
            object->recordVersion = kEmbedRecordVersion;
            // The mask keeps the two sources apart: type bits in flags are ignored, and a type too
            // large for its bits cannot set flags.
            object->typeAndFlags =
                (static_cast<std::uint64_t>(type) & kEmbedTypeMask) | (flags & ~kEmbedTypeMask);
            if (startUsed == StartUse::kYes) {
                object->useCount = 1;
                object->typeAndFlags |= kEmbedStartUsed;
            }
            object->refCon = refCon;
            object->value = value;
            if (object->IsTextLike()) object->typeAndFlags |= kEmbedWholeLine;
            // Runs after type and value are stored, because TakeData reads value as a byte count
            // for kEmbedBytes and may replace it for other types. Without data the object gets
            // neither size nor default insets.
            if (data) ApplyBounds(&*object, TakeData(memory, &*object, type, data), descent);
        },
        [&](const EngineFailure&) { DisposeEmbedObject(ref); });
    // The handler has already disposed of the object, so the failure is passed on with nothing
    // left behind.
    if (status != kNoFailure) RaiseFailure(memory, status, nullptr);
    return ref;
}

void DisposeEmbedObject(MemoryRef object) {
    // A loop instead of recursion, so a long chain needs no extra stack. Each next reference is
    // read and unlinked inside the block, whose lock ends before the record's memory goes.
    while (object) {
        MemoryRef next = nullptr;
        {
            EmbedLock record(object);
            DisposeData(&*record);
            next = record->next;
            record->next = nullptr;
        }
        DisposeMemory(object);
        object = next;
    }
}

MemoryRef DuplicateEmbedObject(Document* doc, MemoryRef object, EmbedProc callback) {
    MemoryRef copy = DuplicateMemory(object);
    {
        EmbedLock record(copy);
        // The copy must not share the original's chain, since disposing of the copy would then
        // dispose of the original's followers too.
        record->next = nullptr;
        record->useCount = 1;
    }
    // Only the record has been copied so far. The verb lets the callback, or the default
    // procedure, replace the shared data references with duplicates.
    CallEmbedProc(doc, callback, copy, nullptr, kEmbedVerbDuplicateData, nullptr, nullptr);
    return copy;
}

void SetEmbedFrame(MemoryRef object, std::uint16_t frameType, std::uint16_t frameKind,
                   const std::int64_t* color, std::int16_t width) {
    EmbedLock record(object);
    // The width stored is the one drawn, so a thick frame of width 3 is kept as 12 and
    // DrawEmbedFrame needs no special case for it.
    const std::int16_t drawn = static_cast<std::int16_t>(frameKind == kFrameThick ? width * 4 : width);
    record->frameType = frameType;
    record->frameKind = frameKind;
    record->frameWidth = drawn;
    if (color) record->frameColor = *color;
    // Insets are added to, not set. With default insets of 1, a shadow box of width 2 gives top
    // and left 3, and bottom and right 1 + 2 + 2 = 5.
    if (frameType == kFrameBox) {
        if (frameKind == kFrameShadow) {
            record->insetBottom += 2;
            record->insetRight += 2;
        }
        record->insetTop += drawn;
        record->insetBottom += drawn;
        record->insetLeft += drawn;
        record->insetRight += drawn;
    } else if (const FrameSide* side = OneSidedFrame(frameType)) {
        (*record).*side->inset += drawn;
    }
}

const FrameSide* OneSidedFrame(std::uint16_t frameType) {
    // In the order of the frame types, from kFrameTop.
    static constexpr FrameSide kSides[] = {
        {&Rect::top, &Rect::bottom, &EmbedObject::insetTop},
        {&Rect::bottom, &Rect::top, &EmbedObject::insetBottom},
        {&Rect::left, &Rect::right, &EmbedObject::insetLeft},
        {&Rect::right, &Rect::left, &EmbedObject::insetRight},
    };
    // The table is indexed by distance from kFrameTop, so a type outside the four sides must
    // answer null before the lookup. Both callers test for that.
    if (frameType < kFrameTop || frameType > kFrameRight) return nullptr;
    return &kSides[frameType - kFrameTop];
}

std::int64_t DefaultEmbedProc(Document* doc, MemoryRef object, std::int64_t, std::int64_t verb, std::int64_t,
                              void* argument, void*) {
    if (object == nullptr) return 0;
    switch (verb) {
        case kEmbedVerbDraw:
            DrawEmbedDefault(doc, object, static_cast<const Rect*>(argument));
            return 0;
        case kEmbedVerbUnitsToDraw: {
            EmbedLock record(object);
            // The answer is the smaller of what was requested and what exists: 8 requested with 5
            // records gives 5. Without data the label's length is the limit, and a null argument
            // counts as a request for 0.
            const std::int64_t requested = argument ? *static_cast<const std::int64_t*>(argument) : 0;
            const std::int64_t length = record->data ? GetRecordCount(record->data) : record->LabelLength();
            return std::min(requested, length);
        }
        case kEmbedVerbMouseDown: {
            EmbedLock record(object);
            return MouseDown(doc, *record, argument);
        }
        case kEmbedVerbMouseStillDown:
        case kEmbedVerbMouseUp:
        case kEmbedVerbDoubleClick: {
            EmbedLock record(object);
            return InstanceIdOf(*record);
        }
        case kEmbedVerbDisposeData: {
            MemoryRef next = nullptr;
            {
                EmbedLock record(object);
                DisposeData(&*record);
                next = record->next;
                // The object itself stays alive here, so the chain is unlinked before it is
                // disposed of. Otherwise a later DisposeEmbedObject would follow it a second time.
                record->next = nullptr;
            }
            if (next) DisposeEmbedObject(next);
            return 0;
        }
        case kEmbedVerbDuplicateData: {
            EmbedLock record(object);
            DuplicateData(&*record);
            return 0;
        }
        default:
            return 0;
    }
}

std::int64_t CallEmbedProc(Document* doc, EmbedProc callback, MemoryRef object, StyleRecord* style,
                           std::int64_t verb, void* argument, void* extra) {
    // The callback given wins, then the one in the document's globals, then DefaultEmbedProc, so
    // there is always something to call even without a document.
    if (callback == nullptr && doc && doc->globals) callback = doc->globals->embedProc;
    if (callback == nullptr) callback = &DefaultEmbedProc;
    std::int64_t type = 0;
    std::int64_t userValue = style ? style->styleReserved15 : 0;
    {
        EmbedLock record(object);
        // Lets the callback find the style it is called for through the record. The block ends
        // before the call, so this function holds no lock while the callback runs.
        record->callingStyle = style;
        record->styleUserData = userValue;
        type = record->Type();
    }
    const std::int64_t result = callback(doc, object, type, verb, userValue, argument, extra);
    // The record is written again after the call, so a callback must not dispose of the object
    // itself. Clearing the pointer keeps the record from naming a style that may be gone once the
    // caller returns.
    EmbedLock record(object);
    record->callingStyle = nullptr;
    return result;
}

}  // namespace TextEngine
