#pragma once
// Embedded objects: a picture, shape, label or application item that sits in the text as one
// character of two units (U+005B U+005D). The object is one record in a memory reference of its
// own; the styles of its character hold the reference and count as its users. The application
// gives one callback per object (or the default) that draws, measures and owns the object's data.

#include "engine/core/TEGeometry.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct StyleRecord;

inline constexpr std::int16_t kEmbedRecordVersion = 11;
inline constexpr int kEmbedTypeAreaBytes = 88;
inline constexpr int kEmbedLabelUnits = 44;

// Object types (the low 16 bits of typeAndFlags).
enum EmbedType : std::int64_t {
    kEmbedRect = 0,
    kEmbedRoundRect = 1,
    kEmbedOval = 2,
    kEmbedApplicationData = 4,
    kEmbedPixelMap = 5,
    kEmbedRegion = 6,
    kEmbedNumber = 7,
    kEmbedPicture = 8,
    kEmbedReference = 9,
    kEmbedElementList = 10,
    kEmbedLabelText = 11,
    kEmbedBytes = 12,  // the type the text objects make
    kEmbedCountedText = 13,
    kEmbedFramedRect = 14,
    kEmbedMetafile = 15,
    kEmbedBitmap = 16,
    kEmbedDeviceBitmap = 17,
    kEmbedMemoryPicture = 20,
    kEmbedLineValues = 23,
    kEmbedLineValues2 = 24,
    kEmbedLineData = 25,
    kEmbedLineData2 = 26,
    kEmbedSmallValues = 35,
    kEmbedRecords = 36,
    kEmbedRawData = 1024,
};

// Flags (bits of typeAndFlags above the type).
enum EmbedFlag : std::uint64_t {
    kEmbedTypeMask = 0xFFFF,
    kEmbedWholeLine = 0x10000,        // vertical extent from the whole line
    kEmbedStartUsed = 0x40000,        // made with a use count of 1
    kEmbedDuplicateOnCopy = 0x80000,  // a copied style gets its own duplicate
    kEmbedTextClassBits = 0x100000,   // a text-like object still gets the class bits 0x2004
    kEmbedCustomVerb = 0x2000000,
    kEmbedTextClassWide = 0x4000000,  // a text-like object without 0x100000 gets 0x200A
    kEmbedGenericMetafile = 0x8000000,
    kEmbedShared = 0x10000000,  // identical objects share one record
};

// Callback verbs.
enum EmbedVerb : std::int64_t {
    kEmbedVerbAttached = 0,
    kEmbedVerbDraw = 1,
    kEmbedVerbMeasure = 2,
    kEmbedVerbStylePrepared = 3,
    kEmbedVerbUnitsToDraw = 4,
    kEmbedVerbPointInside = 5,
    kEmbedVerbCustom = 6,
    kEmbedVerbCustomModified = 7,
    kEmbedVerbMouseDown = 8,
    kEmbedVerbMouseStillDown = 9,
    kEmbedVerbMouseUp = 10,
    kEmbedVerbDoubleClick = 11,
    kEmbedVerbDisposeData = 12,
    kEmbedVerbDuplicateData = 13,
    kEmbedVerbWriteExtra = 14,
    kEmbedVerbReadExtra = 15,
};

enum EmbedFrameType : std::uint16_t {
    kFrameNone = 0,
    kFrameBox = 1,
    kFrameTop = 2,
    kFrameBottom = 3,
    kFrameLeft = 4,
    kFrameRight = 5,
};
enum EmbedFrameKind : std::uint16_t { kFrameThick = 1, kFrameShadow = 4 };

// The object record; the field order is the record's layout.
struct EmbedObject {
    std::int16_t recordVersion = 0;  // 11; while reading, the version found in the stream
    std::uint64_t typeAndFlags = 0;
    std::int64_t width = 0;
    std::int64_t minimumWidth = 0;  // used instead of width when set and larger
    std::int64_t height = 0;
    std::int64_t descent = 0;
    std::int64_t value2 = 0;  // carried, no meaning to the engine
    std::int64_t value = 0;   // pen width (0, 1, 2, 14), byte length (12), record count (36)
    std::int64_t emptyWidth = 0;
    std::int16_t insetTop = 0;
    std::int16_t insetBottom = 0;
    std::int16_t insetLeft = 0;
    std::int16_t insetRight = 0;
    MemoryRef data = nullptr;
    MemoryRef next = nullptr;  // an object written and read together with this one
    MemoryRef data2 = nullptr;
    std::uint8_t typeArea[kEmbedTypeAreaBytes] = {};
    std::uint16_t frameType = 0;
    std::uint16_t frameKind = 0;
    std::int16_t frameWidth = 0;
    std::int64_t frameColor = 0;
    StyleRecord* callingStyle = nullptr;  // set only while a callback runs
    std::int64_t refCon = 0;
    std::int64_t styleUserData = 0;  // the calling style's user value, while a callback runs
    std::int64_t styleIndex = 0;
    std::int64_t useCount = 0;

