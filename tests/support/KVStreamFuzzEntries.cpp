/*
 * Turns arbitrary bytes into reads of streams held in memory. Two of the three entries spend their
 * leading bytes on choosing what to read, by remainder into a table of function pointers, so any
 * byte value selects something. What is left is copied into a block by BlockOf, and the reading
 * runs inside Guarded, which decides which exceptions count as a normal end.
 */
#include "tests/support/KVStreamFuzzEntries.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVNameObject.h"
#include "Common/Core/KVSet.h"
#include "Common/Core/KVSetMember.h"
#include "Common/Document/KVDocumentSecurity.h"
#include "Common/Fonts/KVFontMapObject.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Print/KVPageFormatState.h"
#include "Common/Print/KVPrinterConfig.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVSmartRanges.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/UI/KVWindowState.h"

namespace kvfuzz {
namespace {

// Larger inputs only slow the fuzzer down: every reader is bounded by the data it is given.
constexpr std::size_t kMaxInput = 1 << 16;

KVMemObject BlockOf(const std::uint8_t* data, std::size_t size) {
    KVMemObject block;
    // The size is capped before the cast, so it fits an int; bytes past 65536 are dropped
    // silently.
    block.Write(data, static_cast<int>(std::min(size, kMaxInput)));
    block.SetPosition(0);
    return block;
}

// Runs a read; damaged data is refused with a KVException, which is a normal end here. A failed
// assertion is a fault and goes on to end the run.
void Guarded(const std::function<void()>& read) {
    // Handlers are tried in order, so KVAssert has to come first: the empty KVException handler
    // would swallow any type derived from it. Exceptions of other types are not caught and leave
    // as well.
    try {
        read();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
    }
}

// An object whose record body is read as one string and one rectangle.
class SmallRecord : public KVNullStreamObject {
public:
    void Read(KVIStream& stream) override { stream >> mText >> mFrame; }

private:
    std::string mText;
    KVGenericRect<int> mFrame;
};

template <class T>
void ReadValue(KVIStream& stream) {
    // The braces start plain numbers at zero instead of an indeterminate value.
    T value{};
    stream >> value;
}

using PrimitiveReader = void (*)(KVIStream&);

// A choice byte picks its entry by remainder: 45 % 20 is 5, the bool reader. Adding, removing or
// moving entries therefore changes what an already stored input reads.
const std::array<PrimitiveReader, 20> kPrimitiveReaders = {
    ReadValue<char>,
    ReadValue<std::int16_t>,
    ReadValue<long>,
    ReadValue<std::int32_t>,
    ReadValue<double>,
    ReadValue<bool>,
    ReadValue<std::uint64_t>,
    ReadValue<std::string>,
    ReadValue<KVString>,
    ReadValue<std::vector<KVString>>,
    ReadValue<std::vector<std::string>>,
    ReadValue<KVGenericPoint<int>>,
    ReadValue<KVGenericRect<int>>,
    ReadValue<KVGenericDimension<int>>,
    ReadValue<KVMemObject>,
    [](KVIStream& stream) {
        KVGenericRange<int> range;
        stream.ReadPair(range);
    },
    [](KVIStream& stream) {
        KVMemObject copy;
        KVOStream out(copy);
        stream >> out;
    },
    [](KVIStream& stream) {
        SmallRecord record;
        stream.ReadObject(record);
    },
    [](KVIStream& stream) {
        // Changes the stream's settings instead of reading a value, so the readers chosen later in
        // the same run work under them. The version flips between kCurrentVersion and 9, and the
        // encoding steps by one modulo 3, so 2 goes back to 0.
        stream.SetVersion(
            stream.GetVersion() == KVStreamObject::kCurrentVersion ? 9 : KVStreamObject::kCurrentVersion);
        stream.SetEncoding(static_cast<std::int16_t>((stream.GetEncoding() + 1) % 3));
    },
    [](KVIStream& stream) {
        std::array<char, 64> bytes{};
        stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    },
};

template <class T>
std::unique_ptr<KVStreamObject> Make() {
    return std::make_unique<T>();
}

// The stream-object vector needs storage that outlives the reader.
class FontMapList : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { mReader.Read(stream); }
    void Write(KVOStream& stream) override { mReader.Write(stream); }

private:
    std::vector<KVFontMapObject> mValues;
    // Bound to mValues, which must stay declared above it so that it is constructed first and
    // destroyed last.
    KVStreamObjectVector<KVFontMapObject> mReader{mValues};
};

class IntRanges : public KVSmartRanges<KVGenericRange<int>> {
public:
    IntRanges() : KVSmartRanges<KVGenericRange<int>>(false) {}
};

using ObjectMaker = std::unique_ptr<KVStreamObject> (*)();

// Chosen by remainder like the primitive readers: first byte 17 gives 17 % 15 = 2,
// KVPageFormatState. The order is part of the meaning of stored inputs.
const std::array<ObjectMaker, 15> kObjectMakers = {
    Make<KVWindowState>,      Make<KVPrinterConfig>, Make<KVPageFormatState>,
    Make<KVAttributedString>, Make<KVFontSpec>,      Make<KVFontMapObject>,
    Make<KVNameObject>,       Make<KVSetMember>,     Make<KVSet>,
    Make<KVStyleSheetID>,     Make<KVParagraphSpec>, Make<IntRanges>,
    Make<KVDocumentSecurity>, Make<FontMapList>,     Make<KVNullStreamObject>,
};

}  // namespace

void ReadPrimitives(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    // Limited by the bytes that follow, so the choices never run past the input. A first byte of
    // 37 asks for 5 reads, but with a size of 4 only 3 choices remain, and the stream is then
    // empty.
    const std::size_t reads = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::uint8_t* choices = data + 1;
    KVMemObject block = BlockOf(data + 1 + reads, size - 1 - reads);
    KVIStream stream(block);
    // The guard surrounds the whole loop, so the first refusal ends the remaining reads too.
    Guarded([&] {
        for (std::size_t i = 0; i < reads; ++i)
            kPrimitiveReaders[choices[i] % kPrimitiveReaders.size()](stream);
    });
}

void ReadDataFile(const std::uint8_t* data, std::size_t size) {
    KVMemObject block = BlockOf(data, size);
    Guarded([&] {
        // Built inside the guard, so a KVException from the constructor also counts as a refusal.
        KVIDataStream stream(block);
        stream.HasFileSignature();
        stream.HasLegacySignature();
        if (!stream.OpenHeader()) return;
        for (std::int32_t id : {0, 1, 2, 6, 100, -1}) {
            SmallRecord object;
            stream.FindObject(object, id);
        }
    });
}

void ReadStreamObject(const std::uint8_t* data, std::size_t size) {
    // Both selector bytes are needed; exactly two bytes give an empty stream, which is still read.
    if (size < 2) return;
    std::unique_ptr<KVStreamObject> object = kObjectMakers[data[0] % kObjectMakers.size()]();
    const bool asRecord = data[1] % 2 == 0;
    KVMemObject block = BlockOf(data + 2, size - 2);
    KVIStream stream(block);
    Guarded([&] {
        if (asRecord)
            stream.ReadObject(*object);
        else
            object->Read(stream);
        // Reached only when the read returned normally: whatever values the reader accepted must
        // also be writable.
        KVMemObject copy;
        KVOStream out(copy);
        object->Write(out);
    });
}

}  // namespace kvfuzz
