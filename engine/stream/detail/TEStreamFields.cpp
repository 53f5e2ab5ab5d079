/*
 * Moves the values of one table entry between a record and the stream's items. A FieldRef carries
 * an untyped address, and its storage tells how to see the memory there as a flat list of 64-bit
 * numbers, so the write and read loops need not know the record's types. The item kind is chosen
 * separately from the storage, which lets a 64-bit member be stored as a 16-bit item. Names and
 * byte blocks bypass the numbers and go to the stream whole. Nothing is kept between calls except
 * the stream's own position, so reads must follow the order of the writes.
 */
#include "engine/stream/detail/TEStreamFields.h"

#include "engine/document/TEDocument.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstddef>
#include <iterator>

namespace TextEngine {
namespace {

constexpr std::int64_t kNameBlockBytes = 128;  // names are written with their first 64 units

// The values of the composite storages, in stream order.
constexpr std::uint16_t Color::*kColorParts[] = {&Color::red, &Color::green, &Color::blue, &Color::reserved};
// The order of these parts is the order in the stream, so changing it would swap coordinates in
// existing documents.
constexpr std::int64_t Point::*kPointParts[] = {&Point::v, &Point::h};
constexpr std::int64_t Rect::*kRectParts[] = {&Rect::top, &Rect::left, &Rect::bottom, &Rect::right};

// Each storage's numbers per element and bytes per element, in the order of FieldStorage.
struct StorageShape {
    std::int64_t values;
    std::int64_t bytes;
};
// Bytes count as zero numbers, so number loops over such a field do nothing.
constexpr StorageShape kStorageShapes[] = {
    {1, 2},              // kInt16
    {1, 2},              // kUInt16
    {1, 8},              // kInt64
    {1, 8},              // kUInt64
    {4, sizeof(Color)},  // kColor
    {2, sizeof(Point)},  // kPoint
    {4, sizeof(Rect)},   // kRect
    {0, 1},              // kBytes
};
// Catches a storage added without a row. It can't catch rows in the wrong order, since ShapeOf
// indexes by the enum's value.
static_assert(std::size(kStorageShapes) == static_cast<std::size_t>(FieldStorage::kBytes) + 1);

const StorageShape& ShapeOf(FieldStorage storage) {
    return kStorageShapes[static_cast<std::size_t>(storage)];
}

// The index counts whole elements of T, not numbers, and T must be the type that the storage
// names.
template <class T>
T& Element(const FieldRef& ref, std::int64_t index) {
    return static_cast<T*>(ref.at)[index];
}

}  // namespace

std::int64_t FieldNumberCount(const FieldRef& ref) {
    return ref.count * ShapeOf(ref.storage).values;
}

std::int64_t FieldByteSize(const FieldRef& ref) {
    return ref.count * ShapeOf(ref.storage).bytes;
}

// The index must lie below FieldNumberCount; it is not checked. For composites it splits into
// element and part: number 6 of a span of rectangles is element 1, part 2, the bottom of the
// second one.
std::int64_t FieldNumber(const FieldRef& ref, std::int64_t index) {
    // Gives the zeros that are written for unkept values.
    if (ref.at == nullptr) return 0;
    switch (ref.storage) {
        case FieldStorage::kInt16:
            return Element<std::int16_t>(ref, index);
        case FieldStorage::kUInt16:
            return Element<std::uint16_t>(ref, index);
        case FieldStorage::kInt64:
            return Element<std::int64_t>(ref, index);
        case FieldStorage::kUInt64:
            return static_cast<std::int64_t>(Element<std::uint64_t>(ref, index));
        case FieldStorage::kColor:
            return Element<Color>(ref, index / 4).*kColorParts[index % 4];
        case FieldStorage::kPoint:
            return Element<Point>(ref, index / 2).*kPointParts[index % 2];
        case FieldStorage::kRect:
            return Element<Rect>(ref, index / 4).*kRectParts[index % 4];
        case FieldStorage::kBytes:
            break;
    }
    return 0;
}

// The reverse of FieldNumber. The 16-bit storages keep the low 16 bits, so -1 put into an unsigned
// field becomes 65,535.
void SetFieldNumber(const FieldRef& ref, std::int64_t index, std::int64_t value) {
    // Lets unkept and dropped values be taken from the stream without touching the record.
    if (ref.at == nullptr) return;
    switch (ref.storage) {
        case FieldStorage::kInt16:
            Element<std::int16_t>(ref, index) = static_cast<std::int16_t>(value);
            break;
        case FieldStorage::kUInt16:
            Element<std::uint16_t>(ref, index) = static_cast<std::uint16_t>(value);
            break;
        case FieldStorage::kInt64:
            Element<std::int64_t>(ref, index) = value;
            break;
        case FieldStorage::kUInt64:
            Element<std::uint64_t>(ref, index) = static_cast<std::uint64_t>(value);
            break;
        case FieldStorage::kColor:
            Element<Color>(ref, index / 4).*kColorParts[index % 4] = static_cast<std::uint16_t>(value);
            break;
        case FieldStorage::kPoint:
            Element<Point>(ref, index / 2).*kPointParts[index % 2] = value;
            break;
        case FieldStorage::kRect:
            Element<Rect>(ref, index / 4).*kRectParts[index % 4] = value;
            break;
        case FieldStorage::kBytes:
            break;
    }
}

// A snapshot: version and name form are copied now, so make it after the settings are read.
FieldContext ReadingContext(Document* doc) {
    return {doc->word1, (doc->attributes2 & kAttr2WideNames) != 0, doc};
}

void WriteFieldValues(ItemStream* stream, FieldItem item, const FieldRef& ref, std::int64_t inMemory) {
    const std::int64_t numbers = FieldNumberCount(ref);
    switch (item) {
        // An unsigned 40,000 is written as -25,536 here but as 40,000 by kShortAsHeld. Reading
        // narrows both to -25,536, and an unsigned field turns that back into 40,000.
        case FieldItem::kShort:
            for (std::int64_t i = 0; i < numbers; ++i)
                WriteNumber(stream, kItemShort, static_cast<std::int16_t>(FieldNumber(ref, i) & ~inMemory));
            break;
        case FieldItem::kShortAsHeld:
            for (std::int64_t i = 0; i < numbers; ++i)
                WriteNumber(stream, kItemShort, FieldNumber(ref, i) & ~inMemory);
            break;
        case FieldItem::kLong:
        // Written as a plain long; only reading has to deal with the block form.
        case FieldItem::kLongOrBlock:
            for (std::int64_t i = 0; i < numbers; ++i)
                WriteNumber(stream, kItemLong, FieldNumber(ref, i) & ~inMemory);
            break;
        case FieldItem::kName:
            WriteText(stream, static_cast<const char16_t*>(ref.at), kNameBlockBytes);
            break;
        case FieldItem::kBytes:
            WriteBytes(stream, ref.at, ref.count);
            break;
        case FieldItem::kCustom:  // written by the entry's own function
            break;
    }
}

void ReadFieldValues(ItemStream* stream, FieldItem item, const FieldRef& ref, const FieldContext& context) {
    const std::int64_t numbers = FieldNumberCount(ref);
    switch (item) {
        case FieldItem::kShort:
        case FieldItem::kShortAsHeld:
            for (std::int64_t i = 0; i < numbers; ++i)
                SetFieldNumber(ref, i, static_cast<std::int16_t>(ReadNumber(stream)));
            break;
        case FieldItem::kLong:
            for (std::int64_t i = 0; i < numbers; ++i) SetFieldNumber(ref, i, ReadNumber(stream));
            break;
        case FieldItem::kLongOrBlock:
            for (std::int64_t i = 0; i < numbers; ++i)
                SetFieldNumber(ref, i, ReadLongOrBlock(stream, context.version));
            break;
        case FieldItem::kName:
            // The count is the room of the record's array in units, not the 64 units written.
            ReadFontName(stream, static_cast<std::uint16_t*>(ref.at), ref.count, context.wideNames);
            break;
        case FieldItem::kBytes:
            ReadBytes(stream, ref.at, ref.count);
            break;
        case FieldItem::kCustom:  // read by the entry's own function
            break;
    }
}

}  // namespace TextEngine
