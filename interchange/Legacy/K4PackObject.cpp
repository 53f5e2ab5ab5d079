/*
 * Packs records into item streams held in engine memory blocks, and reads them back. PackToMemory
 * and UnpackFromMemory open a stream on a block and hand it to the object's own Pack or Unpack,
 * which use the helpers here for their fields. Nested objects and array elements are complete
 * records stored as blocks inside the outer one. Fields are told apart by their order, so reading
 * must follow the order of writing.
 */
#include "interchange/Legacy/K4PackObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"

using namespace TextEngine;
using KVFolioUtils::KVOwnedEngineBlock;

namespace {

// The length has to fit the single byte in front of the text.
constexpr std::size_t kMaxPascalLength = 255;
constexpr std::int64_t kShortestBlock = 3;

// Throws instead of answering null, so callers use the block without a test. The block is theirs
// to release or pass on.
MemoryRef NewByteBlock() {
    MemoryRef block = NewMemory(KVFolioWrapper::GetEngineGlobals()->memory, 1, 0, 0, ClearMode::kKeep);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

// The base class has no fields: it writes nothing and reads nothing.
void K4PackObject::Pack(ItemStream*) const {}

void K4PackObject::Unpack(ItemStream*) {}

void K4PackObject::UnpackFromMemory(K4PackObject& object, MemoryRef memory) {
    // Missing data reads as an empty record: every field keeps its default.
    const KVOwnedEngineBlock empty(memory ? nullptr : NewByteBlock());
    ItemStreamScope items(memory ? memory : empty.Get(), 0);
    // A damaged record ends the unpacking where the damage stands; what was read stays.
    Protect(KVFolioWrapper::GetEngineGlobals()->memory, [&] { object.Unpack(items.Get()); });
}

// The caller owns the block answered, as PackNested shows by wrapping it.
MemoryRef K4PackObject::PackToMemory(const K4PackObject& object) {
    MemoryRef block = NewByteBlock();
    ItemStreamScope items(block, 0);
    object.Pack(items.Get());
    return FinishItems(items.Get());
}

// "ABC" becomes the four bytes 3, A, B, C, and a text of 300 bytes is cut to 255. An empty text is
// a single zero byte.
void K4PackObject::PackPascalString(ItemStream* stream, const std::string& text) {
    const std::size_t length = std::min(text.size(), kMaxPascalLength);
    std::vector<std::uint8_t> bytes(length + 1);
    bytes[0] = static_cast<std::uint8_t>(length);
    std::memcpy(bytes.data() + 1, text.data(), length);
    WriteBytes(stream, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// `capacity` counts the length byte as well. The block is measured before it is read, because
// reading moves the stream past it. When nothing can be read the text keeps its value.
void K4PackObject::UnpackPascalString(ItemStream* stream, std::size_t capacity, std::string& text) {
    const std::uint8_t* peeked = nullptr;
    const std::int64_t blockLength = PeekBlock(stream, &peeked);
    std::vector<std::uint8_t> buffer(capacity, 0);
    // The block goes into the field's buffer and no further: a longer block is cut.
    if (ReadBytes(stream, buffer.data(), static_cast<std::int64_t>(capacity)) == 0) return;
    const std::size_t copied = std::min(static_cast<std::size_t>(blockLength), capacity);
    if (copied == 0) {
        text.clear();
        return;
    }
    // The stored length is held to the bytes that arrived: a block of 10 bytes claiming 20 yields
    // at most 9. A zero byte ends the text earlier.
    const std::size_t length = std::min<std::size_t>(buffer[0], copied - 1);
    const auto* begin = reinterpret_cast<const char*>(buffer.data() + 1);
    text.assign(begin, std::find(begin, begin + length, '\0'));
}

void K4PackObject::PackColor(ItemStream* stream, const KVColor& color) {
    const Color engine = KVFolioUtils::ColorToEngineColor(color);
    WriteNumber(stream, kItemShort, engine.red);
    WriteNumber(stream, kItemShort, engine.green);
    WriteNumber(stream, kItemShort, engine.blue);
    // A fourth number follows the three colour parts, and UnpackColor has to read it too or the
    // next field would start one item early.
    WriteNumber(stream, kItemShort, 0);
}

KVColor K4PackObject::UnpackColor(ItemStream* stream) {
    Color engine;
    engine.red = static_cast<std::uint16_t>(ReadNumber(stream));
    engine.green = static_cast<std::uint16_t>(ReadNumber(stream));
    engine.blue = static_cast<std::uint16_t>(ReadNumber(stream));
    ReadNumber(stream);
    return KVFolioUtils::EngineColorToColor(engine);
}

void K4PackObject::PackRect(ItemStream* stream, const KVGenericRect<int>& rect) {
    WriteRect(stream, KVFolioUtils::RectToEngineRect(rect));
}

KVGenericRect<int> K4PackObject::UnpackRect(ItemStream* stream) {
    Rect engine;
    ReadRect(stream, &engine);
    return KVFolioUtils::EngineRectToRect(engine);
}

// Stored as one block, the inner record has its own stream, so its fields cannot run into those of
// the outer one.
void K4PackObject::PackNested(ItemStream* stream, const K4PackObject& object) {
    const KVOwnedEngineBlock record(PackToMemory(object));
    WriteMemoryBlock(stream, record.Get());
}

void K4PackObject::UnpackNested(ItemStream* stream, K4PackObject& object) {
    const KVOwnedEngineBlock record(ReadOptionalBlock(stream));
    UnpackFromMemory(object, record.Get());
}

bool K4PackObject::HoldsMoreItems(ItemStream* stream) {
    return MeasureItems(stream) != 0;
}

// Keeps the low 16 bits, so 65535 comes back as -1.
std::int16_t K4PackObject::ReadShort(ItemStream* stream) {
    return static_cast<std::int16_t>(ReadNumber(stream));
}

std::int32_t K4PackObject::ReadLong(ItemStream* stream) {
    return static_cast<std::int32_t>(ReadNumber(stream));
}

// ---- Arrays --------------------------------------------------------------------------------

void K4PackObjectArray::Unpack(MemoryRef memory, const K4PackObject& prototype) {
    // Emptied before the test, so missing memory gives an empty array and not the former elements.
    mElements.clear();
    if (!memory) return;
    ItemStreamScope items(memory, 0);
    ItemStream* stream = items.Get();
    Protect(KVFolioWrapper::GetEngineGlobals()->memory, [&] {
        // Read as a signed short; a negative count makes no elements.
        std::int64_t count = static_cast<std::int16_t>(ReadNumber(stream));
        // Every element's block takes at least three bytes (type, length, separator): a count
        // the rest of the record cannot hold is cut to what it could, so that missing blocks
        // never make thousands of default elements out of a few bytes.
        count = std::min(count, stream->room / kShortestBlock + 1);
        for (std::int64_t i = 0; i < count; ++i) {
            std::unique_ptr<K4PackObject> element = prototype.NewInstance();
            const KVOwnedEngineBlock record(ReadOptionalBlock(stream));
            K4PackObject::UnpackFromMemory(*element, record.Get());
            // Appended once unpacked, so if the outer record breaks off, the elements before that
            // point stay. Damage inside an element ends just that element's reading.
            mElements.push_back(std::move(element));
        }
    });
}

// Writes the count and then a nested record for each element, the order in which Unpack reads
// them.
MemoryRef K4PackObjectArray::Pack() const {
    MemoryRef block = NewByteBlock();
    ItemStreamScope items(block, 0);
    WriteNumber(items.Get(), kItemShort, static_cast<std::int64_t>(mElements.size()));
    for (const std::unique_ptr<K4PackObject>& element : mElements)
        K4PackObject::PackNested(items.Get(), *element);
    return FinishItems(items.Get());
}
