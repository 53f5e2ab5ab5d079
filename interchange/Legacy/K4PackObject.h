#pragma once
// K4PackObject: the base of the objects that version-4 documents keep in the custom records of
// their engine document stream, and the array record that holds several of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"

// One object of a version-4 record: a name and the fields of its class, written and read as the
// engine's packed items (numbers, repeats, byte blocks, the end byte). Reading never fails on its
// own: items a record lacks leave their fields at 0 or empty, and a byte block longer than the
// field it goes to is cut to the field.
class K4PackObject {
public:
    K4PackObject() = default;
    K4PackObject(const K4PackObject&) = default;
    K4PackObject& operator=(const K4PackObject&) = default;
    virtual ~K4PackObject() = default;

    virtual void SetName(const std::string& name) { mName = name; }
    virtual std::string GetName() const { return mName; }

    // The record of the object's class; the base writes and reads nothing.
    virtual void Pack(TextEngine::ItemStream* stream) const;
    virtual void Unpack(TextEngine::ItemStream* stream);
    // A new default object of the same class.
    virtual std::unique_ptr<K4PackObject> NewInstance() const = 0;

    // Reads the object from a record held in `memory` (one-byte records). A record too damaged to
    // read further leaves the fields read so far.
    static void UnpackFromMemory(K4PackObject& object, TextEngine::MemoryRef memory);
    // The object's record, finished with its end byte, in a new block the caller disposes of.
    static TextEngine::MemoryRef PackToMemory(const K4PackObject& object);

    // The derived item forms of the records.
    // A byte block of the length byte n and n bytes; at most 255 bytes of the text are written.
    static void PackPascalString(TextEngine::ItemStream* stream, const std::string& text);
    // The text of such a block read into a buffer of `capacity` bytes (the length byte included):
    // at most capacity - 1 bytes, cut at the first NUL. When no block stands next, `text` stays.
    static void UnpackPascalString(TextEngine::ItemStream* stream, std::size_t capacity, std::string& text);
    // Four short numbers: red, green, blue (0 to 65535) and a reserved 0.
    static void PackColor(TextEngine::ItemStream* stream, const KVColor& color);
    static KVColor UnpackColor(TextEngine::ItemStream* stream);
    // Four long numbers: top, left, bottom, right; {x, y, width, height} in the model.
    static void PackRect(TextEngine::ItemStream* stream, const KVGenericRect<int>& rect);
    static KVGenericRect<int> UnpackRect(TextEngine::ItemStream* stream);
    // Another object's complete record as a byte block.
    static void PackNested(TextEngine::ItemStream* stream, const K4PackObject& object);
    // The object read from such a block; from empty data (its defaults) when no block stands next.
    static void UnpackNested(TextEngine::ItemStream* stream, K4PackObject& object);
    // Whether items stand between the read position and the end byte.
    static bool HoldsMoreItems(TextEngine::ItemStream* stream);
    static std::int16_t ReadShort(TextEngine::ItemStream* stream);
    static std::int32_t ReadLong(TextEngine::ItemStream* stream);

    // Name buffers of the records: 256 bytes (the length byte and 255 characters).
    static constexpr std::size_t kNameCapacity = 256;

private:
    std::string mName;
};

// The array record of a key: a short count, then each element's record as a byte block. Owns its
// elements.
class K4PackObjectArray {
public:
    K4PackObjectArray() = default;
    K4PackObjectArray(const K4PackObjectArray&) = delete;
    K4PackObjectArray& operator=(const K4PackObjectArray&) = delete;
    virtual ~K4PackObjectArray() = default;

    // Fills the array from the record in `memory`, one new instance of the prototype per element;
    // a count of 0 or less leaves it empty. An element whose block is missing reads from empty
    // data. The count is bounded by what the record can hold.
    void Unpack(TextEngine::MemoryRef memory, const K4PackObject& prototype);
    // The record of the elements, in a new block the caller disposes of.
    TextEngine::MemoryRef Pack() const;

    std::vector<std::unique_ptr<K4PackObject>>& GetElements() { return mElements; }
    const std::vector<std::unique_ptr<K4PackObject>>& GetElements() const { return mElements; }
    std::size_t GetCount() const { return mElements.size(); }
    void Add(std::unique_ptr<K4PackObject> element) { mElements.push_back(std::move(element)); }
    // The element at the index as its class; null when there is none or it is of another class.
    template <class T>
    T* Get(std::size_t index) const {
        return index < mElements.size() ? dynamic_cast<T*>(mElements[index].get()) : nullptr;
    }

private:
    std::vector<std::unique_ptr<K4PackObject>> mElements;
};
