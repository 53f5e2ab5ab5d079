#pragma once
// Byte builders for the golden records of the paragraph-run tests.

#include <cstdint>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVStreamObject.h"
#include "tests/support/KVTestSupport.h"

namespace ScriptTesting {

// Appends big-endian values to a byte sequence.
class SCBytes {
public:
    SCBytes& Int32(std::int32_t value);
    SCBytes& Int16(std::int16_t value);
    // An int32 byte count, then the bytes.
    SCBytes& String(const std::string& text);
    SCBytes& Append(const kvtest::Bytes& bytes);
    SCBytes& Hex(const std::string& hex) { return Append(kvtest::HexBytes(hex)); }
    // A structured field: the id, the body's length, the body.
    SCBytes& Field(std::int32_t id, const kvtest::Bytes& body);

    const kvtest::Bytes& Get() const { return mBytes; }
    std::int32_t GetSize() const { return static_cast<std::int32_t>(mBytes.size()); }

private:
    kvtest::Bytes mBytes;
};

// The object as a record (the int32 body length, then the body) on a memory stream.
kvtest::Bytes RecordOf(KVStreamObject& object);
// The bytes the object writes directly (not as a record).
kvtest::Bytes StreamFormOf(KVStreamObject& object);
// A memory block holding the bytes, positioned at its start.
KVMemObject BlockOf(const kvtest::Bytes& bytes);

}  // namespace ScriptTesting