    std::int64_t Type() const { return static_cast<std::int64_t>(typeAndFlags & kEmbedTypeMask); }
    bool Has(EmbedFlag flag) const { return (typeAndFlags & flag) != 0; }
    bool IsTextLike() const { return Type() == kEmbedLabelText || Type() == kEmbedCountedText; }
    // The width the object takes: minimumWidth when set and larger.
    std::int64_t EffectiveWidth() const { return minimumWidth > width ? minimumWidth : width; }
    Rect ShapeRect() const;
    void SetShapeRect(const Rect& rect);
    const char16_t* Label() const { return reinterpret_cast<const char16_t*>(typeArea); }
    char16_t* Label() { return reinterpret_cast<char16_t*>(typeArea); }
    // The label's units up to its first 0 (at most the type area's 44).
    std::int64_t LabelLength() const {
        std::int64_t length = 0;
        while (length < kEmbedLabelUnits && Label()[length] != 0) ++length;
        return length;
    }
};

enum class StartUse : bool { kNo = false, kYes = true };

// The record a type-9 object is made from.
struct EmbedReferenceData {
    MemoryRef data = nullptr;  // becomes the object's data
    Rect bounds{};             // an empty one becomes 32 x 32
    std::int16_t word1 = 0;
    std::int16_t word2 = 0;
};

// Makes an object of `type` under a fresh memory tag. What `data` is depends on the type: a Rect
// (0, 1, 2, 14); an EmbedReferenceData (9); `value` bytes to copy (12); a memory reference that
// becomes the object's data (6, 10, 23 to 26, 36, 1024; for 8 and 20 a picture whose frame gives
// the bounds); a pixel-map reference whose map is copied (5; a map whose header asks for more
// bytes than it holds raises -39). descent: negative is minus a 16.16 descent, positive a 16.16
// percentage of the height. A failure disposes of what was made and is raised again.
MemoryRef NewEmbedObject(MemoryGlobals* memory, std::int64_t type, const void* data, std::int64_t value,
                         std::uint64_t flags, std::int64_t descent, std::int64_t refCon, StartUse startUsed);

// Has the default callback dispose of the object's data (and its chain), then frees the record.
void DisposeEmbedObject(MemoryRef object);

// A copy of the record whose data the callback duplicated (verb 13); use count 1.
MemoryRef DuplicateEmbedObject(Document* doc, MemoryRef object, EmbedProc callback);

// Stores the frame (width x4 for kind 1) and grows the insets by the width on the framed sides.
void SetEmbedFrame(MemoryRef object, std::uint16_t frameType, std::uint16_t frameKind,
                   const std::int64_t* color, std::int16_t width);

// The side a one-sided frame stands on: the object rectangle's edge there, the edge facing it and
// the inset the frame takes.
struct FrameSide {
    std::int64_t Rect::*edge;
    std::int64_t Rect::*facing;
    std::int16_t EmbedObject::*inset;
};

// The side of a frame on one side of the object (kFrameTop to kFrameRight); null for other types.
const FrameSide* OneSidedFrame(std::uint16_t frameType);

// The descent of an object of `height` from a creation descent argument.
std::int64_t EmbedDescentFrom(std::int64_t descentArgument, std::int64_t height);

// Whether the object has content to show (text-like and data types by their length).
bool EmbedHasContent(const EmbedObject& object);

// The engine's callback: (document, object, type, verb, user value, argument, extra). See
// EmbedVerb; drawing goes to the document's port.
std::int64_t DefaultEmbedProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                              std::int64_t userValue, void* argument, void* extra);

// Calls the callback (the given one, else the globals' default, else DefaultEmbedProc) with the
// object's calling style and user value set for the call.
std::int64_t CallEmbedProc(Document* doc, EmbedProc callback, MemoryRef object, StyleRecord* style,
                           std::int64_t verb, void* argument, void* extra);

// Locks an object for a scope.
class EmbedLock {
public:
    explicit EmbedLock(MemoryRef object) : mLock(object) {}
    EmbedObject* operator->() const { return mLock.As<EmbedObject>(); }
    EmbedObject& operator*() const { return *mLock.As<EmbedObject>(); }

private:
    MemoryLock mLock;
};

}  // namespace TextEngine
